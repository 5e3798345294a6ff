/*
 * Keeps the translation table of one language and answers key lookups from it. A requested code is
 * narrowed to an offered language, its JSON file is read asynchronously, and the text is parsed
 * into a fresh table that replaces the old one whole; LanguageUpdated is then triggered so that
 * listeners can redraw. Until a first load succeeds, lookups give the caller's default. The
 * request counter ties a finished read to the call that started it, so outdated reads are dropped.
 */
#include "core/text/LocalizationManager.h"

#include "core/events/GeneralEvents.h"
#include "core/events/IGenericEventSystem.h"
#include "core/locator/Core.h"
#include "core/log/Log.h"
#include "core/settings/Preferences.h"
#include "platform/engine/Bind.h"
#include "platform/json/BoundedParse.h"
#include "server/assets/StreamingAssetsLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

std::string ToLower(std::string_view text)
{
    // The unsigned char parameter below matters: std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::string lower(text);
    std::transform(
        lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsBlankText(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

std::string LocalizationManager::GetString(std::string_view key, std::string_view defaultValue) const
{
    if (key.empty() || !pairs) {
        return std::string(defaultValue);
    }
    // The table's hash and comparison are transparent, so the view is looked up without building a
    // std::string first.
    const auto found = pairs->Translations.find(key);
    return found != pairs->Translations.end() ? found->second : std::string(defaultValue);
}

void LocalizationManager::LoadStrings(const std::string& jsonString, std::string_view source)
{
    auto loaded = ParseStrings(jsonString, source);
    if (!loaded) {
        return;
    }
    pairs = std::make_unique<LocalizationPairs>(std::move(*loaded));
    Initialized = true;
    // Triggered after the table and the flag are set, because listeners look up their texts again
    // while handling the event.
    if (Core::events) {
        Core::events->Trigger<EventSystems::LanguageUpdated>();
    }
}

std::optional<LocalizationPairs> LocalizationManager::ParseStrings(std::string_view jsonString, std::string_view source)
{
    LocalizationPairs loaded;
    // Blank text is not valid JSON, so it is answered before the parser would turn it into a
    // failure.
    if (IsBlankText(jsonString)) {
        return loaded;
    }
    const auto root = platform::json::ParseBounded(jsonString);
    if (!root || !root->is_object()) {
        Log::Warning("[Localization] " + std::string(source) + " is not a JSON object of texts; it is not loaded");
        return std::nullopt;
    }
    for (const auto& [key, value] : root->items()) {
        if (!value.is_string()) {
            Log::Warning(
                "[Localization] " + std::string(source) + ": the key " + key + " is not a text; it is left out");
            continue;
        }
        loaded.Translations.emplace(key, value.get<std::string>());
    }
    return loaded;
}

std::string LocalizationManager::FilterLanguageCodeWithAvailableOnes(std::string_view isoLanguage)
{
    const std::string lower = ToLower(isoLanguage);
    // Only whole codes match, apart from case: "FR" gives "fr", while "pt-BR" equals no entry and
    // gives "en".
    for (const auto& code : AvailableLanguages()) {
        if (code == lower) {
            return code;
        }
    }
    return std::string(DEFAULT_LANGUAGE_CODE);
}

std::string LocalizationManager::GetCurrentAvailableLanguageCode() const
{
    // Without preferences the code is empty, matches no language and ends as the default.
    const std::string stored = Core::preferences ? Core::preferences->Get(Preferences::PrefKey::USER_LANGUAGE) : "";
    return FilterLanguageCodeWithAvailableOnes(stored);
}

std::vector<std::string> LocalizationManager::AvailableLanguages()
{
    return {"de", "en", "es", "fr", "it", "pt"};
}

void LocalizationManager::Initialize()
{
    // Starts with the default whatever language is stored; the stored one is loaded by passing its
    // code to RetrieveLanguageFile.
    LoadLocalLanguageFile(DEFAULT_LANGUAGE_CODE);
}

void LocalizationManager::RetrieveLanguageFile(std::string_view languageCode)
{
    LoadLocalLanguageFile(FilterLanguageCodeWithAvailableOnes(languageCode));
}

void LocalizationManager::LoadLocalLanguageFile(std::string_view languageCode)
{
    // Filtering a second time leaves an offered code unchanged, and keeps direct callers from
    // asking for a file outside the list.
    const std::string fileName = FilterLanguageCodeWithAvailableOnes(languageCode) + ".json";
    const auto loader = Core::streamingAssetsLoader;
    if (!loader) {
        Log::Warning("[Localization] No asset loader to read " + fileName);
        return;
    }
    // Reads run side by side on workers and may finish in any order: only the language asked for
    // last may replace the table, or a slow earlier file would undo the player's choice.
    const std::uint64_t request = ++lastRequest;
    // A manager replaced in Core meanwhile no longer takes the text.
    loader->LoadJsonAsynch(std::string(JSON_LANGUAGES_RELATIVE_PATH), fileName,
        platform::engine::BindToOwner(weak_from_this(),
            [this, request, source = std::string(JSON_LANGUAGES_RELATIVE_PATH) + "/" + fileName](
                const std::string& text) {
                // If "de" was request 1 and "fr" request 2, a late "de" text finds lastRequest at
                // 2 and is ignored.
                if (request == lastRequest) LoadStrings(text, source);
            }));
}
