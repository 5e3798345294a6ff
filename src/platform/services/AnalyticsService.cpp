#include "platform/services/AnalyticsService.h"

#include "platform/json/BoundedParse.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/UserDataFolder.h"
#include "platform/storage/UserStateFolder.h"
#include "platform/storage/WriteFileAtomically.h"

#include <mutex>
#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

// The log stands in for a provider's upload queue; one older generation is kept.
constexpr std::size_t LOG_CAP = 1024 * 1024;

std::mutex& ServiceMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path PropertiesFile()
{
    return platform::storage::UserDataFolder() / "analytics_user_properties.json";
}

// The properties of the data folder in use, read from disk once rather than for every event; this
// service is their only writer. Held under ServiceMutex.
struct Properties {
    std::filesystem::path file;
    nlohmann::json values;
};

Properties& CachedProperties()
{
    static Properties cached;
    return cached;
}

// The cache follows the data folder, which can change between runs of the same process (tests).
nlohmann::json& ReadProperties()
{
    Properties& cached = CachedProperties();
    const std::filesystem::path file = PropertiesFile();
    if (cached.file != file) {
        auto parsed = platform::json::ParseBounded(platform::storage::ReadWholeFile(file).ValueOr(""));
        cached.values = parsed && parsed->is_object() ? std::move(parsed).Value() : nlohmann::json::object();
        cached.file = file;
    }
    return cached.values;
}

std::string Dump(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LogLost(std::string_view what, std::string_view why)
{
    std::string message = "[Analytics] Could not write the ";
    message.append(what).append(": ").append(why);
    platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::ERROR, message);
}

} // namespace

void AnalyticsService::LogEvent(std::string_view name, const std::vector<Parameter>& parameters)
{
    // Like a provider, analytics never fails its caller: a line that cannot be written is lost.
    try {
        nlohmann::json params = nlohmann::json::array();
        for (const auto& parameter : parameters) {
            nlohmann::json entry = {{"name", parameter.name}};
            std::visit(
                [&entry](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    entry["type"] = std::is_same_v<T, std::int64_t> ? "long"
                        : std::is_same_v<T, double>                 ? "double"
                                                                    : "string";
                    entry["value"] = value;
                },
                parameter.value);
            params.push_back(std::move(entry));
        }
        const std::lock_guard lock(ServiceMutex());
        const nlohmann::json line = {{"event", name}, {"parameters", params}, {"user_properties", ReadProperties()}};
        if (const auto appended = platform::storage::AppendToBoundedLog(
                platform::storage::UserStateFolder() / "analytics.jsonl", Dump(line) + '\n', LOG_CAP);
            !appended) {
            LogLost("event", appended.GetError().message);
        }
    } catch (const std::exception& error) {
        LogLost("event", error.what());
    } catch (...) {
        LogLost("event", "unknown exception");
    }
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value)
{
    try {
        const std::lock_guard lock(ServiceMutex());
        nlohmann::json& properties = ReadProperties();
        properties[std::string(name)] = value;
        if (const auto written = platform::storage::WriteFileAtomically(PropertiesFile(), Dump(properties)); !written) {
            LogLost("user property", written.GetError().message);
        }
    } catch (const std::exception& error) {
        LogLost("user property", error.what());
    } catch (...) {
        LogLost("user property", "unknown exception");
    }
}

} // namespace platform::services
