/*
 * Limits a number to the span of a list of ranges and gives an image the sprite of the first range
 * that contains it.
 */
#include "ui/pictures/ImageByRangeConfigurator.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"

#include <algorithm>

void ImageByRangeConfigurator::Awake()
{
    if (!playerMoralImage) playerMoralImage = GetComponent<platform::gui::Image>();
}

void ImageByRangeConfigurator::UpdateImage(int newValue)
{
    if (!rangeSprites || rangeSprites->empty()) return;
    const auto& ranges = *rangeSprites;
    // Taken apart rather than clamped: a list out of order must not make an empty range.
    const float low = ranges.front().MinValue;
    const float high = std::max(low, ranges.back().MaxValue);
    // With ranges from 0 to 100, a value of 120 is looked up as 100.
    const float value = std::clamp(static_cast<float>(newValue), low, high);
    auto found
        = std::find_if(ranges.begin(), ranges.end(), [value](const RangeToSprite& r) { return r.Contains(value); });
    // A value that falls in a gap between two ranges matches nothing, and the image keeps its
    // sprite.
    if (found != ranges.end() && playerMoralImage) playerMoralImage->sprite = found->Sprite;
}
