/*
 * Advances the running application's clock by one frame at a time.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Application.h"

namespace platform::engine {

Time& Time::Current()
{
    return Application::Current().GetTime();
}

void Time::BeginFrame(float unscaledDelta, double realtimeNow)
{
    ++frameCount;
    unscaledDeltaTime = unscaledDelta;
    // At a time scale of 0.5, an unscaled delta of 0.02 gives 0.01; at 0 scaled time stands still.
    deltaTime = unscaledDelta * timeScale;
    unscaledTime += unscaledDelta;
    scaledTime += deltaTime;
    realtime = realtimeNow;
}

} // namespace platform::engine
