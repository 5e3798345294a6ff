#pragma once

#include <array>

namespace platform::engine {
class GameObject;
class Template;
} // namespace platform::engine

// The market page: a bar of three tabs (the auction room, the scouting list and the daily offer)
// over their contents, with the promises button between them whose panel folds out over the tab
// shown.
class MarketPageTemplates {
public:
    static constexpr float TABS_HEIGHT = 100;
    static constexpr int AUCTIONS_TAB = 0;
    static constexpr int SCOUTING_TAB = 1;
    static constexpr int DAILY_OFFER_TAB = 2;

    // Part names, from the page's root ("MarketPage"). Each tab button has its CAPTION, its
    // "Enabled" mark and, for scouting and the daily offer, its GLOW.
    static constexpr const char* MARKET_PAGE = "MarketPage";
    static constexpr const char* TABS = "Tabs";
    static constexpr std::array<const char*, 3> TAB_BUTTONS{"Tabs/Auctions", "Tabs/Scouting", "Tabs/DailyOffer"};
    static constexpr const char* CAPTION = "Caption";
    static constexpr const char* GLOW = "Glow";
    // The tab contents below it are AuctionRoomTemplates::AUCTION_ROOM, ScoutingTemplates::TAB and
    // DailyOfferTemplates::TAB; the promises panel is PromisesTemplates::ROOT beside it.
    static constexpr const char* CONTENTS = "Contents";

    // Fills its parent below the page title.
    static platform::engine::Template MarketPage();
    // The page in the market page of the main frame, with the glow of its menu toggle.
    static void AddToMarketPage(platform::engine::GameObject& mainFrame);
};
