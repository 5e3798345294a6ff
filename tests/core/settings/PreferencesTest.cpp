/*
 * Checks how preferences turn flags, numbers, lists and dates into stored text and back, what the
 * reset and launch-count calls write, and where the sign-in token ends up. Most tests go through
 * the global instance from the fixture and open a second one where a value must be shown to come
 * from storage, not memory. Tests that touch logging capture stderr around the calls. The ICU
 * default locale is state of the whole process, so it is saved before each test and put back after
 * it.
 */
#include "support/CoreFixture.h"

#include "core/locator/Core.h"
#include "core/settings/Preferences.h"
#include "platform/storage/FileCredentialStore.h"
#include "platform/storage/KeyValueStore.h"

#include <climits>
#include <sys/stat.h>
#include <unicode/locid.h>

using PrefKey = Preferences::PrefKey;
using namespace std::chrono;

namespace {

constexpr const char* TOKEN = "eyJhbGciOiJSUzI1NiJ9.the-sign-in-token";

class PreferencesTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        savedCulture = icu::Locale::getDefault();
    }

    // The locale is restored here and not at the end of a test body, so that a failed assertion
    // that leaves the body early cannot pass a foreign culture on to the next test.
    void TearDown() override
    {
        SetCulture(savedCulture);
        CoreFixture::TearDown();
    }

    // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
    // carries on.
    static void SetCulture(const icu::Locale& culture)
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(culture, status);
        ASSERT_TRUE(U_SUCCESS(status));
    }

    Preferences& prefs() { return *Core::preferences; }

private:
    icu::Locale savedCulture;
};

// The parts are read as local calendar time with no time zone applied, so the expected values are
// the same on every machine.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0)
{
    return DateTime{local_days{year{y} / mo / d}} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

TEST_F(PreferencesTest, FlagsAndIntegersReadFromStoredText)
{
    struct Case {
        const char* stored; // nullptr: never written
        bool flag;
        int number;
    };
    // Each text is read both ways. The flag is true just where the number is exactly 1, so "2"
    // gives false and 2. Blanks around the number and a plus sign are accepted, but "1.0" and "1
    // 1" give 0 because text is left over. "2147483648" is one above INT_MAX and gives 0, neither
    // wrapped nor clamped.
    const Case cases[] = {
        {nullptr, false, 0},
        {"", false, 0},
        {"1", true, 1},
        {" 1", true, 1},
        {"+01 ", true, 1},
        {"true", false, 0},
        {"0", false, 0},
        {"2", false, 2},
        {"-7", false, -7},
        {"1.0", false, 0},
        {"1 1", false, 0},
        {"2147483647", false, INT_MAX},
        {"-2147483648", false, INT_MIN},
        {"2147483648", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(never written)");
        // A new instance for each case, because the folder is deleted at the end of the loop body.
        // Without both steps a value from an earlier case could answer for one that is never
        // written.
        Core::preferences = OpenPreferences();
        if (c.stored != nullptr) {
            prefs().Set(PrefKey::CURRENT_TUTORIAL_STEP, c.stored);
        }
        EXPECT_EQ(prefs().GetBool(PrefKey::CURRENT_TUTORIAL_STEP), c.flag);
        EXPECT_EQ(prefs().GetInt(PrefKey::CURRENT_TUTORIAL_STEP), c.number);
        std::filesystem::remove_all(DataFolder());
    }

    prefs().SetBool(PrefKey::IS_TEST_USER, true);
    prefs().SetBool(PrefKey::UPDATE_SUGGESTED, false);
    prefs().SetInt(PrefKey::VIDEO_ADS_COUNT, -42);
    EXPECT_EQ(prefs().Get(PrefKey::IS_TEST_USER), "1");
    EXPECT_EQ(prefs().Get(PrefKey::UPDATE_SUGGESTED), "0");
    EXPECT_EQ(prefs().Get(PrefKey::VIDEO_ADS_COUNT), "-42");
}

TEST_F(PreferencesTest, ListsAreCompactJsonArrays)
{
    // An empty entry, quotes and a non-ASCII letter are the entries most easily dropped or altered
    // on the way through JSON.
    const std::vector<std::string> bidded = {"17", "", "with \"quotes\"", "Müller"};
    prefs().SetList(PrefKey::AUCTION_PLAYERS_BIDDED, bidded);
    EXPECT_EQ(prefs().Get(PrefKey::AUCTION_PLAYERS_BIDDED), R"(["17","","with \"quotes\"","Müller"])");
    EXPECT_EQ(OpenPreferences()->GetList(PrefKey::AUCTION_PLAYERS_BIDDED), bidded);

    // Anything but an array of strings reads as an empty list: "[1,2]" is valid JSON, yet its
    // numbers are not converted to text.
    for (const char* stored : {"", "not json", "[1,2]", "{\"a\":\"b\"}"}) {
        prefs().Set(PrefKey::AUCTION_PLAYERS_BIDDED, stored);
        EXPECT_TRUE(prefs().GetList(PrefKey::AUCTION_PLAYERS_BIDDED).empty()) << stored;
    }
    EXPECT_TRUE(prefs().GetList(PrefKey::CUSTOMIZED_USER_NAME).empty());
}

TEST_F(PreferencesTest, DatesSurviveAChangeOfCulture)
{
    SetCulture(icu::Locale("en_US"));
    prefs().SetDateTime(PrefKey::LAST_START_TIME, At(2024, 3, 15, 13, 45, 10, 678));
    prefs().SetDateTime(PrefKey::LAST_PROMISES_OFFER_DATE, DATE_TIME_MIN_VALUE);
    // The stored form is fixed, year first and with three digits of milliseconds, although en_US
    // is active. That is why the other cultures below can read it.
    EXPECT_EQ(prefs().Get(PrefKey::LAST_START_TIME), "2024-03-15 13:45:10.678");

    for (const char* culture : {"de_DE", "ja_JP", "en_GB"}) {
        SetCulture(icu::Locale(culture));
        EXPECT_EQ(prefs().GetDateTime(PrefKey::LAST_START_TIME), At(2024, 3, 15, 13, 45, 10, 678)) << culture;
        EXPECT_EQ(prefs().GetDateTime(PrefKey::LAST_PROMISES_OFFER_DATE), DATE_TIME_MIN_VALUE) << culture;
    }
}

TEST_F(PreferencesTest, DatesWrittenByEarlierVersionsAreStillRead)
{
    struct Case {
        const char* culture;
        const char* stored;
        DateTime expected;
    };
    // The year-first form is read under de_DE too, while other texts follow the active culture:
    // "01/12/2023" is 1 December under en_GB. A fraction needs three digits, so ".005" is 5 ms and
    // ".5" makes the whole text unreadable. 31 February is refused and not rolled over into March.
    // Whatever cannot be read gives DATE_TIME_MIN_VALUE.
    const Case cases[] = {
        {"en_US", "3/15/2024 1:45:10 PM", At(2024, 3, 15, 13, 45, 10)},
        {"de_DE", "2024-03-15 13:45:10", At(2024, 3, 15, 13, 45, 10)},
        {"de_DE", "2024-03-15 13:45:10.005", At(2024, 3, 15, 13, 45, 10, 5)},
        {"de_DE", "2024-03-15 13:45:10.5", DATE_TIME_MIN_VALUE},
        {"de_DE", "15.03.2024 13:45:10", At(2024, 3, 15, 13, 45, 10)},
        {"en_GB", "01/12/2023 00:00:05", At(2023, 12, 1, 0, 0, 5)},
        {"de_DE", "31.02.2024 10:00:00", DATE_TIME_MIN_VALUE},
        {"de_DE", "2024-02-31 10:00:00", DATE_TIME_MIN_VALUE},
        {"de_DE", "yesterday", DATE_TIME_MIN_VALUE},
        {"de_DE", "", DATE_TIME_MIN_VALUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.stored);
        SetCulture(icu::Locale(c.culture));
        prefs().Set(PrefKey::LAST_VIDEO_AD_DATE, c.stored);
        EXPECT_EQ(prefs().GetDateTime(PrefKey::LAST_VIDEO_AD_DATE), c.expected);
    }
}

TEST_F(PreferencesTest, MissingKeyReadsAsDefaultWithADebugLine)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(prefs().GetDateTime(PrefKey::NEXT_SCOUTING_AT_DATE), DATE_TIME_MIN_VALUE);
    const std::string logged = testing::internal::GetCapturedStderr();
#if CLUB_PRODUCTION
    // Production builds must stay silent here; the others name the missing key.
    EXPECT_EQ(logged, "");
#else
    EXPECT_NE(logged.find("[PREFERENCES] The key NEXT_SCOUTING_AT_DATE"), std::string::npos) << logged;
#endif
}

TEST_F(PreferencesTest, LaunchesAreCountedOnlyOnceTheTutorialIsOver)
{
    // With no count stored yet, this call acts as the first launch: it sets the count to 1 and
    // writes the defaults checked below.
    prefs().GameLoadingSceneDisplayed();
    EXPECT_EQ(prefs().Get(PrefKey::GAME_LAUNCH_TIMES), "1");
    EXPECT_EQ(prefs().Get(PrefKey::SHOULD_SHOW_TUTORIAL), "1");
    EXPECT_EQ(prefs().Get(PrefKey::IS_REGISTERED_USER), "0");
    EXPECT_EQ(prefs().Get(PrefKey::TUTORIAL_SUBMITED_TEAM_NAME), "");
    for (PrefKey key : {PrefKey::PUSH_NOTIFICATIONS, PrefKey::SOUND_SFX_ENABLED, PrefKey::SOUND_BGM_ENABLED,
             PrefKey::VIBRATION_ENABLED}) {
        EXPECT_EQ(prefs().Get(key), "1") << Preferences::KeyName(key);
    }

    // SHOULD_SHOW_TUTORIAL is still "1", so the count stays at 1. Once the flag is cleared below,
    // the next call raises it to 2.
    prefs().GameLoadingSceneDisplayed();
    EXPECT_EQ(prefs().GetInt(PrefKey::GAME_LAUNCH_TIMES), 1);

    prefs().SetBool(PrefKey::SHOULD_SHOW_TUTORIAL, false);
    prefs().GameLoadingSceneDisplayed();
    EXPECT_EQ(prefs().GetInt(PrefKey::GAME_LAUNCH_TIMES), 2);

    // "garbage" reads as 0, which counts as no launch so far. The first-launch branch therefore
    // runs again, and it turns the tutorial flag cleared on the next line back on.
    prefs().Set(PrefKey::GAME_LAUNCH_TIMES, "garbage");
    prefs().SetBool(PrefKey::SHOULD_SHOW_TUTORIAL, false);
    prefs().GameLoadingSceneDisplayed();
    EXPECT_EQ(prefs().GetInt(PrefKey::GAME_LAUNCH_TIMES), 1) << "an unreadable count is a first launch";
    EXPECT_TRUE(prefs().GetBool(PrefKey::SHOULD_SHOW_TUTORIAL));
}

TEST_F(PreferencesTest, ResetDefaultsWritesItsTableAndKeepsTheRest)
{
    // Every key gets a marker first, so that a key the reset leaves alone shows "before" and one
    // it clears shows "". The bound must grow with the enum, or a new key would go without its
    // marker.
    for (int key = 1; key <= 45; ++key) {
        prefs().Set(static_cast<PrefKey>(key), "before");
    }
    prefs().ResetDefaults();

    const std::string minDate = "0001-01-01 00:00:00.000";
    // These 44 rows and LAST_SYNCH_TIME, checked after the loop, account for the 45 keys filled
    // above.
    const std::pair<PrefKey, std::string> expected[] = {
        {PrefKey::USER_NAME, ""},
        {PrefKey::USER_ID, ""},
        {PrefKey::IS_REGISTERED_USER, "0"},
        {PrefKey::OAUTH_TOKEN, ""},
        {PrefKey::IS_USER_LOGGED, "0"},
        {PrefKey::USER_LANGUAGE, "before"},
        {PrefKey::GAME_LAUNCH_TIMES, "0"},
        {PrefKey::UPDATE_SUGGESTED, "0"},
        {PrefKey::USER_LOGIN_SUGGESTED, "0"},
        {PrefKey::PUSH_NOTIFICATIONS, "1"},
        {PrefKey::SOUND_SFX_ENABLED, "1"},
        {PrefKey::SOUND_BGM_ENABLED, "1"},
        {PrefKey::CURRENT_TUTORIAL_STEP, "0"},
        {PrefKey::SHOULD_SHOW_TUTORIAL, "before"},
        {PrefKey::VIBRATION_ENABLED, "1"},
        {PrefKey::CUSTOMIZED_TEAM_NAME, "0"},
        {PrefKey::CUSTOMIZED_USER_NAME, ""},
        {PrefKey::AUCTION_PLAYERS_BIDDED, ""},
        {PrefKey::GOOGLE_PLAY_GAMES_SIGNED_IN, "0"},
        {PrefKey::GAME_CENTER_SIGNED_IN, "0"},
        {PrefKey::FACEBOOK_SIGNED_IN, "0"},
        {PrefKey::LAST_START_TIME, minDate},
        {PrefKey::CURRENT_FTUE_STEP, "0"},
        {PrefKey::LAST_PROMISES_OFFER_DATE, minDate},
        {PrefKey::LAST_TEAM_LEVEL, "1"},
        {PrefKey::TIMES_RATE_APP_POPUP_SHOWN, "0"},
        {PrefKey::TIMES_RATE_APP_POPUP_MOMENTS_SINCE_LAST_SHOWN, "0"},
        {PrefKey::USER_ALREADY_RATED, "0"},
        {PrefKey::FIREBASE_DEVICE_REGISTRATION_TOKEN, "before"},
        {PrefKey::CLIENT_FIRST_VERSION_CODE, "before"},
        {PrefKey::FORCE_REGISTER_AFTER_FIRST_LAUNCH, "0"},
        {PrefKey::NEXT_DAILY_REWARD_NOTIFICATION_TIME, minDate},
        {PrefKey::CURRENT_SEASON_END_DATE, minDate},
        {PrefKey::SEASON_CUP_ENDED_NOTIFIED, "0"},
        {PrefKey::SEASON_LEAGUE_ENDED_NOTIFIED, "0"},
        {PrefKey::SHOULD_NOTIFY_LEVEL_UP, "0"},
        {PrefKey::IS_TEST_USER, "0"},
        {PrefKey::NEXT_SCOUTING_AT_DATE, minDate},
        {PrefKey::NEXT_DAILY_PLAYER_OFFER_AT_DATE, minDate},
        {PrefKey::STADIUM_BUILDING_STARTED, "0"},
        {PrefKey::LAST_NOTIFIED_MATCH_ID, ""},
        {PrefKey::TUTORIAL_SUBMITED_TEAM_NAME, "before"},
        {PrefKey::VIDEO_ADS_COUNT, "before"},
        {PrefKey::LAST_VIDEO_AD_DATE, "before"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(prefs().Get(key), value) << Preferences::KeyName(key);
    }
    // The value is not fixed, so the test asks only for a readable date: the marker "before" would
    // itself read as DATE_TIME_MIN_VALUE and fail here.
    EXPECT_NE(prefs().GetDateTime(PrefKey::LAST_SYNCH_TIME), DATE_TIME_MIN_VALUE);
    EXPECT_TRUE(prefs().GetList(PrefKey::AUCTION_PLAYERS_BIDDED).empty());

    // The reset above has already left the minimum date here, so a real date is needed to show
    // that the second reset writes the key itself.
    prefs().SetDateTime(PrefKey::NEXT_DAILY_REWARD_NOTIFICATION_TIME, At(2025, 1, 2, 3, 4, 5));
    prefs().ResetDefaultsForTeamRecoveryOnLogin();
    EXPECT_EQ(prefs().GetDateTime(PrefKey::NEXT_DAILY_REWARD_NOTIFICATION_TIME), DATE_TIME_MIN_VALUE);
}

TEST_F(PreferencesTest, SignInTokenStaysInTheProtectedStoreAndOutOfTheLog)
{
    // Capture starts before the token is first written and ends on the last line, so the search
    // covers everything logged by the writes, the reads and the clearing.
    testing::internal::CaptureStderr();
    prefs().Set(PrefKey::USER_NAME, "Coach");
    prefs().Set(PrefKey::USER_ID, "uid-1");
    prefs().Set(PrefKey::OAUTH_TOKEN, TOKEN);
    EXPECT_EQ(OpenPreferences()->Get(PrefKey::OAUTH_TOKEN), TOKEN);

    platform::storage::KeyValueStore plain(PreferencesFile());
    // The plain file is opened directly, past Preferences. The result nullopt means that the key
    // is absent, which is stricter than an empty value.
    EXPECT_EQ(plain.Get("OAUTH_TOKEN"), std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat((CredentialsFolder() / "OAUTH_TOKEN").c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    for (PrefKey key : {PrefKey::USER_NAME, PrefKey::USER_ID, PrefKey::OAUTH_TOKEN}) {
        prefs().Set(key, "");
    }
    for (PrefKey key : {PrefKey::USER_NAME, PrefKey::USER_ID, PrefKey::OAUTH_TOKEN}) {
        // A new instance per key shows that the clearing reached storage, for the token as well as
        // for the two plain keys.
        EXPECT_EQ(OpenPreferences()->Get(key), "") << Preferences::KeyName(key);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr().find(TOKEN), std::string::npos);
}

TEST_F(PreferencesTest, AWriteThatIsNotStoredIsReported)
{
    // A folder stands where the store wants its file, so opening fails whatever the user's rights
    // are; removing permissions would not stop a test run as root.
    const auto notAFile = DataFolder() / "a folder";
    std::filesystem::create_directories(notAFile);
    testing::internal::CaptureStderr();
    Preferences broken(std::make_unique<platform::storage::KeyValueStore>(notAFile),
        std::make_unique<platform::storage::FileCredentialStore>(CredentialsFolder()));
    // The failed write must not throw: Set returns normally and the log is where the loss shows.
    broken.Set(PrefKey::USER_NAME, "Ana");
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("cannot open"), std::string::npos) << logged;
#if !CLUB_PRODUCTION
    EXPECT_NE(logged.find("USER_NAME could not be stored"), std::string::npos) << logged;
#endif
}

} // namespace
