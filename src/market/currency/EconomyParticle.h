#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Rect.h"

#include <memory>

namespace platform::gui {
class Image;
}
namespace platform::tween {
class Tween;
}
class CurrencyTopBarItemController;
class EconomyParticlesPool;

// One flying currency picture: from where a gain happened to its counter, where it adds the
// share it carries and goes back to its pool. A share is added once: at the landing, or, when the
// particle is destroyed on the way, at that moment.
class EconomyParticle : public platform::engine::Component {
public:
    static constexpr int PATH_SEGMENTS = 5;
    static constexpr int SIDEWAYS_RANGE = 100;

    platform::engine::Ref<EconomyParticlesPool> pool;
    platform::engine::Ref<platform::gui::Image> image;
    float pathTime = 1.0f;
    float rotationTimeOnce = 0.6f;
    platform::engine::Ref<CurrencyTopBarItemController> destinationCounter;
    float amountCarrying = 0;

    // Flies from the middle of `origin`, a rectangle on the screen.
    void PlayFrom(const platform::math::Rect& origin);
    bool Flying() const { return flying; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PoolMe();

    std::shared_ptr<platform::tween::Tween> rotationTween;
    std::shared_ptr<platform::tween::Tween> pathTween;
    float progress = 0;
    bool flying = false;
};
