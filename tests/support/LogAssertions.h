#pragma once

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <string_view>

// The messages of a captured log, each line without the time and level the log puts before it.
inline std::string LoggedMessages(const std::string& log)
{
    static const std::regex prefix(R"((^|\n)\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (debug|info|warning|error): )");
    return std::regex_replace(log, prefix, "$1");
}

// Debug, warning and profiling lines are written outside production and silent in it: a test
// that reads one expects it where the build writes it, and its absence where the build does not.
inline testing::AssertionResult LoggedOutsideProduction(const std::string& log, std::string_view line)
{
    const bool found = log.find(line) != std::string::npos;
#if CLUB_PRODUCTION
    if (!found) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the production build logged \"" << line << "\" in:\n" << log;
#else
    if (found) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "no \"" << line << "\" in:\n" << log;
#endif
}
