#pragma once

#include "ui/countdowns/CounterDown.h"

namespace platform::gui {
class Slider;
}

namespace platform::tween {
class Tween;
}

// A countdown with a bar that fills from the start time to the finish time.
class BarFillCounterDown : public CounterDown {
public:
    static constexpr float BAR_TWEEN_DURATION = 0.3f;

    platform::engine::Ref<platform::gui::Slider> sliderCounter;

    // The two times may come in either order: the earlier one is the start.
    void ConfigureAndStart(
        DateTime finishTime, Callback reachZeroCallback, std::optional<DateTime> startTime = std::nullopt) override;

protected:
    void InitializeOverride() override;
    void UpdateUI(TimeSpan remaining) override;

private:
    DateTime startTime{};
    double totalSecondsInterval = 0.0;
    std::shared_ptr<platform::tween::Tween> barTween;
};
