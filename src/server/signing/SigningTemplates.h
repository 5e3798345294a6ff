#pragma once

#include "platform/gui/RectSpec.h"

#include <string>

namespace platform::engine {
class Node;
class Template;
} // namespace platform::engine

// The declared pieces the signing screens share: the inline confirmation with its priced accept
// button.
class SigningTemplates {
public:
    static constexpr const char* ACCEPT = "Accept";
    static constexpr const char* CANCEL = "Cancel";
    static constexpr const char* QUESTION = "Question";
    // The sign control, from its root ("SignContract").
    static constexpr const char* SIGN_CONTRACT = "SignContract";
    static constexpr const char* SIGN_BUTTON = "Sign";
    static constexpr const char* SIGN_PRICE = "Sign/Price";
    static constexpr const char* CONFIRMATION = "Confirmation";
    // The special player offer popup, from its root ("SpecialPlayerOfferPopup").
    static constexpr const char* OFFER_POPUP = "SpecialPlayerOfferPopup";
    static constexpr const char* OFFER_PICTURE = "Window/Picture";
    static constexpr const char* OFFER_TITLE = "Window/Title";
    static constexpr const char* OFFER_DESCRIPTION = "Window/Description";
    static constexpr const char* OFFER_BUY = "Window/Buy";
    static constexpr const char* OFFER_PRICE = "Window/Buy/Content/Text";

    // Folded until opened; its accept button shows a price.
    static platform::engine::Node Confirmation(
        std::string name, const platform::gui::RectSpec& rect, const char* questionKey, const char* englishQuestion);
    // The priced sign button over its confirmation, for the details of a player on offer.
    static platform::engine::Node SignContract(const platform::gui::RectSpec& rect);
    static platform::engine::Template SpecialPlayerOfferPopup();
};
