#include "platform/storage/KeyValueStore.h"

#include "platform/log/PlatformLog.h"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform::storage {

namespace {

using platform::log::PlatformLog;

// Another process setting up or writing the same file holds its lock briefly; this bounds the wait.
constexpr int BUSY_TIMEOUT_MS = 2000;
// Set-up runs once, before the first frame, and may meet another client's set-up several times.
constexpr int BUSY_ATTEMPTS = 10;
// A write runs on the frame: after the busy handler's wait it is tried once more, for the lock
// waits that bypass the handler, so a write never holds the frame for more than a few seconds.
constexpr int WRITE_ATTEMPTS = 2;

void Warn(std::string_view what)
{
    PlatformLog::Write(PlatformLog::Kind::WARNING, "[KeyValueStore] " + std::string(what));
}

std::string Describe(sqlite3* db, int code)
{
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

bool IsBusy(int code)
{
    return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED;
}

bool IsNotADatabase(int code)
{
    return (code & 0xFF) == SQLITE_NOTADB || (code & 0xFF) == SQLITE_CORRUPT;
}

bool IsNotWritable(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH;
}

// A null view has no storage, and SQLite would bind it as NULL.
const char* TextOf(std::string_view text)
{
    return text.data() != nullptr ? text.data() : "";
}

bool Writable(const std::filesystem::path& path)
{
    return ::access(path.c_str(), W_OK) == 0;
}

std::string FileUri(const std::filesystem::path& file)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri.push_back(c);
        } else {
            uri.push_back('%');
            uri.push_back(HEX[byte >> 4]);
            uri.push_back(HEX[byte & 0x0F]);
        }
    }
    return uri;
}

std::string CorruptName(const std::filesystem::path& file)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return file.string() + ".corrupt-" + stamp;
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

// The data it holds are the user's: nobody else may read the file or its -wal and -shm files,
// which SQLite creates with the file's own mode.
struct PrivateUmask {
    mode_t saved = ::umask(077);
    ~PrivateUmask() { ::umask(saved); }
};

} // namespace

KeyValueStore::KeyValueStore(const std::filesystem::path& file)
{
    if (const auto opened = Open(file); !opened) {
        Warn(opened.GetError().message);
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

int KeyValueStore::TryOpen(const std::filesystem::path& file, bool openReadOnly)
{
    Close();
    const PrivateUmask privateFiles;
    // A WAL file read where its -shm cannot be made is opened as immutable: nobody writes there.
    const int flags
        = openReadOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const std::string name = openReadOnly ? FileUri(file) + "?immutable=1" : file.string();
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        // WAL with a full sync: a committed write survives a killed process and a power cut.
        const char* setUp = openReadOnly
            ? "SELECT count(*) FROM sqlite_master;"
            : "PRAGMA journal_mode=WAL;"
              "PRAGMA synchronous=FULL;"
              "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
        code = sqlite3_exec(db, setUp, nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &selectStatement, nullptr);
        // A read-only file made before the table existed holds nothing yet.
        if (openReadOnly && code == SQLITE_ERROR) {
            code = SQLITE_OK;
        }
    }
    if (code == SQLITE_OK && !openReadOnly) {
        code = sqlite3_prepare_v2(db,
            "INSERT INTO preferences (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
            "excluded.value",
            -1, &upsertStatement, nullptr);
    }
    return code;
}

platform::Result<> KeyValueStore::Open(const std::filesystem::path& file)
{
    const auto folder = file.parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        ::chmod(folder.c_str(), 0700);
    }
    const bool exists = std::filesystem::exists(file, error);
    bool openReadOnly = exists ? !Writable(file) || !Writable(folder.empty() ? "." : folder) : false;
    bool setAside = false;
    int code = SQLITE_OK;
    for (int attempt = 0; attempt < BUSY_ATTEMPTS; ++attempt) {
        code = TryOpen(file, openReadOnly);
        if (code == SQLITE_OK) {
            if (!openReadOnly) {
                ::chmod(file.c_str(), 0600);
            }
            return {};
        }
        if (IsBusy(code)) {
            // Some lock waits do not go through the busy handler: back off before trying again.
            sqlite3_sleep(20 * (attempt + 1));
            continue;
        }
        if (IsNotADatabase(code) && !openReadOnly && !setAside) {
            Close();
            const std::string aside = CorruptName(file);
            if (::rename(file.c_str(), aside.c_str()) != 0) {
                break;
            }
            // What is left of the journal belongs to the set-aside file.
            ::unlink((file.string() + "-wal").c_str());
            ::unlink((file.string() + "-shm").c_str());
            Warn(file.string() + " is corrupt: set aside as " + aside + ", starting a fresh store");
            setAside = true;
            continue;
        }
        if (IsNotWritable(code) && !openReadOnly && std::filesystem::exists(file, error)) {
            openReadOnly = true;
            continue;
        }
        break;
    }
    const std::string message = "cannot open " + file.string() + ": " + Describe(db, code);
    Close();
    return platform::Result<>::Fail(message, code);
}

bool KeyValueStore::IsOpen() const
{
    return db != nullptr;
}

std::optional<std::string> KeyValueStore::Get(std::string_view key)
{
    if (db == nullptr || selectStatement == nullptr) {
        return std::nullopt;
    }
    StatementReset reset{selectStatement};
    sqlite3_bind_text(selectStatement, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int result = sqlite3_step(selectStatement);
    if (result == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 0));
        const int length = sqlite3_column_bytes(selectStatement, 0);
        return std::string(text != nullptr ? text : "", static_cast<std::size_t>(length));
    }
    if (result != SQLITE_DONE) {
        Warn(std::string("read failed: ") + sqlite3_errmsg(db));
    }
    return std::nullopt;
}

platform::Result<> KeyValueStore::Set(std::string_view key, std::string_view value)
{
    if (db == nullptr) {
        return platform::Result<>::Fail("the store is not open");
    }
    if (upsertStatement == nullptr) {
        return platform::Result<>::Fail("the store is open for reading only", SQLITE_READONLY);
    }
    int code = SQLITE_OK;
    for (int attempt = 0; attempt < WRITE_ATTEMPTS; ++attempt) {
        StatementReset reset{upsertStatement};
        sqlite3_bind_text(upsertStatement, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsertStatement, 2, TextOf(value), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        code = sqlite3_step(upsertStatement);
        if (code == SQLITE_DONE) {
            return {};
        }
        if (!IsBusy(code)) {
            break;
        }
        sqlite3_sleep(20 * (attempt + 1));
    }
    const std::string message = std::string("write failed: ") + sqlite3_errmsg(db);
    return platform::Result<>::Fail(message, code);
}

} // namespace platform::storage
