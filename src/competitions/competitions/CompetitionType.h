#pragma once

namespace platform::json {
template <typename E>
class EnumNames;
}

// The kind of a competition, as its number. Declared apart from CompetitionModel so that a match
// can name its competition's kind without the competition's record.
enum class CompetitionType : int {
    FRIENDLY = 0,
    LEAGUE = 1,
    CUP = 2,
    CHAMPIONS = 3,
    FRIENDLY_TOUR = 4,
};

const platform::json::EnumNames<CompetitionType>& CompetitionTypeNames();
