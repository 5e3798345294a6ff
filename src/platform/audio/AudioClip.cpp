/*
 * Holds mono-indexed samples that are made on first use and turned into output chunks, one per
 * pitch step. ChunkFor looks in its cache, then takes Samples() and either passes them on
 * unchanged or resamples them. The clip owns its chunks and frees them with itself, so a pointer
 * from ChunkFor must not outlive the clip.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace platform::audio {

struct AudioClip::ChunkCache {
    // A map keeps its elements in place as others are added, so chunk pointers already handed out
    // stay valid.
    std::map<int, Chunk> byPitchStep;

    ~ChunkCache()
    {
        for (auto& [step, chunk] : byPitchStep) output::FreeChunk(chunk);
    }
};

std::shared_ptr<AudioClip> AudioClip::Synthesized(std::string name, double seconds, Fill fill)
{
    // A negative length gives an empty clip.
    const auto frames = static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * SAMPLE_RATE));
    return std::make_shared<AudioClip>(std::move(name), frames, std::move(fill));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples)
{
    // Taken before the samples are moved into the fill.
    const std::size_t frames = samples.size();
    return std::make_shared<AudioClip>(std::move(name), frames,
        [kept = std::move(samples)](std::span<float> out, int) { std::copy(kept.begin(), kept.end(), out.begin()); });
}

AudioClip::AudioClip(std::string name, std::size_t frames, Fill fill)
    : name(std::move(name)), frames(frames), fill(std::move(fill))
{}

AudioClip::~AudioClip() = default;

const std::vector<float>& AudioClip::Samples() const
{
    if (!made) {
        made = true;
        samples.assign(frames, 0.0f);
        if (fill) {
            fill(samples, SAMPLE_RATE);
        }
        // Keeps a fill that overshoots within -1 to 1.
        for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
        // Releases what the fill captured; for FromSamples that is a second copy of the samples.
        fill = nullptr;
    }
    return samples;
}

AudioClip::Chunk* AudioClip::ChunkFor(float pitch) const
{
    // Pitch is rounded to hundredths: 1.004 gives step 100 and 1.006 gives 101. Zero and negative
    // pitches become 1, which keeps the rate above zero.
    const int step = std::max(1, static_cast<int>(std::lround(pitch * 100.0f)));
    if (!chunks) {
        chunks = std::make_unique<ChunkCache>();
    }
    auto found = chunks->byPitchStep.find(step);
    if (found != chunks->byPitchStep.end()) {
        // A chunk that could not be made stays cached and yields null again without another try.
        return found->second.mix != nullptr ? &found->second : nullptr;
    }
    const std::vector<float>& source = Samples();
    Chunk chunk;
    if (step == 100) {
        chunk = output::MakeChunk(source.data(), source.size());
    } else {
        // A higher pitch plays the same samples faster: read them at `rate` per output sample.
        const double rate = step / 100.0;
        // 1000 samples give 500 at step 200 and 2000 at step 50.
        const auto count = static_cast<std::size_t>(static_cast<double>(source.size()) / rate);
        std::vector<float> resampled(count);
        for (std::size_t i = 0; i < count; ++i) {
            const double at = static_cast<double>(i) * rate;
            const auto index = static_cast<std::size_t>(at);
            const double frac = at - static_cast<double>(index);
            // At step 50, output 3 reads position 1.5, midway between samples 1 and 2. The clamp
            // repeats the last sample at the end; an empty source gives a count of 0 and never
            // gets here.
            const float a = source[std::min(index, source.size() - 1)];
            const float b = source[std::min(index + 1, source.size() - 1)];
            resampled[i] = static_cast<float>(a + (b - a) * frac);
        }
        chunk = output::MakeChunk(resampled.data(), resampled.size());
    }
    Chunk& stored = chunks->byPitchStep[step] = chunk;
    return stored.mix != nullptr ? &stored : nullptr;
}

} // namespace platform::audio
