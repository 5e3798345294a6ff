#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::audio {

// Mono PCM samples in [-1, 1] at SAMPLE_RATE. A synthesized clip knows its length at once and
// makes its samples on first use, so a collection of clips costs nothing until one is played.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;
    using Fill = std::function<void(std::span<float> samples, int sampleRate)>;

    static std::shared_ptr<AudioClip> Synthesized(std::string name, double seconds, Fill fill);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples);

    AudioClip(std::string name, std::size_t frames, Fill fill);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    std::size_t Frames() const { return frames; }
    double Length() const { return static_cast<double>(frames) / SAMPLE_RATE; }
    bool HasSamples() const { return made; }
    const std::vector<float>& Samples() const;

    // The clip in the output device's format at `pitch` (resampled; cached per hundredth of a
    // pitch step). Null while no device is open. Main thread only.
    struct Chunk;
    Chunk* ChunkFor(float pitch) const;

private:
    struct ChunkCache;

    std::string name;
    std::size_t frames;
    mutable Fill fill;
    mutable std::vector<float> samples;
    mutable bool made = false;
    mutable std::unique_ptr<ChunkCache> chunks;
};

} // namespace platform::audio
