#pragma once

#include <filesystem>

namespace platform::storage {

// The files shipped with the app: $CLUB_ASSETS_DIR, else "assets" beside the executable.
std::filesystem::path ReadOnlyAssetsFolder();

} // namespace platform::storage
