/*
 * Answers sign-in requests from an account book held in memory and mirrors that book to one JSON
 * file. Construction loads the file or starts a new book. Call runs a request on the book at once,
 * saves if the request may have changed it, and posts the result to the main thread. Save turns
 * the book into text on the calling thread and leaves the disk work to the task pool, where the
 * shared Writer keeps the snapshots in order.
 */
#include "platform/services/LocalAuthBackend.h"

#include "platform/engine/Application.h"
#include "platform/engine/Bind.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/TaskPool.h"
#include "platform/json/BoundedParse.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <nlohmann/json.hpp>

namespace platform::services {

namespace {

constexpr const char* ISSUER = "local";
constexpr std::size_t MAX_ACCOUNTS_BYTES = 4 * 1024 * 1024;

// Text that was read but does not parse is renamed, since the next Save would otherwise replace it
// at the same path. When the read gives no text, the code goes straight to a new book.
AuthAccountBook OpenBook(const std::filesystem::path& file, const AuthAccountBook::Clock& clock)
{
    if (const auto text = platform::storage::ReadWholeFile(file, MAX_ACCOUNTS_BYTES)) {
        if (auto book = LocalAuthBackend::ParseAccounts(*text, clock)) {
            return std::move(*book);
        }
        // Set aside rather than overwritten, as the preferences do with theirs.
        std::filesystem::path aside = file;
        aside += ".corrupt-" + std::to_string(clock());
        // With an error_code the rename reports failure instead of throwing, so start-up goes on
        // either way.
        std::error_code ignored;
        std::filesystem::rename(file, aside, ignored);
        platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::WARNING,
            "[LocalAuth] The accounts file is unreadable; set aside as " + aside.filename().string());
    }
    return AuthAccountBook(ISSUER, IdToken::RandomText(32), clock);
}

} // namespace

// Writes run on workers in any order; only a snapshot newer than the last one written lands.
struct LocalAuthBackend::Writer {
    std::mutex mutex;
    // Number of the newest snapshot a worker has taken up for writing.
    std::uint64_t written = 0;
    // Number last handed out by Save; the first snapshot gets 1.
    std::uint64_t next = 0;
};

// The book is opened through this->accountsFile because the parameter of the same name has been
// moved from by then. This relies on accountsFile being declared before book.
LocalAuthBackend::LocalAuthBackend(std::filesystem::path accountsFile, AuthAccountBook::Clock clock)
    : accountsFile(std::move(accountsFile)),
      book(OpenBook(this->accountsFile, clock)),
      writer(std::make_shared<Writer>())
{}

LocalAuthBackend::~LocalAuthBackend() = default;

std::optional<AuthAccountBook> LocalAuthBackend::ParseAccounts(std::string_view text, AuthAccountBook::Clock clock)
{
    const auto json = platform::json::ParseBounded(text, {8, MAX_ACCOUNTS_BYTES});
    if (!json) {
        return std::nullopt;
    }
    return AuthAccountBook::FromJson(*json, std::move(clock));
}

void LocalAuthBackend::SetFailure(AuthOperation operation, std::optional<AuthErrorCode> code)
{
    book.SetFailure(operation, code);
}

// The result is known on return, but done is posted rather than run inside Call, so callers see
// the same order for every operation.
void LocalAuthBackend::Call(AuthRequest request, Done done)
{
    // The book is small and in memory: only its file waits for a worker.
    auto result = book.Handle(request);
    // Failed requests, lookups and token refreshes cause no write.
    if (result && request.operation != AuthOperation::LOOKUP && request.operation != AuthOperation::REFRESH_TOKEN) {
        Save();
    }
    engine::MainThread::Post(
        life, [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

void LocalAuthBackend::Save()
{
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(writer->mutex);
        // Numbered before posting, so the numbers follow the order of the calls and not the order
        // in which workers start.
        generation = ++writer->next;
    }
    // The job holds copies and a share of the Writer, not this, so it can outlast the backend. The
    // replace handler swaps invalid UTF-8 for a substitute character where dump would otherwise
    // throw.
    engine::Application::Current().GetTaskPool().Post(
        [writer = writer, generation, file = accountsFile,
            text = book.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)] {
            // Held through the file write as well, so two workers cannot write the file at once.
            const std::lock_guard lock(writer->mutex);
            // If snapshot 2 runs first, written becomes 2, and snapshot 1 then finds 1 < 2 and is
            // dropped.
            if (generation < writer->written) {
                return;
            }
            writer->written = generation;
            if (const auto saved = platform::storage::WriteFileAtomically(file, text); !saved) {
                platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::ERROR,
                    "[LocalAuth] Could not write the accounts: " + saved.GetError().message);
            }
        });
}

} // namespace platform::services
