#pragma once

#include "platform/engine/Ref.h"
#include "ui/folding/BasePushComponent.h"

#include <vector>

class PushableComponent;

// A panel whose folding carries other panels along, in step with its own moves.
class PushingComponent : public BasePushComponent {
public:
    std::vector<platform::engine::Ref<PushableComponent>> componentsToPushHorizontallly;
    std::vector<platform::engine::Ref<PushableComponent>> componentsToPushVertically;

    void OnCreated() override;
    void OnHorizontalTweenStarts() override {}
    void OnVerticalTweenStarts() override {}
};
