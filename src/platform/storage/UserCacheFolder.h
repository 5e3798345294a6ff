#pragma once

#include <filesystem>

namespace platform::storage {

// Where files that can be fetched again are kept (downloaded pictures, picture bundles):
// $XDG_CACHE_HOME/club-client, else ~/.cache/club-client; read afresh at every call.
std::filesystem::path UserCacheFolder();

} // namespace platform::storage
