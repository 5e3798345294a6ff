/*
 * Keeps string settings in three layers: defaults set in code, values last fetched from a web
 * address or a file, and the active values that lookups see. A fetch replaces only the fetched
 * layer, and activation then copies that layer over the active one, so a new value stays unseen
 * until both have happened in that order. Fetched and active values are written to one state file
 * and read back on construction; defaults are not saved. A generation number ties each result to
 * the latest fetch request, and results of earlier requests are dropped.
 */
#include "platform/services/RemoteConfigService.h"

#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "platform/engine/ThreadCheck.h"
#include "platform/json/BoundedParse.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SharedHttpClient.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/UserDataFolder.h"
#include "platform/storage/WriteFileAtomically.h"

#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

constexpr auto FETCH_TIMEOUT = std::chrono::seconds(30);

// Yields an empty map when the member is absent or not an object, and skips entries that are not
// strings. The contains check must come first, because indexing a const JSON object with a missing
// key is undefined.
std::map<std::string, std::string> ReadMap(const nlohmann::json& root, const char* member)
{
    std::map<std::string, std::string> values;
    if (root.is_object() && root.contains(member) && root[member].is_object()) {
        for (const auto& [key, value] : root[member].items()) {
            if (value.is_string()) {
                values[key] = value.get<std::string>();
            }
        }
    }
    return values;
}

bool IsHttpAddress(const std::string& source)
{
    return source.starts_with("http://") || source.starts_with("https://");
}

} // namespace

std::shared_ptr<RemoteConfigService> RemoteConfigService::ForDataFolder()
{
    static std::shared_ptr<RemoteConfigService> instance;
    static std::filesystem::path instanceFolder;
    CLUB_ASSERT_MAIN_THREAD("RemoteConfigService::ForDataFolder");
    const auto folder = platform::storage::UserDataFolder();
    // A changed data folder gets a new service with its own state file; holders of the previous
    // pointer keep the old instance alive.
    if (!instance || folder != instanceFolder) {
        instance = std::make_shared<RemoteConfigService>(folder / "remote_config.json", net::SharedHttpClient());
        instanceFolder = folder;
    }
    return instance;
}

RemoteConfigService::RemoteConfigService(std::filesystem::path stateFile, std::shared_ptr<net::HttpClient> http)
    : stateFile(std::move(stateFile)), http(std::move(http)), clock([] { return std::chrono::steady_clock::now(); })
{
    // The parameter of the same name has already been moved from, so the member has to be named
    // through this.
    if (const auto text = platform::storage::ReadWholeFile(this->stateFile)) {
        auto state = ParseStoredState(*text);
        fetched = std::move(state.fetched);
        active = std::move(state.active);
    }
}

std::optional<std::map<std::string, std::string>> RemoteConfigService::ParseFetchedValues(std::string_view text)
{
    const auto root = platform::json::ParseBounded(text);
    if (!root || !root->is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    // The parse bounded the depth, so a member's dump is bounded too.
    for (const auto& [key, value] : root->items()) {
        // Strings are stored without quotes and anything else as its JSON text: true becomes
        // "true" and [1, 2] becomes "[1,2]".
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

RemoteConfigService::StoredState RemoteConfigService::ParseStoredState(std::string_view text)
{
    const auto root = platform::json::ParseBounded(text);
    if (!root) {
        return {};
    }
    return {ReadMap(*root, "fetched"), ReadMap(*root, "active")};
}

RemoteConfigService::~RemoteConfigService()
{
    if (request.IsValid()) {
        http->Cancel(request);
    }
}

// A running fetch keeps the source it started with. The next fetch from a different source misses
// the cache, whatever its age.
void RemoteConfigService::SetSource(std::string newSource)
{
    source = std::move(newSource);
}

void RemoteConfigService::SetClock(Clock newClock)
{
    clock = std::move(newClock);
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> newDefaults)
{
    const std::lock_guard lock(valuesMutex);
    defaults = std::move(newDefaults);
}

// Each call supersedes the one before, even when the cache answers it; the superseded completion
// is destroyed without being called.
void RemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration, Completion onComplete)
{
    CLUB_ASSERT_MAIN_THREAD("RemoteConfigService::FetchAsync");
    if (request.IsValid()) {
        http->Cancel(request);
        request = {};
    }
    // With fetch 1 still parsing, a second call makes the generation 2, so the late result of 1 is
    // neither stored nor reported to the new completion.
    const std::uint64_t fetch = ++generation;
    // The superseded completion is dropped here, after the new one took its place.
    const Completion superseded = std::exchange(pending, std::move(onComplete));

    // With an expiration of 3600 seconds, a success 1200 seconds ago is reused, while one exactly
    // 3600 seconds old is fetched again.
    if (lastFetch && lastFetchSource == source && clock() - *lastFetch < cacheExpiration) {
        CompleteLater(fetch, true);
        return;
    }
    if (source.empty()) {
        CompleteLater(fetch, false);
        return;
    }
    if (IsHttpAddress(source)) {
        auto get = net::HttpRequest::Get(source);
        get.timeout = FETCH_TIMEOUT;
        request = http->Send(std::move(get),
            engine::BindToOwner(life, [this, fetch, fetchSource = source](const net::HttpClient::Outcome& response) {
                // The request is over, so its handle is cleared to keep a later fetch or the
                // destructor from cancelling it.
                request = {};
                if (!response || response->IsHttpError()) {
                    Complete(fetch, fetchSource, std::nullopt);
                    return;
                }
                // The body is the server's: parsed on a worker, never on the frame.
                engine::Application::Current().GetTaskPool().Run(
                    [body = response->body] { return ParseFetchedValues(body); }, life,
                    [this, fetch, fetchSource](
                        std::optional<Values> values) { Complete(fetch, fetchSource, std::move(values)); });
            }));
        return;
    }
    engine::Application::Current().GetTaskPool().Run(
        [fetchSource = source]() -> std::optional<Values> {
            const auto text = platform::storage::ReadWholeFile(fetchSource);
            return text ? ParseFetchedValues(*text) : std::nullopt;
        },
        life,
        [this, fetch, fetchSource = source](
            std::optional<Values> values) { Complete(fetch, fetchSource, std::move(values)); });
}

void RemoteConfigService::CompleteLater(std::uint64_t fetch, bool succeeded)
{
    engine::MainThread::Post(life, [this, fetch, succeeded] { Finish(fetch, succeeded); });
}

void RemoteConfigService::Complete(std::uint64_t fetch, const std::string& fetchSource, std::optional<Values> values)
{
    if (fetch != generation) {
        return;
    }
    if (values) {
        {
            const std::lock_guard lock(valuesMutex);
            fetched = std::move(*values);
        }
        // Only a success renews the cache time; a failure leaves it and the earlier values
        // unchanged.
        lastFetch = clock();
        lastFetchSource = fetchSource;
        Save();
    }
    Finish(fetch, values.has_value());
}

void RemoteConfigService::Finish(std::uint64_t fetch, bool succeeded)
{
    // Checked here too, because results posted by CompleteLater do not pass through Complete.
    if (fetch != generation) {
        return;
    }
    // Taken out first: the completion may hold the last reference to this service.
    const Completion done = std::exchange(pending, nullptr);
    if (done) {
        done(succeeded);
    }
}

void RemoteConfigService::ActivateAsync()
{
    const std::lock_guard lock(valuesMutex);
    // Copied rather than moved, so the fetched layer survives for the save and for another
    // activation.
    active = fetched;
    Save();
}

// An active value wins over a default. A key in neither gives an empty string, which looks the
// same as a value stored empty.
std::string RemoteConfigService::GetValue(const std::string& key) const
{
    const std::lock_guard lock(valuesMutex);
    if (const auto found = active.find(key); found != active.end()) {
        return found->second;
    }
    if (const auto found = defaults.find(key); found != defaults.end()) {
        return found->second;
    }
    return {};
}

void RemoteConfigService::Save() const
{
    // A state that cannot be written only costs the cache: the next start fetches again.
    const nlohmann::json root = {{"fetched", fetched}, {"active", active}};
    // The replace handler substitutes invalid UTF-8, where the default handler would make dump
    // throw.
    [[maybe_unused]] const auto written = platform::storage::WriteFileAtomically(
        stateFile, root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace platform::services
