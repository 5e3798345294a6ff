#include "ApiTestFixture.h"
#include "support/LogAssertions.h"
#include "support/RawHttpServer.h"

#include "core/settings/Preferences.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/net/HttpRequest.h"
#include "platform/tween/TweenManager.h"
#include "server/api/RetryableWebRequest.h"
#include "support/ScreenDriver.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupManager.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testsupport::FakeResponse;
using testsupport::RecordedRequest;

namespace {

class ApiExecutorTest : public ApiTestFixture {
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        executor->maxAllowedRetries = 3;
        Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "token-1");
    }

    void Get(const std::string& req, bool withReceiver = true)
    {
        executor->DoGet(7, Url("req=" + req), caller, withReceiver ? receiver : nullptr, true);
    }

    std::size_t RequestsFor(const std::string& req) const
    {
        std::size_t count = 0;
        for (const RecordedRequest& request : server.Requests()) {
            count += request.Param("req") == req ? 1 : 0;
        }
        return count;
    }

    bool Heard()
    {
        return PumpUntil([this] { return !caller->outcomes.empty(); });
    }

    std::vector<platform::engine::Ref<ConfirmationPopupController>> Popups()
    {
        std::vector<platform::engine::Ref<ConfirmationPopupController>> found;
        for (const auto& root : app.GetSceneManager().ActiveOrDefaultScene().GetRootGameObjects()) {
            if (root && root->ActiveInHierarchy()) {
                for (const auto& popup : root->GetComponentsInChildren<ConfirmationPopupController>()) {
                    found.push_back(popup);
                }
            }
        }
        return found;
    }

    std::shared_ptr<RecordingCallback> caller = std::make_shared<RecordingCallback>();
    std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver>();
};

TEST_F(ApiExecutorTest, TransportFailuresShareOneBudgetAndEndInOneError)
{
    server.Answer("initial", FakeResponse::Status(500, "down"));
    testing::internal::CaptureStderr();
    Get("initial");
    ASSERT_TRUE(Heard());
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(RequestsFor("initial"), 4u);
    EXPECT_THAT(caller->outcomes, ElementsAre("error 0 HTTP/1.1 500"));
    EXPECT_THAT(receiver->bodies, IsEmpty());
    for (const char* count : {"Retrying (1/3)", "Retrying (2/3)", "Retrying (3/3)", "No more retries."}) {
        EXPECT_TRUE(LoggedOutsideProduction(log, count));
    }
    EXPECT_THAT(log, ::testing::Not(HasSubstr(API_KEY)));
    EXPECT_TRUE(LoggedOutsideProduction(
        log, "[API] Executing request:" + server.ApiUrl() + "?key=&device_id=test&req=initial"));
}

// The server read the registration on a kept-alive connection and closed it unanswered: the
// executor sends it again as one of its counted retries; the transport adds no send of its own.
TEST_F(ApiExecutorTest, ARequestLostOnAKeptAliveConnectionIsResentOnlyAsACountedRetry)
{
    testsupport::RawHttpServer raw({1});
    const std::string api = raw.BaseUrl() + "/src/api.php?key=" + API_KEY + "&device_id=test&";
    testing::internal::CaptureStderr();
    executor->DoGet(1, api + "req=time_synchronization", caller, nullptr, true);
    ASSERT_TRUE(Heard());
    executor->DoPost(2, api + "req=register", std::nullopt, caller, receiver, true);
    ASSERT_TRUE(PumpUntil([this] { return caller->outcomes.size() == 2; }));
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_THAT(caller->outcomes, ElementsAre("success", "success"));
    const auto requests = raw.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_THAT(requests[1].line, HasSubstr("POST /src/api.php?key="));
    EXPECT_EQ(requests[1].connection, requests[0].connection);
    EXPECT_EQ(requests[2].line, requests[1].line);
    EXPECT_TRUE(LoggedOutsideProduction(log, "Retrying (1/3)"));
    EXPECT_THAT(log, ::testing::Not(HasSubstr("Retrying (2/3)")));
}

TEST_F(ApiExecutorTest, WithoutRetriesAFailingRequestIsSentOnce)
{
    executor->maxAllowedRetries = 0;
    server.Answer("initial", FakeResponse::Status(503));
    Get("initial");
    ASSERT_TRUE(Heard());
    EXPECT_EQ(RequestsFor("initial"), 1u);
}

TEST_F(ApiExecutorTest, RefusedConnectionReportsThePlatformText)
{
    executor->maxAllowedRetries = 1;
    server.RefuseConnections();
    Get("initial");
    ASSERT_TRUE(Heard());
    ASSERT_EQ(caller->outcomes.size(), 1u);
    EXPECT_THAT(caller->outcomes[0], ::testing::StartsWith("error 0 "));
    EXPECT_GT(caller->outcomes[0].size(), std::string("error 0 ").size());
}

// Answers that count as a success: the receiver gets the body, then the caller hears of it.
TEST_F(ApiExecutorTest, AnswersWithoutAnErrorObjectAreSuccesses)
{
    const std::vector<FakeResponse> answers{
        FakeResponse::Json(R"({"a":1})", 400),
        FakeResponse::Json(R"({"a":1})", 401),
        FakeResponse::Json(R"({"error":{}})"),
        FakeResponse::Json(R"({"error":null})"),
        FakeResponse::Json(R"({"error":"text"})"),
        FakeResponse::Json(R"([{"error":{"error_code":5}}])"),
        FakeResponse::Json(""),
    };
    for (const FakeResponse& answer : answers) {
        SCOPED_TRACE(answer.body);
        caller->outcomes.clear();
        receiver->bodies.clear();
        server.Answer("initial", answer);
        Get("initial");
        ASSERT_TRUE(Heard());
        EXPECT_THAT(caller->outcomes, ElementsAre("success"));
        ASSERT_EQ(receiver->bodies.size(), 1u);
        EXPECT_EQ(receiver->bodies[0], std::make_pair(7, answer.body));
    }
}

TEST_F(ApiExecutorTest, ANonObjectBodyWarnsAndSucceeds)
{
    server.Answer("list", FakeResponse::Json("[1,2]"));
    testing::internal::CaptureStderr();
    Get("list");
    ASSERT_TRUE(Heard());
    EXPECT_TRUE(LoggedOutsideProduction(testing::internal::GetCapturedStderr(), "Could not read json: "));
    EXPECT_THAT(caller->outcomes, ElementsAre("success"));
}

TEST_F(ApiExecutorTest, ServerErrorsReachTheCallerOnly)
{
    server.Answer("a", FakeResponse::ApiError(16, "Not enough"));
    Get("a");
    ASSERT_TRUE(Heard());
    EXPECT_THAT(caller->outcomes, ElementsAre("error 16 Not enough"));
    EXPECT_THAT(receiver->bodies, IsEmpty());

    caller->outcomes.clear();
    server.Answer("b", FakeResponse::Json(R"({"error":{"error_code":"sixteen"}})"));
    Get("b");
    ASSERT_TRUE(Heard());
    EXPECT_THAT(caller->outcomes, ElementsAre("error 999 "));
}

TEST_F(ApiExecutorTest, NoReceiverMeansOnlyTheCallerHears)
{
    Get("time_synchronization", false);
    ASSERT_TRUE(Heard());
    EXPECT_THAT(caller->outcomes, ElementsAre("success"));
}

TEST_F(ApiExecutorTest, UnauthorizedRetriesAfterFiveSecondsOnTheTweenClockWithTheNewToken)
{
    server.Answer("initial", FakeResponse::ApiError(401, "expired"));
    Get("initial");
    // The clock may only move once the client has handled the 401 and holds the retry.
    ASSERT_TRUE(PumpUntil([] { return platform::tween::TweenManager::Current().ActiveCount() > 0; }));
    Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "token-2");

    app.Advance(4.9);
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(RequestsFor("initial"), 1u);
    EXPECT_THAT(caller->outcomes, IsEmpty());

    app.Advance(0.2);
    ASSERT_TRUE(server.WaitForRequests(2));
    const auto requests = server.Requests();
    EXPECT_EQ(requests[0].Header("Authorization-Token"), "token-1");
    EXPECT_EQ(requests[1].Header("Authorization-Token"), "token-2");
}

// A 400 or 401 whose body never arrived whole is a transport failure, retried and never handed on.
TEST_F(ApiExecutorTest, AnAnswerCutShortIsATransportFailureWhateverItsStatus)
{
    executor->maxAllowedRetries = 1;
    for (const int status : {400, 401, 200}) {
        SCOPED_TRACE(status);
        caller->outcomes.clear();
        FakeResponse dropped = FakeResponse::DroppedMidBody(R"({"error":{"error_code":401}})" + std::string(4000, ' '));
        dropped.status = status;
        server.Answer("cut" + std::to_string(status), dropped);
        Get("cut" + std::to_string(status));
        ASSERT_TRUE(Heard());
        EXPECT_EQ(RequestsFor("cut" + std::to_string(status)), 2u);
        ASSERT_EQ(caller->outcomes.size(), 1u);
        EXPECT_THAT(caller->outcomes[0], ::testing::StartsWith("error 0 "));
        EXPECT_THAT(receiver->bodies, IsEmpty());
    }
}

// Nesting far past the stack, as a whole body or under "error": read as a body that is not JSON.
TEST_F(ApiExecutorTest, HostileNestingIsReadWithoutRecursing)
{
    const std::size_t deep = 100'000;
    std::string open;
    std::string close;
    for (std::size_t i = 0; i < deep; ++i) {
        open += R"({"a":)";
        close += "}";
    }
    const std::vector<std::string> bodies{
        std::string(deep, '[') + std::string(deep, ']'),
        R"({"error":)" + open + "1" + close + "}",
    };
    for (const std::string& body : bodies) {
        caller->outcomes.clear();
        server.Answer("deep", FakeResponse::Json(body, 400));
        Get("deep");
        ASSERT_TRUE(Heard());
        EXPECT_THAT(caller->outcomes, ElementsAre("success"));
    }
}

TEST_F(ApiExecutorTest, TransportAndAuthorisationRetriesDrawOnOneBudget)
{
    executor->maxAllowedRetries = 2;
    int sent = 0;
    server.Answer("initial", [&sent](const RecordedRequest&) {
        return ++sent == 1 ? FakeResponse::Status(500) : FakeResponse::ApiError(401, "expired");
    });
    Get("initial");
    // The 500 is retried at once; the 401 that answers the retry waits on the tween clock.
    ASSERT_TRUE(PumpUntil(
        [this] { return RequestsFor("initial") == 2 && platform::tween::TweenManager::Current().ActiveCount() > 0; }));
    EXPECT_THAT(caller->outcomes, IsEmpty());
    app.Advance(ApiExecutor::SECONDS_WAIT_TO_RETRY_UNAUTHORIZED + 0.1);
    ASSERT_TRUE(Heard());
    EXPECT_EQ(RequestsFor("initial"), 3u);
    EXPECT_THAT(caller->outcomes, ElementsAre("error 401 expired"));
}

TEST_F(ApiExecutorTest, WhileTheTutorialIsPendingFailuresReachNobody)
{
    Core::preferences->Set(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, "1");
    server.Answer("fail", FakeResponse::Status(500));
    server.Answer("refused", FakeResponse::ApiError(16, "no"));
    server.Answer("expired", FakeResponse::ApiError(401, "expired"));
    for (const char* req : {"fail", "refused", "expired"}) {
        Get(req);
    }
    ASSERT_TRUE(server.WaitForRequests(3));
    PumpUntil([] { return false; }, 2000);
    app.Advance(6.0);
    PumpUntil([] { return false; }, 2000);
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_THAT(caller->outcomes, IsEmpty());

    server.Answer("ok", FakeResponse::Json("{}"));
    Get("ok");
    ASSERT_TRUE(Heard());
    EXPECT_THAT(caller->outcomes, ElementsAre("success"));
    EXPECT_EQ(receiver->bodies.size(), 1u);
}

// The stored tutorial flag is a flag: only a text reading as 1 holds the errors back.
TEST_F(ApiExecutorTest, OnlyAPendingTutorialFlagHoldsErrorsBack)
{
    server.Answer("refused", FakeResponse::ApiError(16, "no"));
    const std::vector<std::pair<std::string, bool>> cases{{"0", true}, {"", true}, {"2", true}, {" 01", false}};
    for (const auto& [flag, told] : cases) {
        SCOPED_TRACE("flag '" + flag + "'");
        caller->outcomes.clear();
        const std::size_t before = server.Requests().size();
        Core::preferences->Set(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, flag);
        Get("refused");
        ASSERT_TRUE(server.WaitForRequests(before + 1));
        if (told) {
            ASSERT_TRUE(Heard());
            EXPECT_THAT(caller->outcomes, ElementsAre("error 16 no"));
        } else {
            PumpUntil([] { return false; }, 2000);
            EXPECT_THAT(caller->outcomes, IsEmpty());
        }
    }
}

TEST_F(ApiExecutorTest, TheTokenNeverTravelsInTheClear)
{
    executor->DoGet(1, "http://game.example.invalid/src/api.php?key=k&req=initial", caller, receiver, true);
    ASSERT_TRUE(Heard());
    EXPECT_THAT(receiver->bodies, IsEmpty());
    ASSERT_EQ(caller->outcomes.size(), 1u);
    EXPECT_THAT(caller->outcomes[0], ::testing::StartsWith("error 0 "));

    // Without the token the same address may be asked.
    auto request = RetryableWebRequest::Get("http://game.example.invalid/x", true);
    for (const auto& header : request->Current()->headers) {
        EXPECT_NE(header.name, "Authorization-Token");
    }
}

TEST_F(ApiExecutorTest, ARequestAlreadySentIsRefused)
{
    server.Answer("once", FakeResponse::Json("{}"));
    auto request = RetryableWebRequest::Get(Url("req=once"), true);
    executor->ExecuteRequest(1, request, caller, receiver);
    ASSERT_TRUE(Heard());
    caller->outcomes.clear();
    executor->ExecuteRequest(1, request, caller, receiver);
    ASSERT_TRUE(Heard());
    EXPECT_THAT(caller->outcomes, ElementsAre("error none"));
    EXPECT_EQ(RequestsFor("once"), 1u);
}

TEST_F(ApiExecutorTest, ACallerThatIsGoneIsNotCalled)
{
    server.Answer("a", FakeResponse::Json("{}"));
    auto gone = std::make_shared<RecordingCallback>();
    executor->DoGet(1, Url("req=a"), gone, receiver, true);
    gone.reset();
    ASSERT_TRUE(PumpUntil([this] { return !receiver->bodies.empty(); }));
    PumpUntil([] { return false; }, 100);
}

class ApiExecutorPopupTest : public ApiExecutorTest {
protected:
    void SetUp() override
    {
        ApiExecutorTest::SetUp();
        platform::engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
        testsupport::ScreenDriver::AddEventSystem();
        ASSERT_TRUE(Core::popupManager);
    }

    // Taps the button once its popup has appeared.
    void Press(const platform::engine::Ref<platform::gui::Button>& button) { driver.TapOnceShown(*button); }

    testsupport::ScreenDriver driver{app};
};

TEST_F(ApiExecutorPopupTest, AnotherDeviceHidesTheBlockerAndOffersTheTakeOver)
{
    Core::popupManager->ShowLoadingBlocker("loading");
    const auto blocker = Core::popupManager->instantiatedLoadingBlocker;
    ASSERT_TRUE(blocker);
    server.Answer("initial", FakeResponse::ApiError(50, "other device"));
    Get("initial");
    ASSERT_TRUE(PumpUntil([this] { return !Popups().empty(); }));
    app.RunFrame(0.0f);

    EXPECT_TRUE(!blocker || blocker->IsDismissing());
    EXPECT_THAT(caller->outcomes, IsEmpty());
    auto popup = Popups().front();
    EXPECT_EQ(popup->confirmationMessageText->Text(),
        "You have another sesion opened in another device. Use this device instead?");

    executor->InitializeApiExecutor();
    Press(popup->acceptButton);
    ASSERT_TRUE(PumpUntil([this] { return RequestsFor("set_device") == 1; }));
    EXPECT_EQ(server.Requests().back().Header("Authorization-Token"), "token-1");
}

TEST_F(ApiExecutorPopupTest, OfflineAfterTheTutorialAsksBeforeSendingAndRetrySends)
{
    server.Answer("initial", FakeResponse::Json("{}"));
    platform::device::Reachability::SetOverride(false);
    Get("initial");
    ASSERT_FALSE(Popups().empty());
    EXPECT_EQ(Popups().front()->confirmationMessageText->Text(),
        "Cannot connect to the server. Please check your connectivity and try again later");

    platform::device::Reachability::SetOverride(true);
    Press(Popups().front()->acceptButton);
    ASSERT_TRUE(Heard());
    EXPECT_THAT(caller->outcomes, ElementsAre("success"));
    EXPECT_EQ(RequestsFor("initial"), 1u);
}

TEST_F(ApiExecutorPopupTest, ARetryFoundOfflineAsksFirstAndRetrySendsTheRebuiltRequest)
{
    int sent = 0;
    server.Answer("initial",
        [&sent](const RecordedRequest&) { return ++sent == 1 ? FakeResponse::Status(500) : FakeResponse::Json("{}"); });
    Get("initial");
    platform::device::Reachability::SetOverride(false);
    ASSERT_TRUE(PumpUntil([this] { return !Popups().empty(); }));
    EXPECT_EQ(RequestsFor("initial"), 1u);
    EXPECT_THAT(caller->outcomes, IsEmpty());

    platform::device::Reachability::SetOverride(true);
    Press(Popups().front()->acceptButton);
    ASSERT_TRUE(Heard());
    EXPECT_THAT(caller->outcomes, ElementsAre("success"));
    EXPECT_EQ(RequestsFor("initial"), 2u);
}

TEST_F(ApiExecutorPopupTest, OfflineOnAMainScreenDuringTheTutorialSendsAnyway)
{
    Core::preferences->Set(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, "1");
    server.Answer("initial", FakeResponse::Json("{}"));
    platform::device::Reachability::SetOverride(false);
    Get("initial");
    EXPECT_TRUE(Popups().empty());
    ASSERT_TRUE(Heard());
}

} // namespace
