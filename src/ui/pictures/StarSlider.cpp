/*
 * Spreads a value over a row of star images, either at once or through a sequence that fills one
 * star after another. Both ways ask FillOf for each star's share of the value.
 * SetSliderFillAmmount computes the size of that share and the animation only reads it, so it has
 * to be called before AnimateFillAmmount.
 */
#include "ui/pictures/StarSlider.h"

#include "platform/gui/Image.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>

std::optional<float> StarSlider::FillOf(std::size_t star, float value) const
{
    const float start = oneStarBoostAmmount * static_cast<float>(star);
    // With a share of 20 and a value of 50, stars 0 and 1 are full, star 2 starts at 40 and is
    // half full, and star 3 starts at 60 and gets no fill.
    if (value >= oneStarBoostAmmount * static_cast<float>(star + 1)) return 1.0f;
    if (start > value) return std::nullopt;
    // A share of 0 (more stars than the maximum) fills each star it reaches.
    return oneStarBoostAmmount > 0.0f ? (value - start) / oneStarBoostAmmount : 1.0f;
}

void StarSlider::SetSliderFillAmmount(int sliderValue)
{
    const int stars = static_cast<int>(starFills.size());
    oneStarBoostAmmount = stars > 0 ? static_cast<float>(maxSliderValue / stars) : 0.0f;
    const float value = static_cast<float>(std::clamp(sliderValue, 0, std::max(0, maxSliderValue + 1)));
    for (std::size_t i = 0; i < starFills.size(); ++i) {
        if (starFills[i]) starFills[i]->fillAmount = FillOf(i, value).value_or(0.0f);
    }
}

void StarSlider::AnimateFillAmmount(int finalSliderValue)
{
    const int top = std::max(1, maxSliderValue + 1);
    // The lower bound of 1 keeps the division by value below from dividing by zero.
    const float value = static_cast<float>(std::clamp(finalSliderValue, 1, top));
    auto& tweens = platform::tween::TweenManager::Current();
    if (animation) animation->Kill(false);
    animation = tweens.CreateSequence(*this);
    animation->SetEase(platform::tween::Ease::LINEAR);
    // A value of 50 out of 100 on five stars gives 100 / 50 / 100 * 5 = 0.1 for each star; a
    // higher value makes each star fill faster.
    const float perStar = maxSliderValue > 0
        ? TOTAL_ANIMATION_TIME / value / static_cast<float>(maxSliderValue) * static_cast<float>(starFills.size())
        : 0.0f;
    for (std::size_t i = 0; i < starFills.size(); ++i) {
        platform::engine::Ref<platform::gui::Image> star = starFills[i];
        if (!star) continue;
        // Each star is emptied up front, so one that the value does not reach, and which gets no
        // tween, stays empty.
        star->fillAmount = 0.0f;
        const auto target = FillOf(i, value);
        if (!target) continue;
        auto fill = tweens.To<float>(
            star, [star] { return star ? star->fillAmount : 0.0f; },
            [star](float amount) {
                if (star) star->fillAmount = amount;
            },
            *target, perStar);
        fill->SetEase(platform::tween::Ease::LINEAR);
        animation->Append(fill);
    }
    animation->Play();
}
