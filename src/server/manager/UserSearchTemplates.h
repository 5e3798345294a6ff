#pragma once

#include "server/manager/UserSearchTableRowData.h"

namespace platform::engine {
class Node;
class Template;
} // namespace platform::engine
namespace platform::gui {
struct RectSpec;
}

// The object trees of the user search: one user row, and the finder block a popup embeds.
class UserSearchTemplates {
public:
    static platform::engine::Template Row();
    static platform::engine::Node Finder(const platform::gui::RectSpec& rect, UserSearchType searchType);
};
