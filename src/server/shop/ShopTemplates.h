/*
 * Names the parts of the shop and rate-app popups and declares the functions that build their
 * trees. The constants tie the builders to the code that looks parts up, so a name and the node's
 * place in the tree must change together. Paths starting with "Window" are counted from the
 * popup's root, the ROW_ names from a single row.
 */
#pragma once

#include <cstddef>
#include <string>

namespace platform::engine {
class GameObject;
class Node;
class Template;
} // namespace platform::engine

// The object trees of the shop popups and of the rate-app popup.
class ShopTemplates {
public:
    // Sets both the number of rows built and the height of the window.
    static constexpr std::size_t IN_APP_ROWS = 6;
    static constexpr const char* IN_APP_POPUP = "InAppPurchasablePopup";
    // TITLE and ROWS serve both shop popups; LOADING exists only in the real-money one.
    static constexpr const char* TITLE = "Window/Title";
    static constexpr const char* LOADING = "Window/Loading";
    static constexpr const char* ROWS = "Window/Rows";
    // Below a pack row.
    static constexpr const char* ROW_REWARD = "Reward";
    static constexpr const char* ROW_PRICE = "Price";
    static constexpr const char* ROW_PRICE_TEXT = "Price/Text";
    static constexpr const char* ROW_BEST_DEAL = "BestDeal";
    // "Text" is the name the badge helper gives its label.
    static constexpr const char* ROW_BEST_DEAL_TEXT = "BestDeal/Text";
    static constexpr const char* ROW_MOST_POPULAR = "MostPopular";
    static constexpr const char* ROW_MOST_POPULAR_TEXT = "MostPopular/Text";

    // Counts the packs only; the free item's row comes on top of these four.
    static constexpr std::size_t HARD_COIN_ROWS = 4;
    static constexpr const char* HARD_COIN_POPUP = "HardCoinPurchasablePopup";
    static constexpr const char* FREE_ITEM = "Window/Rows/FreeItem";
    static constexpr const char* FREE_ITEM_REWARD = "Window/Rows/FreeItem/Reward";
    static constexpr const char* FREE_ITEM_LABEL = "Window/Rows/FreeItem/Label";
    static constexpr const char* FREE_ITEM_VIDEO = "Window/Rows/FreeItem/Video";
    // Below a hard-coin pack row, beside the parts above.
    static constexpr const char* ROW_IMAGE = "Image";
    // SigningTemplates::Confirmation builds this part, so the two paths below must follow the
    // names it gives its buttons.
    static constexpr const char* ROW_CONFIRMATION = "Confirmation";
    static constexpr const char* ROW_CONFIRM = "Confirmation/Accept";
    static constexpr const char* ROW_CANCEL = "Confirmation/Cancel";

    static constexpr const char* RATE_APP_POPUP = "RateAppPopup";
    // The rate and feedback panels lie over each other, and the template starts with the rate
    // panel active.
    static constexpr const char* RATE_CONTAINER = "Window/Rate";
    static constexpr const char* RATE_QUESTION = "Window/Rate/Question";
    static constexpr const char* RATE_BUTTON = "Window/Rate/Buttons/RateButton";
    static constexpr const char* NOT_REALLY_BUTTON = "Window/Rate/Buttons/NotReallyButton";
    static constexpr const char* FEEDBACK_CONTAINER = "Window/Feedback";
    static constexpr const char* FEEDBACK_QUESTION = "Window/Feedback/Question";
    static constexpr const char* FEEDBACK_BUTTON = "Window/Feedback/Buttons/FeedbackButton";

    // "Window/Rows/Row<i>".
    static std::string RowPath(std::size_t index);

    // Each call of a template function builds a new tree; PopupManager keeps the result and reuses
    // it.
    static platform::engine::Template InAppPurchasablePopup();
    static platform::engine::Template HardCoinPurchasablePopup();
    // The top bar's counters open their shop: the tokens the real-money packs, the others the
    // hard-coin shop of their kind.
    static void AddShopOpeners(platform::engine::GameObject& topBar);
    static platform::engine::Template RateAppPopup();
};
