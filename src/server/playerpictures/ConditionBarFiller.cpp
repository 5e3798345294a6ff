/*
 * Brings a condition slider to a new value, at once or through a tween, and recolours its
 * background and fill by the range that holds the value. Awake looks up whichever of the three
 * parts are unassigned, and UpdateCondition skips those still missing.
 */
#include "server/playerpictures/ConditionBarFiller.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Ui.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

void ConditionBarFiller::Awake()
{
    if (!playerConditionSlider) playerConditionSlider = GetComponent<platform::gui::Slider>();
    auto& self = GetGameObject();
    if (!playerConditionSliderBackgroundArea) {
        playerConditionSliderBackgroundArea = platform::gui::ui::Part<platform::gui::Image>(self, "Background");
    }
    if (!playerConditionSliderFillArea) {
        playerConditionSliderFillArea = platform::gui::ui::Part<platform::gui::Image>(self, "Fill Area/Fill");
    }
}

void ConditionBarFiller::UpdateCondition(float newValue, bool veryFast)
{
    // A tween still running would go on writing its own values over the new one, so it is stopped
    // first, even for an instant change.
    if (fillTween) fillTween->Kill();
    fillTween = nullptr;
    if (playerConditionSlider) {
        if (veryFast) {
            playerConditionSlider->SetValue(newValue);
        } else {
            // Both lambdas capture this copy and test it on each call, as they run later.
            const platform::engine::Ref<platform::gui::Slider> target = playerConditionSlider;
            fillTween = platform::tween::TweenManager::Current().To<float>(
                this, [target] { return target ? target->Value() : 0.0f; },
                [target](float v) {
                    if (target) target->SetValue(v);
                },
                newValue, TWEEN_TIME);
        }
    }
    // The colours name the band of the value the bar is going to, not of where it is on the way.
    if (const RangeToColor* band = RangeToColor::LastContaining(rangeColors, newValue)) {
        // If no range contains the value, both images keep their former colours.
        if (playerConditionSliderBackgroundArea) playerConditionSliderBackgroundArea->color = band->SecondaryColor;
        if (playerConditionSliderFillArea) playerConditionSliderFillArea->color = band->PrimaryColor;
    }
}
