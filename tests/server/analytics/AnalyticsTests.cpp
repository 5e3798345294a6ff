#include "support/CoreFixture.h"
#include "support/LogAssertions.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/Preferences.h"
#include "market/economy/EconomyItem.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/services/CrashReporter.h"
#include "server/analytics/AnalyticsManagerImpl.h"
#include "server/analytics/AnalyticsScreenViews.h"
#include "server/analytics/FtueCollection.h"
#include "ui/popups/ConfirmationPopupController.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using FtueCollection::FtueLandmark;
using PrefKey = Preferences::PrefKey;

namespace VideoAdPlacements {
enum class Placement : int;
}

namespace {

class AnalyticsTest : public CoreFixture {
protected:
    std::vector<nlohmann::json> Events() const
    {
        std::vector<nlohmann::json> events;
        std::ifstream in(StateFolder() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

    nlohmann::json UserProperties() const
    {
        std::ifstream in(DataFolder() / "analytics_user_properties.json");
        return in ? nlohmann::json::parse(in) : nlohmann::json::object();
    }

    AnalyticsManagerImpl analytics;
};

TEST_F(AnalyticsTest, TutorialStepsAreSentOnceAndInRisingOrder)
{
    analytics.TrackFtueStep(FtueLandmark::SPLASH);
    analytics.TrackFtueStep(FtueLandmark::START_TUTORIAL);
    testing::internal::CaptureStderr();
    analytics.TrackFtueStep(FtueLandmark::SPLASH);
    analytics.TrackFtueStep(FtueLandmark::NONE);
    const std::string log = testing::internal::GetCapturedStderr();

    const auto events = Events();
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[1]["event"], "ftueLandmark");
    EXPECT_EQ(
        events[1]["parameters"].back(), (nlohmann::json{{"name", "step_number"}, {"type", "long"}, {"value", 2}}));
    EXPECT_EQ(Core::preferences->GetInt(PrefKey::CURRENT_FTUE_STEP), 2);
    EXPECT_TRUE(LoggedOutsideProduction(log,
        "[Analytics Manager] Previously tracked FTUE step SPLASH is tracked again. Current FTUE step is 2. "
        "Aborting FTUE step traking..."));
}

TEST_F(AnalyticsTest, ASkippedTutorialStepIsSentAndReported)
{
    Core::preferences->SetInt(PrefKey::CURRENT_FTUE_STEP, 2);
    analytics.TrackFtueStep(FtueLandmark::SQUAD_INTRODUCING_CONTINUE_CLICK);
    ASSERT_EQ(Events().size(), 1U);
    EXPECT_EQ(Events()[0]["parameters"].back()["value"], 5);
    EXPECT_EQ(Core::preferences->GetInt(PrefKey::CURRENT_FTUE_STEP), 5);
    EXPECT_EQ(platform::services::CrashReporter::LogLines(),
        std::vector<std::string>{"[Analytics Manager] Trying to track FTUE step SQUAD_INTRODUCING_CONTINUE_CLICK, but "
                                 "current FTUE step is 2 which is not consecutive! FTUE tracking was NOT aborted."});
}

TEST_F(AnalyticsTest, EventsCarryTheirOwnParametersByType)
{
    analytics.TrackVideoAd(
        static_cast<VideoAdPlacements::Placement>(5), AnalyticsConstants::VideoAdState::VIDEO_CANCELED);
    analytics.TrackVideoAd(
        static_cast<VideoAdPlacements::Placement>(42), AnalyticsConstants::VideoAdState::VIDEO_VIEWED);
    analytics.TrackEarnVirtualCurrency(
        AnalyticsConstants::VirtualCurrencyName::BILL, 1.5F, AnalyticsConstants::SaleType::PLAYER_SOLD);
    analytics.TrackStadiumUpgrade("stadium_seats", 4);
    analytics.TrackLevelUp(AnalyticsConstants::Character::COACH, 3);
    const auto events = Events();
    ASSERT_EQ(events.size(), 5U);
    EXPECT_EQ(events[0],
        (nlohmann::json{{"event", "ad_view"},
            {"parameters",
                {{{"name", "ad_type"}, {"type", "string"}, {"value", "REWARDED"}},
                    {{"name", "ad_name"}, {"type", "string"}, {"value", "powerTraining"}},
                    {{"name", "ad_state"}, {"type", "long"}, {"value", -1}}}},
            {"user_properties", nlohmann::json::object()}}));
    EXPECT_EQ(events[1]["parameters"][1]["value"], "unknow");
    EXPECT_EQ(events[2]["event"], "earn_virtual_currency");
    EXPECT_EQ(events[2]["parameters"],
        (nlohmann::json{{{"name", "virtual_currency_name"}, {"type", "string"}, {"value", "BILL"}},
            {{"name", "value"}, {"type", "double"}, {"value", 1.5}},
            {{"name", "sale_type"}, {"type", "string"}, {"value", "PLAYER_SOLD"}}}));
    EXPECT_EQ(events[3]["parameters"][1], (nlohmann::json{{"name", "to_level"}, {"type", "long"}, {"value", 4}}));
    EXPECT_EQ(events[4]["parameters"][0]["value"], "COACH");
}

TEST_F(AnalyticsTest, EconomyItemsMapToCurrencyNames)
{
    using Name = AnalyticsConstants::VirtualCurrencyName;
    const std::pair<int, Name> cases[] = {
        {0, Name::COIN},
        {1, Name::BILL},
        {2, Name::HEALING},
        {3, Name::MORAL},
        {4, Name::CONDITION},
        {5, Name::UNDEFINED},
        {-1, Name::UNDEFINED},
    };
    for (const auto& [item, expected] : cases) {
        EXPECT_EQ(AnalyticsConstants::EconomyItemToCurrencyName(static_cast<EconomyItem>(item)), expected) << item;
    }
}

TEST_F(AnalyticsTest, ParametersKeepTheirOtherForms)
{
    const AnalyticsParameter fraction("v", -2.75);
    EXPECT_EQ(fraction.GetValueAsLong(), -2);
    EXPECT_EQ(fraction.GetValueAsString(), "-2.75");
    const AnalyticsParameter whole("v", std::int64_t{9007199254740993});
    EXPECT_EQ(whole.GetValueAsString(), "9007199254740993");
    EXPECT_EQ(whole.GetValueAsDouble(), 9007199254740992.0);
}

TEST_F(AnalyticsTest, TheFirstVersionIsKeptFromTheFirstRun)
{
    analytics.Initialize();
    EXPECT_EQ(Core::preferences->Get(PrefKey::CLIENT_FIRST_VERSION_CODE), "1.0.0");
    EXPECT_EQ(UserProperties()["client_version_first"], "1.0.0");

    Core::preferences->Set(PrefKey::CLIENT_FIRST_VERSION_CODE, "0.9");
    analytics.Initialize();
    EXPECT_EQ(UserProperties()["client_version_first"], "0.9");
}

// Serves the remote values from a new file each time (the same source fetched again within
// 10 s answers from the cache), fetches them and runs the test-device check to its end.
void ConfigureTestDevicesWith(const std::filesystem::path& dataFolder, const nlohmann::json& remoteValues)
{
    static int fetches = 0;
    const auto file = dataFolder / ("remote" + std::to_string(++fetches) + ".json");
    std::ofstream(file) << remoteValues.dump();
    const auto settings = dataFolder.parent_path().parent_path() / "config" / "club-client" / "settings.json";
    std::filesystem::create_directories(settings.parent_path());
    std::ofstream(settings) << nlohmann::json{{"remote_config_source", file.string()}}.dump();
    Core::configuration = std::make_shared<ConfigurationImpl>();
    Core::configuration->Initialize();
    // The file is read on the task pool; the fetch completion runs the test-device check at the
    // next frame's drain.
    auto& app = platform::engine::Application::Current();
    app.GetTaskPool().WaitIdle();
    app.RunFrame(0.0f);
    ASSERT_TRUE(Core::configuration->IsFetched());
    while (platform::engine::MainThread::Drain() > 0) {}
}

void WriteAdvertisingId(const std::filesystem::path& dataFolder)
{
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder / "advertising_id") << "device-7\n";
}

class TestDeviceTest : public AnalyticsTest {
protected:
    platform::engine::Application app;

    void SetUp() override
    {
        AnalyticsTest::SetUp();
        WriteAdvertisingId(DataFolder());
    }

    void ConfigureWith(const nlohmann::json& remoteValues) { ConfigureTestDevicesWith(DataFolder(), remoteValues); }
};

class TestDevicePopupTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        WriteAdvertisingId(DataFolder());
    }

    std::vector<std::string> PopupTexts()
    {
        std::vector<std::string> texts;
        for (const auto& root : app.GetSceneManager().GetActiveScene()->GetRootGameObjects()) {
            if (const auto popup = root ? root->GetComponentInChildren<ConfirmationPopupController>() : nullptr) {
                texts.push_back(popup->confirmationMessageText->Text() + " / " + popup->acceptButtonText->Text());
            }
        }
        return texts;
    }
};

TEST_F(TestDevicePopupTest, TheRestartPopupIsShownOnceForATestDevice)
{
    ConfigureTestDevicesWith(
        DataFolder(), {{"ads_test_device_ids", R"(["device-7"])"}, {"allow_reload_for_test_users", 1}});
    Frame();
    EXPECT_EQ(PopupTexts(),
        std::vector<std::string>{"Detected this is a test user device. To apply test configurations "
                                 "the app must be restarted. Please manually open the app afer it "
                                 "closes / Close App"});
    for (const auto& root : app.GetSceneManager().GetActiveScene()->GetRootGameObjects()) {
        if (const auto popup = root ? root->GetComponentInChildren<ConfirmationPopupController>() : nullptr) {
            driver.TapOnceShown(*popup->acceptButton);
        }
    }
    Advance(1.0);
    EXPECT_TRUE(app.QuitRequested());

    ConfigureTestDevicesWith(
        DataFolder(), {{"ads_test_device_ids", R"(["device-7"])"}, {"allow_reload_for_test_users", 1}});
    Advance(1.0);
    EXPECT_TRUE(PopupTexts().empty());
}

TEST_F(TestDeviceTest, AListedDeviceBecomesATestUserAndAnUnlistedOneStopsBeingOne)
{
    ConfigureWith({{"ads_test_device_ids", R"(["other", "device-7"])"}, {"allow_reload_for_test_users", 1}});
    EXPECT_TRUE(Core::preferences->GetBool(PrefKey::IS_TEST_USER));
    EXPECT_EQ(UserProperties()["test_user"], "true");

    ConfigureWith({{"ads_test_device_ids", R"(["other"])"}});
    EXPECT_FALSE(Core::preferences->GetBool(PrefKey::IS_TEST_USER));
    EXPECT_EQ(UserProperties()["test_user"], "false");
}

TEST_F(TestDeviceTest, WithoutReloadsTheTestUserFlagStaysUnset)
{
    ConfigureWith({{"ads_test_device_ids", R"(["device-7"])"}});
    EXPECT_FALSE(Core::preferences->GetBool(PrefKey::IS_TEST_USER));
    EXPECT_EQ(UserProperties()["test_user"], "true");
}

TEST(AnalyticsScreenViewsTest, ClosingScreensNamesTheOneBelow)
{
    AnalyticsScreenViews views;
    testing::internal::CaptureStderr();
    views.SetMainScreen(views.Home);
    views.SetSecondaryScreen(views.StadiumSubmenu);
    views.SetSecondaryScreen(views.TeamDetailPopup);
    views.PopSecondaryScreen();
    views.PopSecondaryScreen();
    views.PopSecondaryScreen();
#if CLUB_PRODUCTION
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
#else
    const std::string prefix = "[Analytics Screen Views] AVOIDED Setting current screen to ";
    EXPECT_EQ(LoggedMessages(testing::internal::GetCapturedStderr()),
        prefix + "home (MAIN_SCREEN)\n" + prefix + "stadium (SUB_MENU)\n" + prefix + "team_detail (POPUP)\n" + prefix
            + "stadium (SUB_MENU)\n" + prefix + "home (MAIN_SCREEN)\n");
#endif
}

} // namespace
