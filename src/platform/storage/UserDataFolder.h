#pragma once

#include <filesystem>

namespace platform::storage {

// $XDG_DATA_HOME/club-client, else ~/.local/share/club-client; read afresh at every call.
std::filesystem::path UserDataFolder();

} // namespace platform::storage
