// libFuzzer's entry points for the program holding every target; the environment variable
// VELONMAR_FUZZ_TARGET names the one a run fuzzes.
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

fuzz::Target chosenTarget = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const char* name = std::getenv("VELONMAR_FUZZ_TARGET");
    chosenTarget = name ? fuzz::targetNamed(name) : nullptr;
    if (!chosenTarget) {
        std::fprintf(stderr, "Set VELONMAR_FUZZ_TARGET to the target to fuzz, one of:");
        for (const std::string& known : fuzz::targetNames())
            std::fprintf(stderr, " %s", known.c_str());
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    // The limits go first so that options given on the command line still override them.
    static std::vector<std::string> defaults = {
        "-rss_limit_mb=" + std::to_string(fuzz::kRssLimitMb),
        "-malloc_limit_mb=" + std::to_string(fuzz::kMallocLimitMb),
        "-timeout=" + std::to_string(fuzz::kTimeoutSeconds),
    };
    static std::vector<char*> arguments;
    arguments.push_back((*argv)[0]);
    for (std::string& option : defaults)
        arguments.push_back(option.data());
    for (int i = 1; i < *argc; ++i)
        arguments.push_back((*argv)[i]);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    chosenTarget(std::span<const std::uint8_t>(data, size));
    return 0;
}
