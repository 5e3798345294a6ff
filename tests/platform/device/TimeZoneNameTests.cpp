/*
 * Checks that an override replaces the device's time zone name until it is cleared.
 */
#include "platform/device/TimeZoneName.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeZoneNameTest, TheDeviceNamesAZoneAndAnOverrideStandsInUntilCleared)
{
    using platform::device::TimeZoneName;
    // Remembered and not compared with a fixed name, since it differs between machines.
    const std::string own = TimeZoneName::Current();
    EXPECT_FALSE(own.empty());
    TimeZoneName::SetOverride("America/Argentina/Buenos_Aires");
    EXPECT_EQ(TimeZoneName::Current(), "America/Argentina/Buenos_Aires");
    TimeZoneName::SetOverride(std::nullopt);
    EXPECT_EQ(TimeZoneName::Current(), own);
}

} // namespace
