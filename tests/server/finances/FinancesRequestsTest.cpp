/*
 * Requests the club's finances from a fake server and checks that the figures come out as an
 * event. SetUp subscribes first and then starts the interactor; an answer passes through the
 * pool's finances receiver, and OnFinances collects each announced model in order. The caller's
 * outcome is checked separately from the event, since a failed request reports an error but
 * announces nothing.
 */
#include "../stadium/ClubRequestsFixture.h"

#include "club/finances/FinancesModel.h"
#include "server/api/DataReceiverPool.h"
#include "server/finances/FinancesInteractor.h"

#include <gmock/gmock.h>
#include <optional>

using testsupport::FakeResponse;

namespace {

class FinancesRequestsTest : public ClubRequestsFixture {
public:
    void OnFinances(const EventSystems::DataReceived::FinancesDataRecieved& e) { received.push_back(e.Finances); }

protected:
    void SetUp() override
    {
        ClubRequestsFixture::SetUp();
        Keep(Core::events->Subscribe(EventSystems::Callback<&FinancesRequestsTest::OnFinances>(this)));
        interactor.emplace();
        interactor->StartInteracting();
    }

    // Made once the settings are read: its addresses are built with it.
    std::optional<FinancesInteractor> interactor;
    // Shared pointers, so the models stay readable after the event that carried them has gone.
    std::vector<std::shared_ptr<FinancesModel>> received;
};

TEST_F(FinancesRequestsTest, TheFiguresAreAnnouncedAndNotStored)
{
    AnswerWith("team_soft_transactions", "finances_team_soft_transactions.json");
    interactor->FetchFinances(caller);
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    EXPECT_THAT(caller->outcomes, testing::ElementsAre("success"));
    const FinancesModel& f = *received[0];
    EXPECT_FLOAT_EQ(f.Incomes.TicketSales, 2.5f);
    EXPECT_FLOAT_EQ(f.Incomes.TrannsfersOut, 0.0125f);
    EXPECT_FLOAT_EQ(f.Expenses.PlayerContractRenewBonuses, 0.25f);
    EXPECT_FLOAT_EQ(f.Expenses.Construction, 1.5f);
}

TEST_F(FinancesRequestsTest, AFailureOrAnUnreadableAnswerAnnouncesNothing)
{
    server.Answer("team_soft_transactions", FakeResponse::Status(500));
    interactor->FetchFinances(caller);
    Settle(caller);
    ASSERT_EQ(caller->outcomes.size(), 1u);
    EXPECT_TRUE(caller->outcomes[0].starts_with("error"));

    IDataReceiver& receiver = *Core::DataReceiverPool->FinancesDataReceiver;
    // These are handed straight to the receiver: an empty text, an array where an object is
    // needed, and an object cut short.
    for (const char* text : {"", "[3]", "{x"}) {
        receiver.OnDataModelUpdate(0, text);
    }
    // The text is good this time, but the request id is another one, and that alone must keep it
    // from being announced.
    receiver.OnDataModelUpdate(1, FixtureText("finances_team_soft_transactions.json"));
    // The condition is never true, so the pump runs to its limit and a late event would have time
    // to show up.
    PumpUntil([] { return false; }, 30);
    EXPECT_TRUE(received.empty());
}

} // namespace
