// The model mapping over any bytes: one model that reads every kind of member the mapping offers
// (plain values, dates, enums, optionals, nested objects, lists of objects and of plain values),
// read as one object and as a list, and written back, with bad list elements dropped and with them
// failing the answer. The text is read by the simdjson reader and again by the nlohmann one (a
// bounded parse, then the mapping of that value): any difference in what they give is a finding.
#include "platform/json/BoundedParse.h"
#include "platform/json/Mapping.h"
#include "platform/json/UnknownEnumValues.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace platform::json;

namespace {

enum class Role { GOALKEEPER = 0, DEFENDER = 1, STRIKER = 5 };
const EnumNames<Role> ROLE_NAMES{
    {Role::GOALKEEPER, "GOALKEEPER"}, {Role::DEFENDER, "DEFENDER"}, {Role::STRIKER, "STRIKER"}};

struct Contract {
    DateTime until{};
    std::optional<float> wage;
};

struct Player {
    int id = 0;
    std::string name;
    Role role = Role::DEFENDER;
    std::optional<Role> previousRole;
    std::optional<int> dorsal;
    Contract contract;
    std::vector<DateTime> injuries;
};

struct Team {
    std::int64_t id = 0;
    bool active = false;
    double budget = 0;
    float rating = 0;
    std::optional<DateTime> founded;
    std::optional<Player> captain;
    std::vector<Player> players;
    std::vector<int> tags;
    std::vector<std::string> names;
};

void ReadContract(Reader& in, Contract& contract)
{
    in.Read("until", contract.until);
    in.Read("wage", contract.wage);
}

void ReadPlayer(Reader& in, Player& player)
{
    in.Read("id", player.id);
    in.Read("name", player.name);
    in.Read("role", player.role, ROLE_NAMES);
    in.Read("previous_role", player.previousRole, ROLE_NAMES);
    in.Read("dorsal", player.dorsal);
    in.ReadObject("contract", player.contract, ReadContract);
    in.ReadList("injuries", player.injuries);
    if (player.id < 0) {
        in.Fail("negative id");
    }
}

void ReadTeam(Reader& in, Team& team)
{
    in.Read("id", team.id);
    in.Read("active", team.active);
    in.Read("budget", team.budget);
    in.Read("rating", team.rating);
    in.Read("founded", team.founded);
    in.ReadObject("captain", team.captain, ReadPlayer);
    in.ReadList("players", team.players, ReadPlayer);
    in.ReadList("tags", team.tags);
    in.ReadList("names", team.names);
    (void)in.Has("extra");
}

void WriteContract(Writer& out, const Contract& contract)
{
    out.Write("until", contract.until);
    out.Write("wage", contract.wage);
}

void WritePlayer(Writer& out, const Player& player)
{
    out.Write("id", player.id);
    out.Write("name", player.name);
    out.Write("role", player.role, ROLE_NAMES);
    out.Write("previous_role", player.previousRole, ROLE_NAMES, EnumForm::NUMBER);
    out.Write("dorsal", player.dorsal);
    out.WriteObject("contract", player.contract, WriteContract);
    out.WriteList("injuries", player.injuries);
}

void WriteTeam(Writer& out, const Team& team)
{
    out.Write("id", team.id);
    out.Write("active", team.active);
    out.Write("budget", team.budget);
    out.Write("rating", team.rating);
    out.Write("founded", team.founded);
    out.WriteObject("captain", team.captain, WritePlayer);
    out.WriteList("players", team.players, WritePlayer);
    out.WriteList("tags", team.tags);
    out.WriteList("names", team.names);
}

template <typename R>
bool Same(const R& simd, const R& tree, const std::string& simdText, const std::string& treeText)
{
    return simd.status == tree.status && simd.warnings == tree.warnings && simd.error == tree.error
        && simdText == treeText;
}

// Each reading meets the unknown enum numbers afresh, so that both report them alike.
template <typename F>
auto Afresh(F&& read)
{
    UnknownEnumValues::Forget();
    return read();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const BadElement badElements : {BadElement::DROP, BadElement::FAIL_ANSWER}) {
        const auto team = Afresh([&] { return Parse<Team>(text, "Team", ReadTeam, badElements); });
        const std::string teamText = team.model ? Serialize(*team.model, WriteTeam) : "";
        const auto teams = Afresh([&] { return ParseList<Team>(text, "Team", ReadTeam, badElements); });
        const std::string teamsText = teams.model ? SerializeList(*teams.model, WriteTeam) : "";

        // An empty text is answered before either reader sees it.
        const auto tree = ParseBounded(text);
        if (text.empty()) {
            return 0;
        }
        if (!tree) {
            const std::string error = tree.GetError().message + ".";
            if (team.error != error || teams.error != error || team.model || teams.model) {
                __builtin_trap();
            }
            return 0;
        }
        const auto treeTeam = Afresh([&] { return ParseValue<Team>(*tree, "Team", ReadTeam, badElements); });
        ParseResult<std::vector<Team>> treeTeams;
        std::vector<Team> items;
        UnknownEnumValues::Forget();
        treeTeams.status = detail::MapRoot(
            *tree, "Team", true, [&](Reader& root) { root.GetList(items, ReadTeam); }, treeTeams.warnings,
            treeTeams.error, badElements);
        const std::string treeTeamsText
            = treeTeams.status == ParseStatus::OK ? SerializeList(items, WriteTeam) : std::string();
        if (!Same(team, treeTeam, teamText, treeTeam.model ? Serialize(*treeTeam.model, WriteTeam) : "")
            || !Same(teams, treeTeams, teamsText, treeTeamsText)) {
            __builtin_trap();
        }
    }
    return 0;
}
