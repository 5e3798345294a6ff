/*
 * Declares typed access to values that outlive the process, addressed by PrefKey. The typed pairs
 * share the same stored text, so a key must be written and read with the same type: a date read by
 * GetInt gives 0. Two stores sit behind one interface, and the caller does not see which one holds
 * a key.
 */
#pragma once

#include "core/time/DateTime.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {
class KeyValueStore;
class ICredentialStore;
} // namespace platform::storage

// The client's persistent settings and remembered facts, kept as texts under the names of PrefKey.
// Every write is committed at once (or, while another process holds the file, as soon as it lets
// go, reading back meanwhile); the sign-in token lives in the protected credential store.
class Preferences {
public:
    // The numbers index the name table in the source file. Add a key at the end with the next
    // number, and its name at the same place there.
    enum class PrefKey {
        UNDEFINED = 0,
        USER_NAME = 1,
        USER_ID = 2,
        IS_REGISTERED_USER = 3,
        OAUTH_TOKEN = 4,
        IS_USER_LOGGED = 5,
        USER_LANGUAGE = 6,
        GAME_LAUNCH_TIMES = 7,
        UPDATE_SUGGESTED = 8,
        USER_LOGIN_SUGGESTED = 9,
        PUSH_NOTIFICATIONS = 10,
        LAST_SYNCH_TIME = 11,
        SOUND_SFX_ENABLED = 12,
        SOUND_BGM_ENABLED = 13,
        CURRENT_TUTORIAL_STEP = 14,
        SHOULD_SHOW_TUTORIAL = 15,
        VIBRATION_ENABLED = 16,
        CUSTOMIZED_TEAM_NAME = 17,
        CUSTOMIZED_USER_NAME = 18,
        AUCTION_PLAYERS_BIDDED = 19,
        GOOGLE_PLAY_GAMES_SIGNED_IN = 20,
        GAME_CENTER_SIGNED_IN = 21,
        FACEBOOK_SIGNED_IN = 22,
        LAST_START_TIME = 23,
        CURRENT_FTUE_STEP = 24,
        LAST_PROMISES_OFFER_DATE = 25,
        LAST_TEAM_LEVEL = 26,
        TIMES_RATE_APP_POPUP_SHOWN = 27,
        TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN = 28,
        USER_ALREADY_RATED = 29,
        FIREBASE_DEVICE_REGISTRATION_TOKEN = 30,
        CLIENT_FIRST_VERSION_CODE = 31,
        FORCE_REGISTER_AFTER_FIRST_LAUNCH = 32,
        NEXT_DAILY_REWARD_NOTIFICATION_TIME = 33,
        CURRENT_SEASON_END_DATE = 34,
        SEASON_CUP_ENDED_NOTIFIED = 35,
        SEASON_LEAGUE_ENDED_NOTIFIED = 36,
        SHOULD_NOTIFY_LEVEL_UP = 37,
        IS_TEST_USER = 38,
        NEXT_SCOUTING_AT_DATE = 39,
        NEXT_DAILY_PLAYER_OFFER_AT_DATE = 40,
        STADIUM_BUILDING_STARTED = 41,
        LAST_NOTIFIED_MATCH_ID = 42,
        TUTORIAL_SUBMITED_TEAM_NAME = 43,
        VIDEO_ADS_COUNT = 44,
        LAST_VIDEO_AD_DATE = 45,
    };

    // The store of the user's data folder.
    Preferences();
    Preferences(std::unique_ptr<platform::storage::KeyValueStore> store,
        std::unique_ptr<platform::storage::ICredentialStore> credentials);
    // Defined in the source file, since the unique_ptr members cannot delete types that are only
    // forward-declared here.
    ~Preferences();
    // The deleted copies also rule out moves, so an instance stays where it was made and is shared
    // by pointer or reference.
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    static std::string_view KeyName(PrefKey key);

    void Set(PrefKey key, std::string_view value);
    std::string Get(PrefKey key);
    void SetBool(PrefKey key, bool value);
    bool GetBool(PrefKey key);
    void SetInt(PrefKey key, int value);
    int GetInt(PrefKey key);
    void SetDateTime(PrefKey key, DateTime value);
    DateTime GetDateTime(PrefKey key);
    void SetList(PrefKey key, const std::vector<std::string>& value);
    std::vector<std::string> GetList(PrefKey key);

    // Call once for each display of the loading scene, since each call can raise the launch count.
    void GameLoadingSceneDisplayed();
    void ResetUserSettings();
    void ResetDefaultsForTeamRecoveryOnLogin();
    void ResetDefaults();

private:
    platform::storage::ICredentialStore& Credentials();

    // Must stay above store: members are initialised in this order, and the default constructor
    // builds the store's path from it.
    std::filesystem::path dataFolder;
    std::unique_ptr<platform::storage::KeyValueStore> store;
    // May be null until Credentials() opens it, so go through that method.
    std::unique_ptr<platform::storage::ICredentialStore> credentials;
};
