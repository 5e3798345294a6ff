#pragma once

namespace platform::engine {
class GameObject;
class Node;
class Template;
} // namespace platform::engine

// The auction room of the market page: the room's clock over the list of auctions (the user's
// first, between the two auction separators), and the panel shown when the room cannot be read.
class AuctionRoomTemplates {
public:
    static constexpr float CLOCK_HEIGHT = 90;

    // Part names, from the room's root.
    static constexpr const char* AUCTION_ROOM = "AuctionRoom";
    static constexpr const char* CLOCK = "Clock";
    static constexpr const char* CLOCK_TIME = "Clock/Content/Time";
    static constexpr const char* CONTENT = "Content";
    static constexpr const char* TABLE = "Content/Table";
    static constexpr const char* ROWS = "Content/Table/Viewport/Content";
    static constexpr const char* ERROR_PANEL = "Error";
    // Below the market page's menu toggle.
    static constexpr const char* GLOW = "Glow";
    // From an auction row's root ("AuctionRow"), and a separator's ("Separator").
    static constexpr const char* AUCTION_ROW = "AuctionRow";
    static constexpr const char* SEPARATOR_ROW = "Separator";
    static constexpr const char* ROW_NAME = "Info/Name";
    static constexpr const char* ROW_AGE = "Info/Age";
    static constexpr const char* ROW_QUALITY = "Info/Quality";
    static constexpr const char* ROW_POSITIONS = "Info/Positions";
    static constexpr const char* ROW_VALUE = "Info/Value";
    static constexpr const char* ROW_TIME_LEFT = "Info/TimeLeft";
    static constexpr const char* ROW_BID_BUTTON = "Info/Bid";
    static constexpr const char* ROW_NEXT_BID = "Info/Bid/Price";
    static constexpr const char* ROW_AUCTION_STATE = "State/Auction";
    static constexpr const char* ROW_WAITING_STATE = "State/Waiting";
    static constexpr const char* ROW_WIN_STATE = "State/Win";
    static constexpr const char* ROW_LOSE_STATE = "State/Lose";
    static constexpr const char* ROW_LOADING_STATE = "State/Loading";

    // The bid button's pictures: the leading and the outbid marks of a running auction, and the
    // ended auction won or lost.
    static constexpr const char* ROW_SPRITE = "auction_row";
    static constexpr const char* ROW_WON_SPRITE = "auction_row_won";
    static constexpr const char* ROW_LOST_SPRITE = "auction_row_lost";
    static constexpr const char* BID_SPRITE = "auction_bid";
    static constexpr const char* BID_LEADING_SPRITE = "auction_bid_leading";
    static constexpr const char* BID_OUTBID_SPRITE = "auction_bid_outbid";
    static constexpr const char* BID_WON_SPRITE = "auction_bid_won";
    static constexpr const char* BID_LOST_SPRITE = "auction_bid_lost";

    // Fills its parent below the page title.
    static platform::engine::Node AuctionRoom();
    static platform::engine::Template AuctionRow();
    // The room on the market page of the main frame.
    static void AddToMarketPage(platform::engine::GameObject& mainFrame);
    // Only the glow of the market page's menu toggle.
    static void AddMenuGlow(platform::engine::GameObject& mainFrame);
    // Registers those the shared registry does not hold yet (a reset of Core empties it).
    static void RegisterSprites();
};
