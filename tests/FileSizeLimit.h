#pragma once

#include <csignal>

#include <sys/resource.h>

// Lowers the largest file this process may write; writes past it fail (or, when the signal is left to
// its default, end the process) as on a full disk.
class FileSizeLimit {
public:
    FileSizeLimit(rlim_t bytes, bool ignoreSignal) {
        getrlimit(RLIMIT_FSIZE, &saved);
        if (ignoreSignal)
            savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{bytes, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        if (savedHandler != SIG_ERR)
            std::signal(SIGXFSZ, savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*savedHandler)(int) = SIG_ERR;
};
