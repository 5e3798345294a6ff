/*
 * Checks the requests that ManagerInteractor sends to the fixture's server, namely their target,
 * headers and body, and the outcome each one reports to its callback. The session tests add a
 * popup manager and follow the loading blocker before and after the answer. A test calls the
 * interactor, pumps until the callback has recorded an outcome and then reads the request the
 * server kept. Outcomes and requests both pile up within a test, so the outcomes are cleared
 * before a further call is awaited.
 */
#include "../api/ApiTestFixture.h"

#include "core/settings/ConfigurationImpl.h"
#include "core/settings/Preferences.h"
#include "platform/device/TimeZoneName.h"
#include "server/manager/ManagerInteractor.h"
#include "squad/models/ManagerModel.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using testsupport::RecordedRequest;

namespace {

class ManagerInteractorTest : public ApiTestFixture {
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // Stored before any request is made, as the tests expect this token in the
        // Authorization-Token header.
        Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "token-1");
        // Fixes the zone, so the expected targets do not depend on the machine that runs the
        // tests.
        platform::device::TimeZoneName::SetOverride("Europe/Madrid");
        interactor = std::make_unique<ManagerInteractor>();
        interactor->StartInteracting();
    }

    // The built-in default of "show_tutorial" is on; the settings file turns it off.
    void TutorialOff()
    {
        const auto settingsFile = SettingsFile();
        // Opening the stream empties the file, so the key and host have to be written again along
        // with the tutorial setting. The stream is a temporary that closes at the end of this
        // statement, which puts the text on disk before Initialize runs.
        std::ofstream(settingsFile) << nlohmann::json{{"api_key", API_KEY}, {"prod_api_host", server.BaseUrl()},
            {"show_tutorial", 0}}.dump();
        Core::configuration = std::make_shared<ConfigurationImpl>();
        Core::configuration->Initialize();
        ASSERT_TRUE(PumpUntil([] { return Core::configuration->IsFetched(); }));
        ASSERT_FALSE(Core::configuration->ShouldShowTutorial());
    }

    // Fits only the first request of a test, because it expects exactly one on the server; later
    // ones are read with Requests().back(). If none arrived it returns an empty record, so the
    // test fails on its comparisons and does not call back() on an empty list.
    RecordedRequest Sent()
    {
        EXPECT_TRUE(PumpUntil([this] { return !caller->outcomes.empty(); }));
        const auto requests = server.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? RecordedRequest{} : requests.back();
    }

    // The ordered type keeps the members as they were sent, so comparing the dumped text checks
    // their order too.
    static nlohmann::ordered_json Body(const RecordedRequest& request)
    {
        return nlohmann::ordered_json::parse(request.body);
    }

    std::unique_ptr<ManagerInteractor> interactor;
    // Must be emptied before a second call in the same test, or the wait for an outcome would end
    // at once on the old one.
    std::shared_ptr<RecordingCallback> caller = std::make_shared<RecordingCallback>();
};

TEST_F(ManagerInteractorTest, RegistrationPicksItsTemplateByTheTeamName)
{
    struct Case {
        const char* name;
        std::optional<std::string> teamName;
        std::optional<std::string> sentName;
        std::string targetEnd;
    };
    // The first three names count as no name and share one target without team_name. In the last,
    // an unescaped & would end the name at A and add a second req parameter, so & and = must
    // travel as %26 and %3D.
    const std::vector<Case> cases{
        {"absent", std::nullopt, std::nullopt, "&req=register&locale=en&timezone=Europe%2FMadrid"},
        {"empty", "", std::nullopt, "&req=register&locale=en&timezone=Europe%2FMadrid"},
        {"blanks", "  ", std::nullopt, "&req=register&locale=en&timezone=Europe%2FMadrid"},
        {"with a blank", "Real Club", "Real Club",
            "&req=register&locale=en&timezone=Europe%2FMadrid&team_name=Real%20Club"},
        {"hostile", "A&req=set_device", "A&req=set_device",
            "&req=register&locale=en&timezone=Europe%2FMadrid&team_name=A%26req%3Dset_device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caller->outcomes.clear();
        // The server keeps the requests of earlier cases, so the count is relative: the third case
        // starts at 2 and must end at 3.
        const std::size_t before = server.Requests().size();
        interactor->CreateManager("en", c.teamName, caller);
        ASSERT_TRUE(PumpUntil([this] { return !caller->outcomes.empty(); }));
        ASSERT_EQ(server.Requests().size(), before + 1);
        const RecordedRequest seen = server.Requests().back();
        EXPECT_EQ(seen.method, "POST");
        EXPECT_THAT(seen.target, ::testing::EndsWith(c.targetEnd));
        // Param yields the decoded value, so Real%20Club in the target is compared as Real Club
        // here, and a missing parameter equals nullopt.
        EXPECT_EQ(seen.Param("team_name"), c.sentName);
        EXPECT_EQ(seen.Param("timezone"), "Europe/Madrid");
        EXPECT_EQ(seen.Header("Authorization-Token"), "token-1");
        EXPECT_THAT(caller->outcomes, ElementsAre("success"));
    }
}

TEST_F(ManagerInteractorTest, ProfileUpdateSendsOnlyFilledMembersInOrder)
{
    ManagerModel onlyLocale;
    onlyLocale.Locale = "es";
    // The id and the balance are filled in but must not appear in the body, which carries only the
    // profile members and the push token from the preferences.
    onlyLocale.Id = "mg-1";
    onlyLocale.HardCoinBalance = 40;
    Core::preferences->Set(Preferences::PrefKey::FIREBASE_DEVICE_REGISTRATION_TOKEN, "push-token-1");
    interactor->UpdateManager(onlyLocale, caller);
    RecordedRequest seen = Sent();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.Param("req"), "manager_update");
    EXPECT_EQ(seen.body, R"({"locale":"es","device_registration_token":"push-token-1"})");

    ManagerModel full;
    full.Username = "Alex";
    full.Image = "http://pictures.invalid/a.png";
    full.Locale = "en";
    full.Email = "alex@mail.invalid";
    full.Uid = "uid-7";
    // An empty token is left out of the body altogether, just like an unfilled member.
    Core::preferences->Set(Preferences::PrefKey::FIREBASE_DEVICE_REGISTRATION_TOKEN, "");
    caller->outcomes.clear();
    interactor->UpdateManager(full, caller);
    ASSERT_TRUE(PumpUntil([this] { return !caller->outcomes.empty(); }));
    seen = server.Requests().back();
    // The record's own address goes as it is; only the sign-in update upgrades it.
    EXPECT_EQ(seen.body,
        R"({"name":"Alex","image":"http://pictures.invalid/a.png","locale":"en","email":"alex@mail.invalid","uid":"uid-7"})");
}

TEST_F(ManagerInteractorTest, UpdateAfterLoginUpgradesThePictureAndHasNoLocale)
{
    // Needed because the update after a sign-in sends nothing while the tutorial is on, and it is
    // on by default.
    TutorialOff();
    Core::preferences->Set(Preferences::PrefKey::FIREBASE_DEVICE_REGISTRATION_TOKEN, "push-token-2");
    interactor->UpdateManagerAfterLogin("Sam", "http://a.invalid/x?next=http://b.invalid", "", "uid-9", caller);
    const RecordedRequest seen = Sent();
    EXPECT_EQ(Body(seen).dump(),
        R"({"name":"Sam","image":"https://a.invalid/x?next=https://b.invalid","uid":"uid-9","device_registration_token":"push-token-2"})");
}

TEST_F(ManagerInteractorTest, UpdateAfterLoginDuringTheTutorialSendsNothingAndKeepsNoCaller)
{
    ASSERT_TRUE(Core::configuration->ShouldShowTutorial());
    interactor->UpdateManagerAfterLogin("Sam", "http://a.invalid/x", "s@mail.invalid", "uid-9", caller);
    // The condition is never met, so the wait runs to its limit and gives an unwanted request time
    // to show up.
    PumpUntil([] { return false; }, 20);
    EXPECT_TRUE(server.Requests().empty());
    // The callback hears neither success nor failure in this case, so a caller must not wait for
    // it during the tutorial.
    EXPECT_TRUE(caller->outcomes.empty());
}

class ManagerSessionTest : public ManagerInteractorTest {
protected:
    void SetUp() override
    {
        ManagerInteractorTest::SetUp();
        // Created before any check runs, since showing the blocker goes through
        // Core::popupManager; the assertion confirms that adding the component set it.
        platform::engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
        ASSERT_TRUE(Core::popupManager);
    }

    // A blocker that is still closing counts as hidden, so the tests need not wait for it to
    // disappear.
    bool BlockerShown() const
    {
        const auto& blocker = Core::popupManager->instantiatedLoadingBlocker;
        return blocker && !blocker->IsDismissing();
    }
};

TEST_F(ManagerSessionTest, TheShortCheckShowsAndHidesTheConnectivityBlocker)
{
    interactor->CheckIsSessionValid(caller, true);
    // Read before any pumping, so the blocker has to appear within the call itself and not with
    // the answer.
    EXPECT_TRUE(BlockerShown());
    const RecordedRequest seen = Sent();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.Param("req"), "check_session");
    EXPECT_EQ(seen.Header("Authorization-Token"), "token-1");
    EXPECT_THAT(caller->outcomes, ElementsAre("success"));
    EXPECT_FALSE(BlockerShown());
}

TEST_F(ManagerSessionTest, WithoutTheBlockerOrItsAutoDismissTheAnswerLeavesTheBlockerAlone)
{
    // Another caller's blocker: a check that shows none passes no receiver to hide it.
    Core::popupManager->ShowLoadingBlocker("loading");
    interactor->CheckIsSessionValid(caller, false);
    Sent();
    EXPECT_TRUE(BlockerShown());

    caller->outcomes.clear();
    // The last argument turns off the automatic dismissal: this check asks for a blocker, yet its
    // answer must leave one showing.
    interactor->CheckIsSessionValid(caller, true, "checking_connectivity", false);
    ASSERT_TRUE(PumpUntil([this] { return !caller->outcomes.empty(); }));
    EXPECT_TRUE(BlockerShown());
}

} // namespace
