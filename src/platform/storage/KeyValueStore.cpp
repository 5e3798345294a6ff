#include "platform/storage/KeyValueStore.h"

#include "platform/log/PlatformLog.h"

#include <sqlite3.h>
#include <system_error>

namespace platform::storage {

namespace {

using platform::log::PlatformLog;

void Warn(sqlite3* db, std::string_view what)
{
    std::string message = "[KeyValueStore] ";
    message.append(what);
    if (db != nullptr) {
        message.append(": ").append(sqlite3_errmsg(db));
    }
    PlatformLog::Write(PlatformLog::Kind::WARNING, message);
}

// Resets the statement whatever happens, so that a failed step never holds a read lock.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

} // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Warn(db, "cannot open " + file.string());
        Close();
        return;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with a full sync: a committed write survives a killed process and a power cut.
    const char* setUp = "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    if (sqlite3_exec(db, setUp, nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &selectStatement, nullptr)
            != SQLITE_OK
        || sqlite3_prepare_v2(db,
               "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
               "excluded.value",
               -1, &upsertStatement, nullptr)
            != SQLITE_OK) {
        Warn(db, "cannot prepare " + file.string());
        Close();
    }
}

KeyValueStore::~KeyValueStore()
{
    Close();
}

void KeyValueStore::Close()
{
    sqlite3_finalize(selectStatement);
    sqlite3_finalize(upsertStatement);
    selectStatement = nullptr;
    upsertStatement = nullptr;
    sqlite3_close(db);
    db = nullptr;
}

bool KeyValueStore::IsOpen() const
{
    return db != nullptr;
}

std::optional<std::string> KeyValueStore::Get(std::string_view key)
{
    if (db == nullptr) {
        return std::nullopt;
    }
    StatementReset reset{selectStatement};
    sqlite3_bind_text(selectStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int result = sqlite3_step(selectStatement);
    if (result == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 0));
        const int length = sqlite3_column_bytes(selectStatement, 0);
        return std::string(text != nullptr ? text : "", static_cast<std::size_t>(length));
    }
    if (result != SQLITE_DONE) {
        Warn(db, "read failed");
    }
    return std::nullopt;
}

bool KeyValueStore::Set(std::string_view key, std::string_view value)
{
    if (db == nullptr) {
        return false;
    }
    StatementReset reset{upsertStatement};
    sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsertStatement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(upsertStatement) != SQLITE_DONE) {
        Warn(db, "write failed");
        return false;
    }
    return true;
}

} // namespace platform::storage
