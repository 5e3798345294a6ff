#pragma once

#include <filesystem>

namespace platform::storage {

// The client's folder of one XDG base directory: $VARIABLE/club-client when the variable holds
// an absolute path, else ~/underHome/club-client (the XDG rules ignore a relative value). Read
// afresh at every call.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& underHome);

} // namespace platform::storage
