/*
 * Tracks a main clip and overlapping one-shots by time, and mirrors them onto mixer channels. Play
 * and PlayOneShot note the times first, then ask for a chunk and a channel; without either, the
 * voice still runs its time unheard. LateUpdate retires finished voices and pushes current
 * volumes, so group fades and volume changes reach channels that are already playing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {

double Now()
{
    return engine::Time::Current().UnscaledTime();
}

// Keeps the division in Play finite and positive for a zero or negative pitch.
constexpr float MIN_PITCH = 0.01f;

} // namespace

AudioSource::~AudioSource()
{
    output::Halt(main.channel, main.ticket);
    for (const Voice& voice : oneShots) output::Halt(voice.channel, voice.ticket);
}

void AudioSource::Play()
{
    CLUB_ASSERT_MAIN_THREAD("AudioSource::Play");
    output::Halt(main.channel, main.ticket);
    main = {};
    playing = false;
    if (!clip) {
        return;
    }
    playPitch = std::max(pitch, MIN_PITCH);
    playing = true;
    startedAt = Now();
    // A 2 second clip at pitch 0.5 lasts 4 seconds.
    playLength = clip->Length() / playPitch;
    if (const AudioClip::Chunk* chunk = clip->ChunkFor(playPitch)) {
        main.channel = output::Play(*chunk, loop, main.ticket);
    }
    ApplyVolumes();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale)
{
    CLUB_ASSERT_MAIN_THREAD("AudioSource::PlayOneShot");
    if (!oneShot) {
        return;
    }
    const double now = Now();
    // Dropping ended voices here too keeps the list short when many one-shots start between
    // updates.
    std::erase_if(oneShots, [now](const Voice& voice) { return voice.endsAt <= now; });
    Voice voice;
    // One-shots ignore pitch, so the end is a full clip length away.
    voice.endsAt = now + oneShot->Length();
    voice.scale = volumeScale;
    if (const AudioClip::Chunk* chunk = oneShot->ChunkFor(1.0f)) {
        voice.channel = output::Play(*chunk, false, voice.ticket);
    }
    oneShots.push_back(voice);
    ApplyVolumes();
}

void AudioSource::Stop()
{
    CLUB_ASSERT_MAIN_THREAD("AudioSource::Stop");
    output::Halt(main.channel, main.ticket);
    main = {};
    playing = false;
    for (const Voice& voice : oneShots) output::Halt(voice.channel, voice.ticket);
    oneShots.clear();
}

bool AudioSource::IsPlaying() const
{
    // loop is read live: clearing it ends the play at once if playLength has already passed.
    return playing && (loop || Now() - startedAt < playLength);
}

double AudioSource::PlaybackTime() const
{
    if (!IsPlaying() || !clip) {
        return 0.0;
    }
    const double played = (Now() - startedAt) * playPitch;
    // Looping a 2 second clip at pitch 1.5, 3 seconds in: 4.5 seconds played, wrapped to 0.5. The
    // length test keeps fmod from a zero divisor.
    return loop && clip->Length() > 0.0 ? std::fmod(played, clip->Length()) : played;
}

float AudioSource::AudibleVolume() const
{
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->Volume() : 1.0f;
    return std::clamp(volume, 0.0f, 1.0f) * group;
}

std::size_t AudioSource::OneShotsPlaying() const
{
    const double now = Now();
    return static_cast<std::size_t>(
        std::count_if(oneShots.begin(), oneShots.end(), [now](const Voice& voice) { return voice.endsAt > now; }));
}

void AudioSource::LateUpdate()
{
    if (playing && !IsPlaying()) {
        // The clock decides the end, so a channel still sounding is cut here.
        output::Halt(main.channel, main.ticket);
        main = {};
        playing = false;
    }
    const double now = Now();
    std::erase_if(oneShots, [now](const Voice& voice) { return voice.endsAt <= now; });
    ApplyVolumes();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::ApplyVolumes()
{
    const float heard = AudibleVolume();
    output::SetVolume(main.channel, main.ticket, heard);
    for (const Voice& voice : oneShots) output::SetVolume(voice.channel, voice.ticket, heard * voice.scale);
}

} // namespace platform::audio
