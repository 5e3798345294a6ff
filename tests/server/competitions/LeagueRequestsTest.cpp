/*
 * Drives LeagueInteractor against a fake server and writes each league event it publishes into
 * `seen` as a short string, so a test can compare what arrived and in which order. A fetch either
 * sends a request or replays a cached record; the number of requests sent and the identity of the
 * model in `last` tell the two apart. The interactor's two caches are static and outlive the
 * fixture, so they are emptied both before and after a test.
 */
#include "../stadium/ClubRequestsFixture.h"

#include "competitions/competitions/CompetitionModel.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "server/competitions/LeagueInteractor.h"

#include <gmock/gmock.h>
#include <optional>

using testing::ElementsAre;
using testsupport::FakeResponse;

namespace {

class LeagueRequestsTest : public ClubRequestsFixture {
public:
    // An event without a league is recorded as well, as "league none"; this is how a test sees
    // that an unreadable answer was still reported. `last` keeps the model itself, so that two
    // answers can be compared by pointer.
    void OnLeague(const EventSystems::DataReceived::LeagueDataReceived& e)
    {
        seen.push_back(e.League ? "league " + e.League->Id : "league none");
        last = e.League;
    }
    void OnOthers(const EventSystems::DataReceived::OthersLeagueDataReceived& e)
    {
        seen.push_back(e.League ? "others " + e.League->Id : "others none");
    }

protected:
    void SetUp() override
    {
        ClubRequestsFixture::SetUp();
        // The caches are the process's; each test starts without them.
        LeagueInteractor::leaguesCache.reset();
        LeagueInteractor::userLeaguesCache.reset();
        Keep(Core::events->Subscribe(EventSystems::Callback<&LeagueRequestsTest::OnLeague>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&LeagueRequestsTest::OnOthers>(this)));
        AnswerWith("league_detail", "league_detail.json");
        AnswerWith("cup_detail", "cup_detail.json");
        interactor.emplace();
        interactor->StartInteracting();
    }

    void TearDown() override
    {
        LeagueInteractor::leaguesCache.reset();
        LeagueInteractor::userLeaguesCache.reset();
        ClubRequestsFixture::TearDown();
    }

    // `count` is the total since the test began, as `seen` is not cleared in between. The second
    // pump has a condition that cannot come true, so it runs to its limit and gives a surplus
    // event the chance to show up.
    void AwaitEvents(std::size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] { return seen.size() >= count; }));
        PumpUntil([] { return false; }, 10);
    }

    // Made once the settings are read: its addresses are built with it.
    std::optional<LeagueInteractor> interactor;
    std::vector<std::string> seen;
    std::shared_ptr<CompetitionModel> last;
};

TEST_F(LeagueRequestsTest, TheOwnLeagueIsServedFromItsCacheUntilItIsOlderThanTheCacheTime)
{
    interactor->FetchLeague("lg-3", caller);
    AwaitEvents(1);
    EXPECT_THAT(caller->outcomes, ElementsAre("success"));
    EXPECT_EQ(server.Requests().back().Param("id"), "lg-3");
    const auto first = last;

    // Exactly the cache time old: still the cached record, half a second later, and no answer.
    Pass(5 * 60);
    caller->outcomes.clear();
    interactor->FetchLeague("lg-3", caller);
    Pass(0.4);
    EXPECT_EQ(seen.size(), 1u);
    Pass(0.2);
    EXPECT_THAT(seen, ElementsAre("league lg-3", "league lg-3"));
    EXPECT_EQ(last, first);
    EXPECT_EQ(Sent("league_detail"), 1u);
    EXPECT_TRUE(caller->outcomes.empty());

    // The passes now add up to 300 + 0.4 + 0.2 + 1.0 = 301.6 seconds, beyond the 300 of the cache
    // time, so a new request and a new model are due.
    Pass(1.0);
    interactor->FetchLeague("lg-3", caller);
    AwaitEvents(3);
    EXPECT_EQ(Sent("league_detail"), 2u);
    EXPECT_NE(last, first);

    // The season restart or the after-match update empties the cache.
    LeagueInteractor::ClearAllUserLeaguesCache();
    interactor->FetchLeagueCup("cup-8", caller);
    interactor->FetchLeague("lg-3", caller);
    // The cup's answer lands in `seen` too: three events so far plus one for each of these two
    // fetches.
    AwaitEvents(5);
    EXPECT_EQ(Sent("league_detail"), 3u);
    EXPECT_EQ(Sent("cup_detail"), 1u);
}

TEST_F(LeagueRequestsTest, AnotherClubsLeagueIsCachedForGood)
{
    interactor->FetchOtherTeamsLeague("lg-3", caller);
    AwaitEvents(1);
    Pass(60 * 60);
    // Nothing is pumped between this call and the check, so the event has to be published inside
    // the call, whereas the cached own league comes after a delay.
    interactor->FetchOtherTeamsLeague("lg-3", caller);
    EXPECT_THAT(seen, ElementsAre("others lg-3", "others lg-3")) << "at once, from the cache";
    EXPECT_EQ(Sent("league_detail"), 1u);
    EXPECT_FALSE(LeagueInteractor::userLeaguesCache) << "the caches are kept apart";
}

TEST_F(LeagueRequestsTest, RefusedAndUnreadableAnswersCacheNothing)
{
    server.Answer("league_detail", FakeResponse::Json(FixtureText("league_detail_refused.json")));
    interactor->FetchLeague("lg-3", caller);
    // A refusal publishes no event, so the wait is on the caller's outcome instead.
    Settle(caller);
    EXPECT_THAT(caller->outcomes, ElementsAre("error 7 Parameter not found"));
    EXPECT_TRUE(seen.empty());

    // Valid JSON, but an array where an object is expected.
    server.Answer("league_detail", FakeResponse::Json("[1]"));
    interactor->FetchLeague("", caller);
    AwaitEvents(1);
    EXPECT_THAT(seen, ElementsAre("league none"));
    EXPECT_EQ(server.Requests().back().Param("id"), "");
    EXPECT_TRUE(!LeagueInteractor::userLeaguesCache || LeagueInteractor::userLeaguesCache->empty());
}

TEST_F(LeagueRequestsTest, TheTutorialLeagueComesFromItsFileWithThePlayersClubFirst)
{
    TutorialRunning();
    platform::engine::GameObject::Create("Assets")->AddComponent<StreamingAssetsLoader>();
    Core::GameData->Team->CrestCustomizationId = "crest-4";
    // The second round shows that a repeated fetch again publishes the file's league without a
    // request.
    for (int i = 0; i < 2; ++i) {
        interactor->FetchLeague("lg-3", caller);
        AwaitEvents(static_cast<std::size_t>(i + 1));
    }
    EXPECT_THAT(seen, ElementsAre("league tutorial_league", "league tutorial_league"));
    ASSERT_TRUE(last && !last->Standings.empty());
    EXPECT_EQ(last->Standings[0]->Id, "club-1");
    EXPECT_EQ(last->Standings[0]->Name, "Club One");
    EXPECT_EQ(last->Standings[0]->CrestCustomizationId, "crest-4");
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(caller->outcomes.empty());
    EXPECT_FALSE(LeagueInteractor::userLeaguesCache);
}

} // namespace
