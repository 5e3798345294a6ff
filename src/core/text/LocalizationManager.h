#pragma once

#include "core/text/LocalizationPairs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The translation table of the current language; every user-visible text is asked of it.
class LocalizationManager : public std::enable_shared_from_this<LocalizationManager> {
public:
    static constexpr std::string_view DEFAULT_LANGUAGE_CODE = "en";
    static constexpr std::string_view JSON_LANGUAGES_RELATIVE_PATH = "Languages";

    // The text of `key` in the current table, or `defaultValue` when there is none.
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    void Initialize();
    void RetrieveLanguageFile(std::string_view languageCode);
    void LoadLocalLanguageFile(std::string_view languageCode);
    // Replaces the whole table with a language file's text and announces the change. A text that
    // is not a JSON object changes nothing; keys whose value is not a text are left out. Both are
    // reported under `source`, the file's name.
    void LoadStrings(const std::string& jsonString, std::string_view source = "language text");
    // The table of a language file's text: a blank text is an empty table; anything but one JSON
    // object is none. Keys whose value is not a text are left out, with a warning naming `source`.
    static std::optional<LocalizationPairs> ParseStrings(
        std::string_view jsonString, std::string_view source = "language text");

    static std::string FilterLanguageCodeWithAvailableOnes(std::string_view isoLanguage);
    std::string GetCurrentAvailableLanguageCode() const;
    static std::vector<std::string> AvailableLanguages();

    bool Initialized = false;

private:
    std::unique_ptr<LocalizationPairs> pairs;
    std::uint64_t lastRequest = 0;
};
