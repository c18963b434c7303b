/*
 * Runs a child program to completion under a time limit, and manages a scratch folder that lives
 * as long as its object. The run spawns the child with silenced standard streams, then polls until
 * it exits or the deadline passes. Failures come back as false or an empty path.
 */
#include "platform/ExternalProgram.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// How often a running program is looked at while it is waited for.
constexpr std::chrono::milliseconds kPollStep{10};

} // namespace

// The reason is written only on failure and usage only on success; either pointer may be null.
bool runExternalProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds limit,
                        std::string* reason, ProgramUsage* usage) {
    const auto fail = [reason](std::string text) {
        if (reason)
            *reason = std::move(text);
        return false;
    };
    if (arguments.empty())
        return fail("No program was named.");
    // The pointers lead into the caller's strings, which must stay unchanged until the spawn
    // returns. The null added at the end marks where the list stops.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t child = 0;
    // Returns an error number directly instead of setting errno.
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return fail("The program " + arguments[0] + " could not be started.");

    // A steady clock keeps the limit right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    rusage used{};
    for (;;) {
        // With WNOHANG this returns 0 while the child runs; once it has ended, the call collects
        // it and fills in its usage.
        const pid_t done = wait4(child, &status, WNOHANG, &used);
        if (done == child)
            break;
        if (done < 0)
            return fail("The program " + arguments[0] + " was lost.");
        if (std::chrono::steady_clock::now() >= deadline) {
            // SIGKILL cannot be caught, so the blocking wait that follows is short; without it the
            // child would remain a zombie.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return fail("The program " + arguments[0] + " took too long and was stopped.");
        }
        std::this_thread::sleep_for(kPollStep);
    }
    // A program ended by a signal has no exit status and counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return fail("The program " + arguments[0] + " failed.");
    if (usage) {
        // Seconds and microseconds are summed separately: 1.7 s user and 0.6 s system give 1 +
        // 1300000 / 1e6 = 2.3.
        usage->cpuSeconds = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                            static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
        // Linux reports this in kilobytes, so 51200 becomes 50.
        usage->peakMegabytes = static_cast<double>(used.ru_maxrss) / 1024;
    }
    return true;
}

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        return;
    std::string pattern = (base / "velonmar-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string; folder is set
    // only on success.
    if (mkdtemp(pattern.data()) != nullptr)
        folder = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (folder.empty())
        return;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

} // namespace platform
