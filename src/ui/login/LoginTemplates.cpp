/*
 * Builds the login popup and its provider buttons as node trees. The three buttons share one
 * helper and differ in name, colour and component. Texts are left blank here, because the
 * components fill them in when they wake or start. The part names come from the paths in the
 * header, which the components also use for their lookups, so a renamed or moved part must be
 * changed there.
 */
#include "ui/login/LoginTemplates.h"

#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "ui/login/FacebookLoginButton.h"
#include "ui/login/GameCenterLoginButton.h"
#include "ui/login/GooglePlayGamesLoginButton.h"
#include "ui/login/UserLoginPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/theme/Palette.h"
#include "ui/theme/Sizes.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

// One message key for all three buttons, shown in the blocker while a sign-in runs.
constexpr const char* BLOCKER_KEY = "loggin_in_blocker";

// T is the provider's component and needs a loadingBlockerMessageKey field.
template <typename T>
Node Button(const char* name, Color color)
{
    // The spinner starts inactive; the button's component switches it on while a request runs.
    Node button = ui::ButtonNode(name, ui::Size(640, 140), " ", color,
        {ui::Panel(LoginTemplates::BUTTON_LOADING,
            ui::At(Alignment::MIDDLE_RIGHT, Sizes::SPINNER, Sizes::SPINNER, -30, 0), Palette::SPINNER)
                .Inactive()});
    button.Add<T>([](T& b) { b.loadingBlockerMessageKey = BLOCKER_KEY; });
    // The same size again as a preferred size, for the layout of the column that holds the button.
    return ui::Preferred(std::move(button), 640, 140);
}

} // namespace

Node LoginTemplates::FacebookButton(const char* name)
{
    return Button<FacebookLoginButton>(name, Palette::FACEBOOK);
}

Node LoginTemplates::GooglePlayGamesButton(const char* name)
{
    return Button<GooglePlayGamesLoginButton>(name, Palette::ACCEPT);
}

Node LoginTemplates::GameCenterButton(const char* name)
{
    return Button<GameCenterLoginButton>(name, Palette::SLATE);
}

Template LoginTemplates::UserLoginPopup()
{
    // All three buttons are built here whatever the platform; UserLoginPopupController decides
    // which of them are shown.
    Node popup = PopupTemplates::PopupFrame(USER_LOGIN_POPUP, Sizes::POPUP_WIDTH, 1000,
        {
            ui::Text(ui::Leaf(TITLE), ui::TopBand(Sizes::TITLE_BAND, 60), "", Sizes::POPUP_TITLE_TEXT, Palette::INK),
            ui::Text(ui::Leaf(MESSAGE), ui::Stretch(70, 620, 70, 200), "", Sizes::BODY_TEXT, Palette::INK),
            ui::Column(ui::Leaf(BUTTONS), ui::Stretch(140, 60, 140, 460), 30,
                {
                    GooglePlayGamesButton(ui::Leaf(GOOGLE_PLAY_BUTTON).c_str()),
                    GameCenterButton(ui::Leaf(GAME_CENTER_BUTTON).c_str()),
                    FacebookButton(ui::Leaf(FACEBOOK_BUTTON).c_str()),
                }),
        });
    popup.Add<PopupBehaviour>();
    // On the root together with PopupBehaviour, because the controller looks for that component on
    // its own object and resolves its part paths from there.
    popup.Add<UserLoginPopupController>();
    return popup;
}
