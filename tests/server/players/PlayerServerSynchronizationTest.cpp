/*
 * Drives the line-up synchronizer against a fake server, from the first edit of a player to the
 * saved or refused batch. Edits are announced, made on the shared player models and queued; a
 * flush, such as leaving the squad page, then sends the queue as one player_update request. While
 * a batch is in flight, later edits are set aside for the next flush. Success empties the queue,
 * and a refusal puts the squad back as it was before the edits. Tests check that a batch has
 * started before waiting for it to settle, or count the batches afterwards.
 */
#include "PlayersTestFixture.h"

#include "core/events/DataReceivedEvents.h"
#include "core/settings/GlobalConsts.h"
#include "core/text/LocalizationManager.h"
#include "livematch/records/LiveMatchStateModel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/gui/Label.h"
#include "server/players/PlayerServerSynchronization.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/submenus/SubMenuType.h"
#include "ui/toast/ToastController.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testsupport::FakeResponse;
using testsupport::RecordedRequest;
using Position = PlayerModel::PlayerPosition;

namespace {

class PlayerServerSynchronizationTest : public PlayersTestFixture {
protected:
    void SetUp() override
    {
        PlayersTestFixture::SetUp();
        // The toast text is read through Core::toastController, so the popup has to exist before a
        // refusal can be checked.
        platform::engine::Instantiate(PopupTemplates::Toast());
        sync = &platform::engine::GameObject::Create("Squad")->AddComponent<PlayerServerSynchronization>();
        // A copy of the pointer list: squad[0] keeps naming the same p1 object even if the team's
        // own list is replaced later.
        squad = Core::GameData->Team->Players;
    }

    // What the plate controller does for a swap of two plates.
    void Swap(const std::shared_ptr<PlayerModel>& a, const std::shared_ptr<PlayerModel>& b)
    {
        // Has to run before the values change. A refused batch brings back the positions held at
        // this moment, so calling it after the swap would preserve the swapped line-up.
        sync->OnSquadChangesStarted();
        std::swap(a->CurrentPositionInField, b->CurrentPositionInField);
        std::swap(a->OrderOutOfField, b->OrderOutOfField);
        sync->AddPlayerToCollectionToBeSynchronized(a);
        sync->AddPlayerToCollectionToBeSynchronized(b);
    }

    void LeaveSquadPage(int toPage = 0) { Core::events->Trigger(EventSystems::SwipeNavigationPageChanged{toPage}); }

    // Filters on the request name so that other traffic does not count. The list covers the whole
    // test, not just the latest flush.
    std::vector<RecordedRequest> Batches() const
    {
        std::vector<RecordedRequest> batches;
        for (const auto& r : server.Requests()) {
            if (r.Param("req") == "player_update") {
                batches.push_back(r);
            }
        }
        return batches;
    }

    static std::vector<std::string> SentIds(const RecordedRequest& batch)
    {
        std::vector<std::string> ids;
        const auto body = nlohmann::json::parse(batch.body);
        for (const auto& p : body["players"]) {
            ids.push_back(p["id"]);
        }
        return ids;
    }

    // Returns true at once when nothing is in flight, so on its own it does not prove that a batch
    // was ever sent.
    bool Settled()
    {
        return PumpUntil([this] { return !sync->IsSynchronizing(); });
    }

    std::string Toast() const { return Core::toastController->toastMessageText->Text(); }

    PlayerServerSynchronization* sync = nullptr;
    std::vector<std::shared_ptr<PlayerModel>> squad;
};

TEST_F(PlayerServerSynchronizationTest, ASwapThenLeavingTheSquadPageSendsOneBatchWithBothPlayers)
{
    squad[0]->CurrentPositionInField = Position::GK;
    Swap(squad[0], squad[1]);
    // Arriving on the squad page is no reason to send. The same event with another page number is.
    LeaveSquadPage(GlobalConsts::SQUAD_PAGE_NUMBER);
    EXPECT_FALSE(sync->IsSynchronizing());
    LeaveSquadPage(0);
    ASSERT_TRUE(sync->IsSynchronizing());
    ASSERT_TRUE(Settled());
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].method, "POST");
    EXPECT_THAT(SentIds(batches[0]), ElementsAre("p1", "p2"));
    EXPECT_EQ(sync->PendingCount(), 0u);
    // The swap moved GK from p1 to p2, and a successful answer leaves that in place.
    EXPECT_EQ(Core::GameData->GetPlayerById("p2")->CurrentPositionInField, Position::GK);
}

TEST_F(PlayerServerSynchronizationTest, EveryFlushMomentSendsWhatIsPending)
{
    struct Case {
        const char* name;
        std::function<void()> flush;
    };
    // The rows share one synchronizer and server, so the batch count runs 1, 2, 3. Quitting stands
    // last because the application is told to end there.
    const std::vector<Case> cases{
        {"sub-menu", [] { Core::events->Trigger(EventSystems::SubMenuEnter{SubMenuType{}}); }},
        {"plate tap", [this] { sync->ExecuteTemptativeToSynchronizePlayers(); }},
        {"quit",
            [this] {
                app.Quit();
                app.RunFrame(0.0f);
            }},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Swap(squad[1], squad[2]);
        c.flush();
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Batches().size(), ++sent);
    }
}

TEST_F(PlayerServerSynchronizationTest, AnEditedPlayerGoesOnceWithItsLastValues)
{
    // Three edits of one player make a single entry, and only the last dorsal, 6, reaches the
    // server.
    for (int dorsal : {4, 5, 6}) {
        sync->OnSquadChangesStarted();
        squad[0]->Dorsal = dorsal;
        sync->AddPlayerToCollectionToBeSynchronized(squad[0]);
    }
    sync->ExecuteTemptativeToSynchronizePlayers();
    ASSERT_TRUE(Settled());
    const auto body = nlohmann::json::parse(Batches().at(0).body);
    ASSERT_EQ(body["players"].size(), 1u);
    EXPECT_EQ(body["players"][0]["dorsal"], 6);
}

TEST_F(PlayerServerSynchronizationTest, AnEditDuringAFlightWaitsForTheNextFlush)
{
    FakeResponse stalled = FakeResponse::Json("{}");
    // Holds the answer back until ReleaseStalled, which keeps the first batch in flight for as
    // long as the test needs.
    stalled.stalled = true;
    server.Answer("player_update", stalled);
    Swap(squad[0], squad[1]);
    sync->ExecuteTemptativeToSynchronizePlayers();
    // Without this wait the next edit could come before the request has reached the server, and
    // the test would not cover an edit made in flight.
    ASSERT_TRUE(server.WaitForRequests(1));
    sync->AddPlayerToCollectionToBeSynchronized(squad[2]);
    // A flush during a flight sends nothing; p3 is counted as deferred instead.
    sync->ExecuteTemptativeToSynchronizePlayers();
    EXPECT_EQ(sync->DeferredCount(), 1u);
    server.ReleaseStalled();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Batches().size(), 1u);
    // The finished flight turns the deferred edit into a pending one but does not send it, so the
    // batch count is still 1.
    EXPECT_EQ(sync->PendingCount(), 1u);
    // Replaces the stalled answer, which would otherwise hold up the second batch as well. That
    // batch carries p3 alone, since p1 and p2 were already saved.
    server.Answer("player_update", FakeResponse::Json("{}"));
    sync->ExecuteTemptativeToSynchronizePlayers();
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_THAT(SentIds(Batches()[1]), ElementsAre("p3"));
}

TEST_F(PlayerServerSynchronizationTest, ARefusedBatchRestoresTheSquadAndShowsTheToast)
{
    Core::localizationManager = std::make_shared<LocalizationManager>();
    // Loads a known text for the error key, so the check on the toast does not depend on the real
    // translations.
    Core::localizationManager->LoadStrings(R"({"update_squad_error": "Your line-up changes could not be saved"})");
    server.Answer("player_update", FakeResponse::ApiError(7, "refused"));
    squad[0]->CurrentPositionInField = Position::GK;
    Swap(squad[0], squad[1]);
    sync->AddPlayerToCollectionToBeSynchronized(squad[2]);
    LeaveSquadPage();
    // Waits for the squad event rather than for the end of the flight, because the checks below
    // need the restored squad.
    ASSERT_TRUE(PumpUntil([this] { return !seen.empty() && seen.back() == "squad"; }));
    EXPECT_EQ(Toast(), "Your line-up changes could not be saved");
    const auto& restored = Core::GameData->Team->Players;
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_EQ(restored[0]->Id, "p1");
    // Before the swap p1 was GK and p2 on the bench. The swap reversed that, and the refusal
    // reverses it back.
    EXPECT_EQ(restored[0]->CurrentPositionInField, Position::GK);
    EXPECT_EQ(restored[1]->CurrentPositionInField, Position::BENCH);
    EXPECT_EQ(sync->PendingCount(), 0u);
    EXPECT_FALSE(sync->IsSynchronizing());
}

TEST_F(PlayerServerSynchronizationTest, NothingIsQueuedNearALiveMatchNorDuringTheTutorial)
{
    Core::GameData->LiveMatchState = std::make_shared<LiveMatchStateModel>();
    Core::GameData->LiveMatchState->State = LiveMatchState::ABOUT_TO_START;
    Swap(squad[0], squad[1]);
    EXPECT_EQ(sync->PendingCount(), 0u);
    // Lifts the live match block, so that in the second half only the tutorial can be what stops
    // the queue.
    Core::GameData->LiveMatchState->State = LiveMatchState::NO_LIVE;

    sync->ResetAll();
    TutorialRunning();
    Swap(squad[0], squad[1]);
    EXPECT_EQ(sync->PendingCount(), 0u);
    sync->ExecuteTemptativeToSynchronizePlayers();
    // The condition is never true, so this simply pumps for its full limit and gives an unwanted
    // request time to show up.
    PumpUntil([] { return false; }, 10);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(PlayerServerSynchronizationTest, TheAfterMatchReloadForgetsEverythingQueued)
{
    Swap(squad[0], squad[1]);
    // The reload drops queued edits without sending them, and leaving the page afterwards finds
    // nothing to flush.
    Core::events->Trigger(EventSystems::DataReceived::AfterMatchUpdateDataRecieved{});
    EXPECT_EQ(sync->PendingCount(), 0u);
    LeaveSquadPage();
    PumpUntil([] { return false; }, 10);
    EXPECT_TRUE(server.Requests().empty());
}

} // namespace
