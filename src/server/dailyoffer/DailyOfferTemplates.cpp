/*
 * Builds the node tree of the daily offer tab from the inside out: confirmation, buy button and
 * cards go into the offer box, which joins the countdown and two messages under Content. The node
 * names have to spell the paths in DailyOfferTemplates, because DailyPlayerController finds its
 * parts by them. The components that drive the tab are attached to the root last, when the whole
 * tree is in place.
 */
#include "server/dailyoffer/DailyOfferTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/Node.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Ui.h"
#include "server/dailyoffer/DailyPlayerController.h"
#include "server/playercard/PlayerCardTemplates.h"
#include "server/signing/BasePlayerPurchaseConfirmationController.h"
#include "server/signing/SigningTemplates.h"
#include "ui/animation/RadialLoadingView.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/loading/FetchLoadingAndDismiss.h"

using platform::engine::Node;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

using Parts = DailyOfferTemplates;

constexpr float CARD_HEIGHT = 190;

// Starts inactive; DailyPlayerController switches the message on when its case arises.
Node Message(const char* name, const char* key, const char* english)
{
    return ui::Text(name, ui::Centered(900, 200), LocalizedText::Get(key, english), Sizes::BODY_TEXT, Palette::WHITE)
        .Inactive();
}

} // namespace

Node DailyOfferTemplates::DailyOfferTab()
{
    ThemeSprites::RegisterMissing();
    Node confirmation = SigningTemplates::Confirmation(ui::Leaf(CONFIRMATION),
        ui::At(Alignment::UPPER_CENTER, 600, 190, 0, -900), "market_signing_question", "Sign this player?");
    confirmation.Add<BasePlayerPurchaseConfirmationController>();
    Node buy = ui::ButtonNode(ui::Leaf(BUY), ui::At(Alignment::UPPER_CENTER, 300, 80, 0, -810), "", Palette::ACCEPT,
        {ui::Text("Caption", ui::Stretch(), LocalizedText::Get("market_daily_offer_buy", "Sign"), Sizes::BUTTON_TEXT,
            Palette::WHITE)});
    const auto card = [](const char* path, float top) {
        return PlayerCardTemplates::Card(ui::Leaf(path).c_str(), ui::TopBand(CARD_HEIGHT, top));
    };
    // The bands are stacked by hand: the first card starts at 120 and ends at 120 + 190 = 310,
    // "VS" fills 315 to 375, and the next cards end at 570 and 790. The button follows at 810 and
    // the confirmation at 900, so a change of CARD_HEIGHT means moving everything below.
    Node offer = ui::Box("Offer", ui::Stretch(20, 0, 20, 0),
        {
            ui::Text("Text", ui::TopBand(120, 0), "", Sizes::BODY_TEXT, Palette::WHITE),
            card(LOCAL, 120),
            ui::Text(ui::Leaf(VERSUS), ui::TopBand(60, 315), "VS", Sizes::HEADLINE_TEXT, Palette::HARD_COIN),
            card(OPPONENT, 380),
            card(OFFERED, 600),
            buy,
            confirmation,
        });
    Node next = ui::Panel("NextOffer", ui::TopBand(120, 40), Palette::HEADER,
        {ui::Text("Timer", ui::Stretch(20, 0, 20, 0), "", Sizes::LABEL_TEXT, Palette::WHITE)})
                    .Inactive();
    // The label it writes to is not set here; DailyPlayerController::Awake links the "Timer"
    // child.
    next.Add<CounterDown>([](CounterDown& c) {
        c.hasEmbededDescription = true;
        c.desciptionFormatKey = "market_daily_offer_next";
    });
    Node content = ui::Box("Content", ui::Stretch(),
        {offer, next, Message("NoOffer", "market_daily_offer_none", "There is no offer for you right now."),
            Message("Error", "market_daily_offer_error", "The daily offer could not be fetched.")});
    content.Add<platform::gui::CanvasGroup>();
    // A sibling of Content, so switching the views inside Content leaves the spinner alone.
    Node loading = ui::Picture("Loading", ui::Centered(Sizes::SPINNER, Sizes::SPINNER), "loading_spinner")
                       .Add<platform::gui::CanvasGroup>()
                       .Add<RadialLoadingView>();
    Node tab = ui::Panel(TAB, ui::Stretch(), Palette::MARKET_PAGE, {content, loading});
    // With showOnEnable off, the spinner is left to DailyPlayerController::Fetch, and reopening a
    // tab that already has its data does not start it.
    tab.Add<FetchLoadingAndDismiss>([](FetchLoadingAndDismiss& f) { f.showOnEnable = false; })
        .Add<DailyPlayerController>();
    return tab;
}
