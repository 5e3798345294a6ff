#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

#include <memory>

namespace platform::gui {
class Graphic;
}

namespace platform::tween {
class Sequence;
}

// A fade of one graphic configured in the scene data: once, back and forth once, looping, or
// back and forth forever.
class SimpleTweenPlayer : public platform::engine::Component {
public:
    platform::engine::Ref<platform::gui::Graphic> elementToTween;
    platform::tween::Ease ease = platform::tween::Ease::LINEAR;
    float tweenTime = 1.0f;
    bool playOnCreated = false;
    bool loop = false;
    bool yoyo = false;
    bool tweenAlpha = true;
    float initialAlpha = 0.0f;
    float finalAlpha = 1.0f;

    void PlayTween();
    bool IsPlaying() const { return isPlaying; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<platform::tween::Sequence> sequence;
    bool isPlaying = false;
};
