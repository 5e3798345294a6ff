/*
 * Declares the signing controls as node trees: a confirmation with question, accept and cancel, a
 * sign control that places it under a priced button, and the popup of the special player offer.
 * Each root carries the controller that later finds its parts by the header's paths, so names and
 * nesting must match them. Prices and offer texts are left empty here and filled in by those
 * controllers.
 */
#include "server/signing/SigningTemplates.h"

#include "core/assets/ImageLoader.h"
#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Ui.h"
#include "server/signing/PlayerSignContractController.h"
#include "server/signing/SpecialPlayerOfferPopupController.h"
#include "ui/buttons/LoadingButtonNode.h"
#include "ui/popups/ConfirmationComponent.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

namespace ui = platform::gui::ui;
using platform::engine::Node;
using platform::gui::Alignment;

// In the 600 by 190 rectangle that SignContract passes, the question ends at 10 + 60 = 70 from the
// top and the buttons begin at 190 - 15 - 80 = 95. Accept spans 20 to 350 across and cancel 380 to
// 580. A smaller rectangle soon makes them overlap.
Node SigningTemplates::Confirmation(
    std::string name, const platform::gui::RectSpec& rect, const char* questionKey, const char* englishQuestion)
{
    return ui::Panel(std::move(name), rect, Palette::HEADER,
        {
            ui::Text(QUESTION, ui::TopBand(60, 10), LocalizedText::Get(questionKey, englishQuestion), Sizes::LABEL_TEXT,
                Palette::WHITE),
            LoadingButtonNode(ACCEPT, ui::At(Alignment::LOWER_LEFT, 330, 80, 20, 15), "", Palette::ACCEPT, true),
            LoadingButtonNode(CANCEL, ui::At(Alignment::LOWER_RIGHT, 200, 80, -20, 15),
                LocalizedText::Get("confirmation_popup_cancel_button", "CANCEL")),
        })
        .Add<platform::gui::CanvasGroup>()
        .Add<ConfirmationComponent>();
}

Node SigningTemplates::SignContract(const platform::gui::RectSpec& rect)
{
    // This literal name is the second half of SIGN_PRICE; the controller finds the localizator by
    // that path, and without it the button shows no price.
    Node price = ui::Text("Price", ui::Stretch(10, 5, 10, 5), "", Sizes::BUTTON_TEXT, Palette::WHITE);
    price.Add<TextLocalizator>();
    return ui::Box(SIGN_CONTRACT, rect,
        {
            ui::ButtonNode(SIGN_BUTTON, ui::At(Alignment::UPPER_CENTER, 360, 90, 0, 0), "", Palette::ACCEPT, {price}),
            Confirmation(CONFIRMATION, ui::At(Alignment::UPPER_CENTER, 600, 190, 0, -110), "market_signing_question",
                "Sign this player?"),
        })
        .Add<PlayerSignContractController>();
}

platform::engine::Template SigningTemplates::SpecialPlayerOfferPopup()
{
    // The picture spans 20 to 540 and the title 560 to 640. The description fills what remains
    // between 660 from the top and 200 from the bottom, which is 240 of a height of 1100, and
    // stays above the button, whose top is at 160.
    Node popup = PopupTemplates::PopupFrame(OFFER_POPUP, Sizes::POPUP_WIDTH, 1100,
        {
            ui::Picture(ui::Leaf(OFFER_PICTURE), ui::TopBand(520, 20), "", Palette::PICTURE_BACKDROP)
                .Add<ImageLoader>(),
            ui::Text(ui::Leaf(OFFER_TITLE), ui::TopBand(80, 560), "", Sizes::POPUP_TITLE_TEXT, Palette::INK),
            ui::Text(ui::Leaf(OFFER_DESCRIPTION), ui::Stretch(60, 200, 60, 660), "", Sizes::BODY_TEXT, Palette::INK),
            LoadingButtonNode(
                ui::Leaf(OFFER_BUY), ui::At(Alignment::LOWER_CENTER, 400, 100, 0, 60), "", Palette::ACCEPT, true),
        });
    popup.Add<PopupBehaviour>().Add<SpecialPlayerOfferPopupController>();
    return popup;
}
