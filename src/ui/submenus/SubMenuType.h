#pragma once

// The full-screen sub-menus that SubMenuEnter and SubMenuExit name.
enum class SubMenuType : int {
    UNDEFINED = 0,
    TRAINING = 1,
    STADIUM = 2,
    SPONSORS = 3,
    LIVE_MATCH = 4,
    LEAGUE = 5,
    LEAGUE_CUP = 6,
    DIVISION_CUP = 7,
    CALENDAR = 8,
    SETTINGS = 9,
    LOCAL_JERSEY_CUSTOMIZATION = 10,
    AWAY_JERSEY_CUSTOMIZATION = 11,
    CLUB_CREST_CUSTOMIZATION = 12,
    FINANCES = 13,
    FRIENDLY_TOUR = 14,
};
