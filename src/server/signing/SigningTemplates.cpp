#include "server/signing/SigningTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/Node.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Ui.h"
#include "server/signing/PlayerSignContractController.h"
#include "ui/buttons/LoadingButtonNode.h"
#include "ui/popups/ConfirmationComponent.h"

namespace ui = platform::gui::ui;
using platform::engine::Node;
using platform::gui::Alignment;

Node SigningTemplates::Confirmation(
    std::string name, const platform::gui::RectSpec& rect, const char* questionKey, const char* englishQuestion)
{
    return ui::Panel(std::move(name), rect, Palette::HEADER,
        {
            ui::Text(QUESTION, ui::TopBand(60, 10), LocalizedText::Get(questionKey, englishQuestion), Sizes::LABEL_TEXT,
                Palette::WHITE),
            LoadingButtonNode(ACCEPT, ui::At(Alignment::LOWER_LEFT, 260, 80, 20, 15), "", Palette::ACCEPT, true),
            LoadingButtonNode(CANCEL, ui::At(Alignment::LOWER_RIGHT, 220, 80, -20, 15),
                LocalizedText::Get("confirmation_popup_cancel_button", "CANCEL")),
        })
        .Add<platform::gui::CanvasGroup>()
        .Add<ConfirmationComponent>();
}

Node SigningTemplates::SignContract(const platform::gui::RectSpec& rect)
{
    Node price = ui::Text("Price", ui::Stretch(10, 5, 10, 5), "", Sizes::BUTTON_TEXT, Palette::WHITE);
    price.Add<TextLocalizator>();
    return ui::Box(SIGN_CONTRACT, rect,
        {
            ui::ButtonNode(SIGN_BUTTON, ui::At(Alignment::UPPER_CENTER, 360, 90, 0, 0), "", Palette::ACCEPT, {price}),
            Confirmation(CONFIRMATION, ui::At(Alignment::UPPER_CENTER, 600, 190, 0, 110), "market_signing_question",
                "Sign this player?"),
        })
        .Add<PlayerSignContractController>();
}
