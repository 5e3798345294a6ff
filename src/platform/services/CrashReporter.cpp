/*
 * Keeps reports as one JSON object per line in a size-bounded file and reads them back by kind.
 * The recording methods go through AppendRecord, which turns a failure into a platform log line.
 * The reading methods go through ReadRecords, which joins the rotated file and the current one and
 * lets ParseRecords pick the matching lines; reading removes nothing. The current user id is
 * separate in-memory state under its own mutex.
 */
#include "platform/services/CrashReporter.h"

#include "platform/json/BoundedParse.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/UserStateFolder.h"

#include "platform/storage/ReadWholeFile.h"
#include "platform/storage/WriteFileAtomically.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform::services {

namespace {

constexpr std::size_t LOG_CAP = 1024 * 1024;

std::filesystem::path ReportsFile()
{
    return platform::storage::UserStateFolder() / "crash_reports.jsonl";
}

void LogLost(std::string_view kind, std::string_view why)
{
    std::string message = "[Crash Reporter] A ";
    message.append(kind).append(" report was not kept: ").append(why);
    platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::ERROR, message);
}

// Built on first use, so a call made during static initialisation already finds it.
std::mutex& UserIdMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The caller must hold UserIdMutex for as long as it uses the reference.
std::string& CurrentUserId()
{
    static std::string id;
    return id;
}

void AppendRecord(std::string_view kind, std::string_view message)
{
    // Reporting must never fail its caller: a report that cannot be kept goes to the platform log.
    try {
        const nlohmann::json record = {{"kind", kind}, {"message", message}};
        // dump escapes line breaks inside the message, so a record stays one line, and the replace
        // handler swaps invalid UTF-8 for U+FFFD where the default would throw and lose the
        // report.
        const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        if (const auto appended = platform::storage::AppendToBoundedLog(ReportsFile(), line, LOG_CAP); !appended) {
            LogLost(kind, appended.GetError().message);
        }
    } catch (const std::exception& error) {
        LogLost(kind, error.what());
    } catch (...) {
        LogLost(kind, "unknown exception");
    }
}

std::vector<std::string> ReadRecords(std::string_view kind)
{
    // The older generation first, so that reports keep their order across a rotation.
    std::string text = platform::storage::ReadWholeFile(ReportsFile().string() + ".1").ValueOr("");
    text += platform::storage::ReadWholeFile(ReportsFile()).ValueOr("");
    return CrashReporter::ParseRecords(text, kind);
}

} // namespace

void CrashReporter::RecordNonFatalException(std::string_view message)
{
    AppendRecord("non_fatal", message);
}

void CrashReporter::Log(std::string_view message)
{
    AppendRecord("log", message);
}

void CrashReporter::SetUserId(std::string_view userId)
{
    {
        std::lock_guard lock(UserIdMutex());
        // The same id again writes nothing; after ForgetUserId it is recorded anew.
        if (CurrentUserId() == userId) {
            return;
        }
        CurrentUserId() = std::string(userId);
    }
    // Written after the lock is released, so callers of UserId do not wait for the file.
    AppendRecord("user_id", userId);
}

void CrashReporter::ForgetUserId()
{
    std::lock_guard lock(UserIdMutex());
    CurrentUserId().clear();
}

std::string CrashReporter::UserId()
{
    std::lock_guard lock(UserIdMutex());
    return CurrentUserId();
}

std::vector<std::string> CrashReporter::ParseRecords(std::string_view text, std::string_view kind)
{
    std::vector<std::string> messages;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        // A line cut short by an interrupted write fails to parse and is skipped without stopping
        // the read.
        const auto parsed = platform::json::ParseBounded(line);
        if (!parsed || !parsed->is_object()) {
            continue;
        }
        const auto recordKind = parsed->find("kind");
        const auto message = parsed->find("message");
        if (recordKind != parsed->end() && recordKind->is_string() && recordKind->get_ref<const std::string&>() == kind
            && message != parsed->end() && message->is_string()) {
            messages.push_back(message->get<std::string>());
        }
    }
    return messages;
}

std::vector<std::string> CrashReporter::PendingReports()
{
    return ReadRecords("non_fatal");
}

std::vector<std::string> CrashReporter::LogLines()
{
    return ReadRecords("log");
}

} // namespace platform::services
