/*
 * Looks up platform ids of achievements by name in a JSON table held as text in the client
 * settings. Every accessor passes its name to Cached, which has Parse build a filtered table and
 * returns the id, or an empty string when there is none. Parse keeps no state. The shared state is
 * the last logged list of missing names, guarded by a mutex, so lookups from several threads do
 * not repeat or garble the warning.
 */
#include "server/social/AchievementIDs.h"

#include "core/log/Log.h"
#include "core/settings/ClientSettings.h"
#include "platform/json/BoundedParse.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Counted in bytes and inclusive: an id of 256 is kept, one of 257 is dropped.
constexpr std::size_t MAX_ID_LENGTH = 256;

// The settings keep their parsed file until it changes; unlocks are rare enough to parse the table
// each time.
std::string Cached(std::string_view name)
{
    // The table owns copies of its strings, so it does not depend on the settings text, which may
    // be a temporary.
    const auto table = AchievementIDs::Parse(ClientSettings::Load().GetText("achievement_ids"));
    const auto found = table.find(name);
    // Returned by copy, because the table ends with this call.
    if (found != table.end()) return found->second;
    // One line names every achievement the table leaves out, once for each table.
    std::string missing;
    for (const std::string_view each : AchievementIDs::NAMES) {
        if (table.contains(each)) continue;
        // The separator goes in front of each name but the first, giving "A, B" for two.
        missing.append(missing.empty() ? "" : ", ").append(each);
    }
    static std::mutex lock;
    static std::string logged;
    const std::lock_guard guard(lock);
    // The warning is repeated only when the list differs from the last one logged. With a complete
    // table and a name outside NAMES, the list is empty and equals the initial value, so nothing
    // is logged.
    if (missing != logged) {
        logged = missing;
        // The subtraction cannot go below zero, because Parse admits only names from NAMES. With
        // 10 names and 8 of them in the table it reports 2 of 10.
        Log::Warning("[AchievementIDs] " + std::to_string(AchievementIDs::NAMES.size() - table.size()) + " of "
            + std::to_string(AchievementIDs::NAMES.size())
            + " achievements have no id in the settings' \"achievement_ids\" and are never unlocked: " + missing);
    }
    return {};
}

} // namespace

std::string AchievementIDs::Id(std::string_view name)
{
    return Cached(name);
}

// Bad entries are skipped one by one and do not spoil the rest. If A and B are in NAMES and C is
// not, {"A": "x1", "B": 7, "C": "x2"} gives a table with A alone: B is no string and C is unknown.
std::map<std::string, std::string, std::less<>> AchievementIDs::Parse(std::string_view text)
{
    std::map<std::string, std::string, std::less<>> table;
    const auto json = platform::json::ParseBounded(text, {2, 64 * 1024});
    // Text that fails the bounded parse, or whose top level is no object, gives an empty table.
    // Every id is then empty and the warning names all achievements.
    if (!json || !json->is_object()) return table;
    for (const auto& [name, id] : json->items()) {
        if (std::ranges::find(NAMES, name) == NAMES.end() || !id.is_string()) continue;
        auto value = id.get<std::string>();
        if (value.empty() || value.size() > MAX_ID_LENGTH) continue;
        table.emplace(name, std::move(value));
    }
    return table;
}

// This accessor and those below differ only in the name they pass. Callers must expect an empty
// string, which means that the achievement has no usable id.
std::string AchievementIDs::NEW_MANAGER_ARRIVES()
{
    return Cached("NEW_MANAGER_ARRIVES");
}

std::string AchievementIDs::MAKING_FRIENDS()
{
    return Cached("MAKING_FRIENDS");
}

// Names are compared exactly, case included: a settings key "first_win" is dropped by Parse and
// leaves this id empty.
std::string AchievementIDs::FIRST_WIN()
{
    return Cached("FIRST_WIN");
}

std::string AchievementIDs::DOMINATION()
{
    return Cached("DOMINATION");
}

std::string AchievementIDs::IN_THE_GOOD_WAY()
{
    return Cached("IN_THE_GOOD_WAY");
}

std::string AchievementIDs::CENTURY()
{
    return Cached("CENTURY");
}

std::string AchievementIDs::A_TRUE_WINNER()
{
    return Cached("A_TRUE_WINNER");
}

std::string AchievementIDs::LEAGUE_BEATEN()
{
    return Cached("LEAGUE_BEATEN");
}

std::string AchievementIDs::CHAMPIONS_BEATEN()
{
    return Cached("CHAMPIONS_BEATEN");
}

std::string AchievementIDs::CUP_BEATEN()
{
    return Cached("CUP_BEATEN");
}

std::string AchievementIDs::UNSTOPPABLE()
{
    return Cached("UNSTOPPABLE");
}

std::string AchievementIDs::WORLD_CHAMPION()
{
    return Cached("WORLD_CHAMPION");
}

std::string AchievementIDs::BEGINNER_BUILDER()
{
    return Cached("BEGINNER_BUILDER");
}

std::string AchievementIDs::MASTER_OF_BUILDING()
{
    return Cached("MASTER_OF_BUILDING");
}

std::string AchievementIDs::BUILDING_A_WIN()
{
    return Cached("BUILDING_A_WIN");
}

std::string AchievementIDs::ON_A_ROLL()
{
    return Cached("ON_A_ROLL");
}

std::string AchievementIDs::KILLJOY()
{
    return Cached("KILLJOY");
}

std::string AchievementIDs::AWARDED()
{
    return Cached("AWARDED");
}

// An entry with an empty id counts as missing: Parse skips it, so the name appears in the warning
// just as if the key were absent.
std::string AchievementIDs::BID_OR_DIE()
{
    return Cached("BID_OR_DIE");
}

std::string AchievementIDs::EXPERT_BIDDER()
{
    return Cached("EXPERT_BIDDER");
}

std::string AchievementIDs::WHO_OFFERS_MORE()
{
    return Cached("WHO_OFFERS_MORE");
}

std::string AchievementIDs::AUCTION_PLANNER()
{
    return Cached("AUCTION_PLANNER");
}

std::string AchievementIDs::YOU_ARE_FIRED()
{
    return Cached("YOU_ARE_FIRED");
}

std::string AchievementIDs::RECRUITER()
{
    return Cached("RECRUITER");
}

std::string AchievementIDs::EXPERT_RECRUITER()
{
    return Cached("EXPERT_RECRUITER");
}

std::string AchievementIDs::MASTER_RECRUITER()
{
    return Cached("MASTER_RECRUITER");
}

std::string AchievementIDs::HABITUAL_MANAGER()
{
    return Cached("HABITUAL_MANAGER");
}

std::string AchievementIDs::FAIR_PLAY()
{
    return Cached("FAIR_PLAY");
}

std::string AchievementIDs::NICE_PLAYERS()
{
    return Cached("NICE_PLAYERS");
}

std::string AchievementIDs::RESPECT()
{
    return Cached("RESPECT");
}

std::string AchievementIDs::GOAL_STRIKER()
{
    return Cached("GOAL_STRIKER");
}

std::string AchievementIDs::GOAL_MACHINE_GUN()
{
    return Cached("GOAL_MACHINE_GUN");
}

std::string AchievementIDs::NEVER_MISS_A_GOAL()
{
    return Cached("NEVER_MISS_A_GOAL");
}

std::string AchievementIDs::A_SECOND_OPINION()
{
    return Cached("A_SECOND_OPINION");
}

std::string AchievementIDs::NONE_IS_PRETTY_GOOD_FOR_ME()
{
    return Cached("NONE_IS_PRETTY_GOOD_FOR_ME");
}

std::string AchievementIDs::INDECISION()
{
    return Cached("INDECISION");
}

std::string AchievementIDs::PROMISE()
{
    return Cached("PROMISE");
}

std::string AchievementIDs::POLITICIAN()
{
    return Cached("POLITICIAN");
}

std::string AchievementIDs::DESIGNER()
{
    return Cached("DESIGNER");
}

std::string AchievementIDs::CREST_MASTER()
{
    return Cached("CREST_MASTER");
}

// For a new achievement, the literal passed here, the entry in NAMES and the settings key must be
// spelled alike. If NAMES lacks it, Parse discards the key, the id stays empty and the warning
// does not mention it.
std::string AchievementIDs::FASHION_FEVER()
{
    return Cached("FASHION_FEVER");
}
