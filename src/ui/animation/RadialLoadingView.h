#pragma once

#include "platform/engine/Component.h"

#include <memory>

namespace platform::tween {
class Tween;
}

// The spinner: one full turn clockwise per animationDuration, for as long as it plays.
class RadialLoadingView : public platform::engine::Component {
public:
    float animationDuration = 1.0f;
    bool canPlay = true;

    void Play();
    void Stop();
    bool IsSpinning() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<platform::tween::Tween> tween;
};
