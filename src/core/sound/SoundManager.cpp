/*
 * Turns a sound key into playback: PlaySound looks up the definition and stamps the key on it,
 * then StartSoundBehaviour picks by type between the shared effects source and a pool of sources
 * held under that key. Fades and sequences run as routines over many frames. Each carries a token,
 * a fade number or a stopped flag, and quits once it finds itself outdated, so stopping means
 * changing the token. Start publishes the manager through Core, and soundCollection must be set
 * before a key can be found.
 */
#include "core/sound/SoundManager.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundCollection.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RoutineWait.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/engine/Time.h"

#include <algorithm>

using platform::audio::AudioClip;
using platform::engine::Ref;
using platform::engine::Routine;

void SoundManager::OnCreated()
{
    SceneSingleton<SoundManager>::OnCreated();
    // A duplicate leaves here, so it adds no audio source of its own.
    if (!IsRegisteredInstance()) {
        return;
    }
    audioSources.clear();
    sequenceRoutines.clear();
    InitializeSharedAudioSources();
}

void SoundManager::Start()
{
    // A persistent duplicate is destroyed only at the end of its frame: it must not take over.
    if (!IsRegisteredInstance()) {
        return;
    }
    // Published before the event, so that a listener can already play through Core while handling
    // it.
    Core::soundManager = this;
    if (Core::events) {
        Core::events->Trigger<EventSystems::SoundManagerAvailable>();
    }
    UpdateAudioVolume();
}

void SoundManager::InitializeSharedAudioSources()
{
    AudioSource& source = GetGameObject().AddComponent<AudioSource>();
    source.outputAudioMixerGroup = sfxGroup;
    sharedSFXSource = &source;
}

void SoundManager::PlaySound(const Sound& soundToPlay)
{
    PlaySound(soundToPlay.key);
}

void SoundManager::PlayIfSet(const Sound& sound)
{
    if (!sound.key.empty() && Core::soundManager) Core::soundManager->PlaySound(sound);
}

void SoundManager::PlaySound(const std::string& key)
{
    CLUB_ASSERT_MAIN_THREAD("SoundManager::PlaySound");
    if (key.empty()) {
        return;
    }
    SoundDefinition* definition = FindDefinition(key);
    if (definition == nullptr) {
        return;
    }
    // Must be set before StartSoundBehaviour, which also compares this key with the current music
    // and names new sequences by it.
    definition->assignedSoundKey = key;
    StartSoundBehaviour(*definition);
}

void SoundManager::StopSound(const Sound& soundToStop, bool fading)
{
    StopSound(soundToStop.key, fading);
}

// Reaches pooled sources and running sequences. Non-looping SINGLE sounds and RANDOM_COLECTION
// picks play on the shared source, which is in no pool, so they are not stopped here.
void SoundManager::StopSound(const std::string& key, bool fading)
{
    CLUB_ASSERT_MAIN_THREAD("SoundManager::StopSound");
    if (auto pool = audioSources.find(key); pool != audioSources.end()) {
        for (const Ref<AudioSource>& source : pool->second) {
            if (!source) continue;
            if (fading) {
                StartFade(*source, 0.0f, true);
            } else {
                // Outdates a running fade first, so that it no longer changes the volume of a
                // stopped source.
                CancelFade(*source);
                source->Stop();
            }
        }
        // Forgetting the current music lets the same track be started again; otherwise the BGM
        // branch would take it as already playing and return.
        const SoundDefinition* definition = FindDefinition(key);
        if (definition != nullptr && definition->SoundDefinitionType == SoundType::BGM && key == currentPlayingBGMKey) {
            currentPlayingBGMKey.clear();
        }
    }
    if (auto running = sequenceRoutines.find(key); running != sequenceRoutines.end()) {
        // Stopping the source is not enough: without the flag the routine would claim the source
        // for its next clip and play on. The routine shares ownership of the flag, so clearing the
        // map does not take it away.
        for (auto& [number, routine] : running->second) *routine.stopped = true;
        running->second.clear();
    }
}

void SoundManager::UpdateAudioVolume()
{
    // Without preferences the last known values stay, which are both true at first.
    if (Core::preferences) {
        bgmEnabled = Core::preferences->GetBool(Preferences::PrefKey::SOUND_BGM_ENABLED);
        sfxEnabled = Core::preferences->GetBool(Preferences::PrefKey::SOUND_SFX_ENABLED);
    }
    // The snapshots are named by what they mute: with music off and effects on,
    // bgmDisabledSnapshots is chosen.
    const std::shared_ptr<platform::audio::AudioMixerSnapshot>& snapshot = bgmEnabled
        ? (sfxEnabled ? allEnabledSnapshots : sfxDisabledSnapshots)
        : (sfxEnabled ? bgmDisabledSnapshots : allDisabledSnapshots);
    if (!snapshot) {
        Log::Error("[SoundManager] A mixer snapshot is not set");
        return;
    }
    snapshot->TransitionTo(SNAPSHOT_TRANSITION_SECONDS);
}

void SoundManager::StartSoundBehaviour(SoundDefinition& definition)
{
    switch (definition.SoundDefinitionType) {
    case SoundType::SINGLE:
        if (!definition.Loop) {
            if (sharedSFXSource) sharedSFXSource->PlayOneShot(definition.Clip);
            return;
        }
        if (AudioSource* source = GetIdleAudioSource(GetAudioSources(definition))) {
            Claim(*source);
            source->loop = true;
            source->Play();
        }
        return;
    case SoundType::BGM: {
        const std::string& key = definition.assignedSoundKey;
        // Asking for the current track again leaves it running instead of restarting it.
        if (key == currentPlayingBGMKey) {
            return;
        }
        // The new source is found before the old track is stopped, so when none is free the old
        // music simply goes on.
        AudioSource* source = GetIdleAudioSource(GetAudioSources(definition));
        if (source == nullptr) {
            return;
        }
        Claim(*source);
        source->loop = definition.Loop;
        // Only a change of track cross-fades; the first one starts at the full volume set by
        // Claim. The volume must be 0 before the fade starts, since the fade takes its range from
        // the volume it finds, here 0 - 1 = -1.
        if (!currentPlayingBGMKey.empty()) {
            StopSound(currentPlayingBGMKey, true);
            source->volume = 0.0f;
            StartFade(*source, 1.0f, false);
        }
        source->Play();
        currentPlayingBGMKey = key;
        return;
    }
    case SoundType::RANDOM_COLECTION:
        if (!definition.ClipList.empty() && sharedSFXSource) {
            // The index must stay below the clip count, so this relies on Range leaving out its
            // upper bound: three clips need 0, 1 or 2.
            const int index = platform::engine::Random::Range(0, static_cast<int>(definition.ClipList.size()));
            sharedSFXSource->PlayOneShot(definition.ClipList[static_cast<std::size_t>(index)]);
        }
        return;
    case SoundType::SEQUENCE: {
        if (definition.ClipList.empty()) {
            return;
        }
        AudioSource* source = GetIdleAudioSource(GetAudioSources(definition));
        if (source == nullptr) {
            return;
        }
        // The number tells apart sequences running under the same key, so one that ends removes
        // only its own entry.
        const std::int32_t number = nextRoutineID++;
        auto stopped = std::make_shared<bool>(false);
        StoreRoutine(definition.assignedSoundKey, number, SequenceRoutine{stopped});
        StartRoutine(SoundSequenceRoutine(definition.assignedSoundKey, 0, source, definition.Loop, number, stopped));
        return;
    }
    case SoundType::RANDOM_PITCH:
        if (AudioSource* source = GetIdleAudioSource(GetAudioSources(definition))) {
            Claim(*source);
            // Drawn anew for each play, since a reused source would otherwise keep its previous
            // pitch.
            source->pitch = platform::engine::Random::Range(definition.PitchRange.x, definition.PitchRange.y);
            source->loop = definition.Loop;
            source->Play();
        }
        return;
    }
}

SoundManager::SourceList& SoundManager::GetAudioSources(const SoundDefinition& definition)
{
    auto found = audioSources.find(definition.assignedSoundKey);
    if (found != audioSources.end()) {
        return found->second;
    }
    SourceList& list = AddAudioSourceList(definition.assignedSoundKey, definition.SoundDefinitionType);
    const SoundType type = definition.SoundDefinitionType;
    // The clip is set only when the pool is created, and later sources copy it from the first.
    // SEQUENCE is left out because its routine sets the clip before each play.
    if ((type == SoundType::SINGLE || type == SoundType::BGM || type == SoundType::RANDOM_PITCH) && definition.Clip
        && list.front()) {
        list.front()->clip = definition.Clip;
    }
    return list;
}

SoundManager::AudioSource* SoundManager::GetIdleAudioSource(SourceList& list)
{
    for (const Ref<AudioSource>& source : list) {
        if (source && !source->IsPlaying()) {
            return source.Get();
        }
    }
    // The pool grows only while all its sources are busy, up to six; a seventh overlapping play
    // gets null and the caller plays nothing.
    if (!list.empty() && list.size() < static_cast<std::size_t>(MAX_AUDIOSOURCES_PER_SOUND)) {
        return AddAudioSourceTo(list);
    }
    return nullptr;
}

SoundManager::SourceList& SoundManager::AddAudioSourceList(const std::string& key, SoundType soundType)
{
    SourceList& list = audioSources[key];
    AudioSource& source = GetGameObject().AddComponent<AudioSource>();
    source.outputAudioMixerGroup = soundType == SoundType::BGM ? bgmGroup : sfxGroup;
    list.emplace_back(&source);
    return list;
}

SoundManager::AudioSource* SoundManager::AddAudioSourceTo(SourceList& list)
{
    AudioSource& source = GetGameObject().AddComponent<AudioSource>();
    if (!list.empty() && list.front()) {
        source.clip = list.front()->clip;
        source.outputAudioMixerGroup = list.front()->outputAudioMixerGroup;
    }
    list.emplace_back(&source);
    return &source;
}

// A source that was faded out stays at volume 0, so it must be reset before reuse. The fade is
// cancelled first, or it could go on lowering the new sound.
void SoundManager::Claim(AudioSource& audioSource)
{
    CancelFade(audioSource);
    audioSource.volume = 1.0f;
}

void SoundManager::StartFade(AudioSource& audioSource, float finalVolume, bool stopAtEnd)
{
    // Raising the number outdates the previous fade: if fade 1 is running, the new one gets 2, and
    // the old routine sees the mismatch at its next step and leaves without stopping the source.
    const std::uint64_t fade = ++fades[&audioSource];
    StartRoutine(FadeAudioSource(&audioSource, finalVolume, stopAtEnd, fade));
}

void SoundManager::CancelFade(const AudioSource& audioSource)
{
    ++fades[&audioSource];
}

Routine SoundManager::FadeAudioSource(
    Ref<AudioSource> audioSource, float finalVolume, bool stopAtEnd, std::uint64_t fade)
{
    if (!audioSource) {
        co_return;
    }
    // The starting distance is kept as the speed per second, so a fade takes about one second
    // whatever its range. From 1 to 0 with frames of 0.02 s, each step is 0.02 and about 50 steps
    // are needed.
    const float range = audioSource->volume - finalVolume;
    // Both checks are repeated after each frame, as the source may be gone or claimed by then.
    while (audioSource && fades[audioSource.Get()] == fade) {
        if (audioSource->volume == finalVolume) {
            if (stopAtEnd) audioSource->Stop();
            co_return;
        }
        const float step = range * platform::engine::Time::Current().DeltaTime();
        const float next = audioSource->volume - step;
        // Clamping lands exactly on finalVolume, which the equality test above needs in order to
        // end the fade.
        audioSource->volume = range > 0.0f ? std::max(next, finalVolume) : std::min(next, finalVolume);
        co_await platform::engine::NextFrame();
    }
}

// The key is taken by value because the routine outlives the call that started it.
Routine SoundManager::SoundSequenceRoutine(std::string key, std::size_t clipIndex, Ref<AudioSource> audioSource,
    bool loop, std::int32_t number, std::shared_ptr<bool> stopped)
{
    while (audioSource && !*stopped) {
        // Looked up again on each turn and after the wait, so no definition pointer is held across
        // a suspension.
        const SoundDefinition* definition = FindDefinition(key);
        if (definition == nullptr || clipIndex >= definition->ClipList.size()) {
            break;
        }
        const std::shared_ptr<AudioClip> clip = definition->ClipList[clipIndex];
        Claim(*audioSource);
        audioSource->clip = clip;
        audioSource->loop = false;
        audioSource->Play();
        // An empty clip slot waits zero seconds and the sequence moves on.
        co_await platform::engine::WaitForSeconds(clip ? clip->Length() : 0.0);
        if (*stopped) {
            co_return;
        }
        definition = FindDefinition(key);
        if (definition == nullptr) {
            break;
        }
        // With three clips the index runs 0, 1, 2, then returns to 0 when looping or ends the
        // sequence.
        if (clipIndex + 1 < definition->ClipList.size()) {
            ++clipIndex;
        } else if (loop) {
            clipIndex = 0;
        } else {
            break;
        }
    }
    // After a stop the entry has already been cleared by StopSound, so only a sequence that ends
    // by itself removes it.
    if (!*stopped) {
        StoreRoutine(key, number, std::nullopt);
    }
}

// Passing no routine removes the entry for that number.
void SoundManager::StoreRoutine(const std::string& key, std::int32_t number, std::optional<SequenceRoutine> routine)
{
    auto& running = sequenceRoutines[key];
    if (routine) {
        running[number] = std::move(*routine);
    } else {
        running.erase(number);
    }
}

SoundDefinition* SoundManager::FindDefinition(const std::string& key) const
{
    if (!soundCollection) {
        return nullptr;
    }
    // The pointer leads into the collection's map, so it holds only while that entry exists.
    auto found = soundCollection->Definitions.find(key);
    return found != soundCollection->Definitions.end() ? &found->second : nullptr;
}
