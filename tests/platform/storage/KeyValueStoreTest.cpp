/*
 * Runs the SQLite-backed key-value store through ordinary use and through trouble with its file:
 * corruption, locks, a full disk, a read-only folder and two processes starting at once. The
 * helpers above the tests cause that trouble from outside, by overwriting pages, holding a write
 * lock or limiting file size, and a separate connection shows what was really committed. Many
 * tests close the store and open it again, because a value readable in the session may not be on
 * disk. The forking tests need a process with one thread and report through exit codes.
 */
#include "support/ProcessThreads.h"
#include "support/UserFoldersFixture.h"

#include "platform/engine/Application.h"
#include "platform/storage/KeyValueStore.h"

#include <csignal>
#include <fstream>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using platform::storage::KeyValueStore;

namespace {

class KeyValueStoreTest : public UserFoldersFixture {};

// Overwrites every page of a closed file but the first (the header and the schema) with bytes no
// page holds: the file still opens, and its first read or write finds it malformed.
void CorruptAllButTheSchemaPage(const std::filesystem::path& file)
{
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite keeps the page size in header bytes 16 and 17, high byte first. Bytes 0x10 0x00 give
    // 16 << 8 = 4096, while the stored value 1 stands for 65536, which does not fit in two bytes.
    unsigned char header[18] = {};
    bytes.read(reinterpret_cast<char*>(header), sizeof header);
    const std::size_t pageSize = header[16] == 0 && header[17] == 1 ? 65536 : (header[16] << 8 | header[17]);
    const auto size = std::filesystem::file_size(file);
    // A failed ASSERT leaves only this helper, not the test that called it, though the test is
    // still marked as failed.
    ASSERT_GT(size, pageSize) << "no page besides the schema";
    // The seek is needed for the position and also because a file stream must be repositioned
    // between reading and writing.
    bytes.seekp(static_cast<std::streamoff>(pageSize));
    bytes << std::string(size - pageSize, '\x5a');
    ASSERT_TRUE(bytes.good());
}

// What another connection to the file sees: the committed value.
std::optional<std::string> Committed(const std::filesystem::path& file, const std::string& key)
{
    // Both pointers start null so that the clean-up below works however far the opening got. An
    // open that failed and a missing row both give nullopt.
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            // SQLite owns this text until the statement is finalized, so it is copied now. The
            // copy ends at the first zero byte.
            value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return value;
}

// Another process's connection that holds the file's write lock while it lives.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::filesystem::path& file)
    {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until the first write
        // and hold nothing yet.
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLockHolder() { Release(); }
    // Tests call this to free the lock early, and the destructor calls it again. The null pointer
    // keeps the second call from closing the same connection twice.
    void Release()
    {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

private:
    sqlite3* db = nullptr;
};

// A file that may not grow past `bytes`, as on a full disk: writes past it fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with an error instead, as the store would see it.
        savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered, so an unprivileged process can raise it again
        // afterwards.
        limited.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    // The limit applies to the whole process, so keep this object's scope short. It is lifted
    // before the signal's old handling returns.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
    }

private:
    rlimit saved{};
    void (*savedSignal)(int) = nullptr;
};

int SetAsideCopies(const std::filesystem::path& file)
{
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        copies += entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-") ? 1 : 0;
    }
    return copies;
}

TEST_F(KeyValueStoreTest, TextsComeBackVerbatimAfterReopening)
{
    using namespace std::string_literals;
    // The values aim at weak spots: a key that would break out of a quoted SQL text, UTF-8, a zero
    // byte and a value longer than a page. The s suffix keeps all 12 bytes of "before\0after"; a
    // plain literal would stop after 6.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"plain", "value"},
        {"empty", ""},
        {"quote'); DROP TABLE preferences; --", "it's \"quoted\""},
        {"unicode", "Müller ⚽ 東京"},
        {"embedded", "before\0after"s},
        {"long", std::string(100000, 'x')},
    };
    const auto file = DataFolder() / "store.sqlite";
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.IsOpen());
        for (const auto& [key, value] : entries) {
            // Each key is written twice so that the second write has to replace a row, not only
            // add one.
            EXPECT_TRUE(store.Set(key, "first"));
            EXPECT_TRUE(store.Set(key, value));
        }
    }
    KeyValueStore reopened(file);
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(reopened.Get(key), value) << key;
    }
    EXPECT_EQ(reopened.Get("never written"), std::nullopt);
}

TEST_F(KeyValueStoreTest, StoreThatCannotOpenRefusesWrites)
{
    // A folder at the file's path cannot be opened as a database, even by root.
    const auto file = DataFolder() / "a folder";
    std::filesystem::create_directories(file);
    testing::internal::CaptureStderr();
    KeyValueStore store(file);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.Set("key", "value"));
    EXPECT_EQ(store.Get("key"), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[KeyValueStore]"), std::string::npos);
}

TEST_F(KeyValueStoreTest, AnEmptyValueWithoutStorageIsStoredAsEmptyText)
{
    KeyValueStore store(DataFolder() / "store.sqlite");
    ASSERT_TRUE(store.Set("key", "before"));
    // A default string_view has a null data pointer, and SQLite binds a null text pointer as NULL,
    // not as empty text. The value must still come back as "" and replace "before".
    EXPECT_TRUE(store.Set("key", std::string_view{}));
    EXPECT_EQ(store.Get("key"), "");
}

// Each round two processes set up the same fresh file at once and write to it.
TEST_F(KeyValueStoreTest, TwoProcessesSettingUpAFreshFileBothOpen)
{
    constexpr int ROUNDS = 40;
    for (int round = 0; round < ROUNDS; ++round) {
        const auto file = DataFolder() / ("round" + std::to_string(round)) / "store.sqlite";
        // The pipe is a starting gate: both children wait on it, so their set-ups overlap as
        // closely as possible.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t children[2];
        // Only the calling thread survives in a forked child, so a lock held by another thread
        // would stay locked there for good.
        if (testsupport::ThreadsOfThisProcess() != 1) {
            GTEST_SKIP() << "a fork needs a process of one thread: run this test alone, as ctest does";
        }
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                ::close(go[1]);
                char byte = 0;
                // Each child waits for its one byte. It has closed its own write end, so if the
                // parent dies the read sees the end of the pipe and the child exits 3 instead of
                // waiting on.
                if (::read(go[0], &byte, 1) != 1) {
                    ::_exit(3);
                }
                // The inner scope destroys the store before _exit, which runs no destructors and
                // would drop a write still waiting.
                bool written = false;
                {
                    // A write that meets the other's lock is made when the store closes.
                    KeyValueStore store(file);
                    written = store.IsOpen() && store.Set("writer" + std::to_string(c), "done");
                }
                ::_exit(written ? 0 : 1);
            }
        }
        ::close(go[0]);
        // Two bytes, one for each child, open the gate for both at once.
        ASSERT_EQ(::write(go[1], "xx", 2), 2);
        ::close(go[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        KeyValueStore check(file);
        EXPECT_EQ(check.Get("writer0"), "done") << "round " << round;
        EXPECT_EQ(check.Get("writer1"), "done") << "round " << round;
    }
}

TEST_F(KeyValueStoreTest, ACorruptFileIsSetAsideAndAFreshOneMade)
{
    const auto folder = DataFolder() / "corrupt";
    std::filesystem::create_directories(folder);
    const auto file = folder / "store.sqlite";
    // These bytes have no SQLite header, so the file is already bad at opening, unlike in the next
    // test.
    std::ofstream(file, std::ios::binary) << std::string(8192, '\x5a');
    testing::internal::CaptureStderr();
    {
        KeyValueStore store(file);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.Set("key", "value"));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("corrupt"), std::string::npos) << log;
    EXPECT_EQ(KeyValueStore(file).Get("key"), "value");
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("store.sqlite.corrupt-")) {
            ++setAside;
            // The unchanged size shows that the bad file was renamed or copied whole, not emptied.
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 8192U);
        }
    }
    EXPECT_EQ(setAside, 1);
}

// Whether the read or the write meets the bad page first, the file goes aside once and the store
// goes on afresh, also at the next launch.
TEST_F(KeyValueStoreTest, AFileFoundCorruptAfterOpeningIsSetAsideAndTheStoreGoesOn)
{
    for (const bool readFirst : {true, false}) {
        const auto file = DataFolder() / (readFirst ? "read" : "write") / "store.sqlite";
        {
            KeyValueStore store(file);
            ASSERT_TRUE(store.Set("USER_ID", "42"));
            ASSERT_TRUE(store.Set("USER_LANGUAGE", "es"));
        }
        // The store is closed by now, so its rows are in the main file and not in a write-ahead
        // log that this would miss.
        CorruptAllButTheSchemaPage(file);
        testing::internal::CaptureStderr();
        {
            KeyValueStore store(file);
            ASSERT_TRUE(store.IsOpen());
            if (readFirst) {
                EXPECT_EQ(store.Get("USER_ID"), std::nullopt);
            }
            // In the second round this is the first call to touch a bad page. It must still return
            // true, with the value in the fresh file.
            EXPECT_TRUE(store.Set("USER_ID", "43"));
            EXPECT_EQ(store.Get("USER_ID"), "43");
            // The other key is gone in both rounds: the store starts over and does not recover old
            // rows.
            EXPECT_EQ(store.Get("USER_LANGUAGE"), std::nullopt);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("set aside"), std::string::npos) << log;
        EXPECT_EQ(KeyValueStore(file).Get("USER_ID"), "43") << (readFirst ? "read first" : "written first");
        EXPECT_EQ(SetAsideCopies(file), 1);
    }
}

// The other connection stands for another process; no write may wait for its lock on the frame.
TEST_F(KeyValueStoreTest, WritesMeetingAnotherProcesssLockWaitAndAreMadeOnALaterFrameOrAtClosing)
{
    platform::engine::Application app;
    const auto file = DataFolder() / "store.sqlite";
    auto store = std::make_unique<KeyValueStore>(file);
    ASSERT_TRUE(store->Set("USER_LANGUAGE", "en"));

    testing::internal::CaptureStderr();
    WriteLockHolder other(file);
    // True here means accepted, not committed: the value is held in memory until the lock is free.
    EXPECT_TRUE(store->Set("USER_LANGUAGE", "es"));
    EXPECT_TRUE(store->Set("SOUND_SFX_ENABLED", "0"));
    EXPECT_EQ(store->Get("USER_LANGUAGE"), "es") << "a waiting write reads back at once";
    // A frame passes while the lock is still held, so the file must keep "en".
    app.Advance(0.5);
    EXPECT_EQ(Committed(file, "USER_LANGUAGE"), "en");
    other.Release();
    // One ordinary frame after the release is enough to commit both waiting writes.
    app.Advance(1.0 / 60);
    EXPECT_EQ(Committed(file, "USER_LANGUAGE"), "es");
    EXPECT_EQ(Committed(file, "SOUND_SFX_ENABLED"), "0");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("locked by another process"), std::string::npos) << log;
    // The first and last match are at the same place, so there is exactly one message for two
    // blocked writes and their retries.
    EXPECT_EQ(log.find("[KeyValueStore]"), log.rfind("[KeyValueStore]")) << "logged more than once:\n" << log;

    WriteLockHolder again(file);
    EXPECT_TRUE(store->Set("USER_LANGUAGE", "fr"));
    again.Release();
    // No frame runs between the release and this line, so only the store's closing can make the
    // write.
    store.reset();
    EXPECT_EQ(Committed(file, "USER_LANGUAGE"), "fr") << "a waiting write lost at closing";
}

// A full disk cannot give the file the room SQLite needs to open it for writing.
TEST_F(KeyValueStoreTest, OnAFullDiskStoredValuesStillReadAndWritesAreKeptForTheSession)
{
    const auto file = DataFolder() / "store.sqlite";
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.Set("USER_NAME", "Ana"));
    }
    // The file must already fit below the limit, so that the limit stops growth and not the
    // reading of stored rows.
    ASSERT_LT(std::filesystem::file_size(file), 16384U);
    {
        // Declared before the store, the limit is lifted after it, so closing also happens on the
        // full disk.
        const FileSizeLimit full(16384);
        KeyValueStore store(file);
        EXPECT_TRUE(store.IsOpen());
        EXPECT_EQ(store.Get("USER_NAME"), "Ana");
        EXPECT_FALSE(store.Set("USER_NAME", "Bea")) << "a write claimed on a full disk";
        // The refused value is still served from memory. Once the store is closed it is lost, and
        // the file gives "Ana" again.
        EXPECT_EQ(store.Get("USER_NAME"), "Bea");
    }
    EXPECT_EQ(KeyValueStore(file).Get("USER_NAME"), "Ana");
}

TEST_F(KeyValueStoreTest, AFreshFileIsPrivateInAPrivateFolder)
{
    const auto folder = DataFolder() / "fresh";
    const auto file = folder / "store.sqlite";
    KeyValueStore store(file);
    ASSERT_TRUE(store.Set("USER_ID", "42"));
    const auto mode = [](const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode(folder), 0700U);
    // The store is still open here, which matters: SQLite normally removes the -wal and -shm files
    // when the last connection closes.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(mode(folder / ("store.sqlite" + std::string(suffix))), 0600U) << suffix;
    }
}

// Run as another user when root, whom permissions do not stop.
TEST_F(KeyValueStoreTest, AReadOnlyFolderStillReadsAndReportsWrites)
{
    const auto folder = DataFolder() / "readonly";
    const auto file = folder / "store.sqlite";
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.Set("USER_NAME", "Ana"));
    }
    if (testsupport::ThreadsOfThisProcess() != 1) {
        GTEST_SKIP() << "a fork needs a process of one thread: run this test alone, as ctest does";
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Without write permission on the folder, SQLite cannot create its side files there
        // either.
        if (::chmod(file.c_str(), 0400) != 0 || ::chmod(folder.c_str(), 0500) != 0) {
            ::_exit(12);
        }
        if (::geteuid() == 0) {
            constexpr uid_t NOBODY = 65534;
            // The new user must own both, since 0500 and 0400 let only the owner in.
            for (const auto& path : {folder, file}) {
                if (::chown(path.c_str(), NOBODY, NOBODY) != 0) {
                    ::_exit(10);
                }
            }
            // Every folder above must be passable for the new user, and 0711 gives just that. The
            // loop ends at the temporary directory, so the data folder has to lie below it.
            for (auto up = folder.parent_path(); up != std::filesystem::temp_directory_path(); up = up.parent_path()) {
                ::chmod(up.c_str(), 0711);
            }
            // The group goes first: once the user id is dropped, the process may no longer change
            // its group.
            if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0) {
                ::_exit(11);
            }
        }
        KeyValueStore store(file);
        if (store.Get("USER_NAME") != "Ana") {
            ::_exit(1);
        }
        ::_exit(store.Set("USER_NAME", "Bea") ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not read, 2: write claimed, 1x: set-up";
    // Removing the file needs write permission on its folder, which the child took away.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

} // namespace
