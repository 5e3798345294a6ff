#pragma once

#include "livematch/animations/AnimationEntry.h"
#include "livematch/animations/PlayingType.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

namespace LiveAnimations {

// The made animations per playing type, read from our data file:
// {"GOAL_PLAYING": [{"name": "...", "main_dot": 9, "secondary_dot": 6, "rival_dot": 3}, ...], ...}.
class Database {
public:
    static constexpr std::string_view FOLDER = "Live Animations";
    static constexpr std::string_view FILE_NAME = "animation_database.json";
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_DEPTH = 4;
    static constexpr std::size_t MAX_ENTRIES_PER_TYPE = 64;

    struct Entries {
        std::vector<AnimationEntry> entries;
    };

    std::map<PlayingType, Entries> animations;

    // The shipped file; an unreadable one gives an empty database, which plays nothing.
    static Database Load(const std::filesystem::path& file);
    // Unknown types, entries that are not objects and those past the cap are left out; a dot
    // index out of a team's field dots reads as none.
    static Database FromText(std::string_view text, std::string_view source);

    // A random entry of the type, marked with the type and its position; none without one.
    AnimationEntry* GetRandomAnimation(PlayingType type);
};

} // namespace LiveAnimations
