/*
 * Exercises the helpers that read and write whole files, against real files in the test user's
 * data folder. Reading accepts only regular files up to a cap. Atomic writing goes through a
 * temporary beside the target, so the tests look at the folder afterwards as well as at the
 * contents. The bounded log is checked for when it rotates and how many old files it keeps.
 */
#include "support/UserFoldersFixture.h"

#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using platform::storage::AppendToBoundedLog;
using platform::storage::ReadWholeFile;
using platform::storage::WriteFileAtomically;

namespace {

class ReadWholeFileTest : public UserFoldersFixture {
protected:
    void SetUp() override
    {
        // The base class sets up first, because DataFolder belongs to what it prepares.
        UserFoldersFixture::SetUp();
        std::filesystem::create_directories(DataFolder());
    }
};

TEST_F(ReadWholeFileTest, OnlyRegularFilesWithinTheCapAreRead)
{
    const auto folder = DataFolder();
    std::ofstream(folder / "small") << "12345";
    std::ofstream(folder / "big") << std::string(1001, 'x');
    // The link leads to a device that never runs out of bytes, and a FIFO without a writer blocks
    // a plain open for reading. A reader that skipped the type check could hang here instead of
    // failing.
    std::filesystem::create_symlink("/dev/zero", folder / "zero");
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);

    EXPECT_EQ(ReadWholeFile(folder / "small", 1000).ValueOr(""), "12345");
    EXPECT_EQ(ReadWholeFile(folder / "small", 5).ValueOr(""), "12345") << "exactly the cap";
    for (const char* refused : {"big", "zero", "folder", "fifo", "missing"}) {
        const auto read = ReadWholeFile(folder / refused, 1000);
        EXPECT_FALSE(read.Ok()) << refused;
        EXPECT_NE(read.GetError().message.find(refused), std::string::npos) << read.GetError().message;
    }
}

TEST_F(ReadWholeFileTest, AnAtomicWriteReplacesTheFileWholeAndLeavesNoTemporary)
{
    const auto file = DataFolder() / "state" / "values.json";
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    // The file already exists, so this also shows that the mode given here applies to a
    // replacement.
    ASSERT_TRUE(WriteFileAtomically(file, "second", 0640));
    EXPECT_EQ(ReadWholeFile(file).ValueOr(""), "second");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640U);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    // The "state" folder did not exist before; the write made it, open to its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700U);
    // One entry is the target itself. A leftover temporary would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    EXPECT_FALSE(WriteFileAtomically("/proc/club-client-test/values.json", "x"));
}

// What a write killed before its rename leaves behind goes at the folder's next write; a live
// writer's temporary (locked, or made since this process started) and files of other names stay.
TEST_F(ReadWholeFileTest, TemporariesLeftByAKilledWriteGoWhenTheFolderIsNextWritten)
{
    const auto folder = DataFolder() / "credentials";
    std::filesystem::create_directories(folder / ".folder.club-tmp-Ab12Cd");
    const std::vector<std::string> left = {".token.club-tmp-Ab12Cd", ".token.club-tmp-0aZ9xY"};
    // The first two names have the right form and are spared by the lock or by their age. The
    // others each miss one condition: no "club-tmp" part, no leading dot, five characters at the
    // end instead of six, a further suffix, or being a folder.
    const std::vector<std::string> kept = {".token.club-tmp-Locked", ".token.club-tmp-Fresh1", ".token.Ab12Cd",
        "token.club-tmp-Ab12Cd", ".token.club-tmp-Ab12C", ".token.club-tmp-Ab12Cd.bak", ".folder.club-tmp-Ab12Cd"};
    // An hour ago is before this process started, so age does not protect the files given this
    // time.
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& name : left) {
        std::ofstream(folder / name) << "refresh-token";
        std::filesystem::last_write_time(folder / name, anHourAgo);
    }
    for (const auto& name : kept) {
        if (name != ".folder.club-tmp-Ab12Cd") {
            std::ofstream(folder / name) << "refresh-token";
        }
        if (name != ".token.club-tmp-Fresh1") {
            std::filesystem::last_write_time(folder / name, anHourAgo);
        }
    }
    // A flock lock belongs to the open file, not the process, so a lock held through this
    // descriptor also blocks another open within the same test. It has to stay open until the
    // write below is done.
    const int writer = ::open((folder / ".token.club-tmp-Locked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(folder / "token", "new"));
    ::close(writer);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert("token");
    EXPECT_EQ(names, expected);
}

TEST_F(ReadWholeFileTest, ABoundedLogKeepsOneOlderGeneration)
{
    const auto log = DataFolder() / "events.jsonl";
    for (int i = 0; i < 25; ++i) {
        ASSERT_TRUE(AppendToBoundedLog(log, "line " + std::to_string(i % 10) + "\n", 40));
    }
    const auto current = ReadWholeFile(log).ValueOr("");
    const auto older = ReadWholeFile(log.string() + ".1").ValueOr("");
    EXPECT_LE(current.size(), 40U);
    EXPECT_EQ(older.size(), 35U) << "five lines of seven bytes";
    EXPECT_TRUE(current.ends_with("line 4\n")) << current;
    EXPECT_FALSE(std::filesystem::exists(log.string() + ".2"));
}

} // namespace
