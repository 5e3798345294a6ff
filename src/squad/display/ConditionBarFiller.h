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

// A player's condition bar: the slider moves to the value and the bar takes the colours of the
// band the value lies in, at once, not as the slider moves.
class ConditionBarFiller : public platform::engine::Component {
public:
    static constexpr float TWEEN_TIME = 0.3f;
    // The slider's parts, found by name when left empty.
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* FILL = "Fill Area/Fill";

    // Low, middling and good condition, on a 0 to 100 scale; both ends of a band count.
    static std::vector<RangeToColor> DefaultBands();

    platform::engine::Ref<platform::gui::Slider> playerConditionSlider;
    platform::engine::Ref<platform::gui::Image> playerConditionSliderBackgroundArea;
    platform::engine::Ref<platform::gui::Image> playerConditionSliderFillArea;
    std::vector<RangeToColor> rangeColors = DefaultBands();

    void UpdateCondition(float newValue, bool veryFast);

protected:
    void Awake() override;

private:
    std::shared_ptr<platform::tween::Tween> moving;
};
