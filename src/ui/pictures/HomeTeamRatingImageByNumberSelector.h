#pragma once

#include "platform/math/Vec2.h"
#include "ui/pictures/ImageByNumberSelector.h"

// The level row centred as a whole: the shown picture shifts left by half the partly filled star.
class HomeTeamRatingImageByNumberSelector : public ImageByNumberSelector {
public:
    platform::math::Vec2 levelImageAnchoredPosition{};

    void UpdateFinalFillsedStarContent(int index) override;

protected:
    void OnCreated() override;
};
