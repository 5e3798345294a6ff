#pragma once

#include "platform/base/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::storage {

// Persistent text keys and values in one SQLite file. Every write is committed before it returns.
class KeyValueStore {
public:
    // Opens the file (see Open) and logs when it cannot.
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Creates the file (0600) and its folder (0700) when missing, waiting out another process
    // setting up the same file. A file that is not a database is set aside as NAME.corrupt-TIME and
    // replaced; a file or folder that cannot be written is opened for reading only. A store that
    // cannot be opened reads nothing and refuses every write.
    platform::Result<> Open(const std::filesystem::path& file);

    bool IsOpen() const;
    std::optional<std::string> Get(std::string_view key);
    // Fails when the write was not committed.
    platform::Result<> Set(std::string_view key, std::string_view value);

private:
    int TryOpen(const std::filesystem::path& file, bool readOnly);
    void Close();

    sqlite3* db = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
};

} // namespace platform::storage
