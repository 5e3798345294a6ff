#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::storage {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace platform::storage
