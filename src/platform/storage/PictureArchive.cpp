#include "platform/storage/PictureArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <utility>

namespace platform::storage {

namespace {

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;

platform::Result<std::vector<ArchiveFile>> Refuse(std::string message)
{
    return platform::Result<std::vector<ArchiveFile>>::Fail("archive refused: " + std::move(message));
}

} // namespace

bool IsContainedRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

platform::Result<std::vector<ArchiveFile>> ReadArchive(std::string_view bytes, const ArchiveLimits& limits)
{
    Reader reader(archive_read_new(), &archive_read_free);
    if (!reader) return Refuse("cannot start the reader");
    // Only in-process filters: "all" would include decompressors that run outside programs.
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
        return Refuse(archive_error_string(reader.get()) ? archive_error_string(reader.get()) : "not an archive");
    }
    std::vector<ArchiveFile> files;
    std::size_t entries = 0;
    std::size_t total = 0;
    archive_entry* entry = nullptr;
    while (true) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK) {
            const char* why = archive_error_string(reader.get());
            return Refuse(why ? why : "unreadable entry");
        }
        if (++entries > limits.maxEntries) return Refuse("more than " + std::to_string(limits.maxEntries) + " entries");
        const char* rawName = archive_entry_pathname(entry);
        std::string name = rawName ? rawName : "";
        // "tar -C folder ." writes every name under "./".
        while (name.starts_with("./")) {
            name.erase(0, 2);
        }
        if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr) {
            return Refuse("entry " + name + " is a link");
        }
        const auto type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) {
            while (!name.empty() && name.back() == '/') {
                name.pop_back();
            }
            if (!name.empty() && name != "." && !IsContainedRelativePath(name)) {
                return Refuse("folder entry leaves the archive");
            }
            continue;
        }
        if (type != AE_IFREG) return Refuse("entry " + name + " is not a regular file");
        if (!IsContainedRelativePath(name)) return Refuse("entry path leaves the archive");
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0
            && static_cast<std::uint64_t>(archive_entry_size(entry)) > limits.maxEntryBytes) {
            return Refuse("entry " + name + " is over " + std::to_string(limits.maxEntryBytes) + " bytes");
        }
        std::string content;
        char chunk[16384];
        while (true) {
            const la_ssize_t read = archive_read_data(reader.get(), chunk, sizeof chunk);
            if (read < 0) {
                const char* why = archive_error_string(reader.get());
                return Refuse(why ? why : "unreadable entry data");
            }
            if (read == 0) break;
            const auto count = static_cast<std::size_t>(read);
            // Declared sizes can lie (zip with data descriptors, gzip bombs): count what arrives.
            if (content.size() + count > limits.maxEntryBytes) {
                return Refuse("entry " + name + " is over " + std::to_string(limits.maxEntryBytes) + " bytes");
            }
            if (total + count > limits.maxTotalBytes) {
                return Refuse("over " + std::to_string(limits.maxTotalBytes) + " bytes unpacked");
            }
            content.append(chunk, count);
            total += count;
        }
        files.push_back({std::move(name), std::move(content)});
    }
    return files;
}

} // namespace platform::storage
