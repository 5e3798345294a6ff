#pragma once

#include <string>

namespace platform::device {
enum class SystemLanguage;
}

namespace platform::text {
class Culture;
}

class LanguageHelper {
public:
    // The device's language as one of the available language codes.
    static std::string Get2LetterISOCodeFromSystemLanguage();
    static std::string Get2LetterISOCodeFromSystemLanguage(platform::device::SystemLanguage language);
    // The formatting conventions of a locale code, English when it names no culture.
    static platform::text::Culture GetCultureInfoForLocale(const std::string& locale);
};
