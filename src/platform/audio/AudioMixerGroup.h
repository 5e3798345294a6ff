#pragma once

#include <string>

namespace platform::audio {

// A volume that the sources routed to it are multiplied by. It can move to a new volume over a
// time on the engine's unscaled clock; reading it gives where it has got to.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    float Volume() const;
    float TargetVolume() const { return to; }
    void SetVolume(float volume);
    void MoveTo(float volume, double seconds);

private:
    std::string name;
    float from = 1.0f;
    float to = 1.0f;
    double startedAt = 0.0;
    double duration = 0.0;
};

} // namespace platform::audio
