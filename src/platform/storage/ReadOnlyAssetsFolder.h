#pragma once

#include "platform/base/Result.h"

#include <filesystem>

namespace platform::storage {

// The files shipped with the app: $CLUB_ASSETS_DIR, else "assets" beside the executable (a build
// folder), else ../share/club-client/assets from the executable's folder (an installed client,
// as the install layout puts them).
std::filesystem::path ReadOnlyAssetsFolder();

// Fails saying so when `folder` is not a folder this process can read.
platform::Result<> CheckReadOnlyAssetsFolder(const std::filesystem::path& folder);

} // namespace platform::storage
