#pragma once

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
    // Opens the file, creating it and its folder when missing. A store that cannot be opened
    // reads nothing and refuses every write.
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool IsOpen() const;
    std::optional<std::string> Get(std::string_view key);
    // False when the write was not committed.
    bool Set(std::string_view key, std::string_view value);

private:
    void Close();

    sqlite3* db = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
};

} // namespace platform::storage
