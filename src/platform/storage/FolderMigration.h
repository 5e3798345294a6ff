#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::storage {

// Earlier versions kept the caches and the logs in the data folder; they now live in the cache
// and state folders. What an earlier version left is moved once, at start-up: never over what
// the new place holds already, and never lost (a move across file systems copies first and
// removes the old only once the copy is whole).
class FolderMigration {
public:
    struct Moved {
        std::vector<std::filesystem::path> moved;
        // What stayed, and why.
        std::vector<std::string> kept;
    };

    // The caches and logs of `data` into `cache` and `state`; logs what it did.
    static Moved MoveFromDataFolder(
        const std::filesystem::path& data, const std::filesystem::path& cache, const std::filesystem::path& state);
};

} // namespace platform::storage
