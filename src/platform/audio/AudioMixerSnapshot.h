#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::audio {

class AudioMixerGroup;

// A volume for each of some groups; moving to it sets all of them.
class AudioMixerSnapshot {
public:
    explicit AudioMixerSnapshot(std::string name) : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    void SetVolume(std::shared_ptr<AudioMixerGroup> group, float volume);
    void TransitionTo(double seconds) const;

private:
    std::string name;
    std::vector<std::pair<std::shared_ptr<AudioMixerGroup>, float>> volumes;
};

} // namespace platform::audio
