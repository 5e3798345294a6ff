/*
 * Runs the start-up state that loads the bundled tutorial club, first on the shipped JSON file and
 * then on broken or absent copies of it. Start begins a state and the wait for it, while Finishes
 * and OnePopup drive the app until the wait ends or an error popup stands. ShipTutorialFile points
 * the assets folder at a private directory, so that a test can break the file, and ShipTheRealFile
 * puts the good text back before a retry. The tests also count the state's event subscriptions, so
 * that a failed attempt leaves none behind for the next one.
 */
#include "StartupStateFixture.h"

#include "competitions/season/SeasonStatusModel.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/settings/Preferences.h"
#include "market/offers/PromisesOfferModel.h"
#include "platform/storage/ReadOnlyAssetsFolder.h"
#include "server/gamedata/GameData.h"
#include "server/startup/LoadTutorialGameDataState.h"

#include <filesystem>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The tutorial is pending, as on a first launch; the device's clock reads 2024-03-01 10:00.
class LoadTutorialGameDataStateTest : public StartupStateFixture {
protected:
    void SetUp() override
    {
        StartupStateFixture::SetUp();
        // Resolved before a test sets CLUB_ASSETS_DIR, so the path keeps naming the real file and
        // ShipTheRealFile can still read it after the folder has been redirected.
        shipped = platform::storage::ReadOnlyAssetsFolder() / "Tutorial Initial" / "initial.json";
        ASSERT_TRUE(std::filesystem::is_regular_file(shipped));
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true);
        localNow = DateTime{std::chrono::local_days{std::chrono::year{2024} / 3 / 1} + std::chrono::hours{10}};
    }

    // An assets folder of the test's own whose tutorial file holds `text`, or is missing.
    void ShipTutorialFile(const std::optional<std::string>& text)
    {
        const auto folder = DataFolder() / "assets";
        // Clears what an earlier case wrote. Without this a call with no text would leave the
        // former file in place, and the absent-file case would test nothing.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Tutorial Initial");
        if (text) {
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before a state reads it.
            std::ofstream(folder / "Tutorial Initial" / "initial.json") << *text;
        }
        SetEnv("CLUB_ASSETS_DIR", folder.string());
    }

    void ShipTheRealFile()
    {
        std::ifstream in(shipped);
        ShipTutorialFile(std::string(std::istreambuf_iterator<char>(in), {}));
    }

    std::filesystem::path shipped;
};

TEST_F(LoadTutorialGameDataStateTest, TheShippedClubLoadsWithItsDatesTwentyThreeDaysFromNow)
{
    auto state = std::make_shared<LoadTutorialGameDataState>();
    Start(state);
    ASSERT_TRUE(Finishes());
    // 1 March plus 23 days is 24 March, and the clock time of 10:00 is kept.
    const DateTime expected{std::chrono::local_days{std::chrono::year{2024} / 3 / 24} + std::chrono::hours{10}};
    ASSERT_NE(Core::GameData->SeasonStatus, nullptr);
    ASSERT_NE(Core::GameData->PromisesOffer, nullptr);
    EXPECT_EQ(Core::GameData->SeasonStatus->CurrentSeasonEndDate, expected);
    EXPECT_EQ(Core::GameData->SeasonStatus->NextSeasonStartDate, expected);
    EXPECT_EQ(Core::GameData->SeasonStatus->SeasonRestartDate, expected);
    EXPECT_EQ(Core::GameData->PromisesOffer->NextPlayersAtDate, expected);
    EXPECT_NE(Core::GameData->Team, nullptr);
    EXPECT_THAT(Popups(), IsEmpty());
    EXPECT_EQ(SubscriptionsShown(), 0u);
    EXPECT_TRUE(state->CanContinue());
    // No server is asked on the tutorial's road.
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(LoadTutorialGameDataStateTest, AFailedLoadOffersARetryAlthoughTheTutorialIsPending)
{
    struct Case {
        const char* name;
        std::optional<std::string> file;
    };
    // The three ways to fail are text that does not parse, JSON that parses but lacks the club's
    // parts, and nothing to open.
    const std::vector<Case> cases{
        {"not JSON", std::string("not json")},
        {"parts missing", std::string("{\"team\": null}")},
        {"no file at all", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShipTutorialFile(c.file);
        auto state = std::make_shared<LoadTutorialGameDataState>();
        Start(state);
        ASSERT_TRUE(OnePopup());
        EXPECT_THAT(
            Texts(*Popups()[0]), ElementsAre("There has been an error. Please, try again", "Try again", "Quit"));
        // Frames go by with the popup still open, to show that the state does not finish without
        // an answer.
        Idle();
        EXPECT_FALSE(finished);

        // "Try again" reads the file again.
        ShipTheRealFile();
        Press(Popups()[0]->acceptButton);
        EXPECT_TRUE(Finishes());
        EXPECT_THAT(Popups(), IsEmpty());
        EXPECT_EQ(SubscriptionsShown(), 0u);
    }
}

TEST_F(LoadTutorialGameDataStateTest, TwoFailuresInARowShowThePopupTwiceWithOneSubscriptionPerAttempt)
{
    // An empty array is valid JSON but holds no club, so the attempt fails after parsing. The file
    // stays as it is for the first retry, which therefore fails too.
    ShipTutorialFile(std::string("[]"));
    auto state = std::make_shared<LoadTutorialGameDataState>();
    Start(state);
    ASSERT_TRUE(OnePopup());
    EXPECT_EQ(SubscriptionsShown(), 0u);
    Press(Popups()[0]->acceptButton);
    Idle(2);
    ASSERT_TRUE(OnePopup());
    EXPECT_EQ(SubscriptionsShown(), 0u);
    EXPECT_FALSE(finished);
    // Takes the popup away with neither button pressed, so the attempts below are the ones the
    // test starts itself through ExecuteState.
    Popups()[0]->popupBehaviour->DestroyAction();
    Idle(2);

    // An attempt still reading holds exactly one subscription.
    ShipTheRealFile();
    state->ExecuteState();
    EXPECT_EQ(SubscriptionsShown(), 1u);
    EXPECT_EQ(SubscriptionsShown(), 0u);

    // The count above is expected to use up the subscription it finds, hence one and then zero. A
    // new attempt is therefore started, and it must end the wait that Start began at the top.
    ShipTheRealFile();
    state->ExecuteState();
    EXPECT_TRUE(Finishes());
    EXPECT_EQ(SubscriptionsShown(), 0u);
    EXPECT_EQ(Popups().size(), 0u);
}

TEST_F(LoadTutorialGameDataStateTest, QuitLeavesTheApp)
{
    ShipTutorialFile(std::string("{}"));
    auto state = std::make_shared<LoadTutorialGameDataState>();
    Start(state);
    ASSERT_TRUE(OnePopup());
    Press(Popups()[0]->cancelButton);
    EXPECT_TRUE(app.QuitRequested());
}

} // namespace
