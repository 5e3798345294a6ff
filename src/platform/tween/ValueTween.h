#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/tween/Tween.h"

namespace platform::tween {

// Moves one value through a getter and a setter. T needs T + T, T - T and T * float (float and
// the Vec types qualify). The start value is read through the getter when the tween first starts
// and kept from then on, so a restart plays from the same start again.
template <typename T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    // Starts from `startValue` instead of the value found at the start.
    ValueTween& From(T startValue)
    {
        fromValue = std::move(startValue);
        hasFrom = true;
        return *this;
    }

    // The end value is an offset from the start value.
    ValueTween& SetRelative(bool isRelative = true)
    {
        relative = isRelative;
        return *this;
    }

    const T& StartValue() const { return start; }
    const T& EndValue() const { return end; }

private:
    friend class TweenManager;

    ValueTween(Getter getterFunction, Setter setterFunction, T endValue, float seconds, Ease ease, bool autoKill)
        : Tween(ease, autoKill),
          getter(std::move(getterFunction)),
          setter(std::move(setterFunction)),
          endSetting(endValue),
          start(endValue),
          end(std::move(endValue)),
          duration(seconds > 0.0f ? static_cast<double>(seconds) : 0.0)
    {}

    double LoopDuration() const override { return duration; }

    bool ApplyLocal(double, double to, bool forward, bool, bool) override
    {
        if (!setter) {
            return true;
        }
        if (duration <= 0.0) {
            setter(forward ? end : start);
            return true;
        }
        const float progress = EaseValue(GetEase(), static_cast<float>(to / duration));
        if (progress == 1.0f) {
            setter(end);
        } else {
            setter(start + (end - start) * progress);
        }
        return true;
    }

    void CaptureStart() override
    {
        start = hasFrom ? fromValue : (getter ? getter() : start);
        end = relative ? start + endSetting : endSetting;
    }

    void ResetContentToStart() override
    {
        if (Started() && setter) {
            setter(start);
        }
    }

    void ReleaseContent() override
    {
        getter = nullptr;
        setter = nullptr;
    }

    Getter getter;
    Setter setter;
    T endSetting;
    T fromValue{};
    bool hasFrom = false;
    bool relative = false;
    T start;
    T end;
    double duration;
};

} // namespace platform::tween
