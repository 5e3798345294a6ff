#pragma once

#include <cstdint>

namespace platform::engine {

// The frame clock. Scaled values follow the time scale; unscaled ones do not.
class Time {
public:
    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double ScaledTime() const { return scaledTime; }
    double UnscaledTime() const { return unscaledTime; }
    double RealtimeSinceStartup() const { return realtime; }
    std::uint64_t FrameCount() const { return frameCount; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }

    // The running application's clock.
    static Time& Current();

private:
    friend class Application;
    void BeginFrame(float unscaledDelta, double realtimeNow);

    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double scaledTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    std::uint64_t frameCount = 0;
    float timeScale = 1.0f;
};

} // namespace platform::engine
