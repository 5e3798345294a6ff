#pragma once

#include "squad/models/CustomizationItem.h"

#include <string>

namespace platform::engine {
class Node;
}
namespace platform::gui {
struct RectSpec;
}

// Jersey and crest previews drawn from our own shapes: a base picture, two tinted pattern layers
// that show the design's pictures once they arrive (their shape until then) and, for a crest, a
// rim drawn over them.
class ClubImageTemplates {
public:
    static constexpr const char* BASE_SHIRT = "club_shirt_base";
    static constexpr const char* BASE_CREST = "club_crest_base";
    static constexpr const char* TOPMOST_CREST = "club_crest_top";
    static constexpr const char* SHIRT_PRIMARY = "club_shirt_primary";
    static constexpr const char* SHIRT_SECONDARY = "club_shirt_secondary";
    static constexpr const char* CREST_PRIMARY = "club_crest_primary";
    static constexpr const char* CREST_SECONDARY = "club_crest_secondary";

    static void RegisterMissing();
    // A preview of `item`; with `listen` it follows the user's own club.
    static platform::engine::Node Preview(
        std::string name, const platform::gui::RectSpec& rect, CustomizationItem item, bool listen = false);
};
