#include "platform/storage/FileCredentialStore.h"

#include "platform/log/PlatformLog.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform::storage {

namespace {

using platform::log::PlatformLog;

void Warn(const std::string& what)
{
    PlatformLog::Write(PlatformLog::Kind::WARNING, "[Credentials] " + what);
}

bool IsPrivate(const struct stat& info)
{
    return info.st_uid == geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

FileCredentialStore::FileCredentialStore(std::filesystem::path folder) : folder(std::move(folder))
{}

bool FileCredentialStore::EnsureFolder()
{
    std::error_code ignored;
    std::filesystem::create_directories(folder.parent_path(), ignored);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Warn("cannot create " + folder.string());
        return false;
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || !IsPrivate(info)) {
        Warn("refusing " + folder.string() + ": it must be a folder of this user with mode 0700");
        return false;
    }
    return true;
}

std::optional<std::string> FileCredentialStore::Read(std::string_view name)
{
    if (!EnsureFolder()) {
        return std::nullopt;
    }
    const std::filesystem::path file = folder / std::string(name);
    const std::string refusal = "refusing " + file.string() + ": it must be a file of this user with mode 0600";
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) {
            Warn(refusal);
        } else if (errno != ENOENT) {
            Warn("cannot read " + file.string());
        }
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !IsPrivate(info)) {
        ::close(fd);
        Warn(refusal);
        return std::nullopt;
    }
    std::string secret;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            ::close(fd);
            Warn("cannot read " + file.string());
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        secret.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return secret;
}

bool FileCredentialStore::Write(std::string_view name, std::string_view secret)
{
    if (!EnsureFolder()) {
        return false;
    }
    const std::filesystem::path file = folder / std::string(name);
    // Written aside and renamed over, so that a reader never sees half a secret.
    std::string temporary = (folder / ("." + std::string(name) + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Warn("cannot write " + file.string());
        return false;
    }
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, secret) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        Warn("cannot write " + file.string());
        return false;
    }
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace platform::storage
