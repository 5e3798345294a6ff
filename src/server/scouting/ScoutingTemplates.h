#pragma once

namespace platform::engine {
class Node;
}

// The scouting tab of the market page: the countdown to the next list, the speed-up with its
// confirmation, and the list of scouted players; a spinner covers it while the list is on its way.
class ScoutingTemplates {
public:
    static constexpr float ROW_HEIGHT = 91;

    // Part names, from the tab's root ("ScoutingTab").
    static constexpr const char* TAB = "ScoutingTab";
    static constexpr const char* CONTENT = "Content";
    static constexpr const char* COUNTDOWN = "Content/Countdown";
    static constexpr const char* COUNTDOWN_TIMER = "Content/Countdown/Timer";
    static constexpr const char* SPEED_UP = "Content/SpeedUp";
    static constexpr const char* SPEED_UP_PRICE = "Content/SpeedUp/Price";
    static constexpr const char* CONFIRMATION = "Content/SpeedUpConfirmation";
    static constexpr const char* TABLE = "Content/Table";
    static constexpr const char* ROWS = "Content/Table/Viewport/Content";
    static constexpr const char* ERROR_TEXT = "Content/Error";
    static constexpr const char* LOADING = "Loading";
    // From a row's root ("ScoutedRow").
    static constexpr const char* ROW = "ScoutedRow";
    static constexpr const char* ROW_NAME = "Name";
    static constexpr const char* ROW_AGE = "Age";
    static constexpr const char* ROW_QUALITY = "Quality";
    static constexpr const char* ROW_POSITIONS = "Positions";
    static constexpr const char* ROW_VALUE = "Value";

    // Fills its parent.
    static platform::engine::Node ScoutingTab();
};
