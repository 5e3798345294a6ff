/*
 * Runs the game's realtime database service against a fake database on an in-process game server,
 * covering paths, listeners, one-off reads, tokens and a missing address. StartUp has to come
 * before a test uses the connection: it writes the fake's address to the settings file, makes the
 * locator's services anew and initializes the connection from them. Writes made straight on the
 * fake stand for another client, and what the connection hears of them arrives while frames are
 * pumped, so tests wait with Pump before they check.
 */
#include "server/accounts/RealtimeDatabase.h"

#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "support/CoreFixture.h"
#include "support/FakeGameServer.h"
#include "support/FakeRealtimeDatabase.h"
#include "support/FramePump.h"
#include "support/LogAssertions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::services::DatabaseError;
using platform::services::DataSnapshot;
using ChildEvent = platform::services::RealtimeDatabaseClient::ChildEvent;
using Snapshot = platform::Result<DataSnapshot>;
using nlohmann::json;

// The game's connection on the fake game server's database, named by the settings file.
class RealtimeDatabaseTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        server.Start();
    }

    void TearDown() override
    {
        // The service outlives a start-up together with its open client, so a client left here
        // could carry over into the next test, pointing at a stopped server.
        if (Core::realtimeDatabase != nullptr) {
            Core::realtimeDatabase->Database.reset();
        }
        server.Stop();
        // Steps still queued may hold callbacks that captured a finished test's locals by
        // reference, so none of them may run any more.
        platform::engine::MainThread::Clear();
        CoreFixture::TearDown();
    }

    // An ofstream does not create folders, so the parent comes first. The temporary stream closes
    // at the end of its statement, so the whole text is in the file before StartUp goes on to read
    // it.
    void WriteSettings(const json& settings)
    {
        const auto file = SettingsFile();
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << settings.dump();
    }

    // The settings must be written before the services are made and initialized. Without an
    // address the file still exists, holding an empty object.
    void StartUp(bool withAddress = true)
    {
        WriteSettings(withAddress ? json{{"realtime_database_url", database.BaseUrl()}} : json::object());
        Core::ResetCore();
        Core::realtimeDatabase->Initialize();
    }

    bool Pump(const std::function<bool()>& done) { return testsupport::PumpFramesUntil(app, done); }

    platform::engine::Application app;
    testsupport::FakeGameServer server;
    // Declared after the server it is built on, as members are constructed in this order and
    // destroyed in the reverse one.
    testsupport::FakeRealtimeDatabase database{server};
    // The number is not used. Only the pointer's lifetime counts: listeners end when it is reset.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
};

TEST_F(RealtimeDatabaseTest, AuctionPathsNameTheAuctionNode)
{
    EXPECT_EQ(RealtimeDatabase::AuctionPath("17"), "single_player_auctions/17");
    EXPECT_EQ(RealtimeDatabase::AuctionBidsPath("17"), "single_player_auctions/17/bids");
    EXPECT_EQ(RealtimeDatabase::AuctionEndDatePath("17"), "single_player_auctions/17/end_date");
}

// The token source is set after the connection opened, as the sign-in finishes later.
TEST_F(RealtimeDatabaseTest, ListenersSeeWritesOfAnotherClientWithTheSignInToken)
{
    // The fake now refuses requests without this token, so the notices below also prove that the
    // token was sent.
    database.RequireToken("id-token-1");
    database.Set("single_player_auctions/7", {{"end_date", "2026-05-01 20:00:00"}});
    StartUp();
    auto& connection = *Core::realtimeDatabase;
    connection.SetIdTokenSource([] { return std::string("id-token-1"); });

    std::vector<std::string> heard;
    // The kind is copied into the callback, which runs long after this call has returned, while
    // the list is shared by reference.
    const auto record = [&](std::string kind) {
        return [&heard, kind](const Snapshot& snapshot) {
            ASSERT_TRUE(snapshot) << snapshot.GetError().message;
            heard.push_back(kind + " " + snapshot->Key() + " " + snapshot->GetRawJsonValue());
        };
    };
    EXPECT_NE(connection.ListenValue(RealtimeDatabase::AuctionEndDatePath("7"), owner, record("end")), 0u);
    connection.ListenChild(RealtimeDatabase::AuctionBidsPath("7"), ChildEvent::ADDED, owner, record("added"));
    connection.ListenChild(RealtimeDatabase::AuctionBidsPath("7"), ChildEvent::CHANGED, owner, record("changed"));
    // The stored end date arrives as the first notice. The child listeners stay silent, as the
    // auction has no bids yet.
    ASSERT_TRUE(Pump([&] { return heard.size() == 1; }));

    database.Set("single_player_auctions/7/bids/b1", {{"amount", 100}});
    ASSERT_TRUE(Pump([&] { return heard.size() == 2; }));
    // The two paths have streams of their own, whose notices may arrive in either order.
    database.Set("single_player_auctions/7/bids/b1/amount", 150);
    // Only the amount below b1 was written, yet the listener on bids gets its direct child b1 with
    // the whole new value, {"amount":150}.
    ASSERT_TRUE(Pump([&] { return heard.size() == 3; }));
    database.Set("single_player_auctions/7/end_date", "2026-05-01 20:01:00");
    ASSERT_TRUE(Pump([&] { return heard.size() == 4; }));

    std::vector<DataSnapshot> read;
    connection.Read(RealtimeDatabase::AuctionBidsPath("7"), owner, [&](const Snapshot& bids) {
        ASSERT_TRUE(bids);
        read.push_back(*bids);
    });
    ASSERT_TRUE(Pump([&] { return read.size() == 1; }));

    EXPECT_EQ(heard,
        (std::vector<std::string>{"end end_date \"2026-05-01 20:00:00\"", "added b1 {\"amount\":100}",
            "changed b1 {\"amount\":150}", "end end_date \"2026-05-01 20:01:00\""}));
    EXPECT_EQ(read[0].GetRawJsonValue(), "{\"b1\":{\"amount\":150}}");
}

TEST_F(RealtimeDatabaseTest, WithoutATokenSourceNoTokenIsSent)
{
    database.RequireToken("id-token-1");
    StartUp();
    std::vector<platform::Error> errors;
    // The refusal comes to the listener's own callback as a failed result with the error's code.
    Core::realtimeDatabase->ListenValue(RealtimeDatabase::AuctionPath("7"), owner, [&](const Snapshot& value) {
        ASSERT_FALSE(value);
        errors.push_back(value.GetError());
    });
    ASSERT_TRUE(Pump([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0].code, static_cast<int>(DatabaseError::PERMISSION_DENIED));
}

TEST_F(RealtimeDatabaseTest, WithoutAnAddressNothingHappensAndItIsSaidOnce)
{
    StartUp(false);
    auto& connection = *Core::realtimeDatabase;
    EXPECT_EQ(connection.Database, nullptr);

    testing::internal::CaptureStderr();
    bool called = false;
    const auto mark = [&](const Snapshot&) { called = true; };
    // An id of 0 means that no listener was made, and RemoveListener must accept it without harm.
    EXPECT_EQ(connection.ListenValue(RealtimeDatabase::AuctionEndDatePath("7"), owner, mark), 0u);
    EXPECT_EQ(connection.ListenChild(RealtimeDatabase::AuctionPath("7"), ChildEvent::ADDED, owner, mark), 0u);
    connection.Read(RealtimeDatabase::AuctionBidsPath("7"), owner, mark);
    connection.RemoveListener(0);
    for (int frame = 0; frame < 5; ++frame) {
        app.RunFrame(0.0f);
    }
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(called);
    EXPECT_EQ(database.OpenStreams(RealtimeDatabase::AuctionEndDatePath("7")), 0u);
    const std::string line = "No \"realtime_database_url\" in the settings";
    EXPECT_TRUE(LoggedOutsideProduction(log, line));
    // First and last position are equal when the line occurs once. In a log without it both are
    // npos, so its presence is left to the check above.
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
}

// Start-ups make the locator's services anew but keep this one, on the same open database.
TEST_F(RealtimeDatabaseTest, AnotherStartUpKeepsTheConnection)
{
    StartUp();
    const auto connection = Core::realtimeDatabase;
    // This copy keeps the first client alive, so an equal pointer later means the same client and
    // not a new one at a reused address.
    const auto open = connection->Database;
    ASSERT_NE(open, nullptr);
    StartUp();
    EXPECT_EQ(Core::realtimeDatabase, connection);
    EXPECT_EQ(Core::realtimeDatabase->Database, open);
}

// An owner that goes away hears nothing more, and its listener's stream closes.
TEST_F(RealtimeDatabaseTest, AListenerGoesWithItsOwner)
{
    const std::string path = RealtimeDatabase::AuctionEndDatePath("7");
    database.Set(path, "2026-05-01 20:00:00");
    StartUp();
    int heard = 0;
    Core::realtimeDatabase->ListenValue(path, owner, [&](const Snapshot&) { ++heard; });
    ASSERT_TRUE(Pump([&] { return heard == 1; }));
    ASSERT_EQ(database.OpenStreams(path), 1u);

    // The write comes after the owner is gone, so a listener that was still active would raise the
    // count to 2.
    owner.reset();
    database.Set(path, "2026-05-01 20:01:00");
    ASSERT_TRUE(Pump([&] { return database.OpenStreams(path) == 0; }));
    EXPECT_EQ(heard, 1);
}

} // namespace
