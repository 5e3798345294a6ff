/*
 * Picks a culture from the locale variables at the first request and keeps it in a single slot
 * until it is replaced or reset. Changes to the environment go unseen until Reset empties the
 * slot.
 */
#include "platform/device/DeviceCulture.h"

#include "platform/text/Culture.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace platform::device {

namespace {

std::optional<platform::text::Culture>& Slot()
{
    static std::optional<platform::text::Culture> current;
    return current;
}

platform::Result<platform::text::Culture> FromLocale(std::string_view locale)
{
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
        return platform::Result<platform::text::Culture>::Fail("the locale names no culture");
    }
    // Encoding and modifier go first, then the separator changes: "de_DE.UTF-8@euro" becomes
    // "de_DE", then "de-DE".
    std::string code(locale.substr(0, locale.find_first_of(".@")));
    for (char& c : code) {
        if (c == '_') {
            c = '-';
        }
    }
    return platform::text::Culture::Create(code);
}

} // namespace

std::string_view DeviceCulture::LocaleVariable()
{
    // The first non-empty variable decides even if it names no culture: LC_ALL=C with LANG=de_DE
    // gives the invariant culture.
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

const platform::text::Culture& DeviceCulture::Current()
{
    auto& current = Slot();
    if (!current) {
        current = FromLocale(LocaleVariable()).ValueOr(platform::text::Culture::Invariant());
    }
    return *current;
}

void DeviceCulture::SetCurrent(const platform::text::Culture& culture)
{
    Slot() = culture;
}

void DeviceCulture::Reset()
{
    Slot().reset();
}

} // namespace platform::device
