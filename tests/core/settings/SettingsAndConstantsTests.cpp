/*
 * Covers where client settings are looked for, which files are refused and with what message, and
 * the constants that draw on them. Tests write a JSON file below the fixture's data folder, point
 * CLUB_CLIENT_SETTINGS at it and load. A refused file gives empty settings and not an error, so
 * the reason has to be checked in the captured log. The country list is tested apart, without the
 * fixture.
 */
#include "support/CoreFixture.h"
#include "support/LogAssertions.h"

#include "core/settings/ClientSettings.h"
#include "core/settings/GlobalConsts.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ClientSettingsTest : public CoreFixture {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        const auto path = DataFolder() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ClientSettingsTest, AMissingOrUnreadableFileMeansNoSettingsAndSaysWhy)
{
    EXPECT_TRUE(ClientSettings::Load().Values().empty());
    std::string deep;
    // A hundred levels pass the limit of 64. The objects are never closed either, so the depth has
    // to be noticed before the end of the text, or the reason would be the one for broken JSON.
    for (int i = 0; i < 100; ++i) deep += "{\"a\":";
    const std::pair<std::string, std::string> cases[] = {
        {"[1, 2", "Text is not JSON"},
        {"[1, 2]", "not a JSON object"},
        {deep, "JSON text nests deeper than 64"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(reason);
        // The text length makes the names differ (5, 6 and 500 characters), so each case loads a
        // path that has not been loaded before.
        SetEnv("CLUB_CLIENT_SETTINGS", Write("broken-" + std::to_string(text.size()) + ".json", text).string());
        testing::internal::CaptureStderr();
        EXPECT_TRUE(ClientSettings::Load().Values().empty());
        EXPECT_TRUE(LoggedOutsideProduction(testing::internal::GetCapturedStderr(), ": " + reason + "; running"));
    }
}

// A person who wonders why the client has no server learns where it looked, once.
TEST_F(ClientSettingsTest, AMissingFileIsNamedOnceWithItsPath)
{
    // Folders the start-up reset has not looked in yet.
    const auto elsewhere = DataFolder() / "elsewhere";
    const auto named = DataFolder() / "named.json";
    // An empty variable counts as unset and leads to the path below XDG_CONFIG_HOME; a set one is
    // used as it stands, and the message then says where the path came from.
    const struct {
        std::string variable;
        std::string path;
        std::string said;
    } cases[] = {
        {"", (elsewhere / "club-client" / "settings.json").string(), "; running without a server"},
        {named.string(), named.string(), ", which CLUB_CLIENT_SETTINGS names"},
    };
    SetEnv("XDG_CONFIG_HOME", elsewhere.string());
    for (const auto& c : cases) {
        SetEnv("CLUB_CLIENT_SETTINGS", c.variable);
        EXPECT_EQ(ClientSettings::FilePath().string(), c.path);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(ClientSettings::Load().Values().empty());
        // The second load must find nothing again but add no second message.
        EXPECT_TRUE(ClientSettings::Load().Values().empty());
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(LoggedOutsideProduction(logged, "No settings file at " + c.path + c.said));
#if !CLUB_PRODUCTION
        // First and last occurrence at the same position means that the path appears once.
        EXPECT_EQ(logged.find(c.path), logged.rfind(c.path)) << "named twice:\n" << logged;
#endif
    }
}

TEST_F(ClientSettingsTest, ARelativeConfigurationHomeIsIgnored)
{
    SetEnv("HOME", "/home/player");
    SetEnv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(ClientSettings::FilePath(), "/home/player/.config/club-client/settings.json");
    // An empty value is treated like a relative one: both fall back to .config below HOME.
    SetEnv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(ClientSettings::FilePath(), "/home/player/.config/club-client/settings.json");
}

TEST_F(ClientSettingsTest, ASettingsFileThatIsNoRegularFileOrTooLargeIsRefused)
{
    std::filesystem::create_directories(DataFolder());
    // Reading /dev/zero would never end, and opening a FIFO for reading normally waits for a
    // writer. The kind of file must be settled before its content is read, or this test hangs
    // instead of failing.
    const auto zero = DataFolder() / "zero.json";
    std::filesystem::create_symlink("/dev/zero", zero);
    const auto fifo = DataFolder() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The value alone is 1 MiB, so the file is slightly larger. It is valid JSON, which leaves
    // size as the reason for refusal.
    const auto large = Write("large.json", "{\"api_key\": \"" + std::string(1024 * 1024, 'k') + "\"}");
    for (const auto& path : {zero, fifo, large, DataFolder()}) {
        SetEnv("CLUB_CLIENT_SETTINGS", path.string());
        testing::internal::CaptureStderr();
        EXPECT_TRUE(ClientSettings::Load().Values().empty()) << path;
        const std::string logged = testing::internal::GetCapturedStderr();
#if !CLUB_PRODUCTION
        EXPECT_NE(logged.find(path.string()), std::string::npos) << logged;
#endif
    }
}

TEST_F(ClientSettingsTest, AnotherFileCanBeNamedAndValuesKeepTheirText)
{
    SetEnv("CLUB_CLIENT_SETTINGS",
        Write("elsewhere.json", R"({"api_key": "0123", "api_retries": 4, "ios_app_url": "https://store.test/app"})")
            .string());
    const auto settings = ClientSettings::Load();
    EXPECT_EQ(settings.ApiKey(), "0123");
    // The number 4 in the file comes back as the text "4", while a setting that is absent gives an
    // empty string.
    EXPECT_EQ(settings.GetText("api_retries"), "4");
    EXPECT_EQ(settings.RemoteConfigSource(), "");
}

TEST_F(ClientSettingsTest, AnEditedOrRemovedFileIsReadAgain)
{
    const auto path = Write("edited.json", R"({"api_key": "first"})");
    SetEnv("CLUB_CLIENT_SETTINGS", path.string());
    EXPECT_EQ(ClientSettings::Load().ApiKey(), "first");
    // The new text also has another length, so the edit can be noticed even if both writes get the
    // same time stamp.
    Write("edited.json", R"({"api_key": "second-and-longer"})");
    EXPECT_EQ(ClientSettings::Load().ApiKey(), "second-and-longer");
    std::filesystem::remove(path);
    EXPECT_EQ(ClientSettings::Load().ApiKey(), "");
}

TEST_F(ClientSettingsTest, TheStoreLinksAreDeploymentSettings)
{
    // This runs before the file exists. The getter below must see the file written in between, so
    // an empty first result may not be kept.
    EXPECT_EQ(GlobalConsts::IOS_APP_URL(), "");
    std::filesystem::create_directories(ClientSettings::FilePath().parent_path());
    std::ofstream(ClientSettings::FilePath()) << R"({"android_app_url": "https://store.test/android"})";
    EXPECT_EQ(GlobalConsts::ANDROID_APP_URL(), "https://store.test/android");
}

TEST(GlobalConstsTest, TheAllowedCountries)
{
    const auto& countries = GlobalConsts::ALLOWED_COUNTRIES();
    EXPECT_EQ(countries.size(), 239U);
    EXPECT_TRUE(std::is_sorted(countries.begin(), countries.end()));
    // In a sorted list equal entries are neighbours, so this rules out duplicates; it depends on
    // the order checked just before.
    EXPECT_EQ(std::adjacent_find(countries.begin(), countries.end()), countries.end());
    EXPECT_NE(std::find(countries.begin(), countries.end(), "IC"), countries.end());
    for (const char* absent : {"BQ", "BV", "GF", "GP", "HM", "IO", "PM", "RE", "SJ", "UM"}) {
        EXPECT_EQ(std::find(countries.begin(), countries.end(), absent), countries.end()) << absent;
    }
}

} // namespace
