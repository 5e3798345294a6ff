/*
 * Checks how two kinds of player offer are read from JSON: a set of promises and a single special
 * player. Both go through ExpectCases with a fixture file in which With replaces one field, so a
 * case differs from the good answer in one place only. The promises reader marks its players with
 * their origin, while the special offer reader leaves the origin undefined. Bad fields refuse the
 * whole offer, except for a bad player inside the promises list, which is dropped alone.
 */
#include "market/offers/PromisesDeserializer.h"
#include "market/offers/PromisesOfferModel.h"
#include "market/offers/SpecialPlayerOfferDeserializer.h"
#include "market/offers/SpecialPlayerOfferModel.h"
#include "platform/json/DateTime.h"
#include "squad/models/PlayerModel.h"
#include "support/RecordsFixture.h"

#include <gmock/gmock.h>

namespace {

using Origin = PlayerModel::Origin;

class OfferRecordsTest : public RecordsFixture {};

// The mark is set by the reader and does not come from a player's own text, so it is checked on
// the whole list.
TEST_F(OfferRecordsTest, PromisesFixturesMarkEveryPlayerAsAPromise)
{
    PromisesDeserializer deserializer;
    // Rows give a name, the text, the message expected and a check. A row with both a message and
    // a check expects a usable model in spite of the complaint.
    ExpectCases<PromisesOfferModel>(deserializer,
        {
            {"full answer", Fixture("promises_offer.json"), "",
                [](const PromisesOfferModel& m) {
                    EXPECT_EQ(platform::json::FormatDateTime(m.NextPlayersAtDate), "2026-03-14 18:30:00.000");
                    // The list is held by pointer, so it is checked before use. A fatal assertion
                    // leaves only this lambda, which is enough to keep the lines after it from a
                    // null list.
                    ASSERT_TRUE(m.Players);
                    ASSERT_EQ(m.Players->size(), 2u);
                    EXPECT_EQ((*m.Players)[0]->Name, "Fennick, Ros");
                    EXPECT_EQ((*m.Players)[1]->HardCoinPrice, 30);
                    for (const auto& p : *m.Players) EXPECT_EQ(p->ServerOrigin, Origin::PROMISES);
                }},
            {"zero date", With("promises_offer.json", "next_players_at_date", R"("0000-00-00 00:00:00")"), "",
                [](const PromisesOfferModel& m) { EXPECT_EQ(m.NextPlayersAtDate, DateTime{}); }},
            {"empty set", With("promises_offer.json", "players", "[]"), "",
                [](const PromisesOfferModel& m) {
                    // An empty set is a valid answer and gives a list with no players. A missing
                    // set is an error, so the two must not be treated alike.
                    ASSERT_TRUE(m.Players);
                    EXPECT_TRUE(m.Players->empty());
                }},
            {"bad player dropped alone",
                With("promises_offer.json", "players", R"([{"id":"a","positions":{}},{"id":"b","foot":"Left"}])"),
                "Error deserializing PromisesOfferModel: ",
                [](const PromisesOfferModel& m) {
                    ASSERT_TRUE(m.Players);
                    // Player a has an object where its positions belong and is left out, so b
                    // moves to index 0. Unlike daily rewards, the list closes up, because a place
                    // in it carries no meaning here.
                    ASSERT_EQ(m.Players->size(), 1u);
                    EXPECT_EQ((*m.Players)[0]->Id, "b");
                }},
            {"missing players", With("promises_offer.json", "players", ""),
                "Error deserializing PromisesOfferModel: ", nullptr},
            {"wrong type", With("promises_offer.json", "players", R"({"id":"a"})"),
                "Error deserializing PromisesOfferModel: ", nullptr},
            {"bad date", With("promises_offer.json", "next_players_at_date", R"("soon")"),
                "Error deserializing PromisesOfferModel: ", nullptr},
            {"empty text", "", "Error deserializing PromisesOfferModel: json object is missing", nullptr},
            {"badly formed", R"({"players":[{"id":"a"},)", "Error deserializing PromisesOfferModel: ", nullptr},
        });
    // This reader handles one offer, not a list of them. Even a good offer wrapped in brackets
    // gives no model and a parse error.
    const auto list = ReadList(deserializer, "[" + Fixture("promises_offer.json") + "]");
    EXPECT_FALSE(list.model);
    EXPECT_EQ(list.status, platform::json::ParseStatus::PARSE_ERROR);
}

// The table follows the same row layout as the promises one, with a single player in place of a
// list.
TEST_F(OfferRecordsTest, SpecialPlayerOfferFixturesLeaveThePlayerWithoutOrigin)
{
    SpecialPlayerOfferDeserializer deserializer;
    ExpectCases<SpecialPlayerOfferModel>(deserializer,
        {
            {"full answer", Fixture("special_player_offer.json"), "",
                [](const SpecialPlayerOfferModel& m) {
                    EXPECT_EQ(m.Title, "A star for your club");
                    EXPECT_EQ(m.BackgroundImageUrl, "https://pictures.example.invalid/offer.png");
                    EXPECT_EQ(m.HardCoinPrice, 150);
                    // The player is optional, so the pointer is checked before its fields are
                    // read.
                    ASSERT_TRUE(m.Player);
                    EXPECT_EQ(m.Player->Uid, "u-77");
                    EXPECT_EQ(m.Player->CurrentPositionInField, PlayerModel::PlayerPosition::NOT_CALLED);
                    EXPECT_EQ(m.Player->OrderOutOfField, -10);
                    // The reader sets no origin here, so code that needs one for this player has
                    // to set it itself.
                    EXPECT_EQ(m.Player->ServerOrigin, Origin::UNDEFINED);
                }},
            {"missing player", With("special_player_offer.json", "player", ""), "",
                [](const SpecialPlayerOfferModel& m) { EXPECT_FALSE(m.Player); }},
            {"empty title", With("special_player_offer.json", "title", R"("")"), "",
                [](const SpecialPlayerOfferModel& m) { EXPECT_EQ(m.Title, ""); }},
            {"wrong type", With("special_player_offer.json", "hard_coin_price", R"("many")"),
                "Error deserializing SpecialPlayerOfferModel: ", nullptr},
            {"unknown position of the player",
                With("special_player_offer.json", "player", R"({"id":"p","current_position":"LIBERO"})"),
                "Error deserializing SpecialPlayerOfferModel: ", nullptr},
            {"empty text", "", "Error deserializing SpecialPlayerOfferModel: json object is missing", nullptr},
            {"badly formed", "{\"title\":\"x\"", "Error deserializing SpecialPlayerOfferModel: ", nullptr},
        });
}

} // namespace
