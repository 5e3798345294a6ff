/*
 * Checks where the data, cache and state folders lie, and how caches and logs leave an older data
 * folder for the two newer places. Most tests write the old layout into a temporary root, run the
 * move, then compare maps of path to bytes from before and after. The result's moved and kept
 * lists count top-level entries, not single files. The cases cover a clean move, places already
 * filled, places that cannot be made and a second file system.
 */
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include "platform/storage/FolderMigration.h"
#include "platform/storage/UserCacheFolder.h"
#include "platform/storage/UserDataFolder.h"
#include "platform/storage/UserStateFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>

using platform::storage::FolderMigration;

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a comparison with expected bytes fails
// instead of throwing.
std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of its statement, so the bytes are in the file when
// the function returns.
void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Every file below `folder` by its path there, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    // A missing folder counts as empty, as the iterator would throw on it. This lets one map cover
    // places that were never made.
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Empty folders do not appear in the map, so comparing two maps says nothing about them.
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Read(entry.path());
    }
    return files;
}

// Folders of the test's own: what an earlier version's data folder held, and the new places.
class FolderMigrationTest : public ::testing::Test {
protected:
    fs::path DataFolder() const { return root.Path() / "data" / "club-client"; }
    fs::path CacheFolder() const { return root.Path() / "cache" / "club-client"; }
    fs::path StateFolder() const { return root.Path() / "state" / "club-client"; }

    // What an earlier version left: its caches and logs among the data it keeps.
    void WriteEarlierLayout(const fs::path& data)
    {
        // Nine files in all. The device id and the user properties stay; the other seven make up
        // five entries to move: two folders with two files each and three log files. The tests'
        // counts of 5 come from this.
        Write(data / "device_id", "device");
        Write(data / "RemotePictures" / "index.json", "{\"a\":1}");
        Write(data / "RemotePictures" / "ab" / "cd.png", "picture");
        Write(data / "AssetBundles" / "versions.json", "{\"pitch\":3}");
        Write(data / "AssetBundles" / "pitch-3" / "grass.png", "grass");
        Write(data / "analytics.jsonl", "event 2\n");
        Write(data / "analytics.jsonl.1", "event 1\n");
        Write(data / "crash_reports.jsonl", "report\n");
        Write(data / "analytics_user_properties.json", "{}");
    }

    testsupport::TempFolder root{"folder-migration"};
};

TEST_F(FolderMigrationTest, TheFoldersFollowTheXdgVariablesAndIgnoreRelativeOnes)
{
    // A fixed HOME makes the fallback paths predictable on any machine.
    ScopedEnv home("HOME", "/home/player");
    const struct {
        const char* variable;
        fs::path (*folder)();
        const char* fallback;
    } cases[] = {
        {"XDG_DATA_HOME", platform::storage::UserDataFolder, "/home/player/.local/share/club-client"},
        {"XDG_CACHE_HOME", platform::storage::UserCacheFolder, "/home/player/.cache/club-client"},
        {"XDG_STATE_HOME", platform::storage::UserStateFolder, "/home/player/.local/state/club-client"},
    };
    for (const auto& c : cases) {
        ScopedEnv variable(c.variable, "/var/tmp/x");
        EXPECT_EQ(c.folder(), "/var/tmp/x/club-client") << c.variable;
        // An empty variable counts as unset. "~/x" is relative too, since the shell expands a
        // tilde and a path read from the environment keeps it as is.
        for (const char* ignored : {"", "relative", "./here", "~/x"}) {
            variable.Set(ignored);
            EXPECT_EQ(c.folder(), c.fallback) << c.variable << "=" << ignored;
        }
    }
}

TEST_F(FolderMigrationTest, CachesAndLogsMoveOnceWithNothingLost)
{
    WriteEarlierLayout(DataFolder());
    const auto before = Files(DataFolder());
    testing::internal::CaptureStderr();
    const auto done = FolderMigration::MoveFromDataFolder(DataFolder(), CacheFolder(), StateFolder());
    const std::string logged = testing::internal::GetCapturedStderr();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(done.kept.empty()) << done.kept.front();
    EXPECT_EQ(done.moved.size(), 5U);
    EXPECT_NE(logged.find("[Folders] Moved " + (DataFolder() / "RemotePictures").string()), std::string::npos)
        << logged;

    // Every byte is still there, each file in its new place; the data stays.
    std::map<std::string, std::string> after;
    // merge keeps the first of two equal keys, so a file left behind in the data folder as well as
    // moved would not show here. The check of the data folder alone, just below, catches that.
    for (const fs::path& folder : {DataFolder(), CacheFolder(), StateFolder()}) after.merge(Files(folder));
    EXPECT_EQ(after, before);
    EXPECT_EQ(Files(DataFolder()),
        (std::map<std::string, std::string>{{"device_id", "device"}, {"analytics_user_properties.json", "{}"}}));
    EXPECT_EQ(Read(CacheFolder() / "AssetBundles" / "pitch-3" / "grass.png"), "grass");
    EXPECT_EQ(Read(StateFolder() / "analytics.jsonl.1"), "event 1\n");
    // The new folder must be 0700, whatever the umask of the run.
    EXPECT_EQ(fs::status(CacheFolder()).permissions() & fs::perms::all, fs::perms::owner_all);

    // A second start finds nothing left to move.
    testing::internal::CaptureStderr();
    const auto again = FolderMigration::MoveFromDataFolder(DataFolder(), CacheFolder(), StateFolder());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(again.moved.empty() && again.kept.empty());
}

TEST_F(FolderMigrationTest, WhatTheNewPlaceHoldsAlreadyIsNeverOverwritten)
{
    WriteEarlierLayout(DataFolder());
    // The old cache holds other file names than this one, yet the folder is left as a whole: an
    // existing target is not merged into.
    Write(CacheFolder() / "RemotePictures" / "new.png", "newer picture");
    Write(StateFolder() / "crash_reports.jsonl", "newer report\n");
    testing::internal::CaptureStderr();
    const auto done = FolderMigration::MoveFromDataFolder(DataFolder(), CacheFolder(), StateFolder());
    const std::string logged = testing::internal::GetCapturedStderr();
    // The two kept entries are the picture folder and the crash reports. A clash holds back only
    // its own entry, so the asset bundles still move.
    EXPECT_EQ(done.kept.size(), 2U);
    EXPECT_NE(
        logged.find("warning: [Folders] Left " + (DataFolder() / "crash_reports.jsonl").string()), std::string::npos)
        << logged;
    EXPECT_EQ(Read(StateFolder() / "crash_reports.jsonl"), "newer report\n");
    EXPECT_EQ(Read(DataFolder() / "crash_reports.jsonl"), "report\n");
    EXPECT_EQ(
        Files(CacheFolder() / "RemotePictures"), (std::map<std::string, std::string>{{"new.png", "newer picture"}}));
    EXPECT_EQ(Read(DataFolder() / "RemotePictures" / "ab" / "cd.png"), "picture");
    EXPECT_EQ(Read(CacheFolder() / "AssetBundles" / "versions.json"), "{\"pitch\":3}");
}

TEST_F(FolderMigrationTest, AFolderThatCannotBeMadeLeavesEverythingWhereItIs)
{
    WriteEarlierLayout(DataFolder());
    const auto before = Files(DataFolder());
    // A file where the cache and state folders' parent should be.
    Write(CacheFolder().parent_path(), "not a folder");
    // No folder can be made below a regular file, so both targets fail. The data folder has a
    // different parent and stays usable.
    Write(StateFolder().parent_path(), "not a folder");
    testing::internal::CaptureStderr();
    const auto done = FolderMigration::MoveFromDataFolder(DataFolder(), CacheFolder(), StateFolder());
    (void)testing::internal::GetCapturedStderr();
    EXPECT_TRUE(done.moved.empty());
    EXPECT_EQ(done.kept.size(), 5U);
    EXPECT_EQ(Files(DataFolder()), before);
}

// /dev/shm is its own file system on most machines: a rename cannot cross to it, a copy must.
TEST_F(FolderMigrationTest, AMoveAcrossFileSystemsCopiesWholeThenRemoves)
{
    struct stat here {
    }, there{};
    // Equal device numbers mean one file system, where this test would prove nothing about
    // copying.
    if (::stat(root.Path().c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second file system";
    }
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer, and the string
    // then holds the real path.
    std::string pattern = "/dev/shm/club-migration-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    WriteEarlierLayout(DataFolder());
    // Only the cache lies on the other file system; the state folder stays beside the data.
    const fs::path cache = fs::path(pattern) / "club-client";
    testing::internal::CaptureStderr();
    const auto done = FolderMigration::MoveFromDataFolder(DataFolder(), cache, StateFolder());
    (void)testing::internal::GetCapturedStderr();
    EXPECT_TRUE(done.kept.empty()) << done.kept.front();
    EXPECT_EQ(Read(cache / "RemotePictures" / "ab" / "cd.png"), "picture");
    EXPECT_EQ(Read(cache / "AssetBundles" / "pitch-3" / "grass.png"), "grass");
    EXPECT_FALSE(fs::exists(DataFolder() / "RemotePictures"));
    // A finished move leaves nothing under the ".moving" name beside the final folder.
    EXPECT_FALSE(fs::exists(cache / "RemotePictures.moving"));
    // This folder lies outside the test's temporary root, so the test has to remove it itself.
    fs::remove_all(cache.parent_path());
}

} // namespace
