/*
 * Builds the node trees from which popups, the toast and the two blockers are instantiated. Frame
 * gives a window its close button, scrim and animation; PopupFrame uses it for a window of fixed
 * size and GrowingPopupFrame for one that follows its text. The confirmation, info and rules
 * popups then add a PopupBehaviour and their controller. The node names are shared with the code
 * that looks the parts up in Awake, so a renamed or moved node must be changed on both sides.
 */
#include "ui/popups/PopupTemplates.h"

#include "core/text/TextLocalizator.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/ContentSizeFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LinearLayoutGroup.h"
#include "platform/gui/Mask.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Ui.h"
#include "ui/animation/FadeAndScaleAnimation.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/InfoPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/RulesPopupController.h"
#include "ui/theme/Palette.h"
#include "ui/theme/Sizes.h"
#include "ui/theme/ThemeSprites.h"
#include "ui/toast/ToastController.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::gui::CanvasGroup;
using platform::gui::ContentSizeFitter;
using platform::gui::LayoutElement;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

using Popups = PopupTemplates;
constexpr float POPUP_ANIMATION_DURATION = 0.25f;

// Changes the node in place and returns the same one, so a caller can go on adding components, as
// LoadingBlocker does with its PopupBehaviour.
Node& Animated(Node& node)
{
    return node.Add<CanvasGroup>().Add<FadeAndScaleAnimation>(
        [](FadeAndScaleAnimation& a) { a.animationDuration = POPUP_ANIMATION_DURATION; });
}

// Left where it is placed by a window that lays out its text.
Node Pinned(Node node)
{
    node.Add<LayoutElement>([](LayoutElement& e) { e.ignoreLayout = true; });
    return node;
}

// The close button is pinned because a growing window stacks its children in a vertical layout,
// which would otherwise place the button in line with the text. The negative offsets move it left
// and down from the upper right corner. The scrim is itself a button, which PopupBehaviour wires
// to the same close as the X.
Node Frame(const char* name, Node window)
{
    constexpr float close = Sizes::CLOSE_BUTTON;
    constexpr float inset = Sizes::EDGE_INSET;
    window.Child(Pinned(ui::ButtonNode(
        ui::Leaf(Popups::CLOSE), ui::At(Alignment::UPPER_RIGHT, close, close, -inset, -inset), "X", Palette::SLATE)));
    Node frame = ui::Screen(name, {ui::ButtonNode(Popups::BACKGROUND, ui::Stretch(), "", Palette::SCRIM), window},
        Popups::POPUP_SORT_ORDER);
    return Animated(frame);
}

// A label as tall as its text in a vertical scroll view that asks for that height; given less,
// the text scrolls instead of being cut.
Node ScrollingText(const PopupTemplates::GrowingText& text, float width)
{
    // The band starts with no height of its own; the fitter below sets it from the text.
    Node label = ui::Text("Content", ui::TopBand(0), "", text.fontSize, Palette::INK, text.alignment);
    // Only for text that comes from a localization key; a confirmation's message arrives as a
    // finished string.
    if (text.localized) label.Add<TextLocalizator>();
    label.Add<ContentSizeFitter>([](ContentSizeFitter& f) { f.verticalFit = ContentSizeFitter::Fit::PREFERRED_SIZE; });
    // Invisible, but it takes the drags over the whole text.
    Node viewport = ui::Panel("Viewport", ui::Stretch(), Palette::CLEAR, {label});
    viewport.Add<platform::gui::Mask>([](platform::gui::Mask& m) { m.showMaskGraphic = false; });
    // The height of 0 is a placeholder too, as the window's layout group assigns the real one.
    Node scroll = ui::Box(text.name, ui::Size(width, 0), {viewport});
    scroll.Add<platform::gui::ScrollView>([](platform::gui::ScrollView& s) { s.horizontal = false; });
    return scroll;
}

} // namespace

Node PopupTemplates::PopupFrame(const char* name, float width, float height, std::initializer_list<Node> content)
{
    return Frame(name, ui::Panel(WINDOW, ui::Centered(width, height), Palette::PAPER, content));
}

// The window is as tall as its text plus the top and bottom insets, but no less than minHeight.
// For the confirmation popup the insets are 110 and 250, so text up to 280 high stays within the
// minimum of 640, and text 400 high makes the window 760. The insets also reserve the room where
// the pinned parts sit, so they must be changed together with those parts.
Node PopupTemplates::GrowingPopupFrame(
    const char* name, float width, float minHeight, const GrowingText& text, std::initializer_list<Node> pinned)
{
    Node window = ui::Panel(WINDOW, ui::Centered(width, minHeight), Palette::PAPER);
    for (const Node& part : pinned) window.Child(Pinned(part));
    window.Child(ScrollingText(text, width - text.insets.Horizontal()));
    // The text description is captured by value, since callers pass a temporary that is gone when
    // the call ends.
    window.Add<platform::gui::VerticalLayoutGroup>([text](platform::gui::VerticalLayoutGroup& g) {
        g.padding = text.insets;
        g.childAlignment = text.alignment;
        // Spare height is not given to the text, so childAlignment decides where a short one sits:
        // in the middle for a message, at the top for rules.
        g.expandHeight = false;
    });
    window.Add<LayoutElement>([minHeight](LayoutElement& e) { e.minHeight = minHeight; });
    window.Add<ContentSizeFitter>([](ContentSizeFitter& f) {
        f.verticalFit = ContentSizeFitter::Fit::PREFERRED_SIZE;
        // Holds a long text's window back from the screen's edge; from there on the text scrolls.
        f.parentMargin.y = SCREEN_MARGIN;
    });
    return Frame(name, window);
}

Template PopupTemplates::ConfirmationPopup()
{
    // Its accept button may show a price in the currencies' pictures.
    ThemeSprites::RegisterMissing();
    // The size is given twice: once for the button itself and once as the preferred size that the
    // row's layout reads.
    auto button = [](std::string name, const char* label, Color color) {
        return ui::Preferred(ui::ButtonNode(name, ui::Size(360, 130), label, color), 360, 130);
    };
    // A lone button (an alert's) sits in the middle.
    Node buttons = ui::Row(ui::Leaf(BUTTONS), ui::BottomBand(140, 50), 60,
        {button(ui::Leaf(CANCEL), "CANCEL", Palette::CANCEL), button(ui::Leaf(ACCEPT), "OK", Palette::ACCEPT)});
    buttons.Do([](platform::engine::GameObject& object) {
        if (auto row = object.GetComponent<platform::gui::HorizontalLayoutGroup>()) {
            row->childAlignment = Alignment::MIDDLE_CENTER;
            // Keeps the buttons 130 high instead of stretching them to the band's 140.
            row->expandHeight = false;
        }
    });
    // The button band is 140 high and starts 50 above the bottom edge, so it ends at 190, and the
    // bottom inset of 250 leaves 60 between it and the message.
    Node popup = GrowingPopupFrame(CONFIRMATION_POPUP, Sizes::POPUP_WIDTH, 640,
        {"Message", Sizes::MESSAGE_TEXT, Alignment::MIDDLE_CENTER,
            {.left = 70, .right = 70, .top = 110, .bottom = 250}},
        {buttons});
    // Not shown from Awake, because the controller may still drop the confirmation while the
    // tutorial runs; showing it earlier would already play its sound and put it on the back-key
    // stack.
    popup.Add<PopupBehaviour>([](PopupBehaviour& p) { p.showOnCreated = false; });
    popup.Add<ConfirmationPopupController>();
    return popup;
}

// Has no close button, and its scrim is a plain panel rather than a button, so a tap cannot close
// it. With cancelable false, CanDismissNow refuses as well until PopupManager::HideLoadingBlocker
// raises the flag.
Template PopupTemplates::LoadingBlocker()
{
    Node blocker = ui::Screen(LOADING_BLOCKER,
        {
            ui::Panel(BACKGROUND, ui::Stretch(), Palette::SCRIM),
            ui::Text(LOADING_MESSAGE, ui::Centered(900, 200), "", Sizes::NOTICE_TEXT, Palette::WHITE)
                .Add<TextLocalizator>(),
        },
        LOADING_BLOCKER_SORT_ORDER);
    Animated(blocker).Add<PopupBehaviour>([](PopupBehaviour& p) { p.cancelable = false; });
    return blocker;
}

Template PopupTemplates::InfoPopup()
{
    using InfoType = InfoPopupController::InfoType;
    // The picture starts 200 below the top and is 360 high, so it ends at 560, 40 above the text's
    // inset of 600. With 80 below, the minimum of 1100 holds text up to 420 high before the window
    // grows.
    Node popup = GrowingPopupFrame(INFO_POPUP, Sizes::POPUP_WIDTH, 1100,
        {"Text", Sizes::BODY_TEXT, Alignment::MIDDLE_CENTER, {.left = 70, .right = 70, .top = 600, .bottom = 80}, true},
        {
            ui::Text(ui::Leaf(TITLE), ui::TopBand(Sizes::TITLE_BAND, 60), "", Sizes::POPUP_TITLE_TEXT, Palette::INK)
                .Add<TextLocalizator>(),
            ui::Picture(
                ui::Leaf(PICTURE), ui::At(Alignment::UPPER_CENTER, 360, 360, 0, -200), "", Palette::PICTURE_BACKDROP),
        });

    // Keeps showOnCreated, so this popup shows itself from Awake.
    popup.Add<PopupBehaviour>();
    popup.Add<InfoPopupController>([](InfoPopupController& c) {
        // Builds both keys from one stem: "cup_winner" gives "info_popup_cup_winner_title" and
        // "info_popup_cup_winner_text". The stem is written out because it can differ from the
        // enumerator, as "league_level_up" does from LEAGUE_LEVE_UP.
        auto entry = [](InfoType type, const char* key) {
            std::string base = std::string("info_popup_") + key;
            return InfoPopupController::InfoTypeConfiguration{type, base + "_title", "", base + "_text"};
        };
        // Each type appears once, as InfoPopupController::ValidateList requires.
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
    // The header fills the top 260, the title runs from 280 to 390, and the text starts at 420.
    // The side insets leave it 840 of the 960 width, and the minimum height holds 1020 of text
    // before the window grows.
    Node popup = GrowingPopupFrame(RULES_POPUP, 960, 1500,
        {"Description", Sizes::LONG_TEXT, Alignment::UPPER_LEFT, {.left = 60, .right = 60, .top = 420, .bottom = 60}},
        {
            ui::Picture(ui::Leaf(RULES_HEADER), ui::TopBand(260, 0), "", Palette::HEADER),
            ui::Text(ui::Leaf(TITLE), ui::TopBand(110, 280), "", Sizes::POPUP_TITLE_TEXT, Palette::INK),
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
    // Carries no PopupBehaviour, so a toast never enters the back-key stack or the popup queue's
    // check for popups on screen.
    Node toast = ui::Screen(TOAST,
        {
            ui::Panel(TOAST_PANEL, ui::At(Alignment::LOWER_CENTER, 960, 160, 0, 220), Palette::TOAST,
                {ui::Text(ui::Leaf(TOAST_MESSAGE), ui::Stretch(30, 10, 30, 10), "", Sizes::BODY_TEXT, Palette::WHITE)}),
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
    Node blocker
        = ui::Screen(TOUCH_BLOCKER, {ui::Panel("Blocker", ui::Stretch(), Palette::CLEAR)}, TOUCH_BLOCKER_SORT_ORDER);
    // Starts switched off, since its invisible panel covers the whole screen and would take
    // touches from the first frame; PopupManager::SetTouchBlocker toggles the blocker it holds.
    blocker.Inactive();
    return blocker;
}
