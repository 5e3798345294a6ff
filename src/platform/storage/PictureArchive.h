#pragma once

#include "platform/base/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

struct ArchiveLimits {
    std::size_t maxEntries = 512;
    std::size_t maxEntryBytes = std::size_t{8} << 20;
    std::size_t maxTotalBytes = std::size_t{64} << 20;
};

struct ArchiveFile {
    // Relative, '/'-separated, without "." or ".." parts.
    std::string path;
    std::string bytes;
};

// The regular files of a tar (plain or gzip) or zip archive held in memory. The archive is
// refused whole when any entry is a link or a device, names an absolute path or a ".." part, or
// when it holds more entries or more bytes than the limits; folders are skipped. Nothing is
// written anywhere and no outside program runs (no external decompressors).
platform::Result<std::vector<ArchiveFile>> ReadArchive(std::string_view archive, const ArchiveLimits& limits = {});

// Whether `path` stays inside the folder it is joined to: relative, non-empty, no "." or ".."
// parts, no empty parts, no backslash or NUL.
bool IsContainedRelativePath(std::string_view path);

} // namespace platform::storage
