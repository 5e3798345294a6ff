#pragma once

#include <string>

namespace platform::device {
enum class SystemLanguage;
}

class LanguageHelper {
public:
    // The device's language as one of the available language codes.
    static std::string Get2LetterISOCodeFromSystemLanguage();
    static std::string Get2LetterISOCodeFromSystemLanguage(platform::device::SystemLanguage language);
};
