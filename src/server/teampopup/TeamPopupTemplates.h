/*
 * Names the popup's parts as paths, so that code which builds it and code which looks into it
 * share one spelling. Some paths start at the popup's root and others at one of its pages, and the
 * two kinds cannot be swapped in a lookup. Popup() returns the template that those paths describe.
 */
#pragma once

#include <array>

namespace platform::engine {
class Template;
}

// The other-club popup: its overview, squad and league tabs over a loading state.
class TeamPopupTemplates {
public:
    // Part names, from the popup's root.
    static constexpr const char* TEAM_POPUP = "TeamPopup";
    static constexpr const char* CLOSE = "Window/Close";
    static constexpr const char* FOLLOWING = "Window/Following";
    static constexpr const char* BODY = "Window/Body";
    static constexpr const char* LOADING = "Window/Body/Loading";
    // Index n here and in PAGES belongs to the same tab; the builder of the template relies on
    // that order.
    static constexpr std::array<const char*, 3> TABS{
        "Window/Body/Content/Tabs/Overview", "Window/Body/Content/Tabs/Squad", "Window/Body/Content/Tabs/League"};
    static constexpr std::array<const char*, 3> PAGES{
        "Window/Body/Content/Pages/Overview", "Window/Body/Content/Pages/Squad", "Window/Body/Content/Pages/League"};
    // Below the overview page.
    static constexpr const char* CURRENT_NAME = "Current/Name";
    static constexpr const char* OTHER_NAME = "Other/Name";
    static constexpr const char* CURRENT_FLAG = "Current/Flag";
    static constexpr const char* OTHER_FLAG = "Other/Flag";
    static constexpr const char* CURRENT_RATING = "Current/Rating";
    static constexpr const char* OTHER_RATING = "Other/Rating";
    // Row0 to Row3 match the four comparison lines of the overview controller, in order.
    static constexpr std::array<const char*, 4> COMPARE_ROWS{
        "Compare/Row0", "Compare/Row1", "Compare/Row2", "Compare/Row3"};
    // Below the squad page.
    static constexpr const char* PITCH = "Pitch";
    static constexpr const char* PLAYERS = "Players";
    static constexpr const char* PLAYER_ROWS = "Players/Viewport/Content";
    static constexpr const char* MANAGER = "Manager";
    // Below the league page.
    static constexpr const char* STANDINGS = "Content/Standings";
    static constexpr const char* STANDING_ROWS = "Content/Standings/Viewport/Content";
    static constexpr const char* LEAGUE_ERROR = "Error";

    static platform::engine::Template Popup();
};
