/*
 * Answers sign-in and profile queries from a local account instead of a remote network. Init,
 * sign-in and Graph each take the forced outcome during the call, then do their work in a posted
 * main-thread step that checks the state as it is by then. The player and the signed-in flag are
 * saved to the file, but initialisation is not, so Init must succeed in each run before Graph can
 * answer, even for a player already signed in.
 */
#include "platform/services/SocialNetworkService.h"

#include "platform/engine/Bind.h"
#include "platform/engine/MainThread.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/IdToken.h"
#include "platform/storage/UserDataFolder.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

constexpr const char* STATE_FILE = "social_network.json";

// The names of "?fields=a.modifier(x){sub},b" at the top level.
std::vector<std::string> FieldNames(std::string_view query)
{
    // Commas split only at depth 0, and a name ends at its first dot or bracket:
    // "id,picture.type(large){url,width},email" gives id, picture and email.
    std::vector<std::string> names;
    std::string current;
    int depth = 0;
    bool inName = true;
    for (const char c : query) {
        if (c == '{' || c == '(') ++depth;
        // Held at 0 so that a stray closing bracket cannot push the depth below zero, where later
        // commas would no longer split.
        if (c == '}' || c == ')') depth = std::max(0, depth - 1);
        if (depth == 0 && c == ',') {
            names.push_back(current);
            current.clear();
            inName = true;
            continue;
        }
        if (depth > 0 || c == '.' || c == '}' || c == ')') inName = false;
        if (inName) current.push_back(c);
    }
    if (!current.empty()) names.push_back(current);
    return names;
}

} // namespace

// The state is loaded from the member, since the parameter may have been moved from; stateFile
// must therefore stay declared before state.
SocialNetworkService::SocialNetworkService(std::filesystem::path file)
    : stateFile(file.empty() ? platform::storage::UserDataFolder() / STATE_FILE : std::move(file)),
      state(LocalSignInState::Load(stateFile))
{}

SocialNetworkService::~SocialNetworkService() = default;

NextOutcome SocialNetworkService::TakeOutcome()
{
    // Reading resets the switch, so a forced outcome hits one operation. Taking it at the call,
    // not in the posted step, keeps two queued operations from swapping outcomes.
    return std::exchange(next, NextOutcome::SUCCEED);
}

void SocialNetworkService::Save()
{
    if (const auto saved = state.Save(stateFile); !saved) {
        platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::ERROR,
            "[SocialNetwork] Could not keep the sign-in: " + saved.GetError().message);
    }
}

void SocialNetworkService::SetPlayer(LocalPlayer player)
{
    state.player = std::move(player);
    Save();
}

void SocialNetworkService::Init(std::function<void()> done)
{
    const bool fails = TakeOutcome() != NextOutcome::SUCCEED;
    engine::MainThread::Post(life, [this, fails, done = std::move(done)] {
        // A cancelled outcome counts as a failure here. A later failed Init does not undo an
        // earlier success, and as the callback carries no result, callers must ask IsInitialized.
        initialized = initialized || !fails;
        if (done) done();
    });
}

void SocialNetworkService::LogInWithReadPermissions(
    std::vector<std::string> permissions, std::function<void(const LoginResult&)> done)
{
    const NextOutcome outcome = TakeOutcome();
    engine::MainThread::Post(life, [this, outcome, permissions = std::move(permissions), done = std::move(done)] {
        LoginResult result;
        // This check comes before the forced outcome, which is used up all the same.
        if (!initialized) {
            result.error = "the social network is not initialised";
        } else if (outcome == NextOutcome::CANCEL) {
            result.cancelled = true;
        } else if (outcome == NextOutcome::FAIL) {
            result.error = "the sign-in failed";
        } else {
            state.signedIn = true;
            result.userId = state.EnsurePlayer("Local Player").id;
            result.accessToken = IdToken::RandomText(24);
            granted = permissions;
            Save();
        }
        if (done) done(result);
    });
}

void SocialNetworkService::LogOut()
{
    // Takes effect during the call, so a Graph query still queued finds the player signed out. The
    // player record itself is left in place.
    state.signedIn = false;
    granted.clear();
    Save();
}

void SocialNetworkService::Graph(std::string path, std::string method, std::function<void(const GraphResult&)> done)
{
    const NextOutcome outcome = TakeOutcome();
    engine::MainThread::Post(
        life, [this, outcome, path = std::move(path), method = std::move(method), done = std::move(done)] {
            GraphResult result;
            // Without a "?" find gives npos and the whole path is the node; "/me?fields=name"
            // gives "/me".
            const std::string_view node = std::string_view(path).substr(0, path.find('?'));
            if (outcome == NextOutcome::CANCEL) {
                result.cancelled = true;
            } else if (outcome == NextOutcome::FAIL) {
                // Forced outcomes are tested first, so they show even without a sign-in.
                result.error = "the query failed";
            } else if (!initialized || !state.signedIn || !state.player) {
                // The player check also guards the dereferences of state.player below.
                result.error = "not signed in";
            } else if (method != "GET" || node != "/me") {
                result.error = "unsupported query";
            } else {
                const auto query = path.find("?fields=");
                // 8 is the length of "?fields=". The list is found only as the first parameter;
                // otherwise the answer holds just the id, which is included whether asked for or
                // not.
                const auto fields = FieldNames(query == std::string::npos ? "" : path.substr(query + 8));
                auto wanted = [&fields](const char* name) { return std::ranges::find(fields, name) != fields.end(); };
                auto answer = std::make_shared<nlohmann::json>(nlohmann::json{{"id", state.player->id}});
                if (wanted("name")) (*answer)["name"] = state.player->name;
                // An empty email leaves the key out, while name and picture are present whenever
                // asked for, even if empty.
                if (wanted("email") && !state.player->email.empty()) (*answer)["email"] = state.player->email;
                if (wanted("picture")) (*answer)["picture"] = {{"data", {{"url", state.player->pictureUrl}}}};
                result.result = std::move(answer);
            }
            if (done) done(result);
        });
}

} // namespace platform::services
