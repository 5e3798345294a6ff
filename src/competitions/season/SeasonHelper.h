#pragma once

// Season bookkeeping kept in the preferences across launches.
class SeasonHelper {
public:
    // A season that ends later than the one last stored is a new season: its end date is stored and
    // the two season-ended notices may show again.
    void UpdatePreferencesIfNewSeasonStarted();
};
