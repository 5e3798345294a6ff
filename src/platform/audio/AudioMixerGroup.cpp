/*
 * Computes a group's fade from the clock whenever it is read, so no per-frame update is needed.
 */
#include "platform/audio/AudioMixerGroup.h"

#include "platform/engine/Time.h"

#include <algorithm>

namespace platform::audio {

float AudioMixerGroup::Volume() const
{
    if (duration <= 0.0) {
        return to;
    }
    const double done = (engine::Time::Current().UnscaledTime() - startedAt) / duration;
    if (done >= 1.0) {
        return to;
    }
    // From 1 to 0 over 2 seconds, 0.5 seconds in: done is 0.25 and the volume 0.75.
    return from + (to - from) * static_cast<float>(std::max(done, 0.0));
}

void AudioMixerGroup::SetVolume(float volume)
{
    from = to = std::clamp(volume, 0.0f, 1.0f);
    duration = 0.0;
}

void AudioMixerGroup::MoveTo(float volume, double seconds)
{
    if (seconds <= 0.0) {
        SetVolume(volume);
        return;
    }
    // Read before the fields below change, since Volume depends on them; an interrupted fade
    // continues from its current level.
    from = Volume();
    to = std::clamp(volume, 0.0f, 1.0f);
    startedAt = engine::Time::Current().UnscaledTime();
    duration = seconds;
}

} // namespace platform::audio
