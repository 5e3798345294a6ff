/*
 * Moves the number on screen towards the recorded balance while particles may still be carrying
 * parts of it. The balance setters change the recorded value, a count animation or a landing
 * particle changes the shown one, and throwing, landing or dropping adjusts the amount in flight
 * between them. A gain starts a wait, after which a count covers whatever the landings have not.
 * Code that changes the shown value has to call RefreshText, which alone writes the label.
 */
#include "market/currency/CurrencyTopBarItemController.h"

#include "core/locator/Core.h"
#include "core/sound/SoundManager.h"
#include "platform/device/DeviceCulture.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Ui.h"
#include "platform/text/NumberFormatter.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ui = platform::gui::ui;
using platform::tween::TweenManager;

namespace {

// Smaller gaps are not worth a count, as the label shows two decimals at most.
constexpr float SAME_VALUE = 0.01f;

} // namespace

void CurrencyTopBarItemController::Awake()
{
    if (!icon) icon = ui::Part<platform::gui::Image>(GetGameObject(), "Icon");
    if (!coinText) coinText = ui::Part<platform::gui::Label>(GetGameObject(), "Value");
    RefreshText();
}

float CurrencyTopBarItemController::Limit(float value) const
{
    value = std::min(value, maxAllowedValue);
    // A whole-number counter cuts fractions off: 12.9 becomes 12, and with the default maximum
    // 150000 becomes 99999.
    return isFloatBased ? value : std::trunc(value);
}

bool CurrencyTopBarItemController::WaitingForParticles() const
{
    return delayedUpdateTimer && delayedUpdateTimer->IsPlaying();
}

void CurrencyTopBarItemController::SetBalance(float balance)
{
    // A count left running would overwrite the new value at its next step. A pending wait may
    // stay, since its count will find no gap to close.
    if (incrementAnimation) incrementAnimation->Kill();
    actualValue = Limit(balance);
    // Shares still in flight land on top of what is shown.
    showingValue = actualValue - inFlight;
    RefreshText();
}

void CurrencyTopBarItemController::SetBalanceAnimatedIncremental(float balance, bool playSound)
{
    balance = Limit(balance);
    // Both sides are already limited, so a balance rising further above the maximum starts
    // nothing.
    if (balance == actualValue) return;
    const bool gain = balance > actualValue;
    actualValue = balance;
    if (gain) {
        // A further gain starts the wait afresh, giving its own particles the full time to land.
        if (delayedUpdateTimer) delayedUpdateTimer->Kill();
        delayedUpdateTimer = TweenManager::Current().DelayedCall(this, WAIT_FOR_PARTICLES_TIME, [this] {
            delayedUpdateTimer.reset();
            RunCountAnimation(false);
        });
    } else {
        RunCountAnimation(playSound);
    }
}

void CurrencyTopBarItemController::RunCountAnimation(bool playSound)
{
    // What is in flight will land: count only to where the landings take it the rest of the way,
    // and never count a gain downwards.
    float target = actualValue - inFlight;
    // With 100 shown, 150 recorded and 30 in flight, the count stops at 120 and the landings bring
    // 150. With 70 in flight the target would be 80, so it is held at 100.
    if (actualValue >= showingValue) target = std::max(target, showingValue);
    if (std::abs(showingValue - target) < SAME_VALUE) return;
    if (incrementAnimation) incrementAnimation->Kill();
    coinSoundCounter = 0;
    if (playSound) Play(buySound);
    const float start = showingValue;
    incrementAnimation = TweenManager::Current().To<float>(
        this, [start] { return start; },
        [this](float value) {
            showingValue = isFloatBased ? value : std::round(value);
            RefreshText();
            // The eleventh update plays the step sound and starts the tally again, so the sound
            // does not repeat on each frame.
            if (++coinSoundCounter > 10) {
                coinSoundCounter = 0;
                Play(incrmentalStepSound);
            }
        },
        target, animationDuration);
    // Ends on the exact target, whatever rounding the steps applied.
    incrementAnimation->OnComplete([this, target] {
        showingValue = target;
        RefreshText();
    });
}

void CurrencyTopBarItemController::ParticleThrown(float amount)
{
    inFlight += amount;
}

void CurrencyTopBarItemController::ParticleDropped(float amount)
{
    // The shown value stays as it is; the dropped share becomes part of the gap that a later count
    // closes.
    inFlight = std::max(0.0f, inFlight - amount);
}

void CurrencyTopBarItemController::AddBalanceAnimatedGrowing(float balanceIncrement)
{
    // The running count is finished before the share is added; left running, its next step would
    // write its own value over the share.
    if (incrementAnimation) incrementAnimation->Complete();
    if (growingAnimation) growingAnimation->Complete();
    // The share moves from one side to the other: 120 shown with 30 in flight becomes 135 with 15
    // after a landing of 15. The clamp covers a share that was not announced.
    inFlight = std::max(0.0f, inFlight - balanceIncrement);
    showingValue += balanceIncrement;
    // A share whose gain the record does not hold yet raises the end value; one it holds already
    // only closes the gap.
    if (!WaitingForParticles()) actualValue = std::max(actualValue, Limit(showingValue));

    auto scale = [this](const platform::engine::GameObject& object, float to) {
        auto rect = object.GetComponent<platform::gui::RectTransform>();
        return TweenManager::Current().To<float>(
            this, [rect] { return rect ? rect->LocalScale().x : 1.0f; },
            [rect](float value) {
                if (rect) rect->SetLocalScale({value, value});
            },
            to, GROWING_TWEENS_TIME);
    };
    growingAnimation = TweenManager::Current().CreateSequence(this);
    // Icon and number together: up, then back down.
    for (const float to : {GROWN_SCALE, 1.0f}) {
        // The first part present is appended and the other joined to it, so they scale together
        // and a missing icon leaves no gap. The two passes run in turn, 0.05 seconds up and 0.05
        // back.
        bool first = true;
        for (const platform::engine::GameObject* part :
            {icon ? &icon->GetGameObject() : nullptr, coinText ? &coinText->GetGameObject() : nullptr}) {
            if (!part) continue;
            auto step = scale(*part, to);
            step->SetEase(platform::tween::Ease::LINEAR);
            if (first)
                growingAnimation->Append(step);
            else
                growingAnimation->Join(step);
            first = false;
        }
    }
    Play(particlesSound);
    RefreshText();
}

void CurrencyTopBarItemController::RefreshText()
{
    if (!coinText) return;
    // Landings can lift the shown value above the maximum, so the cap is applied to the text as
    // well.
    const float shown = std::min(showingValue, maxAllowedValue);
    const auto& culture = platform::device::DeviceCulture::Current();
    if (isFloatBased) {
        coinText->SetText(platform::text::NumberFormatter::Format(culture, shown, "N2").ValueOr("") + " M");
    } else {
        coinText->SetText(std::to_string(static_cast<long long>(std::trunc(shown))));
    }
}

void CurrencyTopBarItemController::Play(const Sound& sound) const
{
    if (!sound.key.empty() && Core::soundManager) Core::soundManager->PlaySound(sound);
}
