/*
 * Sends recovery requests to the fake server and checks three things: the exact form of the
 * request, the consumables spent, and the result event. SetUp gives the team 10 of each
 * consumable, prepares the answers and only then makes the interactor. Answers arrive while the
 * app is pumped, so a test calls Await before it reads balances or `results`. The last test skips
 * the server and hands bodies directly to the receiver.
 */
#include "../stadium/ClubRequestsFixture.h"

#include "club/recovery/PlayerRecoveryResultModel.h"
#include "server/api/DataReceiverPool.h"
#include "server/recovery/RecoveryInteractor.h"

#include <gmock/gmock.h>
#include <optional>

using testing::ElementsAre;

namespace {

class RecoveryRequestsTest : public ClubRequestsFixture {
public:
    void OnResult(const EventSystems::DataReceived::PlayerRecoveryResultDataReceived& e)
    {
        // Both outcomes are recorded, because an event without a result is still an announcement
        // that tests count.
        results.push_back(e.PlayerRecoveryResult ? "result" : "none");
    }

protected:
    void SetUp() override
    {
        ClubRequestsFixture::SetUp();
        auto& team = *Core::GameData->Team;
        team.InjuryConsumibleBalance = 10;
        team.ConditionConsumibleBalance = 10;
        team.MoralConsumibleBalance = 10;
        Keep(Core::events->Subscribe(EventSystems::Callback<&RecoveryRequestsTest::OnResult>(this)));
        AnswerWith("player_recovery", "recovery_player_recovery.json");
        AnswerWith("player_boost_line_up", "recovery_player_boost_line_up.json");
        // Gets the same answer as the line-up boost, so both requests are read from one fixture.
        AnswerWith("recover_tired_players", "recovery_player_boost_line_up.json");
        interactor.emplace();
        interactor->StartInteracting();
    }

    // `count` is the total since the start of the test, not the number of new results: a second
    // request in the same test waits for 2. The ten extra frames give a surplus event time to show
    // up.
    void Await(std::size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] { return results.size() >= count; }));
        PumpUntil([] { return false; }, 10);
    }

    // The order is injury, condition, moral; the expected triples below rely on it.
    std::vector<int> Balances() const
    {
        const auto& team = *Core::GameData->Team;
        return {team.InjuryConsumibleBalance, team.ConditionConsumibleBalance, team.MoralConsumibleBalance};
    }

    // Made once the settings are read: its addresses are built with it.
    std::optional<RecoveryInteractor> interactor;
    std::vector<std::string> results;
};

TEST_F(RecoveryRequestsTest, OnePlayersRecoveryUpdatesThePlayerAndSpendsTheStatedCosts)
{
    interactor->SendRecoveryIncrements("p1", 0, 1, 2, true, caller);
    Await(1);
    const auto sent = server.Requests().back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.Param("player"), "p1");
    EXPECT_EQ(sent.body, R"({"free":true,"injury":0,"condition":1,"moral":2})");
    EXPECT_FLOAT_EQ(Core::GameData->GetPlayerById("p1")->Condition, 95.0f);
    // The costs come from the answer and not from the increments sent: 1 and 2 were sent for
    // condition and moral, while the balances fall by 2 and 5.
    EXPECT_THAT(Balances(), ElementsAre(10, 8, 5));
    EXPECT_THAT(results, ElementsAre("result"));
    EXPECT_THAT(seen, testing::Contains("player p1"));
}

TEST_F(RecoveryRequestsTest, LineUpRequestsKeepTheirDoubleAmpersandAndSpendForEveryPlayer)
{
    interactor->InjuryRecoverForLineupPlayers(3, caller);
    Await(1);
    const std::string target = server.Requests().back().target;
    // Everything before "req=" is cut off, so the comparison does not depend on the server's
    // address. The doubled "&&" is part of the expected text and must not be tidied away.
    EXPECT_EQ(target.substr(target.find("&req=") + 1), "req=player_boost_line_up&type=injury&&consumibles=3");
    // Three injury consumables are spent, 10 - 3 = 7, and the other two balances stay. The event
    // comes without a result here.
    EXPECT_THAT(Balances(), ElementsAre(7, 10, 10));
    EXPECT_THAT(results, ElementsAre("none"));

    interactor->RecoverTiredPlayers({}, caller);
    Await(2);
    // An empty selection is sent as an empty array; the field is not dropped.
    EXPECT_EQ(server.Requests().back().body, R"({"players":[]})");
}

TEST_F(RecoveryRequestsTest, AnUnreadableAnswerSpendsNothingButIsAnnounced)
{
    Core::DataReceiverPool->PlayerRecoveryDataReceiver->OnDataModelUpdate(0, "");
    Core::DataReceiverPool->PlayerRecoveryDataReceiver->OnDataModelUpdate(9, "{}");
    // The two deliveries together lead to one announcement, and it carries no result.
    Await(1);
    EXPECT_THAT(results, ElementsAre("none"));
    EXPECT_THAT(Balances(), ElementsAre(10, 10, 10));

    // A cost below zero would pay out: it takes nothing.
    Core::DataReceiverPool->PlayerRecoveryDataReceiver->OnDataModelUpdate(
        1, R"({"injury_consumible_cost":-4,"condition_consumible_cost":2,"morale_consumible_cost":0,"players":[]})");
    Await(2);
    // Subtracting -4 would raise the injury balance to 14; it stays at 10. The valid cost in the
    // same answer still counts, so condition goes from 10 to 8.
    EXPECT_THAT(Balances(), ElementsAre(10, 8, 10));
}

} // namespace
