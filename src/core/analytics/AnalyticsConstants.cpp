/*
 * Turns enum values into the fixed strings used as analytics names, and economy items into virtual
 * currencies. Each Name overload keeps its own table indexed by the enum's number and goes through
 * Lookup, which answers an empty view outside the table. The order of each table is therefore tied
 * to the numbering of its enum, and a member inserted in the middle of one needs its text at the
 * same place in the other.
 */
#include "core/analytics/AnalyticsConstants.h"

#include "core/analytics/FtueCollection.h"
#include "core/economy/EconomyItem.h"

#include <array>

AnalyticsConstants::VirtualCurrencyName AnalyticsConstants::EconomyItemToCurrencyName(EconomyItem item)
{
    switch (item) {
    case EconomyItem::HARD_COIN:
        return VirtualCurrencyName::COIN;
    case EconomyItem::SOFT_COIN:
        // The names cross over: COIN is the hard coin, and the soft coin is reported as BILL.
        return VirtualCurrencyName::BILL;
    case EconomyItem::CONSUMIBLE_INJURY:
        return VirtualCurrencyName::HEALING;
    case EconomyItem::CONSUMIBLE_MORALE:
        return VirtualCurrencyName::MORAL;
    case EconomyItem::CONSUMIBLE_CONDITION:
        return VirtualCurrencyName::CONDITION;
    }
    // There is no default case, so an item that matches none of the cases, such as another number
    // cast to EconomyItem, ends here.
    return VirtualCurrencyName::UNDEFINED;
}

namespace {

template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, int value)
{
    // With two names, value 1 gives the second, and 2 or -1 gives an empty view. The views point
    // at string literals, so callers may keep them.
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[static_cast<std::size_t>(value)] : "";
}

} // namespace

std::string_view AnalyticsConstants::Name(VirtualCurrencyName value)
{
    // Number 0 gives UNDEFINED, which is a real name and differs from the empty view for a number
    // outside the table.
    static constexpr std::array<std::string_view, 6> names{
        "UNDEFINED", "BILL", "COIN", "CONDITION", "MORAL", "HEALING"};
    return Lookup(names, static_cast<int>(value));
}

std::string_view AnalyticsConstants::Name(SaleType value)
{
    // This table has no entry for an unset value: 0 already means MATCH.
    static constexpr std::array<std::string_view, 6> names{
        "MATCH", "DAILY_REWARD", "IAP", "COINS", "AD", "PLAYER_SOLD"};
    return Lookup(names, static_cast<int>(value));
}

std::string_view AnalyticsConstants::Name(Character value)
{
    static constexpr std::array<std::string_view, 2> names{"COACH", "TEAM"};
    return Lookup(names, static_cast<int>(value));
}

std::string_view AnalyticsConstants::Name(Market value)
{
    static constexpr std::array<std::string_view, 4> names{"AUCTION", "SCOUTING", "DAILY_PLAYER", "PROMISES"};
    return Lookup(names, static_cast<int>(value));
}

std::string_view AnalyticsConstants::Name(FtueCollection::FtueLandmark value)
{
    // The size is spelled out: more than 49 texts do not compile, but fewer leave the last entries
    // as empty views without an error. Change the number together with the list.
    static constexpr std::array<std::string_view, 49> names{"NONE", "SPLASH", "START_TUTORIAL",
        "CONTINUE_TUTORIAL_FIRST_CLICK", "SQUAD_TAB_CLICKED", "SQUAD_INTRODUCING_CONTINUE_CLICK",
        "PLAYERS_QUALITY_EXPLAIN_CONTINUE_CLICK", "CLICKED_CHANGE_SQUAD_INFO",
        "WORST_PLAYER_INTRODUCING_CONTINUE_CLICK", "PLAYER_SUBSTITUTED", "TUTORIAL_SQUAD_SECTION_FINISHED",
        "FRIENDLY_MATCH_BUTTON_CLICKED", "FRIENDLY_MATCH_FANFARRIA_DISMISS", "OPEN_FRIENDLY_LIVE_MATCH_SUBMENU",
        "LIVE_MATCH_SCREEN_TUTORIAL_CONTINUE_CLICK", "LIVE_MATCH_WON_FANFARRIA_DISMISS", "HOME_TRAINING_BUTTON_CLICKED",
        "TRAINING_DESCRIPTION_CONTINUE_CLICK", "SELECT_ALL_PLAYERS_CLICKED", "TRAINING_CARD_CLICKED",
        "TRAINING_POPUP_DESCRIPTION_CONTINUE_CLICK", "CLICK_START_TRAINING", "TRAINING_STARTS", "TRAINING_ENDS",
        "SECOND_COACH_DESCRIPTION_CONTINUE_CLICK", "TRAINING_FANFARRIA_DISMISS", "MARKET_TAB_CLICKED",
        "AUCTIONS_DESCRIPTION_CONTINUE_CLICK", "AUCTIONS_TIME_CONTINUE_CLICK", "AUCTION_PLAYER_CLICKED",
        "BIDDERS_DESCRIPTION_CONTINUE_CLICK", "BID_BUTTON_CLICKED", "AUCTION_WINNING_DESCRIPTION_CONTINUE_CLICK",
        "AUCTION_FANFARRIA_DISMISS", "CLUB_TAB_CLICKED", "SPONSORS_BUTTON_CLICKED",
        "SPONSORS_DESCRIPTION_CONTINUE_CLICK", "SPONSOR_SIGN_CLICKED", "SPONSOR_SIGNED_FANFARRIA_DISMISS",
        "SPORNSORS_DURATION_DESCRIPTION_CONTINUE_CLICK", "HOME_TAB_CLICKED", "HOME_DESCRIPTION_CONTINUE_CLICK",
        "NEXT_MATCH_DESCRIPTION_CONTINUE_CLICK", "LEAGUE_BUTTON_CLICKED", "LEAGUE_DESCRIPTION_CONTINUE_CLICK",
        "LEAGUE_ASCENDING_DESCRIPTION_CONTINUE_CLICK", "TUTORIAL_END_PHRASE_CONTINUE_CLICK",
        "TUTORIAL_NAME_ASKING_CONTINUE_CLICK", "TEAM_NAME_INPUT_OK_CLICK"};
    return Lookup(names, static_cast<int>(value));
}
