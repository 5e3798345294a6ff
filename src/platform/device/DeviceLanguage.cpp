/*
 * Turns a locale name into a SystemLanguage by cutting it at its separators and looking the
 * language part up in a table. Current takes the name from the environment and hands it to
 * FromLocaleName, which callers can also use directly. Chinese is settled before the table because
 * its region decides between the simplified and traditional values. A language that is not
 * recognised ends as Unknown.
 */
#include "platform/device/DeviceLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace platform::device {

SystemLanguage DeviceLanguage::Current()
{
    // The search ends at the first non-empty value, so LC_ALL=C gives Unknown even when LANG names
    // a language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return FromLocaleName(value);
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage::FromLocaleName(std::string_view locale)
{
    const auto cut = locale.find_first_of("_-.@");
    std::string language(locale.substr(0, cut));
    // The table's keys are lowercase, so "EN" must become "en". The lambda takes an unsigned char
    // because tolower is undefined for negative values other than EOF.
    std::transform(language.begin(), language.end(), language.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string region;
    // In "de.UTF-8" the cut falls on the dot, so no region is read.
    if (cut != std::string_view::npos && (locale[cut] == '_' || locale[cut] == '-')) {
        // For "pt_BR.UTF-8" cut is 2 and the next stop is 5, so 5 - 2 - 1 = 2 characters give
        // "BR". Without a stop the length is huge and substr clamps it to the end of the text.
        region = std::string(locale.substr(cut + 1, locale.find_first_of(".@", cut + 1) - cut - 1));
    }
    if (language == "zh") {
        if (region == "CN" || region == "SG" || region == "Hans") {
            return SystemLanguage::ChineseSimplified;
        }
        if (region == "TW" || region == "HK" || region == "MO" || region == "Hant") {
            return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::Chinese;
    }
    // Built once, at the first lookup that gets this far. "iw" and "in" are the former codes of
    // "he" and "id", so both spellings must be kept.
    static const std::unordered_map<std::string, SystemLanguage> languages{
        {"af", SystemLanguage::Afrikaans},
        {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},
        {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},
        {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},
        {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},
        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},
        {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian},
        {"sr", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
    };
    const auto found = languages.find(language);
    return found != languages.end() ? found->second : SystemLanguage::Unknown;
}

} // namespace platform::device
