#pragma once

#include <gtest/gtest.h>
#include <string>
#include <string_view>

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
