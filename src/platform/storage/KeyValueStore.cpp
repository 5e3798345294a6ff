#include "platform/storage/KeyValueStore.h"

#include "platform/engine/Bind.h"
#include "platform/engine/MainThread.h"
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

// Another process setting up or writing the same file holds its lock briefly; this bounds the wait
// of the set-up and of a read (a read in WAL mode does not wait for a writer).
constexpr int BUSY_TIMEOUT_MS = 2000;
// Set-up runs once, before the first frame, and may meet another client's set-up several times.
constexpr int BUSY_ATTEMPTS = 10;
// A write on the frame does not wait for the lock; at closing, what still waits gets this long.
constexpr int CLOSING_TIMEOUT_MS = 2000;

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

// A full disk fails the set-up with SQLITE_FULL, or with an I/O error where the -shm file cannot grow.
bool IsNotWritable(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH
        || primary == SQLITE_FULL || primary == SQLITE_IOERR;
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
    if (db != nullptr && upsertStatement != nullptr && !pending.empty()) {
        if (const int code = WritePending(CLOSING_TIMEOUT_MS); code != SQLITE_OK) {
            Warn(std::to_string(pending.size()) + " values were not stored: " + sqlite3_errstr(code));
        }
    }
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

bool KeyValueStore::SetAside()
{
    const std::string aside = CorruptName(file);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        return false;
    }
    // What is left of the journal belongs to the set-aside file.
    ::unlink((file.string() + "-wal").c_str());
    ::unlink((file.string() + "-shm").c_str());
    Warn(file.string() + " is corrupt: set aside as " + aside + ", starting a fresh store");
    return true;
}

bool KeyValueStore::StartAfresh()
{
    Close();
    const bool setAside = SetAside();
    if (const int code = TryOpen(file, false); code != SQLITE_OK) {
        Warn("cannot open " + file.string() + ": " + Describe(db, code));
        Close();
        return false;
    }
    ::chmod(file.c_str(), 0600);
    return setAside;
}

platform::Result<> KeyValueStore::Open(const std::filesystem::path& file)
{
    this->file = file;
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
            if (!SetAside()) {
                break;
            }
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
    if (const auto waiting = pending.find(key); waiting != pending.end()) {
        return waiting->second;
    }
    if (db == nullptr || selectStatement == nullptr) {
        return std::nullopt;
    }
    int result = SQLITE_OK;
    {
        StatementReset reset{selectStatement};
        sqlite3_bind_text(selectStatement, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        result = sqlite3_step(selectStatement);
        if (result == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStatement, 0));
            const int length = sqlite3_column_bytes(selectStatement, 0);
            return std::string(text != nullptr ? text : "", static_cast<std::size_t>(length));
        }
    }
    if (result != SQLITE_DONE) {
        Warn(std::string("read failed: ") + sqlite3_errmsg(db));
        // What the corrupt file still held is in the set-aside copy.
        if (IsNotADatabase(result) && upsertStatement != nullptr) {
            StartAfresh();
        }
    }
    return std::nullopt;
}

platform::Result<> KeyValueStore::Set(std::string_view key, std::string_view value)
{
    if (db == nullptr) {
        return platform::Result<>::Fail("the store is not open");
    }
    pending.insert_or_assign(std::string(key), std::string(value));
    if (upsertStatement == nullptr) {
        return platform::Result<>::Fail(
            "the store is open for reading only: the value is kept for this session", SQLITE_READONLY);
    }
    const int code = WritePending(0);
    if (code == SQLITE_OK) {
        return {};
    }
    if (IsBusy(code)) {
        if (!lockReported) {
            lockReported = true;
            Warn(file.string() + " is locked by another process: its writes wait");
        }
        RetryOnALaterFrame();
        return {};
    }
    return platform::Result<>::Fail(
        std::string("write failed: ") + sqlite3_errstr(code) + "; the value is kept and tried again", code);
}

int KeyValueStore::WritePending(int busyTimeoutMs)
{
    int code = WritePendingOnce(busyTimeoutMs);
    if (IsNotADatabase(code) && StartAfresh()) {
        code = WritePendingOnce(busyTimeoutMs);
    }
    if (code == SQLITE_OK) {
        lockReported = false;
    }
    return code;
}

int KeyValueStore::WritePendingOnce(int busyTimeoutMs)
{
    if (upsertStatement == nullptr) {
        return SQLITE_READONLY;
    }
    if (pending.empty()) {
        return SQLITE_OK;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto entry = pending.begin(); code == SQLITE_OK && entry != pending.end(); ++entry) {
        const auto& [key, value] = *entry;
        StatementReset reset{upsertStatement};
        sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsertStatement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        const int step = sqlite3_step(upsertStatement);
        code = step == SQLITE_DONE ? SQLITE_OK : step;
    }
    if (code == SQLITE_OK) {
        code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        pending.clear();
    } else if (sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    return code;
}

void KeyValueStore::RetryOnALaterFrame()
{
    // A queue cleared before the retry ran drops it, and with it the ticket: the next write queues
    // another.
    if (!retryQueued.expired()) {
        return;
    }
    auto ticket = std::make_shared<int>(0);
    retryQueued = ticket;
    platform::engine::MainThread::Post(life, [this, ticket]() mutable {
        ticket.reset();
        if (const int code = WritePending(0); IsBusy(code)) {
            RetryOnALaterFrame();
        } else if (code != SQLITE_OK) {
            Warn(std::string("write failed: ") + sqlite3_errstr(code) + "; the values are kept and tried again");
        }
    });
}

} // namespace platform::storage
