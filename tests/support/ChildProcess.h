#pragma once

#include "platform/base/Result.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// A program a test starts and ends again: it is stopped at the latest when this goes.
class ChildProcess {
public:
    struct Options {
        // Variables set for the program; an empty value removes the variable.
        std::map<std::string, std::string> environment;
        // Where its standard output and error go; none keeps the test's. Descriptors of the test
        // not marked close-on-exec stay open in the program.
        std::filesystem::path output;
    };

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ~ChildProcess();

    // argv[0] is looked up on PATH unless it names a path. Fails when it cannot be started.
    static platform::Result<ChildProcess> Start(const std::vector<std::string>& argv, const Options& options);
    // Runs the program to its end within `bound` and answers its standard output; fails when it
    // cannot start, does not end in time (it is killed) or ends with a status other than 0.
    static platform::Result<std::string> Run(
        const std::vector<std::string>& argv, const Options& options, std::chrono::milliseconds bound);

    bool Running();
    // The exit status once it ended within `bound` (a signal counts as 128 + its number).
    std::optional<int> Wait(std::chrono::milliseconds bound);
    // Asks it to end, and kills it when it has not within `grace`.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

private:
    explicit ChildProcess(pid_t pid) : pid(pid) {}

    pid_t pid = -1;
    std::optional<int> status;
};

} // namespace testsupport
