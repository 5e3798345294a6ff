#pragma once

// Internal to platform/audio: the mixer channels behind the sources.

#include "platform/audio/AudioClip.h"

#include <cstdint>

struct Mix_Chunk;

namespace platform::audio {

struct AudioClip::Chunk {
    Mix_Chunk* mix = nullptr;
};

namespace output {

// Starts the chunk on a free channel; the ticket names this play, so a channel that finished on
// the audio thread and went to another play is never touched for the old one. -1 when silent.
int Play(const AudioClip::Chunk& chunk, bool loop, std::uint64_t& ticket);
void Halt(int channel, std::uint64_t ticket);
void SetVolume(int channel, std::uint64_t ticket, float volume);
void FreeChunk(AudioClip::Chunk& chunk);
// Converts mono float samples at AudioClip::SAMPLE_RATE to the device format; empty chunk when
// no device is open or the conversion fails.
AudioClip::Chunk MakeChunk(const float* samples, std::size_t count);

} // namespace output
} // namespace platform::audio
