#pragma once

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Runs a program found on PATH with the given arguments, without a shell, and answers what it wrote to
// stdout and stderr together; exitCode is set to its exit status (-1 when it could not run).
inline std::string runProgram(const std::vector<std::string>& arguments, int* exitCode) {
    *exitCode = -1;
    int fds[2];
    if (arguments.empty() || pipe(fds) != 0)
        return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string output;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        *exitCode = WEXITSTATUS(status);
    return output;
}
