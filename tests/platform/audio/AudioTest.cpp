/*
 * Checks the audio device, synthesized clips, playing sources and mixer fades without making a
 * sound. The device tests select SDL's dummy driver through the environment, which has to happen
 * before the first AudioDevice::Ensure, since its result is kept for the process. Clip and tone
 * tests inspect the generated samples directly. Source and mixer tests move engine time with
 * Advance and compare positions and volumes with values worked out by hand, so they don't wait in
 * real time.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

using namespace platform::audio;
using platform::engine::Application;
using platform::engine::GameObject;

namespace {

// The tone's length is computed from the buffer it is given, so it fills the clip exactly whatever
// the sample rate is.
std::shared_ptr<AudioClip> Beep(double seconds)
{
    return AudioClip::Synthesized("beep", seconds, [](std::span<float> out, int rate) {
        AddTone(out, rate, 0.0, static_cast<double>(out.size()) / rate, 440.0, 0.5);
    });
}

// Members are initialized in order, so the application exists before the speaker is created and is
// still there for as long as source is used.
struct SourceFixture {
    Application app;
    AudioSource& source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
};

} // namespace

TEST(AudioDeviceTest, OpensOnTheDummyDriver)
{
    // ctest asks for the dummy driver; a run by hand must not open the speakers either.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The call above doesn't overwrite a value that is already set, so a run with another driver
    // in its environment stops here, before a device is opened.
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
    const auto& device = AudioDevice::Ensure();
    ASSERT_TRUE(device.Ok()) << device.GetError().message;
    EXPECT_EQ(device->driver, "dummy");
    EXPECT_GT(device->frequency, 0);
    // The same address means that the second call returned the stored result and did not open the
    // device again.
    EXPECT_EQ(&AudioDevice::Ensure(), &device);
}

TEST(AudioDeviceTest, FallsBackToTheDummyDriverWhenTheRequestedOneIsMissing)
{
    // A fresh process: the device opens once per process.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child runs the test binary anew, so it doesn't inherit a device opened by
    // an earlier test, as a plain fork would.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child can report just through its exit code and its error output: 0 stands for a device
    // opened on the dummy driver, and the text must mention the fallback.
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            const auto& device = AudioDevice::Ensure();
            std::exit(device.Ok() && device->driver == "dummy" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "dummy driver");
    // The flag is global to the test program, so later death tests get back the style they had.
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(AudioClipTest, SynthesizesOnFirstUseWithinRange)
{
    // Chord and noise are both added at level 1.0, so their sum can leave the range of -1 to 1
    // that is checked below.
    auto clip = AudioClip::Synthesized("loud", 0.25, [](std::span<float> out, int rate) {
        AddChord(out, rate, 0.0, 0.25, {220.0, 330.0}, 1.0, Wave::SQUARE);
        AddNoise(out, rate, 0.0, 0.25, 1.0);
    });
    // Frame count and length are known from the duration alone; asking for them must not trigger
    // the synthesis, which waits for Samples.
    EXPECT_FALSE(clip->HasSamples());
    EXPECT_EQ(clip->Frames(), static_cast<std::size_t>(AudioClip::SAMPLE_RATE / 4));
    EXPECT_DOUBLE_EQ(clip->Length(), 0.25);
    const auto& samples = clip->Samples();
    EXPECT_TRUE(clip->HasSamples());
    ASSERT_EQ(samples.size(), clip->Frames());
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s >= -1.0f && s <= 1.0f; }));
    // Silence would pass the range check too, so at least one loud sample is required.
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) > 0.5f; }));
    // Played at another pitch, the clip is resampled, not re-synthesized.
    EXPECT_NE(clip->ChunkFor(1.5f), nullptr);
    // One pitch gives the same chunk again, so repeated plays don't resample; another pitch has
    // its own.
    EXPECT_EQ(clip->ChunkFor(1.5f), clip->ChunkFor(1.5f));
    EXPECT_NE(clip->ChunkFor(1.5f), clip->ChunkFor(1.0f));
}

// Tones are made by stepping an oscillator rather than by asking std::sin for every sample: the
// samples stay those of the plain formula, from a start cut off before the buffer, across many
// seconds, and through envelopes with phases of no length.
TEST(SynthTest, TonesMatchTheirFormulaSampleForSample)
{
    constexpr int RATE = AudioClip::SAMPLE_RATE;
    struct Case {
        double start;
        double seconds;
        double frequency;
        Wave wave;
        Envelope envelope;
    };
    const Case cases[] = {
        {0.0, 3.0, 440.0, Wave::SINE, {0.08, 0.2, 0.8, 0.15}},
        {-0.37, 1.0, 1318.51, Wave::SINE, {0.002, 0.04, 0.3, 0.03}},
        {0.5, 0.25, 55.0, Wave::SINE, {0.0, 0.0, 1.0, 0.0}},
        {0.1, 0.6, 146.83, Wave::TRIANGLE, {0.01, 0.0, 0.6, 0.2}},
        {0.0, 0.3, 900.0, Wave::SQUARE, {0.001, 0.02, 0.2, 0.02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        std::vector<float> out(static_cast<std::size_t>(RATE * 3), 0.0f);
        AddTone(out, RATE, c.start, c.seconds, c.frequency, 0.5, c.wave, c.envelope);
        // The sample on which the tone starts. It is negative for the start at -0.37 s, so the
        // first sample of the buffer is then already about 0.37 s into the tone.
        const auto first = std::llround(c.start * RATE);
        double worst = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const auto k = static_cast<long long>(i) - first;
            const double t = static_cast<double>(k) / RATE;
            // The position within the current cycle, from 0 up to but not including 1. The
            // triangle rises from -1 at 0 to 1 at 0.5 and falls back: 0.25 and 0.75 both give 0.
            const double cycle = c.frequency * t - std::floor(c.frequency * t);
            double wave = std::sin(2.0 * std::numbers::pi * cycle);
            if (c.wave == Wave::TRIANGLE) wave = cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
            if (c.wave == Wave::SQUARE) wave = cycle < 0.5 ? 1.0 : -1.0;
            // Silence before the start; after the end, the level is whatever the envelope gives
            // for that time.
            const double expected = k < 0 ? 0.0 : 0.5 * c.envelope.LevelAt(t, c.seconds) * wave;
            // The largest error is kept and checked once, so a wrong tone gives one failure and
            // not one for each sample.
            worst = std::max(worst, std::abs(out[i] - expected));
        }
        EXPECT_LT(worst, 1e-6);
    }
}

TEST(AudioSourceTest, PlayingFollowsTheEngineClock)
{
    struct Case {
        const char* name;
        float pitch;
        bool loop;
        double after;
        bool playing;
    };
    // The clip lasts 0.5 s divided by the pitch: at pitch 2 it is over after 0.25 s, so not
    // playing at 0.3, and at pitch 0.5 it lasts 1 s, so still playing at 0.9.
    const Case cases[] = {
        {"within the clip", 1.0f, false, 0.45, true},
        {"past the clip", 1.0f, false, 0.55, false},
        {"twice the pitch, half the length", 2.0f, false, 0.3, false},
        {"half the pitch, twice the length", 0.5f, false, 0.9, true},
        {"looping never ends", 1.0f, true, 5.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceFixture f;
        f.source.clip = Beep(0.5);
        f.source.pitch = c.pitch;
        f.source.loop = c.loop;
        f.source.Play();
        EXPECT_TRUE(f.source.IsPlaying());
        f.app.Advance(c.after);
        EXPECT_EQ(f.source.IsPlaying(), c.playing);
    }
}

TEST(AudioSourceTest, StopPlayAgainAndOneShots)
{
    SourceFixture f;
    f.source.clip = Beep(1.0);
    f.source.loop = true;
    f.source.Play();
    f.app.Advance(1.25);
    // 1.25 s into a looping clip of 1 s is 0.25 s into its second round.
    EXPECT_NEAR(f.source.PlaybackTime(), 0.25, 1e-3);
    // Play on a source that is already playing starts again from the beginning.
    f.source.Play();
    EXPECT_NEAR(f.source.PlaybackTime(), 0.0, 1e-9);

    auto shot = Beep(0.2);
    f.source.PlayOneShot(shot);
    // The same clip twice: one-shots overlap, and the second doesn't replace the first.
    f.source.PlayOneShot(shot);
    EXPECT_EQ(f.source.OneShotsPlaying(), 2u);
    f.app.Advance(0.25);
    EXPECT_EQ(f.source.OneShotsPlaying(), 0u);
    f.source.PlayOneShot(shot);
    // Stop ends the looping clip and the one-shot together.
    f.source.Stop();
    EXPECT_FALSE(f.source.IsPlaying());
    EXPECT_EQ(f.source.OneShotsPlaying(), 0u);
    // Without a clip, Play must leave the source stopped and not fail.
    f.source.clip = nullptr;
    f.source.Play();
    EXPECT_FALSE(f.source.IsPlaying());
}

TEST(AudioSourceTest, DisablingStopsIt)
{
    SourceFixture f;
    f.source.clip = Beep(1.0);
    f.source.Play();
    f.source.SetEnabled(false);
    // No frame runs in between, so disabling takes effect at once.
    EXPECT_FALSE(f.source.IsPlaying());
}

TEST(AudioMixerTest, SnapshotMovesEachGroupOverEngineTime)
{
    Application app;
    auto music = std::make_shared<AudioMixerGroup>("music");
    auto effects = std::make_shared<AudioMixerGroup>("effects");
    AudioMixerSnapshot quiet("quiet");
    quiet.SetVolume(music, 0.0f);
    quiet.SetVolume(effects, 0.5f);
    // The last value set for a group wins. If the first entry of 0 were used, the halfway volume
    // below would be 0.5 and not 0.6.
    quiet.SetVolume(music, 0.2f);
    AudioSource& source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source.outputAudioMixerGroup = music;
    source.volume = 0.5f;

    quiet.TransitionTo(1.0);
    // Starting a transition changes nothing until engine time moves.
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    app.Advance(0.5);
    // Halfway from 1 to 0.2 is 0.6, and from 1 to 0.5 it is 0.75. The source multiplies its own
    // volume by its group's: 0.5 * 0.6 = 0.3.
    EXPECT_NEAR(music->Volume(), 0.6f, 1e-4);
    EXPECT_NEAR(effects->Volume(), 0.75f, 1e-4);
    EXPECT_NEAR(source.AudibleVolume(), 0.3f, 1e-4);
    // 1.1 s in total is past the end of the fade, so the volumes must rest on their targets and
    // not run beyond them.
    app.Advance(0.6);
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(effects->Volume(), 0.5f);

    // Moving again starts from where the group has got to.
    music->MoveTo(1.0f, 0.4);
    // Half of the 0.4 s move, from 0.2 towards 1, gives 0.6 again.
    app.Advance(0.2);
    EXPECT_NEAR(music->Volume(), 0.6f, 1e-4);
    // A transition of no length applies immediately, and takes over from the move that is still
    // under way.
    quiet.TransitionTo(0.0);
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
}
