#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/countdowns/RangeToColor.h"

#include <memory>
#include <vector>

namespace platform::gui {
class Image;
class Slider;
} // namespace platform::gui
namespace platform::tween {
class Tween;
}

// A player's condition as a bar whose two colours name the band the value is in.
class ConditionBarFiller : public platform::engine::Component {
public:
    static constexpr float TWEEN_TIME = 0.3f;

    platform::engine::Ref<platform::gui::Slider> playerConditionSlider;
    platform::engine::Ref<platform::gui::Image> playerConditionSliderBackgroundArea;
    platform::engine::Ref<platform::gui::Image> playerConditionSliderFillArea;
    std::vector<RangeToColor> rangeColors;

    void UpdateCondition(float newValue, bool veryFast);

protected:
    void Awake() override;

private:
    std::shared_ptr<platform::tween::Tween> fillTween;
};
