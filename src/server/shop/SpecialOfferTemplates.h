#pragma once

namespace platform::engine {
class Template;
}

// The object tree of the special offer popup, and the paths of its parts from its root.
class SpecialOfferTemplates {
public:
    static constexpr const char* POPUP = "SpecialOfferPopup";
    static constexpr const char* PICTURE = "Window/Picture";
    static constexpr const char* TITLE = "Window/Title";
    static constexpr const char* DESCRIPTION = "Window/Description";
    static constexpr const char* HARD_COIN = "Window/Rewards/HardCoin";
    static constexpr const char* SOFT_COIN = "Window/Rewards/SoftCoin";
    static constexpr const char* INJURY = "Window/Rewards/Injury";
    static constexpr const char* CONDITION = "Window/Rewards/Condition";
    static constexpr const char* MORALE = "Window/Rewards/Morale";
    static constexpr const char* BUY = "Window/Buy";
    static constexpr const char* BUY_TEXT = "Window/Buy/Content/Text";

    static platform::engine::Template Popup();
};
