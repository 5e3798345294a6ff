/*
 * Takes the game from the first frame of the loading screen to the main screen in three phases.
 * Initialize, a coroutine begun in Start, runs the states created in Awake strictly in turn and
 * ends in LoadMainScene, which starts a held load. Update polls that load, starts the submenus
 * load after it and calls ActivateScenes once both are ready. The completion of the submenus load
 * leads through the fade in OnLastSceneLoaded to FinishSwap, which unloads the loading scene. A
 * pending tutorial takes a shorter path through the states, and active maintenance stops before
 * any scene is loaded.
 */
#include "server/startup/LoadingController.h"

#include "core/analytics/AnalyticsScreenViews.h"
#include "core/analytics/FtueCollection.h"
#include "core/analytics/IAnalyticsManager.h"
#include "core/events/EventCallback.h"
#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/IConfiguration.h"
#include "core/settings/Preferences.h"
#include "core/settings/TutorialProgress.h"
#include "core/sound/SoundManager.h"
#include "core/text/LocalizedText.h"
#include "market/shop/IPurchaser.h"
#include "platform/engine/Application.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Bind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Label.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Ui.h"
#include "platform/services/AnalyticsService.h"
#include "platform/tween/TweenManager.h"
#include "server/analytics/LoadingLoopAnalyticsCollection.h"
#include "server/api/ApiExecutor.h"
#include "server/connectivity/ConnectivityManager.h"
#include "server/gamedata/GameData.h"
#include "server/social/AchievementIDs.h"
#include "server/social/ISocialNetwork.h"
#include "server/startup/CheckConnectivityState.h"
#include "server/startup/CheckFirebaseDependenciesState.h"
#include "server/startup/CheckLoginState.h"
#include "server/startup/CheckVersionUpdateState.h"
#include "server/startup/DownloadGameDataState.h"
#include "server/startup/GameScenes.h"
#include "server/startup/LoadTutorialGameDataState.h"
#include "server/startup/LoadingPercent.h"
#include "server/startup/LoadingSliderController.h"
#include "server/startup/RegisterUserState.h"
#include "server/startup/RemoteConfigurationState.h"
#include "server/startup/SetupLocalizationState.h"
#include "squad/models/TeamModel.h"
#include "ui/popups/ConfirmationPopupController.h"
#include "ui/popups/PopupManager.h"
#include "ui/tutorial/TutorialManager.h"

using LoadingLoopAnalyticsCollection::Landmark;
using platform::engine::Application;
using platform::engine::LoadSceneMode;
using platform::engine::Routine;
using platform::tween::TweenManager;

namespace {

// Drops the landmark when there is no analytics manager, so the steps below can report without
// checking.
void Track(Landmark landmark)
{
    if (Core::analiticsManager) Core::analiticsManager->TrackLoadingLoopLandmark(landmark);
}

platform::engine::SceneManager& Scenes()
{
    return Application::Current().GetSceneManager();
}

} // namespace

LoadingController::LoadingController() = default;
LoadingController::~LoadingController() = default;

void LoadingController::Awake()
{
    FindParts();
    if (Core::analyticsScreenViews) Core::analyticsScreenViews->SetMainScreen(Core::analyticsScreenViews->Loading);
    if (Core::preferences) Core::preferences->GameLoadingSceneDisplayed();
    setupLocalizationState = std::make_shared<SetupLocalizationState>();
    checkConnectivityState = std::make_shared<CheckConnectivityState>();
    remoteConfigurationState = std::make_shared<RemoteConfigurationState>();
    checkLoginState = std::make_shared<CheckLoginState>();
    registerUserState = std::make_shared<RegisterUserState>();
    downloadGameDataState = std::make_shared<DownloadGameDataState>();
    loadTutorialGameDataState = std::make_shared<LoadTutorialGameDataState>();
    checkFirebaseDependenciesState = std::make_shared<CheckFirebaseDependenciesState>();
    checkVersionUpdateState = std::make_shared<CheckVersionUpdateState>();
    // Subscribed in Awake, because Start already runs the localization step and its language event
    // must find the handler in place.
    if (Core::events) {
        languageUpdated = Core::events->Subscribe(EventSystems::Callback<&LoadingController::OnLanguageUpdated>(this));
        soundManagerAvailable
            = Core::events->Subscribe(EventSystems::Callback<&LoadingController::OnSoundManagerAvailable>(this));
    }
}

// Parts the scene left empty are found by their child names.
void LoadingController::FindParts()
{
    namespace ui = platform::gui::ui;
    const auto& root = GetGameObject();
    if (!tipsObject) tipsObject = root.Find("Tips");
    if (!loadingSliderController) loadingSliderController = ui::Part<LoadingSliderController>(root, "Bar");
    if (!loadingCanvasGroup) loadingCanvasGroup = GetComponent<platform::gui::CanvasGroup>();
    // The input dispatcher is a root object of the scene, not a child of this one, so the search
    // by child name cannot reach it. LoadMainScene destroys it later.
    if (!inputEventSystemObject) {
        if (auto* scene = root.GetScene()) {
            for (const auto& object : scene->GetRootGameObjects()) {
                if (object->Name() == "EventSystem") inputEventSystemObject = object;
            }
        }
    }
    auto slider = ui::Part<platform::gui::Slider>(root, "Bar");
    auto percent = ui::Part<LoadingPercent>(root, "Percent");
    // The label follows the value the slider shows, not the one given to SetBar, so the percentage
    // counts up together with the easing bar.
    if (slider && percent) {
        slider->onValueChanged.AddListener(percent, [percent](float value) {
            if (percent) percent->OnLoadingChange(value);
        });
    }
}

// The flag is true only between ActivateScenes and the first callback of the fade, so a teardown
// outside that window leaves the shared time scale alone.
void LoadingController::OnDestroy()
{
    // A reload during the activation must not leave every animation running ten times faster.
    if (timeScaleRaised) TweenManager::Current().timeScale = 1.0f;
}

void LoadingController::Start()
{
    if (Core::analiticsManager) {
        Core::analiticsManager->TrackFtueStep(FtueCollection::FtueLandmark::SPLASH);
    }
    Track(Landmark::START);
    StartRoutine(Initialize());
}

void LoadingController::OnLanguageUpdated(const EventSystems::LanguageUpdated& /*event*/)
{
    if (tipsObject) tipsObject->SetActive(true);
}

// The loading music starts from this event because the sound manager may not exist yet when the
// screen starts.
void LoadingController::OnSoundManagerAvailable(const EventSystems::SoundManagerAvailable& /*event*/)
{
    if (Core::preferences && Core::preferences->GetBool(Preferences::PrefKey::SOUND_BGM_ENABLED)
        && Core::soundManager) {
        Core::soundManager->PlaySound(loadingBGM);
    }
}

void LoadingController::SetBar(float progress)
{
    if (loadingSliderController) loadingSliderController->SetRealProgress(progress);
}

// Runs one state to its end. The bar moves to the given value as soon as the state has been
// started, so the value marks the step in progress, not the step completed. The pointer is taken
// by value, which keeps the state alive in the coroutine frame across the wait.
Routine LoadingController::RunState(std::shared_ptr<BaseState> state, float progress)
{
    state->ExecuteState();
    SetBar(progress);
    co_await state->WaitUntilFinish(*this);
}

// Each landmark is sent after the wait for its step, so a step that never finishes leaves no
// landmark and holds back everything after it. The bar values rise on both paths: 0.2, 0.3, 0.4,
// then 0.9 and 0.99 for the tutorial, or 0.5, 0.6, 0.7, 0.75, 0.8, 0.9 and 0.99 for a normal
// start. A new step needs a value between those of its neighbours, or the bar would run backwards.
Routine LoadingController::Initialize()
{
    if (Core::preferences && Core::preferences->GetBool(Preferences::PrefKey::IS_TEST_USER)) {
        Log::DebugInfo("[Analytics Manager] Setting device as test_user by preferences");
        platform::services::AnalyticsService::SetUserProperty("test_user", "true");
    }
    // The language file arrives later and announces itself; nothing waits for it.
    setupLocalizationState->ExecuteState();
    SetBar(0.2f);
    Track(Landmark::LOCALIZATION_SETUP);

    Routine step1 = RunState(checkFirebaseDependenciesState, 0.3f);
    co_await std::move(step1);
    Track(Landmark::FIREBASE_DEPENDENCIES_OK);
    Routine step2 = RunState(remoteConfigurationState, 0.4f);
    co_await std::move(step2);
    Track(Landmark::REMOTE_CONFIGURATION_OK);

    // Placed before the branch, so the tutorial path and the normal path both get an initialized
    // executor.
    if (Core::apiExecutor) Core::apiExecutor->InitializeApiExecutor();

    // The shipped data replaces the download here, so this path leaves out the maintenance check,
    // connectivity, version, login, registration and store steps, and goes straight to the main
    // scene.
    if (TutorialProgress::IsStoredTutorialPending()) {
        Routine step3 = RunState(loadTutorialGameDataState, 0.9f);
        co_await std::move(step3);
        Track(Landmark::TUTORIAL_DATA_LOADED);
        SetBar(0.99f);
        LoadMainScene();
        co_return;
    }

    // Checked only after the remote configuration step has finished. Returning here leaves
    // mainSceneAsyncOperation null, so Update has nothing to poll and the loading screen stays up
    // behind the popup.
    if (Core::configuration && Core::configuration->GetIsMaintenanceActive()) {
        ShowMaintenancePopup();
        co_return;
    }
    Routine step4 = RunState(checkConnectivityState, 0.5f);
    co_await std::move(step4);
    Track(Landmark::INTERNET_CONNECTION_OK);
    Routine step5 = RunState(checkVersionUpdateState, 0.6f);
    co_await std::move(step5);
    Track(Landmark::VERSION_UPDATE_OK);
    SetBar(0.7f);
    Routine step6 = RunState(checkLoginState, 0.75f);
    co_await std::move(step6);
    Track(Landmark::LOGIN_OK);
    Routine step7 = RunState(registerUserState, 0.8f);
    co_await std::move(step7);
    Track(Landmark::REGISTER_OK);
    Routine step8 = RunState(downloadGameDataState, 0.9f);
    co_await std::move(step8);
    Track(Landmark::DOWNLOAD_GAME_DATA_OK);
    // The store comes after the download and before the main scene starts loading.
    InitializeStore();
    SetBar(0.99f);
    Track(Landmark::STORE_INITIALIZED);
    LoadMainScene();
}

// The popup's one action quits the application, since Initialize does not resume after this call.
void LoadingController::ShowMaintenancePopup()
{
    if (!Core::popupManager) return;
    auto popup = Core::popupManager->InstantiateConfirmationPopup();
    if (!popup) return;
    const std::string message = Core::configuration ? Core::configuration->GetMaintenanceMessage() : std::string();
    popup->ShowAlert(
        message, [] { Application::Current().Quit(); }, LocalizedText::Get("confirmation_popup_exit_button", "Exit"),
        false);
}

void LoadingController::InitializeStore()
{
    if (Core::purchaseManager) Core::purchaseManager->Initialize();
}

void LoadingController::LoadMainScene()
{
    // The main scene brings its own input dispatcher.
    if (inputEventSystemObject) platform::engine::Object::Destroy(*inputEventSystemObject);
    // From here on no state shows a popup: the screen covers everything the main scenes bring,
    // their overlays too, until it fades out.
    if (auto canvas = GetComponent<platform::gui::Canvas>()) canvas->sortOrder = COVER_SORT_ORDER;
    // Additive, because a plain load would replace the loading scene that is still covering the
    // screen and running this component.
    mainSceneAsyncOperation = Scenes().LoadSceneAsync(GameScenes::MAIN_SCENE, LoadSceneMode::ADDITIVE);
    // Held back so that the main scene does not appear before the submenus are ready too.
    // ActivateScenes lets both go.
    if (mainSceneAsyncOperation) mainSceneAsyncOperation->SetAllowSceneActivation(false);
    Track(Landmark::MAIN_SCENE_LOADING);
    // The providers sign in silently where they can once the main scene is on its way.
    for (const auto& provider : {Core::socialManager, Core::facebookManager}) {
        if (provider) provider->Initialize();
    }
}

void LoadingController::Update()
{
    if (stopListeningUpdate) return;
    if (mainSceneAsyncOperation && mainSceneAsyncOperation->Progress() >= SCENE_READY_PROGRESS
        && !submenusSceneAsyncOperation) {
        submenusSceneAsyncOperation = Scenes().LoadSceneAsync(GameScenes::SUBMENUS_SCENE, LoadSceneMode::ADDITIVE);
        if (submenusSceneAsyncOperation) submenusSceneAsyncOperation->SetAllowSceneActivation(false);
        return;
    }
    if (submenusSceneAsyncOperation && submenusSceneAsyncOperation->Progress() >= SCENE_READY_PROGRESS) {
        // Set before the call, so the scenes are activated once and later frames leave at the top
        // of Update.
        stopListeningUpdate = true;
        ActivateScenes();
    }
}

// Update calls this only when the submenus load exists, and that load is started only after the
// main one, so neither pointer is null here.
void LoadingController::ActivateScenes()
{
    TweenManager::Current().timeScale = ACTIVATION_TIME_SCALE;
    timeScaleRaised = true;
    // Registered before activation is allowed, so the completion cannot slip by unnoticed. It is
    // bound to this component as owner because the component may be destroyed in the meantime.
    submenusSceneAsyncOperation->OnCompleted(platform::engine::BindToOwner(this, [this] { OnLastSceneLoaded(); }));
    // The main scene is released first. The completion of the submenus load is then the signal
    // that starts the fade.
    mainSceneAsyncOperation->SetAllowSceneActivation(true);
    submenusSceneAsyncOperation->SetAllowSceneActivation(true);
    if (Core::connectivityManager) Core::connectivityManager->SetLastSynchTimeNow();
}

void LoadingController::OnLastSceneLoaded()
{
    // The main scene becomes the active one while the loading scene is still loaded, so that the
    // active scene is not the one FinishSwap unloads.
    if (auto* main = Scenes().GetSceneByName(GameScenes::MAIN_SCENE)) {
        (void)Scenes().SetActiveScene(*main);
    }
    auto& tweens = TweenManager::Current();
    platform::engine::Ref<platform::gui::CanvasGroup> group = loadingCanvasGroup;
    auto sequence = tweens.CreateSequence(this);
    // The first wait of 1 s runs at ten times speed and takes about 0.1 s of real time. The
    // callback then restores normal speed, so the next wait and the fade take 1 s each, about 2.1
    // s in all. Moving the callback behind the fade would shorten that to a tenth as well.
    sequence->AppendInterval(UNLOAD_DELAY_TIME)
        .AppendCallback([this] {
            TweenManager::Current().timeScale = 1.0f;
            timeScaleRaised = false;
        })
        .AppendInterval(1.0f)
        .Append(tweens.To<float>(
            this, [group] { return group ? group->alpha : 0.0f; },
            [group](float alpha) {
                if (group) group->alpha = alpha;
            },
            0.0f, FADE_TIME))
        .AppendCallback([this] {
            if (loadingSliderController) loadingSliderController->SetShowingProgressFull();
        })
        .AppendCallback([this] { FinishSwap(); });
}

void LoadingController::FinishSwap()
{
    if (auto* loading = GetGameObject().GetScene()) {
        // The root objects are collected before the unload is started, while the scene is still
        // certain to have them.
        const auto roots = loading->GetRootGameObjects();
        (void)Scenes().UnloadSceneAsync(*loading);
        if (!roots.empty() && roots.front()) platform::engine::Object::Destroy(*roots.front());
    }
    // Until the tutorial is finished the queued popups are held back, as they would cover its
    // steps.
    if (TutorialManager::IsTutorialFinished() && Core::popupManager) {
        Core::popupManager->StartShowingPrioritizedPopups();
    }
    CheckInitialRequestAchievements();
    Track(Landmark::MAIN_SCENE_DISPLAYED);
    if (Core::soundManager) Core::soundManager->PlaySound(mainBGM);
}

// Brings the achievements in line with the loaded statistics at each start. Nothing here remembers
// what was unlocked before, so a condition that still holds is sent again next time. Without a
// social manager or team data it does nothing.
void LoadingController::CheckInitialRequestAchievements()
{
    const auto games = Core::socialManager;
    const auto team = Core::GameData ? Core::GameData->Team : nullptr;
    if (!games || !team) return;
    auto unlockWhen = [&games](bool condition, const std::string& achievement) {
        if (condition) games->UnlockOneTimeAchievement(achievement);
    };
    // The limits are strict and independent of each other: 50 wins unlock just the first-win
    // achievement, 51 add the next, and 120 unlock the first three of the win series in one go.
    if (const auto& all = team->AllTimeStats) {
        unlockWhen(all->TotalWins > 0, AchievementIDs::FIRST_WIN());
        unlockWhen(all->TotalWins > 50, AchievementIDs::IN_THE_GOOD_WAY());
        unlockWhen(all->TotalWins > 100, AchievementIDs::CENTURY());
        unlockWhen(all->TotalWins > 200, AchievementIDs::A_TRUE_WINNER());
        unlockWhen(all->TotalLeaguesWon > 0, AchievementIDs::LEAGUE_BEATEN());
        unlockWhen(all->TotalLeagueCupsWon > 0, AchievementIDs::CUP_BEATEN());
        unlockWhen(all->TotalDivisionCupsWon > 0, AchievementIDs::CHAMPIONS_BEATEN());
        unlockWhen(all->GoalsScored > 100, AchievementIDs::GOAL_STRIKER());
        unlockWhen(all->GoalsScored > 200, AchievementIDs::GOAL_MACHINE_GUN());
        unlockWhen(all->GoalsScored > 500, AchievementIDs::NEVER_MISS_A_GOAL());
    }
    if (const auto& season = team->SeasonStats) {
        unlockWhen(season->TotalLosses == 0, AchievementIDs::UNSTOPPABLE());
        // Needs all three titles in the season's statistics, each counted exactly once.
        unlockWhen(season->TotalLeaguesWon == 1 && season->TotalLeagueCupsWon == 1 && season->TotalDivisionCupsWon == 1,
            AchievementIDs::WORLD_CHAMPION());
    }
}
