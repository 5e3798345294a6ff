// One line-up batch on the main thread: 25 edited players of a squad of 60 queued, the request
// body built (with the out-of-field check of the whole squad) and the success applied. No request
// leaves: without an executor the interactor stops after building it.
#include <benchmark/benchmark.h>

#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "server/gamedata/GameData.h"
#include "server/players/PlayerServerSynchronization.h"
#include "server/players/PlayersInteractor.h"
#include "squad/models/PlayerModel.h"
#include "squad/models/TeamModel.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int SQUAD_SIZE = 60;
constexpr int CHANGED = 25;

// Builds a squad of 60 in memory, without files or server. The index alone decides each player's
// place, so runs get the same squad and the first 25 cover every kind: 11 on the field, 8 on the
// bench and 6 not called.
std::shared_ptr<TeamModel> Squad()
{
    auto team = std::make_shared<TeamModel>();
    team->Id = "club";
    for (int i = 0; i < SQUAD_SIZE; ++i) {
        auto p = std::make_shared<PlayerModel>();
        p->Id = "p" + std::to_string(i);
        p->Uid = "u-" + p->Id;
        p->Name = "Surname" + std::to_string(i) + ", Given";
        p->Positions = {PlayerModel::PlayerPosition::MC, PlayerModel::PlayerPosition::DMC};
        p->CurrentPositionInField = i < 11 ? PlayerModel::PlayerPosition::MC
            : i < 19                       ? PlayerModel::PlayerPosition::BENCH
                                           : PlayerModel::PlayerPosition::NOT_CALLED;
        p->OrderOutOfField = i < 11 ? -1 : (i < 19 ? i - 11 : i - 11);
        p->Quality = 70;
        team->Players.push_back(p);
    }
    return team;
}

// Times the whole cycle. The squad and the component are made once, before the loop, so an
// iteration pays only for queueing, building and applying.
void BM_LineUpBatch(benchmark::State& state)
{
    platform::engine::Application app;
    Core::GameData = std::make_shared<GameData>();
    Core::GameData->Team = Squad();
    auto* sync = &platform::engine::GameObject::Create("Squad")->AddComponent<PlayerServerSynchronization>();
    const auto& squad = Core::GameData->Team->Players;
    for (auto _ : state) {
        // The order matters: the change is opened, the players are queued, the body is built from
        // the queue, and OnSuccess is called by hand in place of a server's answer. The same 25
        // players are queued again in the next iteration.
        sync->OnSquadChangesStarted();
        for (int i = 0; i < CHANGED; ++i) {
            sync->AddPlayerToCollectionToBeSynchronized(squad[static_cast<std::size_t>(i)]);
        }
        sync->ExecuteTemptativeToSynchronizePlayers();
        sync->OnSuccess();
    }
    // Runs while app is still in scope, since app is destroyed only when the function returns.
    Core::Teardown();
}
BENCHMARK(BM_LineUpBatch)->Unit(benchmark::kMicrosecond);

// Times the body alone, without the queue or the component. Comparing it with BM_LineUpBatch shows
// how much of a batch goes into building the text.
void BM_LineUpBody(benchmark::State& state)
{
    const auto team = Squad();
    const std::vector<std::shared_ptr<PlayerModel>> changed(team->Players.begin(), team->Players.begin() + CHANGED);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayersInteractor::BuildUpdatePlayersBody(changed));
    }
}
BENCHMARK(BM_LineUpBody)->Unit(benchmark::kMicrosecond);

} // namespace
