/*
 * Declares a bar that pairs a tweened slider with a list of value ranges, each giving one colour
 * for the fill and one for the background.
 */
#pragma once

#include "core/util/RangeToColor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <vector>

namespace platform::gui {
class Image;
class Slider;
} // namespace platform::gui

namespace platform::tween {
class Tween;
}

// An animated bar whose colours follow the range its value is in.
class BarFillController : public platform::engine::Component {
public:
    static constexpr float FILL_ANIMATION_DURATION = 0.2f;

    // The ranges are compared with the slider's raw value, so they must use the slider's own
    // scale.
    std::vector<RangeToColor> rangeColors;
    platform::engine::Ref<platform::gui::Image> sliderBackgroundImage;
    platform::engine::Ref<platform::gui::Image> sliderFillImage;
    platform::engine::Ref<platform::gui::Slider> slider;

    void SetFillValue(float value, bool forceInmediate);
    void OnSliderValueChanged(float value);

protected:
    void Awake() override;

private:
    // Kept so that the next SetFillValue can stop a tween still under way.
    std::shared_ptr<platform::tween::Tween> fillTween;
};
