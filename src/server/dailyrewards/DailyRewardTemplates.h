#pragma once

#include "core/economy/EconomyItem.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/Template.h"

#include <array>
#include <utility>

#include <string>

// The daily rewards popup: a bar up to today beside the seven days, each with its number, its
// known reward, its random reward and, today, three mystery boxes.
class DailyRewardTemplates {
public:
    static constexpr const char* DAILY_REWARDS_POPUP = "DailyRewardsPopup";
    static constexpr const char* TITLE = "Window/Title";
    static constexpr const char* BAR = "Window/Bar";
    static constexpr const char* BAR_FILL = "Window/Bar/Fill";
    static constexpr const char* DAYS = "Window/Days";
    // Below a day ("Window/Days/Day<n>", n from 1).
    static constexpr const char* CONTAINER = "Container";
    static constexpr const char* DAY_LABEL = "DayLabel";
    static constexpr const char* KNOWN = "Known";
    static constexpr const char* RANDOM = "Random";
    static constexpr const char* BOXES = "Boxes";
    static constexpr const char* BOX = "Box";
    // Below a reward display.
    static constexpr const char* BACKGROUND = "Background";
    static constexpr const char* AMOUNT = "Amount";
    static constexpr const char* AMOUNT_GREY = "AmountGrey";
    static constexpr int BOX_COUNT = 3;
    // A reward display's pictures, one per currency, each named as its sprite.
    static constexpr std::array<std::pair<EconomyItem, const char*>, 5> KINDS{{
        {EconomyItem::HARD_COIN, ThemeSprites::HARD_COIN},
        {EconomyItem::SOFT_COIN, ThemeSprites::SOFT_COIN},
        {EconomyItem::CONSUMIBLE_CONDITION, ThemeSprites::CONDITION},
        {EconomyItem::CONSUMIBLE_MORALE, ThemeSprites::MORALE},
        {EconomyItem::CONSUMIBLE_INJURY, ThemeSprites::INJURY},
    }};

    static std::string Day(int number);
    static platform::engine::Template Popup();
};
