#pragma once

#include "platform/base/Result.h"
#include "platform/engine/LifeToken.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::storage {

// Persistent text keys and values in one SQLite file. A write is committed before it returns,
// unless another process holds the file's write lock: then it waits in memory, reads back at once,
// and is tried again on each later frame (through the main-thread queue) and, at the latest, when
// the store closes. No write waits for the lock on the frame. Main thread only.
class KeyValueStore {
public:
    // Opens the file (see Open) and logs when it cannot.
    explicit KeyValueStore(const std::filesystem::path& file);
    // Writes what still waits, waiting a bounded time for the lock, and logs what is lost.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Creates the file (0600) and its folder (0700) when missing, waiting out another process
    // setting up the same file. A file that is not a database is set aside as NAME.corrupt-TIME and
    // replaced, and so is one found corrupt by a later read or write; a file or folder that cannot
    // be written (read-only, or a full disk) is opened for reading only. A store that cannot be
    // opened reads nothing and refuses every write.
    platform::Result<> Open(const std::filesystem::path& file);

    bool IsOpen() const;
    std::optional<std::string> Get(std::string_view key);
    // Fails when the value will not be stored: the store is not open, or it is open for reading
    // only (the value is then kept for this session), or the write failed for another reason than
    // the lock (the value is then kept and tried again with the next write and at closing).
    platform::Result<> Set(std::string_view key, std::string_view value);

private:
    int TryOpen(const std::filesystem::path& file, bool readOnly);
    void Close();
    bool SetAside();
    // For a file found corrupt after it opened: sets it aside and opens a fresh one.
    bool StartAfresh();
    // One transaction for every waiting value; returns the SQLite code.
    int WritePending(int busyTimeoutMs);
    int WritePendingOnce(int busyTimeoutMs);
    void RetryOnALaterFrame();

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    std::map<std::string, std::string, std::less<>> pending;
    // Alive while a retry waits in the main-thread queue.
    std::weak_ptr<const void> retryQueued;
    bool lockReported = false;
    engine::LifeToken life;
};

} // namespace platform::storage
