#include "support/LogAssertions.h"
#include "support/SocialSignInFixture.h"

#include "platform/engine/MainThread.h"
#include "server/gamedata/GameData.h"
#include "server/social/AchievementIDs.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

using platform::services::AuthCredential;
using platform::services::NextOutcome;
using Key = Preferences::PrefKey;
using Results = UserManagerResult::Results;

namespace {

class SocialProvidersTest : public SocialSignInFixture {
protected:
    // One row per provider: how to reach its sign-in, how to choose its player, and what a
    // successful login must leave behind.
    struct Provider {
        const char* name;
        // Looked up at each call rather than stored as a reference, so a row follows the fixture's
        // pointer if that is replaced.
        std::function<ProviderSignIn&()> get;
        // Makes the next sign-in of this provider the player `id`.
        std::function<void(const std::string&)> player;
        // The preference that must be true after a successful login and false after a declined
        // switch.
        Key flag;
        // The id the link carries in the account's provider list.
        const char* providerId;
        // The short text that FindProviderLink must turn into providerId; "google" gives the games
        // service's id.
        const char* marker;
    };

    std::vector<Provider> Providers()
    {
        // Takes the service by value and copies it into the returned function, which is called
        // long after this one has returned. Email and picture stay empty here, as only the id
        // decides the account.
        auto gamesPlayer = [](auto service) {
            return [service](const std::string& id) { service->SetPlayer({id, "Player " + id, "", ""}); };
        };
        return {
            {"games service", [this]() -> ProviderSignIn& { return *google; }, gamesPlayer(games),
                Key::GOOGLE_PLAY_GAMES_SIGNED_IN, AuthCredential::GAMES_SERVICE, "google"},
            {"social network", [this]() -> ProviderSignIn& { return *facebook; }, gamesPlayer(social),
                Key::FACEBOOK_SIGNED_IN, AuthCredential::SOCIAL_NETWORK, "facebook"},
            {"other platform", [this]() -> ProviderSignIn& { return *gameCenter; }, gamesPlayer(platformGames),
                Key::GAME_CENTER_SIGNED_IN, AuthCredential::PLATFORM_GAMES, "apple"},
        };
    }

    // False when there is no current user; otherwise true if one of the user's linked providers
    // has this id.
    bool HasLink(const char* providerId) const
    {
        const auto& user = auth->CurrentUser();
        return user
            && std::ranges::find(user->providers, platform::services::LinkedProvider{providerId})
            != user->providers.end();
    }
};

// Runs three providers against four starting accounts, so twelve logins with players p1 to p12.
TEST_F(SocialProvidersTest, ASignInLinksToAnAccountWithoutItsLinkAndSignsInWithOneThatHasIt)
{
    InitializeProviders();
    struct Situation {
        const char* name;
        // Leaves the account the provider's sign-in starts from.
        std::function<void(const Provider& self, const std::string& id)> before;
        // Whether the uid after the login must equal the uid just before it: true when the account
        // is linked or already has the link, false when a new one is made.
        bool sameAccount;
    };
    const std::vector<Situation> situations = {
        {"no account: a sign-in makes one", [](const Provider&, const std::string&) {}, false},
        {"anonymous account: linked, the club kept",
            [this](const Provider&, const std::string&) { SignInAnonymously(); }, true},
        {"account of another provider: linked to it",
            [this](const Provider& self, const std::string& id) {
                // Picks a provider other than the one under test: the social network is paired
                // with the games service, the remaining two with the social network. The cast
                // gives both arms of the conditional one type.
                ISocialNetwork& other
                    = std::string(self.name) == "social network" ? static_cast<ISocialNetwork&>(*google) : *facebook;
                // Comparing addresses tells which service the other sign-in uses, and so where its
                // player must be set. The "other-" prefix keeps that player apart from the one
                // under test.
                if (&other == google.get()) {
                    games->SetPlayer({"other-" + id, "Other", "", ""});
                } else {
                    social->SetPlayer({"other-" + id, "Other", "", ""});
                }
                ASSERT_EQ(Run([&](auto done) { other.Login(done, false); }), true);
            },
            true},
        // A link again would fail: the account has this provider already.
        {"account with this provider's link: signed in with it",
            [this](const Provider& self, const std::string&) {
                // The first login links the provider to the anonymous account; the login under
                // test is then the second one and meets a link that exists.
                SignInAnonymously();
                ASSERT_EQ(Run([&](auto done) { self.get().Login(done, false); }), true);
            },
            true},
    };
    int player = 0;
    for (const auto& provider : Providers()) {
        for (const auto& situation : situations) {
            SCOPED_TRACE(std::string(provider.name) + ": " + situation.name);
            SignOutEverything();
            // A new id each round, because a credential used in an earlier round already belongs
            // to that round's account and would not link to this one.
            const std::string id = "p" + std::to_string(++player);
            provider.player(id);
            situation.before(provider, id);
            // Set again, so the login under test runs as this player whatever the situation did on
            // the services.
            provider.player(id);
            // Read after the situation has run, so the comparison is with the account the login
            // starts from.
            const std::string before = Uid();
            EXPECT_EQ(Run([&](auto done) { provider.get().Login(done, false); }), true);
            EXPECT_FALSE(Uid().empty());
            EXPECT_EQ(Uid() == before, situation.sameAccount);
            EXPECT_TRUE(HasLink(provider.providerId));
            EXPECT_FALSE(users->IsAnonymous());
            EXPECT_TRUE(Core::preferences->GetBool(provider.flag));
            EXPECT_EQ(ProviderSignIn::FindProviderLink(provider.marker), provider.providerId);
        }
    }
}

// Each round builds two clubs: the first is made by the provider under test, the second by the
// other provider. Logging in to the second with the first one's player must then ask before
// anything changes. Two providers with two answers make four rounds.
TEST_F(SocialProvidersTest, ACredentialOfAnotherClubAsksBeforeSwitchingAccounts)
{
    InitializeProviders();
    struct Case {
        const char* name;
        bool accept;
    };
    int player = 0;
    for (const auto& provider : Providers()) {
        // The games service and the social network serve as each other's way into the current
        // club; the third provider takes no part.
        if (std::string(provider.name) == "other platform") continue;
        const bool isGames = std::string(provider.name) == "games service";
        ISocialNetwork& other = isGames ? static_cast<ISocialNetwork&>(*facebook) : *google;
        const Key otherFlag = isGames ? Key::FACEBOOK_SIGNED_IN : Key::GOOGLE_PLAY_GAMES_SIGNED_IN;
        for (const Case c : {Case{"accept", true}, Case{"decline", false}}) {
            SCOPED_TRACE(std::string(provider.name) + ": " + c.name);
            SignOutEverything();
            const std::string id = "club-" + std::to_string(++player);
            provider.player(id);
            ASSERT_EQ(Run([&](auto done) { provider.get().Login(done, false); }), true);
            const std::string otherClub = Uid();
            SignOutEverything();
            // Both services get the new player, so the line holds whichever of them the other
            // sign-in uses.
            games->SetPlayer({"current-" + id, "Current", "", ""});
            social->SetPlayer({"current-" + id, "Current", "", ""});
            ASSERT_EQ(Run([&](auto done) { other.Login(done, false); }), true);
            const std::string currentClub = Uid();
            ASSERT_NE(currentClub, otherClub);
            // Back to the first club's player. Left on "current-", the provider would offer a
            // credential that is not tied to otherClub, and no question would come up.
            provider.player(id);

            std::optional<bool> reported;
            // Called directly instead of through Run, because the callback cannot come before the
            // popup is answered, and the test has to answer it in between.
            provider.get().Login([&](bool ok) { reported = ok; }, false);
            ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return static_cast<bool>(Confirmation()); }));
            auto popup = Confirmation();
            EXPECT_NE(
                popup->confirmationMessageText->Text().find("already associated with another team"), std::string::npos);
            EXPECT_FALSE(reported.has_value());
            driver.TapOnceShown(*(c.accept ? popup->acceptButton : popup->cancelButton));
            if (c.accept) {
                EXPECT_TRUE(Popups().instantiatedLoadingBlocker) << "the loading blocker is up";
            }
            ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return reported.has_value(); }));
            // Declining counts as a failed login: it reports false, keeps the current club and
            // leaves the provider's flag unset.
            EXPECT_EQ(*reported, c.accept);
            EXPECT_EQ(Uid(), c.accept ? otherClub : currentClub);
            EXPECT_EQ(Core::preferences->GetBool(provider.flag), c.accept);
            // Accepting leaves the other provider's sign-in behind, as the account was not anonymous.
            EXPECT_EQ(Core::preferences->GetBool(otherFlag), !c.accept);
            // After a refusal the provider's own service must be signed out too, although the
            // cloud account stays signed in.
            if (!c.accept) {
                EXPECT_FALSE(isGames ? games->IsAuthenticated() : social->IsLoggedIn());
            }
            // The accepted switch leaves the blocker up, so the test takes it down before the next
            // round.
            Popups().HideLoadingBlocker();
            Pump(30);
        }
    }
}

// The first login ties player "taken" to an account. The anonymous account that follows then runs
// into that tie, which brings up the confirmation.
TEST_F(SocialProvidersTest, AFailedSignInAfterAnAcceptedSwitchLeavesNoAccountUntilTheNextStart)
{
    InitializeProviders();
    games->SetPlayer({"taken", "Taken", "", ""});
    ASSERT_EQ(Run([&](auto done) { google->Login(done, false); }), true);
    SignOutEverything();
    SignInAnonymously();

    std::optional<bool> reported;
    google->Login([&](bool ok) { reported = ok; }, false);
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return static_cast<bool>(Confirmation()); }));
    // Set only once the popup is up: the sign-in that raised the question has to succeed, and the
    // one made after accepting has to fail.
    games->SetNextOutcome(NextOutcome::FAIL);
    driver.TapOnceShown(*Confirmation()->acceptButton);
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return reported.has_value(); }));
    EXPECT_FALSE(*reported);
    // The anonymous account has already been left when the new sign-in fails, so neither account
    // is current and no flag claims otherwise.
    EXPECT_FALSE(Core::preferences->GetBool(Key::IS_USER_LOGGED));
    EXPECT_FALSE(users->ExistsUser());
    EXPECT_FALSE(Core::preferences->GetBool(Key::GOOGLE_PLAY_GAMES_SIGNED_IN));
}

// Follows "done", which the service already has as completed, beside two new ids through the
// queue, the first load and a repeated unlock.
TEST_F(SocialProvidersTest, AchievementsWaitForTheFirstLoadAndCompletedOnesAreNotReportedAgain)
{
    games->Activate();
    games->SignIn({});
    // Reported straight to the service, past the manager, so the manager cannot know of it until
    // it loads the achievements.
    games->ReportProgress("done", 100, {});
    Pump();
    ASSERT_EQ(games->Reports(), std::vector<std::string>{"done"});
    games->SignOut();

    // No id in the settings: nothing to unlock, nothing queued.
    google->UnlockOneTimeAchievement(AchievementIDs::FIRST_WIN());
    // All three are queued, "done" included, because before the load nothing tells which are
    // completed.
    for (const char* id : {"done", "new", "later"}) google->UnlockOneTimeAchievement(id);
    EXPECT_FALSE(google->AchievementsLoaded());
    EXPECT_EQ(google->oneTimeAchievementsQueued, (std::deque<std::string>{"done", "new", "later"}));
    Pump();
    EXPECT_EQ(games->Reports().size(), 1u) << "nothing is reported before the load";

    InitializeProviders();
    // The login brings the first load, which empties the queue in the order of the unlocks.
    ASSERT_EQ(Run([&](auto done) { google->Login(done, false); }), true);
    EXPECT_TRUE(google->AchievementsLoaded());
    EXPECT_TRUE(google->oneTimeAchievementsQueued.empty());
    // The "done" here is the report made directly at the start; the queue added just "new" and
    // "later". Without the check for completed ones there would be four entries.
    EXPECT_EQ(games->Reports(), (std::vector<std::string>{"done", "new", "later"}));

    google->UnlockOneTimeAchievement("done");
    Pump();
    EXPECT_EQ(games->Reports().size(), 3u);
    EXPECT_TRUE(games->State().achievements.at("new").completed);
}

TEST_F(SocialProvidersTest, AchievementIdsComeFromTheSettings)
{
    // Of the five entries two survive: the number, the name that is not an achievement and the
    // empty id are dropped one by one without spoiling the rest.
    const auto table = AchievementIDs::Parse(
        R"({"FIRST_WIN": "CgkI0000000000001", "CENTURY": 7, "UNKNOWN": "x", "DESIGNER": "", "CREST_MASTER": "CgkI02"})");
    EXPECT_EQ(table,
        (std::map<std::string, std::string, std::less<>>{
            {"FIRST_WIN", "CgkI0000000000001"}, {"CREST_MASTER", "CgkI02"}}));
    // Valid JSON that is not an object gives an empty table.
    EXPECT_TRUE(AchievementIDs::Parse("[1]").empty());
    EXPECT_EQ(AchievementIDs::FIRST_WIN(), "");

    const auto settingsFile = SettingsFile();
    std::filesystem::create_directories(settingsFile.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next lookup. FIRST_WIN was empty a moment ago and now has its id, so an earlier lookup
    // must not fix the table.
    std::ofstream(settingsFile) << R"({"achievement_ids": {"FIRST_WIN": "CgkI0000000000001"}})";
    EXPECT_EQ(AchievementIDs::FIRST_WIN(), "CgkI0000000000001");
    EXPECT_EQ(AchievementIDs::Id("CENTURY"), "");
}

// A first launch asks for a dozen achievements without ids: one line says so for all of them.
TEST_F(SocialProvidersTest, AchievementsWithoutIdsAreNamedOnOneLine)
{
    const auto settingsFile = SettingsFile();
    // Rewrites the whole settings file with "id-" plus the name for each achievement except the
    // ones listed, so the missing ids are exactly those.
    const auto writeAllBut = [&settingsFile](std::initializer_list<std::string_view> left) {
        nlohmann::json ids = nlohmann::json::object();
        for (const std::string_view name : AchievementIDs::NAMES) {
            if (std::find(left.begin(), left.end(), name) == left.end())
                ids[std::string(name)] = "id-" + std::string(name);
        }
        std::ofstream(settingsFile) << nlohmann::json{{"achievement_ids", ids}}.dump();
    };
    writeAllBut({"CENTURY", "KILLJOY"});
    // A capture must be collected before the next one starts, so each table gets its own pair of
    // calls.
    testing::internal::CaptureStderr();
    EXPECT_EQ(AchievementIDs::CENTURY(), "");
    EXPECT_EQ(AchievementIDs::KILLJOY(), "");
    // CENTURY is asked for a second time to show that a repeated lookup adds no line.
    EXPECT_EQ(AchievementIDs::CENTURY(), "");
    EXPECT_EQ(AchievementIDs::FIRST_WIN(), "id-FIRST_WIN");
    std::string logged = testing::internal::GetCapturedStderr();
    const std::string line = "[AchievementIDs] 2 of 41 achievements have no id in the settings' \"achievement_ids\" "
                             "and are never unlocked: CENTURY, KILLJOY";
    EXPECT_TRUE(LoggedOutsideProduction(logged, line));
    // Counting the newlines catches a second message that the text comparison could miss; a
    // production build must write none at all.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), CLUB_PRODUCTION ? 0 : 1) << logged;

    // Another table is another line.
    writeAllBut({"KILLJOY"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(AchievementIDs::KILLJOY(), "");
    EXPECT_EQ(AchievementIDs::KILLJOY(), "");
    logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(LoggedOutsideProduction(logged, "1 of 41 achievements have no id"));
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), CLUB_PRODUCTION ? 0 : 1) << logged;
}

TEST_F(SocialProvidersTest, TheSocialNetworkSignsInOnlyOnceInitialisedAndKeepsItsFlagWhenTheAccountStepFails)
{
    bool reported = false;
    std::optional<bool> result;
    // No frame runs between this call and the checks below, so they hold only if the callback is
    // called inside Login.
    facebook->Login(
        [&](bool ok) {
            reported = true;
            result = ok;
        },
        false);
    EXPECT_TRUE(reported) << "at once, with no sign-in dialog";
    EXPECT_EQ(result, false);
    Pump();
    EXPECT_FALSE(social->IsLoggedIn());
    EXPECT_FALSE(Core::preferences->GetBool(Key::FACEBOOK_SIGNED_IN));

    InitializeProviders();
    // Cancelling and failing in the provider's own dialog both end before the flag is written.
    for (const auto outcome : {NextOutcome::CANCEL, NextOutcome::FAIL}) {
        social->SetNextOutcome(outcome);
        EXPECT_EQ(Run([&](auto done) { facebook->Login(done, false); }), false);
        EXPECT_FALSE(Core::preferences->GetBool(Key::FACEBOOK_SIGNED_IN));
    }

    social->SetPlayer({"f-9", "Fred", "fred@example.test", "https://pic.test/f.png"});
    // The provider grants the sign-in and the cloud account step after it fails, which separates
    // the provider's flag from the login's result.
    local->SetFailure(
        platform::services::AuthOperation::SIGN_IN_WITH_CREDENTIAL, platform::services::AuthErrorCode::FAILURE);
    EXPECT_EQ(Run([&](auto done) { facebook->Login(done, false); }), false);
    EXPECT_TRUE(Core::preferences->GetBool(Key::FACEBOOK_SIGNED_IN)) << "granted before the account step";
    local->SetFailure(platform::services::AuthOperation::SIGN_IN_WITH_CREDENTIAL, std::nullopt);

    // Emptied first, so that an update left by an earlier login cannot end the wait below.
    users->updates.clear();
    EXPECT_EQ(Run([&](auto done) { facebook->Login(done, false); }), true);
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return !users->updates.empty(); }));
    // The update goes name, picture, email, while SetPlayer takes id, name, email, picture.
    EXPECT_EQ(
        users->updates.back(), (std::array<std::string, 3>{"Fred", "https://pic.test/f.png", "fred@example.test"}));

    EXPECT_EQ(Run([&](auto done) { facebook->Logout(done); }), true);
    EXPECT_FALSE(facebook->IsLogged());
    EXPECT_FALSE(social->IsLoggedIn());
    EXPECT_TRUE(users->ExistsUser()) << "the cloud account stays";
}

TEST_F(SocialProvidersTest, TheStartUpSilentSignInUpdatesTheUserWhateverItsOutcome)
{
    struct Case {
        const char* name;
        NextOutcome outcome;
        std::array<std::string, 3> update;
    };
    const Case cases[] = {
        {"succeeds", NextOutcome::SUCCEED, {"Gina", "https://pic.test/g.png", "gina@example.test"}},
        {"fails", NextOutcome::FAIL, {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        games->Activate();
        games->SetPlayer({"g-1", "Gina", "gina@example.test", "https://pic.test/g.png"});
        games->SignIn({});
        Pump();
        // A new manager for each case, since a manager that has already been initialised does not
        // update the user a second time.
        google = std::make_shared<GooglePlayGamesManager>(games);
        Core::socialManager = google;
        Core::preferences->SetBool(Key::GOOGLE_PLAY_GAMES_SIGNED_IN, true);
        users->updates.clear();
        // Set after the ordinary sign-in above, so the outcome falls on the silent one that
        // Initialize makes.
        games->SetNextOutcome(c.outcome);
        google->Initialize();
        ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return !users->updates.empty(); }));
        Pump();
        // Exactly one update in either case; a failed sign-in sends three empty strings instead of
        // staying quiet.
        EXPECT_EQ(users->updates, (std::vector<std::array<std::string, 3>>{c.update}));
        EXPECT_EQ(google->AchievementsLoaded(), c.outcome == NextOutcome::SUCCEED);
        google->Initialize();
        Pump();
        EXPECT_EQ(users->updates.size(), 1u) << "once a process";
    }
}

// Answers each account call with the next scripted result, in a later main-thread step.
class ScriptedUserManager final : public IUserManager {
public:
    // Just LinkProvider and Login answer. The other calls drop their callback, so a sign-in that
    // waited on one of them would not report.
    void Initialize() override {}
    void LoginWithAnonymousUser(ResultCallback) override {}
    void LinkProvider(ResultCallback callback, Credential) override { Answer("link", std::move(callback)); }
    void UnlinkProvider(ResultCallback, std::string) override {}
    void Login(ResultCallback callback, Credential) override { Answer("login", std::move(callback)); }
    void RefreshAuthToken(ResultCallback) override {}
    void DeleteUser(ResultCallback) override {}
    void UpdateUser(std::string, std::string, std::string) override {}
    void Logout() override {}
    bool IsLogged() override { return false; }
    bool IsAnonymous() override { return false; }
    bool ExistsUser() override { return false; }
    bool HasProvider() override { return false; }
    std::string GetUsername() override { return ""; }
    std::string GetPictureUrl() override { return ""; }
    void SaveUserToPreferences(const std::optional<CloudUser>&, std::function<void(bool)>) override {}

    // Taken from the front, one result per call.
    std::deque<Results> script;
    // The order of the calls, which shows whether a link followed the login and whether anything
    // was tried after it.
    std::vector<std::string> calls;

private:
    // Records the call even when the script has run out, and then answers UNKNOWN_ERROR, so an
    // extra attempt shows in calls and cannot succeed. The callback is posted, so it does not run
    // inside the call that received it.
    void Answer(const char* call, ResultCallback callback)
    {
        calls.emplace_back(call);
        const Results result = script.empty() ? Results::UNKNOWN_ERROR : script.front();
        if (!script.empty()) script.pop_front();
        platform::engine::MainThread::Post([callback = std::move(callback), result] { callback(result); });
    }
};

TEST_F(SocialProvidersTest, AMissingAccountIsLinkedOnceAndADisabledOrDeletedOneEndsTheSignIn)
{
    InitializeProviders();
    auto scripted = std::make_shared<ScriptedUserManager>();
    // Installed after the providers are initialised, so the script is spent on the login under
    // test.
    Core::userManager = scripted;
    struct Case {
        const char* name;
        std::deque<Results> script;
        bool reported;
        std::vector<std::string> calls;
    };
    using enum Results;
    // The second row holds a success that must stay unused: a third attempt would take it, report
    // true and lengthen the list of calls.
    const std::vector<Case> cases = {
        {"not found, then found by the link", {USER_NOT_FOUND, SIGN_IN_SUCCESS}, true, {"login", "link"}},
        {"not found again: no third try", {USER_NOT_FOUND, USER_NOT_FOUND, SIGN_IN_SUCCESS}, false, {"login", "link"}},
        {"disabled", {USER_DISABLED}, false, {"login"}},
        {"deleted", {USER_DELETE_SUCCESS}, false, {"login"}},
        {"invalid", {INVALID_CREDENTIALS}, false, {"login"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning the script also throws away results the previous row left unused.
        scripted->script = c.script;
        scripted->calls.clear();
        EXPECT_EQ(Run([&](auto done) { google->Login(done, false); }), c.reported);
        EXPECT_EQ(scripted->calls, c.calls);
    }
}

} // namespace
