// Feeds saved inputs (seed corpora and crash inputs) to a target without fuzzing, so that the tests
// replay them in any build: replay <target> <file or folder>…
#include "FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// Present in builds with a sanitizer, which then reports every allocation to a hook; absent otherwise.
extern "C" int
__sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                          void (*freeHook)(const volatile void*)) __attribute__((weak));

namespace {

// The fuzzer's limit on one allocation, checked the same way: a reader that asks for more than any input
// may make it take is a fault even when the memory is never touched.
void checkAllocation(const volatile void*, std::size_t size) {
    if (size > std::size_t(fuzz::kMallocLimitMb) << 20) {
        static const char message[] = "an allocation exceeds the fuzz targets' limit on one allocation\n";
        [[maybe_unused]] auto written = write(2, message, sizeof message - 1);
        std::abort();
    }
}

void ignoreFree(const volatile void*) {}

std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

long peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <target> <file or folder>...\n", argv[0]);
        return 2;
    }
    fuzz::Target target = fuzz::targetNamed(argv[1]);
    if (!target) {
        std::fprintf(stderr, "no fuzz target named %s\n", argv[1]);
        return 2;
    }
    if (__sanitizer_install_malloc_and_free_hooks)
        __sanitizer_install_malloc_and_free_hooks(checkAllocation, ignoreFree);
    std::vector<std::filesystem::path> inputs;
    for (int i = 2; i < argc; ++i) {
        std::filesystem::path path(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                    inputs.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(path, error)) {
            inputs.push_back(path);
        }
        // A folder that does not exist holds no saved input yet.
    }
    std::sort(inputs.begin(), inputs.end());
    for (const std::filesystem::path& input : inputs) {
        // Named first, so that a crash report says which input caused it.
        std::fprintf(stderr, "replaying %s\n", input.c_str());
        std::vector<std::uint8_t> data = readAll(input);
        target(std::span<const std::uint8_t>(data));
        if (peakRssMb() > fuzz::kRssLimitMb) {
            std::fprintf(stderr, "%s: memory use reached %ld MB, over the limit of %d MB\n", input.c_str(),
                         peakRssMb(), fuzz::kRssLimitMb);
            return 1;
        }
    }
    std::printf("%s: %zu inputs replayed\n", argv[1], inputs.size());
    return 0;
}
