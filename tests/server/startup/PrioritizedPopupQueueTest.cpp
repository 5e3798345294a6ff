#include "support/InitialDownload.h"
#include "support/ScreenDriver.h"
#include "support/UiFixture.h"

#include "club/stadium/StadiumModel.h"
#include "competitions/calendar/CalendarModel.h"
#include "competitions/matches/MatchModel.h"
#include "competitions/season/SeasonStatusModel.h"
#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "core/time/DateUtils.h"
#include "market/economy/PlayersSquadLimitProxy.h"
#include "platform/device/LocalClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "server/dailyrewards/DailyRewardTemplates.h"
#include "server/gamedata/GameData.h"
#include "server/matches/NextMatchPreparationUtility.h"
#include "server/shop/SpecialOfferTemplates.h"
#include "server/signing/SigningTemplates.h"
#include "squad/models/TeamModel.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/InfoPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using PrefKey = Preferences::PrefKey;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* DAILY = DailyRewardTemplates::DAILY_REWARDS_POPUP;
constexpr const char* OFFER = SpecialOfferTemplates::POPUP;
constexpr const char* PLAYER_OFFER = SigningTemplates::OFFER_POPUP;

// The arrival popups of one load of the main scene, on the fixture's club, with the device clock
// pinned.
class PrioritizedPopupQueueTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        LoadEnglish();
        platform::device::LocalClock::SetSource([this] { return now; });
        Core::preferences->SetInt(PrefKey::GAME_LAUNCH_TIMES, 5);
    }

    void TearDown() override
    {
        // The cup final names the club, which holds the final in its calendar: a cycle to undo.
        if (Core::GameData && Core::GameData->Team) Core::GameData->Team->CalendarMatches = nullptr;
        platform::device::LocalClock::SetSource({});
        UiFixture::TearDown();
    }

    void Load(testsupport::InitialDownload download = {})
    {
        ASSERT_TRUE(download.Load(app));
        // The first download of the club counts as a change of level; these tests say when one happened.
        Core::preferences->SetBool(PrefKey::SHOULD_NOTIFY_LEVEL_UP, false);
    }

    // What happened while the player was away: the season is over, the cup final won, the club
    // promoted and the line-up holds a player out of position.
    static void EverythingHappened()
    {
        Core::GameData->SeasonStatus->State = SeasonStatusModel::Status::SEASON_FINISHED;
        const auto& team = Core::GameData->Team;
        team->SeasonStats->LeagueCupPosition = "6";
        auto cupFinal = std::make_shared<MatchModel>();
        cupFinal->CompetitionType = CompetitionType::CUP;
        cupFinal->CompetitionRound = 6;
        cupFinal->Finished = true;
        cupFinal->LocalTeam.Info = team;
        cupFinal->LocalTeam.Score = 2;
        cupFinal->AwayTeam.Info = std::make_shared<TeamModel>();
        cupFinal->AwayTeam.Info->Id = "cup-rival";
        team->CalendarMatches = std::make_shared<CalendarModel::MatchList>(CalendarModel::MatchList{cupFinal});
        Core::preferences->SetBool(PrefKey::SHOULD_NOTIFY_LEVEL_UP, true);
        Core::nextMatchPreparationUtility->PlayersNotInProperPosition = 1;
    }

    void Start()
    {
        Popups().StartShowingPrioritizedPopups();
        Advance(0.2);
    }

    // The popups on screen, oldest first.
    std::vector<platform::engine::Ref<platform::engine::GameObject>> ShownPopups()
    {
        std::vector<platform::engine::Ref<platform::engine::GameObject>> popups;
        auto& scenes = app.GetSceneManager();
        for (std::size_t at = 0; at < scenes.SceneCount(); ++at) {
            for (const auto& root : scenes.GetSceneAt(at).GetRootGameObjects()) {
                const auto behaviour = root->GetComponent<PopupBehaviour>();
                if (behaviour && !behaviour->IsDismissing() && root->ActiveInHierarchy()) popups.push_back(root);
            }
        }
        return popups;
    }

    // Their names; an info notice by its type.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> names;
        for (const auto& popup : ShownPopups()) {
            const auto info = popup->GetComponent<InfoPopupController>();
            names.push_back(info ? std::string(InfoPopupController::InfoTypeName(info->infoType)) : popup->Name());
        }
        return names;
    }

    // Closes the newest popup with its close button and waits for its hide animation.
    void Close()
    {
        const auto popups = ShownPopups();
        ASSERT_FALSE(popups.empty());
        driver.Tap(*popups.back(), PopupTemplates::CLOSE);
        Advance(1.0);
    }

    // Every popup of the queue as it comes, each closed in turn.
    std::vector<std::string> ShownInTurn()
    {
        std::vector<std::string> seen;
        for (int guard = 0; guard < 12; ++guard) {
            const auto shown = Shown();
            if (shown.empty()) break;
            EXPECT_EQ(shown.size(), 1u) << "one popup at a time: " << testing::PrintToString(shown);
            seen.push_back(shown.front());
            Close();
        }
        return seen;
    }

    // Past the fixture's week of daily rewards, so the popup may be closed at once.
    DateTime now = DateTime{std::chrono::local_days{2026y / 4 / 10}} + 14h;
};

TEST_F(PrioritizedPopupQueueTest, EveryArrivalPopupShowsAloneInItsOrder)
{
    Load();
    EverythingHappened();
    Start();
    // A popup opened meanwhile by someone else is not the queue's: closing it moves nothing on.
    Popups().ShowInfoPopup(InfoPopupController::InfoType::CUP_ENDED);
    Advance(1.0);
    ASSERT_THAT(Shown(), ElementsAre(DAILY, "CUP_ENDED"));
    Close();
    EXPECT_THAT(ShownInTurn(),
        ElementsAre(DAILY, "LEAGUE_ENDED", "CUP_WINNER", "LEAGUE_LEVE_UP", "FORMATION_WARNING", OFFER, PLAYER_OFFER));
    EXPECT_TRUE(Popups().prioritizedPopupShowQueue.empty());
    // Written when queued: the notices are not offered again.
    EXPECT_TRUE(Core::preferences->GetBool(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED));
    EXPECT_TRUE(Core::preferences->GetBool(PrefKey::SEASON_CUP_ENDED_NOTIFIED));
    EXPECT_FALSE(Core::preferences->GetBool(PrefKey::SHOULD_NOTIFY_LEVEL_UP));
    EXPECT_EQ(Core::preferences->GetDateTime(PrefKey::NEXT_DAILY_REWARD_NOTIFICATION_TIME), now + 24h);
}

// The queue never opens over another popup: its next one waits until every popup on screen has
// closed, however it went (its button, its controller, or destroyed outright).
TEST_F(PrioritizedPopupQueueTest, TheNextPopupWaitsUntilNoOtherPopupIsOnScreen)
{
    Load();
    const auto prompt = Popups().InstantiateConfirmationPopup();
    ASSERT_TRUE(prompt);
    prompt->ShowAlert("Cannot connect", nullptr, "Retry", false);
    Start();
    Advance(1.0);
    ASSERT_THAT(Shown(), ElementsAre(PopupTemplates::CONFIRMATION_POPUP));
    driver.Tap(prompt->GetGameObject(), PopupTemplates::ACCEPT);
    Advance(1.0);
    ASSERT_THAT(Shown(), ElementsAre(DAILY));

    // Opened over the daily rewards, the notice outlasts them: the offer waits for it.
    Popups().ShowInfoPopup(InfoPopupController::InfoType::CUP_ENDED);
    Advance(1.0);
    ShownPopups().front()->GetComponent<PopupBehaviour>()->OnCloseButton();
    Advance(1.0);
    ASSERT_THAT(Shown(), ElementsAre("CUP_ENDED"));
    Close();
    ASSERT_THAT(Shown(), ElementsAre(OFFER));

    // A popup taken away without closing still lets the queue go on.
    const auto other = Popups().InstantiateConfirmationPopup();
    other->ShowAlert("Later");
    Advance(1.0);
    ShownPopups().front()->GetComponent<PopupBehaviour>()->OnCloseButton();
    Advance(1.0);
    ASSERT_THAT(Shown(), ElementsAre(PopupTemplates::CONFIRMATION_POPUP));
    other->GetComponent<PopupBehaviour>()->DestroyAction();
    Advance(0.1);
    EXPECT_THAT(ShownInTurn(), ElementsAre(PLAYER_OFFER));
    EXPECT_TRUE(Popups().prioritizedPopupShowQueue.empty());
}

// The stadium notice once its build has ended, the bankruptcy warning at every start while the
// balance is below zero.
TEST_F(PrioritizedPopupQueueTest, TheStadiumAndBankruptcyNotices)
{
    Load(testsupport::InitialDownload().SoftCoins(-0.5).Edit([](nlohmann::json& d) {
        d["daily_rewards"] = nullptr;
        d["special_offer"] = nullptr;
        d["special_player_offer"] = nullptr;
        // The pitch's upgrade of the fixture is the one that has just ended.
        d["facilities"]["stadium_grass"].erase("upgrade_end");
    }));
    Core::GameData->Team->SoftCoinsBalance = -0.5f;
    Core::preferences->SetBool(PrefKey::STADIUM_BUILDING_STARTED, true);
    ASSERT_FALSE(Core::GameData->Stadium && Core::GameData->Stadium->HasActiveUpgrade());
    Start();
    EXPECT_THAT(ShownInTurn(), ElementsAre("STADIUM_BUILD_FINISHED", "BANKRUPT_WARNING"));
    EXPECT_FALSE(Core::preferences->GetBool(PrefKey::STADIUM_BUILDING_STARTED));
    Start();
    EXPECT_THAT(ShownInTurn(), ElementsAre("BANKRUPT_WARNING"));
}

TEST_F(PrioritizedPopupQueueTest, TheFirstStartsAfterTheTutorialShowNoNotices)
{
    Core::preferences->SetInt(PrefKey::GAME_LAUNCH_TIMES, 2);
    Load();
    EverythingHappened();
    Start();
    EXPECT_THAT(ShownInTurn(), ElementsAre(DAILY, OFFER, PLAYER_OFFER));
    EXPECT_FALSE(Core::preferences->GetBool(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED));
}

TEST_F(PrioritizedPopupQueueTest, TheDailyRewardsShowAtTheFirstStartOfAServerDay)
{
    Load();
    Start();
    EXPECT_THAT(ShownInTurn(), ElementsAre(DAILY, OFFER, PLAYER_OFFER));
    now += 6h;
    Start();
    EXPECT_THAT(ShownInTurn(), ElementsAre(OFFER, PLAYER_OFFER));
    now += 5h;
    Start();
    EXPECT_THAT(ShownInTurn(), ElementsAre(DAILY, OFFER, PLAYER_OFFER));
}

TEST_F(PrioritizedPopupQueueTest, AFullSquadGetsNoPlayerOfferButTheSpecialOffer)
{
    testsupport::InitialDownload download;
    for (auto players = download.Json()["team"]["players"].size();
         players < static_cast<std::size_t>(PlayersSquadLimitProxy::MAX_PLAYERS); ++players) {
        download.AddPlayer("extra-" + std::to_string(players));
    }
    Load(download);
    ASSERT_FALSE(Core::playersSquadLimitProxy->CanAcquireNewPlayer());
    Start();
    EXPECT_THAT(ShownInTurn(), ElementsAre(DAILY, OFFER));
}

// Missing data is never shown: nothing queued without it, and an offer withdrawn while the popups
// before it are on screen is passed over.
TEST_F(PrioritizedPopupQueueTest, APopupWithoutItsDataIsPassedOver)
{
    Load(testsupport::InitialDownload().Edit([](nlohmann::json& d) { d["daily_rewards"] = nlohmann::json::array(); }));
    Start();
    ASSERT_THAT(Shown(), ElementsAre(OFFER));
    Core::GameData->SpecialOffer = nullptr;
    Core::GameData->SpecialPlayerOffer = nullptr;
    Close();
    Start();
    EXPECT_THAT(Shown(), IsEmpty());

    // Queued, then withdrawn before its turn: the next one shows instead.
    Load();
    now += 24h;
    Start();
    ASSERT_THAT(Shown(), ElementsAre(DAILY));
    Core::GameData->SpecialOffer = nullptr;
    EXPECT_THAT(ShownInTurn(), ElementsAre(DAILY, PLAYER_OFFER));
    EXPECT_TRUE(Popups().prioritizedPopupShowQueue.empty());
}

TEST_F(PrioritizedPopupQueueTest, AnEmptyQueueShowsNothingAndStillStoresTheStart)
{
    Load();
    Core::GameData->DailyRewards = nullptr;
    Core::GameData->SpecialOffer = nullptr;
    Core::GameData->SpecialPlayerOffer = nullptr;
    Start();
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_EQ(Core::preferences->GetDateTime(PrefKey::LAST_START_TIME), Core::dateUtils->GetServerNowTime());
}

} // namespace
