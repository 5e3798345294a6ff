#include "platform/storage/ReadOnlyAssetsFolder.h"

#include <cstdlib>

namespace platform::storage {

std::filesystem::path ReadOnlyAssetsFolder()
{
    if (const char* folder = std::getenv("CLUB_ASSETS_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("assets") : executable.parent_path() / "assets";
}

} // namespace platform::storage
