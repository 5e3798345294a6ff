/*
 * Returns the override when one is set, otherwise asks ICU for its default zone at each call. The
 * override may be set and read from different threads.
 */
#include "platform/device/TimeZoneName.h"

#include <memory>
#include <mutex>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace platform::device {

namespace {

std::mutex& OverrideMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<std::string>& OverrideValue()
{
    static std::optional<std::string> value;
    return value;
}

} // namespace

std::string TimeZoneName::Current()
{
    {
        // The enclosing block releases the lock before ICU is asked.
        const std::lock_guard lock(OverrideMutex());
        if (OverrideValue()) {
            return *OverrideValue();
        }
    }
    // createDefault gives the caller a new object to delete.
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString id;
    if (zone) {
        zone->getID(id);
    }
    std::string name;
    id.toUTF8String(name);
    return name;
}

void TimeZoneName::SetOverride(std::optional<std::string> name)
{
    const std::lock_guard lock(OverrideMutex());
    OverrideValue() = std::move(name);
}

} // namespace platform::device
