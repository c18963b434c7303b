#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

// What a program that ran cost: its processor time (user and system) and its peak resident memory.
struct ProgramUsage {
    double cpuSeconds = 0;
    double peakMegabytes = 0;
};

// Runs a program found on the search path with the arguments as given (no shell sees them), its standard
// input, output and error on /dev/null, and waits for it at most limit; a program still running then is
// killed. True when it exited with status 0 (with what it cost in usage, when asked); false with a reason
// otherwise.
bool runExternalProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds limit,
                        std::string* reason, ProgramUsage* usage = nullptr);

// A new folder of our own (mode 0700) in the temporary folder, removed with all it holds when the value
// goes; empty path when it cannot be made.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return folder; }

private:
    std::string folder;
};

} // namespace platform
