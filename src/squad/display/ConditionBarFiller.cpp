/*
 * Moves a condition slider to a new value and recolours its background and fill from the band that
 * holds that value. Awake fills in the parts left unset, and UpdateCondition then works with
 * whichever parts exist. The running tween is kept so that the next update can stop it.
 */
#include "squad/display/ConditionBarFiller.h"

#include "core/theme/Palette.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

void ConditionBarFiller::Awake()
{
    if (!playerConditionSlider) playerConditionSlider = GetComponent<platform::gui::Slider>();
    auto image = [this](const char* path) {
        auto found = GetGameObject().Find(path);
        // A missing child gives an empty reference, and UpdateCondition skips that part.
        return found ? found->GetComponent<platform::gui::Image>() : platform::engine::Ref<platform::gui::Image>();
    };
    if (!playerConditionSliderBackgroundArea) playerConditionSliderBackgroundArea = image(BACKGROUND);
    if (!playerConditionSliderFillArea) playerConditionSliderFillArea = image(FILL);
}

std::vector<RangeToColor> ConditionBarFiller::DefaultBands()
{
    return {
        {0.0f, 40.0f, Palette::INJURY, Palette::INJURY_RIM},
        {40.0f, 70.0f, Palette::MORALE, Palette::MORALE_RIM},
        {70.0f, 100.0f, Palette::SOFT_COIN, Palette::SOFT_COIN_RIM},
    };
}

void ConditionBarFiller::UpdateCondition(float newValue, bool veryFast)
{
    // Two live tweens would both write the slider, so the old one must stop even when the new
    // value is set at once.
    if (moving) moving->Kill();
    moving.reset();
    if (playerConditionSlider) {
        if (veryFast) {
            playerConditionSlider->SetValue(newValue);
        } else {
            // The tween's functions hold their own reference and test it at each call, so they do
            // not depend on the member.
            const platform::engine::Ref<platform::gui::Slider> slider = playerConditionSlider;
            moving = platform::tween::TweenManager::Current().To<float>(
                this, [slider] { return slider ? slider->Value() : 0.0f; },
                [slider](float v) {
                    if (slider) slider->SetValue(v);
                },
                newValue, TWEEN_TIME);
        }
    }
    // The last band that holds the value wins; a value in no band keeps the colours it had.
    for (const RangeToColor& range : rangeColors) {
        // At exactly 40 the first two default bands both match, and the second overwrites the
        // first one's colours.
        if (!range.Contains(newValue)) continue;
        if (playerConditionSliderBackgroundArea) playerConditionSliderBackgroundArea->color = range.SecondaryColor;
        if (playerConditionSliderFillArea) playerConditionSliderFillArea->color = range.PrimaryColor;
    }
}
