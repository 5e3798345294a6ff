#pragma once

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

namespace EventSystems {
class IGenericEventSystem;
}

// The service locator: every long-lived service, pool and reachable scene component.
// Process-wide services come from EnsureStaticInit; ResetCore makes anew those of one start-up.
class Core {
public:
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
    static inline std::shared_ptr<NextMatchPreparationUtility> nextMatchPreparationUtility;
    static inline std::shared_ptr<CameraManager> cameraManager;

    // Runs the one-time creation of the process-wide services; later calls do nothing.
    static void EnsureStaticInit();
    static void ResetCore();

private:
    static void StaticInit();
};
