/*
 * Plays silent clips of known length through SoundManager and checks which sources sound, at what
 * volume and for how long. SetUp creates the manager without running a frame, and each test calls
 * Start() for the first frame, on which the manager registers itself. From there time moves
 * through app.RunFrame and app.Advance, so fades and clip changes can be examined at chosen
 * moments. Looping sounds, music and sequences are seen through the pools of sources kept per key,
 * one-shot effects through the shared effects source, and the sound switches through the volumes
 * of the two mixer groups.
 */
#include "support/CoreFixture.h"
#include "support/ScreenDriver.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/gui/Button.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/Ui.h"
#include "server/sound/ButtonSoundOnClick.h"
#include "server/sound/GameSounds.h"
#include "server/sound/SimpleSoundPlayer.h"
#include "server/sound/Sound.h"
#include "server/sound/SoundCollection.h"
#include "server/sound/SoundManager.h"
#include "server/sound/ToggleSoundOnChange.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using platform::audio::AudioClip;
using platform::audio::AudioSource;
using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Template;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace ui = platform::gui::ui;

namespace {

// The step of a single frame, and the unit of slack where a fade must be over: 1.0 + 2 * FRAME
// passes the end of a one-second fade.
constexpr float FRAME = 1.0f / 60.0f;

// The generator writes no samples, as the tests look at just the name, the length and the playing
// state.
std::shared_ptr<AudioClip> Silent(const char* name, double seconds)
{
    return AudioClip::Synthesized(name, seconds, [](std::span<float>, int) {});
}

// A definition uses either the single clip or the list. Leaving out both gives a sound with
// nothing to play, as in "EmptyPick" and "EmptySteps".
SoundDefinition Define(SoundType type, bool loop, std::shared_ptr<AudioClip> clip = nullptr,
    std::vector<std::shared_ptr<AudioClip>> clips = {})
{
    SoundDefinition definition;
    definition.SoundDefinitionType = type;
    definition.Loop = loop;
    definition.Clip = std::move(clip);
    definition.ClipList = std::move(clips);
    return definition;
}

std::shared_ptr<SoundCollection> TestCollection()
{
    auto collection = std::make_shared<SoundCollection>();
    auto& sounds = collection->Definitions;
    sounds["MusicA"] = Define(SoundType::BGM, true, Silent("musicA", 4.0));
    sounds["MusicB"] = Define(SoundType::BGM, true, Silent("musicB", 4.0));
    sounds["Ambience"] = Define(SoundType::SINGLE, true, Silent("ambience", 2.0));
    sounds["Click"] = Define(SoundType::SINGLE, false, Silent("click", 0.2));
    // Lengths off the frame grid, so each clip ends inside a frame.
    const std::vector<std::shared_ptr<AudioClip>> steps{
        Silent("one", 0.51), Silent("two", 0.31), Silent("three", 0.41)};
    // One round lasts 0.51 + 0.31 + 0.41 = 1.23 seconds; the windows in the sequence test are
    // chosen around that.
    sounds["Steps"] = Define(SoundType::SEQUENCE, false, nullptr, steps);
    sounds["StepsLoop"] = Define(SoundType::SEQUENCE, true, nullptr, steps);
    sounds["Pick"] = Define(SoundType::RANDOM_COLECTION, false, nullptr, {Silent("p1", 0.2), Silent("p2", 0.2)});
    // Loops, so each request holds a source of its own whose pitch can be read afterwards.
    sounds["Pitched"] = Define(SoundType::RANDOM_PITCH, true, Silent("pitched", 1.0));
    sounds["Pitched"].PitchRange = {0.8f, 1.2f};
    sounds["EmptyPick"] = Define(SoundType::RANDOM_COLECTION, false);
    sounds["EmptySteps"] = Define(SoundType::SEQUENCE, false);
    return collection;
}

class SoundManagerTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // Subscribed before the manager exists, so an announcement made too early, during
        // creation, would be counted as well.
        Keep(Core::events->Subscribe(EventSystems::Callback<&SoundManagerTest::OnAvailable>(this)));
        object = platform::engine::Instantiate(Template([this](GameObject& root) {
            auto& made = root.AddComponent<SoundManager>();
            GameSounds::Configure(made);
            // Set after Configure, so the test's sounds are in place whatever Configure assigned.
            made.soundCollection = TestCollection();
            // A plain pointer to a component that the object owns; it is valid as long as the
            // object lives.
            manager = &made;
        }));
    }

    void OnAvailable(EventSystems::SoundManagerAvailable) { ++available; }

    // One frame is enough for the manager to start; before it Core::soundManager is empty.
    void Start() { app.RunFrame(FRAME); }

    // A key without a pool gives a shared empty list, so its size can be asked at any time.
    // Indexing it needs a sound that has been played.
    const SoundManager::SourceList& Pool(const std::string& key) const
    {
        static const SoundManager::SourceList none;
        auto found = manager->AudioSources().find(key);
        return found != manager->AudioSources().end() ? found->second : none;
    }

    // Counts the sources sounding now; a pool also keeps idle ones for reuse, so its size says
    // less.
    int Playing(const std::string& key) const
    {
        int count = 0;
        for (const auto& source : Pool(key)) count += source && source->IsPlaying() ? 1 : 0;
        return count;
    }

    // The clips a source plays, one entry per change, "-" while it is silent.
    std::vector<std::string> Timeline(const Ref<AudioSource>& source, double seconds)
    {
        std::vector<std::string> seen;
        // Looks before it runs each frame, so the first entry is the state at the call. A clip
        // that followed itself would show as one entry, which is why the steps have different
        // names.
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
            const std::string now = source->IsPlaying() ? source->clip->Name() : "-";
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            app.RunFrame(FRAME);
        }
        return seen;
    }

    // Changes the preferences alone. A manager that is already running takes them up when
    // UpdateAudioVolume is called.
    void SetSwitches(bool music, bool effects)
    {
        Core::preferences->SetBool(Preferences::PrefKey::SOUND_BGM_ENABLED, music);
        Core::preferences->SetBool(Preferences::PrefKey::SOUND_SFX_ENABLED, effects);
    }

    // Declared ahead of the references, so it is destroyed after them.
    platform::engine::Application app;
    Ref<GameObject> object;
    SoundManager* manager = nullptr;
    int available = 0;
};

TEST_F(SoundManagerTest, RegistersAndAnnouncesItselfOnStartOnly)
{
    // Set before the first frame, as the manager takes its starting volumes from the switches when
    // it starts.
    SetSwitches(false, true);
    EXPECT_FALSE(Core::soundManager);
    EXPECT_EQ(available, 0);
    // The shared source and its mixer group are there from creation, before the manager registers.
    ASSERT_TRUE(manager->SharedSFXSource());
    EXPECT_EQ(manager->SharedSFXSource()->outputAudioMixerGroup, manager->sfxGroup);
    Start();
    EXPECT_EQ(Core::soundManager.Get(), manager);
    EXPECT_EQ(available, 1);
    // Further frames must not announce the manager again.
    app.Advance(0.2);
    EXPECT_EQ(available, 1);
    EXPECT_FALSE(manager->BgmEnabled());
    EXPECT_TRUE(manager->SfxEnabled());
    EXPECT_FLOAT_EQ(manager->bgmGroup->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(manager->sfxGroup->Volume(), 1.0f);
}

// The second manager finds the first one registered, and its whole object is destroyed; the
// announcement count stays at one.
TEST_F(SoundManagerTest, APersistentDuplicateDoesNotTakeOver)
{
    Start();
    Ref<GameObject> duplicate = platform::engine::Instantiate(Template([](GameObject& root) {
        auto& made = root.AddComponent<SoundManager>();
        made.persist = true;
        GameSounds::Configure(made);
    }));
    app.Advance(0.1);
    // A Ref turns false once its object has been destroyed.
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(Core::soundManager.Get(), manager);
    EXPECT_EQ(available, 1);
}

TEST_F(SoundManagerTest, FirstMusicAtFullVolumeThenCrossFadesOverOneSecond)
{
    Start();
    manager->PlaySound(Sound{"MusicA"});
    ASSERT_EQ(Pool("MusicA").size(), 1u);
    const Ref<AudioSource> a = Pool("MusicA")[0];
    EXPECT_EQ(a->outputAudioMixerGroup, manager->bgmGroup);
    EXPECT_TRUE(a->IsPlaying());
    // With no music before it there is nothing to fade from, so it starts at full volume.
    EXPECT_FLOAT_EQ(a->volume, 1.0f);
    app.Advance(1.0);
    EXPECT_FLOAT_EQ(a->volume, 1.0f);

    // The current music again: nothing restarts.
    manager->PlaySound("MusicA");
    EXPECT_EQ(Pool("MusicA").size(), 1u);
    // The source has gone on for the full second; a restart would have put the playback time back
    // to zero.
    EXPECT_NEAR(a->PlaybackTime(), 1.0, 1e-3);

    manager->PlaySound("MusicB");
    const Ref<AudioSource> b = Pool("MusicB")[0];
    EXPECT_EQ(manager->CurrentPlayingBGMKey(), "MusicB");
    // Checked before any frame runs: the new music has just begun its rise and is close to
    // silence.
    EXPECT_LT(b->volume, 0.05f);
    app.Advance(0.5);
    // Halfway through the second the two volumes cross at about 0.5.
    EXPECT_NEAR(a->volume, 0.5f, 0.05f);
    EXPECT_NEAR(b->volume, 0.5f, 0.05f);
    EXPECT_TRUE(a->IsPlaying());
    app.Advance(0.5 + 2 * FRAME);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FLOAT_EQ(a->volume, 0.0f);
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_FLOAT_EQ(b->volume, 1.0f);
    app.Advance(1.0);
    EXPECT_FLOAT_EQ(b->volume, 1.0f);

    // Back to the first: its faded source is idle again and rises from silence.
    manager->PlaySound("MusicA");
    // Still one source: the faded one had stopped, so it is taken again instead of a second being
    // made.
    EXPECT_EQ(Pool("MusicA").size(), 1u);
    app.Advance(1.0 + 2 * FRAME);
    EXPECT_FLOAT_EQ(a->volume, 1.0f);
    EXPECT_FALSE(b->IsPlaying());
}

// At 0.3 seconds the first source of MusicA is still fading out at about 0.7, so it is not free.
// Going back to MusicA takes a second source, and both fading ones must end silent.
TEST_F(SoundManagerTest, SwitchingBackMidFadeLeavesOneMusicPlaying)
{
    Start();
    manager->PlaySound("MusicA");
    manager->PlaySound("MusicB");
    app.Advance(0.3);
    manager->PlaySound("MusicA");
    const Ref<AudioSource> b = Pool("MusicB")[0];
    app.Advance(1.0 + 2 * FRAME);
    EXPECT_FALSE(b->IsPlaying());
    EXPECT_FLOAT_EQ(b->volume, 0.0f);
    ASSERT_EQ(Pool("MusicA").size(), 2u);
    EXPECT_FALSE(Pool("MusicA")[0]->IsPlaying());
    EXPECT_TRUE(Pool("MusicA")[1]->IsPlaying());
    EXPECT_FLOAT_EQ(Pool("MusicA")[1]->volume, 1.0f);
}

TEST_F(SoundManagerTest, SameMusicRestartsOnAnotherSourceWhileTheOldOneFades)
{
    Start();
    manager->PlaySound("MusicA");
    manager->StopSound("MusicA", true);
    // The key is cleared when the stop is asked for, not when the fade ends; otherwise the next
    // request would count as the current music and be ignored.
    EXPECT_EQ(manager->CurrentPlayingBGMKey(), "");
    manager->PlaySound("MusicA");
    ASSERT_EQ(Pool("MusicA").size(), 2u);
    const Ref<AudioSource> old = Pool("MusicA")[0];
    const Ref<AudioSource> fresh = Pool("MusicA")[1];
    app.Advance(0.5);
    EXPECT_TRUE(old->IsPlaying());
    EXPECT_NEAR(old->volume, 0.5f, 0.05f);
    // No music is current at the restart, so the fresh source begins at full volume while the old
    // one falls to about half.
    EXPECT_FLOAT_EQ(fresh->volume, 1.0f);
    app.Advance(0.5 + 2 * FRAME);
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_TRUE(fresh->IsPlaying());
    EXPECT_EQ(manager->CurrentPlayingBGMKey(), "MusicA");
}

TEST_F(SoundManagerTest, ASeventhLoopingRequestIsDropped)
{
    Start();
    for (int i = 0; i < 7; ++i) manager->PlaySound("Ambience");
    // Six of the seven requests got a source. They loop, so none of them becomes free for the
    // seventh.
    EXPECT_EQ(Pool("Ambience").size(), static_cast<std::size_t>(SoundManager::MAX_AUDIOSOURCES_PER_SOUND));
    EXPECT_EQ(Playing("Ambience"), SoundManager::MAX_AUDIOSOURCES_PER_SOUND);
    // The shared source and six of the key: no seventh was made.
    EXPECT_EQ(object->GetComponents<AudioSource>().size(), 7u);

    // A source stopped with a fade is back at full volume when it is next used.
    manager->StopSound("Ambience", true);
    // Lets the one-second fade finish, so the sources are idle and can be taken again.
    app.Advance(1.0 + 2 * FRAME);
    EXPECT_EQ(Playing("Ambience"), 0);
    manager->PlaySound("Ambience");
    EXPECT_FLOAT_EQ(Pool("Ambience")[0]->volume, 1.0f);
    EXPECT_TRUE(Pool("Ambience")[0]->IsPlaying());
}

TEST_F(SoundManagerTest, OneShotsNeedNoPoolAndIgnoreStop)
{
    Start();
    manager->PlaySound("Click");
    manager->PlaySound("Click");
    manager->PlaySound("Pick");
    manager->PlaySound("");
    manager->PlaySound("NoSuchKey");
    manager->PlaySound("EmptyPick");
    manager->PlaySound("EmptySteps");
    // Two clicks and one pick. The empty key, the unknown key and the two sounds without clips add
    // nothing and raise no error.
    EXPECT_EQ(manager->SharedSFXSource()->OneShotsPlaying(), 3u);
    // Neither the one-shots nor the sequence without clips created a pool.
    EXPECT_THAT(manager->AudioSources(), IsEmpty());
    // One-shots run on the shared source and cannot be stopped by key, with or without a fade.
    manager->StopSound("Click", true);
    manager->StopSound("Pick", false);
    EXPECT_EQ(manager->SharedSFXSource()->OneShotsPlaying(), 3u);
}

TEST_F(SoundManagerTest, RandomPitchStaysInItsRange)
{
    Start();
    // A fixed seed makes the pitches the same on each run.
    platform::engine::Random::Seed(7);
    // Six is the most sources one key may have, so each request gets its own.
    for (int i = 0; i < 6; ++i) manager->PlaySound("Pitched");
    ASSERT_EQ(Playing("Pitched"), 6);
    std::set<float> pitches;
    for (const auto& source : Pool("Pitched")) {
        EXPECT_GE(source->pitch, 0.8f);
        EXPECT_LE(source->pitch, 1.2f);
        EXPECT_TRUE(source->loop);
        pitches.insert(source->pitch);
    }
    // At least two different pitches, so the value is drawn per request and not once for the
    // sound.
    EXPECT_GT(pitches.size(), 1u);
}

TEST_F(SoundManagerTest, SequencePlaysInOrderThenEndsOrStartsOver)
{
    Start();
    manager->PlaySound("Steps");
    // The routine is filed under its number. Numbers run on across keys: this first sequence has
    // 0, and StepsLoop below has 1 although it is the first of its own key.
    EXPECT_EQ(manager->SequenceRoutines().at("Steps").count(0), 1u);
    // Two seconds outlast the 1.23 of one round, so the silence at the end is seen too.
    EXPECT_THAT(Timeline(Pool("Steps")[0], 2.0), ElementsAre("one", "two", "three", "-"));
    EXPECT_THAT(manager->SequenceRoutines().at("Steps"), IsEmpty());

    manager->PlaySound("StepsLoop");
    EXPECT_EQ(manager->SequenceRoutines().at("StepsLoop").count(1), 1u);
    // Two rounds take about 2.46 seconds, so a window of 2.6 ends inside the first clip of the
    // third round.
    EXPECT_THAT(Timeline(Pool("StepsLoop")[0], 2.6), ElementsAre("one", "two", "three", "one", "two", "three", "one"));
    // Starting over keeps the same routine and number instead of filing a new one for each round.
    EXPECT_EQ(manager->SequenceRoutines().at("StepsLoop").count(1), 1u);

    // Stopped, it does not go on to its next clip.
    manager->StopSound("StepsLoop", false);
    EXPECT_THAT(manager->SequenceRoutines().at("StepsLoop"), IsEmpty());
    // Longer than a whole round, so a routine that had survived the stop would have started
    // another clip by now.
    EXPECT_THAT(Timeline(Pool("StepsLoop")[0], 1.5), ElementsAre("-"));
}

// The manager is destroyed with a looping sequence and a cross-fade both under way.
TEST_F(SoundManagerTest, SequencesEndSilentlyWithTheManager)
{
    Start();
    manager->PlaySound("StepsLoop");
    manager->PlaySound("MusicA");
    manager->PlaySound("MusicB");
    platform::engine::Object::Destroy(*object);
    app.Advance(0.1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(Core::soundManager);
    // Runs past the end of the fade and past several clip ends, the moments at which a surviving
    // routine would reach for destroyed sources.
    app.Advance(2.0);
}

TEST_F(SoundManagerTest, SnapshotFollowsTheSwitchesWhileMusicRuns)
{
    struct Case {
        bool music;
        bool effects;
        float bgm;
        float sfx;
    };
    // Each row starts from the volumes the row before it left, so the order matters. The first row
    // changes nothing.
    const Case cases[] = {
        {true, true, 1.0f, 1.0f},
        {true, false, 1.0f, 0.0f},
        {false, true, 0.0f, 1.0f},
        {false, false, 0.0f, 0.0f},
    };
    Start();
    manager->PlaySound("MusicA");
    const Ref<AudioSource> music = Pool("MusicA")[0];
    double elapsed = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.effects));
        SetSwitches(c.music, c.effects);
        manager->UpdateAudioVolume();
        app.Advance(0.05);
        elapsed += 0.05;
        // Halfway through its tenth of a second.
        EXPECT_GT(std::abs(manager->bgmGroup->Volume() - c.bgm) + std::abs(manager->sfxGroup->Volume() - c.sfx),
            c.bgm == 1.0f && c.sfx == 1.0f ? -1.0f : 0.1f);
        app.Advance(0.1);
        elapsed += 0.1;
        EXPECT_FLOAT_EQ(manager->bgmGroup->Volume(), c.bgm);
        EXPECT_FLOAT_EQ(manager->sfxGroup->Volume(), c.sfx);
        // The source itself stays at full volume, so what is heard equals the volume of the music
        // group.
        EXPECT_FLOAT_EQ(music->AudibleVolume(), c.bgm);
        // Switching music off silences it without stopping it.
        EXPECT_TRUE(music->IsPlaying());
    }
    SetSwitches(true, true);
    manager->UpdateAudioVolume();
    app.Advance(0.15);
    elapsed += 0.15;
    EXPECT_FLOAT_EQ(music->AudibleVolume(), 1.0f);
    // Four rows of 0.15 seconds and a last 0.15 make 0.75: the music kept its place all through
    // the silent rows.
    EXPECT_NEAR(music->PlaybackTime(), elapsed, 1e-3);
}

// Ambience loops, so each start stays audible and can be counted after the fact.
TEST_F(SoundManagerTest, SimpleSoundPlayerFlags)
{
    struct Case {
        bool created;
        bool enabled;
        int atCreation;
        int afterReEnabling;
    };
    // With both flags set, creation still plays once and not twice; enabling again adds a second
    // source just where playWhenEnabled is set.
    const Case cases[] = {
        {false, false, 0, 0},
        {true, false, 1, 1},
        {false, true, 1, 2},
        {true, true, 1, 2},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.created) + std::to_string(c.enabled));
        // Stopped without a fade, so the count for the next case begins at zero.
        manager->StopSound("Ambience", false);
        Ref<GameObject> player = platform::engine::Instantiate(Template([&c](GameObject& root) {
            auto& simple = root.AddComponent<SimpleSoundPlayer>();
            simple.soundToPlay = Sound{"Ambience"};
            simple.playWhenCreated = c.created;
            simple.playWhenEnabled = c.enabled;
        }));
        EXPECT_EQ(Playing("Ambience"), c.atCreation);
        player->SetActive(false);
        player->SetActive(true);
        EXPECT_EQ(Playing("Ambience"), c.afterReEnabling);
    }
}

TEST_F(SoundManagerTest, ButtonAndToggleSounds)
{
    Start();
    Ref<AudioSource> shared = manager->SharedSFXSource();
    // The tap below goes through the input system, which needs an event system in the scene.
    testsupport::ScreenDriver::AddEventSystem();
    platform::engine::Instantiate(Template(ui::Screen("Screen",
        {ui::ButtonNode("Play", ui::Centered(300, 100), "Play").Add<ButtonSoundOnClick>([](ButtonSoundOnClick& b) {
            b.soundToPlayOnClick = Sound{"Click"};
        })})));
    testsupport::ScreenDriver(app).Tap("Screen/Play");
    EXPECT_EQ(shared->OneShotsPlaying(), 1u);

    Ref<GameObject> toggle = platform::engine::Instantiate(Template([](GameObject& root) {
        root.AddComponent<platform::gui::Toggle>();
        auto& sound = root.AddComponent<ToggleSoundOnChange>();
        sound.soundToPlayOnClick = Sound{"Click"};
        sound.playWhenToggleOn = true;
    }));
    auto widget = toggle->GetComponent<platform::gui::Toggle>();
    // Two flips contain exactly one change to on, whichever state the toggle starts in, so a
    // single click is added.
    widget->SetIsOn(!widget->IsOn());
    widget->SetIsOn(!widget->IsOn());
    EXPECT_EQ(shared->OneShotsPlaying(), 2u);

    // Without the widget they do nothing, and nothing plays before a manager has started.
    Ref<GameObject> bare = platform::engine::Instantiate(Template(
        [](GameObject& root) { root.AddComponent<ButtonSoundOnClick>().soundToPlayOnClick = Sound{"Click"}; }));
    // Clears just the registration. The manager and its shared source live on, so the count can
    // still be read.
    Core::soundManager = {};
    // Called directly, as there is no button on the object to tap.
    bare->GetComponent<ButtonSoundOnClick>()->PlaySound();
    EXPECT_EQ(shared->OneShotsPlaying(), 2u);
}

TEST_F(SoundManagerTest, GameCollectionIsSynthesizedOnFirstPlay)
{
    const auto collection = GameSounds::BuildCollection();
    std::set<SoundType> types;
    for (const auto& [key, definition] : collection->Definitions) {
        SCOPED_TRACE(key);
        types.insert(definition.SoundDefinitionType);
        // Collects a definition's clips from wherever its type keeps them: the list, the single
        // clip or both.
        std::vector<std::shared_ptr<AudioClip>> clips = definition.ClipList;
        if (definition.ShouldShowSingleClip()) clips.push_back(definition.Clip);
        ASSERT_FALSE(clips.empty());
        for (const auto& clip : clips) {
            ASSERT_TRUE(clip);
            // The length is known before there are samples, so building the collection does not
            // synthesize any sound.
            EXPECT_FALSE(clip->HasSamples());
            EXPECT_GT(clip->Length(), 0.0);
        }
    }
    // Each of the five types that TestCollection also uses occurs in the game's own collection.
    EXPECT_EQ(types.size(), 5u);
    for (const char* music : {GameSounds::LOADING_BGM, GameSounds::MAIN_BGM}) {
        const SoundDefinition& definition = collection->Definitions.at(music);
        EXPECT_EQ(definition.SoundDefinitionType, SoundType::BGM);
        EXPECT_TRUE(definition.Loop);
        EXPECT_GE(definition.Clip->Length(), 2.0);
    }

    // Replaced before the first frame, so the manager starts with the game's sounds.
    manager->soundCollection = collection;
    Start();
    manager->PlaySound(GameSounds::NEW_INBOX_NOTIFICATION);
    // Playing one sound fills in its own clip and leaves the others without samples.
    EXPECT_TRUE(collection->Definitions.at(GameSounds::NEW_INBOX_NOTIFICATION).Clip->HasSamples());
    EXPECT_FALSE(collection->Definitions.at(GameSounds::MAIN_BGM).Clip->HasSamples());
    EXPECT_THAT(collection->GetKeysAvailable(), ::testing::Contains(GameSounds::LOADING_BGM));
    EXPECT_EQ(collection->GetKeysAvailable().size(), collection->Definitions.size());
}

} // namespace
