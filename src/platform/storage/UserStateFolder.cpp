/*
 * Resolves the state folder through the shared XDG lookup, creating nothing.
 */
#include "platform/storage/UserStateFolder.h"

#include "platform/storage/XdgFolder.h"

namespace platform::storage {

std::filesystem::path UserStateFolder()
{
    return XdgFolder("XDG_STATE_HOME", ".local/state");
}

} // namespace platform::storage
