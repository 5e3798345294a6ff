#pragma once

#include "platform/math/Vec2.h"
#include "ui/folding/BasePushComponent.h"

// A panel that unfolds from wherever it is placed at run time (a card opening from its place on
// screen): the caller sets the folded anchors, then unfolds it.
class UnknownBeginPushingComponent : public BasePushComponent {
public:
    void ConfigureStartPosition(platform::math::Vec2 anchorMin, platform::math::Vec2 anchorMax);
    void OnHorizontalTweenStarts() override {}
    void OnVerticalTweenStarts() override {}
};
