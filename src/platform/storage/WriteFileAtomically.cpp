#include "platform/storage/WriteFileAtomically.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform::storage {

namespace {

// Our temporaries are ".NAME" + TEMPORARY_MARK + six letters or digits (mkstemp's).
constexpr std::string_view TEMPORARY_MARK = ".club-tmp-";
constexpr std::size_t TEMPORARY_SUFFIX = 6;

// A temporary made before this process started, and that no writer holds locked, was left by a
// process that died while writing. A writer locks its temporary just after making it; the margin
// keeps a process that started in between off a temporary that is not locked yet.
constexpr std::time_t UNLOCKED_MARGIN_SECONDS = 10;
const std::timespec STALE_BEFORE = [] {
    std::timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec -= UNLOCKED_MARGIN_SECONDS;
    return now;
}();

bool IsOurTemporary(std::string_view name)
{
    if (name.size() < 1 + TEMPORARY_MARK.size() + TEMPORARY_SUFFIX || name.front() != '.') {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - TEMPORARY_SUFFIX);
    const std::string_view mark
        = name.substr(name.size() - TEMPORARY_SUFFIX - TEMPORARY_MARK.size(), TEMPORARY_MARK.size());
    for (const char c : tail) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return mark == TEMPORARY_MARK;
}

bool MadeBeforeStaleBound(const std::timespec& time)
{
    return time.tv_sec < STALE_BEFORE.tv_sec
        || (time.tv_sec == STALE_BEFORE.tv_sec && time.tv_nsec < STALE_BEFORE.tv_nsec);
}

void RemoveIfStale(const std::filesystem::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !MadeBeforeStaleBound(info.st_mtim)) {
        return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::unlink(path.c_str());
    }
    ::close(fd);
}

// Once per folder and process: a write that fails removes its own temporary, so what is left
// behind is a killed process's, and the next start finds it.
void RemoveStaleTemporariesOnce(const std::filesystem::path& folder)
{
    static std::mutex mutex;
    static std::set<std::filesystem::path> cleaned;
    {
        std::lock_guard lock(mutex);
        if (!cleaned.insert(folder).second) {
            return;
        }
    }
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (IsOurTemporary(it->path().filename().native())) {
            RemoveIfStale(it->path());
        }
    }
}

platform::Result<> Failure(const std::filesystem::path& path, int code)
{
    return platform::Result<>::Fail("cannot write " + path.string() + ": " + std::strerror(code), code);
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

void EnsureFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        ::chmod(folder.c_str(), 0700);
    }
}

int SyncFolder(const std::filesystem::path& folder)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return errno;
    }
    const int result = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    return result;
}

} // namespace

platform::Result<> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode)
{
    const auto folder = FolderOf(path);
    EnsureFolder(folder);
    RemoveStaleTemporariesOnce(folder);
    std::string temporary
        = (folder / ("." + path.filename().string() + std::string(TEMPORARY_MARK) + "XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return Failure(path, errno);
    }
    int code = 0;
    // Locked while written, so that another process's clean-up leaves it alone; a file system
    // without locks still takes the write.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        code = errno;
    }
    if (::close(fd) != 0 && code == 0) {
        code = errno;
    }
    if (code == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        code = errno;
    }
    if (code != 0) {
        ::unlink(temporary.c_str());
        return Failure(path, code);
    }
    if (const int synced = SyncFolder(folder); synced != 0) {
        return Failure(folder, synced);
    }
    return {};
}

platform::Result<> AppendToBoundedLog(const std::filesystem::path& path, std::string_view line, std::size_t cap)
{
    EnsureFolder(FolderOf(path));
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && static_cast<std::uintmax_t>(info.st_size) + line.size() > cap
        && info.st_size > 0) {
        const std::string older = path.string() + ".1";
        if (::rename(path.c_str(), older.c_str()) != 0) {
            return Failure(path, errno);
        }
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Failure(path, errno);
    }
    // O_APPEND with a single write keeps concurrent lines whole.
    int code = 0;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        code = EINVAL;
    } else if (!WriteAll(fd, line)) {
        code = errno;
    }
    if (::close(fd) != 0 && code == 0) {
        code = errno;
    }
    return code == 0 ? platform::Result<>() : Failure(path, code);
}

} // namespace platform::storage
