/*
 * Builds the node trees of the settings screen and of the language and country pickers. Small
 * helpers make the repeated parts, such as a switch row or a wide button, and SettingsScreen
 * arranges them under one root that carries SettingsManager. The texts are mostly left blank,
 * because the manager writes them once the screen exists. Nodes take their names from the same
 * path constants the manager searches by, so a node's name and parents have to stay in line with
 * its constant.
 */
#include "server/settings/SettingsTemplates.h"

#include "server/login/LoginTemplates.h"

#include "core/theme/Palette.h"
#include "core/theme/Sizes.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/Ui.h"
#include "server/settings/CountriesDropdownController.h"
#include "server/settings/LanguagesDropdownController.h"
#include "server/settings/SettingsManager.h"
#include "server/settings/SocialLinkButton.h"
#include "ui/dropdowns/DropdownTemplateEvents.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

// A sign-in button sized for a popup's column fills its row of the settings instead.
Node FillingItsBox(Node button)
{
    // Replaces the rect the login template chose; an object without a RectTransform is left as it
    // is.
    button.Do([](platform::engine::GameObject& object) {
        if (auto rect = object.GetComponent<platform::gui::RectTransform>()) rect->SetSpec(ui::Stretch());
    });
    return button;
}

using Screen = SettingsTemplates;
constexpr Color FIELD = Palette::FIELD;
constexpr Color INK = Palette::FIELD_INK;

// Makes the closed picker, its hidden list and the row template in one go. PickerType must have
// `itemTemplate` and `listTemplate`. With flags, texts start at 110: the picture begins at 16 and
// is 80 wide, so it ends at 96 and leaves a gap of 14. Without flags they start at 16.
template <typename PickerType>
Node PickerNode(std::string name, bool withFlags)
{
    Node item("Item",
        {
            ui::Panel("Item Background", ui::Stretch(), FIELD),
            ui::Text("Item Label", ui::Stretch(withFlags ? 110 : 16, 0, 16, 0), "", Sizes::DETAIL_TEXT, INK,
                Alignment::MIDDLE_LEFT),
        });
    // Added after the background and the text, and only for pickers with flags, so the language
    // rows have no picture node at all.
    if (withFlags) item.Child(ui::Picture("Item Image", ui::At(Alignment::MIDDLE_LEFT, 80, 54, 16), ""));
    item.Add<platform::gui::RectTransform>([](platform::gui::RectTransform& r) { r.SetSpec(ui::Size(0, 70)); });
    item.Add<platform::gui::Toggle>();
    Template itemTemplate(ui::Preferred(item, -1, 70));

    // Both anchors lie on the picker's bottom edge and span its width, and the pivot is the list's
    // top centre, so the list hangs below the picker. A sizeDelta of 0 keeps the picker's width;
    // 600 is the height, room for about eight rows of 70.
    platform::gui::RectSpec listRect;
    listRect.anchorMin = {0, 0};
    listRect.anchorMax = {1, 0};
    listRect.pivot = {0.5f, 1};
    listRect.sizeDelta = {0, 600};
    Node list = ui::ScrollColumn("Template", listRect, 2, {});
    list.Add<platform::gui::Image>([](platform::gui::Image& i) { i.color = Palette::DROPDOWN_LIST; });
    list.Add<DropdownTemplateEvents>();
    // Done before the list is used twice below, as a child of the picker and as its listTemplate,
    // so both begin hidden.
    list.Inactive();

    // The label keeps 60 free on the right for the arrow, which is 40 wide and set in by 15,
    // together 55.
    Node node = ui::Panel(std::move(name), ui::Stretch(), FIELD,
        {
            ui::Text("Label", ui::Stretch(withFlags ? 110 : 16, 0, 60, 0), "", Sizes::LABEL_TEXT, INK,
                Alignment::MIDDLE_LEFT),
            ui::DropdownArrow(ui::At(Alignment::MIDDLE_RIGHT, 40, 40, -15), INK),
            list,
        });
    // The name matters: BaseCountryFlagsDropdownController::Awake finds the caption image by
    // PICKER_FLAG.
    if (withFlags)
        node.Child(ui::Picture(SettingsTemplates::PICKER_FLAG, ui::At(Alignment::MIDDLE_LEFT, 80, 54, 16), ""));
    // The templates are captured by value, so the callback does not depend on this function's
    // locals.
    node.Add<PickerType>([itemTemplate, listTemplate = Template(list)](PickerType& picker) {
        picker.itemTemplate = itemTemplate;
        picker.listTemplate = listTemplate;
    });
    return node;
}

Node Switch(std::string name, float y)
{
    // A row is 90 high and `y` runs downwards as negative numbers: the callers' steps of 105 leave
    // 15 between rows. The label ends 100 before the right edge, which clears the 70 wide box by
    // 30.
    Node node = ui::Box(std::move(name), ui::At(Alignment::UPPER_LEFT, 880, 90, 0, y),
        {
            ui::Panel("Background", ui::At(Alignment::MIDDLE_RIGHT, 70, 70, 0), FIELD,
                {
                    ui::Panel(ui::Leaf(Screen::SWITCH_CHECKMARK), ui::Stretch(10, 10, 10, 10), Palette::SWITCH_ON),
                }),
            ui::Text(Screen::SWITCH_LABEL, ui::Stretch(0, 0, 100, 0), "", Sizes::BODY_TEXT, Palette::WHITE,
                Alignment::MIDDLE_LEFT),
        });
    node.Add<platform::gui::Image>([](platform::gui::Image& i) { i.color = Palette::CLEAR; });
    // The toggle sits on the row itself and not on the box, because SettingsManager looks for it
    // at the switch's own path.
    node.Add<platform::gui::Toggle>();
    return node;
}

Node WideButton(const char* path, float y, Color color = Palette::ACCEPT)
{
    // The text is a single space until SettingsManager::RedrawLabels sets the real one. At 96
    // high, the callers' steps of 112 leave 16 between buttons.
    return ui::ButtonNode(ui::Leaf(path), ui::At(Alignment::UPPER_CENTER, 880, 96, 0, y), " ", color);
}

Node SocialButton(const char* path, std::string label, float x, Color color, SocialLinkButton::SocialLinkType type)
{
    // Buttons are 260 wide and `x` is measured from the centre, so -290, 0 and 290 leave 30
    // between neighbours. Unlike the wide buttons, these get their final label here.
    Node node
        = ui::ButtonNode(ui::Leaf(path), ui::At(Alignment::MIDDLE_CENTER, 260, 96, x, 0), std::move(label), color);
    node.Add<SocialLinkButton>(type);
    return node;
}

} // namespace

Node SettingsTemplates::LanguagePicker(std::string name)
{
    return PickerNode<LanguagesDropdownController>(std::move(name), false);
}

Node SettingsTemplates::CountryPicker(std::string name)
{
    return PickerNode<CountriesDropdownController>(std::move(name), true);
}

Template SettingsTemplates::SettingsScreen()
{
    using Type = SocialLinkButton::SocialLinkType;
    // The blocks are placed by fixed offsets from the window's top, so changing one height means
    // moving those below. Language starts at 160 and ends at 260, the switches run from 290 to
    // 710, the logins from 730 to 1060 and the buttons from 1080 to 1640. The social row hangs on
    // the bottom edge instead. In the language row the caption ends at 400 of 880 and the field
    // starts at 420.
    Node screen = ui::Screen(SETTINGS_SCREEN,
        {
            ui::Panel("Background", ui::Stretch(), Palette::FORM_BACKGROUND),
            ui::Panel(WINDOW, ui::Stretch(60, 60, 60, 60), Palette::FORM_WINDOW,
                {
                    ui::Text(ui::Leaf(TITLE), ui::TopBand(130, 10), "", Sizes::SCREEN_TITLE_TEXT, Palette::WHITE),
                    ui::Box("Language", ui::At(Alignment::UPPER_CENTER, 880, 100, 0, -160),
                        {
                            ui::Text(ui::Leaf(LANGUAGE_LABEL), ui::Stretch(0, 0, 480, 0), "", Sizes::BODY_TEXT,
                                Palette::WHITE, Alignment::MIDDLE_LEFT),
                            ui::Box("Field", ui::Stretch(420, 0, 0, 0), {LanguagePicker(ui::Leaf(LANGUAGE))}),
                        }),
                    ui::Box("Switches", ui::At(Alignment::UPPER_CENTER, 880, 420, 0, -290),
                        {
                            Switch(ui::Leaf(PUSH), 0),
                            Switch(ui::Leaf(SFX), -105),
                            Switch(ui::Leaf(BGM), -210),
                            Switch(ui::Leaf(VIBRATION), -315),
                        }),
                    // The sign-in buttons of the providers are placed in these.
                    ui::Box("Logins", ui::At(Alignment::UPPER_CENTER, 880, 330, 0, -730),
                        {
                            ui::Box(ui::Leaf(GOOGLE_PLAY_LOGIN), ui::At(Alignment::UPPER_CENTER, 880, 100, 0, 0),
                                {FillingItsBox(LoginTemplates::GooglePlayGamesButton("GooglePlayGamesLoginButton"))}),
                            ui::Box(ui::Leaf(GAME_CENTER_LOGIN), ui::At(Alignment::UPPER_CENTER, 880, 100, 0, -110),
                                {FillingItsBox(LoginTemplates::GameCenterButton("GameCenterLoginButton"))}),
                            ui::Box(ui::Leaf(FACEBOOK_LOGIN), ui::At(Alignment::UPPER_CENTER, 880, 100, 0, -220),
                                {FillingItsBox(LoginTemplates::FacebookButton("FacebookLoginButton"))}),
                        }),
                    ui::Box("Buttons", ui::At(Alignment::UPPER_CENTER, 880, 560, 0, -1080),
                        {
                            WideButton(MANAGER, 0),
                            WideButton(PRIVACY, -112),
                            WideButton(TERMS, -224),
                            WideButton(RESET_DEFAULTS, -336),
                            WideButton(LOGOUT, -448, Palette::DANGER),
                        }),
                    ui::Box(ui::Leaf(SOCIAL), ui::BottomBand(110, 30),
                        {
                            SocialButton(FACEBOOK_LINK, "Facebook", -290, Palette::FACEBOOK, Type::FACEBOOK),
                            SocialButton(TWITTER_LINK, "Twitter", 0, Palette::TWITTER, Type::TWITTER),
                            SocialButton(DISCORD_LINK, "Discord", 290, Palette::DISCORD, Type::DISCORD),
                        }),
                }),
        });
    // Sits on the root because the manager searches from its own game object, which makes the path
    // constants relative to the screen.
    screen.Add<SettingsManager>();
    return screen;
}
