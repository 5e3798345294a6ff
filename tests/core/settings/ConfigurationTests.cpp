/*
 * Runs ConfigurationImpl against a real RemoteConfigService fed from settings files, local JSON
 * files or a fake HTTP server. A test writes its sources first, then calls Initialize, then runs
 * frames until IsFetched, since a fetch completes only at a frame of the main thread. The getters
 * answer with a fetched value, a default or their own fallback, and the tests tell these apart
 * through keys where they differ. The helpers either use the configuration in Core or build a new
 * one with its own service.
 */
#include "support/CoreFixture.h"
#include "support/FakeGameServer.h"
#include "support/FramePump.h"
#include "support/LogAssertions.h"

#include "core/locator/Core.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/Preferences.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/text/Regex.h"

#include <condition_variable>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

using namespace std::chrono_literals;
using platform::services::RemoteConfigService;

namespace {

class ConfigurationTest : public CoreFixture {
protected:
    // Climbs two levels from the fixture's data folder: root/a/b gives root/config. The settings
    // therefore stay next to the data of the same test.
    std::filesystem::path ConfigFolder() const { return DataFolder().parent_path().parent_path() / "config"; }

    // Replaces the whole file at each call, so settings from an earlier call do not add up. It
    // must run before Initialize for the values to take part in that fetch.
    void WriteSettings(const nlohmann::json& settings)
    {
        std::filesystem::create_directories(ConfigFolder() / "club-client");
        std::ofstream(ConfigFolder() / "club-client" / "settings.json") << settings.dump();
    }

    // Remote values served from a file named by the settings.
    void ServeRemoteValues(const nlohmann::json& values, nlohmann::json settings = nlohmann::json::object())
    {
        const auto file = ConfigFolder() / "remote.json";
        std::filesystem::create_directories(ConfigFolder());
        std::ofstream(file) << values.dump();
        settings["remote_config_source"] = file.string();
        WriteSettings(settings);
    }

    // Each service gets its own state file, state1.json, state2.json and so on, so that values
    // stored by one case cannot answer for the next.
    std::shared_ptr<RemoteConfigService> NewService()
    {
        return std::make_shared<RemoteConfigService>(
            DataFolder() / ("state" + std::to_string(++services) + ".json"), http);
    }

    // A configuration over a service of its own, so that each case fetches afresh.
    std::unique_ptr<ConfigurationImpl> FreshConfiguration()
    {
        auto config = std::make_unique<ConfigurationImpl>(NewService());
        config->Initialize();
        EXPECT_TRUE(PumpUntil([&] { return config->IsFetched(); }));
        return config;
    }

    // Works on the configuration held by Core, so what a test sets up is seen by other code that
    // reads Core too. The cast is unchecked and holds only while Core keeps a ConfigurationImpl
    // there.
    ConfigurationImpl& InitializedConfiguration()
    {
        Core::configuration->Initialize();
        EXPECT_TRUE(PumpUntil([] { return Core::configuration->IsFetched(); }));
        return static_cast<ConfigurationImpl&>(*Core::configuration);
    }

    bool PumpUntil(const std::function<bool()>& done) { return testsupport::PumpFramesUntil(app, done); }

    // The HTTP client is given a function that posts its work to the main thread, so that work
    // waits until a test runs frames on this application.
    platform::engine::Application app;
    std::shared_ptr<platform::net::HttpClient> http = std::make_shared<platform::net::HttpClient>(
        [](std::function<void()> work) { platform::engine::MainThread::Post(std::move(work)); });
    int services = 0;
};

TEST_F(ConfigurationTest, WithoutAnyRemoteValueEveryKeyAnswersItsBuiltInDefault)
{
    EXPECT_FALSE(Core::configuration->IsFetched());
    auto& config = InitializedConfiguration();
    EXPECT_TRUE(config.IsFetched());
    EXPECT_EQ(config.GetApiRetries(), 3);
    EXPECT_EQ(config.GetApiTimeout(), 30);
    EXPECT_EQ(config.GetSynchTime(), 2h);
    EXPECT_TRUE(config.ShouldShowTutorial());
    EXPECT_TRUE(config.ShouldShowExtraFanfarriaPopupsInTutorial());
    EXPECT_FALSE(config.GetIsMaintenanceActive());
    EXPECT_EQ(config.GetTutorialRealtimeSecondsPerMatchMinutes(), 1.0F);
    EXPECT_EQ(config.GetMaxLiveMinuteRetries(), 10);
    EXPECT_EQ(config.GetCurrentBundleVersion(), 1);
    EXPECT_EQ(config.GetAuctionBidSoftCoinIncrease(), 0.01F);
    EXPECT_EQ(config.GetLatestVersion(), "0");
    EXPECT_EQ(config.GetTeamNameValidationRegex(), ConfigurationImpl::DEFAULT_NAME_VALIDATION_REGEX);
    // Deployment settings have no value of their own.
    EXPECT_EQ(config.GetApiHostProd(), "");
    EXPECT_EQ(config.GetFeedbackEmail(), "");
}

// Defaults come into play with Initialize; before that a getter has only its own fallback. The two
// can differ: the tutorial is off here but on by default, and the seconds per minute are 0.1 here
// but 1.0 by default, while the retries are 3 either way.
TEST_F(ConfigurationTest, BeforeInitializeGettersGiveTheirFallbacks)
{
    ConfigurationImpl config(NewService());
    EXPECT_FALSE(config.ShouldShowTutorial());
    EXPECT_EQ(config.GetApiRetries(), 3);
    EXPECT_EQ(config.GetTutorialRealtimeSecondsPerMatchMinutes(), 0.1F);
}

TEST_F(ConfigurationTest, AFailedFetchStillMarksTheConfigurationFetched)
{
    // The source names a file that was never written, so the fetch fails. IsFetched must still
    // turn true, or whoever waits for it would wait forever.
    WriteSettings({{"remote_config_source", (ConfigFolder() / "missing.json").string()}});
    auto& config = InitializedConfiguration();
    EXPECT_TRUE(config.IsFetched());
    EXPECT_EQ(config.GetApiRetries(), 3);
}

TEST_F(ConfigurationTest, ASecondInitializeWhileTheFetchHangsReturnsAtOnceAndTheFirstResultIsDropped)
{
    // These are shared with the server's handler, which runs while the test goes on, so the flags
    // are touched only under the mutex. They are declared before the server and thus destroyed
    // after it, which keeps the handler's references valid.
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    bool gaveUp = false;
    bool answered = false;
    testsupport::FakeGameServer server;
    server.Serve("/hang.json", [&](const testsupport::RecordedRequest&) {
        // wait_for gives up the mutex while it waits, so the test can take it to set released.
        std::unique_lock lock(mutex);
        // The bound only keeps a blocked Initialize from hanging the run; passing it is the fault.
        gaveUp = !changed.wait_for(lock, 10s, [&] { return released; });
        answered = true;
        changed.notify_all();
        return testsupport::FakeResponse::Json(R"({"api_timeout": "12"})");
    });
    server.Start();
    WriteSettings({{"remote_config_source", server.BaseUrl() + "/hang.json"}});
    Core::configuration->Initialize();
    // The first fetch has to be hanging at the server before the source changes; otherwise the
    // second Initialize would not overlap with it.
    ASSERT_TRUE(server.WaitForRequests(1));

    // From here the settings name a local file with 7, while the hanging request will answer 12.
    // The two values show whose result was used.
    ServeRemoteValues({{"api_timeout", "7"}});
    Core::configuration->Initialize();
    {
        // If the second Initialize had waited for the first fetch, the handler would have run into
        // its ten seconds and set gaveUp before this point.
        const std::lock_guard lock(mutex);
        EXPECT_FALSE(gaveUp) << "Initialize waited for the hanging fetch";
        released = true;
    }
    changed.notify_all();
    EXPECT_FALSE(Core::configuration->IsFetched()) << "completed before a frame ran";

    ASSERT_TRUE(PumpUntil([] { return Core::configuration->IsFetched(); }));
    EXPECT_EQ(Core::configuration->GetApiTimeout(), 7);
    {
        // Waits until the handler is done with the late answer. The ten frames that follow give
        // its 12 a chance to arrive, and the value must still be 7.
        std::unique_lock lock(mutex);
        changed.wait_for(lock, 30s, [&] { return answered; });
    }
    for (int frame = 0; frame < 10; ++frame) {
        app.RunFrame(0.0f);
    }
    EXPECT_EQ(Core::configuration->GetApiTimeout(), 7);
}

TEST_F(ConfigurationTest, TheFetchCompletesOnTheMainThreadAtAFrame)
{
    ServeRemoteValues({{"api_timeout", "12"}});
    auto config = std::make_unique<ConfigurationImpl>(NewService());
    config->Initialize();
    // Lets the background part of the fetch finish without running a frame. The value is therefore
    // still the default 30, and the next Advance is what brings in the 12.
    app.GetTaskPool().WaitIdle();
    EXPECT_FALSE(config->IsFetched());
    EXPECT_EQ(config->GetApiTimeout(), 30);
    app.Advance(1.0 / 60.0);
    EXPECT_TRUE(config->IsFetched());
    EXPECT_EQ(config->GetApiTimeout(), 12);
}

TEST_F(ConfigurationTest, AConfigurationReplacedBeforeItsFetchCompletedIsNotCalled)
{
    ServeRemoteValues({{"api_timeout", "12"}});
    // The test keeps its own pointer to the service, so the service can still be asked after the
    // configuration is gone.
    auto service = NewService();
    auto config = std::make_unique<ConfigurationImpl>(service);
    config->Initialize();
    // Destroyed after the fetch has started but before any frame could deliver its completion.
    config.reset();
    app.GetTaskPool().WaitIdle();
    app.RunFrame(0.0f);
    // Not activated: the completion that would have activated the values was dropped.
    EXPECT_EQ(service->GetValue("api_timeout"), "30");
}

TEST_F(ConfigurationTest, OnlyAnIntegerOneIsTrue)
{
    // The value is read as an integer and compared with 1, so " 1" and "1.0" are true, while the
    // word "true" and the JSON value true are not.
    const struct {
        nlohmann::json value;
        bool expected;
    } cases[] = {
        {"1", true},
        {" 1", true},
        {1, true},
        {"1.0", true},
        {"true", false},
        {true, false},
        {"2", false},
        {"0", false},
        {"", false},
        {"yes", false},
    };
    for (const auto& c : cases) {
        // The two keys have opposite defaults, maintenance off and tutorial on. Whichever result a
        // case expects, one of them can only reach it through the served value.
        ServeRemoteValues({{"maintenance_active", c.value}, {"show_tutorial", c.value}});
        const auto config = FreshConfiguration();
        EXPECT_EQ(config->GetIsMaintenanceActive(), c.expected) << c.value.dump();
        EXPECT_EQ(config->ShouldShowTutorial(), c.expected) << c.value.dump();
    }
}

TEST_F(ConfigurationTest, UnreadableValuesGiveEachGettersOwnFallback)
{
    // The tutorial key shows that an unreadable value leads to the getter's fallback of 0.1 and
    // not back to the default of 1.0. "{}" is valid JSON but not a list, so it fails as "not json"
    // does.
    ServeRemoteValues({{"api_retries", "many"}, {"tutorial_realtime_seconds_per_match_minute", "fast"},
        {"realtime_seconds_per_match_minute", "slow"}, {"synchorization_time", "soon"},
        {"live_max_minute_retries", "x"}, {"current_bundle_version", "not json"}, {"ads_test_device_ids", "{}"}});
    // Capturing starts before the getters run, because the two JSON keys report their failure to
    // the log and the test looks for both messages.
    testing::internal::CaptureStderr();
    auto& config = InitializedConfiguration();
    EXPECT_EQ(config.GetApiRetries(), 3);
    EXPECT_EQ(config.GetTutorialRealtimeSecondsPerMatchMinutes(), 0.1F);
    EXPECT_EQ(config.GetRealtimeSecondsPerMatchMinutes(), 1.0F);
    EXPECT_EQ(config.GetSynchTime(), 2h);
    EXPECT_EQ(config.GetMaxLiveMinuteRetries(), 10);
    EXPECT_EQ(config.GetCurrentBundleVersion(), 1);
    EXPECT_TRUE(config.GetAdsTestDeviceIds().empty());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(LoggedOutsideProduction(log, "Could not deserialize 'current_bundle_version': "));
    EXPECT_TRUE(LoggedOutsideProduction(log, "Could not deserialize 'ads_test_device_ids': "));
}

TEST_F(ConfigurationTest, FetchedValuesReplaceTheDefaults)
{
    // The values arrive both as JSON numbers and as strings, and lists and maps as JSON inside a
    // string. For the bundle version the expected 7 is the entry under "1.0.0", not the one under
    // "1".
    ServeRemoteValues({{"api_retries", 5}, {"synchorization_time", "0:30:00"}, {"ads_test_device_ids", R"(["a","b"])"},
        {"current_bundle_version", R"({"1": 1, "1.0.0": 7})"}, {"live_max_minute_retries", "4"}});
    auto& config = InitializedConfiguration();
    EXPECT_EQ(config.GetApiRetries(), 5);
    EXPECT_EQ(config.GetSynchTime(), 30min);
    EXPECT_EQ(config.GetAdsTestDeviceIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(config.GetCurrentBundleVersion(), 7);
    EXPECT_EQ(config.GetMaxLiveMinuteRetries(), 4);
}

TEST_F(ConfigurationTest, AnEmptyTestDeviceListIsNoWarning)
{
    testing::internal::CaptureStderr();
    EXPECT_TRUE(InitializedConfiguration().GetAdsTestDeviceIds().empty());
    // With no remote value the list is empty by default; that is a normal state and must not log
    // the message that "{}" causes.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("ads_test_device_ids"), std::string::npos);
}

TEST_F(ConfigurationTest, TheSettingsFileGivesDeploymentValuesAndOverridesDefaults)
{
    // No remote source is named here, so the 6 can only come from the settings file, in place of
    // the built-in 3.
    WriteSettings(
        {{"prod_api_host", "https://api.example.test"}, {"feedback_email", "team@example.test"}, {"api_retries", 6}});
    auto& config = InitializedConfiguration();
    EXPECT_EQ(config.GetApiHostProd(), "https://api.example.test");
    EXPECT_EQ(config.GetFeedbackEmail(), "team@example.test");
    EXPECT_EQ(config.GetApiRetries(), 6);
}

TEST_F(ConfigurationTest, ValuesComeFromAnHttpSource)
{
    testsupport::FakeGameServer server;
    server.Serve("/remote_config.json", testsupport::FakeResponse::Json(R"({"api_timeout": "12"})"));
    server.Start();
    WriteSettings({{"remote_config_source", server.BaseUrl() + "/remote_config.json"}});
    EXPECT_EQ(InitializedConfiguration().GetApiTimeout(), 12);
}

TEST_F(ConfigurationTest, AnHttpErrorAnswerIsAFailedFetch)
{
    testsupport::FakeGameServer server;
    // The body is well formed and holds 12, so only the status 500 can be the reason why the
    // timeout stays at 30.
    server.Serve("/remote_config.json", testsupport::FakeResponse::Status(500, R"({"api_timeout": "12"})"));
    server.Start();
    WriteSettings({{"remote_config_source", server.BaseUrl() + "/remote_config.json"}});
    auto& config = InitializedConfiguration();
    EXPECT_TRUE(config.IsFetched());
    EXPECT_EQ(config.GetApiTimeout(), 30);
}

TEST_F(ConfigurationTest, MaintenanceMessage)
{
    // The two texts differ only in what stands before "Thanks", a blank line or a space, which is
    // enough to tell which branch answered.
    const std::string english = "Unfortunately servers are down for a bit of maintenance right now. Will be up and "
                                "running in a few hours.\n\nThanks for your patience!";
    const std::string localizedFallback = "Unfortunately servers are down for a bit of maintenance right now. Will be "
                                          "up and running in a few hours. Thanks for your patience!";
    // With the switch on, a language without a custom text of its own gets the English custom
    // text; codes are compared with their case, so "DE" is not "de". A known language whose text
    // is empty, or a switch that is off, leads to the localized message instead.
    const struct {
        std::string enabled;
        std::string language;
        std::string customGerman;
        std::string expected;
    } cases[] = {
        {"1", "xx", "", english},
        {"1", "", "", english},
        {"1", "DE", "Wartung", english},
        {"1", "de", "Wartung", "Wartung"},
        {"1", "de", "", localizedFallback},
        {"0", "de", "Wartung", localizedFallback},
    };
    for (const auto& c : cases) {
        ServeRemoteValues(
            {{"enable_custom_maintenance_message", c.enabled}, {"de_custom_maintenance_message", c.customGerman}});
        // The language is read from the preferences, so it has to be set before the message is
        // asked for.
        Core::preferences->Set(Preferences::PrefKey::USER_LANGUAGE, c.language);
        EXPECT_EQ(FreshConfiguration()->GetMaintenanceMessage(), c.expected) << c.enabled << " " << c.language;
    }
}

TEST_F(ConfigurationTest, TheCustomTextGivesWayToTheTranslation)
{
    // The switch is on but the custom text is empty, which counts as no text, so the string loaded
    // into the localization manager is used.
    ServeRemoteValues({{"enable_custom_maintenance_message", "1"}, {"en_custom_maintenance_message", ""}});
    Core::localizationManager = std::make_shared<LocalizationManager>();
    Core::localizationManager->LoadStrings(R"({"maintenance_message": "Wartung"})");
    EXPECT_EQ(InitializedConfiguration().GetMaintenanceMessage(), "Wartung");
}

TEST_F(ConfigurationTest, ANameValidationPatternThatDoesNotCompileFallsBackToTheBuiltInOne)
{
    // The first pattern has an unclosed group and bracket. Each key is judged by itself: the
    // broken one gets the built-in pattern, the valid one is kept as served.
    ServeRemoteValues({{"team_name_validation_regex", "([A-Z"}, {"user_name_validation_regex", "[a-z]"}});
    auto& config = InitializedConfiguration();
    EXPECT_EQ(config.GetTeamNameValidationRegex(), ConfigurationImpl::DEFAULT_NAME_VALIDATION_REGEX);
    EXPECT_EQ(config.GetUserNameValidationRegex(), "[a-z]");
}

TEST(NameValidationPatternTest, TheBuiltInPatternTakesLettersPerCodePoint)
{
    // With both anchors a match has to cover the whole text, so the pattern takes exactly one
    // character and "ab" is refused.
    const auto pattern = platform::text::Regex::Compile("^" + ConfigurationImpl::DEFAULT_NAME_VALIDATION_REGEX + "$");
    ASSERT_TRUE(pattern);
    // Letters such as "ñ" are two bytes in UTF-8, so a pattern working byte by byte would not
    // match them as one character.
    for (const char* allowed : {"a", "Z", "7", ".", " ", "ñ", "Ü", "ø", "ÿ", "À"}) {
        EXPECT_EQ(pattern->FindAll(allowed).size(), 1U) << allowed;
    }
    // "×" and "÷" lie between the accented letters from "À" to "ÿ" in Unicode but are not letters,
    // so a plain range would let them in; "ł" comes after that range.
    for (const char* refused : {"#", "-", "×", "÷", "ł", "ab"}) {
        EXPECT_TRUE(pattern->FindAll(refused).empty()) << refused;
    }
}

} // namespace
