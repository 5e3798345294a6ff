/*
 * Checks an address by its scheme, then starts xdg-open with it and waits for that process to end.
 * An address that is refused fails before any process is started.
 */
#include "platform/device/Links.h"

#include <algorithm>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

// POSIX leaves this declaration to the program.
extern char** environ;

namespace platform::device {

bool Links::IsOpenableUrl(std::string_view url)
{
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") {
        return !rest.empty();
    }
    // The size check refuses "//" with nothing after it.
    return (scheme == "http" || scheme == "https") && rest.starts_with("//") && rest.size() > 2;
}

Result<> Links::OpenUrl(std::string_view url)
{
    const std::string address(url);
    // The explicit length keeps the null character in the set, which would otherwise be empty. A
    // null inside the address would end the argument early.
    if (!IsOpenableUrl(url) || address.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) {
        return Result<>::Fail("[Links] Not opening an address of another kind: " + address);
    }
    // No shell: the address travels as one argument.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp searches PATH and returns the error number itself instead of setting errno.
    if (const int failure = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ); failure != 0) {
        return Result<>::Fail("[Links] xdg-open cannot be started", failure);
    }
    // xdg-open hands the address over and exits at once; reap it so it leaves no zombie.
    int status = 0;
    waitpid(child, &status, 0);
    return Result<>::Success();
}

} // namespace platform::device
