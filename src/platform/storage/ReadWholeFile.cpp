/*
 * Reads a regular file into memory up to a cap and reports failures with an errno code. The path
 * version opens a descriptor, lends it to the descriptor version and closes it whatever came back.
 * The size is tested twice: from fstat before reading, then by counting the bytes that arrive.
 */
#include "platform/storage/ReadWholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::storage {

namespace {

platform::Result<std::string> Failure(const std::filesystem::path& path, const std::string& why, int code)
{
    return platform::Result<std::string>::Fail("cannot read " + path.string() + ": " + why, code);
}

} // namespace

platform::Result<std::string> ReadOpenedFile(int fd, const std::filesystem::path& path, std::size_t cap)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return Failure(path, std::strerror(errno), errno);
    }
    // Tested before the first read, since reading a FIFO or a device could block or never end.
    if (!S_ISREG(info.st_mode)) {
        return Failure(path, "not a regular file", EINVAL);
    }
    if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return Failure(path, std::strerror(errno), errno);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > cap) {
        return Failure(path, "larger than " + std::to_string(cap) + " bytes", EFBIG);
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    // The size may change while it is read: read one byte past the cap to see it.
    while (bytes.size() <= cap) {
        // With a cap of 10 and 10 bytes held this asks for 1 more: end of file returns the 10,
        // another byte ends the loop and fails with EFBIG.
        const std::size_t wanted = std::min(sizeof buffer, cap + 1 - bytes.size());
        const ssize_t count = ::read(fd, buffer, wanted);
        // A signal arrived before any byte was read, so nothing is lost by trying again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return Failure(path, std::strerror(errno), errno);
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return Failure(path, "larger than " + std::to_string(cap) + " bytes", EFBIG);
}

platform::Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t cap)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Failure(path, std::strerror(errno), errno);
    }
    auto bytes = ReadOpenedFile(fd, path, cap);
    ::close(fd);
    return bytes;
}

} // namespace platform::storage
