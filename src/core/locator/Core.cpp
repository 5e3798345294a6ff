#include "core/locator/Core.h"

#include "core/events/GenericEventSystem.h"
#include "core/locator/CameraManager.h"
#include "core/locator/SceneSingletonBase.h"
#include "core/locator/ScheduleTriggerPool.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"

void Core::EnsureStaticInit()
{
    static const bool done = (StaticInit(), true);
    (void)done;
}

void Core::StaticInit()
{
    preferences = std::make_shared<Preferences>();
}

void Core::ResetCore()
{
    EnsureStaticInit();
    Log::ConfigureLogStackTrace();
    events = std::make_shared<EventSystems::GenericEventSystem>();
    scheduleTriggerPool = std::make_shared<ScheduleTriggerPool>();
    cameraManager = std::make_shared<CameraManager>();
    SceneSingletonBase::RenewSubscriptions();
}
