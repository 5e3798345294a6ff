/*
 * Maps the device language to an upper-case two-letter code and a locale string to a culture, with
 * English as the fallback in both. The language code passes through LocalizationManager's filter
 * before it is returned, so the result can differ from the table. The two lookups are independent
 * and keep no state besides the constant table.
 */
#include "core/text/LanguageHelper.h"

#include "core/log/Log.h"
#include "core/text/LocalizationManager.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/text/Culture.h"

#include <unordered_map>

using platform::device::SystemLanguage;

std::string LanguageHelper::Get2LetterISOCodeFromSystemLanguage()
{
    return Get2LetterISOCodeFromSystemLanguage(platform::device::DeviceLanguage::Current());
}

std::string LanguageHelper::Get2LetterISOCodeFromSystemLanguage(SystemLanguage language)
{
    // Built once, on the first call. Hebrew and Indonesian carry the older codes IW and IN rather
    // than HE and ID, so code that compares the results must expect these spellings.
    static const std::unordered_map<SystemLanguage, const char*> codes{
        {SystemLanguage::Afrikaans, "AF"},
        {SystemLanguage::Arabic, "AR"},
        {SystemLanguage::Basque, "EU"},
        {SystemLanguage::Belarusian, "BY"},
        {SystemLanguage::Bulgarian, "BG"},
        {SystemLanguage::Catalan, "CA"},
        {SystemLanguage::Chinese, "ZH"},
        {SystemLanguage::Czech, "CS"},
        {SystemLanguage::Danish, "DA"},
        {SystemLanguage::Dutch, "NL"},
        {SystemLanguage::English, "EN"},
        {SystemLanguage::Estonian, "ET"},
        {SystemLanguage::Faroese, "FO"},
        {SystemLanguage::Finnish, "FI"},
        {SystemLanguage::French, "FR"},
        {SystemLanguage::German, "DE"},
        {SystemLanguage::Greek, "EL"},
        {SystemLanguage::Hebrew, "IW"},
        {SystemLanguage::Hungarian, "HU"},
        {SystemLanguage::Icelandic, "IS"},
        {SystemLanguage::Indonesian, "IN"},
        {SystemLanguage::Italian, "IT"},
        {SystemLanguage::Japanese, "JA"},
        {SystemLanguage::Korean, "KO"},
        {SystemLanguage::Latvian, "LV"},
        {SystemLanguage::Lithuanian, "LT"},
        {SystemLanguage::Norwegian, "NO"},
        {SystemLanguage::Polish, "PL"},
        {SystemLanguage::Portuguese, "PT"},
        {SystemLanguage::Romanian, "RO"},
        {SystemLanguage::Russian, "RU"},
        {SystemLanguage::SerboCroatian, "SH"},
        {SystemLanguage::Slovak, "SK"},
        {SystemLanguage::Slovenian, "SL"},
        {SystemLanguage::Spanish, "ES"},
        {SystemLanguage::Swedish, "SV"},
        {SystemLanguage::Thai, "TH"},
        {SystemLanguage::Turkish, "TR"},
        {SystemLanguage::Ukrainian, "UK"},
        {SystemLanguage::Vietnamese, "VI"},
    };
    // A language missing from the table becomes EN, and that fallback goes through the filter like
    // any other code.
    const auto found = codes.find(language);
    return LocalizationManager::FilterLanguageCodeWithAvailableOnes(found != codes.end() ? found->second : "EN");
}

platform::text::Culture LanguageHelper::GetCultureInfoForLocale(const std::string& locale)
{
    // Created before the locale is looked at, because both fallbacks return it; every call
    // therefore relies on "en" being a culture that can be created.
    const platform::text::Culture english = platform::text::Culture::Create("en").Value();
    if (locale.empty()) {
        return english;
    }
    if (auto culture = platform::text::Culture::Create(locale)) {
        return *culture;
    }
    // Only a non-empty locale that names no culture is logged; an empty one falls back to English
    // silently.
    Log::Warning(
        "[LanguageHelper] Could not create CultureInfo for " + locale + ". Returning 'en'\nCulture is not supported.");
    return english;
}
