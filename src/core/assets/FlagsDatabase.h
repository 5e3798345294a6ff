#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace platform::render {
class SpriteRegistry;
}

// The country flag pictures: one sprite per allowed country, under the key of its upper-case
// ISO code followed by ".png". Drawn from the designs of "ISO Flags/flags.json"; a country
// without a design gets a neutral picture.
class FlagsDatabase {
public:
    static constexpr const char* DESIGNS_FILE = "flags.json";

    // Registers the flag sprites (once per process) and fills the table.
    static FlagsDatabase Load(const std::filesystem::path& designsFile);
    // Registers the flag sprites `sprites` lacks, drawn from a designs file's text (named `source`
    // in the warning when it is not one JSON object), and fills the table.
    static FlagsDatabase FromDesigns(
        std::string_view designsText, std::string_view source, platform::render::SpriteRegistry& sprites);

    std::map<std::string, std::string> Flags;
};
