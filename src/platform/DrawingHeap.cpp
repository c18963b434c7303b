#include "platform/DrawingHeap.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <malloc.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kTunablesVariable = "GLIBC_TUNABLES";
constexpr std::string_view kHugePageSetting = "glibc.malloc.hugetlb=1";
constexpr const char* kHugePageModes = "/sys/kernel/mm/transparent_hugepage/enabled";
// How far the heap grows past what an allocation needs. The allocator's default (128 KB) makes building a
// drawing's tree grow the heap tens of thousands of times, each a system call and a round of page-table
// work: measured, a third of the time of an open and save. Address space only; pages stay untouched until
// used.
constexpr int kHeapTopPad = 256 << 20;
// How many heaps the allocator keeps for its threads. By default each of the threads that read a drawing's
// parts or build its graphics side by side may get a heap of its own, and memory freed in one (the tree
// read) is not reused by another (the graphics, then a save or an export): measured, a process's peak
// grows by a fifth. Four heaps share the freed memory; two made the threads queue on their locks and
// doubled the time of an export.
constexpr int kHeapCount = 4;

// The kernel lists its modes with the chosen one in brackets; "[never]" means no huge pages at all.
bool kernelOffersHugePages() {
    std::ifstream modes(kHugePageModes);
    std::string line;
    return std::getline(modes, line) &&
           (line.find("[always]") != std::string::npos || line.find("[madvise]") != std::string::npos);
}

} // namespace

void tuneHeapForDrawings(char** argv) {
#ifdef __GLIBC__
    ::mallopt(M_MXFAST, 0);
    ::mallopt(M_TOP_PAD, kHeapTopPad);
    ::mallopt(M_ARENA_MAX, kHeapCount);
    const char* current = std::getenv(kTunablesVariable);
    const std::string settings = current ? current : "";
    if (settings.find("glibc.malloc.hugetlb") != std::string::npos || !kernelOffersHugePages())
        return;
    const std::string wanted =
        settings.empty() ? std::string(kHugePageSetting) : settings + ":" + std::string(kHugePageSetting);
    if (::setenv(kTunablesVariable, wanted.c_str(), 1) != 0)
        return;
    ::execv("/proc/self/exe", argv);
    // The restart failed: carry on with the ordinary heap (the setting stays, so no second attempt).
#else
    (void)argv;
#endif
}

void returnFreedHeapMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

} // namespace platform
