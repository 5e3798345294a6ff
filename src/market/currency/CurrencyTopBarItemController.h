#pragma once

#include "core/sound/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace platform::gui {
class Image;
class Label;
} // namespace platform::gui
namespace platform::tween {
class Sequence;
class Tween;
} // namespace platform::tween

// One currency counter of the top bar. It shows the club record's balance: a spend counts down
// at once, a gain waits for its flying particles, which add their shares as they land, and a
// catch-up count closes whatever gap remains. Shares still in flight are kept apart, so however
// gains overlap the number ends exactly on the record and never passes it.
class CurrencyTopBarItemController : public platform::engine::Component {
public:
    static constexpr float GROWING_TWEENS_TIME = 0.05f;
    static constexpr float WAIT_FOR_PARTICLES_TIME = 3.0f;
    static constexpr float GROWN_SCALE = 1.2f;

    platform::engine::Ref<platform::gui::Image> icon;
    platform::engine::Ref<platform::gui::Label> coinText;
    bool isFloatBased = false;
    float maxAllowedValue = 99999.0f;
    float animationDuration = 0.6f;
    Sound buySound;
    Sound particlesSound;
    Sound incrmentalStepSound;

    // Found on the children "Icon" and "Value" when empty.
    void SetBalance(float balance);
    void SetBalanceAnimatedIncremental(float balance, bool playSound);
    void AddBalanceAnimatedGrowing(float balanceIncrement);

    // A particle bound here took off carrying `amount`, or was dropped before landing.
    void ParticleThrown(float amount);
    void ParticleDropped(float amount);

    float ShowingValue() const { return showingValue; }
    float ActualValue() const { return actualValue; }
    float InFlight() const { return inFlight; }
    bool WaitingForParticles() const;

protected:
    void Awake() override;

private:
    float Limit(float value) const;
    void RunCountAnimation(bool playSound);
    void RefreshText();
    void Play(const Sound& sound) const;

    float showingValue = 0;
    float actualValue = 0;
    float inFlight = 0;
    int coinSoundCounter = 0;
    std::shared_ptr<platform::tween::Sequence> growingAnimation;
    std::shared_ptr<platform::tween::Tween> incrementAnimation;
    std::shared_ptr<platform::tween::Sequence> delayedUpdateTimer;
};
