#pragma once

#include "platform/base/Result.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// The deployment settings of this installation: API key, hosts, links and the source of the
// remote values. Read from one JSON object in the user's configuration folder; a missing file
// means no server, never a failure. A file that is missing or cannot be read is named in the log
// once, when it is first looked for.
class ClientSettings {
public:
    // $CLUB_CLIENT_SETTINGS, else $XDG_CONFIG_HOME/club-client/settings.json, else
    // ~/.config/club-client/settings.json.
    static std::filesystem::path FilePath();
    static ClientSettings Load();
    // The settings of a file's text; fails saying why when it is not one JSON object.
    static platform::Result<ClientSettings> Parse(std::string_view text);

    bool Has(const std::string& key) const;
    // The member's text; a number or flag as its JSON text; empty when absent.
    std::string GetText(const std::string& key) const;
    const std::map<std::string, std::string>& Values() const { return values; }

    std::string ApiKey() const { return GetText("api_key"); }
    std::string RemoteConfigSource() const { return GetText("remote_config_source"); }

private:
    static ClientSettings Read(const std::filesystem::path& path);

    std::map<std::string, std::string> values;
};
