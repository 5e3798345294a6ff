/*
 * Resolves the cache folder through the shared XDG lookup, creating nothing.
 */
#include "platform/storage/UserCacheFolder.h"

#include "platform/storage/XdgFolder.h"

namespace platform::storage {

std::filesystem::path UserCacheFolder()
{
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

} // namespace platform::storage
