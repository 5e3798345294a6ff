#pragma once

#include "platform/base/Result.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace platform::storage {

// Replaces the file whole: the bytes go to a temporary file in the same folder, which is synced,
// given `mode` and renamed over the file, and the folder is synced. A reader sees the old bytes
// or the new ones, also after a crash. Creates a missing folder with mode 0700.
platform::Result<> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0600);

// Appends one line to a log that is rotated at `cap` bytes: the full log becomes NAME.1,
// replacing the older generation.
platform::Result<> AppendToBoundedLog(const std::filesystem::path& path, std::string_view line, std::size_t cap);

} // namespace platform::storage
