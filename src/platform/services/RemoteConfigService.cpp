#include "platform/services/RemoteConfigService.h"

#include "platform/net/HttpClient.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/UserDataFolder.h"
#include "platform/storage/WriteFileAtomically.h"

#include <condition_variable>
#include <deque>

#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

std::optional<std::map<std::string, std::string>> ParseValues(const std::string& text)
{
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : root.items()) {
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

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

// One GET on the calling thread: the client's deliveries are run here as they arrive.
std::optional<std::string> BlockingHttpGet(const std::string& url)
{
    std::mutex queueMutex;
    std::condition_variable queued;
    std::deque<std::function<void()>> deliveries;
    std::optional<std::string> body;
    bool done = false;
    platform::net::HttpClient client([&](std::function<void()> delivery) {
        const std::lock_guard lock(queueMutex);
        deliveries.push_back(std::move(delivery));
        queued.notify_one();
    });
    auto request = platform::net::HttpRequest::Get(url);
    request.timeout = std::chrono::seconds(30);
    client.Send(std::move(request), [&](const platform::net::HttpResponse& response) {
        if (!response.IsTransportError() && !response.IsHttpError()) {
            body = response.body;
        }
        done = true;
    });
    while (!done) {
        std::function<void()> delivery;
        {
            std::unique_lock lock(queueMutex);
            queued.wait(lock, [&] { return !deliveries.empty(); });
            delivery = std::move(deliveries.front());
            deliveries.pop_front();
        }
        delivery();
    }
    return body;
}

bool IsHttpAddress(const std::string& source)
{
    return source.starts_with("http://") || source.starts_with("https://");
}

} // namespace

std::shared_ptr<RemoteConfigService> RemoteConfigService::ForDataFolder()
{
    static std::mutex instanceMutex;
    static std::shared_ptr<RemoteConfigService> instance;
    static std::filesystem::path instanceFolder;
    const std::lock_guard lock(instanceMutex);
    const auto folder = platform::storage::UserDataFolder();
    if (!instance || folder != instanceFolder) {
        instance = std::make_shared<RemoteConfigService>(folder / "remote_config.json");
        instanceFolder = folder;
    }
    return instance;
}

RemoteConfigService::RemoteConfigService(std::filesystem::path stateFile)
    : stateFile(std::move(stateFile)), httpGet(BlockingHttpGet), clock([] { return std::chrono::steady_clock::now(); })
{
    if (const auto text = platform::storage::ReadWholeFile(this->stateFile)) {
        const auto root = nlohmann::json::parse(*text, nullptr, false);
        fetched = ReadMap(root, "fetched");
        active = ReadMap(root, "active");
    }
}

RemoteConfigService::~RemoteConfigService()
{
    // A completion may hold the last reference, so the service can end on its own fetch thread,
    // which cannot join itself.
    if (fetchThread.joinable() && fetchThread.get_id() == std::this_thread::get_id()) {
        fetchThread.detach();
        return;
    }
    WaitForIdle();
}

void RemoteConfigService::SetSource(std::string newSource)
{
    const std::lock_guard lock(mutex);
    source = std::move(newSource);
}

void RemoteConfigService::SetHttpGet(HttpGet get)
{
    const std::lock_guard lock(mutex);
    httpGet = std::move(get);
}

void RemoteConfigService::SetClock(Clock newClock)
{
    const std::lock_guard lock(mutex);
    clock = std::move(newClock);
}

void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> newDefaults)
{
    const std::lock_guard lock(mutex);
    defaults = std::move(newDefaults);
}

void RemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration, Completion onComplete)
{
    const std::lock_guard fetchLock(fetchMutex);
    if (fetchThread.joinable()) {
        fetchThread.join();
    }
    std::string currentSource;
    {
        const std::lock_guard lock(mutex);
        currentSource = source;
    }
    fetchThread = std::thread(
        [this, currentSource = std::move(currentSource), cacheExpiration, onComplete = std::move(onComplete)] {
            RunFetch(currentSource, cacheExpiration, onComplete);
        });
}

void RemoteConfigService::RunFetch(
    std::string fetchSource, std::chrono::seconds cacheExpiration, const Completion& onComplete)
{
    bool succeeded = false;
    {
        const std::lock_guard lock(mutex);
        const auto now = clock();
        if (lastFetch && lastFetchSource == fetchSource && now - *lastFetch < cacheExpiration) {
            succeeded = true;
        }
    }
    if (!succeeded && !fetchSource.empty()) {
        if (const auto text = ReadSource(fetchSource)) {
            if (auto values = ParseValues(*text)) {
                const std::lock_guard lock(mutex);
                fetched = std::move(*values);
                lastFetch = clock();
                lastFetchSource = fetchSource;
                Save();
                succeeded = true;
            }
        }
    }
    if (onComplete) {
        onComplete(succeeded);
    }
}

std::optional<std::string> RemoteConfigService::ReadSource(const std::string& fetchSource) const
{
    if (IsHttpAddress(fetchSource)) {
        HttpGet get;
        {
            const std::lock_guard lock(mutex);
            get = httpGet;
        }
        return get ? get(fetchSource) : std::nullopt;
    }
    auto text = platform::storage::ReadWholeFile(fetchSource);
    if (!text) {
        return std::nullopt;
    }
    return std::move(text).Value();
}

void RemoteConfigService::ActivateAsync()
{
    const std::lock_guard lock(mutex);
    active = fetched;
    Save();
}

std::string RemoteConfigService::GetValue(const std::string& key) const
{
    const std::lock_guard lock(mutex);
    if (const auto found = active.find(key); found != active.end()) {
        return found->second;
    }
    if (const auto found = defaults.find(key); found != defaults.end()) {
        return found->second;
    }
    return {};
}

void RemoteConfigService::WaitForIdle()
{
    const std::lock_guard fetchLock(fetchMutex);
    if (fetchThread.joinable()) {
        fetchThread.join();
    }
}

void RemoteConfigService::Save() const
{
    // A state that cannot be written only costs the cache: the next start fetches again.
    const nlohmann::json root = {{"fetched", fetched}, {"active", active}};
    [[maybe_unused]] const auto written = platform::storage::WriteFileAtomically(
        stateFile, root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace platform::services
