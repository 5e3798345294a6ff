/*
 * Keeps picture bundles on disk as numbered generation folders, with a JSON file saying which
 * folder, version and address belong to a bundle. Store unpacks and decodes in memory, writes a
 * staging folder, renames it to the next generation, records it, then deletes earlier ones.
 * OpenCached goes the other way, from the record to the folder to decoded pictures. Both pass
 * through DecodeBundle, so the same pixel budget holds for fresh and cached bundles. A mutex
 * guards the version file, which all bundles share.
 */
#include "platform/storage/PictureBundleCache.h"

#include "platform/json/BoundedParse.h"
#include "platform/render/DecodePicture.h"
#include "platform/render/Image.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <system_error>

namespace platform::storage {

namespace {

using Pictures = platform::Result<std::vector<BundlePicture>>;

constexpr char GENERATION_MARK = '@';

// Stores of different bundles share the version file; each read-modify-write of it is whole.
std::mutex versionsMutex;

std::map<std::string, BundleVersion> ReadVersions(const std::filesystem::path& file)
{
    // Callers hold versionsMutex. A file that cannot be read gives an empty map, so every bundle
    // then looks uncached.
    auto text = ReadWholeFile(file, PictureBundleCache::VERSIONS_CAP);
    return text ? ParseBundleVersions(*text) : std::map<std::string, BundleVersion>{};
}

// The generation number of `folder` when it is one of `name`'s: 0 for the bare name.
std::optional<std::uint32_t> GenerationOf(std::string_view name, std::string_view folder)
{
    if (folder == name) return 0;
    // At least one digit must follow the mark, so "cats@" is refused. For the bundle "cats", the
    // folder "cats-big@1" is refused because '-' stands where '@' must be.
    if (folder.size() <= name.size() + 1 || !folder.starts_with(name) || folder[name.size()] != GENERATION_MARK) {
        return std::nullopt;
    }
    const std::string_view digits = folder.substr(name.size() + 1);
    // Nine digits reach at most 999,999,999, which fits 32 bits, so the sum below cannot overflow.
    if (digits.size() > 9) return std::nullopt;
    std::uint32_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "cats@12" the number goes from 0 to 1 to 12.
        number = number * 10 + std::uint32_t(c - '0');
    }
    return number;
}

std::string NextGeneration(const std::string& name, const std::map<std::string, BundleVersion>& versions)
{
    std::uint32_t current = 0;
    if (const auto found = versions.find(name); found != versions.end()) {
        // A bundle without a record, or one recorded under its bare name, counts as generation 0
        // and so gets "@1" next.
        current = GenerationOf(name, found->second.folder).value_or(0);
    }
    // After "cats@4" comes "cats@5". At 999,999,999 the count starts again at 1, which keeps the
    // number within the nine digits GenerationOf accepts. The result always differs from the
    // recorded folder, so Store can clear it without touching the generation in use.
    return name + GENERATION_MARK + std::to_string(current >= 999'999'999 ? 1 : current + 1);
}

// Every picture of a bundle's files, or why they cannot all be had. Sizes are read from the
// headers and added up before anything is decoded. `sources` receives each picture's file.
Pictures DecodeBundle(const std::vector<ArchiveFile>& files, std::vector<const ArchiveFile*>* sources = nullptr)
{
    std::vector<const ArchiveFile*> pictures;
    std::uint64_t pixels = 0;
    for (const auto& file : files) {
        const auto header = render::ReadPictureHeader(file.bytes);
        if (!header) {
            // A file in no picture format is passed over, while a picture with a bad header fails
            // the bundle.
            if (header.GetError().code == render::NOT_A_PICTURE) continue;
            return Pictures::Fail("picture " + file.path + " cannot be read: " + header.GetError().message);
        }
        // Compared by subtraction: `pixels` stays within the budget, so this cannot wrap, whereas
        // a sum with a huge header size could. With a budget of 33,554,432, two pictures of 4096 x
        // 4096 (16,777,216 each) fit exactly, and one more pixel fails.
        if (header->size.Pixels() > PictureBundleCache::BUNDLE_PIXEL_BUDGET - pixels) {
            return Pictures::Fail("the bundle's pictures need more than "
                + std::to_string(PictureBundleCache::BUNDLE_PIXEL_BUDGET) + " pixels");
        }
        pixels += header->size.Pixels();
        pictures.push_back(&file);
    }
    std::vector<BundlePicture> decoded;
    decoded.reserve(pictures.size());
    for (const ArchiveFile* file : pictures) {
        auto image = render::DecodePicture(file->bytes);
        if (!image) return Pictures::Fail("picture " + file->path + " cannot be kept: " + image.GetError().message);
        decoded.push_back({file->path, std::make_shared<const render::Image>(std::move(image).Value())});
    }
    // The pointers lead into `files`, so the caller must keep that vector alive and unchanged
    // while using them. They are handed over only when every picture was decoded.
    if (sources) *sources = std::move(pictures);
    return decoded;
}

} // namespace

std::map<std::string, BundleVersion> ParseBundleVersions(std::string_view text)
{
    std::map<std::string, BundleVersion> versions;
    const auto parsed
        = platform::json::ParseBounded(text, {.maxDepth = 3, .maxBytes = PictureBundleCache::VERSIONS_CAP});
    if (!parsed || !parsed->is_object()) return versions;
    for (const auto& [name, value] : parsed->items()) {
        // The name is checked as strictly as in Store, because it also serves as the folder name
        // when none is given.
        if (!PictureBundleCache::IsValidBundleName(name) || !value.is_object()) continue;
        const auto version = value.find("version");
        const auto address = value.find("address");
        if (version == value.end() || !version->is_number_integer() || address == value.end()
            || !address->is_string()) {
            continue;
        }
        const auto number = version->get<std::int64_t>();
        // Checked as 64 bits before narrowing, so a version too large for an int is skipped
        // instead of turning into another number.
        if (number < 0 || number > INT32_MAX) continue;
        std::string folder = name;
        if (const auto given = value.find("folder"); given != value.end()) {
            // The folder is later joined to the cache folder, so it must be the bare name or a
            // generation of this bundle. "../x" or another bundle's folder drops the member.
            if (!given->is_string() || !GenerationOf(name, given->get_ref<const std::string&>())) continue;
            folder = given->get<std::string>();
        }
        versions[name] = BundleVersion{static_cast<int>(number), address->get<std::string>(), std::move(folder)};
    }
    return versions;
}

std::string SerializeBundleVersions(const std::map<std::string, BundleVersion>& versions)
{
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [name, entry] : versions) {
        root[name] = {{"version", entry.version}, {"address", entry.address}, {"folder", entry.folder}};
    }
    // With the replace handler, invalid UTF-8 in an address becomes a replacement character. The
    // default handler would throw.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PictureBundleCache::IsValidBundleName(std::string_view name)
{
    // Refusing a leading '.' rules out "." and "..", and the loop below lets no separator through,
    // so a name is always a single path part. '@' is refused too, which keeps bundle names
    // distinct from generation folders.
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
    // Without a '?' the search gives npos and the whole address is kept. "a/b.zip?t=1" becomes
    // "a/b.zip".
    return std::string(address.substr(0, address.find('?')));
}

std::optional<std::vector<BundlePicture>> PictureBundleCache::OpenCached(
    const std::string& name, int version, std::string_view address) const
{
    if (!IsValidBundleName(name)) return std::nullopt;
    std::map<std::string, BundleVersion> versions;
    {
        // Held just for reading the version file, so slow picture work does not block other
        // bundles. The rule of one call per bundle name keeps a Store from deleting this
        // generation meanwhile.
        std::lock_guard lock(versionsMutex);
        versions = ReadVersions(VersionsFile());
    }
    const auto found = versions.find(name);
    // The query is cut from the asked address as it was from the stored one, so a new download
    // token still finds the bundle.
    if (found == versions.end() || found->second.version != version
        || found->second.address != AddressWithoutQuery(address)) {
        return std::nullopt;
    }
    const std::filesystem::path root = folder / found->second.folder;
    std::error_code error;
    // symlink_status looks at the entry itself, so a link in place of the generation folder counts
    // as not cached.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(root, error))) return std::nullopt;
    std::vector<ArchiveFile> files;
    const ArchiveLimits limits;
    std::size_t seen = 0;
    std::size_t total = 0;
    // Links are neither followed nor read: only what Store wrote is a regular file here.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Counts folders and skipped entries as well as files.
        if (++seen > limits.maxEntries) return std::nullopt;
        if (!it->is_regular_file(error) || it->is_symlink(error)) continue;
        auto bytes = ReadWholeFile(it->path(), limits.maxEntryBytes);
        if (!bytes) return std::nullopt;
        total += bytes->size();
        if (total > limits.maxTotalBytes) return std::nullopt;
        // Gives back the path used in the archive: "a/b.png" under the root, with '/' on every
        // platform.
        files.push_back({it->path().lexically_relative(root).generic_string(), std::move(bytes).Value()});
    }
    // A failed step also ends the loop, looking like a normal end. Without this check a partly
    // listed bundle would be returned as whole.
    if (error) return std::nullopt;
    // Directory order is unspecified, so the pictures may come in another order than Store
    // returned them.
    auto pictures = DecodeBundle(files);
    if (!pictures) return std::nullopt;
    return std::move(pictures).Value();
}

platform::Result<std::vector<BundlePicture>> PictureBundleCache::Store(const std::string& name, int version,
    std::string_view address, std::string_view archive, const ArchiveLimits& limits) const
{
    if (!IsValidBundleName(name)) return Pictures::Fail("invalid bundle name");
    auto files = ReadArchive(archive, limits);
    if (!files) return Pictures(files.GetError());
    std::vector<const ArchiveFile*> sources;
    // Everything is unpacked and decoded before the disk is touched, so a bad archive changes
    // nothing there. `sources` points into `files`, which therefore has to live until the writing
    // is done.
    auto pictures = DecodeBundle(*files, &sources);
    if (!pictures) return pictures;

    std::error_code error;
    const std::filesystem::path staging = folder / (name + ".unpacking");
    // Clears what an interrupted store may have left, so that old files do not slip into the new
    // generation.
    std::filesystem::remove_all(staging, error);
    // Made here even if the bundle has no pictures, since the rename below needs a folder to move.
    std::filesystem::create_directories(staging, error);
    for (const ArchiveFile* file : sources) {
        // ReadArchive vouched for the path; it is checked again where it lands.
        const std::filesystem::path target = (staging / file->path).lexically_normal();
        // For a target inside the staging folder this is the remaining path, such as "a/b.png".
        // For one outside it starts with "..".
        const auto relative = target.lexically_relative(staging);
        if (relative.empty() || *relative.begin() == "..") {
            std::filesystem::remove_all(staging, error);
            return Pictures::Fail("entry path leaves the cache folder");
        }
        if (auto written = WriteFileAtomically(target, file->bytes); !written) {
            std::filesystem::remove_all(staging, error);
            return Pictures(written.GetError());
        }
    }

    // The new generation goes beside the one in use; the version file switches to it in one
    // rename; only then is the earlier one removed. A kill at any point leaves one whole.
    std::lock_guard lock(versionsMutex);
    // Read again under the lock that also covers the write below. An older copy would lose the
    // entries other bundles stored in the meantime.
    auto versions = ReadVersions(VersionsFile());
    const std::string generation = NextGeneration(name, versions);
    const std::filesystem::path root = folder / generation;
    // A store stopped after its rename but before recording leaves a folder of this same name, and
    // a rename onto a folder with files in it fails.
    std::filesystem::remove_all(root, error);
    error.clear();
    std::filesystem::rename(staging, root, error);
    if (error) {
        std::filesystem::remove_all(staging, error);
        return Pictures::Fail("cannot keep bundle " + name + ": " + error.message(), error.value());
    }
    if (afterStep) afterStep(StoreStep::UNPACKED);
    versions[name] = BundleVersion{version, AddressWithoutQuery(address), generation};
    if (auto written = WriteFileAtomically(VersionsFile(), SerializeBundleVersions(versions)); !written) {
        // The version file was not replaced, so the unrecorded new folder goes and the earlier
        // generation stays in use.
        std::filesystem::remove_all(root, error);
        return Pictures(written.GetError());
    }
    if (afterStep) afterStep(StoreStep::RECORDED);
    // Earlier generations, and any an interrupted store left behind.
    std::vector<std::filesystem::path> earlier;
    // Collected first and removed afterwards, because changing a directory while iterating over it
    // makes the listing unpredictable.
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // After "cats@5" is recorded, "cats" and "cats@4" are removed, while "cats-big@1" is left
        // alone.
        if (entry != generation && GenerationOf(name, entry)) earlier.push_back(it->path());
    }
    // A failed removal does not fail the store. The folder is found by name again on the next
    // store of this bundle.
    for (const auto& path : earlier) std::filesystem::remove_all(path, error);
    if (afterStep) afterStep(StoreStep::CLEANED);
    return pictures;
}

} // namespace platform::storage
