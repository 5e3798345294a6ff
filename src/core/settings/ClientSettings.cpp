/*
 * Finds the deployment settings file, reads its JSON object into a map of texts and answers
 * lookups from that map. Load is the entry: it gets the path, compares the file's time and size
 * with a process-wide cached copy, and runs Read and then Parse only when something differs.
 * Failures end in the log and an empty map, so callers of Load get a usable object and no error to
 * handle.
 */
#include "core/settings/ClientSettings.h"

#include "core/log/Log.h"
#include "platform/json/BoundedParse.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/XdgFolder.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

namespace {

constexpr std::size_t SETTINGS_CAP = 1024 * 1024;

// A variable that is set but empty counts as unset; both give an empty path, which callers test
// with empty().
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
    return platform::storage::XdgFolder("XDG_CONFIG_HOME", ".config") / "settings.json";
}

ClientSettings ClientSettings::Load()
{
    // Every request's URL asks for the API key: read and parse the file only when it changed.
    struct Cached {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool present = false;
        ClientSettings settings;
    };
    // Shared by all callers in the process; the lock must be held for any access to cached.
    static std::mutex lock;
    static std::optional<Cached> cached;

    // The path is worked out on each call, so a changed environment variable leads to another file
    // and a fresh read.
    const auto path = FilePath();
    std::error_code error;
    // The time and size are taken before the content is read. A write that lands in between leaves
    // the old stamp in the cache, so the next call sees a difference and reads again.
    const auto written = std::filesystem::last_write_time(path, error);
    const bool present = !error;
    const auto size = present ? std::filesystem::file_size(path, error) : 0;

    const std::lock_guard guard(lock);
    // An absent file matches on path and absence alone. That keeps its log line from being
    // repeated on each call until the file appears.
    if (cached && cached->path == path && cached->present == present
        && (!present || (cached->written == written && cached->size == size))) {
        return cached->settings;
    }
    // Read runs under the lock, so threads arriving together wait for one read instead of each
    // parsing the file.
    cached = Cached{path, written, size, present, Read(path)};
    return cached->settings;
}

ClientSettings ClientSettings::Read(const std::filesystem::path& path)
{
    const auto text = platform::storage::ReadWholeFile(path, SETTINGS_CAP);
    if (!text) {
        // A missing file is the normal case without a server, unless the file was named.
        if (text.GetError().code != ENOENT) {
            Log::Warning("[Settings] " + text.GetError().message + "; running without deployment settings");
        } else if (!EnvPath("CLUB_CLIENT_SETTINGS").empty()) {
            Log::Warning("[Settings] No settings file at " + path.string()
                + ", which CLUB_CLIENT_SETTINGS names; running without deployment settings");
        } else {
            Log::DebugInfo("[Settings] No settings file at " + path.string() + "; running without a server");
        }
        return {};
    }
    auto settings = Parse(*text);
    if (!settings) {
        Log::Warning("[Settings] " + path.string() + ": " + settings.GetError().message
            + "; running without deployment settings");
        return {};
    }
    return std::move(settings).Value();
}

platform::Result<ClientSettings> ClientSettings::Parse(std::string_view text)
{
    const auto root = platform::json::ParseBounded(text);
    if (!root) {
        return root.GetError();
    }
    if (!root->is_object()) {
        return platform::Result<ClientSettings>::Fail("not a JSON object");
    }
    ClientSettings settings;
    // The parse bounded the depth, so a member's dump is bounded too.
    for (const auto& [key, value] : root->items()) {
        // Strings are stored without their JSON quotes, other values as JSON text: 5 becomes "5"
        // and [1,2] becomes "[1,2]". A null is skipped, so Has says false and a built-in default
        // can apply, while an empty string is stored and counts as present.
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
