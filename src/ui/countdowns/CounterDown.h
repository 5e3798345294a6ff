#pragma once

#include "core/events/Subscription.h"
#include "core/text/LocalizationKey.h"
#include "core/time/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace EventSystems {
struct LanguageUpdated;
} // namespace EventSystems

namespace platform::gui {
class Label;
}

// A label counting down to a server time; it calls back once when zero is reached. While the
// tutorial runs, the time stays frozen on screen and nothing is called.
class CounterDown : public platform::engine::Component {
public:
    using TimeSpan = platform::text::TimeSpan;
    using Callback = std::function<void()>;

    bool showUpTo48h = false;
    bool showOnlyDaysLabel = false;
    platform::engine::Ref<platform::gui::Label> timer;
    bool hasEmbededDescription = false;
    // Its "{0}" receives the time.
    LocalizationKey desciptionFormatKey;

    // A second call with the finish time already counting keeps the running countdown and its
    // callback. startTime is for the bar variant.
    virtual void ConfigureAndStart(
        DateTime finishTime, Callback reachZeroCallback, std::optional<DateTime> startTime = std::nullopt);
    // Also run on every enable.
    void StartCountdown();

    bool IsConfiguredAndEnabled() const { return isConfiguredAndEnabled; }
    std::optional<DateTime> FinishTime() const { return finishTime; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void InitializeOverride() {}
    // Never given a negative span.
    virtual void UpdateUI(TimeSpan remaining);

    double countdownUpdateWaitTime = 0.1;

private:
    void Initialize();
    void OnLanguageUpdated(const EventSystems::LanguageUpdated&);
    platform::engine::Routine Tick(std::uint64_t run);
    void ShowRemaining(TimeSpan remaining);

    std::optional<DateTime> finishTime;
    Callback reachZeroCallback;
    bool isConfiguredAndEnabled = false;
    bool initialized = false;
    std::string descriptionFormatLocalized;
    // Tells a routine that a later start took over, so it leaves the state alone.
    std::uint64_t runs = 0;
    EventSystems::Subscription languageUpdated;
};
