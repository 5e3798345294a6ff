/*
 * Keeps one shared clearing callback, where a new one replaces the earlier, and runs it on request
 * if present.
 */
#include "competitions/season/UserLeaguesCache.h"

#include <utility>

void UserLeaguesCache::SetClearing(std::function<void()> newClearing)
{
    clearing = std::move(newClearing);
}

void UserLeaguesCache::ClearAll()
{
    if (clearing) {
        clearing();
    }
}
