/*
 * Holds the catalogue of screens that can be reported and the state of what is shown now. A caller
 * passes an entry of the catalogue to SetMainScreen or SetSecondaryScreen, and calls
 * PopSecondaryScreen once for each secondary screen it closes, so that the stack matches what the
 * player sees. Entries are copied into that state.
 */
#pragma once

#include <memory>
#include <stack>
#include <string>
#include <string_view>

// Which screen the player is on: the main screen and the sub-menus and popups open above it.
class AnalyticsScreenViews {
public:
    // ScreenName tells which screen it is and ScreenClass its kind, written with the same texts as
    // the three class constants below.
    struct ScreenView {
        std::string ScreenName;
        std::string ScreenClass;
    };

    static constexpr std::string_view MAIN_SCREEN_CLASS = "MAIN_SCREEN";
    static constexpr std::string_view SUB_MENU_SCREEN_CLASS = "SUB_MENU";
    static constexpr std::string_view POPUP_SCREEN_CLASS = "POPUP";

    // The catalogue entries are const members of each object, not statics, so they are reached
    // through an instance and the class cannot be assigned.
    const ScreenView Loading{"loading", "MAIN_SCREEN"};
    const ScreenView TutorialFinish{"tutorialFinish", "MAIN_SCREEN"};
    const ScreenView Home{"home", "MAIN_SCREEN"};
    const ScreenView Shop{"shop", "MAIN_SCREEN"};
    const ScreenView Market{"market", "MAIN_SCREEN"};
    const ScreenView Squad{"squad", "MAIN_SCREEN"};
    const ScreenView Club{"club", "MAIN_SCREEN"};
    const ScreenView LeagueCupSubmenu{"cup_standings", "SUB_MENU"};
    const ScreenView LeagueSubmenu{"league_standings", "SUB_MENU"};
    const ScreenView StadiumSubmenu{"stadium", "SUB_MENU"};
    const ScreenView SponsorsSubmenu{"sponsors", "SUB_MENU"};
    const ScreenView LiveMatchSubmenu{"live_match", "SUB_MENU"};
    const ScreenView CalendarSubmenu{"calendar", "SUB_MENU"};
    const ScreenView TrainingSubmenu{"training", "SUB_MENU"};
    const ScreenView ClubLocalJerseySubmenu{"club_local_jersey", "SUB_MENU"};
    const ScreenView ClubAwayJerseySubmenu{"club_away_jersey", "SUB_MENU"};
    const ScreenView ClubCrestSubmenu{"club_crest", "SUB_MENU"};
    const ScreenView SettingsSubmenu{"settings", "SUB_MENU"};
    const ScreenView FinancesSubmenu{"finances", "SUB_MENU"};
    const ScreenView FriendlyTourSubmenu{"friendly_tour", "SUB_MENU"};
    const ScreenView DailyRewardsPopup{"daily_rewards", "POPUP"};
    const ScreenView FriendlyMatchPopup{"friendly_match", "POPUP"};
    const ScreenView ManagerPopup{"manager", "POPUP"};
    const ScreenView FinishedMatchPopup{"finished_match", "POPUP"};
    const ScreenView MatchPreviewPopup{"match_preview", "POPUP"};
    const ScreenView NotificationsInboxPopup{"notifications_inbox", "POPUP"};
    const ScreenView PlayerComparisionPopup{"player_comparision", "POPUP"};
    const ScreenView PlayerDetailsPopup{"player_details", "POPUP"};
    const ScreenView PlayerSelectorPopup{"player_selector", "POPUP"};
    const ScreenView HardCoinPurchasablePopup{"hard_coin_purchasable", "POPUP"};
    const ScreenView IAPPurchasablePopup{"iap_purchasable", "POPUP"};
    const ScreenView TeamDetailPopup{"team_detail", "POPUP"};
    // Shares the name "training" with TrainingSubmenu; only the screen class tells the two apart
    // in a report.
    const ScreenView TrainingPopup{"training", "POPUP"};

    void SetMainScreen(const ScreenView& mainScreen);
    void SetSecondaryScreen(const ScreenView& secondaryScreen);
    // Without an open secondary screen this does nothing and reports nothing, so an extra call is
    // harmless.
    void PopSecondaryScreen();
    void SetScreenName(const std::string& screenName, const std::string& screenClass);

    // Reported again when the last secondary screen closes; both of its texts are empty until
    // SetMainScreen is called.
    ScreenView currentMainScreenView;

private:
    // Null until the first secondary screen is pushed.
    std::unique_ptr<std::stack<ScreenView>> secondaryScreenNamesStack;
};
