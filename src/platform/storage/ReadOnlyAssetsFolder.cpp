/*
 * Picks the assets folder by trying an environment override, a build layout and an installed
 * layout in turn, without requiring that the result exists. A separate check opens the folder to
 * find out.
 */
#include "platform/storage/ReadOnlyAssetsFolder.h"

#include "platform/BuildInfo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>

namespace platform::storage {

std::filesystem::path ReadOnlyAssetsFolder()
{
    if (const char* folder = std::getenv("CLUB_ASSETS_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "assets";
    }
    const auto beside = executable.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error)) {
        return beside;
    }
    // The ".." is folded as text: /usr/bin with ../share/club-client/assets gives
    // /usr/share/club-client/assets.
    return (executable.parent_path() / CLUB_INSTALLED_ASSETS).lexically_normal();
}

platform::Result<> CheckReadOnlyAssetsFolder(const std::filesystem::path& folder)
{
    DIR* opened = ::opendir(folder.c_str());
    if (opened == nullptr) {
        // Kept at once, because building the message may change errno.
        const int code = errno;
        return platform::Result<>::Fail(
            "cannot read the game's files in " + folder.string() + ": " + std::strerror(code), code);
    }
    ::closedir(opened);
    return {};
}

} // namespace platform::storage
