/*
 * Exercises PushMessagingService: the stored permission choice, the device token and the handlers
 * for tokens and messages. Calls to the service only queue their notices on MainThread, so the
 * tests first check that nothing was heard and then call Drain to run the queue. State lies in one
 * JSON file, and each Start() opens another service on it as a restart would. Handlers are
 * registered with an owner object and fall silent when they are removed or the owner is released.
 */
#include "support/ScopedEnv.h"

#include "platform/engine/MainThread.h"
#include "platform/services/PushMessagingService.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::engine::MainThread;
using platform::services::PushMessagingService;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PushMessagingServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "club-push-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The main-thread queue is shared by the whole process, so work left by another test is
        // dropped before this one starts, and its own leftovers are dropped again in TearDown.
        MainThread::Clear();
    }
    void TearDown() override
    {
        MainThread::Clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path StateFile() const { return folder / "push_messaging.json"; }
    std::shared_ptr<PushMessagingService> Start() const { return std::make_shared<PushMessagingService>(StateFile()); }

    std::filesystem::path folder;
    // Stands for whoever registers a handler.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

TEST_F(PushMessagingServiceTest, PermissionAnswersTheStoredChoiceOnTheMainThreadLater)
{
    auto service = Start();
    std::vector<bool> answers;
    service->RequestPermissionAsync([&answers](bool granted) { answers.push_back(granted); });
    EXPECT_THAT(answers, IsEmpty()) << "answered inside the call";
    MainThread::Drain();
    // No choice has been stored yet, so this true is the answer for a fresh installation.
    EXPECT_THAT(answers, ElementsAre(true));

    ASSERT_TRUE(service->SetPermissionChoice(false));
    // The new service knows the refusal only from the file, which shows that SetPermissionChoice
    // wrote it.
    service = Start();
    service->RequestPermissionAsync([&answers](bool granted) { answers.push_back(granted); });
    MainThread::Drain();
    EXPECT_THAT(answers, ElementsAre(true, false));
}

TEST_F(PushMessagingServiceTest, TheTokenIsMadeOnceAndKeptAcrossARestart)
{
    // The service is a temporary and gone after this statement. An equal token from the next one
    // can only have been read from the file.
    const std::string token = Start()->CurrentToken();
    EXPECT_TRUE(PushMessagingService::IsWellFormedToken(token));
    EXPECT_TRUE(std::filesystem::is_regular_file(StateFile()));
    EXPECT_EQ(Start()->CurrentToken(), token);

    struct Case {
        const char* name;
        std::string state;
    };
    // Each state is refused for a different reason. The third is valid JSON whose token has
    // characters outside the accepted form. The last one holds the good token behind 8192 spaces,
    // so its size is what rules it out.
    const std::vector<Case> unreadable{
        {"not json", "token"},
        {"not an object", "[1]"},
        {"token of another form", R"({"token":"a&b","permission_granted":true})"},
        {"too large", std::string(8192, ' ') + R"({"token":")" + token + R"("})"},
    };
    for (const Case& c : unreadable) {
        SCOPED_TRACE(c.name);
        std::ofstream(StateFile(), std::ios::trunc) << c.state;
        const std::string fresh = Start()->CurrentToken();
        EXPECT_TRUE(PushMessagingService::IsWellFormedToken(fresh));
        // For the oversized file this is the telling check, since reading it would have given back
        // the old token.
        EXPECT_NE(fresh, token);
        EXPECT_EQ(Start()->CurrentToken(), fresh) << "the new token was not kept";
    }
}

TEST_F(PushMessagingServiceTest, ANewTokenHandlerHearsTheCurrentTokenOnceThenEachRotation)
{
    auto service = Start();
    std::vector<std::string> heard;
    service->AddTokenReceivedHandler(owner, [&heard](const std::string& token) { heard.push_back(token); });
    EXPECT_THAT(heard, IsEmpty()) << "announced inside the call";
    MainThread::Drain();
    // The second drain shows that the current token is announced once and not again on each turn
    // of the queue.
    MainThread::Drain();
    EXPECT_THAT(heard, ElementsAre(service->CurrentToken()));

    const std::string first = service->CurrentToken();
    ASSERT_TRUE(service->RotateToken());
    MainThread::Drain();
    // The size is asserted because the next lines index the second entry.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[1], first);
    EXPECT_EQ(heard[1], service->CurrentToken());
    EXPECT_EQ(Start()->CurrentToken(), heard[1]);
}

TEST_F(PushMessagingServiceTest, RemovedHandlersAndGoneOwnersHearNothing)
{
    auto service = Start();
    int tokens = 0;
    int messages = 0;
    const auto removed = service->AddTokenReceivedHandler(owner, [&tokens](const std::string&) { ++tokens; });
    // The handler is removed before the queue runs, so even the first announcement of the current
    // token must not reach it.
    service->RemoveTokenReceivedHandler(removed);
    auto shortLived = std::make_shared<int>(0);
    service->AddTokenReceivedHandler(shortLived, [&tokens](const std::string&) { ++tokens; });
    service->AddMessageReceivedHandler(shortLived, [&messages](const PushMessagingService::Message&) { ++messages; });
    // Releasing the owner is enough to silence both handlers; neither is removed by its id.
    shortLived.reset();
    const auto message
        = service->AddMessageReceivedHandler(owner, [&messages](const PushMessagingService::Message&) { ++messages; });
    service->DeliverMessage({"sender", "m-1", "Title", "Body", {}});
    // The message has already been delivered to the service but not yet to the handler. Removing
    // the handler in between must still keep it from hearing.
    service->RemoveMessageReceivedHandler(message);
    (void)service->RotateToken();
    MainThread::Drain();
    EXPECT_EQ(tokens, 0);
    EXPECT_EQ(messages, 0);

    // A service gone before its announcements leaves nothing to run.
    service->AddTokenReceivedHandler(owner, [&tokens](const std::string&) { ++tokens; });
    service.reset();
    MainThread::Drain();
    EXPECT_EQ(tokens, 0);
}

TEST_F(PushMessagingServiceTest, AMessageReachesEachMessageHandlerLaterWithABoundedTextForm)
{
    auto service = Start();
    std::vector<std::string> heard;
    // Two handlers with the same owner are separate registrations, so a single message is expected
    // to be heard twice.
    for (int i = 0; i < 2; ++i) {
        service->AddMessageReceivedHandler(
            owner, [&heard](const PushMessagingService::Message& m) { heard.push_back(m.ToString()); });
    }
    service->DeliverMessage({"club-server", "m-7", "Kick-off", "Your match starts", {{"match", "42"}}});
    EXPECT_THAT(heard, IsEmpty());
    MainThread::Drain();
    const std::string expected
        = "{from: club-server, id: m-7, title: Kick-off, body: Your match starts, data: {match: 42}}";
    EXPECT_THAT(heard, ElementsAre(expected, expected));

    const PushMessagingService::Message huge{"s", "m", std::string(100000, 'x'), "", {}};
    // A title of 100000 characters must be shortened in the text form, which therefore has a
    // ceiling that holds for messages of any length.
    EXPECT_LE(huge.ToString().size(), 1100u);
}

TEST_F(PushMessagingServiceTest, TheSharedServiceFollowsTheDataFolder)
{
    ScopedEnv data("XDG_DATA_HOME", (folder / "one").string());
    const auto first = PushMessagingService::ForDataFolder();
    EXPECT_EQ(PushMessagingService::ForDataFolder(), first);
    // The state file exists as soon as the shared service has been made, before anybody asks for
    // its token.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "one" / "club-client" / "push_messaging.json"));
    data.Set((folder / "two").string());
    // `first` is still held here, so the two tokens come from two living services, each with the
    // state of its own folder.
    EXPECT_NE(PushMessagingService::ForDataFolder()->CurrentToken(), first->CurrentToken());
}

} // namespace
