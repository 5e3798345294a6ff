/*
 * Makes the folder and lock file where needed, takes the lock without waiting, and ties it to the
 * life of one value. The open descriptor is the lock: moves hand it on, and -1 marks a value that
 * holds nothing.
 */
#include "platform/storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform::storage {

platform::Result<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder)
{
    // Errors here are dropped because a folder that could not be made shows up as a failed open
    // below.
    std::error_code ignored;
    if (!std::filesystem::exists(folder, ignored)) {
        std::filesystem::create_directories(folder, ignored);
        ::chmod(folder.c_str(), 0700);
    }
    const std::filesystem::path file = folder / FILE_NAME;
    // O_CLOEXEC keeps a program started from this process from inheriting the descriptor, which
    // would hold the lock after this value is gone.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int code = errno;
        return platform::Error{"cannot open " + file.string() + ": " + std::strerror(code), code};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, as close may overwrite errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            return platform::Error{"another client holds " + folder.string(), code};
        }
        return platform::Error{"cannot lock " + file.string() + ": " + std::strerror(code), code};
    }
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd(std::exchange(other.fd, -1))
{}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept
{
    if (this != &other) {
        // The lock held so far is let go before the other one is taken over.
        if (fd >= 0) ::close(fd);
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock()
{
    // Closing the last descriptor of the open file lets the lock go.
    if (fd >= 0) ::close(fd);
}

} // namespace platform::storage
