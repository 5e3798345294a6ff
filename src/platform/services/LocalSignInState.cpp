/*
 * Turns the local sign-in state (a flag, an optional player and achievement progress) into JSON
 * text and back, and loads and saves it as a file. Load goes through Parse and falls back to an
 * empty state, while Save writes what ToText produces. Parse is strict: a single bad value rejects
 * the whole text, so a half-read state does not come out. EnsurePlayer changes the object in
 * memory, and a caller that wants the player kept must call Save afterwards.
 */
#include "platform/services/LocalSignInState.h"

#include "platform/json/BoundedParse.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/IdToken.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

// A member that is missing reads as empty; one of another type or too long rejects the state.
bool ReadText(const nlohmann::json& object, const char* key, std::string& out)
{
    const auto found = object.find(key);
    if (found == object.end()) return true;
    if (!found->is_string()) return false;
    // Stored before the length is tested, so on false out may hold the overlong text; Parse then
    // throws the whole player away.
    out = found->get<std::string>();
    return out.size() <= LocalSignInState::MAX_TEXT;
}

} // namespace

// Missing top-level members keep their defaults, so "{}" is a valid, signed-out state. A member
// that is present with the wrong type is refused.
std::optional<LocalSignInState> LocalSignInState::Parse(std::string_view text)
{
    const auto json = platform::json::ParseBounded(text, {4, MAX_BYTES});
    if (!json || !json->is_object()) return std::nullopt;
    LocalSignInState state;
    if (const auto signedIn = json->find("signedIn"); signedIn != json->end()) {
        if (!signedIn->is_boolean()) return std::nullopt;
        state.signedIn = signedIn->get<bool>();
    }
    // An explicit null means the same as no player at all.
    if (const auto player = json->find("player"); player != json->end() && !player->is_null()) {
        if (!player->is_object()) return std::nullopt;
        LocalPlayer read;
        // Read into a separate value and moved into the state once complete. A missing id passes
        // ReadText as empty, so the last test is what makes the id required.
        if (!ReadText(*player, "id", read.id) || !ReadText(*player, "name", read.name)
            || !ReadText(*player, "email", read.email) || !ReadText(*player, "pictureUrl", read.pictureUrl)
            || read.id.empty()) {
            return std::nullopt;
        }
        state.player = std::move(read);
    }
    if (const auto achievements = json->find("achievements"); achievements != json->end()) {
        if (!achievements->is_object() || achievements->size() > MAX_ACHIEVEMENTS) return std::nullopt;
        for (const auto& [id, entry] : achievements->items()) {
            if (id.empty() || id.size() > MAX_TEXT || !entry.is_object()) return std::nullopt;
            LocalAchievement achievement;
            // Each entry must say whether it is completed, while steps may be left out and then
            // count as 0.
            const auto completed = entry.find("completed");
            const auto steps = entry.find("steps");
            if (completed == entry.end() || !completed->is_boolean()) return std::nullopt;
            // Negative and fractional step counts reject the state; -1 and 2.5 both fail here.
            if (steps != entry.end() && (!steps->is_number_integer() || steps->get<std::int64_t>() < 0)) {
                return std::nullopt;
            }
            achievement.completed = completed->get<bool>();
            achievement.steps = steps == entry.end() ? 0 : steps->get<std::int64_t>();
            state.achievements.emplace(id, achievement);
        }
    }
    return state;
}

std::string LocalSignInState::ToText() const
{
    nlohmann::json json = {{"signedIn", signedIn}};
    if (player) {
        json["player"] = {
            {"id", player->id}, {"name", player->name}, {"email", player->email}, {"pictureUrl", player->pictureUrl}};
    }
    // Starts as an object so that an empty list is written as {}. A default json value would be
    // written as null, which Parse refuses.
    nlohmann::json list = nlohmann::json::object();
    for (const auto& [id, achievement] : achievements) {
        list[id] = {{"completed", achievement.completed}, {"steps", achievement.steps}};
    }
    json["achievements"] = std::move(list);
    // Invalid UTF-8 in a name or id is replaced by a substitute character, where the default
    // handler would throw and the save would not happen.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The caller gets a usable state in every branch. A failed read is silent, while text that does
// not parse is logged; the file itself is not touched here.
LocalSignInState LocalSignInState::Load(const std::filesystem::path& file)
{
    const auto text = platform::storage::ReadWholeFile(file, MAX_BYTES);
    if (!text) return {};
    if (auto state = Parse(*text)) return std::move(*state);
    platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::WARNING,
        "[LocalSignIn] Unreadable state, starting afresh: " + file.filename().string());
    return {};
}

platform::Result<> LocalSignInState::Save(const std::filesystem::path& file) const
{
    return platform::storage::WriteFileAtomically(file, ToText());
}

// Creates the player at most once; later calls return the existing one and ignore defaultName.
// Nine random bytes make 12 characters, so the id is 6 + 12 = 18 long. The name should fit
// MAX_TEXT, because Parse refuses a longer one.
const LocalPlayer& LocalSignInState::EnsurePlayer(std::string_view defaultName)
{
    if (!player) player = LocalPlayer{"local-" + IdToken::RandomText(9), std::string(defaultName), "", ""};
    return *player;
}

} // namespace platform::services
