#include <benchmark/benchmark.h>

#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "platform/json/Mapping.h"
#include "squad/models/PlayerDeserializer.h"
#include "squad/models/TeamDeserializer.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using platform::engine::Application;
using platform::engine::MainThread;

constexpr int SQUAD_SIZE = 60;

// A whole player as the server sends one, every key of the record present.
std::string Player(int i)
{
    const std::string n = std::to_string(i);
    return R"({"simplified_team":{"id":"t)" + n + R"(","name":"Club )" + n
        + R"(","local_jersey_primary_color":"RED"},"id":"p)" + n + R"(","uid":"u-)" + n + R"(","name":"Surname)" + n
        + R"(, Given","age":24,"nationality_iso_code":"ES","city":"Lindmoor","city_id":12,"positions":["DMC","MC"],)"
        + R"("medium_alert_positions":["AMC"],"high_alert_positions":["GK","ST"],"current_position":"BENCH",)"
        + R"("field_coordinate":{"x":0.25,"y":0.5},"order_out_of_field":)" + std::to_string(i % 20)
        + R"(,"quality":71,"height":182,"weight":77,"dorsal":)" + n
        + R"(,"is_captain":0,"penalty_shooter":0,"is_freekick_shooter":1,"is_corner_shooter":0,"wage":0.35,"value":4.5,)"
        + R"("soft_coins":2.25,"hard_coins":40,"goalkeeper_skill":10,"defensive_skill":65,"attacking_skill":55,)"
        + R"("shooting_skill":50,"freekick_skill":44,"mentality_skill":70,"passing_skill":72,"heading_skill":48,)"
        + R"("speed_skill":60,"stamina_skill":75,"strength_skill":66,"foot":"Left","condition":93.5,"moral":4,)"
        + R"("injury_penalty":0,"ban_penalty":0,"red_card":false,"yellow_card":true,"stats":{"goals":3,"assists":5,)"
        + R"("played_matches":20,"yellow_cards":2,"red_cards":0,"penalty_goals":1,"saves":0,"goals_received":0,)"
        + R"("shots":30,"chances_score":9,"conrners":7,"offsides":2,"injuries":1,"fouls_commited":8,)"
        + R"("fouls_received":6,"passes_success":400,"passes_failed":40,"recoveries":55,"freekicks":4,"km":211.5},)"
        + R"("standing_value":2.5,"contract_exp":2,"contract_renew_wage":0.4,"contract_renew_one_time_bonus":1.2,)"
        + R"("contract_sell_now_gain":3.1,"on_auction":false,"jersey_pattern_id":"stripes",)"
        + R"("jersey_primary_color":"DARK_BLUE","jersey_secondary_color":"WHITE","crest_pattern_id":"shield",)"
        + R"("crest_primary_color":"GREEN","crest_secondary_color":"BLACK","ServerOrigin":1})";
}

std::string Squad()
{
    std::string text = "[";
    for (int i = 0; i < SQUAD_SIZE; ++i) {
        text += (i ? "," : "") + Player(i);
    }
    return text + "]";
}

std::string Team()
{
    return R"({"manager":{"id":"m7","name":"Edda Quillon","hard_coins_balance":120},"id":"t1","name":"Harrowgate",)"
           R"("iso_country":"GB","create_date":"2019-07-01 10:00:00","level":4,"players":)"
        + Squad()
        + R"(,"stadium_name":"The Kiln","last_matches":[2,1,0,-1],"squad_formation":[{"x":0.5,"y":0.1}],)"
          R"("soft_coins":12.5,"tactica_effort":3,"tactica_style":1,"season_stats":{"points":30},)"
          R"("crest_primary_color":"YELLOW","local_jersey_primary_color":"SKY_BLUE"})";
}

Application& App()
{
    static Application application;
    return application;
}

// Through the deserializer as the client runs it: parse on a worker, result on the main thread.
template <class T, class D>
void Through(benchmark::State& state, const std::string& text, bool list)
{
    Application& app = App();
    D deserializer;
    std::size_t read = 0;
    for (auto _ : state) {
        if (list) {
            deserializer.DeserializeList(
                text, [&read](auto result) { read += result.model ? result.model->size() : 0; });
        } else {
            deserializer.Deserialize(text, [&read](auto result) { read += result.model ? 1 : 0; });
        }
        app.GetTaskPool().WaitIdle();
        MainThread::Drain();
    }
    if (read != static_cast<std::size_t>(state.iterations()) * (list ? SQUAD_SIZE : 1)) {
        state.SkipWithError("a record was not read");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Plain(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_SquadPlayerDeserializer(benchmark::State& state)
{
    Through<PlayerModel, PlayerDeserializer>(state, Squad(), true);
}

void BM_SquadPlainNlohmann(benchmark::State& state)
{
    Plain(state, Squad());
}

void BM_TeamTeamDeserializer(benchmark::State& state)
{
    Through<TeamModel, TeamDeserializer>(state, Team(), false);
}

void BM_TeamPlainNlohmann(benchmark::State& state)
{
    Plain(state, Team());
}

// The mapping alone, on the calling thread, to tell the worker hop from the reading.
void BM_TeamMappingOnly(benchmark::State& state)
{
    const std::string text = Team();
    for (auto _ : state) {
        auto result = platform::json::Parse<TeamModel>(text, "team", &TeamModel::Read);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_SquadPlayerDeserializer)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SquadPlainNlohmann)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TeamTeamDeserializer)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TeamPlainNlohmann)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TeamMappingOnly)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace
