/*
 * Runs the file-backed secret store on a real folder and checks what it leaves on disk, what it
 * refuses to read and what it logs. The tests write a secret, change the file or its folder behind
 * the store's back, then read again and look at modes, results and captured stderr. A changed file
 * is refused until it is written anew, while a folder with the wrong mode is put right and its
 * secret still read.
 */
#include "support/UserFoldersFixture.h"

#include "platform/storage/FileCredentialStore.h"

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using platform::storage::FileCredentialStore;

namespace {

// The tests search the captured log for this text to show that a secret is not printed.
constexpr const char* SECRET = "eyJhbGciOiJSUzI1NiJ9.secret-token";

class FileCredentialStoreTest : public UserFoldersFixture {
protected:
    std::filesystem::path Folder() const { return DataFolder() / "secrets"; }

    // lstat looks at a link itself, not its target. The mask keeps the setuid, setgid and sticky
    // bits, so a match with 0600 rules those out too.
    static mode_t ModeOf(const std::filesystem::path& path)
    {
        struct stat info {};
        EXPECT_EQ(::lstat(path.c_str(), &info), 0);
        return info.st_mode & 07777;
    }
};

TEST_F(FileCredentialStoreTest, SecretIsPrivateAndReplacedWhole)
{
    FileCredentialStore store(Folder());
    EXPECT_EQ(store.Read("OAUTH_TOKEN").Value(), std::nullopt);
    ASSERT_TRUE(store.Write("OAUTH_TOKEN", "old"));
    ASSERT_TRUE(store.Write("OAUTH_TOKEN", SECRET));

    EXPECT_EQ(FileCredentialStore(Folder()).Read("OAUTH_TOKEN").Value(), SECRET);
    EXPECT_EQ(ModeOf(Folder()), 0700u);
    EXPECT_EQ(ModeOf(Folder() / "OAUTH_TOKEN"), 0600u);
    // Only the renamed file remains: no temporary copy of the secret is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), std::filesystem::directory_iterator()), 1);
}

TEST_F(FileCredentialStoreTest, RefusesFilesOthersCouldReachOrReplace)
{
    struct Tamper {
        const char* what;
        std::function<bool(const std::filesystem::path& folder)> apply;
    };
    const std::vector<Tamper> tampers = {
        {"file readable by others",
            [](const auto& folder) { return ::chmod((folder / "OAUTH_TOKEN").c_str(), 0644) == 0; }},
        {"file owned by another user",
            [](const auto& folder) { return ::chown((folder / "OAUTH_TOKEN").c_str(), 65534, 65534) == 0; }},
        {"file replaced by a link",
            [](const auto& folder) {
                std::ofstream(folder.parent_path() / "elsewhere") << "planted";
                std::filesystem::remove(folder / "OAUTH_TOKEN");
                std::filesystem::create_symlink(folder.parent_path() / "elsewhere", folder / "OAUTH_TOKEN");
                return true;
            }},
        {"file replaced by a FIFO",
            [](const auto& folder) {
                // A plain blocking open of a FIFO for reading waits for a writer, so a store that
                // did so would hang here instead of failing.
                std::filesystem::remove(folder / "OAUTH_TOKEN");
                return ::mkfifo((folder / "OAUTH_TOKEN").c_str(), 0600) == 0;
            }},
    };
    for (const auto& tamper : tampers) {
        SCOPED_TRACE(tamper.what);
        // Each case starts from an empty place, so that one change cannot affect the next.
        std::filesystem::remove_all(Folder());
        FileCredentialStore store(Folder());
        ASSERT_TRUE(store.Write("OAUTH_TOKEN", SECRET));
        if (!tamper.apply(Folder())) {
            continue; // changing an owner needs privileges this run does not have
        }
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.Read("OAUTH_TOKEN").Ok());
        // Refusing to read must not block a new sign-in: writing replaces the changed entry.
        EXPECT_TRUE(store.Write("OAUTH_TOKEN", "new").Ok());
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("refusing"), std::string::npos);
        EXPECT_EQ(logged.find(SECRET), std::string::npos);
    }
}

// Refused, the store would lose the sign-in at every launch; its files are checked on their own.
TEST_F(FileCredentialStoreTest, OurOwnFolderOfAnotherModeIsSetBackToPrivate)
{
    // The first two modes let others in, the last two keep even the owner from writing. The trace
    // prints them in decimal, so 0755 shows as 493.
    for (const mode_t mode : {0755, 0777, 0000, 0500}) {
        SCOPED_TRACE(mode);
        std::filesystem::remove_all(Folder());
        ASSERT_TRUE(FileCredentialStore(Folder()).Write("OAUTH_TOKEN", SECRET));
        ASSERT_EQ(::chmod(Folder().c_str(), mode), 0);
        testing::internal::CaptureStderr();
        FileCredentialStore store(Folder());
        const auto read = store.Read("OAUTH_TOKEN");
        const std::string logged = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(read.Ok()) << read.GetError().message;
        EXPECT_EQ(read.Value(), SECRET);
        EXPECT_EQ(ModeOf(Folder()), 0700u);
        EXPECT_NE(logged.find("it is 0700 again"), std::string::npos) << logged;
        EXPECT_EQ(logged.find(SECRET), std::string::npos);
    }
}

TEST_F(FileCredentialStoreTest, ATokenFileAboveItsCapIsNotRead)
{
    FileCredentialStore store(Folder());
    // The cap is inclusive and applies to reading: 65536 bytes are read back, 65537 are written
    // but then refused.
    ASSERT_TRUE(store.Write("OAUTH_TOKEN", std::string(64 * 1024, 't')));
    EXPECT_TRUE(store.Read("OAUTH_TOKEN").Ok());
    ASSERT_TRUE(store.Write("OAUTH_TOKEN", std::string(64 * 1024 + 1, 't')));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Read("OAUTH_TOKEN").Ok());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("larger than"), std::string::npos);
}

} // namespace
