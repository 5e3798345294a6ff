/*
 * Exercises GamesService and SocialNetworkService, which answer sign-in, achievement and profile
 * requests from a local state file instead of a remote account. Requests go through Answer, which
 * checks that nothing is answered during the call and then pumps frames until the callback has
 * run. Services built on the same file stand for successive runs of the program, so persistence is
 * checked by constructing another one. The last test feeds LocalSignInState::Parse directly to fix
 * which files are accepted.
 */
#include "support/FramePump.h"

#include "platform/engine/Application.h"
#include "platform/services/GamesService.h"
#include "platform/services/LocalSignInState.h"
#include "platform/services/SocialNetworkService.h"
#include "platform/storage/WriteFileAtomically.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using platform::services::GamesService;
using platform::services::LocalSignInState;
using platform::services::NextOutcome;
using platform::services::SocialNetworkService;

namespace {

class LocalSignInLayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "club-sign-in-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Pump(int frames = 3)
    {
        // The condition is never met, so it is the frame limit that ends the pumping. That suits
        // tests which expect nothing to happen.
        testsupport::PumpFramesUntil(
            app, [] { return false; }, frames);
    }

    // The one answer `start` gives, which must come in a later main-thread step.
    template <typename T, typename Start>
    T Answer(Start start)
    {
        // The optional tells "not answered yet" apart from an answer that happens to be false,
        // empty or a failure.
        std::optional<T> answer;
        start([&answer](const T& value) { answer = value; });
        EXPECT_FALSE(answer.has_value()) << "answered during the call";
        // ASSERT_TRUE returns from the enclosing function without a value, which a function
        // returning T cannot do. The lambda gives it a void function to leave.
        [&] { ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return answer.has_value(); })); }();
        // Leaving the lambda does not leave Answer, and there is no T to return, so the exception
        // is what ends the test here.
        if (!answer) throw std::runtime_error("no answer");
        return *answer;
    }

    platform::Result<> SignIn(GamesService& games)
    {
        // The caller gets the service's own Result, so a refused sign-in can be checked as an
        // ordinary false value; only a missing answer ends the test.
        return Answer<platform::Result<>>([&](auto done) { games.SignIn(done); });
    }

    platform::engine::Application app;
    std::filesystem::path folder;
};

TEST_F(LocalSignInLayersTest, TheGamesServiceKeepsItsPlayerAndAchievementsAcrossRuns)
{
    const auto file = folder / "games.json";
    {
        // The first run lives in its own scope, so it is destroyed before the second one reads the
        // same file.
        GamesService games(file);
        // Without Activate the request is still answered, and later like the others, but with a
        // failure.
        EXPECT_FALSE(SignIn(games)) << "not activated";
        games.Configure({.requestServerAuthCode = true});
        games.Activate();
        games.SetPlayer({"g-1", "Gina", "gina@example.test", "https://pic.test/g.png"});
        ASSERT_TRUE(SignIn(games));
        EXPECT_EQ(games.LocalUserName(), "Gina");
        const std::string code = games.ServerAuthCode();
        EXPECT_FALSE(code.empty());
        // A further request must give a new code and not repeat the one handed out at sign-in.
        EXPECT_NE(Answer<std::string>([&](auto done) { games.GetAnotherServerAuthCode(done); }), code);
        // Three ways to leave an achievement behind: 50 percent stays open, 100 percent completes
        // it, and counting 4 steps stores them without completing. The second run must find
        // exactly this.
        EXPECT_TRUE(Answer<platform::Result<>>([&](auto done) { games.ReportProgress("a1", 50, done); }));
        EXPECT_TRUE(Answer<platform::Result<>>([&](auto done) { games.ReportProgress("a2", 100, done); }));
        EXPECT_TRUE(Answer<platform::Result<>>([&](auto done) { games.IncrementAchievement("a3", 4, done); }));
    }
    GamesService games(file);
    games.Activate();
    // Nobody has signed in during this run; the signed-in flag comes from the file.
    EXPECT_TRUE(games.IsAuthenticated());
    EXPECT_TRUE(Answer<platform::Result<>>([&](auto done) { games.SignInSilently(done); }));
    EXPECT_EQ(games.PlayerId(), "g-1");
    EXPECT_EQ(games.PlayerEmail(), "gina@example.test");
    EXPECT_EQ(games.PlayerPictureUrl(), "https://pic.test/g.png");
    // Configure is not called for this second service, and the wish for a code is a setting of the
    // run, not part of the stored state.
    EXPECT_EQ(games.ServerAuthCode(), "") << "not configured for a code in this run";
    using Achievements = platform::Result<std::vector<GamesService::Achievement>>;
    const auto loaded = Answer<Achievements>([&](auto done) { games.LoadAchievements(done); });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, (std::vector<GamesService::Achievement>{{"a1", false}, {"a2", true}, {"a3", false}}));
    // The listed achievements carry only an id and a completed flag, so the step count is read
    // from the state itself.
    EXPECT_EQ(games.State().achievements.at("a3").steps, 4);

    games.SignOut();
    EXPECT_EQ(games.LocalUserName(), "");
    EXPECT_FALSE(Answer<Achievements>([&](auto done) { games.LoadAchievements(done); }));
    // A third service on the same file shows that signing out was stored and did not just change
    // the running object.
    EXPECT_FALSE(GamesService(file).IsAuthenticated());
}

TEST_F(LocalSignInLayersTest, TheTestSwitchFailsOrCancelsOnlyTheNextOperation)
{
    GamesService games(folder / "games.json");
    games.Activate();
    SocialNetworkService social(folder / "social.json");
    // Both outcomes run on the same two services, so each round has to end signed out; otherwise
    // the IsAuthenticated and IsLoggedIn checks of the next round would start from the wrong
    // state.
    for (const auto outcome : {NextOutcome::FAIL, NextOutcome::CANCEL}) {
        SCOPED_TRACE(outcome == NextOutcome::FAIL ? "fail" : "cancel");
        games.SetNextOutcome(outcome);
        EXPECT_FALSE(SignIn(games));
        EXPECT_FALSE(games.IsAuthenticated());
        // The switch is not touched between the two attempts, so this success shows that the first
        // attempt used it up.
        EXPECT_TRUE(SignIn(games));
        games.SignOut();

        social.SetNextOutcome(NextOutcome::SUCCEED);
        // Init's callback takes no argument. The wrapper turns it into a bool so that Answer has a
        // value to wait for.
        Answer<bool>([&](auto done) { social.Init([done] { done(true); }); });
        ASSERT_TRUE(social.IsInitialized());
        // The outcome is set only after Init has been answered, which makes the login the next
        // operation.
        social.SetNextOutcome(outcome);
        auto login = [&] {
            return Answer<SocialNetworkService::LoginResult>([&](auto done) {
                social.LogInWithReadPermissions({"public_profile", "email"}, done);
            });
        };
        const auto failed = login();
        // The two endings are told apart by the result: a cancelled login sets `cancelled` and
        // leaves `error` empty, a failed one has an error text and is not cancelled.
        EXPECT_EQ(failed.cancelled, outcome == NextOutcome::CANCEL);
        EXPECT_EQ(failed.error.empty(), outcome == NextOutcome::CANCEL);
        EXPECT_TRUE(failed.accessToken.empty());
        EXPECT_FALSE(social.IsLoggedIn());
        const auto granted = login();
        EXPECT_FALSE(granted.accessToken.empty());
        EXPECT_FALSE(granted.userId.empty());
        EXPECT_TRUE(social.IsLoggedIn());
        social.LogOut();
    }
}

TEST_F(LocalSignInLayersTest, TheSocialNetworkAnswersTheProfileQueryFromItsAccount)
{
    SocialNetworkService social(folder / "social.json");
    auto graph = [&](const std::string& path, const std::string& method = "GET") {
        return Answer<SocialNetworkService::GraphResult>([&](auto done) { social.Graph(path, method, done); });
    };
    const std::string query = "/me?fields=picture.width(256){url},name,email";
    EXPECT_FALSE(graph(query).error.empty()) << "not signed in";
    Answer<bool>([&](auto done) { social.Init([done] { done(true); }); });
    social.SetPlayer({"f-1", "Fred", "fred@example.test", "https://pic.test/f.png"});
    Answer<SocialNetworkService::LoginResult>([&](auto done) { social.LogInWithReadPermissions({"email"}, done); });

    const auto profile = graph(query);
    ASSERT_TRUE(profile.result);
    // JSON objects compare by content, so the order of the keys does not matter. The address sits
    // under picture.data.url, and the width asked for in the query leaves no trace in the answer.
    EXPECT_EQ(*profile.result, nlohmann::json::parse(R"({"id": "f-1", "name": "Fred", "email": "fred@example.test",
        "picture": {"data": {"url": "https://pic.test/f.png"}}})"));
    const auto nameOnly = graph("/me?fields=name");
    ASSERT_TRUE(nameOnly.result);
    // The id is part of the answer although the query asked for the name alone.
    EXPECT_EQ(*nameOnly.result, nlohmann::json::parse(R"({"id": "f-1", "name": "Fred"})"));
    EXPECT_FALSE(graph("/friends").error.empty());
    EXPECT_FALSE(graph(query, "POST").error.empty());
    // The second service reads the file while the first is still alive, so the login must have
    // been written by then and not on destruction.
    EXPECT_TRUE(SocialNetworkService(folder / "social.json").IsLoggedIn());
}

TEST_F(LocalSignInLayersTest, NoAnswerComesAfterTheLayerIsGone)
{
    // The counter is declared outside the scope because the callbacks refer to it. Both services
    // are destroyed with an answer still outstanding, and the frames pumped afterwards must not
    // deliver it.
    int answers = 0;
    {
        GamesService games(folder / "games.json");
        games.Activate();
        games.SignIn([&](const auto&) { ++answers; });
        SocialNetworkService social(folder / "social.json");
        social.Init([&] { ++answers; });
    }
    Pump();
    EXPECT_EQ(answers, 0);
}

TEST_F(LocalSignInLayersTest, AStateFileIsReadOnlyWhenItIsOneThisLayerWrote)
{
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // One wrong field rejects the whole text instead of being skipped. The "too deep" case nests
    // four containers (root, player, name, x's array), while the accepted "full" case needs three.
    const std::vector<Case> cases = {
        {"empty object", "{}", true},
        {"full",
            R"({"signedIn": true, "player": {"id": "p", "name": "N"}, "achievements": {"a": {"completed": true, "steps": 3}}})",
            true},
        {"not an object", "[]", false},
        {"signed-in flag of another type", R"({"signedIn": "yes"})", false},
        {"player without an id", R"({"player": {"name": "N"}})", false},
        {"achievement without its flag", R"({"achievements": {"a": {"steps": 1}}})", false},
        {"negative steps", R"({"achievements": {"a": {"completed": false, "steps": -1}}})", false},
        {"too deep", R"({"player": {"id": "p", "name": {"x": [1]}}})", false},
        {"a text too long", R"({"player": {"id": ")" + std::string(3000, 'x') + R"("}})", false},
        {"not JSON", "{", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocalSignInState::Parse(c.text).has_value(), c.accepted);
    }
    std::string many = R"({"achievements": {)";
    // The loop runs up to and including the limit, which makes one achievement more than allowed.
    for (std::size_t i = 0; i <= LocalSignInState::MAX_ACHIEVEMENTS; ++i) {
        many += (i ? "," : "") + std::string("\"a") + std::to_string(i) + R"(": {"completed": true})";
    }
    EXPECT_FALSE(LocalSignInState::Parse(many + "}}").has_value()) << "too many achievements";

    LocalSignInState state;
    state.signedIn = true;
    state.player = {"p", "N", "e@x.test", "https://pic.test/p.png"};
    state.achievements["a"] = {true, 2};
    // Writing and parsing again must give an equal state, so a field added to one side only shows
    // up here once it is set above.
    EXPECT_EQ(LocalSignInState::Parse(state.ToText()), state);

    const auto file = folder / "games.json";
    ASSERT_TRUE(platform::storage::WriteFileAtomically(file, "not a state"));
    EXPECT_FALSE(GamesService(file).IsAuthenticated()) << "an unreadable file starts afresh";
}

} // namespace
