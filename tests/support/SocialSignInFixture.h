/*
 * Sets up sign-in tests in which the managers are real but their services keep their data in files
 * under the test's data folder. SetUp builds from the bottom up, from account backend to auth,
 * user manager, services and provider managers, and publishes most of the managers through Core,
 * where the code under test finds them. Calls answer through callbacks, so the helpers start one
 * and then pump frames until the answer has arrived. A test usually calls InitializeProviders
 * before it signs in through a provider.
 */
#pragma once

#include "support/FramePump.h"
#include "support/UiFixture.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskPool.h"
#include "platform/gui/Button.h"
#include "platform/gui/Label.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/GamesService.h"
#include "platform/services/LocalAuthBackend.h"
#include "platform/services/SocialNetworkService.h"
#include "platform/storage/FileCredentialStore.h"
#include "server/accounts/UserManager.h"
#include "server/social/FacebookManager.h"
#include "server/social/GameCenterManager.h"
#include "server/social/GooglePlayGamesManager.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupBehaviour.h"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The real user manager, with the profile updates it is asked for recorded instead of sent.
class RecordingUserManager final : public UserManagerImpl {
public:
    using UserManagerImpl::UserManagerImpl;
    // The base method is not called, so the request goes no further than this list.
    void UpdateUser(std::string displayName, std::string photoUrl, std::string email) override
    {
        updates.push_back({displayName, photoUrl, email});
    }
    // In order of the calls, each entry as display name, photo URL and email.
    std::vector<std::array<std::string, 3>> updates;
};

// The three providers on their local layers, over the real user manager on the local account
// layer, in a scene with the popup factory.
class SocialSignInFixture : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        Core::preferences->SetBool(Preferences::PrefKey::SHOULD_SHOW_TUTORIAL, false);
        // The backend and CloudAuth below both read the fixed NOW, so time does not pass between
        // them and results do not depend on the day of the run.
        auto backend = std::make_unique<platform::services::LocalAuthBackend>(
            DataFolder() / "accounts.json", [] { return NOW; });
        // Taken before the move below, after which `backend` is null.
        local = backend.get();
        auto tokens = std::make_shared<platform::storage::FileCredentialStore>(DataFolder() / "auth-tokens");
        auth = std::make_shared<platform::services::CloudAuth>(std::move(backend), tokens, DataFolder(), "test",
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(NOW)); });
        // The lambda reads the `auth` member at each call instead of holding a copy, so the user
        // manager does not keep CloudAuth alive by itself.
        users = std::make_shared<RecordingUserManager>([this] { return auth; });
        users->Initialize();
        // Core shares ownership with `users`, which is why TearDown lets go of both.
        Core::userManager = users;
        games = std::make_shared<platform::services::GamesService>(DataFolder() / "games.json");
        platformGames = std::make_shared<platform::services::GamesService>(DataFolder() / "platform_games.json");
        social = std::make_shared<platform::services::SocialNetworkService>(DataFolder() / "social.json");
        google = std::make_shared<GooglePlayGamesManager>(games);
        facebook = std::make_shared<FacebookManager>(social);
        gameCenter = std::make_shared<GameCenterManager>(platformGames);
        Core::socialManager = google;
        Core::facebookManager = facebook;
    }
    void TearDown() override
    {
        // Background tasks may still use the managers and services, so they finish before anything
        // is released. The second wait below covers work left over from the release itself, before
        // the base fixture goes down.
        app.GetTaskPool().WaitIdle();
        google.reset();
        facebook.reset();
        gameCenter.reset();
        Core::userManager.reset();
        users.reset();
        auth.reset();
        app.GetTaskPool().WaitIdle();
        UiFixture::TearDown();
    }

    void Pump(int frames = 3)
    {
        // The condition is never true, so the frame count alone ends the run.
        testsupport::PumpFramesUntil(
            app, [] { return false; }, frames);
    }

    // What `start` reports, which must come once.
    std::optional<bool> Run(const std::function<void(ISocialNetwork::LoginCallback)>& start)
    {
        std::optional<bool> result;
        int calls = 0;
        start([&](bool value) {
            result = value;
            ++calls;
        });
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. If no answer
        // comes, the caller gets an empty optional.
        EXPECT_TRUE(testsupport::PumpFramesUntil(app, [&] { return result.has_value(); }));
        // Extra frames give a wrong second callback time to arrive; without them the count would
        // be checked right after the first.
        Pump(5);
        EXPECT_EQ(calls, 1);
        return result;
    }

    void InitializeProviders()
    {
        google->Initialize();
        facebook->Initialize();
        // Google reports through its manager's flag and Facebook through the service under it. A
        // failed ASSERT leaves just this helper, so the calling test goes on unless it checks for
        // fatal failures.
        ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return *google->initialized && social->IsInitialized(); }));
        Pump();
    }

    void SignInAnonymously()
    {
        std::optional<UserManagerResult::Results> result;
        users->LoginWithAnonymousUser([&](UserManagerResult::Results r) { result = r; });
        // The callback may come in a later frame, so the result is read only after the wait.
        ASSERT_TRUE(testsupport::PumpFramesUntil(app, [&] { return result.has_value(); }));
        ASSERT_EQ(*result, UserManagerResult::Results::SIGN_IN_SUCCESS);
    }

    void SignOutEverything()
    {
        users->Logout();
        for (const auto key : {Preferences::PrefKey::FACEBOOK_SIGNED_IN,
                 Preferences::PrefKey::GOOGLE_PLAY_GAMES_SIGNED_IN, Preferences::PrefKey::GAME_CENTER_SIGNED_IN}) {
            // The signed-in flags are stored apart from the services' own state, so both have to
            // be cleared for a clean start.
            Core::preferences->SetBool(key, false);
        }
        games->SignOut();
        platformGames->SignOut();
        social->LogOut();
        Pump();
    }

    // Empty when nobody is signed in.
    std::string Uid() const { return auth->CurrentUser() ? auth->CurrentUser()->uid : ""; }

    // The confirmation popup on screen, if any.
    platform::engine::Ref<ConfirmationPopupController> Confirmation()
    {
        for (const auto& root : app.GetSceneManager().GetActiveScene()->GetRootGameObjects()) {
            if (auto popup = root ? root->GetComponent<ConfirmationPopupController>()
                                  : platform::engine::Ref<ConfirmationPopupController>()) {
                // A popup on its way out can still be among the scene's roots; skipping it keeps a
                // test from taking the old popup for a new one.
                if (popup->popupBehaviour && !popup->popupBehaviour->IsDismissing()) return popup;
            }
        }
        return {};
    }

    // Seconds since the Unix epoch.
    static constexpr std::int64_t NOW = 1'900'000'000;
    // Not owned: the backend belongs to `auth`, so this must not be used once `auth` is gone.
    platform::services::LocalAuthBackend* local = nullptr;
    std::shared_ptr<platform::services::CloudAuth> auth;
    std::shared_ptr<RecordingUserManager> users;
    std::shared_ptr<platform::services::GamesService> games;
    // Backs Game Center with a file of its own, so its sign-in state stays apart from that of
    // `games`, which backs Google.
    std::shared_ptr<platform::services::GamesService> platformGames;
    std::shared_ptr<platform::services::SocialNetworkService> social;
    std::shared_ptr<GooglePlayGamesManager> google;
    std::shared_ptr<FacebookManager> facebook;
    std::shared_ptr<GameCenterManager> gameCenter;
};
