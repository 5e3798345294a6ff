#include "support/CoreFixture.h"

#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <fstream>
#include <sys/stat.h>

using platform::storage::AppendToBoundedLog;
using platform::storage::ReadWholeFile;
using platform::storage::WriteFileAtomically;

namespace {

class ReadWholeFileTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        std::filesystem::create_directories(DataFolder());
    }
};

TEST_F(ReadWholeFileTest, OnlyRegularFilesWithinTheCapAreRead)
{
    const auto folder = DataFolder();
    std::ofstream(folder / "small") << "12345";
    std::ofstream(folder / "big") << std::string(1001, 'x');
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
    ASSERT_TRUE(WriteFileAtomically(file, "second", 0640));
    EXPECT_EQ(ReadWholeFile(file).ValueOr(""), "second");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640U);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700U);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    EXPECT_FALSE(WriteFileAtomically("/proc/club-client-test/values.json", "x"));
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
