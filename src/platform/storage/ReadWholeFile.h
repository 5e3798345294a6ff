#pragma once

#include "platform/base/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform::storage {

inline constexpr std::size_t DEFAULT_READ_CAP = 16 * 1024 * 1024;

// The bytes of a regular file of at most `cap` bytes. Anything else (a folder, a FIFO, a device,
// a link to one) fails without blocking.
platform::Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t cap = DEFAULT_READ_CAP);

// The same for a descriptor the caller opened (with O_NONBLOCK, so that opening a FIFO did not
// block); it does not close it.
platform::Result<std::string> ReadOpenedFile(int fd, const std::filesystem::path& path, std::size_t cap);

} // namespace platform::storage
