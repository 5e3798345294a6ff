#include "core/util/ApplicationUtils.h"

#include "core/locator/Core.h"
#include "core/locator/ILocalNotificationsScheduler.h"
#include "platform/engine/Application.h"

void ApplicationUtils::Minimize()
{
    if (ILocalNotificationsScheduler* notifications = Core::LocalNotificationsScheduler()) {
        notifications->ScheduleLocalNotificationAfterPausingApp();
    }
    // A desktop has no task to move to the back: the engine's own quit is the way out.
    platform::engine::Application::Current().Quit();
}
