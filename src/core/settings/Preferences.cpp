/*
 * Stores typed values as texts and reads them back. The bool, int, date and list accessors convert
 * and then go through Set and Get, which alone choose between the ordinary store and the
 * credential store that holds the sign-in token. Reading reports no error to the caller: a missing
 * or unreadable value becomes an empty, false, zero or minimum one. The launch counter links
 * GameLoadingSceneDisplayed and ResetDefaults, since a count of 0 makes the next loading scene set
 * up a first launch.
 */
#include "core/settings/Preferences.h"

#include "core/log/Log.h"
#include "core/settings/StoredDateFormat.h"
#include "platform/device/LocalClock.h"
#include "platform/json/BoundedParse.h"
#include "platform/storage/ICredentialStore.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/UserDataFolder.h"

#include <array>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>

using PrefKey = Preferences::PrefKey;

namespace {

// Indexed by the number of the PrefKey, so order and length must match the enum. The names are the
// keys in the store: renaming one orphans what users have saved, and swapping two exchanges their
// values. A forgotten entry still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, 46> KEY_NAMES = {
    "UNDEFINED",
    "USER_NAME",
    "USER_ID",
    "IS_REGISTERED_USER",
    "OAUTH_TOKEN",
    "IS_USER_LOGGED",
    "USER_LANGUAGE",
    "GAME_LAUNCH_TIMES",
    "UPDATE_SUGGESTED",
    "USER_LOGIN_SUGGESTED",
    "PUSH_NOTIFICATIONS",
    "LAST_SYNCH_TIME",
    "SOUND_SFX_ENABLED",
    "SOUND_BGM_ENABLED",
    "CURRENT_TUTORIAL_STEP",
    "SHOULD_SHOW_TUTORIAL",
    "VIBRATION_ENABLED",
    "CUSTOMIZED_TEAM_NAME",
    "CUSTOMIZED_USER_NAME",
    "AUCTION_PLAYERS_BIDDED",
    "GOOGLE_PLAY_GAMES_SIGNED_IN",
    "GAME_CENTER_SIGNED_IN",
    "FACEBOOK_SIGNED_IN",
    "LAST_START_TIME",
    "CURRENT_FTUE_STEP",
    "LAST_PROMISES_OFFER_DATE",
    "LAST_TEAM_LEVEL",
    "TIMES_RATE_APP_POPUP_SHOWN",
    "TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN",
    "USER_ALREADY_RATED",
    "FIREBASE_DEVICE_REGISTRATION_TOKEN",
    "CLIENT_FIRST_VERSION_CODE",
    "FORCE_REGISTER_AFTER_FIRST_LAUNCH",
    "NEXT_DAILY_REWARD_NOTIFICATION_TIME",
    "CURRENT_SEASON_END_DATE",
    "SEASON_CUP_ENDED_NOTIFIED",
    "SEASON_LEAGUE_ENDED_NOTIFIED",
    "SHOULD_NOTIFY_LEVEL_UP",
    "IS_TEST_USER",
    "NEXT_SCOUTING_AT_DATE",
    "NEXT_DAILY_PLAYER_OFFER_AT_DATE",
    "STADIUM_BUILDING_STARTED",
    "LAST_NOTIFIED_MATCH_ID",
    "TUTORIAL_SUBMITED_TEAM_NAME",
    "VIDEO_ADS_COUNT",
    "LAST_VIDEO_AD_DATE",
};

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A 32-bit integer with optional surrounding blanks and sign and leading zeros.
std::optional<int> ParseInteger(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // Checked after each digit, so the sum cannot overflow however long the text is. The limit
        // is one above INT_MAX to let the digits of -2147483648 through.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    // Now that the sign is known, 2147483648 is refused while -2147483648 passes.
    if (value > INT_MAX || value < INT_MIN) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace

// dataFolder is declared before store and so is ready when the file path is built from it.
// credentials stays null until Credentials() needs it.
Preferences::Preferences()
    : dataFolder(platform::storage::UserDataFolder()),
      store(std::make_unique<platform::storage::KeyValueStore>(dataFolder / "preferences.sqlite"))
{}

// Takes over both stores. dataFolder stays empty here, so pass a non-null credentials:
// Credentials() would otherwise open the default one with that empty path. store is used unchecked
// and must not be null.
Preferences::Preferences(std::unique_ptr<platform::storage::KeyValueStore> store,
    std::unique_ptr<platform::storage::ICredentialStore> credentials)
    : store(std::move(store)), credentials(std::move(credentials))
{}

Preferences::~Preferences() = default;

std::string_view Preferences::KeyName(PrefKey key)
{
    const auto index = static_cast<std::size_t>(key);
    return index < KEY_NAMES.size() ? KEY_NAMES[index] : std::string_view{};
}

platform::storage::ICredentialStore& Preferences::Credentials()
{
    // Opened on first use: finding out whether a keyring answers costs a round trip on the bus.
    if (!credentials) {
        credentials = platform::storage::ICredentialStore::OpenDefault(dataFolder);
    }
    return *credentials;
}

// A failed write is only logged; the caller gets no sign of it.
void Preferences::Set(PrefKey key, std::string_view value)
{
    const auto written
        = key == PrefKey::OAUTH_TOKEN ? Credentials().Write(KeyName(key), value) : store->Set(KeyName(key), value);
    if (!written) {
        Log::Warning("[PREFERENCES] The key " + std::string(KeyName(key))
            + " could not be stored: " + written.GetError().message);
    }
}

// A missing key, a stored empty text and a failed credential read all come back as an empty text.
std::string Preferences::Get(PrefKey key)
{
    std::optional<std::string> value;
    if (key == PrefKey::OAUTH_TOKEN) {
        if (auto read = Credentials().Read(KeyName(key))) {
            value = std::move(read).Value();
        }
    } else {
        value = store->Get(KeyName(key));
    }
    if (!value) {
        Log::DebugInfo("[PREFERENCES] The key " + std::string(KeyName(key))
            + " does not exist in the preferences store, a default value is returned");
        return {};
    }
    return *value;
}

void Preferences::SetBool(PrefKey key, bool value)
{
    Set(key, value ? "1" : "0");
}

// True only for the number 1: " 01 " counts, while 2, the word true or a missing key give false.
bool Preferences::GetBool(PrefKey key)
{
    return ParseInteger(Get(key)) == 1;
}

void Preferences::SetInt(PrefKey key, int value)
{
    Set(key, std::to_string(value));
}

// A result of 0 can mean stored, missing or unreadable.
int Preferences::GetInt(PrefKey key)
{
    return ParseInteger(Get(key)).value_or(0);
}

void Preferences::SetDateTime(PrefKey key, DateTime value)
{
    Set(key, StoredDateFormat::Format(value));
}

DateTime Preferences::GetDateTime(PrefKey key)
{
    return StoredDateFormat::Parse(Get(key)).value_or(DATE_TIME_MIN_VALUE);
}

void Preferences::SetList(PrefKey key, const std::vector<std::string>& value)
{
    // Compact JSON. The replace handler swaps invalid UTF-8 for the replacement character, where
    // the default one would throw.
    Set(key, nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::vector<std::string> Preferences::GetList(PrefKey key)
{
    const auto parsed = platform::json::ParseBounded(Get(key));
    std::vector<std::string> list;
    if (!parsed || !parsed->is_array()) {
        return list;
    }
    for (const auto& element : *parsed) {
        // All or nothing: one element that is not a string empties the result, so ["a", 1] gives
        // no entries at all.
        if (!element.is_string()) {
            return {};
        }
        list.push_back(element.get<std::string>());
    }
    return list;
}

// Counts loading scenes, but holds still while the tutorial is pending. From 0, the first call
// stores 1 and turns the tutorial on; further calls leave 1 until SHOULD_SHOW_TUTORIAL is cleared,
// and the next one stores 2.
void Preferences::GameLoadingSceneDisplayed()
{
    const int launchTimes = GetInt(PrefKey::GAME_LAUNCH_TIMES);
    if (launchTimes == 0) {
        SetBool(PrefKey::SHOULD_SHOW_TUTORIAL, true);
        SetBool(PrefKey::IS_REGISTERED_USER, false);
        Set(PrefKey::TUTORIAL_SUBMITED_TEAM_NAME, "");
        SetInt(PrefKey::GAME_LAUNCH_TIMES, 1);
        ResetUserSettings();
        return;
    }
    if (GetBool(PrefKey::SHOULD_SHOW_TUTORIAL)) {
        return;
    }
    SetInt(PrefKey::GAME_LAUNCH_TIMES, launchTimes + 1);
}

void Preferences::ResetUserSettings()
{
    SetBool(PrefKey::PUSH_NOTIFICATIONS, true);
    SetBool(PrefKey::SOUND_SFX_ENABLED, true);
    SetBool(PrefKey::SOUND_BGM_ENABLED, true);
    SetBool(PrefKey::VIBRATION_ENABLED, true);
}

void Preferences::ResetDefaultsForTeamRecoveryOnLogin()
{
    SetDateTime(PrefKey::NEXT_DAILY_REWARD_NOTIFICATION_TIME, DATE_TIME_MIN_VALUE);
}

// Each key is written on its own, with no transaction around them. USER_LANGUAGE,
// FIREBASE_DEVICE_REGISTRATION_TOKEN, CLIENT_FIRST_VERSION_CODE and the two video ad keys keep
// their values. SHOULD_SHOW_TUTORIAL and TUTORIAL_SUBMITED_TEAM_NAME are also left, but the next
// GameLoadingSceneDisplayed rewrites them because the launch count is 0.
void Preferences::ResetDefaults()
{
    Set(PrefKey::USER_NAME, "");
    Set(PrefKey::USER_ID, "");
    SetBool(PrefKey::IS_REGISTERED_USER, false);
    Set(PrefKey::OAUTH_TOKEN, "");
    SetBool(PrefKey::IS_USER_LOGGED, false);
    SetInt(PrefKey::GAME_LAUNCH_TIMES, 0);
    SetBool(PrefKey::UPDATE_SUGGESTED, false);
    SetBool(PrefKey::USER_LOGIN_SUGGESTED, false);
    // The one date set to the present instead of the minimum.
    SetDateTime(PrefKey::LAST_SYNCH_TIME, platform::device::LocalClock::Now());
    SetInt(PrefKey::CURRENT_TUTORIAL_STEP, 0);
    SetBool(PrefKey::CUSTOMIZED_TEAM_NAME, false);
    Set(PrefKey::CUSTOMIZED_USER_NAME, "");
    Set(PrefKey::AUCTION_PLAYERS_BIDDED, "");
    SetBool(PrefKey::GOOGLE_PLAY_GAMES_SIGNED_IN, false);
    SetBool(PrefKey::GAME_CENTER_SIGNED_IN, false);
    SetBool(PrefKey::FACEBOOK_SIGNED_IN, false);
    SetDateTime(PrefKey::LAST_START_TIME, DATE_TIME_MIN_VALUE);
    SetInt(PrefKey::CURRENT_FTUE_STEP, 0);
    SetDateTime(PrefKey::LAST_PROMISES_OFFER_DATE, DATE_TIME_MIN_VALUE);
    SetInt(PrefKey::LAST_TEAM_LEVEL, 1);
    SetInt(PrefKey::TIMES_RATE_APP_POPUP_SHOWN, 0);
    SetInt(PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN, 0);
    SetBool(PrefKey::USER_ALREADY_RATED, false);
    SetBool(PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH, false);
    SetDateTime(PrefKey::NEXT_DAILY_REWARD_NOTIFICATION_TIME, DATE_TIME_MIN_VALUE);
    SetDateTime(PrefKey::CURRENT_SEASON_END_DATE, DATE_TIME_MIN_VALUE);
    SetBool(PrefKey::SEASON_CUP_ENDED_NOTIFIED, false);
    SetBool(PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED, false);
    SetBool(PrefKey::SHOULD_NOTIFY_LEVEL_UP, false);
    SetBool(PrefKey::IS_TEST_USER, false);
    SetDateTime(PrefKey::NEXT_SCOUTING_AT_DATE, DATE_TIME_MIN_VALUE);
    SetDateTime(PrefKey::NEXT_DAILY_PLAYER_OFFER_AT_DATE, DATE_TIME_MIN_VALUE);
    SetBool(PrefKey::STADIUM_BUILDING_STARTED, false);
    Set(PrefKey::LAST_NOTIFIED_MATCH_ID, "");
    ResetUserSettings();
}
