/*
 * Plays converted clips on SDL_mixer channels and turns float samples into chunks the mixer can
 * play. Play records its ticket as the channel's owner, and Halt and SetVolume act only when
 * channel and ticket still match that record, so a stale handle does nothing. MakeChunk allocates
 * what FreeChunk later releases.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/AudioDevice.h"
#include "platform/engine/ThreadCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::audio::output {

namespace {

// The play each channel was last given, by ticket; main thread only.
std::vector<std::uint64_t>& Owners()
{
    static std::vector<std::uint64_t> owners;
    return owners;
}

// Starts at 1 because 0 marks a channel without an owner.
std::uint64_t nextTicket = 1;

bool Owns(int channel, std::uint64_t ticket)
{
    const auto& owners = Owners();
    return channel >= 0 && static_cast<std::size_t>(channel) < owners.size() && owners[channel] == ticket;
}

} // namespace

int Play(const AudioClip::Chunk& chunk, bool loop, std::uint64_t& ticket)
{
    CLUB_ASSERT_MAIN_THREAD("AudioSource::Play");
    // Taken before the checks, so a silent play also gets a number of its own.
    ticket = nextTicket++;
    if (chunk.mix == nullptr || !AudioDevice::IsOpen()) {
        return -1;
    }
    // The first -1 picks a free channel; the last argument is -1 to loop endlessly, 0 to play
    // once.
    const int channel = Mix_PlayChannel(-1, chunk.mix, loop ? -1 : 0);
    if (channel < 0) {
        return -1;
    }
    auto& owners = Owners();
    if (owners.size() <= static_cast<std::size_t>(channel)) {
        owners.resize(static_cast<std::size_t>(channel) + 1, 0);
    }
    owners[channel] = ticket;
    return channel;
}

void Halt(int channel, std::uint64_t ticket)
{
    if (Owns(channel, ticket)) {
        Mix_HaltChannel(channel);
        Owners()[channel] = 0;
    }
}

void SetVolume(int channel, std::uint64_t ticket, float volume)
{
    if (Owns(channel, ticket)) {
        // Adding 0.5 rounds to the nearest step: 0.3 of 128 is 38.4, plus 0.5 is 38.9, giving 38.
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    }
}

void FreeChunk(AudioClip::Chunk& chunk)
{
    if (chunk.mix != nullptr) {
        Mix_FreeChunk(chunk.mix);
        chunk.mix = nullptr;
    }
}

AudioClip::Chunk MakeChunk(const float* samples, std::size_t count)
{
    const Result<AudioDeviceInfo>& device = AudioDevice::Ensure();
    if (!device || count == 0) {
        return {};
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        return {};
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(
            &cvt, AUDIO_F32SYS, 1, AudioClip::SAMPLE_RATE, format, static_cast<Uint8>(channels), frequency)
        < 0) {
        return {};
    }
    const std::size_t bytes = count * sizeof(float);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for the largest intermediate form, len_mult
    // times the input. SDL_malloc matches the SDL_free inside Mix_FreeChunk.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1))));
    if (buffer == nullptr) {
        return {};
    }
    std::memcpy(buffer, samples, bytes);
    cvt.buf = buffer;
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(buffer);
        return {};
    }
    const int length = cvt.needed != 0 ? cvt.len_cvt : cvt.len;
    auto* mix = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (mix == nullptr) {
        SDL_free(buffer);
        return {};
    }
    // Hands the buffer to the chunk: Mix_FreeChunk frees abuf only when allocated is set.
    mix->allocated = 1;
    mix->abuf = buffer;
    mix->alen = static_cast<Uint32>(length);
    mix->volume = MIX_MAX_VOLUME;
    return AudioClip::Chunk{mix};
}

} // namespace platform::audio::output
