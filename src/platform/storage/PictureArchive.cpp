/*
 * Unpacks a tar or zip archive from memory into a list of named byte strings, using libarchive
 * functions looked up at run time. ReadArchive gets the function table from Archive, which loads
 * it once, then takes the entries in order: name, link and type checks first, then the data in
 * chunks. The first problem ends the whole read through Refuse, and the files gathered so far are
 * dropped. IsContainedRelativePath decides which names may stand.
 */
#include "platform/storage/PictureArchive.h"

#include "platform/base/SharedLibrary.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <utility>

namespace platform::storage {

namespace {

// libarchive and what it pulls in (libxml2, bzip2, acl) are opened when the first archive
// arrives, not at every start.
struct ArchiveLibrary {
    // decltype takes the pointer types from libarchive's header without using the functions, so
    // the calls are type-checked while nothing here needs the library at link time.
    decltype(&archive_read_new) read_new = nullptr;
    decltype(&archive_read_free) read_free = nullptr;
    decltype(&archive_read_support_filter_gzip) read_support_filter_gzip = nullptr;
    decltype(&archive_read_support_format_tar) read_support_format_tar = nullptr;
    decltype(&archive_read_support_format_zip) read_support_format_zip = nullptr;
    decltype(&archive_read_open_memory) read_open_memory = nullptr;
    decltype(&archive_read_next_header) read_next_header = nullptr;
    decltype(&archive_read_data) read_data = nullptr;
    decltype(&archive_error_string) error_string = nullptr;
    decltype(&archive_entry_pathname) entry_pathname = nullptr;
    decltype(&archive_entry_hardlink) entry_hardlink = nullptr;
    decltype(&archive_entry_symlink) entry_symlink = nullptr;
    decltype(&archive_entry_filetype) entry_filetype = nullptr;
    decltype(&archive_entry_size_is_set) entry_size_is_set = nullptr;
    decltype(&archive_entry_size) entry_size = nullptr;
};

const ArchiveLibrary* LoadArchiveLibrary()
{
    // Static, because the bound pointers are used for as long as the process runs and the library
    // object must outlive them.
    static SharedLibrary library("libarchive.so.13");
    static ArchiveLibrary api;
    bool found = library.Open();
    // Once `found` is false the short circuit skips the remaining binds, so one missing function
    // makes the whole table unusable and the result null.
    auto bind = [&found](auto& function, const char* name) { found = found && library.Bind(function, name); };
    bind(api.read_new, "archive_read_new");
    bind(api.read_free, "archive_read_free");
    bind(api.read_support_filter_gzip, "archive_read_support_filter_gzip");
    bind(api.read_support_format_tar, "archive_read_support_format_tar");
    bind(api.read_support_format_zip, "archive_read_support_format_zip");
    bind(api.read_open_memory, "archive_read_open_memory");
    bind(api.read_next_header, "archive_read_next_header");
    bind(api.read_data, "archive_read_data");
    bind(api.error_string, "archive_error_string");
    bind(api.entry_pathname, "archive_entry_pathname");
    bind(api.entry_hardlink, "archive_entry_hardlink");
    bind(api.entry_symlink, "archive_entry_symlink");
    bind(api.entry_filetype, "archive_entry_filetype");
    bind(api.entry_size_is_set, "archive_entry_size_is_set");
    bind(api.entry_size, "archive_entry_size");
    return found ? &api : nullptr;
}

const ArchiveLibrary* Archive()
{
    // Initialised once, even with several threads calling. A failed load is remembered too: later
    // calls get the same null without trying again.
    static const ArchiveLibrary* const loaded = LoadArchiveLibrary();
    return loaded;
}

// The deleter carries the table because read_free is reachable only through it. Holding the reader
// this way frees it on each early return of ReadArchive.
struct ReaderFree {
    const ArchiveLibrary* library;
    void operator()(archive* reader) const { library->read_free(reader); }
};
using Reader = std::unique_ptr<archive, ReaderFree>;

platform::Result<std::vector<ArchiveFile>> Refuse(std::string message)
{
    return platform::Result<std::vector<ArchiveFile>>::Fail("archive refused: " + std::move(message));
}

} // namespace

bool IsContainedRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    // Checks one part per turn. "a/../b" passes "a" and fails at "..". "a/" leaves an empty rest
    // after the slash, which fails as an empty part, so a trailing slash is refused.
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
    const ArchiveLibrary* const library = Archive();
    if (library == nullptr) return Refuse("the archive library cannot be loaded");
    const ArchiveLibrary& la = *library;
    Reader reader(la.read_new(), ReaderFree{library});
    if (!reader) return Refuse("cannot start the reader");
    // Only in-process filters: "all" would include decompressors that run outside programs.
    la.read_support_filter_gzip(reader.get());
    la.read_support_format_tar(reader.get());
    la.read_support_format_zip(reader.get());
    // The reader works on the caller's buffer in place, so `bytes` must stay valid until the
    // reader is freed.
    if (la.read_open_memory(reader.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
        return Refuse(la.error_string(reader.get()) ? la.error_string(reader.get()) : "not an archive");
    }
    std::vector<ArchiveFile> files;
    std::size_t entries = 0;
    std::size_t total = 0;
    archive_entry* entry = nullptr;
    while (true) {
        const int status = la.read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        // Anything but ARCHIVE_OK refuses the archive, including ARCHIVE_WARN, with which
        // libarchive would let reading go on.
        if (status != ARCHIVE_OK) {
            const char* why = la.error_string(reader.get());
            return Refuse(why ? why : "unreadable entry");
        }
        // Counted before the type is known, so folders use up the limit as well. With the default
        // of 512, the 513th header refuses the archive.
        if (++entries > limits.maxEntries) return Refuse("more than " + std::to_string(limits.maxEntries) + " entries");
        // The path may be null. It then becomes an empty name, which the containment check refuses
        // for a regular file.
        const char* rawName = la.entry_pathname(entry);
        std::string name = rawName ? rawName : "";
        // "tar -C folder ." writes every name under "./".
        while (name.starts_with("./")) {
            name.erase(0, 2);
        }
        // Asked apart from the file type, because a hard link in a tar can be reported with the
        // type of a regular file.
        if (la.entry_hardlink(entry) != nullptr || la.entry_symlink(entry) != nullptr) {
            return Refuse("entry " + name + " is a link");
        }
        const auto type = la.entry_filetype(entry);
        if (type == AE_IFDIR) {
            // Folder names usually end in a slash, which the containment check would take for an
            // empty last part: "cats/" is checked as "cats".
            while (!name.empty() && name.back() == '/') {
                name.pop_back();
            }
            // The archive's own root arrives as "./" or ".", which is "" or "." by now, and is let
            // through.
            if (!name.empty() && name != "." && !IsContainedRelativePath(name)) {
                return Refuse("folder entry leaves the archive");
            }
            continue;
        }
        if (type != AE_IFREG) return Refuse("entry " + name + " is not a regular file");
        if (!IsContainedRelativePath(name)) return Refuse("entry path leaves the archive");
        // An early way out before any data is unpacked. The sign is tested first, since a negative
        // size would turn into a huge number in the cast.
        if (la.entry_size_is_set(entry) && la.entry_size(entry) > 0
            && static_cast<std::uint64_t>(la.entry_size(entry)) > limits.maxEntryBytes) {
            return Refuse("entry " + name + " is over " + std::to_string(limits.maxEntryBytes) + " bytes");
        }
        std::string content;
        char chunk[16384];
        while (true) {
            const la_ssize_t read = la.read_data(reader.get(), chunk, sizeof chunk);
            if (read < 0) {
                const char* why = la.error_string(reader.get());
                return Refuse(why ? why : "unreadable entry data");
            }
            if (read == 0) break;
            const auto count = static_cast<std::size_t>(read);
            // Declared sizes can lie (zip with data descriptors, gzip bombs): count what arrives.
            if (content.size() + count > limits.maxEntryBytes) {
                return Refuse("entry " + name + " is over " + std::to_string(limits.maxEntryBytes) + " bytes");
            }
            // Both byte limits are inclusive and are tested before the chunk is appended, so
            // memory held for contents stays within them. `total` runs on across entries.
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
