/*
 * Writes a reports file by hand, mixing good records with malformed ones, and reads it back
 * through CrashReporter. The kind decides where a record shows up: non_fatal among the pending
 * reports, log among the log lines.
 */
#include "support/UserFoldersFixture.h"

#include "platform/services/CrashReporter.h"
#include "platform/storage/WriteFileAtomically.h"

#include <string>
#include <vector>

using platform::services::CrashReporter;

namespace {

class CrashReporterTest : public UserFoldersFixture {};

// Records of another form, written by anything that reached the data folder, are passed over.
TEST_F(CrashReporterTest, RecordsNotOfTheirFormInTheReportsFileAreLeftOut)
{
    // The good records stand first and last, so reading must go on past each bad line between
    // them, even the one cut off inside a string.
    const std::vector<std::string> lines = {
        R"({"kind":"non_fatal","message":"first"})",
        R"({"kind":1,"message":"a number"})",
        R"({"kind":null,"message":"null"})",
        R"({"kind":["non_fatal"],"message":"a list"})",
        R"({"kind":{"non_fatal":true},"message":"an object"})",
        R"({"kind":"non_fatal","message":5})",
        R"({"kind":"non_fatal"})",
        R"({"message":"no kind"})",
        R"(["non_fatal","in a list"])",
        R"("non_fatal")",
        R"({"kind":"non_fatal","mess)",
        R"({"kind":"log","message":"breadcrumb"})",
        R"({"kind":"non_fatal","message":"last"})",
    };
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    ASSERT_TRUE(platform::storage::WriteFileAtomically(StateFolder() / "crash_reports.jsonl", text));

    EXPECT_EQ(CrashReporter::PendingReports(), (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(CrashReporter::LogLines(), (std::vector<std::string>{"breadcrumb"}));
    // A new report joins those read from the file, behind them, rather than replacing them.
    CrashReporter::RecordNonFatalException("after");
    EXPECT_EQ(CrashReporter::PendingReports(), (std::vector<std::string>{"first", "last", "after"}));
}

} // namespace
