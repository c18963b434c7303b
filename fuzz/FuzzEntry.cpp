// libFuzzer's entry points for a program holding one target.
#include "FuzzTarget.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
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
    fuzz::check(fuzz::onlyTarget() != nullptr, "a fuzz program holds exactly one target");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::onlyTarget()(std::span<const std::uint8_t>(data, size));
    return 0;
}
