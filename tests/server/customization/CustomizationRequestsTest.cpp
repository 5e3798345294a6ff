/*
 * Drives the club image purchases and saves of ClubImageCustomizationInteractor against a fake
 * server and checks what they change in the shared game data: the balance, the acquired flag of a
 * pattern and the ids the club wears. A success is seen through the update event counted in
 * `updated`, a refusal through the caller's recorded outcome.
 */
#include "../stadium/ClubRequestsFixture.h"

#include "server/customization/ClubImageCustomizationInteractor.h"
#include "squad/models/ClubImageCustomizationModel.h"

#include <gmock/gmock.h>
#include <optional>

using testsupport::FakeResponse;

namespace {

class CustomizationRequestsTest : public ClubRequestsFixture {
public:
    void OnUpdated(const EventSystems::DataReceived::ClubImageCustomizationImageDataUpdated&) { ++updated; }

protected:
    void SetUp() override
    {
        ClubRequestsFixture::SetUp();
        Core::GameData->Manager->HardCoinBalance = 100;
        auto jerseys = std::make_shared<std::vector<std::shared_ptr<ClubImageCustomizationModel>>>();
        // Pattern "2" is already owned and "7" is not; "7" is at index 1, where the tests look for
        // the flag of a purchase.
        for (const char* id : {"2", "7"}) {
            auto pattern = std::make_shared<ClubImageCustomizationModel>();
            pattern->Id = id;
            pattern->Acquired = std::string(id) == "2";
            jerseys->push_back(pattern);
        }
        Core::GameData->ClubImageJerseyCustomizations = jerseys;
        Keep(Core::events->Subscribe(EventSystems::Callback<&CustomizationRequestsTest::OnUpdated>(this)));
        AnswerWith("team_image_customization_buy", "customization_buy.json");
        AnswerWith("team_image_customization_update", "customization_update.json");
        interactor.emplace();
        interactor->StartInteracting();
    }

    // `count` is the total since the set-up. The extra pumping lets a second event for the same
    // answer show up.
    void Await(int count)
    {
        EXPECT_TRUE(PumpUntil([&] { return updated >= count; }));
        PumpUntil([] { return false; }, 10);
    }

    // Made once the settings are read: its addresses are built with it.
    std::optional<ClubImageCustomizationInteractor> interactor;
    int updated = 0;
};

TEST_F(CustomizationRequestsTest, ABuyChargesThePatternMarksItAcquiredAndDressesTheClub)
{
    interactor->PurchaseClubImageCustomization(
        CustomizationItem::AWAY_JERSEY, "7", CustomizationColor::GREY, CustomizationColor::BLACK, caller);
    Await(1);
    const auto sent = server.Requests().back();
    EXPECT_EQ(sent.method, "POST");
    // The away jersey goes out as "away" and the colours by their names. The call passes no price.
    EXPECT_EQ(sent.body, R"({"item":{"id":"7","type":"away","primary_color":"GREY","secondary_color":"BLACK"}})");
    // 100 less a charge of 30. The set-up writes the balance through the manager and the tests
    // read it through the team.
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 70);
    EXPECT_TRUE(Core::GameData->ClubImageJerseyCustomizations->at(1)->Acquired);
    EXPECT_EQ(Core::GameData->Team->AwayJerseyCustomizationId, "7");
    EXPECT_EQ(Core::GameData->Team->CrestSecondaryColor, CustomizationColor::DARK_BLUE);
}

TEST_F(CustomizationRequestsTest, ASaveChargesNothingAndARefusalOrUndefinedItemChangesNothing)
{
    interactor->UpdateJerseyCustomization(
        CustomizationItem::CREST, "c4", CustomizationColor::DARK_BLUE, CustomizationColor::DARK_BLUE, caller);
    Await(1);
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 100);
    EXPECT_EQ(Core::GameData->Team->CrestCustomizationId, "c4");

    server.Answer("team_image_customization_buy", FakeResponse::Json(FixtureText("customization_buy_refused.json")));
    caller->outcomes.clear();
    interactor->PurchaseClubImageCustomization(
        CustomizationItem::AWAY_JERSEY, "7", CustomizationColor::GREY, CustomizationColor::BLACK, caller);
    // A refusal raises no update event, so Await would not notice it; the caller's outcome is what
    // ends the wait.
    Settle(caller);
    EXPECT_THAT(caller->outcomes, testing::ElementsAre("error 16 Current balance is not enough"));
    interactor->PurchaseClubImageCustomization(
        CustomizationItem::UNDEFINED, "7", CustomizationColor::GREY, CustomizationColor::BLACK, caller);
    // An undefined item is dropped before sending, so there is nothing to wait for. The two
    // requests counted below are the save and the refused purchase, and the one update is the
    // save's.
    PumpUntil([] { return false; }, 20);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(Core::GameData->Team->HardCoinBalance(), 100);
    EXPECT_FALSE(Core::GameData->ClubImageJerseyCustomizations->at(1)->Acquired);
    EXPECT_EQ(server.Requests().size(), 2u);
}

} // namespace
