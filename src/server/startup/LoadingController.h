/*
 * Carries the start-up across many frames through the engine's Awake, Start and Update calls, with
 * these members as the link between its phases. The scene parts may be assigned beforehand or
 * found by name, the two scene loads show how far the loading has come, and the flags keep the
 * activation from repeating and let a teardown undo the raised animation speed.
 */
#pragma once

#include "core/events/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "server/sound/Sound.h"

#include <memory>

namespace platform::engine {
class AsyncOperation;
class GameObject;
} // namespace platform::engine
namespace platform::gui {
class CanvasGroup;
}
namespace EventSystems {
struct LanguageUpdated;
struct SoundManagerAvailable;
} // namespace EventSystems

class BaseState;
class LoadingSliderController;
class SetupLocalizationState;
class CheckConnectivityState;
class RemoteConfigurationState;
class CheckLoginState;
class RegisterUserState;
class DownloadGameDataState;
class LoadTutorialGameDataState;
class CheckFirebaseDependenciesState;
class CheckVersionUpdateState;

// Runs the start-up states one after another under the loading bar, then brings
// in the main scenes behind the loading screen and fades it out.
class LoadingController : public platform::engine::Component {
public:
    // Counted in animation time: at the raised speed this second passes in about 0.1 s.
    static constexpr float UNLOAD_DELAY_TIME = 1.0f;
    static constexpr float FADE_TIME = 1.0f;
    // The activation speeds every running animation up this much.
    static constexpr float ACTIVATION_TIME_SCALE = 10.0f;
    // A held scene load reports this much once it is ready to activate.
    static constexpr float SCENE_READY_PROGRESS = 0.89f;
    // Above every canvas of the main scenes, below the loading blocker.
    static constexpr int COVER_SORT_ORDER = 190;

    // FindParts fills only the parts that are still empty, so an assignment made in the scene
    // wins. Each part may stay empty, and its users check for that.
    platform::engine::Ref<platform::engine::GameObject> tipsObject;
    platform::engine::Ref<LoadingSliderController> loadingSliderController;
    Sound loadingBGM{"LoadingBGM"};
    Sound mainBGM{"MainBGM"};
    platform::engine::Ref<platform::gui::CanvasGroup> loadingCanvasGroup;
    platform::engine::Ref<platform::engine::GameObject> inputEventSystemObject;

    // Null until LoadMainScene has run, which is how Update knows there is nothing to poll.
    std::shared_ptr<platform::engine::AsyncOperation> mainSceneAsyncOperation;
    // Null until the main scene is ready. Once set, it keeps Update from starting a second load.
    std::shared_ptr<platform::engine::AsyncOperation> submenusSceneAsyncOperation;
    // Set when activation begins and not cleared again, so one controller swaps the scenes once.
    bool stopListeningUpdate = false;

    // The states are created in Awake, so they exist before Start runs the first of them.
    std::shared_ptr<SetupLocalizationState> setupLocalizationState;
    std::shared_ptr<CheckConnectivityState> checkConnectivityState;
    std::shared_ptr<RemoteConfigurationState> remoteConfigurationState;
    std::shared_ptr<CheckLoginState> checkLoginState;
    std::shared_ptr<RegisterUserState> registerUserState;
    std::shared_ptr<DownloadGameDataState> downloadGameDataState;
    std::shared_ptr<LoadTutorialGameDataState> loadTutorialGameDataState;
    std::shared_ptr<CheckFirebaseDependenciesState> checkFirebaseDependenciesState;
    std::shared_ptr<CheckVersionUpdateState> checkVersionUpdateState;

    LoadingController();
    ~LoadingController() override;

    void OnLanguageUpdated(const EventSystems::LanguageUpdated& event);
    void OnSoundManagerAvailable(const EventSystems::SoundManagerAvailable& event);
    void ShowMaintenancePopup();
    void InitializeStore();
    void LoadMainScene();
    void ActivateScenes();
    void OnLastSceneLoaded();
    void CheckInitialRequestAchievements();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::engine::Routine Initialize();
    platform::engine::Routine RunState(std::shared_ptr<BaseState> state, float progress);
    void SetBar(float progress);
    void FindParts();
    void FinishSwap();

    bool timeScaleRaised = false;
    // Kept as members so that the handlers stay subscribed beyond Awake.
    EventSystems::Subscription languageUpdated;
    EventSystems::Subscription soundManagerAvailable;
};
