#include "server/settings/SettingsTemplates.h"

#include "server/login/LoginTemplates.h"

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

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

// A sign-in button sized for a popup's column fills its row of the settings instead.
Node FillingItsBox(Node button)
{
    button.Do([](platform::engine::GameObject& object) {
        if (auto rect = object.GetComponent<platform::gui::RectTransform>()) rect->SetSpec(ui::Stretch());
    });
    return button;
}

constexpr Color BACKGROUND = Color::Rgb(0x0F2A1D);
constexpr Color WINDOW = Color::Rgb(0x17402B);
constexpr Color FIELD = Color::Rgb(0xF2F2F2);
constexpr Color SWITCH_ON = Color::Rgb(0x43A047);
constexpr Color INK = Color::Rgb(0x202020);
constexpr Color BUTTON = Color::Rgb(0x2E7D32);
constexpr Color LOGOUT_RED = Color::Rgb(0xC62828);
constexpr Color FACEBOOK = Color::Rgb(0x3B5998);
constexpr Color TWITTER = Color::Rgb(0x1DA1F2);
constexpr Color DISCORD = Color::Rgb(0x5865F2);

template <typename PickerType>
Node PickerNode(std::string name, bool withFlags)
{
    Node item("Item",
        {
            ui::Panel("Item Background", ui::Stretch(), FIELD),
            ui::Text("Item Label", ui::Stretch(withFlags ? 110 : 16, 0, 16, 0), "", 32, INK, Alignment::MIDDLE_LEFT),
        });
    if (withFlags) item.Child(ui::Picture("Item Image", ui::At(Alignment::MIDDLE_LEFT, 80, 54, 16), ""));
    item.Add<platform::gui::RectTransform>([](platform::gui::RectTransform& r) { r.SetSpec(ui::Size(0, 70)); });
    item.Add<platform::gui::Toggle>();
    Template itemTemplate(ui::Preferred(item, -1, 70));

    platform::gui::RectSpec listRect;
    listRect.anchorMin = {0, 0};
    listRect.anchorMax = {1, 0};
    listRect.pivot = {0.5f, 1};
    listRect.sizeDelta = {0, 600};
    Node list = ui::ScrollColumn("Template", listRect, 2, {});
    list.Add<platform::gui::Image>([](platform::gui::Image& i) { i.color = Color::Rgb(0x303030); });
    list.Inactive();

    Node node = ui::Panel(std::move(name), ui::Stretch(), FIELD,
        {
            ui::Text("Label", ui::Stretch(withFlags ? 110 : 16, 0, 60, 0), "", 34, INK, Alignment::MIDDLE_LEFT),
            ui::Text("Arrow", ui::At(Alignment::MIDDLE_RIGHT, 50, 50, -10), "v", 34, INK),
            list,
        });
    if (withFlags) node.Child(ui::Picture("Flag", ui::At(Alignment::MIDDLE_LEFT, 80, 54, 16), ""));
    node.Add<PickerType>([itemTemplate](PickerType& picker) { picker.itemTemplate = itemTemplate; });
    return node;
}

Node Switch(std::string name, float y)
{
    Node node = ui::Box(std::move(name), ui::At(Alignment::UPPER_LEFT, 880, 90, 0, y),
        {
            ui::Panel("Background", ui::At(Alignment::MIDDLE_RIGHT, 70, 70, 0), FIELD,
                {
                    ui::Panel("Checkmark", ui::Stretch(10, 10, 10, 10), SWITCH_ON),
                }),
            ui::Text("Label", ui::Stretch(0, 0, 100, 0), "", 40, platform::render::WHITE, Alignment::MIDDLE_LEFT),
        });
    node.Add<platform::gui::Image>([](platform::gui::Image& i) { i.color = platform::render::CLEAR; });
    node.Add<platform::gui::Toggle>();
    return node;
}

Node WideButton(std::string name, float y, Color color = BUTTON)
{
    return ui::ButtonNode(std::move(name), ui::At(Alignment::UPPER_CENTER, 880, 96, 0, y), " ", color);
}

Node SocialButton(std::string name, std::string label, float x, Color color, SocialLinkButton::SocialLinkType type)
{
    Node node
        = ui::ButtonNode(std::move(name), ui::At(Alignment::MIDDLE_CENTER, 260, 96, x, 0), std::move(label), color);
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
    Node screen = ui::Screen("SettingsScreen",
        {
            ui::Panel("Background", ui::Stretch(), BACKGROUND),
            ui::Panel("Window", ui::Stretch(60, 60, 60, 60), WINDOW,
                {
                    ui::Text("Title", ui::TopBand(130, 10), "", 60, platform::render::WHITE),
                    ui::Box("Language", ui::At(Alignment::UPPER_CENTER, 880, 100, 0, -160),
                        {
                            ui::Text("Label", ui::Stretch(0, 0, 480, 0), "", 40, platform::render::WHITE,
                                Alignment::MIDDLE_LEFT),
                            ui::Box("Field", ui::Stretch(420, 0, 0, 0), {LanguagePicker("LanguageDropdown")}),
                        }),
                    ui::Box("Switches", ui::At(Alignment::UPPER_CENTER, 880, 420, 0, -290),
                        {
                            Switch("PushNotificationsToggle", 0),
                            Switch("SfxToggle", -105),
                            Switch("BgmToggle", -210),
                            Switch("VibrationToggle", -315),
                        }),
                    // The sign-in buttons of the providers are placed in these.
                    ui::Box("Logins", ui::At(Alignment::UPPER_CENTER, 880, 330, 0, -730),
                        {
                            ui::Box("googlePlayLoginContainer", ui::At(Alignment::UPPER_CENTER, 880, 100, 0, 0),
                                {FillingItsBox(LoginTemplates::GooglePlayGamesButton("GooglePlayGamesLoginButton"))}),
                            ui::Box("gameCenterLoginContainer", ui::At(Alignment::UPPER_CENTER, 880, 100, 0, -110),
                                {FillingItsBox(LoginTemplates::GameCenterButton("GameCenterLoginButton"))}),
                            ui::Box("facebookLoginContainer", ui::At(Alignment::UPPER_CENTER, 880, 100, 0, -220),
                                {FillingItsBox(LoginTemplates::FacebookButton("FacebookLoginButton"))}),
                        }),
                    ui::Box("Buttons", ui::At(Alignment::UPPER_CENTER, 880, 560, 0, -1080),
                        {
                            WideButton("ManagerButton", 0),
                            WideButton("PrivacyPolicyButton", -112),
                            WideButton("TermsOfServiceButton", -224),
                            WideButton("ResetDefaultsButton", -336),
                            WideButton("LogoutButton", -448, LOGOUT_RED),
                        }),
                    ui::Box("Social", ui::BottomBand(110, 30),
                        {
                            SocialButton("FacebookButton", "Facebook", -290, FACEBOOK, Type::FACEBOOK),
                            SocialButton("TwitterButton", "Twitter", 0, TWITTER, Type::TWITTER),
                            SocialButton("DiscordButton", "Discord", 290, DISCORD, Type::DISCORD),
                        }),
                }),
        });
    screen.Add<SettingsManager>();
    return screen;
}
