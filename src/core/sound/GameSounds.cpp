/*
 * Builds the game's sounds from code instead of loading audio files. Each clip is a name, a length
 * in seconds and a fill function that adds tones, chords or noise to a buffer; clips go into
 * definitions that say how to play them, and definitions into a collection keyed by sound.
 * Configure then gives that collection to a SoundManager, along with two mixer groups and the
 * volume snapshots that refer to them.
 */
#include "core/sound/GameSounds.h"

#include "core/sound/SoundCollection.h"
#include "core/sound/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/audio/Synth.h"

#include <array>
#include <cmath>
#include <span>
#include <utility>

using platform::audio::AddChord;
using platform::audio::AddNoise;
using platform::audio::AddTone;
using platform::audio::AudioClip;
using platform::audio::Envelope;
using platform::audio::Wave;

namespace {

// Equal-tempered pitch in hertz from a MIDI number: 69 gives 440, 81, an octave higher, gives 880,
// and 60 gives about 261.6.
double Note(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// PLUCK shapes short notes; PAD shapes the held chords and bass of the music loops.
constexpr Envelope PLUCK{0.002, 0.04, 0.3, 0.03};
constexpr Envelope PAD{0.08, 0.2, 0.8, 0.15};

std::shared_ptr<AudioClip> Clip(const char* name, double seconds, AudioClip::Fill fill)
{
    return AudioClip::Synthesized(name, seconds, std::move(fill));
}

// Four bars of one second: a pad chord, its root in the bass and an arpeggio over it.
std::shared_ptr<AudioClip> MusicLoop(
    const char* name, std::array<std::array<int, 3>, 4> bars, Wave lead, int stepsPerBar)
{
    // Captured by value, so the fill function owns its data and can run after MusicLoop has
    // returned. The 4.0 seconds match the four bars; another bar count needs another length.
    return Clip(name, 4.0, [bars, lead, stepsPerBar](std::span<float> out, int rate) {
        for (std::size_t bar = 0; bar < bars.size(); ++bar) {
            const auto& chord = bars[bar];
            const double at = static_cast<double>(bar);
            AddChord(out, rate, at, 1.0, {Note(chord[0]), Note(chord[1]), Note(chord[2])}, 0.3, Wave::SINE, PAD);
            // Twelve semitones down is an octave below the chord's root.
            AddTone(out, rate, at, 1.0, Note(chord[0] - 12), 0.2, Wave::TRIANGLE, PAD);
            const double step = 1.0 / stepsPerBar;
            for (int i = 0; i < stepsPerBar; ++i) {
                // Cycles through the chord's three tones an octave up. With 4 steps, the second
                // bar of the loading music (57, 60, 64) plays 69, 72, 76, 69 at 1.0, 1.25, 1.5 and
                // 1.75 seconds.
                const int note = chord[static_cast<std::size_t>(i % 3)] + 12;
                AddTone(out, rate, at + i * step, step, Note(note), 0.15, lead, PLUCK);
            }
        }
    });
}

SoundDefinition Single(std::shared_ptr<AudioClip> clip, bool loop = false)
{
    SoundDefinition definition;
    definition.SoundDefinitionType = SoundType::SINGLE;
    definition.Clip = std::move(clip);
    definition.Loop = loop;
    return definition;
}

} // namespace

namespace GameSounds {

std::shared_ptr<SoundCollection> BuildCollection()
{
    auto collection = std::make_shared<SoundCollection>();
    auto& sounds = collection->Definitions;

    sounds[NEW_INBOX_NOTIFICATION] = Single(Clip("NewInboxNotification", 0.5, [](std::span<float> out, int rate) {
        // The second chord enters at 0.15, before the first ends at 0.2, and runs to the clip's
        // end at 0.5.
        AddChord(out, rate, 0.0, 0.2, {Note(79), Note(83)}, 0.5, Wave::SINE, PLUCK);
        AddChord(out, rate, 0.15, 0.35, {Note(84), Note(88)}, 0.5, Wave::SINE, PLUCK);
    }));

    SoundDefinition loading;
    loading.SoundDefinitionType = SoundType::BGM;
    loading.Loop = true;
    // C major, A minor, F major and G major, with four arpeggio notes to the bar.
    loading.Clip = MusicLoop("LoadingBGM", {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}}, Wave::SINE, 4);
    sounds[LOADING_BGM] = loading;

    SoundDefinition main;
    main.SoundDefinitionType = SoundType::BGM;
    main.Loop = true;
    // The same progression two semitones higher, with eight notes to the bar and a triangle lead.
    main.Clip = MusicLoop("MainBGM", {{{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}}, Wave::TRIANGLE, 8);
    sounds[MAIN_BGM] = main;

    sounds[BUTTON_CLICK] = Single(Clip("ButtonClick", 0.04, [](std::span<float> out, int rate) {
        AddTone(out, rate, 0.0, 0.04, 1200.0, 0.4, Wave::SQUARE, {0.001, 0.01, 0.3, 0.02});
    }));
    // PopupClose plays the same two notes in reverse, so a change to one calls for the same in the
    // other.
    sounds[POPUP_OPEN] = Single(Clip("PopupOpen", 0.2, [](std::span<float> out, int rate) {
        AddTone(out, rate, 0.0, 0.1, Note(72), 0.5, Wave::TRIANGLE, PLUCK);
        AddTone(out, rate, 0.08, 0.12, Note(79), 0.5, Wave::TRIANGLE, PLUCK);
    }));
    sounds[POPUP_CLOSE] = Single(Clip("PopupClose", 0.2, [](std::span<float> out, int rate) {
        AddTone(out, rate, 0.0, 0.1, Note(79), 0.5, Wave::TRIANGLE, PLUCK);
        AddTone(out, rate, 0.08, 0.12, Note(72), 0.5, Wave::TRIANGLE, PLUCK);
    }));
    sounds[TAB_CHANGE] = Single(Clip("TabChange", 0.08,
        [](std::span<float> out, int rate) { AddTone(out, rate, 0.0, 0.08, Note(76), 0.5, Wave::SINE, PLUCK); }));

    SoundDefinition toggle;
    toggle.SoundDefinitionType = SoundType::RANDOM_PITCH;
    toggle.PitchRange = {0.9f, 1.1f};
    toggle.Clip = Clip("Toggle", 0.06, [](std::span<float> out, int rate) {
        AddTone(out, rate, 0.0, 0.06, 900.0, 0.3, Wave::SQUARE, {0.001, 0.02, 0.2, 0.02});
        AddNoise(out, rate, 0.0, 0.02, 0.2, {0.0, 0.01, 0.3, 0.01}, 7);
    });
    sounds[TOGGLE] = toggle;

    SoundDefinition coins;
    coins.SoundDefinitionType = SoundType::RANDOM_COLECTION;
    // One clip per pitch, each with the same intervals: 88 gives 88 and 95, then 93 and 100.
    for (int pitch : {88, 91, 93}) {
        coins.ClipList.push_back(Clip("Coins", 0.25, [pitch](std::span<float> out, int rate) {
            AddChord(out, rate, 0.0, 0.12, {Note(pitch), Note(pitch + 7)}, 0.45, Wave::SINE, PLUCK);
            AddChord(out, rate, 0.08, 0.17, {Note(pitch + 5), Note(pitch + 12)}, 0.45, Wave::SINE, PLUCK);
        }));
    }
    sounds[COINS] = coins;

    // Two short blasts and a long one.
    SoundDefinition whistle;
    whistle.SoundDefinitionType = SoundType::SEQUENCE;
    for (double length : {0.25, 0.25, 0.8}) {
        // The clip runs a tenth of a second past the blast, which separates it from the next in
        // the sequence: a 0.25 blast sits in a 0.35 clip.
        whistle.ClipList.push_back(Clip("Whistle", length + 0.1, [length](std::span<float> out, int rate) {
            const Envelope blast{0.01, 0.05, 0.85, 0.04};
            AddTone(out, rate, 0.0, length, 2700.0, 0.35, Wave::SINE, blast);
            // Two tones 60 hertz apart beat against each other, which roughens the whistle.
            AddTone(out, rate, 0.0, length, 2760.0, 0.25, Wave::SINE, blast);
            AddNoise(out, rate, 0.0, length, 0.1, blast, 3);
        }));
    }
    sounds[WHISTLE] = whistle;

    // Looped through the final argument, true, unlike the other single sounds here.
    sounds[STADIUM_AMBIENCE] = Single(Clip("StadiumAmbience", 2.0,
                                          [](std::span<float> out, int rate) {
                                              // Flat from end to end, so the loop does not pulse at its seam.
                                              AddNoise(out, rate, 0.0, 2.0, 0.15, {0.0, 0.0, 1.0, 0.0}, 11);
                                          }),
        true);

    // Plates: a rising blip to lift, a falling one to put down, a two-note chime for a swap.
    auto blip = [](const char* name, int from, int to) {
        return Single(Clip(name, 0.12, [from, to](std::span<float> out, int rate) {
            AddTone(out, rate, 0.0, 0.06, Note(from), 0.4, Wave::TRIANGLE, PLUCK);
            // Starts at 0.05, just before the first note ends at 0.06, and lasts exactly to the
            // clip's end at 0.12.
            AddTone(out, rate, 0.05, 0.07, Note(to), 0.4, Wave::TRIANGLE, PLUCK);
        }));
    };
    // Opposite actions use the same notes in reverse, 67 to 74 against 74 to 67.
    sounds[PLATE_LIFT] = blip("PlateLift", 67, 74);
    sounds[PLATE_PUT_DOWN] = blip("PlatePutDown", 74, 67);
    sounds[PLATE_SELECT] = blip("PlateSelect", 72, 79);
    sounds[PLATE_UNSELECT] = blip("PlateUnselect", 79, 72);
    sounds[PLATE_SWAP] = Single(Clip("PlateSwap", 0.3, [](std::span<float> out, int rate) {
        AddChord(out, rate, 0.0, 0.15, {Note(76), Note(83)}, 0.4, Wave::SINE, PLUCK);
        AddChord(out, rate, 0.12, 0.18, {Note(79), Note(86)}, 0.4, Wave::SINE, PLUCK);
    }));
    sounds[PLATE_CANCEL_MOVEMENT] = Single(Clip("PlateCancelMovement", 0.15, [](std::span<float> out, int rate) {
        AddTone(out, rate, 0.0, 0.15, Note(55), 0.35, Wave::SQUARE, {0.002, 0.05, 0.3, 0.05});
    }));

    // Currency: a short high ping as each particle lands, a softer tick as a counter counts.
    sounds[COIN_LANDED] = Single(Clip("CoinLanded", 0.1, [](std::span<float> out, int rate) {
        AddChord(out, rate, 0.0, 0.08, {Note(96), Note(103)}, 0.3, Wave::SINE, PLUCK);
    }));
    sounds[COIN_COUNT_TICK] = Single(Clip("CoinCountTick", 0.05,
        [](std::span<float> out, int rate) { AddTone(out, rate, 0.0, 0.04, Note(100), 0.2, Wave::SINE, PLUCK); }));
    // A rising major arpeggio over a burst of noise, for the celebrations.
    sounds[CONFETTI] = Single(Clip("Confetti", 0.9, [](std::span<float> out, int rate) {
        AddNoise(out, rate, 0.0, 0.25, 0.15, {0.0, 0.05, 0.4, 0.15}, 5);
        const int notes[] = {72, 76, 79, 84};
        // The notes start at 0, 0.1, 0.2 and 0.3 and last 0.4 each, so they overlap and the last
        // ends at 0.7, inside the 0.9 clip.
        for (int i = 0; i < 4; ++i) AddTone(out, rate, 0.1 * i, 0.4, Note(notes[i]), 0.35, Wave::TRIANGLE, PLUCK);
    }));

    return collection;
}

void Configure(SoundManager& manager)
{
    using platform::audio::AudioMixerGroup;
    using platform::audio::AudioMixerSnapshot;
    manager.soundCollection = BuildCollection();
    // The groups must exist before a snapshot is made, since the helper below reads them from the
    // manager; replacing a group later would leave the snapshots set for the old one.
    manager.bgmGroup = std::make_shared<AudioMixerGroup>("BGM");
    manager.sfxGroup = std::make_shared<AudioMixerGroup>("SFX");
    // Takes the BGM volume first, then the SFX volume, so BGMDisabled is 0 and 1.
    auto snapshot = [&](const char* name, float bgm, float sfx) {
        auto made = std::make_shared<AudioMixerSnapshot>(name);
        made->SetVolume(manager.bgmGroup, bgm);
        made->SetVolume(manager.sfxGroup, sfx);
        return made;
    };
    manager.allDisabledSnapshots = snapshot("AllDisabled", 0.0f, 0.0f);
    manager.bgmDisabledSnapshots = snapshot("BGMDisabled", 0.0f, 1.0f);
    manager.sfxDisabledSnapshots = snapshot("SFXDisabled", 1.0f, 0.0f);
    manager.allEnabledSnapshots = snapshot("AllEnabled", 1.0f, 1.0f);
}

} // namespace GameSounds
