/*
 * Checks how live match messages are read from JSON and how the resulting models classify error
 * codes and events. The reading tests pass tables to ExpectCases, where a row holds a name, the
 * input, the warning text and a check of the record, or nullptr when there is no record to look
 * at. The other tests call the models directly. Those on IsFromLocalTeam also depend on shared
 * state: the user's team in Core::GameData and the tutorial step that is current at the time of
 * the call.
 */
#include "competitions/matches/MatchModel.h"
#include "core/locator/Core.h"
#include "livematch/records/LiveMatchSocketErrorDeserializer.h"
#include "livematch/records/LiveMatchSocketFinishedDeserializer.h"
#include "livematch/records/LiveMatchSocketSynchDeserializer.h"
#include "livematch/records/LiveMatchStateDeserializer.h"
#include "server/gamedata/GameData.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/RecordsFixture.h"
#include "support/TutorialAtStep.h"

#include <gmock/gmock.h>

namespace {

using Event = MatchSocketMinuteStatusModel::MatchSocketEvent;

class LiveMatchRecordsTest : public RecordsFixture {};

// The rows differ in how far the damage reaches. A bad entry in the events list costs that one
// minute, while a wrong type at the top level, empty text or broken JSON costs the whole chunk.
TEST_F(LiveMatchRecordsTest, ChunkFixturesReadToAChunkOrToOneWarning)
{
    LiveMatchSocketSynchDeserializer deserializer;
    ExpectCases<LiveMatchSocketSynchModel>(deserializer,
        {
            {"full answer", Fixture("live_match_chunk.json"), "",
                [](const LiveMatchSocketSynchModel& c) {
                    EXPECT_EQ(c.CurrentMatchMinute, 10);
                    ASSERT_EQ(c.Events.size(), 3u);
                    const auto& goal = c.Events[0];
                    EXPECT_EQ(goal.TeamsStats.homeTeamStats.Shots, 2);
                    EXPECT_EQ(goal.TeamsStats.awayTeamStats.Possession, 48);
                    EXPECT_EQ(goal.Event.EventType, MatchEvent::GOAL_SUCCESS);
                    EXPECT_EQ(goal.Event.InvolvedRivalPlayerId, "g2");
                    // The event's kind is read by its name as well.
                    EXPECT_EQ(c.Events[1].Event.EventType, MatchEvent::CORNER);
                    EXPECT_EQ(c.Events[2].Event.EventType, MatchEvent::GENERIC);
                    // An event without ids still prints every label with nothing after it, and the
                    // text opens with a line break.
                    EXPECT_EQ(c.Events[2].ToString(),
                        "\nMinute: 8\nEvent type: GENERIC\nTeamID: \nPrimary Player: "
                        "\nSecondary Player: \nRival Player: ");
                    ASSERT_TRUE(c.TeamHomeUpdate);
                    // The fixture updates the home side alone. The other side must stay empty, so
                    // that a reader can tell "no update" from an update with default values.
                    EXPECT_FALSE(c.TeamAwayUpdate);
                    const auto& home = *c.TeamHomeUpdate;
                    ASSERT_EQ(home.PlayersUpdated.size(), 2u);
                    EXPECT_FLOAT_EQ(home.PlayersUpdated[0].Condition, 81.5f);
                    EXPECT_EQ(home.PlayersUpdated[0].Captain, 1);
                    EXPECT_EQ(home.PlayersUpdated[0].CurrentPositionInField, PlayerModel::PlayerPosition::ST);
                    // The bench is a position like the others, so a player who is not on the pitch
                    // is recognised by this value.
                    EXPECT_EQ(home.PlayersUpdated[1].CurrentPositionInField, PlayerModel::PlayerPosition::BENCH);
                    ASSERT_TRUE(home.BoostUpdate);
                    EXPECT_EQ(home.BoostUpdate->BoostType, 2);
                    EXPECT_EQ(home.BoostUpdate->BoostEndingMinute, 20);
                    ASSERT_EQ(home.Substitutions.size(), 1u);
                    EXPECT_EQ(home.Substitutions[0].playerOutId, "p4");
                    EXPECT_EQ(home.TeamTactics.Intensity, TeamModel::TacticalIntensity::High);
                    EXPECT_EQ(home.TeamTactics.PlayOffsideTrap, TeamModel::TacticalPlayOffsideTrap::No);
                }},
            {"no team updates", Edit(With("live_match_chunk.json", "teamHome", ""), "teamAway", ""), "",
                [](const LiveMatchSocketSynchModel& c) {
                    // The minutes do not depend on the team updates: the fixture's three events
                    // are still there when both updates are gone.
                    EXPECT_EQ(c.Events.size(), 3u);
                    EXPECT_FALSE(c.TeamHomeUpdate);
                    EXPECT_FALSE(c.TeamAwayUpdate);
                }},
            {"bad minute dropped alone",
                With("live_match_chunk.json", "events", R"([{"minute":1,"highlight":{"type":"GOAL?"}},{"minute":2}])"),
                "Error deserializing LiveMatchSocketSynchModel: ",
                [](const LiveMatchSocketSynchModel& c) {
                    // "GOAL?" is not the name of an event kind, so minute 1 is dropped, and the
                    // one entry left must be minute 2.
                    ASSERT_EQ(c.Events.size(), 1u);
                    EXPECT_EQ(c.Events[0].Minute, 2);
                }},
            {"unknown event kept with its minute",
                With("live_match_chunk.json", "events", R"([{"minute":1,"highlight":{"type":99}},{"minute":2}])"),
                "[JSON] LiveMatchSocketSynchModel: unknown enum value 99 at 'events[0].highlight.type', kept as its "
                "number.",
                [](const LiveMatchSocketSynchModel& c) {
                    // A number outside the enum is treated more mildly than an unknown name: 99
                    // survives the cast back to int, and its minute stays in the list.
                    ASSERT_EQ(c.Events.size(), 2u);
                    EXPECT_EQ(static_cast<int>(c.Events[0].Event.EventType), 99);
                    // A kind that is kept without being known belongs to neither group, so code
                    // that branches on these two calls treats it as an ordinary event.
                    EXPECT_FALSE(c.Events[0].Event.IsHighlightEvent());
                    EXPECT_FALSE(c.Events[0].Event.IsSpecialEvent());
                }},
            {"wrong type", With("live_match_chunk.json", "minute", R"("ten")"),
                "Error deserializing LiveMatchSocketSynchModel: ", nullptr},
            {"empty text", "", "Error deserializing LiveMatchSocketSynchModel: json object is missing", nullptr},
            {"badly formed", R"({"minute":5,"events":[{)", "Error deserializing LiveMatchSocketSynchModel: ", nullptr},
        });
    // The root has to be an object; a list gives no model even though it is well-formed JSON.
    EXPECT_FALSE(ReadList(deserializer, "[]").model);
}

TEST_F(LiveMatchRecordsTest, MessageFixturesReadToARecordOrToOneWarning)
{
    LiveMatchSocketErrorDeserializer errors;
    ExpectCases<LiveMatchSocketErrorModel>(errors,
        {
            {"full answer", R"({"code":99,"message":"Try later"})", "",
                [](const LiveMatchSocketErrorModel& e) {
                    EXPECT_EQ(e.ErrorCode, 99);
                    // The text is read whatever the code is. Whether the user gets to see it is a
                    // separate decision, made by ShowsServerMessage: for 99 it says no.
                    EXPECT_EQ(e.ErrorMessage, "Try later");
                }},
            {"wrong type", R"({"code":"two"})", "Error deserializing LiveMatchSocketErrorModel: ", nullptr},
            {"empty text", "", "Error deserializing LiveMatchSocketErrorModel: json object is missing", nullptr},
        });
    // An empty winner is a valid answer and still gives a record, with an empty WinnerId. Text
    // that breaks off before the value does not.
    LiveMatchSocketFinishedDeserializer finished;
    ExpectCases<LiveMatchSocketFinishedModel>(finished,
        {
            {"winner", R"({"winner":"t1"})", "", [](const auto& f) { EXPECT_EQ(f.WinnerId, "t1"); }},
            {"no winner", R"({"winner":""})", "", [](const auto& f) { EXPECT_EQ(f.WinnerId, ""); }},
            {"badly formed", R"({"winner":)", "Error deserializing LiveMatchSocketFinishedModel: ", nullptr},
        });
    // A state may come as a number or as a name, so 2 reads as LIVE. The unlisted number 3 is kept
    // with a warning, while a list in its place is a type error and leaves no record.
    LiveMatchStateDeserializer states;
    ExpectCases<LiveMatchStateModel>(states,
        {
            {"by number", R"({"state":2})", "", [](const auto& s) { EXPECT_EQ(s.State, LiveMatchState::LIVE); }},
            {"by name", R"({"state":"ABOUT_TO_START"})", "",
                [](const auto& s) { EXPECT_EQ(s.State, LiveMatchState::ABOUT_TO_START); }},
            {"unknown state kept", R"({"state":3})",
                "[JSON] LiveMatchStateModel: unknown enum value 3 at 'state', kept as its number.",
                [](const auto& s) { EXPECT_EQ(static_cast<int>(s.State), 3); }},
            {"state of the wrong type", R"({"state":[3]})", "Error deserializing LiveMatchStateModel: ", nullptr},
            {"empty text", "", "Error deserializing LiveMatchStateModel: json object is missing", nullptr},
        });
}

TEST_F(LiveMatchRecordsTest, ErrorCodesWithATextForTheUser)
{
    // The range runs past the highest shown code, 6, and includes the gap at 4 and 5, so a check
    // written as "up to 6" would fail here.
    for (int code = 0; code <= 15; ++code) {
        const bool shown = code == 1 || code == 2 || code == 3 || code == 6;
        EXPECT_EQ(LiveMatchSocketErrorModel::ShowsServerMessage(code), shown) << code;
    }
    EXPECT_FALSE(LiveMatchSocketErrorModel::ShowsServerMessage(99));
}

TEST_F(LiveMatchRecordsTest, HighlightAndSpecialEventKinds)
{
    // The kinds are written as numbers, so renumbering MatchEvent fails this test even if the two
    // methods still name the right members. The groups do not overlap, and 0, 4 and 10 to 22
    // belong to neither.
    for (int type = 0; type <= 23; ++type) {
        Event e;
        e.EventType = static_cast<MatchEvent>(type);
        const bool highlight = type == 5 || type == 6 || type == 7 || type == 8 || type == 9 || type == 23;
        const bool special = type == 1 || type == 2 || type == 3;
        EXPECT_EQ(e.IsHighlightEvent(), highlight) << type;
        EXPECT_EQ(e.IsSpecialEvent(), special) << type;
    }
}

// Sets up a user whose team is "u1" with the single player "mine". The expectations rest on these
// two ids: a team id can match the user's, and a player id can show whether the event really is
// the user's.
class IsFromLocalTeamTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        Core::GameData = std::make_shared<GameData>();
        Core::GameData->Team = std::make_shared<TeamModel>();
        Core::GameData->Team->Id = "u1";
        auto own = std::make_shared<PlayerModel>();
        own->Id = "mine";
        Core::GameData->Team->Players.push_back(own);
    }

    // Each side gets a team model of its own that carries just an id, so the result cannot come
    // from other team data.
    static MatchModel Between(std::string local, std::string away)
    {
        MatchModel match;
        match.LocalTeam.Info = std::make_shared<TeamModel>();
        match.LocalTeam.Info->Id = std::move(local);
        match.AwayTeam.Info = std::make_shared<TeamModel>();
        match.AwayTeam.Info->Id = std::move(away);
        return match;
    }

    // Leaving out the player gives an event with an empty primary id, as for events that concern a
    // team as a whole.
    static Event By(std::string team, std::string primary = "")
    {
        Event e;
        e.InvolvedTeamId = std::move(team);
        e.InvolvedPrimaryPlayerId = std::move(primary);
        return e;
    }
};

// The basic rule is negative: an event is local unless its team id is the away side's. The squad
// is needed only when both sides come down to the same id.
TEST_F(IsFromLocalTeamTest, TheAwayIdDecidesAndABotsOwnPlayersBreakTheTie)
{
    // Without a match there is no home side to belong to, so the answer is false.
    EXPECT_FALSE(By("x").IsFromLocalTeam(nullptr));

    const MatchModel league = Between("h1", "a1");
    EXPECT_TRUE(By("h1").IsFromLocalTeam(&league));
    // An empty team id differs from "a1", so under the basic rule it counts as local.
    EXPECT_TRUE(By("").IsFromLocalTeam(&league));
    EXPECT_FALSE(By("a1").IsFromLocalTeam(&league));

    // A tour bot at home carries the user's id once its prefix is gone.
    const MatchModel tour = Between("ft_bot_u1", "u1");
    // "u1" is the away id but also what remains of "ft_bot_u1", so the team id alone cannot
    // decide. "bot-player" is not in the user's squad, which makes the event the home bot's;
    // "mine" is, which makes it the away side's.
    EXPECT_TRUE(By("u1", "bot-player").IsFromLocalTeam(&tour));
    EXPECT_FALSE(By("u1", "mine").IsFromLocalTeam(&tour));
    // The full bot id is not the away id, so there is no tie, and the user's player does not
    // change the result.
    EXPECT_TRUE(By("ft_bot_u1", "mine").IsFromLocalTeam(&tour));

    const MatchModel otherBot = Between("ft_bot_z9", "u1");
    // Without its prefix this bot is "z9", not "u1". There is no tie, the away id decides, and the
    // unknown player makes no difference.
    EXPECT_FALSE(By("u1", "bot-player").IsFromLocalTeam(&otherBot));
}

// In the tutorial match only the user's own events are the home side's, whatever id the scripted
// opponent carries; an event without a team is nobody's.
TEST_F(IsFromLocalTeamTest, InTheTutorialMatchOnlyTheUsersEventsAreLocal)
{
    // From here on the tutorial is at a match step, which switches IsFromLocalTeam to the stricter
    // rule of comparing with the user's id.
    testsupport::TutorialAtStep tutorial(app, TutorialStep::Id::START_MATCH);
    const MatchModel match = Between("u1", "tutorial_rival");
    EXPECT_TRUE(By("u1").IsFromLocalTeam(&match));
    EXPECT_FALSE(By("tutorial_rival").IsFromLocalTeam(&match));
    // This id belongs to neither team of the match. The basic rule would call it local because it
    // is not the away id; the tutorial rule does not.
    EXPECT_FALSE(By("tutorial_home").IsFromLocalTeam(&match));
    EXPECT_FALSE(By("").IsFromLocalTeam(&match));
    EXPECT_FALSE(By("u1").IsFromLocalTeam(nullptr));

    // Outside the match steps the away id decides again.
    tutorial.Go(TutorialStep::Id::FOCUS_HOME);
    EXPECT_TRUE(By("tutorial_home").IsFromLocalTeam(&match));
    EXPECT_TRUE(By("").IsFromLocalTeam(&match));
    EXPECT_FALSE(By("tutorial_rival").IsFromLocalTeam(&match));
}

} // namespace
