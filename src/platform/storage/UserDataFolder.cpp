/*
 * Resolves the data folder through the shared XDG lookup, creating nothing.
 */
#include "platform/storage/UserDataFolder.h"

#include "platform/storage/XdgFolder.h"

namespace platform::storage {

std::filesystem::path UserDataFolder()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

} // namespace platform::storage
