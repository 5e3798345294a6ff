/*
 * Keeps one target volume per group, in insertion order, and starts the groups' fades together on
 * a transition.
 */
#include "platform/audio/AudioMixerSnapshot.h"

#include "platform/audio/AudioMixerGroup.h"

namespace platform::audio {

void AudioMixerSnapshot::SetVolume(std::shared_ptr<AudioMixerGroup> group, float volume)
{
    for (auto& [known, value] : volumes) {
        // Groups match by pointer, so setting one again replaces its volume.
        if (known == group) {
            value = volume;
            return;
        }
    }
    volumes.emplace_back(std::move(group), volume);
}

void AudioMixerSnapshot::TransitionTo(double seconds) const
{
    for (const auto& [group, volume] : volumes) {
        if (group) group->MoveTo(volume, seconds);
    }
}

} // namespace platform::audio
