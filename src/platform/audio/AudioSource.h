#pragma once

#include "platform/engine/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::audio {

class AudioClip;
class AudioMixerGroup;

// Plays a clip through a mixer group. Whether it plays, and where it has got to, follow the
// engine's unscaled clock (the manual clock in tests); the audio device only makes it heard.
// The pitch is taken when play starts. Main thread only.
class AudioSource : public engine::Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    ~AudioSource() override;

    void Play();
    // Overlaps freely with the clip and other one-shots; Stop ends them too.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    // The clip started by Play is still running (one-shots do not count).
    bool IsPlaying() const;
    // Seconds into the clip while playing.
    double PlaybackTime() const;
    // Volume times the group's volume: what is heard now.
    float AudibleVolume() const;
    std::size_t OneShotsPlaying() const;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Voice {
        int channel = -1;
        std::uint64_t ticket = 0;
        double endsAt = 0.0;
        float scale = 1.0f;
    };

    void ApplyVolumes();

    bool playing = false;
    double startedAt = 0.0;
    double playLength = 0.0;
    float playPitch = 1.0f;
    Voice main;
    std::vector<Voice> oneShots;
};

} // namespace platform::audio
