#pragma once

#include <filesystem>

namespace platform::storage {

// Where the logs the client keeps go (analytics, crash reports): $XDG_STATE_HOME/club-client,
// else ~/.local/state/club-client; read afresh at every call.
std::filesystem::path UserStateFolder();

} // namespace platform::storage
