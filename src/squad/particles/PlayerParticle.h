#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/SmoothPath.h"
#include "platform/math/Vec2.h"
#include "platform/tween/Ease.h"

#include <memory>
#include <vector>

namespace platform::gui {
class Image;
}
namespace platform::tween {
class Tween;
}

// A small decorative player figure that runs back and forth along a smooth path, in the colour
// of the club's shirt.
class PlayerParticle : public platform::engine::Component {
public:
    static constexpr int SAMPLES_PER_SEGMENT = 10;

    platform::engine::Ref<platform::gui::Image> playerImage;
    bool showAwayColors = false;
    // The path's points, as positions in the figure's parent.
    std::vector<platform::math::Vec2> waypoints;
    float pathDuration = 4.0f;
    platform::tween::Ease pathEase = platform::tween::Ease::IN_OUT_QUAD;
    float pathStartDelay = 0.0f;

    void RestartPathAnimation();
    void UpdateColor();
    // The point of the smoothed path at `progress` (0 to 1) along its length.
    platform::math::Vec2 PointAt(float progress) const;

protected:
    void Start() override;

private:
    platform::math::SmoothPath path;
    std::shared_ptr<platform::tween::Tween> pathTween;
    float progress = 0.0f;
    EventSystems::Subscription customizationUpdated;
};
