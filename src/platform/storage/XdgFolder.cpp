/*
 * Builds per-user folder paths from the environment, falling back to the home folder; nothing is
 * created or checked on disk.
 */
#include "platform/storage/XdgFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform::storage {

namespace {

std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry also returns 0, with `found` null. The entry's strings live in `buffer`, so
    // the path is built before it goes.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
        return found->pw_dir;
    }
    return "/";
}

} // namespace

std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& underHome)
{
    if (const char* base = std::getenv(variable); base != nullptr && base[0] == '/') {
        return std::filesystem::path(base) / "club-client";
    }
    return HomeFolder() / underHome / "club-client";
}

} // namespace platform::storage
