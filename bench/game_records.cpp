/*
 * Measures how fast server JSON becomes player and team models, beside plain parses of the same
 * bytes. The string builders nest: players form a squad, the squad goes into a team, and a longer
 * player list, the team and a fixture file go into one large object. Through runs the client's
 * deserializers with their hop to a worker and back, while the reader templates do the same kind
 * of mapping directly on the benchmark's thread. The texts are built before the timed loops, and
 * the loops report bytes processed, so that texts of different lengths compare by throughput.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "platform/json/BoundedParse.h"
#include "platform/json/Mapping.h"
#include "platform/json/SplitObject.h"
#include "squad/models/PlayerDeserializer.h"
#include "squad/models/TeamDeserializer.h"

#include <nlohmann/json.hpp>

#include <simdjson.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using platform::engine::Application;
using platform::engine::MainThread;

// Sets the length of the squad's text and also the number of players that Through expects from
// each read of it.
constexpr int SQUAD_SIZE = 60;

// A whole player as the server sends one, every key of the record present.
std::string Player(int i)
{
    const std::string n = std::to_string(i);
    // The bracket before a closing quote ends the raw literal and is not part of the text. For i =
    // 27 the player's id becomes p27, the dorsal is the bare number 27, and order_out_of_field
    // wraps at 20 to give 7.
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

// Joins the players into a JSON array. The comma goes before each player but the first, so none
// trails at the end, which JSON would reject.
std::string Squad()
{
    std::string text = "[";
    for (int i = 0; i < SQUAD_SIZE; ++i) {
        text += (i ? "," : "") + Player(i);
    }
    return text + "]";
}

// Embeds the whole squad as its players, so the team benchmarks also pay for reading 60 player
// records.
std::string Team()
{
    return R"({"manager":{"id":"m7","name":"Edda Quillon","hard_coins_balance":120},"id":"t1","name":"Harrowgate",)"
           R"("iso_country":"GB","create_date":"2019-07-01 10:00:00","level":4,"players":)"
        + Squad()
        + R"(,"stadium_name":"The Kiln","last_matches":[2,1,0,-1],"squad_formation":[{"x":0.5,"y":0.1}],)"
          R"("soft_coins":12.5,"tactica_effort":3,"tactica_style":1,"season_stats":{"points":30},)"
          R"("crest_primary_color":"YELLOW","local_jersey_primary_color":"SKY_BLUE"})";
}

// One application, built on the first call and kept until the process ends. Repetitions share its
// task pool, so starting the workers is not part of a timed loop.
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
    // Grows only when a callback brings a model, so a failed read shows up as a shortfall in the
    // check after the loop.
    std::size_t read = 0;
    for (auto _ : state) {
        if (list) {
            deserializer.DeserializeList(
                text, [&read](auto result) { read += result.model ? result.model->size() : 0; });
        } else {
            deserializer.Deserialize(text, [&read](auto result) { read += result.model ? 1 : 0; });
        }
        // The order matters: waiting first lets the worker finish and post its result, and
        // draining then runs the callback on this thread. Drained first, the queue could still be
        // empty, and the iteration would end without its result. The callback also holds `read` by
        // reference, so it has to run before this function returns.
        app.GetTaskPool().WaitIdle();
        MainThread::Drain();
    }
    // For example, 1000 iterations must have read 60 000 players from the squad, or 1000 teams
    // from the team text. One failed read is enough to mark the run as an error, since a parse
    // that gives up early would look fast.
    if (read != static_cast<std::size_t>(state.iterations()) * (list ? SQUAD_SIZE : 1)) {
        state.SkipWithError("a record was not read");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Builds the generic document and maps nothing. The document is declared inside the loop, so
// freeing its nodes is timed as well as making them.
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

// Reads the same text as the deserializer benchmark above, which makes the difference the cost of
// mapping and the worker hop, less what a different parser saves.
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
        // Parse takes the text itself, so reading the JSON is timed together with the mapping;
        // what is left out is the worker and the main-thread queue.
        auto result = platform::json::Parse<TeamModel>(text, "team", &TeamModel::Read);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The two readers side by side, on the calling thread: the simdjson one (Parse from text) and the
// nlohmann one (a bounded parse, then the mapping of that value), beside each library's plain
// parse of the same bytes.

// About 1 MB of whole players.
constexpr int MANY_PLAYERS = 640;

// The same joining as in Squad, with 640 players instead of 60, so that the cost per byte
// outweighs the fixed cost of a call.
std::string ManyPlayers()
{
    std::string text = "[";
    for (int i = 0; i < MANY_PLAYERS; ++i) {
        text += (i ? "," : "") + Player(i);
    }
    return text + "]";
}

// Reads the file anew on each call, which happens before the timed loop. The folder is fixed at
// compile time, and a file that can't be opened gives an empty string, not an error.
std::string TeamFixture()
{
    std::ifstream file(CLUB_RECORD_FIXTURES "/team.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// `list` must match the root of the text: true for an array of records, false for a single object.
// In both cases T::Read maps one record.
template <class T>
void SimdjsonReader(benchmark::State& state, const std::string& text, bool list)
{
    for (auto _ : state) {
        if (list) {
            auto result = platform::json::ParseList<T>(text, "bench", &T::Read);
            benchmark::DoNotOptimize(result);
        } else {
            auto result = platform::json::Parse<T>(text, "bench", &T::Read);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Takes the same texts and flags as SimdjsonReader, but in two steps that are both timed: the
// bounded parse makes a generic value, then the mapping walks it.
template <class T>
void NlohmannReader(benchmark::State& state, const std::string& text, bool list)
{
    for (auto _ : state) {
        auto parsed = platform::json::ParseBounded(text);
        if (list) {
            // Made anew in each iteration: the list starts empty, so it holds one text's records
            // and not those of earlier rounds, and its allocations count towards the time.
            std::vector<T> items;
            std::vector<std::string> warnings;
            std::string error;
            platform::json::detail::MapRoot(
                *parsed, "bench", true, [&](platform::json::Reader& root) { root.GetList(items, &T::Read); }, warnings,
                error);
            benchmark::DoNotOptimize(items);
        } else {
            // A single record needs no root callback: ParseValue maps the parsed value straight to
            // one model.
            auto result = platform::json::ParseValue<T>(*parsed, "bench", &T::Read);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void PlainSimdjson(benchmark::State& state, const std::string& text)
{
    // Kept outside the loop because a simdjson parser reuses its buffers, so later iterations
    // don't pay for allocating them. The parser owns the parsed document, and each parse
    // invalidates the element from the one before.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(text).get(document) != simdjson::SUCCESS) {
            state.SkipWithError("not JSON");
        }
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// This and the next three benchmarks read the same fixture, so their byte rates compare directly.
// The flag is false because the root is one team object.
void BM_TeamFixtureSimdjsonReader(benchmark::State& state)
{
    SimdjsonReader<TeamModel>(state, TeamFixture(), false);
}

void BM_TeamFixtureNlohmannReader(benchmark::State& state)
{
    NlohmannReader<TeamModel>(state, TeamFixture(), false);
}

void BM_TeamFixturePlainSimdjson(benchmark::State& state)
{
    PlainSimdjson(state, TeamFixture());
}

void BM_TeamFixturePlainNlohmann(benchmark::State& state)
{
    Plain(state, TeamFixture());
}

// The flag is true here because the root is an array. This group of four repeats the fixture's
// comparison on a long list of equal-shaped records.
void BM_ManyPlayersSimdjsonReader(benchmark::State& state)
{
    SimdjsonReader<PlayerModel>(state, ManyPlayers(), true);
}

void BM_ManyPlayersNlohmannReader(benchmark::State& state)
{
    NlohmannReader<PlayerModel>(state, ManyPlayers(), true);
}

void BM_ManyPlayersPlainSimdjson(benchmark::State& state)
{
    PlainSimdjson(state, ManyPlayers());
}

void BM_ManyPlayersPlainNlohmann(benchmark::State& state)
{
    Plain(state, ManyPlayers());
}

// The split of a 1 MB object into its members, against a plain parse of it.
std::string ManyMembers()
{
    // Four members of different kinds: a long array, two objects and a null. The array makes up
    // nearly all of the bytes, so the split's speed depends mainly on how fast it gets past that
    // one value.
    return R"({"players":)" + ManyPlayers() + R"(,"team":)" + Team() + R"(,"fixture":)" + TeamFixture()
        + R"(,"nothing":null})";
}

void BM_ManyMembersSplitObject(benchmark::State& state)
{
    const std::string text = ManyMembers();
    for (auto _ : state) {
        // Only the top level is asked for, while the plain parse beside it has to go through each
        // nested player too.
        auto members = platform::json::SplitObject(text);
        if (!members) {
            state.SkipWithError("not split");
        }
        benchmark::DoNotOptimize(members);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ManyMembersPlainSimdjson(benchmark::State& state)
{
    PlainSimdjson(state, ManyMembers());
}

// Measured in wall-clock time because the parsing happens on a worker: the CPU time of the
// benchmark's own thread would leave that work out. Of the 15 repetitions only the aggregates,
// such as mean and median, are printed.
BENCHMARK(BM_SquadPlayerDeserializer)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
// Runs on one thread, yet uses wall-clock time as well, so that it can be set beside the
// deserializer's figure.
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

// From here on the work stays on the calling thread, so the default CPU time covers it and is
// disturbed less by other processes.
BENCHMARK(BM_TeamFixtureSimdjsonReader)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TeamFixtureNlohmannReader)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TeamFixturePlainSimdjson)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_TeamFixturePlainNlohmann)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_ManyPlayersSimdjsonReader)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_ManyPlayersNlohmannReader)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_ManyPlayersPlainSimdjson)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_ManyPlayersPlainNlohmann)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_ManyMembersSplitObject)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_ManyMembersPlainSimdjson)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace
