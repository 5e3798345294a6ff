/*
 * Calls the players interactor as the game would and checks the exact requests that reach a fake
 * server. Each test makes a call, waits until the caller's callback has an outcome, then inspects
 * the recorded query, method or body. Calls that must stay silent are pumped for a while and then
 * checked for the absence of both requests and outcomes. The last test needs no server: it builds
 * the line-up body directly and compares the text with its parsed JSON form.
 */
#include "PlayersTestFixture.h"

#include "club/training/TrainingCardModel.h"
#include "platform/json/Mapping.h"
#include "server/players/PlayersInteractor.h"

#include <gmock/gmock.h>

using testsupport::FakeResponse;
using testsupport::RecordedRequest;
using Origin = PlayerModel::Origin;

namespace {

class PlayersInteractorTest : public PlayersTestFixture {
protected:
    void SetUp() override
    {
        PlayersTestFixture::SetUp();
        interactor = std::make_unique<PlayersInteractor>();
        interactor->StartInteracting();
    }

    // The request the latest call sent, once its caller heard back.
    RecordedRequest SentOne()
    {
        // An outcome left from an earlier call would end this wait at once, so callers clear the
        // list before each further call.
        EXPECT_TRUE(PumpUntil([this] { return !caller->outcomes.empty(); }));
        const auto requests = server.Requests();
        // Compares with the server's total for the whole test, so a call that sends two requests
        // fails here, as does one that sends none.
        EXPECT_EQ(requests.size(), ++sentSoFar);
        // A failed EXPECT does not stop the test, so an empty list has to be handled before back()
        // is used.
        return requests.empty() ? RecordedRequest{} : requests.back();
    }

    std::size_t sentSoFar = 0;

    // The origin matters only for purchases, where it selects which request is sent; the other
    // calls in the table use the default.
    std::shared_ptr<PlayerModel> Player(const std::string& id, Origin origin = Origin::CURRENT_CLUB)
    {
        auto p = std::make_shared<PlayerModel>();
        p->Id = id;
        p->ServerOrigin = origin;
        return p;
    }

    std::unique_ptr<PlayersInteractor> interactor;
    std::shared_ptr<RecordingCallback> caller = std::make_shared<RecordingCallback>();
};

TEST_F(PlayersInteractorTest, EachGetRequestCarriesItsQueryAndTheIdEncoded)
{
    struct Case {
        const char* name;
        std::function<void(PlayersInteractor&, const std::shared_ptr<RecordingCallback>&)> send;
        std::string target;
    };
    // The table fixes the parameter order as well as the values. In the last row the id contains &
    // and =, which must arrive as %26 and %3D; unencoded, the text after the & would be read as a
    // second req parameter.
    const std::vector<Case> cases{
        {"renew", [this](auto& i, auto& c) { i.RenewPlayer(Player("7"), c); }, "req=player_renew&player=7"},
        {"sell", [this](auto& i, auto& c) { i.SellPlayer(Player("7"), c); }, "req=player_sell_now&id=7"},
        {"auction", [this](auto& i, auto& c) { i.SellPlayerOnAuction(Player("7"), 1.5f, c); },
            "req=player_sell_on_auction&id=7&price=1.5"},
        {"cancel auction", [this](auto& i, auto& c) { i.CancelPlayerOnAuction(Player("7"), c); },
            "req=player_cancel_sell_on_auction&id=7"},
        {"promise", [this](auto& i, auto& c) { i.PurchasePlayer(Player("7", Origin::PROMISES), c); },
            "req=player_promise_purchase&id=7"},
        {"scouting", [this](auto& i, auto& c) { i.PurchasePlayer(Player("7", Origin::SCOUTING), c); },
            "req=player_scout_purchase&id=7"},
        {"daily offer", [this](auto& i, auto& c) { i.PurchasePlayer(Player("7", Origin::DAILY_PLAYER_OFFER), c); },
            "req=daily_player_offer_purchase&id=7"},
        {"no offer", [this](auto& i, auto& c) { i.PurchasePlayer(Player("7", Origin::SPECIAL_PLAYER_OFFER), c); },
            "req=unknow&id=7"},
        {"hostile id", [this](auto& i, auto& c) { i.SellPlayer(Player("7&req=team_update"), c); },
            "req=player_sell_now&id=7%26req%3Dteam_update"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caller->outcomes.clear();
        c.send(*interactor, caller);
        const RecordedRequest sent = SentOne();
        EXPECT_EQ(sent.method, "GET");
        EXPECT_EQ(sent.path, "/src/api.php");
        // Cuts off everything up to and including the & before req, then compares the rest to its
        // end, so an extra trailing parameter fails too. If the marker is absent, npos + 1 wraps
        // to 0 and the whole target is compared, which fails without throwing.
        EXPECT_EQ(sent.target.substr(sent.target.find("&req=") + 1), c.target);
        EXPECT_EQ(sent.Header("Authorization-Token"), "token-1");
    }
}

TEST_F(PlayersInteractorTest, ALineUpBatchPostsEveryPlayerWholeAfterRepairingTheOrders)
{
    auto& squad = Core::GameData->Team->Players;
    // The orders 5 and 9 have gaps. The repair closes them while keeping their sequence, giving 0
    // and 1, and the player placed as GK gets -1 because he is on the field.
    squad[0]->OrderOutOfField = 5;
    squad[1]->OrderOutOfField = 9;
    squad[2]->CurrentPositionInField = PlayerModel::PlayerPosition::GK;
    interactor->UpdatePlayers({squad[1], nullptr, squad[2]}, caller);
    const RecordedRequest sent = SentOne();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.Param("req"), "player_update");
    const auto body = nlohmann::json::parse(sent.body);
    ASSERT_EQ(body["players"].size(), 3u);
    EXPECT_EQ(body["players"][0]["id"], "p2");
    EXPECT_EQ(body["players"][0]["order_out_of_field"], 1);
    // A null player is written as JSON null rather than skipped, so the later entries keep their
    // index.
    EXPECT_TRUE(body["players"][1].is_null());
    EXPECT_EQ(body["players"][2]["order_out_of_field"], -1);
    // This player was not in the batch, which shows that the repair runs over the whole squad and
    // changes the models themselves.
    EXPECT_EQ(squad[0]->OrderOutOfField, 0);
    EXPECT_THAT(caller->outcomes, testing::ElementsAre("success"));
}

TEST_F(PlayersInteractorTest, NothingIsSentForNoPlayersOrWhileTheTutorialRuns)
{
    // Made before the tutorial starts; afterwards the tutorial alone would explain the silence and
    // the empty list would go untested.
    interactor->UpdatePlayers({}, caller);
    TutorialRunning();
    interactor->UpdatePlayers(Core::GameData->Team->Players, caller);
    interactor->SellPlayer(nullptr, caller);
    PumpUntil([] { return false; }, 20);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(caller->outcomes.empty());
}

TEST_F(PlayersInteractorTest, PostBodiesOfTrainingSkillsAndName)
{
    TrainingCardModel card;
    card.Id = "98";
    interactor->TrainPlayers(card, {Core::GameData->Team->Players[0]}, true, caller);
    RecordedRequest sent = SentOne();
    EXPECT_EQ(sent.Param("req"), "training");
    auto body = nlohmann::ordered_json::parse(sent.body);
    EXPECT_EQ(body["team"], "club-1");
    // The bonus flag travels as the text "1", not as a JSON boolean.
    EXPECT_EQ(body["bonus"], "1");
    EXPECT_EQ(body["card"], "98");
    EXPECT_EQ(body["players"][0]["id"], "p1");

    caller->outcomes.clear();
    auto raised = Player("p2");
    raised->Goalkeeper = 1;
    raised->Strength = 11;
    interactor->UpdatePlayerSkills(40, raised, caller);
    sent = SentOne();
    EXPECT_EQ(sent.Param("req"), "player_personal_trainer");
    EXPECT_EQ(sent.Param("id"), "p2");
    // Compared as text, which pins the key order, the price as a string, and the skills left unset
    // being sent as 0.
    EXPECT_EQ(sent.body,
        R"({"price":"40","player":{"goalkeeper_skill":1,"defensive_skill":0,"attacking_skill":0,)"
        R"("shooting_skill":0,"freekick_skill":0,"mentality_skill":0,"passing_skill":0,"heading_skill":0,)"
        R"("speed_skill":0,"stamina_skill":0,"strength_skill":11}})");

    caller->outcomes.clear();
    // The quotes must be escaped in the body, while the comma passes through unchanged.
    raised->Name = "Doe, \"J\"";
    raised->Dorsal = 9;
    interactor->ChangePlayerNameAndDorsal(raised, caller);
    sent = SentOne();
    EXPECT_EQ(sent.Param("req"), "player_update_name_and_dorsal");
    EXPECT_EQ(sent.body, R"({"name":"Doe, \"J\"","dorsal":9})");
}

// The body is written as text; it must stay byte for byte what dumping the players' JSON trees
// gave, hostile names included, and read back as the same players.
TEST(PlayersInteractorBodyTest, TheLineUpBodyIsTheTreeFormOfEveryPlayer)
{
    std::string controls;
    // Starts at 1 because the zero character has its own entry among the names.
    for (int c = 1; c < 0x20; ++c) {
        controls += static_cast<char>(c);
    }
    // The literal is split before "ez" because a hex escape takes every hex digit that follows,
    // and the e would become part of \xb1. The name with a zero inside gives its length, 10, since
    // the constructor would otherwise stop after "nul".
    const std::vector<std::string> names{"Surname, Given", R"(Quote "The Wall" Keeper)", R"(Back\slash \" \\u0041)",
        controls + "\x7f",
        "M\xc3\xbcller \xc3\x91\xc3\xba\xc3\xb1"
        "ez \xe5\xb1\xb1\xe7\x94\xb0 \xf0\x9f\xa7\xa4",
        std::string("nul\0inside", 10), ""};
    std::vector<PlayersInteractor::PlayerRef> players;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto p = std::make_shared<PlayerModel>();
        p->Id = "p" + std::to_string(i);
        p->Name = names[i];
        // Runs through the names backwards, so a second text field also meets every difficult
        // string.
        p->City = names[names.size() - 1 - i];
        p->Positions = {PlayerModel::PlayerPosition::DC, PlayerModel::PlayerPosition::GK};
        p->CurrentPositionInField = PlayerModel::PlayerPosition::BENCH;
        p->OrderOutOfField = static_cast<int>(i);
        // Gives negative and positive values, -0.25 for the first player and about 0.05 for the
        // fourth, many of them not exact in binary. They are later compared for equality, so the
        // text must carry enough digits to restore the same float.
        p->Condition = 0.1f * static_cast<float>(i) - 0.25f;
        p->Value = 1e12f;
        p->DominantFoot = PlayerModel::Foot::Left;
        // One player has a nested team and the others have none, so both forms are written.
        if (i == 1) {
            p->SimplifiedTeam = std::make_shared<TeamModel>();
            p->SimplifiedTeam->Id = "club \"quoted\"";
        }
        players.push_back(p);
    }
    players.push_back(nullptr);

    const std::string body = PlayersInteractor::BuildUpdatePlayersBody(players);
    const auto tree = nlohmann::json::parse(body);
    // nlohmann::json keeps object keys sorted and dumps without spaces, so equality requires the
    // hand-written text to use alphabetical keys, the same escapes and the same number format. A
    // new field written out of order fails here.
    EXPECT_EQ(tree.dump(), body);
    ASSERT_EQ(tree["players"].size(), players.size());
    EXPECT_TRUE(tree["players"].back().is_null());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& written = tree["players"][i];
        EXPECT_EQ(written["name"], names[i]) << i;
        // Reads each entry back on its own and writes it again; the result must equal the first
        // text, so nothing is lost or reshaped on the way.
        const auto again = platform::json::Parse<PlayerModel>(written.dump(), "PlayerModel", &PlayerModel::Read);
        ASSERT_TRUE(again.model) << i;
        EXPECT_EQ(again.model->Name, names[i]);
        EXPECT_EQ(again.model->Condition, players[i]->Condition);
        EXPECT_EQ(again.model->OrderOutOfField, players[i]->OrderOutOfField);
        EXPECT_EQ(platform::json::Serialize(*again.model, &PlayerModel::Write), written.dump());
    }
    EXPECT_EQ(tree["players"][1]["simplified_team"]["id"], "club \"quoted\"");
}

} // namespace
