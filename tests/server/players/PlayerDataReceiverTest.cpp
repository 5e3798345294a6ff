/*
 * Feeds ready-made server answers to the player data receiver and checks the squad, the coin
 * balances and the order of announced events together. A test sets up the shared Core::GameData,
 * delivers one JSON body under a request id, then reads the models back and compares the event
 * texts collected in seen. That list keeps growing across deliveries, so a test that compares it a
 * second time clears it first. The tutorial file test is the exception: it starts from
 * PlayersInteractor and waits for the file's content to arrive as a training event.
 */
#include "PlayersTestFixture.h"

#include "club/secondcoach/SecondCoachLevels.h"
#include "club/training/TrainingResultModel.h"
#include "core/assets/StreamingAssetsLoader.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "server/api/DataReceiverPool.h"
#include "server/players/PlayersInteractor.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using RequestId = PlayersInteractor::RequestId;

namespace {

class PlayerDataReceiverTest : public PlayersTestFixture {
protected:
    IDataReceiver& Receiver() { return *Core::DataReceiverPool->PlayerDataReceiver; }

    // The events argument is the number of announcements the answer should cause. Where a test
    // also lists seen, the two agree: a new purchase passes 4 and lists four entries.
    void Deliver(RequestId id, const std::string& body, std::size_t events)
    {
        PlayersTestFixture::Deliver(Receiver(), static_cast<int>(id), body, events);
    }

    // The extra text lands just before the closing brace, so it must begin with a comma, as in
    // ,"dorsal":23. The id is pasted in unescaped and also forms the uid, so "p9" gives "u-p9".
    static std::string PlayerJson(const std::string& id, const std::string& extra = "")
    {
        return R"({"id":")" + id + R"(","uid":"u-)" + id + R"(","name":"New, Player","quality":80)" + extra + "}";
    }

    // Builds a new coach model instead of editing the old one, so cards and experience from an
    // earlier table row cannot leak into the next.
    void Coach(int level, int experience)
    {
        Core::GameData->SecondCoach = std::make_shared<SecondCoachModel>();
        Core::GameData->SecondCoach->Level = level;
        Core::GameData->SecondCoach->ExperiencePoints = experience;
    }

    float Soft() const { return Core::GameData->Team->SoftCoinsBalance; }
    int Hard() const { return Core::GameData->Manager->HardCoinBalance; }
};

TEST_F(PlayerDataReceiverTest, ADailyOfferPurchaseJoinsTheSquadThenChargesBothBalances)
{
    Core::GameData->DailyPlayerOffer = std::make_shared<PlayerModel>();
    // Matches the uid that PlayerJson derives for p9, which makes the bought player the one on
    // offer.
    Core::GameData->DailyPlayerOffer->Uid = "u-p9";
    Deliver(RequestId::PURCHASE_PLAYER,
        R"({"player":)" + PlayerJson("p9") + R"(,"hard_coin_cost":2,"soft_coin_cost":1.5})", 4);
    EXPECT_THAT(SquadIds(), ElementsAre("p1", "p2", "p3", "p9"));
    const auto bought = Core::GameData->GetPlayerById("p9");
    EXPECT_EQ(bought->ServerOrigin, PlayerModel::Origin::CURRENT_CLUB);
    // The rating follows the enlarged squad: three players at 50 and one at 80 give 230 / 4 =
    // 57.5.
    EXPECT_FLOAT_EQ(Core::GameData->Team->GeneralRating, (50.0f * 3 + 80) / 4);
    EXPECT_THAT(seen, ElementsAre("purchased p9", "squad", "balance", "balance"));
    // The hard balance goes from 10 to 8 and the soft one from 5 to 3.5. They live on different
    // models, manager and team, and each announces its own balance event.
    EXPECT_EQ(Hard(), 8);
    EXPECT_FLOAT_EQ(Soft(), 3.5f);
}

TEST_F(PlayerDataReceiverTest, DuringALiveMatchAPurchaseOnlyCharges)
{
    Core::GameData->LiveMatchState = std::make_shared<LiveMatchStateModel>();
    Core::GameData->LiveMatchState->State = LiveMatchState::LIVE;
    Deliver(RequestId::PURCHASE_PLAYER,
        R"({"player":)" + PlayerJson("p9") + R"(,"hard_coin_cost":2,"soft_coin_cost":1.5})", 2);
    // While the match is live the player does not join the squad and no purchase is announced, yet
    // the costs are still taken.
    EXPECT_THAT(SquadIds(), ElementsAre("p1", "p2", "p3"));
    EXPECT_THAT(seen, ElementsAre("balance", "balance"));
    EXPECT_EQ(Hard(), 8);
}

TEST_F(PlayerDataReceiverTest, AnAnswerNeverPaysOutThroughACostNorDrivesABalanceBelowZero)
{
    struct Case {
        const char* name;
        std::string costs;
        int hard;
        float soft;
    };
    // A negative cost counts as no cost, so 10 and 5 stay as they are. A cost beyond the balance
    // stops at zero, even at the largest int, where 10 - 2147483647 would otherwise leave a huge
    // debt.
    const std::vector<Case> cases{
        {"negative costs", R"("hard_coin_cost":-5,"soft_coin_cost":-2.5)", 10, 5.0f},
        {"costs above the balances", R"("hard_coin_cost":2147483647,"soft_coin_cost":1e30)", 0, 0.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core::GameData->Manager->HardCoinBalance = 10;
        Core::GameData->Team->SoftCoinsBalance = 5.0f;
        // Every row needs an id the squad does not hold yet. A repeated id would take the path for
        // an already owned player, which announces two events instead of four.
        const std::string id = "n" + std::to_string(n++);
        Deliver(RequestId::PURCHASE_PLAYER, R"({"player":)" + PlayerJson(id) + "," + c.costs + "}", 4);
        EXPECT_EQ(Hard(), c.hard);
        EXPECT_FLOAT_EQ(Soft(), c.soft);
    }
}

TEST_F(PlayerDataReceiverTest, APurchaseOfAPlayerTheSquadHoldsDoesNotAddItTwice)
{
    Deliver(RequestId::PURCHASE_PLAYER, R"({"player":)" + PlayerJson("p2") + "}", 2);
    EXPECT_THAT(SquadIds(), ElementsAre("p1", "p2", "p3"));
    // The answer is not ignored for a player already held: its quality of 80 is copied onto the
    // existing entry.
    EXPECT_EQ(Core::GameData->GetPlayerById("p2")->Quality, 80);
}

TEST_F(PlayerDataReceiverTest, UnreadablePurchasesChangeNothing)
{
    // The last body has a readable p9 and a cost, but one broken entry in its player list rejects
    // the whole answer. Nothing may be applied before everything has been mapped, or p9 would join
    // or 2 coins would go.
    for (const char* body : {"", "{}", "not json", R"({"player":{"id":5},"hard_coin_cost":2})",
             R"({"player":{"id":"p9"},"players":[{"id":[]}],"hard_coin_cost":2})"}) {
        SCOPED_TRACE(body);
        DeliverNothing(Receiver(), static_cast<int>(RequestId::PURCHASE_PLAYER), body);
        EXPECT_THAT(SquadIds(), ElementsAre("p1", "p2", "p3"));
        EXPECT_EQ(Hard(), 10);
    }
}

TEST_F(PlayerDataReceiverTest, ASaleRemovesThePlayerUpdatesTheOthersAndAnnouncesTheSaleLast)
{
    // Gain and cost are both applied to the soft balance: 5 + 2 - 0.5 = 6.5. The sale comes after
    // the squad and balance events, so its listeners already find p2 gone.
    Deliver(RequestId::SELL_PLAYER,
        R"({"player":{"id":"p2","age":31},"players":[)" + PlayerJson("p3")
            + R"(],"soft_coin_gain":2,"soft_coin_cost":0.5})",
        5);
    EXPECT_THAT(SquadIds(), ElementsAre("p1", "p3"));
    EXPECT_THAT(seen, ElementsAre("player p3", "squad", "balance", "balance", "sold"));
    EXPECT_FLOAT_EQ(Soft(), 6.5f);
}

TEST_F(PlayerDataReceiverTest, AnUnmappableSaleStillAnnouncesTheSaleWithoutPayload)
{
    // Valid JSON with a wrong type, here an age given as text, still announces the sale, with no
    // player attached. Text that is not JSON at all, as in the last call, announces nothing.
    Deliver(RequestId::SELL_PLAYER, R"({"player":{"age":"old"}})", 1);
    EXPECT_THAT(seen, ElementsAre("sold none"));
    EXPECT_THAT(SquadIds(), ElementsAre("p1", "p2", "p3"));
    DeliverNothing(Receiver(), static_cast<int>(RequestId::SELL_PLAYER), "{not json");
}

TEST_F(PlayerDataReceiverTest, AnsweredPlayersOutsideTheSquadChangeNothing)
{
    // The balances are announced even though the answer carries no costs, and the renewal is
    // announced too. Only the player event is absent, because no squad member has this id.
    Deliver(RequestId::RENEW_PLAYER, R"({"player":)" + PlayerJson("stranger") + "}", 3);
    EXPECT_THAT(seen, ElementsAre("balance", "balance", "renewed"));
    DeliverNothing(Receiver(), static_cast<int>(RequestId::CHANGE_NAME_AND_DORSAL), PlayerJson("stranger"));
    DeliverNothing(Receiver(), static_cast<int>(RequestId::SET_PLAYER_ON_AUCTION), "");
    seen.clear();
    Deliver(RequestId::CHANGE_NAME_AND_DORSAL, PlayerJson("p1", R"(,"dorsal":23)"), 1);
    EXPECT_THAT(seen, ElementsAre("player p1"));
    EXPECT_EQ(Core::GameData->GetPlayerById("p1")->Dorsal, 23);
}

TEST_F(PlayerDataReceiverTest, ASkillBoostUpdatesThePlayerAndChargesTheHardCoins)
{
    // For this request the charge is read from price, so 10 - 4 = 6, and a single balance event
    // follows because soft coins are not involved.
    Deliver(RequestId::UPDATE_PLAYER_SKILLS,
        R"({"player":)" + PlayerJson("p1", R"(,"goalkeeper_skill":77)") + R"(,"price":4})", 2);
    EXPECT_THAT(seen, ElementsAre("player p1", "balance"));
    EXPECT_EQ(Core::GameData->GetPlayerById("p1")->Goalkeeper, 77);
    EXPECT_EQ(Hard(), 6);
}

TEST_F(PlayerDataReceiverTest, ATrainingMovesPlayersCoachAndRequiredTrainingsThenAnnouncesTheResult)
{
    struct Case {
        const char* name;
        int level;
        int experience;
        int gained;
        const char* cards;
        int expectedLevel;
        int expectedExperience;
    };
    const char* oneCard = R"([{"id":1,"skills":["ATTACK"]}])";
    // A level change and new cards must go together. In the first row 30 + 10 = 40 would leave
    // level 3, but no cards came, so the coach stops at 33. In the second, 32 would stay in level
    // 3, but a card came, so he is lifted to level 4 with 35. When cards and a real level change
    // coincide, the plain sum stands: 30 + 60 = 90.
    const std::vector<Case> cases{
        {"a level-up without cards is held back", 3, 30, 10, "[]", 3, 33},
        {"cards without a level change bring one", 3, 30, 2, oneCard, 4, 35},
        {"cards with a jump keep it", 3, 30, 60, oneCard, 5, 90},
        {"from 2 to 3 without cards", 2, 5, 5, "[]", 2, 9},
        {"no change", 3, 10, 1, "[]", 3, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        Coach(c.level, c.experience);
        // Reset for each row because the improvement of 3 is added to the current value. The
        // condition needs no reset, since the answer gives it as an absolute 60.
        Core::GameData->GetPlayerById("p2")->Attack = 10;
        // The entry "gone" matches nobody and adds no player event. The change of -2 arrives once
        // per row without a reset in between, yet the required trainings read 0 each time, so they
        // do not turn negative.
        Deliver(RequestId::TRAIN_PLAYERS,
            std::string(R"({"trained_players":[{"id":"p2","attacking_skill_improvement":3,"new_condition":60},)")
                + R"({"id":"gone","attacking_skill_improvement":3}],"team_improvements":{"team_required_trainings":-2},)"
                + R"("second_coach_improvements":{"training_experience_points":)" + std::to_string(c.gained)
                + R"(,"new_training_cards":)" + c.cards + "}}",
            3);
        EXPECT_THAT(seen, ElementsAre("player p2", "coach", "training"));
        EXPECT_EQ(Core::GameData->SecondCoach->Level, c.expectedLevel);
        EXPECT_EQ(Core::GameData->SecondCoach->ExperiencePoints, c.expectedExperience);
        EXPECT_EQ(Core::GameData->GetPlayerById("p2")->Attack, 13);
        EXPECT_FLOAT_EQ(Core::GameData->GetPlayerById("p2")->Condition, 60.0f);
        EXPECT_EQ(Core::GameData->Team->RequiredTrainings, 0);
    }
}

TEST_F(PlayerDataReceiverTest, AFailedTrainingIsAnnouncedWithoutResult)
{
    Core::GameData->Team->RequiredTrainings = 4;
    // The second entry has an object where an id belongs, which fails the whole answer, including
    // the valid entry for p1.
    Deliver(RequestId::TRAIN_PLAYERS, R"({"trained_players":[{"id":"p1"},{"id":{}}]})", 1);
    EXPECT_THAT(seen, ElementsAre("training none"));
    EXPECT_EQ(Core::GameData->Team->RequiredTrainings, 4);
}

TEST_F(PlayerDataReceiverTest, TheTutorialTrainingRenamesAsManyEntriesAsThereAreEligiblePlayers)
{
    // Makes p2 ineligible, which leaves p1 and p3 to receive the tutorial results.
    Core::GameData->GetPlayerById("p2")->CurrentPositionInField = PlayerModel::PlayerPosition::TUTORIAL_AUCTION;
    Coach(1, 0);
    TrainingCardModel card;
    card.Id = "c1";
    card.Level = 1;
    // The answer brings no cards of its own, so the offer is drawn from these four: three are
    // offered, the first raised from level 1 to 2.
    Core::GameData->SecondCoach->TrainingCards = {card, card, card, card};
    std::shared_ptr<TrainingResultModel> result;
    // The recorded text "training" does not show what the result holds, so a second subscriber
    // keeps the model itself for the checks below.
    struct Grab {
        std::shared_ptr<TrainingResultModel>* into;
        void On(const EventSystems::DataReceived::TrainingResultDataReceived& e) { *into = e.TrainingResult; }
    } grab{&result};
    Keep(Core::events->Subscribe(EventSystems::Callback<&Grab::On>(&grab)));
    // The body has no team improvements, so this value must come through unchanged.
    Core::GameData->Team->RequiredTrainings = 4;
    std::string entries;
    for (int i = 0; i < 5; ++i) {
        entries += std::string(i ? "," : "") + R"({"id":"t)" + std::to_string(i) + R"(","speed_skill_improvement":1})";
    }
    // Five entries meet two eligible players: t0 becomes p1, t1 becomes p3, and t2 to t4 keep ids
    // that match nobody and cause no player events.
    Deliver(RequestId::TUTORIAL_TRAIN_PLAYERS,
        R"({"trained_players":[)" + entries + R"(],"second_coach_improvements":{"training_experience_points":5}})", 4);
    EXPECT_THAT(seen, ElementsAre("player p1", "player p3", "coach", "training"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->TrainedPlayers[0].PlayerId, "p1");
    EXPECT_EQ(result->TrainedPlayers[1].PlayerId, "p3");
    EXPECT_EQ(result->TrainedPlayers[2].PlayerId, "t2");
    const auto& offered = result->SecondCoachImprovements.newTrainingCards;
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].Level, 2);
    EXPECT_EQ(offered[1].Level, 1);
    // 5 experience would reach level 2: without cards of its own the coach stays just short.
    EXPECT_EQ(Core::GameData->SecondCoach->Level, 1);
    EXPECT_EQ(Core::GameData->SecondCoach->ExperiencePoints, 1);
    EXPECT_EQ(Core::GameData->Team->RequiredTrainings, 4);
}

TEST_F(PlayerDataReceiverTest, TheTutorialTrainingFileIsReadThroughTheSameReader)
{
    TutorialRunning();
    platform::engine::GameObject::Create("Assets")->AddComponent<StreamingAssetsLoader>();
    PlayersInteractor interactor;
    auto caller = std::make_shared<RecordingCallback>();
    TrainingCardModel card;
    interactor.TrainPlayers(card, Core::GameData->Team->Players, false, caller);
    // The prefix also matches "training none", so a failed read ends the wait at once and the next
    // check tells the two apart.
    ASSERT_TRUE(PumpUntil([this] { return !seen.empty() && seen.back().starts_with("training"); }));
    EXPECT_EQ(seen.back(), "training");
    // The result came from the local file, so the server saw no request and the caller's callback
    // was never used.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(caller->outcomes.empty());
}

TEST_F(PlayerDataReceiverTest, TheSquadAnswerReplacesTheSquadAndAnnouncesEachPlayer)
{
    Deliver(RequestId::GET_PLAYERS, "[" + PlayerJson("a") + "," + PlayerJson("b") + "]", 2);
    EXPECT_THAT(SquadIds(), ElementsAre("a", "b"));
    EXPECT_THAT(seen, ElementsAre("player a", "player b"));
    // An empty list is not taken as an empty squad: the players from the previous answer stay.
    DeliverNothing(Receiver(), static_cast<int>(RequestId::GET_PLAYERS), "[]");
    EXPECT_THAT(SquadIds(), ElementsAre("a", "b"));
    DeliverNothing(Receiver(), static_cast<int>(RequestId::UPDATE_PLAYERS), "{}");
    DeliverNothing(Receiver(), 99, "{}");
}

} // namespace
