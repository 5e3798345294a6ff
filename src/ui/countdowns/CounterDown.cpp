/*
 * Runs a countdown to a server time as a routine that refreshes a label and invokes a callback
 * near zero. Configuring stores the finish time and callback; the routine starts then or, if the
 * object is inactive, when it is next enabled. Each start or disable raises a run number, by which
 * an older routine knows to stop. Subclasses change the wait through InitializeOverride and the
 * display through UpdateUI.
 */
#include "ui/countdowns/CounterDown.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizedText.h"
#include "core/time/DateTImeExtensions.h"
#include "core/time/DateUtils.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineWait.h"
#include "platform/gui/Label.h"
#include "ui/tutorial/TutorialManager.h"

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

DateTime ServerNow()
{
    // Without the date service, the stored difference is taken off the device clock: a clock
    // showing 12:05 with a difference of 5 minutes gives 12:00.
    return Core::dateUtils ? Core::dateUtils->GetServerNowTime()
                           : platform::device::LocalClock::Now() - DateUtils::serverDiff;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not expanded again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

void CounterDown::Awake()
{
    Initialize();
}

void CounterDown::Initialize()
{
    // ConfigureAndStart may come before Awake, so both call this and the flag lets only the first
    // through. A second pass would reset the wait time and subscribe again.
    if (initialized) {
        return;
    }
    countdownUpdateWaitTime = 0.1;
    if (!timer) timer = GetComponent<platform::gui::Label>();
    if (hasEmbededDescription) {
        descriptionFormatLocalized = LocalizedText::Get(desciptionFormatKey.key, "");
        if (Core::events) {
            languageUpdated = Core::events->Subscribe(EventSystems::Callback<&CounterDown::OnLanguageUpdated>(this));
        }
    }
    initialized = true;
    InitializeOverride();
}

void CounterDown::OnLanguageUpdated(const EventSystems::LanguageUpdated&)
{
    // Only the stored format changes here; the label picks it up at the next update.
    descriptionFormatLocalized = LocalizedText::Get(desciptionFormatKey.key, "");
}

void CounterDown::OnEnable()
{
    StartCountdown();
}

void CounterDown::OnDisable()
{
    StopAllRoutines();
    // Also retires a routine that is itself running, as when its callback disables this object.
    // The finish time stays, so enabling resumes towards the same moment.
    ++runs;
    isConfiguredAndEnabled = false;
}

void CounterDown::ConfigureAndStart(DateTime finish, Callback callback, std::optional<DateTime> /*startTime*/)
{
    if (finishTime && *finishTime == finish && isConfiguredAndEnabled) {
        return;
    }
    Initialize();
    finishTime = finish;
    reachZeroCallback = std::move(callback);
    StartCountdown();
}

void CounterDown::StartCountdown()
{
    // The finish time is already stored by now, so an inactive object loses nothing: OnEnable
    // comes back here.
    if (!GetGameObject().ActiveInHierarchy() || !Enabled() || !finishTime) {
        return;
    }
    isConfiguredAndEnabled = true;
    if (TutorialManager::IsTutorialFinished()) {
        StopAllRoutines();
        StartRoutine(Tick(++runs));
    } else {
        // During the tutorial the label is set once and no routine is started.
        ShowRemaining(*finishTime - ServerNow());
    }
}

platform::engine::Routine CounterDown::Tick(std::uint64_t run)
{
    TimeSpan remaining = *finishTime - ServerNow();
    // A start with one second or less left counts as finished: at 0.8 seconds, 0.8 - 1 is
    // negative, so zero is shown and the callback runs straight away.
    bool aboveZero = remaining - 1s > 0s;
    if (!aboveZero) {
        Log::Warning("[Counter Down] You are setting a timmer below zero. Countdown will not work properly. Involing "
                     "reach zero callback and setting timmer to 00:00:00 ...");
        ShowRemaining(0s);
        if (reachZeroCallback) reachZeroCallback();
    }
    while (true) {
        // A callback that started another countdown owns the state from then on.
        if (run != runs) co_return;
        if (!aboveZero) {
            isConfiguredAndEnabled = false;
            co_return;
        }
        remaining = *finishTime - ServerNow();
        ShowRemaining(remaining);
        // Once running, the limit is 100 ms: at 0.05 seconds left the callback fires, slightly
        // early. Clearing aboveZero ends the loop on the next pass, after one more wait, and keeps
        // the callback from firing twice in this run.
        if (remaining - 100ms < 0ms) {
            aboveZero = false;
            if (reachZeroCallback) reachZeroCallback();
        }
        co_await platform::engine::WaitForSeconds(countdownUpdateWaitTime);
    }
}

// A finish already passed, frozen by the tutorial or overtaken by a long frame, shows zero.
void CounterDown::ShowRemaining(TimeSpan remaining)
{
    UpdateUI(std::max(remaining, TimeSpan{0}));
}

void CounterDown::UpdateUI(TimeSpan remaining)
{
    std::string text = DateTImeExtensions::ToDisplayableString(remaining, showUpTo48h, showOnlyDaysLabel);
    if (hasEmbededDescription) {
        std::string described = descriptionFormatLocalized;
        // The format is copied first, so its placeholder is still there for the next update.
        ReplaceAll(described, "{0}", text);
        text = std::move(described);
    }
    if (timer) timer->SetText(std::move(text));
}
