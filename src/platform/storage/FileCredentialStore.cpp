/*
 * Keeps each secret in a file of its own, named after the secret, inside one private folder. Read,
 * Write and Erase all start with EnsureFolder and stop if it refuses, so no secret is touched in a
 * folder another user owns. Read then judges the opened file before taking its contents, and Write
 * replaces the file through WriteFileAtomically. Refusals and failed reads and writes are logged
 * as well as returned; a failed unlink in Erase is only returned.
 */
#include "platform/storage/FileCredentialStore.h"

#include "platform/log/PlatformLog.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <cerrno>
#include <cstdio>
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

// A sign-in token is a few kilobytes at most.
constexpr std::size_t SECRET_CAP = 64 * 1024;

platform::Error Refuse(const std::string& what, int code)
{
    Warn(what);
    return platform::Error{what, code};
}

std::string ModeText(mode_t mode)
{
    char text[8];
    // The mask drops the file type bits: a folder with st_mode 040755 gives "0755", which fits the
    // buffer with its end mark.
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

bool IsPrivate(const struct stat& info)
{
    // Only group and other bits count, so 0400 passes like 0600 while 0640 does not.
    return info.st_uid == geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

} // namespace

FileCredentialStore::FileCredentialStore(std::filesystem::path folder) : folder(std::move(folder))
{}

platform::Result<> FileCredentialStore::EnsureFolder()
{
    std::error_code ignored;
    // A failure here is left to mkdir, which cannot succeed without the parent.
    std::filesystem::create_directories(folder.parent_path(), ignored);
    // EEXIST only says that something has this name; the lstat below decides whether it will do.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return Refuse("cannot create " + folder.string(), errno);
    }
    struct stat info {};
    // lstat does not follow a link, so a symbolic link to a folder is refused even when its target
    // is ours.
    const bool ownFolder = ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
    // The mode of our own folder is ours to set back: each secret file is checked on its own, so
    // none was readable through the folder, and a store refused here loses the sign-in for good.
    if (ownFolder && (info.st_mode & 07777) != 0700) {
        if (::chmod(folder.c_str(), 0700) != 0) {
            const int code = errno;
            return Refuse("cannot set " + folder.string() + " back to mode 0700", code);
        }
        // info was filled before the chmod, so this reports the old mode.
        Warn(folder.string() + " had mode " + ModeText(info.st_mode) + "; it is 0700 again");
        return {};
    }
    if (!ownFolder) {
        return Refuse("refusing " + folder.string() + ": it must be a folder of this user with mode 0700", EPERM);
    }
    return {};
}

platform::Result<std::optional<std::string>> FileCredentialStore::Read(std::string_view name)
{
    if (auto ready = EnsureFolder(); !ready) {
        return ready.GetError();
    }
    const std::filesystem::path file = folder / std::string(name);
    const std::string refusal = "refusing " + file.string() + ": it must be a file of this user with mode 0600";
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer; the S_ISREG test then
    // turns it away. O_NOFOLLOW makes a symbolic link fail with ELOOP, which gets the same refusal
    // text as a wrong owner or mode.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            // No file means no secret: a success holding an empty optional, which callers must
            // tell apart from an error.
            return std::optional<std::string>();
        }
        return Refuse(errno == ELOOP ? refusal : "cannot read " + file.string(), errno);
    }
    struct stat info {};
    // Checks the descriptor rather than the path, so the file judged is the file read even if the
    // name is replaced in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !IsPrivate(info)) {
        ::close(fd);
        return Refuse(refusal, EPERM);
    }
    auto secret = ReadOpenedFile(fd, file, SECRET_CAP);
    ::close(fd);
    if (!secret) {
        return Refuse(secret.GetError().message, secret.GetError().code);
    }
    return std::optional<std::string>(std::move(secret).Value());
}

platform::Result<> FileCredentialStore::Write(std::string_view name, std::string_view secret)
{
    if (auto ready = EnsureFolder(); !ready) {
        return ready;
    }
    auto written = WriteFileAtomically(folder / std::string(name), secret, 0600);
    if (!written) {
        Warn(written.GetError().message);
    }
    return written;
}

platform::Result<> FileCredentialStore::Erase(std::string_view name)
{
    if (auto ready = EnsureFolder(); !ready) {
        return ready;
    }
    const std::filesystem::path file = folder / std::string(name);
    // A missing file counts as erased, so erasing twice succeeds.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        const int code = errno;
        return platform::Result<>::Fail("cannot erase " + file.string(), code);
    }
    return {};
}

} // namespace platform::storage
