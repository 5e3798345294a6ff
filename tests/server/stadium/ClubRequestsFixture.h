#pragma once

#include "../players/PlayersTestFixture.h"

#include "core/api/IInteractorCallback.h"
#include "platform/engine/GameObject.h"
#include "server/notifications/InboxNotificationsModel.h"
#include "server/notifications/NotificationsManager.h"
#include "support/FakeResponse.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// The club's requests against the fake server: answers from named fixture files, the timed-event
// service in the scene, and a clock that moves the device (and so the server) time and the frames
// together.
class ClubRequestsFixture : public PlayersTestFixture {
protected:
    void SetUp() override
    {
        PlayersTestFixture::SetUp();
        platform::engine::GameObject::Create("Notifications")->AddComponent<NotificationsManager>();
        app.RunFrame(0.0f);
        if (!Core::GameData->InboxNotifications) {
            Core::GameData->InboxNotifications = std::make_shared<InboxNotificationsModel>();
        }
    }

    static std::string FixtureText(const std::string& file)
    {
        std::ifstream in(testsupport::FakeGameServer::DefaultFixtures() / file);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_FALSE(text.str().empty()) << "no fixture " << file;
        return text.str();
    }

    // The fake server answers `req` with the fixture file.
    void AnswerWith(const std::string& req, const std::string& file)
    {
        server.Answer(req, testsupport::FakeResponse::Json(FixtureText(file)));
    }

    // Moves server time on by `seconds`, half a second per frame, as the timed-event service
    // checks.
    void Pass(double seconds)
    {
        for (double left = seconds; left > 0; left -= 0.5) {
            const double step = left < 0.5 ? left : 0.5;
            localNow = localNow.load() + std::chrono::milliseconds{static_cast<long long>(step * 1000)};
            app.Advance(step);
        }
    }

    // Waits for the caller's outcome and for every worker and queued continuation after it.
    void Settle(const std::shared_ptr<RecordingCallback>& caller, std::size_t outcomes = 1)
    {
        EXPECT_TRUE(PumpUntil([&] { return caller->outcomes.size() >= outcomes; }));
        PumpUntil([] { return false; }, 10);
    }

    std::size_t Sent(const std::string& req) const
    {
        std::size_t count = 0;
        for (const auto& request : server.Requests()) {
            count += request.Param("req") == req ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<RecordingCallback> caller = std::make_shared<RecordingCallback>();
};
