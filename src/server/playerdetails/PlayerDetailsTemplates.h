#pragma once

#include <array>

namespace platform::engine {
class Template;
}

// The player details popup with its tab sets and tabs, and the player comparison popup. The
// paths below are from each popup's root.
class PlayerDetailsTemplates {
public:
    // The tab numbers, the same in every set; a set shows the buttons of the tabs it holds. The
    // personal trainer and recovery tabs keep their numbers for the screens that bring them.
    static constexpr int GENERAL_TAB = 0;
    static constexpr int SKILLS_TAB = 1;
    static constexpr int PERSONAL_TRAINER_TAB = 2;
    static constexpr int STATS_TAB = 3;
    static constexpr int RECOVERY_TAB = 4;
    static constexpr int CONTRACT_TAB = 5;
    static constexpr int OFFERS_TAB = 6;
    static constexpr int TAB_COUNT = 7;

    static constexpr const char* DETAILS_POPUP = "PlayerDetailsPopup";
    static constexpr const char* NAME = "Window/Header/Name";
    static constexpr const char* DORSAL = "Window/Header/Dorsal";
    static constexpr const char* AGE = "Window/Header/Age";
    static constexpr const char* QUALITY = "Window/Header/Quality";
    static constexpr const char* JERSEY = "Window/Header/Jersey";
    static constexpr const char* CREST = "Window/Header/Crest";
    static constexpr const char* COMPARE = "Window/Header/Compare";
    // The four sets, each a row of tab buttons "Tab0" .. "Tab6" with its own tab group.
    static constexpr const char* USER_SQUAD_TABS = "Window/Tabs/UserSquadTabs";
    static constexpr const char* OPPONENT_SQUAD_TABS = "Window/Tabs/OpponentSquadTabs";
    static constexpr const char* SCOUTED_PLAYER_TABS = "Window/Tabs/ScoutedPlayerTabs";
    static constexpr const char* AUCTION_PLAYER_TABS = "Window/Tabs/AuctionPlayerTabs";
    static constexpr const char* CONTENTS = "Window/Contents";
    // The contents, in tab number order, below CONTENTS.
    static constexpr std::array<const char*, TAB_COUNT> TAB_CONTENTS{
        "General", "Skills", "PersonalTrainer", "Stats", "Recovery", "Contract", "Offers"};

    // Below the general tab.
    static constexpr const char* WEIGHT = "Weight/Value";
    static constexpr const char* HEIGHT = "Height/Value";
    static constexpr const char* FOOT = "Foot/Value";
    static constexpr const char* COUNTRY = "Country";
    static constexpr const char* CURRENT_TEAM = "CurrentTeam";
    static constexpr const char* CURRENT_TEAM_NAME = "CurrentTeam/Value";
    static constexpr const char* PENDING_BAN = "PendingBan";
    static constexpr const char* PENDING_BAN_DAYS = "PendingBan/Value";
    // The action area's three places: the signing and recovery controls go into theirs.
    static constexpr const char* SIGN_CONTROL = "Action/Sign";
    static constexpr const char* RECOVERY_CONTROL = "Action/Recovery";
    static constexpr const char* OFFER_SHORTCUT = "Action/GoToOffers";

    // Below the skills and statistics tabs: one line per value, its value at "<line>/Value".
    static constexpr std::array<const char*, 11> SKILL_LINES{"Goalkeeper", "Defense", "Attack", "Shooting", "FreeKick",
        "Mentality", "Passing", "Heading", "Speed", "Stamina", "Strength"};
    static constexpr std::array<const char*, 14> STAT_LINES{"Goals", "Saves", "GoalsReceived", "Reds", "Chances",
        "Shots", "Offsides", "Fouls", "MatchesPlayed", "PenaltyGoals", "Yellows", "Assists", "Corners", "Injuries"};

    // Below the contract tab.
    static constexpr const char* CONTRACT_TEXT = "ContractText";
    static constexpr const char* SEASON_WAGE = "SeasonWage/Value";
    static constexpr const char* RENEW_BUTTON = "Renew/Button";
    static constexpr const char* RENEW_CONFIRMATION = "RenewConfirmation";
    static constexpr const char* RENEW_DURATION = "RenewConfirmation/Duration";
    static constexpr const char* RENEW_NEW_WAGE = "RenewConfirmation/NewWage";
    static constexpr const char* RENEW_BONUS = "RenewConfirmation/Bonus";
    static constexpr const char* SELL_NOW_GAIN = "SellNow/Gain";
    static constexpr const char* SELL_NOW_BUTTON = "SellNow/Button";
    static constexpr const char* SELL_NOW_CONFIRMATION = "SellNowConfirmation";
    static constexpr const char* SELL_AT_AUCTION_BUTTON = "SellAtAuction/Button";
    static constexpr const char* CANCEL_AUCTION_BUTTON = "SellAtAuction/Cancel";
    static constexpr const char* AUCTION_CONFIRMATION = "AuctionConfirmation";
    static constexpr const char* AUCTION_MARKET_VALUE = "AuctionConfirmation/MarketValue";
    static constexpr const char* AUCTION_PRICE_SLIDER = "AuctionConfirmation/Slider";
    static constexpr const char* AUCTION_INITIAL_PRICE = "AuctionConfirmation/InitialPrice";
    // Below any of the three confirmations.
    static constexpr const char* ACCEPT = "Accept";
    static constexpr const char* CANCEL = "Cancel";

    // Below the offers tab.
    static constexpr const char* NO_OFFERS = "NoOffers";
    static constexpr const char* AUCTION = "Auction";
    static constexpr const char* AUCTION_COUNTDOWN = "Auction/Countdown";
    static constexpr const char* AUCTION_STATE = "Auction/State";
    static constexpr const char* NEXT_OFFER = "Auction/NextOffer";
    static constexpr const char* NEXT_OFFER_PRICE = "Auction/NextOffer/Price";
    static constexpr const char* BID_BUTTON = "Auction/NextOffer/Bid";
    static constexpr const char* BIDDERS = "Auction/Bidders";
    // Below BIDDERS: the three slots, the leader first, each with "Name" and "Offer".
    static constexpr std::array<const char*, 3> BIDDER_SLOTS{"Bidder0", "Bidder1", "Bidder2"};

    static constexpr const char* COMPARISION_POPUP = "PlayerComparisionPopup";
    static constexpr const char* MAIN_PLAYER_NAME = "Window/Names/MainPlayer";
    static constexpr const char* SECONDARY_PLAYERS = "Window/Names/SecondaryPlayers";
    // One column of common values per side, below "Window/Sides".
    static constexpr std::array<const char*, 2> SIDES{"Window/Sides/Main", "Window/Sides/Secondary"};
    static constexpr const char* SIDE_JERSEY = "Jersey";
    static constexpr const char* SIDE_CREST = "Crest";
    static constexpr const char* SIDE_QUALITY = "Quality";
    static constexpr const char* SIDE_AGE = "Age";
    static constexpr const char* SIDE_HEIGHT = "Height";
    static constexpr const char* SIDE_WEIGHT = "Weight";
    static constexpr const char* SIDE_WAGE = "Wage";
    static constexpr const char* SIDE_VALUE = "Value";
    // The skill bars, named after SKILL_LINES, each with "Name", "LeftValue", "RightValue".
    static constexpr const char* SKILL_BARS = "Window/Skills";

    static platform::engine::Template DetailsPopup();
    static platform::engine::Template ComparisionPopup();
};
