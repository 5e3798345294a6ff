#pragma once

#include "platform/base/Result.h"
#include "platform/storage/CachedPicture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::storage {

// Downloaded picture files under `folder`, one file per address, named by the address's SHA-256
// so no address can choose where its file lands. The files together stay within `capBytes`: a
// write removes the least recently used ones (a read counts as a use) until they fit. Blocking
// file work: call it from a worker.
class PictureDiskCache {
public:
    static constexpr std::size_t FILE_CAP = (std::size_t{8} << 20) + CachedPicture::HEADER_CAP + 64;

    PictureDiskCache(std::filesystem::path folder, std::uintmax_t capBytes)
        : folder(std::move(folder)), capBytes(capBytes)
    {}

    std::optional<CachedPicture> Read(std::string_view address) const;
    platform::Result<> Write(std::string_view address, const CachedPicture& picture) const;
    void Remove(std::string_view address) const;
    std::filesystem::path FileFor(std::string_view address) const;
    // What the cache's files hold now.
    std::uintmax_t Bytes() const;

private:
    void Trim() const;

    std::filesystem::path folder;
    std::uintmax_t capBytes;
};

} // namespace platform::storage
