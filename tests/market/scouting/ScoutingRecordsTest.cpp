/*
 * Checks how scouting lists, the answers to speeding them up, and daily player offers are read
 * from JSON, and which origin their players end up with. The readers mark the players whose origin
 * follows from the kind of answer. The opponent in a daily offer is different: the reader leaves
 * him unmarked, and MarkOpponent settles his origin afterwards from the user's club id. Fixture
 * files supply the good answers, and With changes one field for a failing or partial case.
 */
#include "market/offers/DailyPlayerOfferDeserializer.h"
#include "market/offers/DailyPlayerOfferModel.h"
#include "market/scouting/ScoutingDeserializer.h"
#include "market/scouting/ScoutingSpeedUpResultDeserializer.h"
#include "platform/json/DateTime.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

namespace {

using Origin = PlayerModel::Origin;
using State = DailyPlayerOfferModel::State;

class ScoutingRecordsTest : public RecordsFixture {};

// The origin decides how a player is treated later, so the mark has to be present on full lists
// and on lists that lost a bad entry.
TEST_F(ScoutingRecordsTest, ScoutingListsMarkEveryPlayerAsScouted)
{
    ScoutingDeserializer deserializer;
    ExpectCases<ScoutingModel>(deserializer,
        {
            {"full answer", Fixture("scouting.json"), "",
                [](const ScoutingModel& m) {
                    EXPECT_EQ(platform::json::FormatDateTime(m.NextScoutingAtDate), "2026-03-14 18:30:00.000");
                    EXPECT_EQ(m.SpeedUpPrice, 4);
                    // The size is required before the index below is used. The list here is a
                    // plain member and cannot be null, so an empty answer gives an empty list.
                    ASSERT_EQ(m.Players.size(), 3u);
                    EXPECT_EQ(m.Players[1]->Name, "Okafor, Dayo");
                    for (const auto& p : m.Players) EXPECT_EQ(p->ServerOrigin, Origin::SCOUTING);
                }},
            {"empty list", With("scouting.json", "players", "[]"), "",
                [](const ScoutingModel& m) { EXPECT_TRUE(m.Players.empty()); }},
            {"bad player dropped alone", With("scouting.json", "players", R"([{"id":"a","positions":{}},{"id":"b"}])"),
                "Error deserializing ScoutingModel: ",
                [](const ScoutingModel& m) {
                    // The entry with an object for its positions is dropped with a message, and
                    // the remaining player still gets the scouting mark. Leaving out the players
                    // field altogether refuses the answer instead.
                    ASSERT_EQ(m.Players.size(), 1u);
                    EXPECT_EQ(m.Players[0]->ServerOrigin, Origin::SCOUTING);
                }},
            {"missing players", With("scouting.json", "players", ""), "Error deserializing ScoutingModel: ", nullptr},
            {"bad date", With("scouting.json", "next_scouting_at_date", R"("soon")"),
                "Error deserializing ScoutingModel: ", nullptr},
            {"empty text", "", "Error deserializing ScoutingModel: json object is missing", nullptr},
            {"badly formed", R"({"players":[{"id":"a"},)", "Error deserializing ScoutingModel: ", nullptr},
        });
    // A good list wrapped in brackets is a parse error, as the reader accepts a single object
    // only.
    EXPECT_EQ(
        ReadList(deserializer, "[" + Fixture("scouting.json") + "]").status, platform::json::ParseStatus::PARSE_ERROR);
}

// The answer holds a whole scouting list inside it, so the marking of players has to work for the
// nested list as well.
TEST_F(ScoutingRecordsTest, SpeedUpAnswersCarryTheirListAndCost)
{
    ScoutingSpeedUpResultDeserializer deserializer;
    ExpectCases<ScoutingSpeedUpResultModel>(deserializer,
        {
            {"full answer", Fixture("scouting_speed_up.json"), "",
                [](const ScoutingSpeedUpResultModel& m) {
                    // Two prices that are easy to confuse: 4 is the cost carried by this answer,
                    // while 6 is the speed-up price inside the new list.
                    EXPECT_EQ(m.HardCoinCost, 4);
                    EXPECT_EQ(m.Scouting.SpeedUpPrice, 6);
                    ASSERT_EQ(m.Scouting.Players.size(), 1u);
                    // The nested list gets the same mark as one read on its own.
                    EXPECT_EQ(m.Scouting.Players[0]->ServerOrigin, Origin::SCOUTING);
                }},
            {"without a list", With("scouting_speed_up.json", "scouting", ""),
                "Error deserializing ScoutingSpeedUpResultModel: ", nullptr},
            {"empty text", "", "Error deserializing ScoutingSpeedUpResultModel: json object is missing", nullptr},
        });
}

// An offer involves three players, and the reader can tell the origin of two of them from their
// role alone.
TEST_F(ScoutingRecordsTest, DailyOffersMarkTheLocalAndOfferedPlayers)
{
    DailyPlayerOfferDeserializer deserializer;
    ExpectCases<DailyPlayerOfferModel>(deserializer,
        {
            {"full answer", Fixture("daily_player_offer.json"), "",
                [](const DailyPlayerOfferModel& m) {
                    // Both dates are optional and are dereferenced below, so their presence is
                    // required first.
                    ASSERT_TRUE(m.NextOfferAtDate && m.OfferFinishesAtDate);
                    EXPECT_EQ(platform::json::FormatDateTime(*m.NextOfferAtDate), "2026-03-15 00:00:00.000");
                    EXPECT_EQ(m.OfferState, State::LIVE);
                    // The three players are optional too, and a fatal failure here keeps the next
                    // lines from using a null pointer.
                    ASSERT_TRUE(m.LocalPlayer && m.OponentPlayer && m.OfferedPlayer);
                    EXPECT_EQ(m.LocalPlayer->ServerOrigin, Origin::CURRENT_CLUB);
                    EXPECT_EQ(m.OfferedPlayer->ServerOrigin, Origin::DAILY_PLAYER_OFFER);
                    // The opponent's mark needs the user's club, which the reader does not see.
                    EXPECT_EQ(m.OponentPlayer->ServerOrigin, Origin::UNDEFINED);
                }},
            {"state by number", With("daily_player_offer.json", "state", "1"), "",
                [](const DailyPlayerOfferModel& m) { EXPECT_EQ(m.OfferState, State::PURCHASED); }},
            {"no players, no dates", R"({"state":"EXPIRED"})", "",
                [](const DailyPlayerOfferModel& m) {
                    // With only a state in the answer, dates and players stay empty and no message
                    // is given. A date that is present but unreadable is refused, so absent and
                    // bad are kept apart.
                    EXPECT_FALSE(m.NextOfferAtDate);
                    EXPECT_FALSE(m.OfferedPlayer);
                    EXPECT_EQ(m.OfferState, State::EXPIRED);
                }},
            {"bad date", With("daily_player_offer.json", "remove_date", R"("tomorrow")"),
                "Error deserializing DailyPlayerOfferModel: ", nullptr},
            {"empty text", "", "Error deserializing DailyPlayerOfferModel: json object is missing", nullptr},
        });
}

TEST_F(ScoutingRecordsTest, TheOpponentIsTheUsersOwnOnlyWhenHisClubIsTheUsers)
{
    // The user's club is club-9 throughout. The same id gives the current club, another id gives
    // another club, and an opponent with no team at all also counts as belonging to another club.
    const struct {
        const char* clubId;
        Origin expected;
    } cases[] = {{"club-9", Origin::CURRENT_CLUB}, {"club-1", Origin::OTHER_CLUB}, {nullptr, Origin::OTHER_CLUB}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clubId ? c.clubId : "no club");
        // A new offer for each case starts without a mark, so a result cannot carry over from the
        // case before.
        DailyPlayerOfferModel offer;
        offer.OponentPlayer = std::make_shared<PlayerModel>();
        // Without an id the team pointer stays null, which MarkOpponent has to accept.
        if (c.clubId) {
            offer.OponentPlayer->SimplifiedTeam = std::make_shared<TeamModel>();
            offer.OponentPlayer->SimplifiedTeam->Id = c.clubId;
        }
        // The offer is changed in place. This step has to follow reading, because until then the
        // opponent's origin is undefined.
        DailyPlayerOfferModel::MarkOpponent(offer, "club-9");
        EXPECT_EQ(offer.OponentPlayer->ServerOrigin, c.expected);
    }
}

} // namespace
