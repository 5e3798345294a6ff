#pragma once

#include <fstream>
#include <string>

namespace testsupport {

// Threads of this process now. A test that forks asserts it is the only one: a child forked while
// another thread holds an allocator lock hangs on its first allocation.
inline int ThreadsOfThisProcess()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    }
    return -1;
}

} // namespace testsupport
