/*
 * Offsets the shown picture and the partial star by half the star's width, measured at creation.
 */
#include "ui/pictures/HomeTeamRatingImageByNumberSelector.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"

void HomeTeamRatingImageByNumberSelector::OnCreated()
{
    // The base call finds fillImageContentRect, so the measurement has to come after it.
    ImageByNumberSelector::OnCreated();
    if (fillImageContentRect) levelImageAnchoredPosition = {fillImageContentRect->GetRect().width / 2.0f, 0.0f};
}

void HomeTeamRatingImageByNumberSelector::UpdateFinalFillsedStarContent(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= levelImagesRects.size()) return;
    const auto& rect = levelImagesRects[index];
    if (!rect) return;
    rect->SetAnchoredPosition({-levelImageAnchoredPosition.x, -levelImageAnchoredPosition.y});
    if (fillImageContentRect) {
        // With a picture 100 wide and a star 20 wide, the picture goes to -10 and the star to 50 -
        // 10 = 40.
        fillImageContentRect->SetAnchoredPosition({rect->GetRect().width / 2.0f - levelImageAnchoredPosition.x, 0.0f});
    }
}
