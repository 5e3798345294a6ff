#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// Local crash reporter: non-fatal reports are kept in the state folder, as a provider keeps them
// until they are sent. Accepts reports from any thread.
class CrashReporter {
public:
    static void RecordNonFatalException(std::string_view message);
    // A breadcrumb line sent along with the next report.
    static void Log(std::string_view message);
    // The account the next reports belong to; kept as a record when it changes.
    static void SetUserId(std::string_view userId);
    // The latest user id set, empty before any.
    static std::string UserId();
    // Drops the user id held in memory (the end of a run), writing nothing.
    static void ForgetUserId();
    static std::vector<std::string> PendingReports();
    static std::vector<std::string> LogLines();

    // The reports file's text, hostile: the messages of its records of `kind`, in order. A line
    // that is not such a record is left out.
    static std::vector<std::string> ParseRecords(std::string_view text, std::string_view kind);
};

} // namespace platform::services
