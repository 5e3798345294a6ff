/*
 * Reads the animation lists from a JSON file and hands out a random one for a playing type. Load
 * caps the file's size and passes the text to FromText, which keeps what it can use and logs a
 * warning for an unusable document. Either failure ends in an empty database, so callers meet it
 * as a null result from GetRandomAnimation.
 */
#include "livematch/animations/Database.h"

#include "core/log/Log.h"
#include "platform/engine/Random.h"
#include "platform/json/BoundedParse.h"
#include "platform/storage/ReadWholeFile.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace LiveAnimations {

namespace {

// These names are the keys looked up in the file. NONE is absent, so no list can be loaded for it.
constexpr std::array<std::pair<std::string_view, PlayingType>, 6> TYPE_NAMES = {{
    {"COMMON_PLAYING", PlayingType::COMMON_PLAYING},
    {"GOAL_PLAYING", PlayingType::GOAL_PLAYING},
    {"FREEKICK_MISS", PlayingType::FREEKICK_MISS},
    {"FREEKICK_DIRECT_GOAL", PlayingType::FREEKICK_DIRECT_GOAL},
    {"FREEKICK_PASS_GOAL", PlayingType::FREEKICK_PASS_GOAL},
    {"FOULT_COMMIT", PlayingType::FOULT_COMMIT},
}};

int DotIndex(const nlohmann::json& entry, const char* key)
{
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_integer()) {
        return -1;
    }
    // Read as 64 bits so the range test sees the value before narrowing: 4294967299 gives -1,
    // where a 32-bit cast could turn it into 3. Valid indices are 0 to 9.
    const auto value = found->get<std::int64_t>();
    return value >= 0 && value < AnimationEntry::FIELD_DOTS ? static_cast<int>(value) : -1;
}

} // namespace

Database Database::Load(const std::filesystem::path& file)
{
    auto text = platform::storage::ReadWholeFile(file, MAX_FILE_BYTES);
    if (!text) {
        Log::Warning("[Live Animations] Could not read " + file.string());
        return {};
    }
    return FromText(text.Value(), file.string());
}

Database Database::FromText(std::string_view text, std::string_view source)
{
    Database database;
    auto parsed = platform::json::ParseBounded(text, {MAX_DEPTH, MAX_FILE_BYTES});
    if (!parsed || !parsed.Value().is_object()) {
        Log::Warning("[Live Animations] Not an animation database: " + std::string(source));
        return database;
    }
    const nlohmann::json& root = parsed.Value();
    for (const auto& [name, type] : TYPE_NAMES) {
        const auto list = root.find(std::string(name));
        if (list == root.end() || !list->is_array()) {
            continue;
        }
        auto& entries = database.animations[type].entries;
        for (const auto& item : *list) {
            // Only kept entries count towards the cap, so items that are not objects use up no
            // place. After 64 kept entries, one further item of whatever kind ends the list with
            // the warning.
            if (entries.size() >= MAX_ENTRIES_PER_TYPE) {
                Log::Warning("[Live Animations] Entries past the cap left out: " + std::string(name));
                break;
            }
            if (!item.is_object()) {
                continue;
            }
            AnimationEntry entry;
            if (const auto entryName = item.find("name"); entryName != item.end() && entryName->is_string()) {
                entry.name = entryName->get<std::string>();
            }
            entry.mainDotIndex = DotIndex(item, "main_dot");
            entry.secondaryDotIndex = DotIndex(item, "secondary_dot");
            entry.rivalDotIndex = DotIndex(item, "rival_dot");
            entries.push_back(std::move(entry));
        }
    }
    return database;
}

AnimationEntry* Database::GetRandomAnimation(PlayingType type)
{
    const auto found = animations.find(type);
    if (found == animations.end() || found->second.entries.empty()) {
        return nullptr;
    }
    auto& entries = found->second.entries;
    // The draw is used directly as an index, which relies on Range leaving out its upper bound.
    const int i = platform::engine::Random::Range(0, static_cast<int>(entries.size()));
    AnimationEntry& entry = entries[static_cast<std::size_t>(i)];
    // The marks are written into the stored entry, and the caller gets a pointer into this
    // database: it owns nothing, and the pointer lasts only while the list stays unchanged.
    entry.playingType = type;
    entry.index = i;
    return &entry;
}

} // namespace LiveAnimations
