/*
 * Gives a test a client with a token, a club, three players and known balances, and turns the
 * events that follow an answer into short strings. SetUp fills GameData first and subscribes the
 * handlers last; from then on each handler appends one entry to the shared list `seen`. A test
 * either lets the fake server answer or passes a body straight to a receiver with Deliver or
 * DeliverNothing, and then compares `seen` and GameData with what it expects. Events may arrive
 * some frames after the call, which is why both helpers pump the app before they return.
 */
#pragma once

#include "../api/ApiTestFixture.h"

#include "club/secondcoach/SecondCoachModel.h"
#include "core/events/DataReceivedEvents.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/settings/Preferences.h"
#include "server/gamedata/GameData.h"
#include "squad/models/ManagerModel.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/PlayerUpdateModel.h"
#include "squad/models/TeamModel.h"

#include <string>
#include <vector>

// A signed-in client at the fake server with a small squad of its own and a manager's purse; the
// events of the squad's answers are written down in the order they came.
class PlayersTestFixture : public ApiTestFixture {
public:
    void OnPlayer(const EventSystems::DataReceived::PlayerDataReceived& e) { Seen("player " + IdOf(e.Player)); }
    void OnPurchased(const EventSystems::DataReceived::PlayerPurchased& e)
    {
        Seen("purchased " + IdOf(e.purchasedPlayer));
    }
    void OnSquad(const EventSystems::DataReceived::PlayerSquadUpdated&) { Seen("squad"); }
    void OnSold(const EventSystems::DataReceived::PlayerSold& e) { Seen(Payload("sold", e.PlayerUpdateModel)); }
    void OnRenewed(const EventSystems::DataReceived::PlayerRenewed& e)
    {
        Seen(Payload("renewed", e.PlayerUpdateModel));
    }
    void OnTraining(const EventSystems::DataReceived::TrainingResultDataReceived& e)
    {
        // The suffix "none" marks an event that came without its payload, so a test can tell an
        // announced failure from a result and from no event at all.
        Seen(e.TrainingResult ? "training" : "training none");
    }
    void OnCoach(const EventSystems::SecondCoachLevelUpdated&) { Seen("coach"); }
    void OnBalance(const EventSystems::TeamEconomyBalanceUpdated&) { Seen("balance"); }
    void OnTeamUpdated(const EventSystems::DataReceived::UserTeamDataUpdated&) { Seen("team updated"); }
    void OnOtherTeam(const EventSystems::DataReceived::TeamFetchedFromOtherPlayer& e)
    {
        Seen(e.fetchedTeam ? "other team " + e.fetchedTeam->Id : "other team none");
    }
    void OnOpponent(const EventSystems::DataReceived::NextOpponentTeamCached&) { Seen("opponent"); }

protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        // The token makes the client count as signed in.
        Core::preferences->Set(Preferences::PrefKey::OAUTH_TOKEN, "token-1");
        Core::GameData->Manager = std::make_shared<ManagerModel>();
        // Tests reckon from these opening balances, 10 hard coins here and 5.0 soft coins below;
        // changing either one shifts the expected sums in derived tests.
        Core::GameData->Manager->HardCoinBalance = 10;
        auto team = std::make_shared<TeamModel>();
        team->Id = "club-1";
        team->Name = "Club One";
        team->SoftCoinsBalance = 5.0f;
        Core::GameData->Team = team;
        // The squad starts as p1, p2, p3 in this order, and derived tests compare it by order and
        // by size.
        for (const char* id : {"p1", "p2", "p3"}) {
            AddPlayer(id);
        }
        // A handler writes to `seen` only if it is subscribed here, so a new one needs its own
        // line. The subscriptions come after the data is filled, which keeps the preparation out
        // of the list.
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnPlayer>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnPurchased>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnSquad>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnSold>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnRenewed>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnTraining>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnCoach>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnBalance>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnTeamUpdated>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnOtherTeam>(this)));
        Keep(Core::events->Subscribe(EventSystems::Callback<&PlayersTestFixture::OnOpponent>(this)));
    }

    // Appends to the end of the squad, so the order of the calls is the order SquadIds reports. Id
    // and Uid differ on purpose, "p1" and "u-p1", so code that mixes them up finds no match. The
    // team must already be in GameData, and a repeated id is added a second time without a check.
    std::shared_ptr<PlayerModel> AddPlayer(
        const std::string& id, PlayerModel::PlayerPosition position = PlayerModel::PlayerPosition::BENCH)
    {
        auto player = std::make_shared<PlayerModel>();
        player->Id = id;
        player->Uid = "u-" + id;
        player->Name = "Surname " + id + ", First";
        player->CurrentPositionInField = position;
        player->OrderOutOfField = -1;
        player->Quality = 50;
        Core::GameData->Team->Players.push_back(player);
        return player;
    }

    // Gives the ids in squad order, so one comparison covers who is in the squad, how many there
    // are and where they stand.
    std::vector<std::string> SquadIds() const
    {
        std::vector<std::string> ids;
        for (const auto& p : Core::GameData->Team->Players) {
            ids.push_back(p->Id);
        }
        return ids;
    }

    // The stored tutorial flag with the remote switch at its built-in "on".
    static void TutorialRunning() { Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, true); }

    // Hands a body to a receiver as the executor does and waits for `events` more events.
    void Deliver(IDataReceiver& receiver, int requestId, const std::string& body, std::size_t events)
    {
        // The wait counts from here, since earlier steps may have left entries: with 2 entries
        // before and `events` 1, it ends once there are 3. Entries beyond that stay in `seen`,
        // where a test that compares the whole list notices them.
        const std::size_t before = seen.size();
        receiver.OnDataModelUpdate(requestId, body);
        EXPECT_TRUE(PumpUntil([&] { return seen.size() >= before + events; }, 200));
        // A few frames more: nothing further may arrive.
        PumpUntil([] { return false; }, 5);
    }

    // Nothing at all arrives.
    void DeliverNothing(IDataReceiver& receiver, int requestId, const std::string& body)
    {
        // Twenty frames are pumped before the count is compared, because an event may be delivered
        // later than the call that caused it.
        const std::size_t before = seen.size();
        receiver.OnDataModelUpdate(requestId, body);
        PumpUntil([] { return false; }, 20);
        EXPECT_EQ(seen.size(), before);
    }

    // Grows over the whole test and is not cleared by the helpers; a test with several steps
    // compares the full history or clears it itself.
    std::vector<std::string> seen;

private:
    void Seen(std::string what) { seen.push_back(std::move(what)); }
    static std::string IdOf(const std::shared_ptr<PlayerModel>& p) { return p ? p->Id : "none"; }
    static std::string Payload(const std::string& name, const std::shared_ptr<PlayerUpdateModel>& m)
    {
        return m ? name : name + " none";
    }
};
