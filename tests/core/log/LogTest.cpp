/*
 * Checks where each log level ends up: errors become pending crash reports and write nothing to
 * stderr, while the other levels go to the platform log, which the tests read by capturing stderr.
 * Production builds write none of those other levels, so the expectations depend on
 * CLUB_PRODUCTION.
 */
#include "support/CoreFixture.h"

#include "core/log/Log.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/CrashReporter.h"

#include <functional>
#include <thread>
#include <vector>

using platform::services::CrashReporter;

namespace {

class LogTest : public CoreFixture {};

TEST_F(LogTest, EachErrorIsOneCrashReportAndNothingElse)
{
    const std::string message = "[Grid View] trying to add incompatible GridCellData type";
    testing::internal::CaptureStderr();
    Log::Error(message);
    // The same message is logged twice on purpose: repeats are not merged, and each gives a report
    // of its own.
    Log::Error(message);
    Log::Error("multi\nline \"text\"");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(CrashReporter::PendingReports(),
        (std::vector<std::string>{"[ERROR] " + message, "[ERROR] " + message, "[ERROR] multi\nline \"text\""}));
}

// Eight threads with 50 errors each must give 400 reports. A one-digit thread number makes every
// prefix 24 characters long, so each report has 524; a lost, torn or merged one would change the
// count or a length. With more than ten threads the lengths would no longer be equal.
TEST_F(LogTest, ReportsFromManyThreadsStayWhole)
{
    constexpr int THREADS = 8;
    constexpr int EACH = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < EACH; ++i) {
                Log::Error("[Test] thread " + std::to_string(t) + " " + std::string(500, 'x'));
            }
        });
    }
    // The reports are read only after all threads have ended, so none can still be on its way.
    for (auto& thread : threads) {
        thread.join();
    }
    const auto reports = CrashReporter::PendingReports();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(THREADS * EACH));
    for (const auto& report : reports) {
        EXPECT_EQ(report.size(), std::string("[ERROR] [Test] thread 0 ").size() + 500);
    }
}

TEST_F(LogTest, OtherLevelsGoToThePlatformLogOutsideProduction)
{
    const std::pair<const char*, std::function<void(std::string_view)>> levels[] = {
        {"info", Log::DebugInfo},
        {"warning", Log::Warning},
        {"profile", Log::Profile},
        {"socket", Log::DebugSocketInfo},
    };
    for (const auto& [name, write] : levels) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        write(std::string("[Loading] ") + name + " line");
        const std::string logged = testing::internal::GetCapturedStderr();
#if CLUB_PRODUCTION
        EXPECT_EQ(logged, "");
#else
        EXPECT_NE(logged.find(std::string("[Loading] ") + name + " line\n"), std::string::npos) << logged;
#endif
    }
    EXPECT_TRUE(CrashReporter::PendingReports().empty());
}

TEST_F(LogTest, DebugTracesAreWrittenOnlyAtTheDebugLevel)
{
    using platform::log::PlatformLog;
    // The level is shared by the whole process, so it is saved here and put back after the loop.
    const PlatformLog::Kind before = PlatformLog::Level();
    for (const auto level : {PlatformLog::Kind::LOG, PlatformLog::Kind::DEBUG}) {
        PlatformLog::SetLevel(level);
        testing::internal::CaptureStderr();
        Log::Debug("[Game Data Receiver] expected");
        const std::string logged = testing::internal::GetCapturedStderr();
        // At LOG nothing may be written; at DEBUG the line must appear, except in production,
        // where both rounds expect silence. The second check also rules out output in some other
        // form.
        const bool written = !CLUB_PRODUCTION && level == PlatformLog::Kind::DEBUG;
        EXPECT_EQ(logged.find(" debug: [Game Data Receiver] expected\n") != std::string::npos, written) << logged;
        EXPECT_EQ(logged.empty(), !written) << logged;
    }
    PlatformLog::SetLevel(before);
}

} // namespace
