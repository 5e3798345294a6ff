/*
 * Starts a program with a changed environment and redirected streams, waits for it by polling, and
 * makes sure it is ended and reaped. Start gives an object that owns the process id; Run builds on
 * Start, Wait and Stop and collects the output through a temporary file. The exit status is stored
 * once it is known, and from then on no call touches the process id again, since the system may
 * give that number to another process.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace testsupport {

namespace {

// The test's environment with the given changes, as "NAME=value" texts.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // Changed names are left out here and added below, so no variable appears twice.
        if (!changes.contains(name)) entries.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty()) entries.push_back(name + "=" + value);
    }
    return entries;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn is
// done. The closing null marks the end of the array for the system call.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid(other.pid), status(other.status)
{
    // With -1 the emptied object's destructor finds nothing to stop.
    other.pid = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept
{
    if (this != &other) {
        // The process held so far must be ended first, or its id would be lost and nobody would
        // reap it.
        Stop();
        pid = other.pid;
        status = other.status;
        other.pid = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess()
{
    Stop();
}

platform::Result<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv, const Options& options)
{
    if (argv.empty()) return platform::Result<ChildProcess>::Fail("no program named");
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = Environment(options.environment);
    auto argPointers = Pointers(arguments);
    auto envPointers = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.output.empty()) {
        posix_spawn_file_actions_addopen(
            &actions, STDOUT_FILENO, options.output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        // Comes after the opening of standard output, because it copies that descriptor; both
        // streams then write to one file.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = -1;
    // posix_spawnp returns the error number itself and does not report through errno.
    const int failed
        = posix_spawnp(&child, arguments[0].c_str(), &actions, nullptr, argPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return platform::Result<ChildProcess>::Fail("cannot start " + argv[0] + ": " + std::strerror(failed), failed);
    }
    return ChildProcess(child);
}

platform::Result<std::string> ChildProcess::Run(
    const std::vector<std::string>& argv, const Options& options, std::chrono::milliseconds bound)
{
    char pattern[] = "/tmp/club-run-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) return platform::Result<std::string>::Fail("no file for the output");
    // Only the name is needed: the program opens the file itself, in append mode.
    close(fd);
    Options withOutput = options;
    withOutput.output = pattern;
    auto started = Start(argv, withOutput);
    std::string output;
    std::optional<int> status;
    if (started) {
        status = started->Wait(bound);
        // Does nothing when the program has ended. Otherwise SIGTERM is followed by a single poll
        // and then SIGKILL, so the file is read after the writer was told to go.
        started->Stop(std::chrono::milliseconds(0));
        std::ifstream file(pattern);
        std::stringstream text;
        text << file.rdbuf();
        output = text.str();
    }
    unlink(pattern);
    if (!started) return started.GetError();
    if (!status) return platform::Result<std::string>::Fail(argv[0] + " did not end in time");
    if (*status != 0) {
        return platform::Result<std::string>::Fail(argv[0] + " ended with " + std::to_string(*status) + ": " + output);
    }
    return output;
}

bool ChildProcess::Running()
{
    return pid > 0 && !Wait(std::chrono::milliseconds(0));
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds bound)
{
    if (status || pid <= 0) return status;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        // ECHILD means there is no such child left to wait for; polling on would only run into the
        // deadline.
        if (done == pid || (done < 0 && errno == ECHILD)) {
            // An exit code is taken as it is; an end by SIGKILL, signal 9, gives 128 + 9 = 137.
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
            return status;
        }
        // Checked after the poll, so a bound of 0 still looks once; Running relies on that.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ChildProcess::Stop(std::chrono::milliseconds grace)
{
    if (pid <= 0 || status) return;
    kill(pid, SIGTERM);
    if (!Wait(grace)) {
        kill(pid, SIGKILL);
        (void)Wait(std::chrono::seconds(10));
    }
}

} // namespace testsupport
