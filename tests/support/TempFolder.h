#pragma once

#include <filesystem>

namespace testsupport {

// An empty folder of the running test's own (named after the process and the test), removed
// with its contents when this goes.
class TempFolder {
public:
    explicit TempFolder(const char* kind);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

} // namespace testsupport
