/*
 * Constructs a pool whose triggers all start out null.
 */
#include "core/locator/ScheduleTriggerPool.h"

#include "core/locator/IScheduleTrigger.h"

ScheduleTriggerPool::ScheduleTriggerPool() = default;
