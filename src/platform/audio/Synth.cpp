#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::audio {

namespace {

double WaveAt(Wave wave, double phase)
{
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::SINE:
        return std::sin(2.0 * std::numbers::pi * cycle);
    case Wave::SQUARE:
        return cycle < 0.5 ? 1.0 : -1.0;
    case Wave::TRIANGLE:
        return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
    case Wave::SAW:
        return 2.0 * cycle - 1.0;
    }
    return 0.0;
}

template <class Sample>
void AddShaped(std::span<float> out, int sampleRate, double start, double seconds, double amplitude,
    const Envelope& envelope, Sample sample)
{
    if (seconds <= 0.0 || sampleRate <= 0) {
        return;
    }
    const auto first = static_cast<long long>(std::llround(start * sampleRate));
    const auto count = static_cast<long long>(std::llround(seconds * sampleRate));
    const long long begin = std::max(first, 0LL);
    const long long end = std::min(first + count, static_cast<long long>(out.size()));
    for (long long i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        out[static_cast<std::size_t>(i)] += static_cast<float>(amplitude * envelope.LevelAt(t, seconds) * sample(t));
    }
}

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
    AddShaped(
        out, sampleRate, start, seconds, amplitude, envelope, [&](double t) { return WaveAt(wave, frequency * t); });
}

void AddChord(std::span<float> out, int sampleRate, double start, double seconds,
    std::initializer_list<double> frequencies, double amplitude, Wave wave, Envelope envelope)
{
    if (frequencies.size() == 0) {
        return;
    }
    const double each = amplitude / static_cast<double>(frequencies.size());
    for (double frequency : frequencies) {
        AddTone(out, sampleRate, start, seconds, frequency, each, wave, envelope);
    }
}

void AddNoise(std::span<float> out, int sampleRate, double start, double seconds, double amplitude, Envelope envelope,
    std::uint32_t seed)
{
    std::uint32_t state = seed != 0 ? seed : 1;
    AddShaped(out, sampleRate, start, seconds, amplitude, envelope, [&](double) {
        // xorshift32: cheap, and the same burst every time.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    });
}

} // namespace platform::audio
