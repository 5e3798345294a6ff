/*
 * Joins the kind, process id and test name, or "none" outside a test, into one temporary path.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <unistd.h>

namespace testsupport {

TempFolder::TempFolder(const char* kind)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path = std::filesystem::temp_directory_path()
        / (std::string(kind) + "-" + std::to_string(::getpid()) + "-" + (test ? test->name() : "none"));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

} // namespace testsupport
