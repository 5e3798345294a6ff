#include "support/CoreFixture.h"
#include "support/ProcessThreads.h"

#include "platform/storage/KeyValueStore.h"

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using platform::storage::KeyValueStore;

namespace {

class KeyValueStoreTest : public CoreFixture {};

TEST_F(KeyValueStoreTest, TextsComeBackVerbatimAfterReopening)
{
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"plain", "value"},
        {"empty", ""},
        {"quote'); DROP TABLE preferences; --", "it's \"quoted\""},
        {"unicode", "Müller ⚽ 東京"},
        {"embedded", "before\0after"s},
        {"long", std::string(100000, 'x')},
    };
    const auto file = DataFolder() / "store.sqlite";
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.IsOpen());
        for (const auto& [key, value] : entries) {
            EXPECT_TRUE(store.Set(key, "first"));
            EXPECT_TRUE(store.Set(key, value));
        }
    }
    KeyValueStore reopened(file);
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(reopened.Get(key), value) << key;
    }
    EXPECT_EQ(reopened.Get("never written"), std::nullopt);
}

TEST_F(KeyValueStoreTest, StoreThatCannotOpenRefusesWrites)
{
    const auto file = DataFolder() / "a folder";
    std::filesystem::create_directories(file);
    testing::internal::CaptureStderr();
    KeyValueStore store(file);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.Set("key", "value"));
    EXPECT_EQ(store.Get("key"), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[KeyValueStore]"), std::string::npos);
}

TEST_F(KeyValueStoreTest, AnEmptyValueWithoutStorageIsStoredAsEmptyText)
{
    KeyValueStore store(DataFolder() / "store.sqlite");
    ASSERT_TRUE(store.Set("key", "before"));
    EXPECT_TRUE(store.Set("key", std::string_view{}));
    EXPECT_EQ(store.Get("key"), "");
}

// Each round two processes set up the same fresh file at once and write to it.
TEST_F(KeyValueStoreTest, TwoProcessesSettingUpAFreshFileBothOpen)
{
    constexpr int ROUNDS = 40;
    for (int round = 0; round < ROUNDS; ++round) {
        const auto file = DataFolder() / ("round" + std::to_string(round)) / "store.sqlite";
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t children[2];
        if (testsupport::ThreadsOfThisProcess() != 1) {
            GTEST_SKIP() << "a fork needs a process of one thread: run this test alone, as ctest does";
        }
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                ::close(go[1]);
                char byte = 0;
                if (::read(go[0], &byte, 1) != 1) {
                    ::_exit(3);
                }
                KeyValueStore store(file);
                ::_exit(store.IsOpen() && store.Set("writer" + std::to_string(c), "done") ? 0 : 1);
            }
        }
        ::close(go[0]);
        ASSERT_EQ(::write(go[1], "xx", 2), 2);
        ::close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        KeyValueStore check(file);
        EXPECT_EQ(check.Get("writer0"), "done") << "round " << round;
        EXPECT_EQ(check.Get("writer1"), "done") << "round " << round;
    }
}

TEST_F(KeyValueStoreTest, ACorruptFileIsSetAsideAndAFreshOneMade)
{
    const auto folder = DataFolder() / "corrupt";
    std::filesystem::create_directories(folder);
    const auto file = folder / "store.sqlite";
    std::ofstream(file, std::ios::binary) << std::string(8192, '\x5a');
    testing::internal::CaptureStderr();
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.Set("key", "value"));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("corrupt"), std::string::npos) << log;
    EXPECT_EQ(KeyValueStore(file).Get("key"), "value");
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("store.sqlite.corrupt-")) {
            ++setAside;
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 8192U);
        }
    }
    EXPECT_EQ(setAside, 1);
}

TEST_F(KeyValueStoreTest, AFreshFileIsPrivateInAPrivateFolder)
{
    const auto folder = DataFolder() / "fresh";
    const auto file = folder / "store.sqlite";
    KeyValueStore store(file);
    ASSERT_TRUE(store.Set("USER_ID", "42"));
    const auto mode = [](const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode(folder), 0700U);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(mode(folder / ("store.sqlite" + std::string(suffix))), 0600U) << suffix;
    }
}

// Run as another user when root, whom permissions do not stop.
TEST_F(KeyValueStoreTest, AReadOnlyFolderStillReadsAndReportsWrites)
{
    const auto folder = DataFolder() / "readonly";
    const auto file = folder / "store.sqlite";
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.Set("USER_NAME", "Ana"));
    }
    if (testsupport::ThreadsOfThisProcess() != 1) {
        GTEST_SKIP() << "a fork needs a process of one thread: run this test alone, as ctest does";
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::chmod(file.c_str(), 0400) != 0 || ::chmod(folder.c_str(), 0500) != 0) {
            ::_exit(12);
        }
        if (::geteuid() == 0) {
            constexpr uid_t NOBODY = 65534;
            for (const auto& path : {folder, file}) {
                if (::chown(path.c_str(), NOBODY, NOBODY) != 0) {
                    ::_exit(10);
                }
            }
            for (auto up = folder.parent_path(); up != std::filesystem::temp_directory_path(); up = up.parent_path()) {
                ::chmod(up.c_str(), 0711);
            }
            if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) {
                ::_exit(11);
            }
        }
        KeyValueStore store(file);
        if (store.Get("USER_NAME") != "Ana") {
            ::_exit(1);
        }
        ::_exit(store.Set("USER_NAME", "Bea") ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not read, 2: write claimed, 1x: set-up";
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

} // namespace
