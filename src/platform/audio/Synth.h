#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace platform::audio {

enum class Wave { SINE, SQUARE, TRIANGLE, SAW };

// Attack, decay and release in seconds; sustain as a level of the peak.
struct Envelope {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.05;

    double LevelAt(double t, double length) const;
};

// Each adds into `out` (samples at `sampleRate`) from `start` seconds for `seconds`; the parts
// outside the buffer are cut. Callers keep the sum of amplitudes at or below 1.
void AddTone(std::span<float> out, int sampleRate, double start, double seconds, double frequency, double amplitude,
    Wave wave = Wave::SINE, Envelope envelope = {});
void AddChord(std::span<float> out, int sampleRate, double start, double seconds,
    std::initializer_list<double> frequencies, double amplitude, Wave wave = Wave::SINE, Envelope envelope = {});
// White noise from a fixed seed, so a clip sounds the same every time it is made.
void AddNoise(std::span<float> out, int sampleRate, double start, double seconds, double amplitude,
    Envelope envelope = {}, std::uint32_t seed = 1);

} // namespace platform::audio
