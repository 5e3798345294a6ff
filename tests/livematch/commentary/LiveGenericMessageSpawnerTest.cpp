#include "../LiveMatchTestFixture.h"

#include "core/sound/GameSounds.h"
#include "core/sound/SoundManager.h"
#include "core/text/LocalizationManager.h"
#include "livematch/commentary/LiveCommentManager.h"
#include "livematch/commentary/LiveCommentaryTemplates.h"
#include "livematch/commentary/LiveGenericMessageSpawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/RectTransform.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using LiveMatchCore::Data;
using platform::engine::GameObject;
using platform::engine::Ref;
using Ticker = LiveCommentaryTemplates;

namespace {

// The live screen's ticker as its template builds it: four lines a quarter of the height apart.
class LiveGenericMessageSpawnerTest : public LiveMatchTestFixture {
protected:
    void SetUp() override
    {
        LiveMatchTestFixture::SetUp();
        if (HasFatalFailure()) return;
        LiveCommentManager::Forget();
        Core::localizationManager = std::make_shared<LocalizationManager>();
        std::string strings;
        for (int variant = 1; variant <= 4; ++variant) {
            strings += "\"live_event_corner_" + std::to_string(variant) + "\": \"A corner.\", ";
        }
        Core::localizationManager->LoadStrings("{" + strings + "\"unused\": \"\"}");
        root = platform::engine::Instantiate(Ticker::Ticker());
        spawner = root->GetComponent<LiveGenericMessageSpawner>();
        app.RunFrame(0);
    }

    void TearDown() override
    {
        LiveCommentManager::Forget();
        LiveMatchTestFixture::TearDown();
    }

    Ref<platform::gui::Label> Line(int i) const
    {
        return root->Find(Ticker::LINE_PREFIX + std::to_string(i))->GetComponent<platform::gui::Label>();
    }
    float Bottom(int i) const { return Line(i)->GetComponent<platform::gui::RectTransform>()->AnchorMin().y; }
    float Top(int i) const { return Line(i)->GetComponent<platform::gui::RectTransform>()->AnchorMax().y; }
    float Alpha(int i) const { return Line(i)->GetComponent<platform::gui::CanvasGroup>()->alpha; }

    // One message and its whole rise.
    void Say(const std::string& text)
    {
        spawner->SpawnNewMessage(text);
        app.Advance(Ticker::RISE_SECONDS + 0.05);
    }

    Ref<GameObject> root;
    Ref<LiveGenericMessageSpawner> spawner;
};

// Each message fills the line at the bottom and lifts every line one step: fully shown just
// above the bottom, fading a step at a time higher up, and back at the bottom, transparent, once
// past the top, ready for the message after the pool's length.
TEST_F(LiveGenericMessageSpawnerTest, LinesRiseFadeAndComeBackUnderTheOthers)
{
    ASSERT_EQ(spawner->textComponentsPool.size(), 4u);
    struct After {
        const char* text;
        int line;
        std::vector<float> bottoms;
        std::vector<float> alphas;
    };
    const After steps[] = {
        {"one", 0, {0.20f, -0.05f, -0.30f, -0.55f}, {1.0f, 0.0f, 0.0f, 0.0f}},
        {"two", 1, {0.45f, 0.20f, -0.05f, -0.30f}, {0.75f, 1.0f, 0.0f, 0.0f}},
        {"three", 2, {0.70f, 0.45f, 0.20f, -0.05f}, {0.5f, 0.75f, 1.0f, 0.0f}},
        {"four", 3, {-0.05f, 0.70f, 0.45f, 0.20f}, {0.0f, 0.5f, 0.75f, 1.0f}},
        {"five", 0, {0.20f, -0.05f, 0.70f, 0.45f}, {1.0f, 0.0f, 0.5f, 0.75f}},
    };
    for (const After& step : steps) {
        SCOPED_TRACE(step.text);
        Say(step.text);
        EXPECT_EQ(Line(step.line)->Text(), step.text);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(Bottom(i), step.bottoms[std::size_t(i)], 1e-4) << "line " << i;
            EXPECT_NEAR(Top(i) - Bottom(i), 0.25f, 1e-4) << "line " << i;
            EXPECT_NEAR(Alpha(i), step.alphas[std::size_t(i)], 1e-4) << "line " << i;
        }
    }
    EXPECT_EQ(spawner->nextMessageTextComponentIndex, 1);

    spawner->ClearMessages();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Line(i)->Text(), "") << i;
}

// The half-time text and the minute's comment in one minute: the second comes while the first
// still rises and is dropped, but the line's sound plays for both while the screen is open.
TEST_F(LiveGenericMessageSpawnerTest, AMessageDuringARiseIsDroppedAndTheSoundStillPlays)
{
    auto& sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
    GameSounds::Configure(sound);
    app.RunFrame(0);
    ASSERT_TRUE(Core::soundManager);
    Data::events[45] = Minute(45, MatchEvent::CORNER);
    Data::submenuCurrentlyVisible = true;

    // One-shots that started with this call: the count of those playing, before and after.
    const auto played = [&](int minute) {
        const auto before = sound.SharedSFXSource()->OneShotsPlaying();
        Core::events->Trigger(EventSystems::LiveMatch::LiveMinute{minute});
        return sound.SharedSFXSource()->OneShotsPlaying() - before;
    };

    spawner->SpawnNewMessage("Half time");
    app.Advance(0.1);
    ASSERT_TRUE(spawner->IsRising());
    EXPECT_EQ(played(45), 1u);
    EXPECT_EQ(Line(0)->Text(), "Half time");
    EXPECT_EQ(Line(1)->Text(), "");

    app.Advance(Ticker::RISE_SECONDS);
    EXPECT_EQ(played(45), 1u);
    EXPECT_EQ(Line(1)->Text(), "A corner.");

    // Closed: the line comes, silently; a minute with no text or no status shows nothing.
    app.Advance(Ticker::RISE_SECONDS);
    Data::submenuCurrentlyVisible = false;
    Data::events[46] = Minute(46, MatchEvent::OFFSIDE);
    for (int minute : {45, 46, 47}) {
        EXPECT_EQ(played(minute), 0u) << minute;
        app.Advance(Ticker::RISE_SECONDS + 0.05);
    }
    EXPECT_EQ(Line(2)->Text(), "A corner.");
    EXPECT_EQ(Line(3)->Text(), "");
    EXPECT_EQ(spawner->nextMessageTextComponentIndex, 3);
}

} // namespace
