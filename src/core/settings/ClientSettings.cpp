#include "core/settings/ClientSettings.h"

#include "core/log/Log.h"
#include "platform/storage/ReadWholeFile.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

std::filesystem::path EnvPath(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::filesystem::path(value) : std::filesystem::path();
}

} // namespace

std::filesystem::path ClientSettings::FilePath()
{
    if (auto explicitPath = EnvPath("CLUB_CLIENT_SETTINGS"); !explicitPath.empty()) {
        return explicitPath;
    }
    auto configHome = EnvPath("XDG_CONFIG_HOME");
    if (configHome.empty()) {
        configHome = EnvPath("HOME") / ".config";
    }
    return configHome / "club-client" / "settings.json";
}

ClientSettings ClientSettings::Load()
{
    ClientSettings settings;
    const auto path = FilePath();
    const auto text = platform::storage::ReadWholeFile(path);
    if (!text) {
        return settings;
    }
    const auto root = nlohmann::json::parse(*text, nullptr, false);
    if (!root.is_object()) {
        Log::Warning("[Settings] " + path.string() + " is not a JSON object; running without deployment settings");
        return settings;
    }
    for (const auto& [key, value] : root.items()) {
        if (value.is_string()) {
            settings.values[key] = value.get<std::string>();
        } else if (!value.is_null()) {
            settings.values[key] = value.dump();
        }
    }
    return settings;
}

bool ClientSettings::Has(const std::string& key) const
{
    return values.contains(key);
}

std::string ClientSettings::GetText(const std::string& key) const
{
    const auto found = values.find(key);
    return found != values.end() ? found->second : std::string();
}
