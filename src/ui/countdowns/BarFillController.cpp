/*
 * Moves a slider to a new value with a tween and recolours the bar as the slider reports changes.
 * The colours hang on the slider's event rather than on SetFillValue, so they also follow changes
 * made elsewhere.
 */
#include "ui/countdowns/BarFillController.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Slider.h"
#include "platform/tween/TweenManager.h"

void BarFillController::Awake()
{
    if (!slider) slider = GetComponent<platform::gui::Slider>();
    if (slider) slider->onValueChanged.AddListener(this, [this](float value) { OnSliderValueChanged(value); });
}

void BarFillController::SetFillValue(float value, bool forceInmediate)
{
    if (!slider) {
        return;
    }
    // Two live tweens would both write the slider. The new one starts from the slider's current
    // value, so an interrupted bar moves on without a jump.
    if (fillTween) fillTween->Kill();
    const platform::engine::Ref<platform::gui::Slider> target = slider;
    fillTween = platform::tween::TweenManager::Current().To<float>(
        this, [target] { return target ? target->Value() : 0.0f; },
        [target](float v) {
            // The tween holds its own Ref and checks it at each step, as the slider may go first.
            if (target) target->SetValue(v);
        },
        value, forceInmediate ? 0.0001f : FILL_ANIMATION_DURATION);
}

void BarFillController::OnSliderValueChanged(float value)
{
    // A value outside the ranges leaves both images in their last colours.
    if (const RangeToColor* range = RangeToColor::LastContaining(rangeColors, value)) {
        if (sliderBackgroundImage) sliderBackgroundImage->color = range->SecondaryColor;
        if (sliderFillImage) sliderFillImage->color = range->PrimaryColor;
    }
}
