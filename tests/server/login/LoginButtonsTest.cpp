/*
 * Drives the sign-in buttons, the login popup and the guest controller through live scene objects
 * and checks labels, locks, indicators, toasts and the active scene. The tests of a single step
 * put a scripted provider into Core, press the button and answer the queued callback by hand, so
 * the state between press and answer can be inspected. The tests that run a sign-in through to the
 * loading scene call InitializeProviders instead and pump frames until that scene is active. In
 * both styles the provider and its signed-in state are set before the button is made, because the
 * first label and lock are checked right after creation.
 */
#include "support/SocialSignInFixture.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/text/LocalizationManager.h"
#include "platform/engine/Template.h"
#include "platform/gui/PointerEventData.h"
#include "platform/gui/Ui.h"
#include "server/api/ApiExecutor.h"
#include "server/login/FacebookLoginButton.h"
#include "server/login/GameCenterLoginButton.h"
#include "server/login/GooglePlayGamesLoginButton.h"
#include "server/login/LoginController.h"
#include "server/login/LoginTemplates.h"
#include "server/login/UserLoginPopupController.h"
#include "ui/backkey/HardwareBackButtonBehavior.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/toast/ToastController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Template;
using Key = Preferences::PrefKey;
namespace ui = platform::gui::ui;

namespace {

// A provider whose answers the test gives, when it chooses.
class ScriptedProvider final : public ISocialNetwork {
public:
    void Initialize() override {}
    // Only queues the callback, so the request stays open until AnswerLogin and the queue length
    // counts the sign-ins a button has started.
    void Login(LoginCallback callback, bool) override { pendingLogins.push_back(std::move(callback)); }
    void Logout(LoginCallback callback) override { pendingLogouts.push_back(std::move(callback)); }
    bool IsLogged() override { return logged; }
    void UnlockOneTimeAchievement(const std::string&) override {}
    void IncrementAchievementProgress(const std::string&, int) override {}
    void GetAchievements(AchievementsCallback) override {}

    // Answers the oldest open sign-in; at least one must be pending, since front() on an empty
    // vector is undefined. The flag changes before the callback runs, so code that asks IsLogged
    // from inside it sees the new state. A failed answer leaves the flag as it was.
    void AnswerLogin(bool success)
    {
        logged = logged || success;
        // Moved out and erased before the call, so a callback that starts another sign-in appends
        // to a queue that no longer holds the answered one.
        auto callback = std::move(pendingLogins.front());
        pendingLogins.erase(pendingLogins.begin());
        callback(success);
    }
    // The counterpart for sign-outs: success turns the flag off, failure keeps it, and again the
    // flag is settled before the callback runs.
    void AnswerLogout(bool success)
    {
        logged = logged && !success;
        auto callback = std::move(pendingLogouts.front());
        pendingLogouts.erase(pendingLogouts.begin());
        callback(success);
    }

    // Public so that a test can start from a signed-in state without going through a sign-in.
    bool logged = false;
    std::vector<LoginCallback> pendingLogins;
    std::vector<LoginCallback> pendingLogouts;
};

// Extends the social sign-in fixture with a toast, a loading scene to switch to and a small string
// table. The scripted providers are created here but not installed; each test puts the ones it
// needs into Core.
class LoginButtonsTest : public SocialSignInFixture {
protected:
    void SetUp() override
    {
        SocialSignInFixture::SetUp();
        platform::engine::Instantiate(PopupTemplates::Toast());
        // A stand-in for the loading scene the start-up runs in.
        app.GetSceneManager().RegisterScene(ApiExecutor::LOADING_SCENE_NAME, [](platform::engine::Scene&) {});
        // Holds no keys for the two games-service buttons, so the labels expected of them, such as
        // GOOGLE PLAY, do not come from this table.
        Language(R"({"login_error_toast": "Could not sign in", "facebook_login": "FACEBOOK EN",
            "facebook_logout": "LOGOUT EN"})");
    }

    // Replaces the whole manager, so keys of the previous table are gone rather than merged. The
    // strings are loaded before the event is triggered, because listeners relabel themselves from
    // the new table as they receive it.
    void Language(const std::string& table)
    {
        Core::localizationManager = std::make_shared<LocalizationManager>();
        Core::localizationManager->LoadStrings(table);
        Core::events->Trigger<EventSystems::LanguageUpdated>();
    }

    // Button may be the shared base type, which lets the table test treat three different buttons
    // alike. One frame passes before the part is looked up, so tests read the button after that
    // frame and not straight after instantiation. Each call adds a further screen and leaves
    // earlier ones in place.
    template <typename Button>
    Ref<Button> Make(platform::engine::Node (*node)(const char*))
    {
        auto object = platform::engine::Instantiate(Template(ui::Screen("Screen", {node("LoginButton")})));
        Frame();
        return ui::Part<Button>(*object, "LoginButton");
    }

    // Enters through the pointer handler instead of invoking onClick, so the way a locked button
    // treats a click is part of what is tested.
    static void Press(SocialNetworkLoginButton& button)
    {
        platform::gui::PointerEventData pointer;
        button.button->OnPointerClick(pointer);
    }

    static bool Spinning(const SocialNetworkLoginButton& button) { return button.fetchLoadingAndDismiss->ActiveSelf(); }

    // Reads the label's text, not whether the toast is on screen. An empty result can mean no
    // message, no label or no controller.
    std::string Toast() const
    {
        auto label = Core::toastController
            ? ui::Part<platform::gui::Label>(Core::toastController->GetGameObject(), "Panel/Message")
            : Ref<platform::gui::Label>();
        return label ? label->Text() : "";
    }

    // The label keeps its last text, so a test that runs several rounds must clear it or it would
    // read the message of an earlier round.
    void ClearToast()
    {
        if (Core::toastController) {
            ui::Part<platform::gui::Label>(Core::toastController->GetGameObject(), "Panel/Message")->SetText("");
        }
    }

    std::string ActiveScene() { return app.GetSceneManager().GetActiveScene()->Name(); }

    // Shared with Core, so a test can still answer requests and count them after installing the
    // provider.
    std::shared_ptr<ScriptedProvider> scriptedGames = std::make_shared<ScriptedProvider>();
    std::shared_ptr<ScriptedProvider> scriptedSocial = std::make_shared<ScriptedProvider>();
};

TEST_F(LoginButtonsTest, EachButtonShowsTheFormItsProviderFlagGives)
{
    Core::socialManager = scriptedGames;
    Core::facebookManager = scriptedSocial;
    struct Case {
        const char* name;
        platform::engine::Node (*node)(const char*);
        // A reference, so setting the flag through the const case reaches the same provider that
        // is installed in Core.
        ScriptedProvider& provider;
        bool logged;
        std::string label;
        bool interactable;
    };
    const std::vector<Case> cases = {
        {"social network, signed out", &LoginTemplates::FacebookButton, *scriptedSocial, false, "FACEBOOK EN", true},
        {"social network, signed in", &LoginTemplates::FacebookButton, *scriptedSocial, true, "LOGOUT EN", true},
        {"games service, signed out", &LoginTemplates::GooglePlayGamesButton, *scriptedGames, false, "GOOGLE PLAY",
            true},
        {"games service, signed in: it can sign out", &LoginTemplates::GooglePlayGamesButton, *scriptedGames, true,
            "LOGOUT", true},
        {"other platform, signed out", &LoginTemplates::GameCenterButton, *scriptedGames, false, "GAME CENTER", true},
        {"other platform, signed in: it cannot sign out", &LoginTemplates::GameCenterButton, *scriptedGames, true,
            "LOGGED IN", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the button is made, since nothing here would tell an existing button of the
        // change. The queues are emptied because the requests pressed in earlier cases are never
        // answered.
        c.provider.logged = c.logged;
        c.provider.pendingLogins.clear();
        c.provider.pendingLogouts.clear();
        auto button = Make<SocialNetworkLoginButton>(c.node);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->buttonText->Text(), c.label);
        EXPECT_EQ(button->button->Interactable(), c.interactable);
        EXPECT_FALSE(Spinning(*button));
        // A second listener would turn one press into two requests.
        EXPECT_EQ(button->button->onClick.Count(), 1u);
        Press(*button);
        // A signed-in button that can sign out gives 0 sign-ins and 1 sign-out; the signed-in Game
        // Center button is locked, so the same press gives 0 and 0.
        EXPECT_EQ(c.provider.pendingLogins.size(), c.interactable && !c.logged ? 1u : 0u);
        EXPECT_EQ(c.provider.pendingLogouts.size(), c.interactable && c.logged ? 1u : 0u);
    }
}

TEST_F(LoginButtonsTest, TwoPressesStartOneSignInAndAFailureShowsTheToast)
{
    Core::facebookManager = scriptedSocial;
    auto button = Make<FacebookLoginButton>(&LoginTemplates::FacebookButton);
    int successes = 0;
    button->successfullLoginEvent.AddListener(mainScene, [&] { ++successes; });
    Press(*button);
    Press(*button);
    // Asserted rather than expected, because AnswerLogin below needs a pending entry. A count of
    // one after two presses shows that the second was ignored.
    ASSERT_EQ(scriptedSocial->pendingLogins.size(), 1u);
    EXPECT_FALSE(button->button->Interactable());
    EXPECT_TRUE(Spinning(*button));
    EXPECT_TRUE(Popups().instantiatedLoadingBlocker);

    scriptedSocial->AnswerLogin(false);
    Frame();
    EXPECT_TRUE(button->button->Interactable());
    EXPECT_FALSE(Spinning(*button));
    // The blocker may already be gone or may still be closing; either counts as hidden.
    EXPECT_TRUE(!Popups().instantiatedLoadingBlocker || Popups().instantiatedLoadingBlocker->IsDismissing());
    EXPECT_EQ(Toast(), "Could not sign in");
    EXPECT_EQ(successes, 0);
    EXPECT_NE(ActiveScene(), ApiExecutor::LOADING_SCENE_NAME);
}

TEST_F(LoginButtonsTest, ALanguageChangeRelabelsAndHidesTheIndicatorsButKeepsARunningRequestsButtonLocked)
{
    Core::facebookManager = scriptedSocial;
    auto button = Make<FacebookLoginButton>(&LoginTemplates::FacebookButton);
    Press(*button);
    ASSERT_TRUE(Spinning(*button));
    // The request is still unanswered, so the provider counts as signed out and the label comes
    // from the sign-in key.
    Language(R"({"facebook_login": "FACEBOOK DE"})");
    EXPECT_EQ(button->buttonText->Text(), "FACEBOOK DE");
    EXPECT_FALSE(Spinning(*button));
    EXPECT_TRUE(Popups().instantiatedLoadingBlocker->IsDismissing());
    EXPECT_FALSE(button->button->Interactable()) << "until the provider reports";
    // The indicators are gone by now, so only the lock stops this press from queuing a second
    // request.
    Press(*button);
    EXPECT_EQ(scriptedSocial->pendingLogins.size(), 1u);
    scriptedSocial->AnswerLogin(false);
    EXPECT_TRUE(button->button->Interactable());
}

TEST_F(LoginButtonsTest, ASignOutInvokesTheSuccessEventAndLoadsNoScene)
{
    Core::socialManager = scriptedGames;
    // Must precede Make and the press, so that the press asks for a sign-out.
    scriptedGames->logged = true;
    auto button = Make<GooglePlayGamesLoginButton>(&LoginTemplates::GooglePlayGamesButton);
    int successes = 0;
    button->successfullLoginEvent.AddListener(mainScene, [&] { ++successes; });
    Press(*button);
    EXPECT_TRUE(Spinning(*button));
    EXPECT_FALSE(Popups().instantiatedLoadingBlocker) << "no blocker for a sign-out";
    scriptedGames->AnswerLogout(true);
    Frame();
    // The success event also fires for a sign-out, so a listener cannot take it as proof that
    // somebody is signed in.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(button->buttonText->Text(), "GOOGLE PLAY");
    EXPECT_NE(ActiveScene(), ApiExecutor::LOADING_SCENE_NAME);
    EXPECT_EQ(Toast(), "");
}

TEST_F(LoginButtonsTest, ASignInReloadsTheLoadingSceneEvenWithNoSuccessEventBound)
{
    InitializeProviders();
    games->SetPlayer({"g-1", "Gina", "", ""});
    // No listener is added to the button's success event, so the reload checked below cannot
    // depend on one.
    auto button = Make<GooglePlayGamesLoginButton>(&LoginTemplates::GooglePlayGamesButton);
    Press(*button);
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return ActiveScene() == ApiExecutor::LOADING_SCENE_NAME; }));
    EXPECT_TRUE(Core::preferences->GetBool(Key::GOOGLE_PLAY_GAMES_SIGNED_IN));
    // Both checks are needed: an anonymous user would satisfy the first alone.
    EXPECT_TRUE(users->ExistsUser());
    EXPECT_FALSE(users->IsAnonymous());
}

TEST_F(LoginButtonsTest, TheLoginPopupOffersThisPlatformsButtonsAndClosesOnASignIn)
{
    InitializeProviders();
    social->SetPlayer({"f-1", "Fred", "", ""});
    Popups().ShowUserLoginPopup();
    Frame();
    Ref<UserLoginPopupController> popup;
    // ShowUserLoginPopup is called for its effect only, so the popup is found by its controller
    // among the root objects of the active scene.
    for (const auto& root : app.GetSceneManager().GetActiveScene()->GetRootGameObjects()) {
        if (root && root->GetComponent<UserLoginPopupController>())
            popup = root->GetComponent<UserLoginPopupController>();
    }
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->googlePlayLoginButton->ActiveSelf());
    EXPECT_TRUE(popup->facebookLoginButton->ActiveSelf());
    EXPECT_FALSE(popup->gameCenterLoginButton->ActiveSelf());
    EXPECT_TRUE(BackKey().Contains(*popup->popupBehaviour));

    bool closedBeforeTheLoad = false;
    auto button = popup->facebookLoginButton->GetComponent<FacebookLoginButton>();
    // The dismissal is recorded inside the event, before the scene changes, because the popup
    // belongs to the scene being left and should not be read after the load.
    button->successfullLoginEvent.AddListener(
        mainScene, [&] { closedBeforeTheLoad = popup->popupBehaviour->IsDismissing(); });
    Press(*button);
    ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return ActiveScene() == ApiExecutor::LOADING_SCENE_NAME; }));
    EXPECT_TRUE(closedBeforeTheLoad);
    EXPECT_TRUE(Core::preferences->GetBool(Key::FACEBOOK_SIGNED_IN));
}

TEST_F(LoginButtonsTest, PlayingAsGuestLocksTheButtonsUntilTheAnonymousSignInReports)
{
    auto screen = platform::engine::Instantiate(Template(ui::Screen("Login",
        {
            ui::ButtonNode("Guest", ui::Centered(400, 120), "GUEST"),
            ui::ButtonNode("Other", ui::Centered(400, 120, 0, 200), "OTHER"),
            ui::Panel("GuestLoading", ui::Centered(60, 60), platform::render::WHITE).Inactive(),
        })));
    auto& controller = screen->AddComponent<LoginController>();
    // Wired by hand, as the screen is built from plain nodes. The second button has no part in the
    // guest sign-in and shows that the lock covers the whole list.
    controller.buttons
        = {ui::Part<platform::gui::Button>(*screen, "Guest"), ui::Part<platform::gui::Button>(*screen, "Other")};
    controller.playAsGuestLoading = screen->Find("GuestLoading");
    Language(R"({"generic_error": "Something failed"})");
    // The failing round comes first: a user created by a successful round would still exist and
    // break the ExistsUser check of a failing one. The second round also shows that a retry works
    // after a failure.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "fails" : "succeeds");
        // Passing nullopt in the second round removes the failure set in the first.
        local->SetFailure(platform::services::AuthOperation::SIGN_UP_ANONYMOUSLY,
            fails ? std::optional(platform::services::AuthErrorCode::NETWORK_REQUEST_FAILED) : std::nullopt);
        ClearToast();
        controller.PlayAsGuest();
        EXPECT_TRUE(controller.playAsGuestLoading->ActiveSelf());
        EXPECT_FALSE(controller.buttons[1]->Interactable());
        // The hidden indicator marks the end of the request; the buttons, the toast and the user
        // are only read after it.
        ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return !controller.playAsGuestLoading->ActiveSelf(); }));
        EXPECT_TRUE(controller.buttons[0]->Interactable());
        EXPECT_TRUE(controller.buttons[1]->Interactable());
        EXPECT_EQ(Toast(), fails ? "Something failed" : "");
        EXPECT_EQ(users->ExistsUser(), !fails);
    }
}

} // namespace
