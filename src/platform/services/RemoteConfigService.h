#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace platform::services {

// Local remote-configuration provider. Values are texts; a key answers its activated fetched
// value, else its registered default, else the empty text. Fetched and activated values are kept
// in the data folder, so they survive restarts as a provider's cache would.
//
// The source is a JSON file of key values or an http(s) address answering such a file. A fetch
// runs on the service's own worker thread and completes there.
class RemoteConfigService {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Completion = std::function<void(bool succeeded)>;
    // Reads an http(s) source (by default through the HTTP client); the empty optional is a
    // failed transfer. Runs on the fetch thread.
    using HttpGet = std::function<std::optional<std::string>(const std::string& url)>;

    // The service of the current user data folder; a new folder gets a new service.
    static std::shared_ptr<RemoteConfigService> ForDataFolder();

    explicit RemoteConfigService(std::filesystem::path stateFile);
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    void SetSource(std::string source);
    void SetHttpGet(HttpGet get);
    void SetClock(Clock clock);

    void SetDefaultsAsync(std::map<std::string, std::string> defaults);
    // Values fetched less than cacheExpiration ago from the same source are reused.
    void FetchAsync(std::chrono::seconds cacheExpiration, Completion onComplete);
    void ActivateAsync();
    std::string GetValue(const std::string& key) const;

    // Blocks until the fetch in flight, with its completion, has finished.
    void WaitForIdle();

    // A source's answer: one JSON object of values; none when the text is anything else.
    static std::optional<std::map<std::string, std::string>> ParseFetchedValues(std::string_view text);
    struct StoredState {
        std::map<std::string, std::string> fetched;
        std::map<std::string, std::string> active;
    };
    // The state file's text; what cannot be read is left empty.
    static StoredState ParseStoredState(std::string_view text);

private:
    void RunFetch(std::string source, std::chrono::seconds cacheExpiration, const Completion& onComplete);
    std::optional<std::string> ReadSource(const std::string& source) const;
    void Save() const;

    std::filesystem::path stateFile;
    mutable std::mutex mutex;
    std::string source;
    HttpGet httpGet;
    Clock clock;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    std::optional<std::chrono::steady_clock::time_point> lastFetch;
    std::string lastFetchSource;
    std::mutex fetchMutex;
    std::thread fetchThread;
};

} // namespace platform::services
