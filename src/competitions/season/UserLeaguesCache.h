#pragma once

#include <functional>

// Empties the user's cached league and cup details, at the season's restart and after each match.
// Whoever keeps that cache installs its clearing here; until then there is nothing cached to empty.
class UserLeaguesCache {
public:
    // An empty function uninstalls.
    static void SetClearing(std::function<void()> clearing);
    static void ClearAll();

private:
    static inline std::function<void()> clearing;
};
