#include "server/promises/PromisesTemplates.h"

#include "core/text/LocalizedText.h"
#include "core/text/TextLocalizator.h"
#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "core/theme/ThemeSprites.h"
#include "platform/engine/Node.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Mask.h"
#include "platform/gui/Ui.h"
#include "server/playerpictures/PlayerPictureTemplates.h"
#include "server/promises/PromisePlateController.h"
#include "server/promises/PromisesOfferController.h"
#include "squad/plates/PitchSprites.h"
#include "ui/countdowns/CounterDown.h"
#include "ui/folding/PushingComponent.h"

using platform::engine::Node;
using platform::gui::Alignment;
namespace ui = platform::gui::ui;

namespace {

using Parts = PromisesTemplates;

constexpr float PLATE_WIDTH = 300;

Node Plate(int index)
{
    Node price = ui::Text(Parts::PLATE_PRICE, ui::BottomBand(60, 10), "", Sizes::DETAIL_TEXT, Palette::WHITE);
    price.Add<TextLocalizator>();
    // Below the strip that stays when the drawer is folded.
    const float top = Parts::STRIP_HEIGHT + Parts::GAP;
    Node plate = ui::ButtonNode("Plate" + std::to_string(index),
        ui::At(Alignment::UPPER_LEFT, PLATE_WIDTH, 300, 40 + index * (PLATE_WIDTH + 30), -top), "", Palette::ACTION,
        {
            PitchTemplates::PlateJersey(ui::At(Alignment::UPPER_LEFT, 84, 84, 10, -10)),
            PlayerPictureTemplates::Formation(Parts::PLATE_POSITIONS, ui::At(Alignment::UPPER_RIGHT, 90, 60, -10, -10)),
            ui::Text(Parts::PLATE_NAME, ui::Stretch(10, 110, 10, 100), "", Sizes::LABEL_TEXT, Palette::WHITE),
            PlayerPictureTemplates::QualityStars(
                Parts::PLATE_QUALITY, ui::At(Alignment::LOWER_CENTER, 150, 30, 0, 75), 30),
            price,
        });
    plate.Add<PromisePlateController>();
    return plate;
}

} // namespace

std::string PromisesTemplates::Plate(int index)
{
    return std::string(PANEL) + "/Plate" + std::to_string(index);
}

Node PromisesTemplates::PromisesPanel()
{
    ThemeSprites::RegisterMissing();
    PlayerPictureTemplates::RegisterMissing();
    PitchSprites::RegisterMissing();
    // The strip's two lines: the countdown and, without a set, the word that there is none.
    Node countdown = ui::Text("Countdown", ui::TopBand(44, 8), "", Sizes::LABEL_TEXT, Palette::WHITE);
    countdown.Add<CounterDown>([](CounterDown& c) {
        c.hasEmbededDescription = true;
        c.desciptionFormatKey = "market_promises_next";
    });
    Node none = ui::Text("NoPromises", ui::TopBand(44, 52),
        LocalizedText::Get("market_promises_none", "No promises on offer right now."), Sizes::LABEL_TEXT,
        Palette::WHITE);
    // Folded, the panel keeps the strip's height at the drawer's top; unfolded it fills the
    // drawer and the strip below it, and its mask hides what lies outside while it moves.
    Node panel = ui::Panel("Panel", ui::Stretch(0, -STRIP_HEIGHT, 0, 0), Palette::HEADER,
        {countdown, none, ::Plate(0), ::Plate(1), ::Plate(2)});
    panel.Add<platform::gui::Mask>().Add<platform::gui::CanvasGroup>().Add<PushingComponent>([](PushingComponent& p) {
        p.isFoldedAtStart = true;
        p.minAnchorsFolded = {0.0f, 1.0f};
        p.maxAnchorsFolded = {1.0f, 1.0f};
    });
    Node drawer = ui::Box("Drawer", ui::Stretch(0, STRIP_HEIGHT, 0, OPEN_HEIGHT + GAP), {panel});
    Node open = ui::ButtonNode(OPEN_BUTTON, ui::TopBand(OPEN_HEIGHT), "", Palette::ACCEPT,
        {
            ui::Text(ui::Leaf(CAPTION), ui::Stretch(), LocalizedText::Get("market_promises_title", "Promises"),
                Sizes::BUTTON_TEXT, Palette::WHITE),
            ui::Panel(ui::Leaf(NEW_MARK), ui::At(Alignment::MIDDLE_RIGHT, 40, 40, -30, 0), Palette::BADGE),
        });
    // No background of its own: it lies over the page, and only its button and panel take touches.
    return ui::Box(ROOT, ui::Stretch(), {drawer, open}).Add<PromisesOfferController>();
}
