/*
 * Follows a device token from the messaging service through the notifications component to the
 * stored preference and to the profile update that the server receives. A token that is not empty
 * is stored when it arrives, but it is sent only if a manager is loaded by then. What the service
 * announces waits in the main-thread queue, so a test has to drain or pump that queue before it
 * looks at the results. The fake server keeps its requests for the whole test, so the counts of
 * updates add up.
 */
#include "../api/ApiTestFixture.h"
#include "support/LogAssertions.h"

#include "core/settings/Preferences.h"
#include "platform/engine/MainThread.h"
#include "platform/services/PushMessagingService.h"
#include "server/gamedata/GameData.h"
#include "server/notifications/NotificationsManager.h"
#include "squad/models/ManagerModel.h"

#include <gmock/gmock.h>

using platform::services::PushMessagingService;
using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::RecordedRequest;

namespace {

class PushMessagingTest : public ApiTestFixture {
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "token-1");
        // ProfileUpdates waits for the outcome of this request, so it needs an answer in each
        // test.
        server.Answer("marker", testsupport::FakeResponse::Json("{}"));
        notifications = &platform::engine::GameObject::Create("Notifications")->AddComponent<NotificationsManager>();
        app.RunFrame(0.0f);
        service = PushMessagingService::ForDataFolder();
    }

    // Loads a manager who has nothing but a locale, which comes back in the body of the update.
    // Calling it before or after the token arrives decides whether that token is sent.
    void KnowTheManager()
    {
        Core::GameData = std::make_shared<GameData>();
        Core::GameData->Manager = std::make_shared<ManagerModel>();
        Core::GameData->Manager->Locale = "es";
    }

    std::string StoredToken() const
    {
        return Core::preferences->Get(Preferences::PrefKey::FIREBASE_DEVICE_REGISTRATION_TOKEN);
    }

    // The profile updates the server saw, once `expected` of them have arrived and a request sent
    // after them has its answer, so one more would have shown too.
    std::vector<RecordedRequest> ProfileUpdates(std::size_t expected)
    {
        // With zero expected this holds at once, and the marker request below does the real
        // waiting.
        EXPECT_TRUE(PumpUntil([this, expected] { return Updates().size() >= expected; }));
        auto marker = std::make_shared<RecordingCallback>();
        executor->DoGet(99, Url("req=marker"), marker, nullptr, false);
        EXPECT_TRUE(PumpUntil([&marker] { return !marker->outcomes.empty(); }));
        // Read again after the marker's answer, so the result may hold more than `expected`.
        // Callers therefore compare the size themselves.
        return Updates();
    }

    // Filters by the `req` parameter, which keeps the marker out of the count.
    std::vector<RecordedRequest> Updates() const
    {
        std::vector<RecordedRequest> updates;
        for (const RecordedRequest& request : server.Requests()) {
            if (request.Param("req") == "manager_update") {
                updates.push_back(request);
            }
        }
        return updates;
    }

    NotificationsManager* notifications = nullptr;
    std::shared_ptr<PushMessagingService> service;
};

TEST_F(PushMessagingTest, OneNewTokenSendsOneProfileUpdateAfterTwoInitialDownloads)
{
    notifications->InitializeFirebaseMessaging();
    // The second call must not add a second listener, or the one rotation below would send two
    // updates.
    notifications->InitializeFirebaseMessaging();
    platform::engine::MainThread::Drain();
    EXPECT_EQ(StoredToken(), service->CurrentToken()) << "the current token is announced at registration";
    EXPECT_TRUE(ProfileUpdates(0).empty()) << "no manager known yet";

    KnowTheManager();
    // CurrentToken gives the new token from here on, so the body and the preference below are both
    // compared with the rotated one.
    ASSERT_TRUE(service->RotateToken());
    const auto updates = ProfileUpdates(1);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].method, "POST");
    // The whole body is compared as text, so the order of the keys and the lack of spaces count
    // too.
    EXPECT_EQ(updates[0].body, R"({"locale":"es","device_registration_token":")" + service->CurrentToken() + R"("})");
    EXPECT_EQ(StoredToken(), service->CurrentToken());
}

TEST_F(PushMessagingTest, EachInitialDownloadAsksForPermissionAndTheTokenStaysOutOfTheLog)
{
    KnowTheManager();
    ASSERT_TRUE(service->SetPermissionChoice(false));
    // The capture also spans the pumping in ProfileUpdates, so lines logged by queued callbacks
    // are included.
    testing::internal::CaptureStderr();
    notifications->InitializeFirebaseMessaging();
    notifications->InitializeFirebaseMessaging();
    const auto updates = ProfileUpdates(1);
    const std::string log = testing::internal::GetCapturedStderr();

    ASSERT_EQ(updates.size(), 1u);
    EXPECT_THAT(updates[0].body, HasSubstr(service->CurrentToken()));
    EXPECT_THAT(log, Not(HasSubstr(service->CurrentToken())));
    // The first 22 characters are looked for as well, because a shortened token in the log would
    // pass the check above.
    EXPECT_THAT(log, Not(HasSubstr(service->CurrentToken().substr(0, 22))));
    const std::string granted = "[Notifications Manager] Permission granted";
    EXPECT_TRUE(LoggedOutsideProduction(log, granted));
#if !CLUB_PRODUCTION
    // The first and the last place of the text differ only if it was logged at least twice, once
    // for each initial download.
    EXPECT_NE(log.find(granted), log.rfind(granted)) << "asked once only:\n" << log;
#endif
}

TEST_F(PushMessagingTest, AnEmptyTokenOrOneBeforeTheManagerSendsNothing)
{
    notifications->InitializeFirebaseMessaging();
    platform::engine::MainThread::Drain();
    EXPECT_EQ(StoredToken(), service->CurrentToken()) << "kept for the next profile update";

    KnowTheManager();
    // A value unlike the current token, so that an empty token overwriting the preference, or the
    // old one being stored again, would show.
    Core::preferences->Set(Preferences::PrefKey::FIREBASE_DEVICE_REGISTRATION_TOKEN, "earlier-token");
    notifications->OnTokenReceived("");
    EXPECT_EQ(StoredToken(), "earlier-token");
    // Loading the manager later does not send the token that was stored before; nothing goes out
    // until another token arrives.
    EXPECT_TRUE(ProfileUpdates(0).empty());
}

TEST_F(PushMessagingTest, AMessageIsOnlyLogged)
{
    notifications->InitializeFirebaseMessaging();
    // The announcement made at registration is handled while no manager is known, so it sends
    // nothing. An update seen later could only come from the message.
    platform::engine::MainThread::Drain();
    KnowTheManager();
    const std::string tokenBefore = StoredToken();
    testing::internal::CaptureStderr();
    service->DeliverMessage({"club-server", "m-1", "Kick-off", "Your match starts", {{"match", "42"}}});
    const auto updates = ProfileUpdates(0);
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(LoggedOutsideProduction(log,
        "[Notifications Manager] Push notification received: {from: club-server, id: m-1, title: Kick-off, "
        "body: Your match starts, data: {match: 42}}"));
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(StoredToken(), tokenBefore);
    EXPECT_EQ(Core::GameData->Manager->Locale, "es");
    EXPECT_TRUE(notifications->ScheduledEvents().empty());
}

TEST_F(PushMessagingTest, DestroyingTheComponentStopsListening)
{
    KnowTheManager();

    // Before the first initial download there is nothing to remove.
    auto* early = &platform::engine::GameObject::Create("Early")->AddComponent<NotificationsManager>();
    // The component is then destroyed without ever having listened, which must work as well as the
    // removal of a real listener further down.
    EXPECT_FALSE(early->IsFirebaseListening());
    platform::engine::Object::Destroy(&early->GetGameObject());
    app.RunFrame(0.0f);

    notifications->InitializeFirebaseMessaging();
    EXPECT_TRUE(notifications->IsFirebaseListening());
    // This one update comes from the token announced at registration.
    EXPECT_EQ(ProfileUpdates(1).size(), 1u);
    platform::engine::Object::Destroy(&notifications->GetGameObject());
    app.RunFrame(0.0f);
    const std::string tokenBefore = StoredToken();
    ASSERT_TRUE(service->RotateToken());
    // The count includes the update from before, so a listener that was still active would make it
    // two. The preference would also have changed to the rotated token.
    EXPECT_EQ(ProfileUpdates(1).size(), 1u);
    EXPECT_EQ(StoredToken(), tokenBefore);
}

} // namespace
