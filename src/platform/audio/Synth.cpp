/*
 * Mixes tones, chords and noise bursts into a sample buffer under an attack, decay, sustain and
 * release envelope. AddTone and AddNoise supply the raw wave as a function; AddShaped walks the
 * samples, scales the wave by amplitude and envelope and adds it to what the buffer holds.
 * AddChord is a set of tones. Sine tones step from one sample to the next, so they rely on
 * AddShaped going in order.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::audio {

namespace {

double WaveAt(Wave wave, double phase)
{
    // Keeps the fraction of a cycle, in [0, 1) for negative phases too: -0.25 becomes 0.75.
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::SINE:
        return std::sin(2.0 * std::numbers::pi * cycle);
    case Wave::SQUARE:
        return cycle < 0.5 ? 1.0 : -1.0;
    case Wave::TRIANGLE:
        // Rises from -1 at 0 to 1 at 0.5, then falls back: at 0.75 it is 3 - 3 = 0.
        return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
    case Wave::SAW:
        return 2.0 * cycle - 1.0;
    }
    return 0.0;
}

// Envelope::LevelAt with its divisions taken once per sound instead of once per sample.
class EnvelopeSteps {
public:
    EnvelopeSteps(const Envelope& envelope, double length)
        : envelope(envelope),
          length(length),
          attackEnd(envelope.attack + envelope.decay),
          perAttack(Inverse(envelope.attack)),
          perDecay(Inverse(envelope.decay)),
          perRelease(Inverse(envelope.release))
    {}

    // For 0 <= t < length, which is all a sound's samples ask for.
    double LevelAt(double t) const
    {
        double level = envelope.sustain;
        if (t < envelope.attack) {
            level = t * perAttack;
        } else if (t < attackEnd) {
            level = 1.0 - (1.0 - envelope.sustain) * (t - envelope.attack) * perDecay;
        }
        const double left = length - t;
        if (left < envelope.release) {
            // Scales whatever level the earlier phases gave, so a sound shorter than its attack
            // still fades out.
            level *= left * perRelease;
        }
        return level;
    }

private:
    // A phase of no length is never entered.
    static double Inverse(double seconds) { return seconds > 0.0 ? 1.0 / seconds : 0.0; }

    Envelope envelope;
    double length;
    double attackEnd;
    double perAttack;
    double perDecay;
    double perRelease;
};

// `sample(t, k)` is asked for consecutive `k`, the sample's number from the sound's start.
template <class Sample>
void AddShaped(std::span<float> out, int sampleRate, double start, double seconds, double amplitude,
    const Envelope& envelope, Sample sample)
{
    if (seconds <= 0.0 || sampleRate <= 0) {
        return;
    }
    const auto first = static_cast<long long>(std::llround(start * sampleRate));
    // Rounding adds at most half a sample, so the last t stays below seconds, as LevelAt needs:
    // 10.6 samples become 11 and the last k is 10.
    const auto count = static_cast<long long>(std::llround(seconds * sampleRate));
    const long long begin = std::max(first, 0LL);
    const long long end = std::min(first + count, static_cast<long long>(out.size()));
    const EnvelopeSteps shape(envelope, seconds);
    for (long long i = begin; i < end; ++i) {
        // Counted from the sound's own start, not the buffer's: with first at -100, output sample
        // 0 gets k = 100, so a cut opening leaves envelope and tone phase where they would have
        // been.
        const long long k = i - first;
        const double t = static_cast<double>(k) / sampleRate;
        out[static_cast<std::size_t>(i)] += static_cast<float>(amplitude * shape.LevelAt(t) * sample(t, k));
    }
}

// sin(step * k) for consecutive k, by turning a unit vector one step a sample: a few products
// where std::sin costs many times that. Set again from std::sin every RESEED samples, so the
// rounding never builds up beyond a few parts in 10^13.
class SineSteps {
public:
    explicit SineSteps(double step) : step(step), turnCos(std::cos(step)), turnSin(std::sin(step)) {}

    double At(long long k)
    {
        // The first call finds k different from next and so seeds the vector; after that the
        // countdown forces each new seed.
        if (k != next || --untilReseed == 0) {
            const double angle = step * static_cast<double>(k);
            cosine = std::cos(angle);
            sine = std::sin(angle);
            untilReseed = RESEED;
        }
        next = k + 1;
        const double value = sine;
        // Angle addition turns the vector by one step. The sine update still needs the old cosine,
        // so the new one waits in c.
        const double c = cosine * turnCos - sine * turnSin;
        sine = sine * turnCos + cosine * turnSin;
        cosine = c;
        return value;
    }

private:
    static constexpr int RESEED = 512;

    double step;
    double turnCos;
    double turnSin;
    double cosine = 1.0;
    double sine = 0.0;
    long long next = -1;
    int untilReseed = RESEED;
};

} // namespace

double Envelope::LevelAt(double t, double length) const
{
    if (t < 0.0 || t >= length) {
        return 0.0;
    }
    double level = sustain;
    if (attack > 0.0 && t < attack) {
        level = t / attack;
    } else if (decay > 0.0 && t < attack + decay) {
        // With the default envelope at t = 0.03: 1 - 0.3 * 0.025 / 0.05 = 0.85.
        level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    }
    const double left = length - t;
    if (release > 0.0 && left < release) {
        level *= left / release;
    }
    return level;
}

void AddTone(std::span<float> out, int sampleRate, double start, double seconds, double frequency, double amplitude,
    Wave wave, Envelope envelope)
{
    // The rate is tested before it divides; zero or less falls through to AddShaped, which
    // returns.
    if (wave == Wave::SINE && sampleRate > 0) {
        SineSteps sine(2.0 * std::numbers::pi * frequency / sampleRate);
        AddShaped(
            out, sampleRate, start, seconds, amplitude, envelope, [&](double, long long k) { return sine.At(k); });
        return;
    }
    AddShaped(out, sampleRate, start, seconds, amplitude, envelope,
        [&](double t, long long) { return WaveAt(wave, frequency * t); });
}

void AddChord(std::span<float> out, int sampleRate, double start, double seconds,
    std::initializer_list<double> frequencies, double amplitude, Wave wave, Envelope envelope)
{
    if (frequencies.size() == 0) {
        return;
    }
    // Splits the amplitude so the tones together peak no higher than asked: 0.6 over three is 0.2
    // each.
    const double each = amplitude / static_cast<double>(frequencies.size());
    for (double frequency : frequencies) {
        AddTone(out, sampleRate, start, seconds, frequency, each, wave, envelope);
    }
}

void AddNoise(std::span<float> out, int sampleRate, double start, double seconds, double amplitude, Envelope envelope,
    std::uint32_t seed)
{
    // Xorshift never leaves a state of 0, so seed 0 is replaced by 1.
    std::uint32_t state = seed != 0 ? seed : 1;
    AddShaped(out, sampleRate, start, seconds, amplitude, envelope, [&](double, long long) {
        // xorshift32: cheap, and the same burst every time.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // state runs from 1 to 2^32 - 1, so the result lies strictly between -1 and 1.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    });
}

} // namespace platform::audio
