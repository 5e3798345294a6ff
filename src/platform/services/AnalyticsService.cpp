#include "platform/services/AnalyticsService.h"

#include "platform/json/BoundedParse.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/UserDataFolder.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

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
    auto properties = platform::json::ParseBounded(platform::storage::ReadWholeFile(PropertiesFile()).value_or(""));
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
        const auto file = platform::storage::UserDataFolder() / "analytics.jsonl";
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << Dump(line) << '\n';
    } catch (...) {}
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value)
{
    try {
        const std::lock_guard lock(ServiceMutex());
        auto properties = ReadProperties();
        properties[std::string(name)] = value;
        const auto file = PropertiesFile();
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << Dump(properties);
    } catch (...) {}
}

} // namespace platform::services
