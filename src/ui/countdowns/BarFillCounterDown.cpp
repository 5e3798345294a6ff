/*
 * Adds a bar to the countdown: each time update is turned into the elapsed share of the interval
 * and tweened onto the slider. The base class keeps the clock, the label and the callback.
 */
#include "ui/countdowns/BarFillCounterDown.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Slider.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <chrono>

void BarFillCounterDown::InitializeOverride()
{
    // Runs at the end of the base Initialize, so it replaces the 0.1 set there. At 0.5 seconds
    // between updates, a 0.3-second tween can finish before the next begins.
    countdownUpdateWaitTime = 0.5;
}

void BarFillCounterDown::ConfigureAndStart(DateTime finish, Callback callback, std::optional<DateTime> start)
{
    if (start) {
        // With start 12:00 and finish 10:00 the two change places: the countdown runs to 12:00
        // over 7200 seconds.
        if (*start > finish) std::swap(*start, finish);
        startTime = *start;
        totalSecondsInterval = std::chrono::duration<double>(finish - startTime).count();
    }
    // Comes last because the base may update the display during this call, and UpdateUI needs the
    // interval by then.
    CounterDown::ConfigureAndStart(finish, std::move(callback));
}

void BarFillCounterDown::UpdateUI(TimeSpan remaining)
{
    CounterDown::UpdateUI(remaining);
    if (!sliderCounter) {
        return;
    }
    const double left = std::chrono::duration<double>(remaining).count();
    // Without an interval the bar can only tell running from done.
    const double fill = totalSecondsInterval > 0.0 ? 1.0 - left / totalSecondsInterval : (left > 0.0 ? 0.0 : 1.0);
    // With 25 of 100 seconds left the fill is 1 - 0.25 = 0.75. The clamp holds the bar at 0 while
    // the start still lies ahead.
    const float end = static_cast<float>(std::clamp(fill, 0.0, 1.0));
    if (barTween) barTween->Kill();
    const platform::engine::Ref<platform::gui::Slider> slider = sliderCounter;
    barTween = platform::tween::TweenManager::Current().To<float>(
        this, [slider] { return slider ? slider->Value() : 0.0f; },
        [slider](float value) {
            if (slider) slider->SetValue(value);
        },
        end, BAR_TWEEN_DURATION);
}
