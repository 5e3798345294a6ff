#pragma once

#include "platform/base/Result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::storage {

// Downloaded picture files under `folder`, one file per address, named by the address's SHA-256
// so no address can choose where its file lands. Blocking file work: call it from a worker.
class PictureDiskCache {
public:
    static constexpr std::size_t FILE_CAP = std::size_t{8} << 20;

    explicit PictureDiskCache(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::optional<std::string> Read(std::string_view address) const;
    platform::Result<> Write(std::string_view address, std::string_view bytes) const;
    std::filesystem::path FileFor(std::string_view address) const;

private:
    std::filesystem::path folder;
};

} // namespace platform::storage
