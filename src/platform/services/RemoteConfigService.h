#pragma once

#include "platform/engine/LifeToken.h"
#include "platform/net/RequestHandle.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {
class HttpClient;
}

namespace platform::services {

// Local remote-configuration provider. Values are texts; a key answers its activated fetched
// value, else its registered default, else the empty text. Fetched and activated values are kept
// in the data folder, so they survive restarts as a provider's cache would.
//
// The source is a JSON file of key values or an http(s) address answering such a file. An
// address is read through the HTTP client the service is given, a file on the application's task
// pool; either way the fetch completes on the main thread, through the main-thread queue. The
// service belongs to the main thread.
class RemoteConfigService {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Completion = std::function<void(bool succeeded)>;

    // The service of the current user data folder; a new folder gets a new service. All of them
    // share one HTTP client that delivers through the main-thread queue.
    static std::shared_ptr<RemoteConfigService> ForDataFolder();

    // `http` must deliver its results through the main-thread queue.
    RemoteConfigService(std::filesystem::path stateFile, std::shared_ptr<net::HttpClient> http);
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    void SetSource(std::string source);
    void SetClock(Clock clock);

    void SetDefaultsAsync(std::map<std::string, std::string> defaults);
    // Values fetched less than cacheExpiration ago from the same source are reused. The
    // completion runs on the main thread in a later frame, never during the call. A new fetch
    // supersedes one still in flight: the earlier completion is dropped without being called.
    void FetchAsync(std::chrono::seconds cacheExpiration, Completion onComplete);
    void ActivateAsync();
    std::string GetValue(const std::string& key) const;

    // A source's answer: one JSON object of values; none when the text is anything else.
    static std::optional<std::map<std::string, std::string>> ParseFetchedValues(std::string_view text);
    struct StoredState {
        std::map<std::string, std::string> fetched;
        std::map<std::string, std::string> active;
    };
    // The state file's text; what cannot be read is left empty.
    static StoredState ParseStoredState(std::string_view text);

private:
    using Values = std::map<std::string, std::string>;

    void CompleteLater(std::uint64_t fetch, bool succeeded);
    void Complete(std::uint64_t fetch, const std::string& fetchSource, std::optional<Values> values);
    void Finish(std::uint64_t fetch, bool succeeded);
    void Save() const;

    std::filesystem::path stateFile;
    std::shared_ptr<net::HttpClient> http;
    std::string source;
    Clock clock;
    mutable std::mutex valuesMutex;
    Values defaults;
    Values fetched;
    Values active;
    std::optional<std::chrono::steady_clock::time_point> lastFetch;
    std::string lastFetchSource;
    // The fetch in flight: only a result of this generation completes.
    std::uint64_t generation = 0;
    Completion pending;
    net::RequestHandle request;
    engine::LifeToken life;
};

} // namespace platform::services
