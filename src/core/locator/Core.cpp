#include "core/locator/Core.h"

#include "core/events/GenericEventSystem.h"
#include "core/locator/CameraManager.h"
#include "core/locator/SceneSingletonBase.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/log/Log.h"
#include "core/settings/ConfigurationImpl.h"
#include "core/settings/Preferences.h"
#include "core/time/DateUtils.h"
#include "server/analytics/AnalyticsManagerImpl.h"
#include "server/analytics/AnalyticsScreenViews.h"
#include "server/api/DataReceiverPool.h"
#include "server/api/DeserializerPool.h"

void Core::EnsureStaticInit()
{
    static const bool done = (StaticInit(), true);
    (void)done;
}

void Core::StaticInit()
{
    preferences = std::make_shared<Preferences>();
    analiticsManager = std::make_shared<AnalyticsManagerImpl>();
    analyticsScreenViews = std::make_shared<AnalyticsScreenViews>();
    DataReceiverPool = std::make_shared<::DataReceiverPool>();
    DeserializerPool = std::make_shared<::DeserializerPool>();
}

void Core::ResetCore()
{
    EnsureStaticInit();
    Log::ConfigureLogStackTrace();
    events = std::make_shared<EventSystems::GenericEventSystem>();
    configuration = std::make_shared<ConfigurationImpl>();
    scheduleTriggerPool = std::make_shared<ScheduleTriggerPool>();
    dateUtils = std::make_shared<DateUtils>();
    cameraManager = std::make_shared<CameraManager>();
    SceneSingletonBase::RenewSubscriptions();
}
