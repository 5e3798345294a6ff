/*
 * Takes the data folder lock and checks that it shuts out a second try, both from the same process
 * and from a forked child. The child reports through its exit status, which the parent turns into
 * a bool. Once the holder's scope ends, both kinds of try must succeed.
 */
#include "support/UserFoldersFixture.h"

#include "platform/storage/DataFolderLock.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

using platform::storage::DataFolderLock;

namespace {

class DataFolderLockTest : public UserFoldersFixture {
protected:
    // Whether another process can take the folder, as a second client started at once would.
    bool AnotherProcessTakes() const
    {
        const pid_t child = ::fork();
        if (child == 0) {
            // Exit 0 means taken, 3 held by someone else, 4 any other error, which the parent
            // reports as a failure.
            const auto lock = DataFolderLock::Acquire(DataFolder());
            ::_exit(lock ? 0 : (lock.GetError().code == EWOULDBLOCK ? 3 : 4));
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 4) << "the lock could not even be tried";
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeOnceItEnds)
{
    // Starting without the folder shows that Acquire makes it, since the lock file must exist
    // inside afterwards.
    std::filesystem::remove_all(DataFolder());
    {
        auto first = DataFolderLock::Acquire(DataFolder());
        ASSERT_TRUE(first) << first.GetError().message;
        EXPECT_TRUE(std::filesystem::exists(DataFolder() / DataFolderLock::FILE_NAME));

        const auto second = DataFolderLock::Acquire(DataFolder());
        ASSERT_FALSE(second);
        EXPECT_EQ(second.GetError().code, EWOULDBLOCK);
        EXPECT_FALSE(AnotherProcessTakes());

        // Moved, it is still held.
        DataFolderLock moved = std::move(first).Value();
        EXPECT_FALSE(AnotherProcessTakes());
    }
    EXPECT_TRUE(AnotherProcessTakes());
    EXPECT_TRUE(DataFolderLock::Acquire(DataFolder()));
}

} // namespace
