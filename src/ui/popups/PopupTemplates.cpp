#include "ui/popups/PopupTemplates.h"

#include "core/text/TextLocalizator.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Ui.h"
#include "ui/animation/FadeAndScaleAnimation.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/InfoPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/RulesPopupController.h"
#include "ui/toast/ToastController.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::gui::CanvasGroup;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

constexpr Color DIM = Color::Rgb(0x000000, 150);
constexpr Color WINDOW = Color::Rgb(0xF4F1E8);
constexpr Color INK = Color::Rgb(0x1E2A36);
constexpr Color ACCEPT = Color::Rgb(0x2E7D32);
constexpr Color CANCEL = Color::Rgb(0xB23A2E);
constexpr Color CLOSE = Color::Rgb(0x5B6670);
constexpr float POPUP_ANIMATION_DURATION = 0.25f;

Node& Animated(Node& node)
{
    return node.Add<CanvasGroup>().Add<FadeAndScaleAnimation>(
        [](FadeAndScaleAnimation& a) { a.animationDuration = POPUP_ANIMATION_DURATION; });
}

} // namespace

Node PopupTemplates::PopupFrame(const char* name, float width, float height, std::initializer_list<Node> content)
{
    Node window = ui::Panel("Window", ui::Centered(width, height), WINDOW, content);
    window.Child(ui::ButtonNode("Close", ui::At(Alignment::UPPER_RIGHT, 80, 80, -16, -16), "X", CLOSE));
    Node frame = ui::Screen(name, {ui::ButtonNode("Background", ui::Stretch(), "", DIM), window}, POPUP_SORT_ORDER);
    return Animated(frame);
}

Template PopupTemplates::ConfirmationPopup()
{
    Node popup = PopupFrame("ConfirmationPopup", 920, 640,
        {
            ui::Text("Message", ui::Stretch(70, 220, 70, 110), "", 46, INK),
            ui::Box("Buttons", ui::BottomBand(140, 50),
                {
                    ui::ButtonNode("Cancel", ui::At(Alignment::MIDDLE_LEFT, 360, 130, 70, 0), "CANCEL", CANCEL),
                    ui::ButtonNode("Accept", ui::At(Alignment::MIDDLE_RIGHT, 360, 130, -70, 0), "OK", ACCEPT),
                }),
        });
    popup.Add<PopupBehaviour>([](PopupBehaviour& p) { p.showOnCreated = false; });
    popup.Add<ConfirmationPopupController>();
    return popup;
}

Template PopupTemplates::LoadingBlocker()
{
    Node blocker = ui::Screen("LoadingBlocker",
        {
            ui::Panel("Background", ui::Stretch(), DIM),
            ui::Text("Message", ui::Centered(900, 200), "", 48, platform::render::WHITE).Add<TextLocalizator>(),
        },
        LOADING_BLOCKER_SORT_ORDER);
    Animated(blocker).Add<PopupBehaviour>([](PopupBehaviour& p) { p.cancelable = false; });
    return blocker;
}

Template PopupTemplates::InfoPopup()
{
    using InfoType = InfoPopupController::InfoType;
    Node popup = PopupFrame("InfoPopup", 920, 1100,
        {
            ui::Text("Title", ui::TopBand(120, 60), "", 54, INK).Add<TextLocalizator>(),
            ui::Picture("Picture", ui::At(Alignment::UPPER_CENTER, 360, 360, 0, -200), "", Color::Rgb(0xD9D2BF)),
            ui::Text("Text", ui::Stretch(70, 80, 70, 600), "", 40, INK).Add<TextLocalizator>(),
        });
    popup.Add<PopupBehaviour>();
    popup.Add<InfoPopupController>([](InfoPopupController& c) {
        auto entry = [](InfoType type, const char* key) {
            std::string base = std::string("info_popup_") + key;
            return InfoPopupController::InfoTypeConfiguration{type, base + "_title", "", base + "_text"};
        };
        c.configs = {
            entry(InfoType::LEAGUE_ENDED, "league_ended"),
            entry(InfoType::LEAGUE_LEVE_UP, "league_level_up"),
            entry(InfoType::CUP_ENDED, "cup_ended"),
            entry(InfoType::CUP_WINNER, "cup_winner"),
            entry(InfoType::STADIUM_BUILD_FINISHED, "stadium_build_finished"),
            entry(InfoType::BANKRUPT_WARNING, "bankrupt_warning"),
            entry(InfoType::FORMATION_WARNING, "formation_warning"),
        };
    });
    return popup;
}

Template PopupTemplates::RulesPopup()
{
    using RuleType = RulesPopupController::RuleType;
    Node popup = PopupFrame("RulesPopup", 960, 1500,
        {
            ui::Picture("Header", ui::TopBand(260, 0), "", Color::Rgb(0x34495E)),
            ui::Text("Title", ui::TopBand(110, 280), "", 52, INK),
            ui::Text("Description", ui::Stretch(60, 60, 60, 420), "", 36, INK, Alignment::UPPER_LEFT),
        });
    popup.Add<PopupBehaviour>([](PopupBehaviour& p) { p.showOnCreated = false; });
    popup.Add<RulesPopupController>([](RulesPopupController& c) {
        c.rulesConfigurations = {
            {RuleType::LEAGUE, "", "rules_popup_league_title", "rules_popup_league_description"},
            {RuleType::CUP, "", "rules_popup_cup_title", "rules_popup_cup_description"},
        };
    });
    return popup;
}

Template PopupTemplates::Toast()
{
    Node toast = ui::Screen("Toast",
        {
            ui::Panel("Panel", ui::At(Alignment::LOWER_CENTER, 960, 160, 0, 220), Color::Rgb(0x1E2A36, 230),
                {ui::Text("Message", ui::Stretch(30, 10, 30, 10), "", 40, platform::render::WHITE)}),
        },
        TOAST_SORT_ORDER);
    // A toast never catches the touches meant for the screen below it.
    toast.Add<CanvasGroup>([](CanvasGroup& g) {
        g.blocksRaycasts = false;
        g.interactable = false;
    });
    toast.Add<ToastController>();
    return toast;
}

Template PopupTemplates::TouchBlocker()
{
    Node blocker = ui::Screen(
        "TouchBlocker", {ui::Panel("Blocker", ui::Stretch(), platform::render::CLEAR)}, TOUCH_BLOCKER_SORT_ORDER);
    blocker.Inactive();
    return blocker;
}
