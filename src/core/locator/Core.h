#pragma once

#include "platform/engine/Ref.h"

#include <cstdint>
#include <memory>
#include <string_view>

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
class IToastMessages;
class ITutorialState;
class IConnectivityState;
class ILocalNotificationsScheduler;
class ILineUpSynchronization;
class IRealtimeDatabase;
class IAuctionCloser;

namespace EventSystems {
class IGenericEventSystem;
}

namespace LiveMatchCore {
class LiveMatchManagerNew;
}

// Every field of Core in declaration order: OWNED(type, name) for a service or pool Core owns,
// SCENE(type, name) for a scene component it reaches by a weak reference, which reads empty once
// the component is destroyed. The fields are declared from this list and ForEachField walks it,
// so Teardown and its test reach every field there is.
#define CLUB_CORE_FIELDS(OWNED, SCENE)                                                                                 \
    OWNED(Preferences, preferences)                                                                                    \
    OWNED(IAnalyticsManager, analiticsManager)                                                                         \
    OWNED(AnalyticsScreenViews, analyticsScreenViews)                                                                  \
    OWNED(IPurchaser, purchaseManager)                                                                                 \
    OWNED(ISocialNetwork, socialManager)                                                                               \
    OWNED(ISocialNetwork, facebookManager)                                                                             \
    OWNED(PlayersSquadLimitProxy, playersSquadLimitProxy)                                                              \
    OWNED(EconomyBalancePurchaseProxy, economyBalancePurchaseProxy)                                                    \
    OWNED(RealtimeDatabase, realtimeDatabase)                                                                          \
    OWNED(SeasonHelper, seasonHelper)                                                                                  \
    OWNED(UIAlertStateHelper, uiAlertStateHelper)                                                                      \
    OWNED(EventSystems::IGenericEventSystem, events)                                                                   \
    OWNED(IConfiguration, configuration)                                                                               \
    OWNED(LocalizationManager, localizationManager)                                                                    \
    OWNED(ScheduleTriggerPool, scheduleTriggerPool)                                                                    \
    OWNED(DateUtils, dateUtils)                                                                                        \
    OWNED(IUserManager, userManager)                                                                                   \
    OWNED(LocalNotificationsManager, localNotificationsManager)                                                        \
    OWNED(::GameData, GameData)                                                                                        \
    OWNED(::DataReceiverPool, DataReceiverPool)                                                                        \
    OWNED(::DeserializerPool, DeserializerPool)                                                                        \
    SCENE(HardwareBackButtonBehavior, hardwareBackButtonBehavior)                                                      \
    SCENE(PopupManager, popupManager)                                                                                  \
    SCENE(ApiExecutor, apiExecutor)                                                                                    \
    SCENE(ContextInfoBehaviour, contextInfo)                                                                           \
    SCENE(TutorialManager, tutorialManager)                                                                            \
    SCENE(ConnectivityManager, connectivityManager)                                                                    \
    SCENE(PaginationInterface, pagination)                                                                             \
    SCENE(StreamingAssetsLoader, streamingAssetsLoader)                                                                \
    SCENE(PlayerPlateManager, playerPlateManager)                                                                      \
    SCENE(ToastController, toastController)                                                                            \
    SCENE(ImageInteractor, imageInteractor)                                                                            \
    SCENE(PlayerServerSynchronization, playerServerSynchronization)                                                    \
    SCENE(LiveMatchCore::LiveMatchManagerNew, liveMatchManager)                                                        \
    SCENE(NotificationsManager, notifications)                                                                         \
    SCENE(SoundManager, soundManager)                                                                                  \
    SCENE(VideoAdManager, videoAdManager)                                                                              \
    SCENE(AssetBundleManager, assetBundleManager)                                                                      \
    SCENE(NotificationsInboxActionHandler, notificationsInboxActionHandler)                                            \
    SCENE(EconomyParticlesPool, economyParticlesPool)                                                                  \
    SCENE(PlatePositioner, platePositioner)                                                                            \
    SCENE(DragPropagationReference, dragPropagationReference)                                                          \
    SCENE(NextMatchHeaderController, homeNextMatchController)                                                          \
    OWNED(NextMatchPreparationUtility, nextMatchPreparationUtility)                                                    \
    OWNED(CameraManager, cameraManager)

// The service locator: every long-lived service, pool and reachable scene component.
// Process-wide services come from EnsureStaticInit; ResetCore makes anew those of one start-up;
// Teardown empties every field of CLUB_CORE_FIELDS. The services are made in
// server/composition/CoreComposition.cpp, the one file that names every implementation.
class Core {
public:
    template <class T>
    using Ref = platform::engine::Ref<T>;

#define CLUB_CORE_OWNED_FIELD(type, name) static inline std::shared_ptr<type> name;
#define CLUB_CORE_SCENE_FIELD(type, name) static inline Ref<type> name;
    CLUB_CORE_FIELDS(CLUB_CORE_OWNED_FIELD, CLUB_CORE_SCENE_FIELD)
#undef CLUB_CORE_OWNED_FIELD
#undef CLUB_CORE_SCENE_FIELD

    // Calls visit(name, field) on every field, in declaration order; a field is a
    // std::shared_ptr or a Ref.
    template <class Visit>
    static void ForEachField(Visit&& visit)
    {
#define CLUB_CORE_VISIT_FIELD(type, name) visit(std::string_view(#name), name);
        CLUB_CORE_FIELDS(CLUB_CORE_VISIT_FIELD, CLUB_CORE_VISIT_FIELD)
#undef CLUB_CORE_VISIT_FIELD
    }

    // Narrow views of the services above core for the code below them, each the field of its
    // service at the moment of the call (empty while the field is), so that code need not
    // include the services themselves.
    static IGameDataView* GameDataView();
    static IToastMessages* ToastMessages();
    static const ITutorialState* TutorialState();
    static IConnectivityState* ConnectivityState();
    static ILocalNotificationsScheduler* LocalNotificationsScheduler();
    static ILineUpSynchronization* LineUpSynchronization();
    static IRealtimeDatabase* RealtimeDatabaseView();
    // A new close-request sender for one auction; main thread only.
    static std::unique_ptr<IAuctionCloser> MakeAuctionCloser();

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

#undef CLUB_CORE_FIELDS
