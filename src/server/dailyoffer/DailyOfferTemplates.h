#pragma once

namespace platform::engine {
class Node;
}

// The daily offer tab of the market page: the cards of the three players with the offer sentence
// and the purchase, the countdown to the next offer, the no-offer text and the error text.
class DailyOfferTemplates {
public:
    // Part names, from the tab's root ("DailyOfferTab").
    static constexpr const char* TAB = "DailyOfferTab";
    static constexpr const char* OFFER = "Content/Offer";
    static constexpr const char* OFFER_TEXT = "Content/Offer/Text";
    static constexpr const char* LOCAL = "Content/Offer/Local";
    static constexpr const char* OPPONENT = "Content/Offer/Opponent";
    static constexpr const char* OFFERED = "Content/Offer/Offered";
    static constexpr const char* VERSUS = "Content/Offer/Versus";
    static constexpr const char* BUY = "Content/Offer/Buy";
    static constexpr const char* CONFIRMATION = "Content/Offer/Confirmation";
    static constexpr const char* NEXT_OFFER = "Content/NextOffer";
    static constexpr const char* NEXT_OFFER_TIMER = "Content/NextOffer/Timer";
    static constexpr const char* NO_OFFER = "Content/NoOffer";
    static constexpr const char* ERROR_TEXT = "Content/Error";
    // From a player card's root (BasePlayerController's parts).
    static constexpr const char* NAME = "Name";
    static constexpr const char* VALUE = "Value";

    static platform::engine::Node DailyOfferTab();
};
