#include "core/util/ApplicationUtils.h"

#include "core/locator/Core.h"
#include "platform/engine/Application.h"
#include "server/notifications/LocalNotificationsManager.h"

void ApplicationUtils::Minimize()
{
    if (Core::localNotificationsManager) {
        Core::localNotificationsManager->ScheduleLocalNotificationAfterPausingApp();
    }
    // A desktop has no task to move to the back: the engine's own quit is the way out.
    platform::engine::Application::Current().Quit();
}
