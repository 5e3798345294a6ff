#include "platform/services/AnalyticsService.h"

#include "platform/json/BoundedParse.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/UserDataFolder.h"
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

nlohmann::json ReadProperties()
{
    auto properties = platform::json::ParseBounded(platform::storage::ReadWholeFile(PropertiesFile()).ValueOr(""));
    return properties && properties->is_object() ? std::move(properties).Value() : nlohmann::json::object();
}

std::string Dump(const nlohmann::json& value)
{
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
        [[maybe_unused]] const auto appended = platform::storage::AppendToBoundedLog(
            platform::storage::UserDataFolder() / "analytics.jsonl", Dump(line) + '\n', LOG_CAP);
    } catch (...) {}
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value)
{
    try {
        const std::lock_guard lock(ServiceMutex());
        auto properties = ReadProperties();
        properties[std::string(name)] = value;
        [[maybe_unused]] const auto written
            = platform::storage::WriteFileAtomically(PropertiesFile(), Dump(properties));
    } catch (...) {}
}

} // namespace platform::services
