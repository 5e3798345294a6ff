#pragma once

#include <string_view>

namespace platform::text {
class Culture;
}

namespace platform::device {

// The culture numbers and dates are shown in: the device's locale (LC_ALL, LC_NUMERIC, LANG),
// the invariant culture when that names none. Main thread only.
class DeviceCulture {
public:
    static const platform::text::Culture& Current();
    static void SetCurrent(const platform::text::Culture& culture);
    // Back to the device's locale, read again on the next use.
    static void Reset();
    // "de_DE.UTF-8" is "de-DE"; "C" and "POSIX" name no culture.
    static std::string_view LocaleVariable();
};

} // namespace platform::device
