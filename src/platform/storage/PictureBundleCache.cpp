#include "platform/storage/PictureBundleCache.h"

#include "platform/json/BoundedParse.h"
#include "platform/render/DecodePicture.h"
#include "platform/render/Image.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace platform::storage {

namespace {

std::map<std::string, BundleVersion> ReadVersions(const std::filesystem::path& file)
{
    auto text = ReadWholeFile(file, PictureBundleCache::VERSIONS_CAP);
    return text ? ParseBundleVersions(*text) : std::map<std::string, BundleVersion>{};
}

} // namespace

std::map<std::string, BundleVersion> ParseBundleVersions(std::string_view text)
{
    std::map<std::string, BundleVersion> versions;
    const auto parsed
        = platform::json::ParseBounded(text, {.maxDepth = 3, .maxBytes = PictureBundleCache::VERSIONS_CAP});
    if (!parsed || !parsed->is_object()) return versions;
    for (const auto& [name, value] : parsed->items()) {
        if (!PictureBundleCache::IsValidBundleName(name) || !value.is_object()) continue;
        const auto version = value.find("version");
        const auto address = value.find("address");
        if (version == value.end() || !version->is_number_integer() || address == value.end()
            || !address->is_string()) {
            continue;
        }
        const auto number = version->get<std::int64_t>();
        if (number < 0 || number > INT32_MAX) continue;
        versions[name] = BundleVersion{static_cast<int>(number), address->get<std::string>()};
    }
    return versions;
}

std::string SerializeBundleVersions(const std::map<std::string, BundleVersion>& versions)
{
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [name, entry] : versions) {
        root[name] = {{"version", entry.version}, {"address", entry.address}};
    }
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PictureBundleCache::IsValidBundleName(std::string_view name)
{
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-' || c == '.';
        if (!allowed) return false;
    }
    return true;
}

std::string PictureBundleCache::AddressWithoutQuery(std::string_view address)
{
    return std::string(address.substr(0, address.find('?')));
}

std::optional<std::vector<BundlePicture>> PictureBundleCache::OpenCached(
    const std::string& name, int version, std::string_view address) const
{
    if (!IsValidBundleName(name)) return std::nullopt;
    const auto versions = ReadVersions(VersionsFile());
    const auto found = versions.find(name);
    if (found == versions.end() || !(found->second == BundleVersion{version, AddressWithoutQuery(address)})) {
        return std::nullopt;
    }
    const std::filesystem::path root = folder / name;
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(root, error))) return std::nullopt;
    std::vector<BundlePicture> pictures;
    const ArchiveLimits limits;
    std::size_t seen = 0;
    // Links are neither followed nor read: only what Store wrote is a regular file here.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (++seen > limits.maxEntries) return std::nullopt;
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        auto bytes = ReadWholeFile(it->path(), limits.maxEntryBytes);
        if (!bytes) continue;
        auto image = render::DecodePicture(*bytes);
        if (!image) continue;
        pictures.push_back({it->path().lexically_relative(root).generic_string(),
            std::make_shared<const render::Image>(std::move(image).Value())});
    }
    if (error) return std::nullopt;
    return pictures;
}

platform::Result<std::vector<BundlePicture>> PictureBundleCache::Store(const std::string& name, int version,
    std::string_view address, std::string_view archive, const ArchiveLimits& limits) const
{
    using Outcome = platform::Result<std::vector<BundlePicture>>;
    if (!IsValidBundleName(name)) return Outcome::Fail("invalid bundle name");
    auto files = ReadArchive(archive, limits);
    if (!files) return Outcome(files.GetError());

    std::error_code error;
    const std::filesystem::path staging = folder / (name + ".unpacking");
    std::filesystem::remove_all(staging, error);
    std::vector<BundlePicture> pictures;
    for (auto& file : *files) {
        auto image = render::DecodePicture(file.bytes);
        if (!image) continue;
        // ReadArchive vouched for the path; it is checked again where it lands.
        const std::filesystem::path target = (staging / file.path).lexically_normal();
        const auto relative = target.lexically_relative(staging);
        if (relative.empty() || *relative.begin() == "..") return Outcome::Fail("entry path leaves the cache folder");
        if (auto written = WriteFileAtomically(target, file.bytes); !written) {
            std::filesystem::remove_all(staging, error);
            return Outcome(written.GetError());
        }
        pictures.push_back({file.path, std::make_shared<const render::Image>(std::move(image).Value())});
    }
    if (pictures.empty()) std::filesystem::create_directories(staging, error);

    const std::filesystem::path root = folder / name;
    std::filesystem::remove_all(root, error);
    error.clear();
    std::filesystem::rename(staging, root, error);
    if (error) {
        std::filesystem::remove_all(staging, error);
        return Outcome::Fail("cannot keep bundle " + name + ": " + error.message(), error.value());
    }
    auto versions = ReadVersions(VersionsFile());
    versions[name] = BundleVersion{version, AddressWithoutQuery(address)};
    if (auto written = WriteFileAtomically(VersionsFile(), SerializeBundleVersions(versions)); !written) {
        return Outcome(written.GetError());
    }
    return pictures;
}

} // namespace platform::storage
