/*
 * Builds the node trees for the three login buttons and the popup that stacks them. The buttons
 * share one template function that differs by component type, name and colour, so a change to
 * size, spinner or blocker message reaches all of them. The popup adds its behaviour components
 * after its children are described.
 */
#include "server/login/LoginTemplates.h"

#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/gui/Ui.h"
#include "server/login/FacebookLoginButton.h"
#include "server/login/GameCenterLoginButton.h"
#include "server/login/GooglePlayGamesLoginButton.h"
#include "server/login/UserLoginPopupController.h"
#include "ui/popups/PopupBehaviour.h"
#include "ui/popups/PopupTemplates.h"

using platform::engine::Node;
using platform::engine::Template;
using platform::gui::Alignment;
using platform::render::Color;
namespace ui = platform::gui::ui;

namespace {

constexpr Color INK = Color::Rgb(0x1E2A36);
constexpr Color FACEBOOK = Color::Rgb(0x3B5998);
constexpr Color GOOGLE_PLAY = Color::Rgb(0x2E7D32);
constexpr Color GAME_CENTER = Color::Rgb(0x5B6670);
constexpr Color SPINNER = Color::Rgb(0xFFFFFF, 200);
constexpr const char* BLOCKER_KEY = "loggin_in_blocker";

// T must have a loadingBlockerMessageKey field, as it is set on each added component.
template <typename T>
Node Button(const char* name, Color color)
{
    // The caption is a single space, since the login components set their own text. The Loading
    // panel starts inactive.
    Node button = ui::ButtonNode(name, ui::Size(640, 140), " ", color,
        {ui::Panel("Loading", ui::At(Alignment::MIDDLE_RIGHT, 60, 60, -30, 0), SPINNER).Inactive()});
    button.Add<T>([](T& b) { b.loadingBlockerMessageKey = BLOCKER_KEY; });
    return ui::Preferred(std::move(button), 640, 140);
}

} // namespace

Node LoginTemplates::FacebookButton(const char* name)
{
    return Button<FacebookLoginButton>(name, FACEBOOK);
}

Node LoginTemplates::GooglePlayGamesButton(const char* name)
{
    return Button<GooglePlayGamesLoginButton>(name, GOOGLE_PLAY);
}

Node LoginTemplates::GameCenterButton(const char* name)
{
    return Button<GameCenterLoginButton>(name, GAME_CENTER);
}

// The column fits its buttons exactly: 920 - 140 - 140 leaves the 640 width, and 1000 - 60 - 460
// leaves 480 for three buttons of 140 and two gaps of 30. A fourth button or a new size needs new
// margins.
Template LoginTemplates::UserLoginPopup()
{
    Node popup = PopupTemplates::PopupFrame("UserLoginPopup", 920, 1000,
        {
            ui::Text("Title", ui::TopBand(120, 60), "", 54, INK),
            ui::Text("Message", ui::Stretch(70, 620, 70, 200), "", 40, INK),
            ui::Column("Buttons", ui::Stretch(140, 60, 140, 460), 30,
                {
                    GooglePlayGamesButton("GooglePlayLoginButton"),
                    GameCenterButton("GameCenterLoginButton"),
                    FacebookButton("FacebookLoginButton"),
                }),
        });
    popup.Add<PopupBehaviour>();
    popup.Add<UserLoginPopupController>();
    return popup;
}
