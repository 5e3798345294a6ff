#pragma once

#include "core/locator/SceneSingleton.h"
#include "core/sound/SoundType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::audio {
class AudioMixerGroup;
class AudioMixerSnapshot;
class AudioSource;
} // namespace platform::audio

class SoundCollection;
struct Sound;
struct SoundDefinition;

// Plays every sound of the game by key: music with a cross-fade, one-shots, pooled looping and
// pitched effects, random picks and sequences. The two sound preferences pick one of four mixer
// snapshots, so muted sounds keep running silently.
class SoundManager : public SceneSingleton<SoundManager> {
public:
    using AudioSource = platform::audio::AudioSource;
    using SourceList = std::vector<platform::engine::Ref<AudioSource>>;

    // A running sequence; it ends at its next step once stopped.
    struct SequenceRoutine {
        std::shared_ptr<bool> stopped;
    };

    static constexpr int MAX_AUDIOSOURCES_PER_SOUND = 6;
    static constexpr double SNAPSHOT_TRANSITION_SECONDS = 0.1;

    // Set by the scene builder before the manager is created.
    std::shared_ptr<SoundCollection> soundCollection;
    std::shared_ptr<platform::audio::AudioMixerGroup> bgmGroup;
    std::shared_ptr<platform::audio::AudioMixerGroup> sfxGroup;
    std::shared_ptr<platform::audio::AudioMixerSnapshot> allDisabledSnapshots;
    std::shared_ptr<platform::audio::AudioMixerSnapshot> bgmDisabledSnapshots;
    std::shared_ptr<platform::audio::AudioMixerSnapshot> sfxDisabledSnapshots;
    std::shared_ptr<platform::audio::AudioMixerSnapshot> allEnabledSnapshots;

    void PlaySound(const Sound& soundToPlay);
    void PlaySound(const std::string& key);
    // Plays through the manager of the moment; a sound without a key, or no manager, plays nothing.
    static void PlayIfSet(const Sound& sound);
    void StopSound(const std::string& key, bool fading);
    void StopSound(const Sound& soundToStop, bool fading);
    void UpdateAudioVolume();

    bool BgmEnabled() const { return bgmEnabled; }
    bool SfxEnabled() const { return sfxEnabled; }
    const std::string& CurrentPlayingBGMKey() const { return currentPlayingBGMKey; }
    const platform::engine::Ref<AudioSource>& SharedSFXSource() const { return sharedSFXSource; }
    const std::map<std::string, SourceList>& AudioSources() const { return audioSources; }
    const std::map<std::string, std::map<std::int32_t, SequenceRoutine>>& SequenceRoutines() const
    {
        return sequenceRoutines;
    }

protected:
    void OnCreated() override;
    void Start() override;

private:
    void InitializeSharedAudioSources();
    void StartSoundBehaviour(SoundDefinition& definition);
    SourceList& GetAudioSources(const SoundDefinition& definition);
    AudioSource* GetIdleAudioSource(SourceList& list);
    SourceList& AddAudioSourceList(const std::string& key, SoundType soundType);
    AudioSource* AddAudioSourceTo(SourceList& list);
    // One fade a source at a time: a new fade, or a stop, ends the one running.
    void StartFade(AudioSource& audioSource, float finalVolume, bool stopAtEnd);
    void CancelFade(const AudioSource& audioSource);
    // Readies an idle pooled source for a new play, at full volume.
    void Claim(AudioSource& audioSource);
    platform::engine::Routine FadeAudioSource(
        platform::engine::Ref<AudioSource> audioSource, float finalVolume, bool stopAtEnd, std::uint64_t fade);
    platform::engine::Routine SoundSequenceRoutine(std::string key, std::size_t clipIndex,
        platform::engine::Ref<AudioSource> audioSource, bool loop, std::int32_t number, std::shared_ptr<bool> stopped);
    void StoreRoutine(const std::string& key, std::int32_t number, std::optional<SequenceRoutine> routine);
    SoundDefinition* FindDefinition(const std::string& key) const;

    bool bgmEnabled = true;
    bool sfxEnabled = true;
    std::string currentPlayingBGMKey;
    platform::engine::Ref<AudioSource> sharedSFXSource;
    std::map<std::string, SourceList> audioSources;
    std::map<std::string, std::map<std::int32_t, SequenceRoutine>> sequenceRoutines;
    std::int32_t nextRoutineID = 0;
    std::map<const AudioSource*, std::uint64_t> fades;
};
