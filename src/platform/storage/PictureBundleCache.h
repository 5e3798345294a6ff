#pragma once

#include "platform/base/Result.h"
#include "platform/storage/PictureArchive.h"

#include <cstdint>
#include <filesystem>
#include <functional>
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
    // Where the files of this version are, under the cache folder: the bundle's name followed by
    // "@" and a generation, or the bare name in caches written before generations.
    std::string folder;
    friend bool operator==(const BundleVersion&, const BundleVersion&) = default;
};

// The version file: one JSON object from bundle name to {"version": N, "address": "...",
// "folder": "..."}, the folder optional. Members of any other shape, and folders that belong to
// no generation of their bundle, are skipped; text that is not such an object reads as empty.
std::map<std::string, BundleVersion> ParseBundleVersions(std::string_view text);
std::string SerializeBundleVersions(const std::map<std::string, BundleVersion>& versions);

struct BundlePicture {
    // The file's path in the bundle, '/'-separated.
    std::string path;
    std::shared_ptr<const render::Image> image;
};

// Downloaded picture bundles, unpacked under `folder` (one folder per stored generation of a
// bundle) with the version file "versions.json" beside them, which names the generation in use.
// A bundle is kept whole or not at all: files in no picture format are left out, and a picture
// that cannot be decoded, or pictures that together pass the pixel budget, fail it. Blocking
// file work: call it from a worker, one call per bundle name at a time.
class PictureBundleCache {
public:
    static constexpr std::size_t VERSIONS_CAP = 1 << 20;
    // What one bundle's pictures may cost together: 32 Mi pixels, 128 MiB of RGBA.
    static constexpr std::uint64_t BUNDLE_PIXEL_BUDGET = std::uint64_t{32} << 20;

    // The durable steps of a store, in order. Until RECORDED the version file names the earlier
    // generation, from then on the new one; both are whole on the disk throughout.
    enum class StoreStep { UNPACKED, RECORDED, CLEANED };
    // Called after each step; a test stops a store there by throwing, as a kill would.
    using StepHook = std::function<void(StoreStep)>;

    explicit PictureBundleCache(std::filesystem::path folder, StepHook afterStep = {})
        : folder(std::move(folder)), afterStep(std::move(afterStep))
    {}

    // Letters, digits, '_', '-' and '.', not starting with '.'.
    static bool IsValidBundleName(std::string_view name);
    // The address as kept in the version file.
    static std::string AddressWithoutQuery(std::string_view address);

    // The stored pictures when the cache holds `version` of the bundle from `address`; none otherwise.
    std::optional<std::vector<BundlePicture>> OpenCached(
        const std::string& name, int version, std::string_view address) const;
    // Unpacks a downloaded archive beside the stored generation, records it as the one in use,
    // then removes the earlier one. A refused archive leaves the cache as it was.
    platform::Result<std::vector<BundlePicture>> Store(const std::string& name, int version, std::string_view address,
        std::string_view archive, const ArchiveLimits& limits = {}) const;

    std::filesystem::path VersionsFile() const { return folder / "versions.json"; }

private:
    std::filesystem::path folder;
    StepHook afterStep;
};

} // namespace platform::storage
