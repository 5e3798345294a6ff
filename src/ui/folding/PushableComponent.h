#pragma once

#include "ui/folding/BasePushComponent.h"

// A panel moved only as part of a pushing panel: it has no sequences of its own, so its own Fold
// and Unfold do nothing.
class PushableComponent : public BasePushComponent {
public:
    void InitSequences() override {}
    void OnHorizontalTweenStarts() override {}
    void OnVerticalTweenStarts() override {}
};
