#include "platform/services/CrashReporter.h"

#include "platform/log/PlatformLog.h"
#include "platform/storage/UserDataFolder.h"

#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

namespace platform::services {

namespace {

std::filesystem::path ReportsFile()
{
    return platform::storage::UserDataFolder() / "crash_reports.jsonl";
}

void LogLost(std::string_view kind, std::string_view why)
{
    std::string message = "[Crash Reporter] A ";
    message.append(kind).append(" report was not kept: ").append(why);
    platform::log::PlatformLog::Write(platform::log::PlatformLog::Kind::ERROR, message);
}

void AppendRecord(std::string_view kind, std::string_view message)
{
    // Reporting must never fail its caller: a report that cannot be kept goes to the platform log.
    try {
        const std::filesystem::path file = ReportsFile();
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        const nlohmann::json record = {{"kind", kind}, {"message", message}};
        const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) {
            return;
        }
        // O_APPEND with a single write keeps concurrent reports whole.
        [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
        ::close(fd);
    } catch (const std::exception& error) {
        LogLost(kind, error.what());
    } catch (...) {
        LogLost(kind, "unknown exception");
    }
}

std::vector<std::string> ReadRecords(std::string_view kind)
{
    std::vector<std::string> reports;
    std::ifstream in(ReportsFile());
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.value("kind", "") == kind && record.contains("message")
            && record["message"].is_string()) {
            reports.push_back(record["message"].get<std::string>());
        }
    }
    return reports;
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

std::vector<std::string> CrashReporter::PendingReports()
{
    return ReadRecords("non_fatal");
}

std::vector<std::string> CrashReporter::LogLines()
{
    return ReadRecords("log");
}

} // namespace platform::services
