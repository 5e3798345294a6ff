#pragma once

#include "platform/engine/Ref.h"

#include <cstdint>
#include <memory>

class Preferences;
class IAnalyticsManager;
class AnalyticsScreenViews;
class IPurchaser;
class ISocialNetwork;
class PlayersSquadLimitProxy;
class EconomyBalancePurchaseProxy;
class RealtimeDatabase;
class SeasonHelper;
class UIAlertStateHelper;
class IConfiguration;
class LocalizationManager;
class ScheduleTriggerPool;
class DateUtils;
class IUserManager;
class LocalNotificationsManager;
class GameData;
class DataReceiverPool;
class DeserializerPool;
class NextMatchPreparationUtility;
class CameraManager;
class HardwareBackButtonBehavior;
class PopupManager;
class ApiExecutor;
class ContextInfoBehaviour;
class TutorialManager;
class ConnectivityManager;
class PaginationInterface;
class StreamingAssetsLoader;
class PlayerPlateManager;
class ToastController;
class ImageInteractor;
class PlayerServerSynchronization;
class NotificationsManager;
class SoundManager;
class VideoAdManager;
class AssetBundleManager;
class NotificationsInboxActionHandler;
class EconomyParticlesPool;
class PlatePositioner;
class DragPropagationReference;
class NextMatchHeaderController;
class IGameDataView;
class ITutorialState;
class IConnectivityState;
class ILocalNotificationsScheduler;

namespace EventSystems {
class IGenericEventSystem;
}

namespace LiveMatchCore {
class LiveMatchManagerNew;
}

// The service locator: every long-lived service, pool and reachable scene component.
// Process-wide services come from EnsureStaticInit; ResetCore makes anew those of one start-up;
// Teardown empties every one of them (a member added here is emptied there too).
// Services are owned; scene components are weak references that read empty once destroyed.
class Core {
public:
    template <class T>
    using Ref = platform::engine::Ref<T>;

    static inline std::shared_ptr<Preferences> preferences;
    static inline std::shared_ptr<IAnalyticsManager> analiticsManager;
    static inline std::shared_ptr<AnalyticsScreenViews> analyticsScreenViews;
    static inline std::shared_ptr<IPurchaser> purchaseManager;
    static inline std::shared_ptr<ISocialNetwork> socialManager;
    static inline std::shared_ptr<ISocialNetwork> facebookManager;
    static inline std::shared_ptr<PlayersSquadLimitProxy> playersSquadLimitProxy;
    static inline std::shared_ptr<EconomyBalancePurchaseProxy> economyBalancePurchaseProxy;
    static inline std::shared_ptr<RealtimeDatabase> realtimeDatabase;
    static inline std::shared_ptr<SeasonHelper> seasonHelper;
    static inline std::shared_ptr<UIAlertStateHelper> uiAlertStateHelper;
    static inline std::shared_ptr<EventSystems::IGenericEventSystem> events;
    static inline std::shared_ptr<IConfiguration> configuration;
    static inline std::shared_ptr<LocalizationManager> localizationManager;
    static inline std::shared_ptr<ScheduleTriggerPool> scheduleTriggerPool;
    static inline std::shared_ptr<DateUtils> dateUtils;
    static inline std::shared_ptr<IUserManager> userManager;
    static inline std::shared_ptr<LocalNotificationsManager> localNotificationsManager;
    static inline std::shared_ptr<::GameData> GameData;
    static inline std::shared_ptr<::DataReceiverPool> DataReceiverPool;
    static inline std::shared_ptr<::DeserializerPool> DeserializerPool;
    static inline Ref<HardwareBackButtonBehavior> hardwareBackButtonBehavior;
    static inline Ref<PopupManager> popupManager;
    static inline Ref<ApiExecutor> apiExecutor;
    static inline Ref<ContextInfoBehaviour> contextInfo;
    static inline Ref<TutorialManager> tutorialManager;
    static inline Ref<ConnectivityManager> connectivityManager;
    static inline Ref<PaginationInterface> pagination;
    static inline Ref<StreamingAssetsLoader> streamingAssetsLoader;
    static inline Ref<PlayerPlateManager> playerPlateManager;
    static inline Ref<ToastController> toastController;
    static inline Ref<ImageInteractor> imageInteractor;
    static inline Ref<PlayerServerSynchronization> playerServerSynchronization;
    static inline Ref<LiveMatchCore::LiveMatchManagerNew> liveMatchManager;
    static inline Ref<NotificationsManager> notifications;
    static inline Ref<SoundManager> soundManager;
    static inline Ref<VideoAdManager> videoAdManager;
    static inline Ref<AssetBundleManager> assetBundleManager;
    static inline Ref<NotificationsInboxActionHandler> notificationsInboxActionHandler;
    static inline Ref<EconomyParticlesPool> economyParticlesPool;
    static inline Ref<PlatePositioner> platePositioner;
    static inline Ref<DragPropagationReference> dragPropagationReference;
    static inline Ref<NextMatchHeaderController> homeNextMatchController;
    static inline std::shared_ptr<NextMatchPreparationUtility> nextMatchPreparationUtility;
    static inline std::shared_ptr<CameraManager> cameraManager;

    // Narrow views of the services above core for the code below them, each the field of its
    // service at the moment of the call (empty while the field is), so that code need not
    // include the services themselves.
    static IGameDataView* GameDataView();
    static const ITutorialState* TutorialState();
    static const IConnectivityState* ConnectivityState();
    static ILocalNotificationsScheduler* LocalNotificationsScheduler();

    // Runs the one-time creation of the process-wide services; later calls do nothing until
    // the next Teardown.
    static void EnsureStaticInit();
    static void ResetCore();
    // Counts ResetCore calls: work begun under one start-up can tell that another one began.
    static std::uint64_t StartUpCount() { return startUps; }
    // The one end of a run, in main and in every test: empties every service and reference
    // here, forgets the scene singletons, the server clock offset and the registered pictures,
    // and drops the device overrides (reachability, clock, culture), so the next start begins
    // from nothing.
    static void Teardown();

private:
    static void StaticInit();
    static inline bool staticInitDone = false;
    static inline std::uint64_t startUps = 0;
};
