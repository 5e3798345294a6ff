/*
 * Drives the club requests against a fake server and checks both ends: what goes out over HTTP and
 * what the answer does to the shared game data. Some tests send a real request and pump until an
 * event has been recorded in seen; others hand a body straight to the receiver under a request id,
 * so no server answer is set up. The tests share Core::GameData, where the player's own club is
 * club-1 and the next opponent is kept apart from it.
 */
#include "../players/PlayersTestFixture.h"

#include "competitions/matches/MatchModel.h"
#include "core/time/DateUtils.h"
#include "platform/engine/GameObject.h"
#include "server/api/DataReceiverPool.h"
#include "server/team/TeamInteractor.h"
#include "squad/opponent/OpponentSquadController.h"

#include <chrono>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::FakeResponse;
using Id = TeamInteractor::RequestId;

namespace {

class TeamRequestsTest : public PlayersTestFixture {
protected:
    void SetUp() override
    {
        PlayersTestFixture::SetUp();
        // Made once the settings name the server: the interactor builds its addresses then.
        interactor = std::make_unique<TeamInteractor>();
        interactor->StartInteracting();
    }

    IDataReceiver& Receiver() { return *Core::DataReceiverPool->TeamDataReceiver; }

    // The name is derived from the id, so club-1 comes back as "Club club-1" and can be told from
    // the "Club One" held before. The id is pasted in unescaped and must not contain quotes.
    static std::string Club(const std::string& id)
    {
        return R"({"id":")" + id + R"(","name":"Club )" + id
            + R"(","iso_country":"ES","players":[{"id":"x1"},{"id":"x2"}]})";
    }

    std::unique_ptr<TeamInteractor> interactor;
    std::shared_ptr<RecordingCallback> caller = std::make_shared<RecordingCallback>();
};

TEST_F(TeamRequestsTest, TheClubUpdateSendsTheClubAsItStandsAndTheAnswerReplacesIt)
{
    auto& team = *Core::GameData->Team;
    team.CountryCode = "ES";
    team.StyleOfPlay = TeamModel::TacticalStyleOfPlay::Mixed;
    team.Tackling = TeamModel::TacticalTackling::HardTackling;
    team.Pressure = TeamModel::TacticalPressure::Defense;
    team.Shooting = TeamModel::TacticalShooting::NearArea;
    team.PlayOffsideTrap = TeamModel::TacticalPlayOffsideTrap::No;
    team.Intensity = TeamModel::TacticalIntensity::VeryHigh;
    team.StadiumName = "Ground";
    server.Answer("team_update", FakeResponse::Json(Club("club-1")));
    interactor->UpdateTeam(caller);
    ASSERT_TRUE(PumpUntil([this] { return !seen.empty(); }));
    const auto sent = server.Requests().at(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.Param("team"), "club-1");
    // Compared as exact text, so the order of the fields counts as well as the values. The tactics
    // travel as numbers: Mixed goes out as 3, HardTackling as 1, VeryHigh as 5.
    EXPECT_EQ(sent.body,
        R"({"name":"Club One","iso_country":"ES","tactica_style":3,"tactica_tackling":1,"tactica_pressure":3,)"
        R"("tactica_shooting":2,"tactica_offside":2,"tactica_effort":5,"stadium_name":"Ground"})");
    EXPECT_THAT(caller->outcomes, ElementsAre("success"));
    EXPECT_THAT(seen, ElementsAre("team updated"));
    // Read through GameData again, because the team reference above still names the object from
    // before the answer.
    EXPECT_EQ(Core::GameData->Team->Name, "Club club-1");
    for (const auto& p : Core::GameData->Team->Players) {
        EXPECT_EQ(p->ServerOrigin, PlayerModel::Origin::CURRENT_CLUB);
    }
}

TEST_F(TeamRequestsTest, AnUpdateAnswerWithoutAClubKeepsTheClub)
{
    // Compared by pointer below, so even a new club with equal contents would fail.
    const auto before = Core::GameData->Team;
    // A bare acknowledgement reads as a club with nothing in it, which would have replaced the club.
    for (const char* body : {"", "[]", R"({"id":{}})", R"({"result":"ok"})"}) {
        SCOPED_TRACE(body);
        DeliverNothing(Receiver(), static_cast<int>(Id::UPDATE_TEAM), body);
        EXPECT_EQ(Core::GameData->Team, before);
    }
}

TEST_F(TeamRequestsTest, ADetailMarksItsPlayersByWhoseClubItIs)
{
    struct Case {
        const char* name;
        std::string club;
        PlayerModel::Origin origin;
    };
    const std::vector<Case> cases{
        {"own club", "club-1", PlayerModel::Origin::CURRENT_CLUB},
        {"another club", "club-2", PlayerModel::Origin::OTHER_CLUB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<TeamModel> fetched;
        // A local struct cannot use the test's local variables, so it is given the address of the
        // pointer to fill.
        struct Grab {
            std::shared_ptr<TeamModel>* into;
            void On(const EventSystems::DataReceived::TeamFetchedFromOtherPlayer& e) { *into = e.fetchedTeam; }
        } grab{&fetched};
        auto subscription = Core::events->Subscribe(EventSystems::Callback<&Grab::On>(&grab));
        Deliver(Receiver(), static_cast<int>(Id::GET_TEAM_BY_ID), Club(c.club), 1);
        ASSERT_TRUE(fetched);
        for (const auto& p : fetched->Players) {
            EXPECT_EQ(p->ServerOrigin, c.origin);
        }
        // The club-2 round gives this its force: a detail of another club must not take the place
        // of the player's own.
        EXPECT_EQ(Core::GameData->Team->Id, "club-1");
    }
    // An empty body is still announced, as no team. Only the last entry is checked, whatever the
    // rounds above recorded.
    Deliver(Receiver(), static_cast<int>(Id::GET_TEAM_BY_ID), "", 1);
    EXPECT_EQ(seen.back(), "other team none");
}

TEST_F(TeamRequestsTest, TheNextOpponentIsCachedAfterTheTutorialOnly)
{
    TutorialRunning();
    interactor->FetchNextOpponentTeam("club-9", caller);
    // The condition is never true, so the pump runs to its limit of 20 and a request sent late
    // would still be noticed.
    PumpUntil([] { return false; }, 20);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(Core::GameData->nextOpponentTeam);

    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
    server.Answer("team_detail", FakeResponse::Json(Club("club-9")));
    interactor->FetchNextOpponentTeam("club-9", caller);
    ASSERT_TRUE(PumpUntil([this] { return !seen.empty(); }));
    EXPECT_EQ(server.Requests().at(0).Param("team"), "club-9");
    // A single entry also shows that the call made during the tutorial announced nothing.
    EXPECT_THAT(seen, ElementsAre("opponent"));
    ASSERT_TRUE(Core::GameData->nextOpponentTeam);
    EXPECT_EQ(Core::GameData->nextOpponentTeam->Players.at(0)->ServerOrigin, PlayerModel::Origin::OTHER_CLUB);
}

TEST_F(TeamRequestsTest, TheLineUpOverlayAsksForTheOtherSideOfTheNextMatch)
{
    Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
    auto match = std::make_shared<MatchModel>();
    match->Schedule = Core::dateUtils->GetServerNowTime() + std::chrono::hours{24};
    match->LocalTeam.Info = std::make_shared<TeamModel>();
    match->LocalTeam.Info->Id = "club-7";
    match->AwayTeam.Info = std::make_shared<TeamModel>();
    // The own club plays away, so the other side is the local one, club-7. Code that always took
    // the away side would ask for club-1.
    match->AwayTeam.Info->Id = Core::GameData->Team->Id;
    Core::GameData->Team->CalendarMatches = std::make_shared<std::vector<std::shared_ptr<MatchModel>>>();
    Core::GameData->Team->CalendarMatches->push_back(match);
    // Set before the overlay exists, because adding the component is what leads to the request;
    // the test never calls the interactor itself.
    server.Answer("team_detail", FakeResponse::Json(Club("club-7")));

    platform::engine::GameObject::Create("Overlay")->AddComponent<OpponentSquadController>();
    ASSERT_TRUE(PumpUntil([this] { return !seen.empty(); }));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests().at(0).Param("req"), "team_detail");
    EXPECT_EQ(server.Requests().at(0).Param("team"), "club-7");
    EXPECT_THAT(seen, ElementsAre("opponent"));
    ASSERT_TRUE(Core::GameData->nextOpponentTeam);
    EXPECT_EQ(Core::GameData->nextOpponentTeam->Id, "club-7");

    // Without a match left to play there is no opponent, and nobody is asked.
    match->Finished = true;
    seen.clear();
    // The check follows without pumping, so the overlay has to react within the trigger itself.
    Core::events->Trigger(EventSystems::DataReceived::CalendarDataReceived{});
    EXPECT_THAT(seen, ElementsAre("opponent"));
    // The club-7 cached in the first half must be dropped, not left behind as a stale opponent.
    EXPECT_FALSE(Core::GameData->nextOpponentTeam);
    EXPECT_EQ(server.Requests().size(), 1u);
}

} // namespace
