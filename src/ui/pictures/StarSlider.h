#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::gui {
class Image;
}
namespace platform::tween {
class Sequence;
}

// Stars filled to a value, each standing for an equal share of the maximum; they can fill one
// after another.
class StarSlider : public platform::engine::Component {
public:
    static constexpr float TOTAL_ANIMATION_TIME = 100.0f;

    int maxSliderValue = 100;
    std::vector<platform::engine::Ref<platform::gui::Image>> starFills;
    float oneStarBoostAmmount = 0.0f;

    void SetSliderFillAmmount(int sliderValue);
    void AnimateFillAmmount(int finalSliderValue);
    void AnimationPreview(int finalSliderValue) { AnimateFillAmmount(finalSliderValue); }

private:
    // No fill for a star that starts beyond the value.
    std::optional<float> FillOf(std::size_t star, float value) const;

    std::shared_ptr<platform::tween::Sequence> animation;
};
