#pragma once

// The yes-or-no questions behind the glows of menu buttons and tabs. It keeps nothing: each rule
// reads the stored preferences, the server clock and the game data of the moment. A rule whose
// data has not been downloaded yet answers false. Main thread only.
class UIAlertStateHelper {
public:
    bool ShouldShowScoutingTabGlow() const;
    bool ShouldShowDailyPlayerOfferTabGlow() const;
    bool ShouldShowMarketMenuButtonGlow() const;
    bool ShouldShowSponsorSubmenuOpenerGlow() const;
    bool ShouldShowClubMenuButtonGlow() const;
    bool ShouldShowSoftCoinSponsorSignAvailable() const;
    bool ShouldShowSquadMenuButtonGlow() const;
    bool ShouldShowStadiumGlow() const;
};
