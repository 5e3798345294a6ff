/*
 * Hands the action over to the default tween manager, which times it.
 */
#include "core/util/DelayHelper.h"

#include "platform/tween/TweenManager.h"

void DelayHelper::DelayedExecution(float delay, std::function<void()> action)
{
    platform::tween::TweenManager::Default().DelayedCall(delay, std::move(action));
}
