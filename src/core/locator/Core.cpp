/*
 * Starts and ends the life of the process-wide services. Teardown also resets state kept outside
 * Core, so that a later EnsureStaticInit starts afresh.
 */
#include "core/locator/Core.h"

#include "core/locator/SceneSingletonBase.h"
#include "core/time/DateUtils.h"
#include "platform/device/DeviceCulture.h"
#include "platform/device/LocalClock.h"
#include "platform/device/Reachability.h"
#include "platform/device/TimeZoneName.h"
#include "platform/json/UnknownEnumValues.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/services/CloudDependencies.h"
#include "platform/services/CrashReporter.h"

void Core::EnsureStaticInit()
{
    if (staticInitDone) return;
    // Set before the call, so a nested EnsureStaticInit made from within StaticInit returns at
    // once.
    staticInitDone = true;
    StaticInit();
}

void Core::Teardown()
{
    platform::services::CrashReporter::ForgetUserId();
    // Scene singletons first: their instances are scene objects that may still point at services.
    SceneSingletonBase::ForgetAll();
    // Gives up Core's share in declaration order; a service that is still held elsewhere outlives
    // this line.
    ForEachField([](std::string_view, auto& field) { field = {}; });
    // Left set, it would make the next EnsureStaticInit return without creating anything.
    staticInitDone = false;
    DateUtils::serverDiff = DateUtils::TimeSpan{0};
    platform::device::Reachability::SetOverride(std::nullopt);
    platform::device::LocalClock::SetSource({});
    platform::device::DeviceCulture::Reset();
    platform::render::SpriteRegistry::Shared().Clear();
    platform::device::TimeZoneName::SetOverride(std::nullopt);
    platform::services::CloudDependencies::SetOverride(std::nullopt);
    platform::json::UnknownEnumValues::Forget();
}
