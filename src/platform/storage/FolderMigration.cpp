/*
 * Moves a fixed list of caches and logs out of the data folder, each name on its own, so one that
 * fails does not hold up the next. MoveEach decides whether a name can go, Move carries it over,
 * and the outcome lands in both the log and the returned lists. A name already moved is gone from
 * the data folder, so a later run skips it.
 */
#include "platform/storage/FolderMigration.h"

#include "platform/log/PlatformLog.h"

#include <array>
#include <cerrno>
#include <span>
#include <string_view>
#include <system_error>

namespace platform::storage {

namespace {

namespace fs = std::filesystem;
using platform::log::PlatformLog;

constexpr std::array<std::string_view, 2> CACHES{"RemotePictures", "AssetBundles"};
constexpr std::array<std::string_view, 4> LOGS{
    "analytics.jsonl", "analytics.jsonl.1", "crash_reports.jsonl", "crash_reports.jsonl.1"};

bool Exists(const fs::path& path)
{
    std::error_code error;
    // Looks at the link itself, so a dangling symbolic link at the target still counts as
    // something there and is not overwritten.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Our folders are private, as the data folder is.
std::error_code MakeFolder(const fs::path& folder)
{
    std::error_code error;
    // A folder that exists keeps its mode; only one made here is set to 0700.
    if (fs::is_directory(folder, error)) return {};
    fs::create_directories(folder, error);
    if (!error) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return error;
}

// A rename where it can; across file systems a copy under a name of its own, renamed into place
// once whole, then the old one removed.
std::error_code Move(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    // Success has value 0 and returns here too; only a rename across file systems goes on to the
    // copy.
    if (error.value() != EXDEV) return error;
    // The partial copy sits beside the target, as in "RemotePictures.moving", so the last rename
    // stays within one file system.
    const fs::path partial = fs::path(to).concat(".moving");
    // Clears what an interrupted run left, so the copy does not mix with old files.
    fs::remove_all(partial, error);
    fs::copy(from, partial, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error) fs::rename(partial, to, error);
    if (error) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        // The source has not been touched yet, so a failed copy loses nothing and can be tried
        // again.
        return error;
    }
    fs::remove_all(from, error);
    // The copy is in place; an old one that could not be removed is only space.
    if (error) PlatformLog::Write(PlatformLog::Kind::WARNING, "[Folders] Moved, but cannot remove " + from.string());
    return {};
}

void MoveEach(
    const fs::path& data, const fs::path& into, std::span<const std::string_view> names, FolderMigration::Moved& done)
{
    std::error_code error;
    // With both folders the same, each name would find itself at the target and be reported as
    // kept.
    if (fs::weakly_canonical(data, error) == fs::weakly_canonical(into, error)) return;
    for (const std::string_view name : names) {
        const fs::path from = data / name;
        if (!Exists(from)) continue;
        const fs::path to = into / name;
        std::string why;
        // The first step that fails fills why and skips the rest, so an empty why means the move
        // was done. If the state folder already has analytics.jsonl, that file stays while
        // analytics.jsonl.1 can still move. The target folder is made only when there is something
        // to put in it.
        if (Exists(to)) {
            why = to.string() + " exists already";
        } else if (const auto made = MakeFolder(into)) {
            why = "cannot make " + into.string() + ": " + made.message();
        } else if (const auto moved = Move(from, to)) {
            why = moved.message();
        }
        if (why.empty()) {
            PlatformLog::Write(PlatformLog::Kind::LOG, "[Folders] Moved " + from.string() + " to " + to.string());
            done.moved.push_back(to);
        } else {
            PlatformLog::Write(PlatformLog::Kind::WARNING, "[Folders] Left " + from.string() + " where it is: " + why);
            done.kept.push_back(from.string() + ": " + why);
        }
    }
}

} // namespace

FolderMigration::Moved FolderMigration::MoveFromDataFolder(
    const fs::path& data, const fs::path& cache, const fs::path& state)
{
    Moved done;
    MoveEach(data, cache, CACHES, done);
    MoveEach(data, state, LOGS, done);
    return done;
}

} // namespace platform::storage
