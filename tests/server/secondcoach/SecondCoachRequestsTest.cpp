/*
 * Checks what the second coach requests do to the shared game data and which events they raise.
 * The interactor sends a request, the fake server answers from a fixture file, and the handlers in
 * the test class write a word for each event into one list. Tests wait on the length of that list,
 * then compare the data and, for a hire or renewal, the order of events.
 */
#include "../stadium/ClubRequestsFixture.h"

#include "club/secondcoach/SecondCoachModel.h"
#include "club/secondcoach/SecondCoachesOfferModel.h"
#include "club/training/TrainingCardModel.h"
#include "server/api/DataReceiverPool.h"
#include "server/secondcoach/SecondCoachInteractor.h"

#include <gmock/gmock.h>
#include <optional>

using testing::ElementsAre;

namespace {

// The three handlers share one list, so the order between different kinds of event can be checked
// as well as their number.
class SecondCoachRequestsTest : public ClubRequestsFixture {
public:
    void OnCoach(const EventSystems::DataReceived::SecondCoachDataReceived&) { events.push_back("coach"); }
    void OnOffer(const EventSystems::DataReceived::SecondCoachOfferDataReceived& e)
    {
        // An event that carries no offer gets a word of its own, so it cannot pass for one that
        // does.
        events.push_back(e.SecondCoachesOffer ? "offer" : "offer none");
    }
    void OnTraining(const EventSystems::SecondCoachTrainingChanged&) { events.push_back("training"); }

protected:
    // Coach 41 with cards c1 to c3, an empty but present offer and 2000 soft coins are the state
    // the tests start from. Subscriptions and answers are in place before the interactor starts.
    void SetUp() override
    {
        ClubRequestsFixture::SetUp();
        Core::GameData->Team->SoftCoinsBalance = 2000.0f;
        auto coach = std::make_shared<SecondCoachModel>();
        coach->Id = 41;
        for (const char* id : {"c1", "c2", "c3"}) {
            coach->TrainingCards.emplace_back().Id = id;
        }
        Core::GameData->SecondCoach = coach;
        Core::GameData->SecondCoachesOffer = std::make_shared<SecondCoachesOfferModel>();
        Keep(Core::events->Subscribe(EventSystems::Callback<&SecondCoachRequestsTest::OnCoach>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&SecondCoachRequestsTest::OnOffer>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&SecondCoachRequestsTest::OnTraining>(this)));
        AnswerWith("second_coach_purchase", "second_coach_purchase.json");
        AnswerWith("second_coach_renew", "second_coach_renew.json");
        AnswerWith("second_coach_add_training_card", "second_coach_add_training_card.json");
        interactor.emplace();
        interactor->StartInteracting();
    }

    // The count covers events since the start of the test, not since the last call. The second
    // pump runs to its limit so that surplus events also land in the list and make an exact
    // comparison fail.
    void Await(std::size_t count)
    {
        EXPECT_TRUE(PumpUntil([&] { return events.size() >= count; }));
        PumpUntil([] { return false; }, 10);
    }

    // Made once the settings are read: its addresses are built with it.
    std::optional<SecondCoachInteractor> interactor;
    std::vector<std::string> events;
};

TEST_F(SecondCoachRequestsTest, AHireReplacesTheCoachChargesItsCostAndTakesTheNewOffer)
{
    interactor->PurchaseCoach(52, caller);
    Await(3);
    EXPECT_EQ(server.Requests().back().Param("id"), "52");
    EXPECT_EQ(Core::GameData->SecondCoach->Id, 52);
    // A charge of 1500 takes the starting 2000 down to 500.
    EXPECT_FLOAT_EQ(Core::GameData->Team->SoftCoinsBalance, 500.0f);
    ASSERT_TRUE(Core::GameData->SecondCoachesOffer);
    EXPECT_THAT(events, ElementsAre("coach", "training", "offer"));
}

TEST_F(SecondCoachRequestsTest, ARenewalWithoutOffersKeepsTheStoredOffer)
{
    const auto offer = Core::GameData->SecondCoachesOffer;
    interactor->RenewCoach(*Core::GameData->SecondCoach, caller);
    Await(2);
    EXPECT_EQ(server.Requests().back().Param("id"), "41");
    // Compares the pointers, so an equal copy put in the offer's place would fail.
    EXPECT_EQ(Core::GameData->SecondCoachesOffer, offer);
    EXPECT_THAT(events, ElementsAre("coach", "training"));
}

TEST_F(SecondCoachRequestsTest, AnAddedCardTakesThePlaceOfItsNamesakeOrJoinsAtTheEnd)
{
    TrainingCardModel card;
    card.Id = "c2";
    interactor->AddTrainingCard(card, caller);
    Await(1);
    // A reference into the stored coach, so the later checks see cards added to that same coach
    // without fetching the list again.
    auto& cards = Core::GameData->SecondCoach->TrainingCards;
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[1].Level, 2);

    // The card sent is still c2 but the answer names c9, which shows that the answer's id decides
    // between replacing and appending.
    server.Answer("second_coach_add_training_card", testsupport::FakeResponse::Json(R"({"id":"c9","level":1})"));
    interactor->AddTrainingCard(card, caller);
    Await(2);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[3].Id, "c9");

    // Read as no card: the lists redraw unchanged.
    Core::DataReceiverPool->SecondCoachDataReceiver->OnDataModelUpdate(2, "");
    // The third event still arrives although no card was read, so the wait is for 3 while the
    // cards stay at 4.
    Await(3);
    EXPECT_EQ(cards.size(), 4u);
}

} // namespace
