#pragma once

#include "platform/base/Result.h"
#include "platform/storage/PictureArchive.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::render {
class Image;
}

namespace platform::storage {

struct BundleVersion {
    int version = 0;
    // Without its query, which may hold a download token.
    std::string address;
    friend bool operator==(const BundleVersion&, const BundleVersion&) = default;
};

// The version file: one JSON object from bundle name to {"version": N, "address": "..."}.
// Members of any other shape are skipped; text that is not such an object reads as empty.
std::map<std::string, BundleVersion> ParseBundleVersions(std::string_view text);
std::string SerializeBundleVersions(const std::map<std::string, BundleVersion>& versions);

struct BundlePicture {
    // The file's path in the bundle, '/'-separated.
    std::string path;
    std::shared_ptr<const render::Image> image;
};

// Downloaded picture bundles, unpacked under `folder` (one folder per bundle name) with the
// version file "versions.json" beside them. Only files that decode as pictures are kept. Blocking
// file work: call it from a worker, one call per bundle name at a time.
class PictureBundleCache {
public:
    static constexpr std::size_t VERSIONS_CAP = 1 << 20;

    explicit PictureBundleCache(std::filesystem::path folder) : folder(std::move(folder)) {}

    // Letters, digits, '_', '-' and '.', not starting with '.'.
    static bool IsValidBundleName(std::string_view name);
    // The address as kept in the version file.
    static std::string AddressWithoutQuery(std::string_view address);

    // The stored pictures when the cache holds `version` of the bundle from `address`; none otherwise.
    std::optional<std::vector<BundlePicture>> OpenCached(
        const std::string& name, int version, std::string_view address) const;
    // Unpacks a downloaded archive in place of the stored one and records its version. A refused
    // archive leaves the cache as it was.
    platform::Result<std::vector<BundlePicture>> Store(const std::string& name, int version, std::string_view address,
        std::string_view archive, const ArchiveLimits& limits = {}) const;

    std::filesystem::path VersionsFile() const { return folder / "versions.json"; }

private:
    std::filesystem::path folder;
};

} // namespace platform::storage
