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
    // Part names below a user row.
    static constexpr const char* ROW = "UserSearchRow";
    static constexpr const char* MANAGER_PICTURE = "ManagerPicture";
    static constexpr const char* MANAGER_NAME = "ManagerName";
    static constexpr const char* MANAGER_ID = "ManagerId";
    static constexpr const char* CLUB = "Club";
    static constexpr const char* TEAM_NAME = "Club/TeamName";
    static constexpr const char* TEAM_QUALITY = "Club/TeamQuality";
    static constexpr const char* FOLLOW = "Follow";
    static constexpr const char* UNFOLLOW = "Unfollow";
    static constexpr const char* BUTTON_TEXT = "Text";
    // Part names below the finder "UserFinder"; the rows are below USERS_ROWS.
    static constexpr const char* FINDER = "UserFinder";
    static constexpr const char* INPUT = "Input";
    static constexpr const char* INPUT_PLACEHOLDER = "Input/Text Area/Placeholder";
    static constexpr const char* SEARCH = "Search";
    static constexpr const char* SEARCH_TEXT = "Search/Text";
    static constexpr const char* TITLE = "Title";
    static constexpr const char* USERS = "Users";
    static constexpr const char* USERS_ROWS = "Users/Viewport/Content";
    static constexpr const char* NO_USERS_FOUND = "NoUsersFound";
    static constexpr const char* LOADING = "Loading";

    static platform::engine::Template Row();
    static platform::engine::Node Finder(const platform::gui::RectSpec& rect, UserSearchType searchType);
};
