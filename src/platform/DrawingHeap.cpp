#include "platform/DrawingHeap.h"

#include "platform/AddressChecked.h"
#include "platform/LargeBuffer.h"

#include <array>
#include <atomic>
#include <barrier>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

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
constexpr int kHeapCount = static_cast<int>(kDrawingHeapCount);
// Blocks up to this size come from the heaps, whose pages are marked for huge pages below, rather than
// from mappings of their own, which would be faulted in 4 KB at a time and unmapped again when freed (a
// drawing's read and write buffers, its preview's pixels).
constexpr int kLargestHeapBlock = 32 << 20;
// Each heap of a thread's arena is reserved as a block of this size at an address that is a multiple of
// it (the C library's fixed maximum on 64-bit systems); with the top pad above, the whole block is
// readable and writable from the start.
constexpr std::uintptr_t kThreadHeapSize = std::uintptr_t{64} << 20;

// The kernel lists its modes with the chosen one in brackets: "[always]" gives huge pages unasked,
// "[madvise]" only to memory marked for them, "[never]" not at all.
bool hugePagesOnRequestOnly() {
    std::ifstream modes(kHugePageModes);
    std::string line;
    return std::getline(modes, line) && line.find("[madvise]") != std::string::npos;
}

// Whether the heaps were made to be marked, and whether they have been marked; where the main heap began
// at start, and the parts of the heaps to mark.
std::atomic<bool> heapsPrepared{false};
std::atomic<bool> heapsMarked{false};
std::uintptr_t mainHeapStart = 0;
std::uintptr_t mainHeapMarkFrom = 0;
std::uintptr_t mainHeapMarkTo = 0;
std::array<std::atomic<std::uintptr_t>, kDrawingHeapCount> threadHeapStarts{};
// The blocks held by holdRoomBelowHugePage, one for each heap, for the process's life.
std::array<std::atomic<void*>, kDrawingHeapCount> heldRoom{};

// The allocator's record before each block (its own size and its neighbour's): the free part of a heap
// begins with one, written whenever the free part's start moves.
constexpr std::uintptr_t kBlockRecordBytes = 2 * sizeof(std::size_t);
// Larger than any block kept for reuse by a thread, so that it comes from the heap's free part.
constexpr std::size_t kFreePartProbeBytes = 64 << 10;

// A heap hands out its room from where its free part begins, which is rarely where a huge page begins:
// the room up to there lies in a huge page whose first small pages were touched before the heap was
// marked (the heap's own records, the blocks made before), and the kernel fills the rest of such a page
// 4 KB at a time, a fault each (measured: 2,000 of a save's 3,000 faults). A block from the free part's
// beginning up to the next huge page is held instead, so that the heap's blocks start in whole huge pages.
// Its pages stay untouched and the free part's record lands just below the huge page, so neither costs
// memory until the heap is used. Kept only when it lies where it should.
void holdRoomBelowHugePage() {
    void* const probe = ::malloc(kFreePartProbeBytes);
    const auto freeFrom = reinterpret_cast<std::uintptr_t>(probe);
    ::free(probe);
    const std::uintptr_t boundary = (freeFrom + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    if (freeFrom == 0 || boundary - freeFrom < kFreePartProbeBytes)
        return;
    void* const held = ::malloc(boundary - freeFrom - kBlockRecordBytes);
    if (reinterpret_cast<std::uintptr_t>(held) != freeFrom) {
        ::free(held);
        return;
    }
    for (std::atomic<void*>& slot : heldRoom) {
        void* empty = nullptr;
        if (slot.compare_exchange_strong(empty, held))
            return;
    }
    ::free(held);
}

// Grows the main heap by its top pad and notes the grown part for marking; its pages stay untouched until
// used. The blocks asked for stay below the size the allocator maps on its own, so they come from the heap,
// and are taken until the heap has grown.
void growMainHeap() {
    constexpr std::size_t kBlock = 64 << 10;
    constexpr int kMostBlocks = 64;
    const auto before = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    std::vector<void*> blocks;
    blocks.reserve(kMostBlocks);
    std::uintptr_t first = 0;
    while (blocks.size() < kMostBlocks && reinterpret_cast<std::uintptr_t>(::sbrk(0)) == before) {
        void* const block = ::malloc(kBlock);
        if (!block)
            break;
        blocks.push_back(block);
        first = first ? first : reinterpret_cast<std::uintptr_t>(block);
    }
    const auto after = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    if (after != before) {
        mainHeapMarkFrom = first;
        mainHeapMarkTo = after;
    }
    for (void* block : blocks)
        ::free(block);
    if (after != before)
        holdRoomBelowHugePage();
}

// Makes every thread heap the allocator will hand out, while threads of its own hold them at once, and
// notes each for marking. When the threads end, their heaps go to the allocator's free list, from which the
// program's later threads take them.
void makeThreadHeaps() {
    const auto brkStart = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const std::size_t threadCount = kHeapCount - 1;
    std::barrier allHold(static_cast<std::ptrdiff_t>(threadCount));
    std::vector<std::thread> threads;
    try {
        for (std::size_t i = 0; i < threadCount; ++i)
            threads.emplace_back([brkStart, &allHold, slot = &threadHeapStarts[i]] {
                void* const probe = ::malloc(64);
                const auto at = reinterpret_cast<std::uintptr_t>(probe);
                // One that fell back on the main heap (below the break) is marked with it.
                const bool ownHeap = probe != nullptr && at >= brkStart;
                if (ownHeap)
                    slot->store(at & ~(kThreadHeapSize - 1), std::memory_order_relaxed);
                // Held until all have one, so that no two share a heap.
                allHold.arrive_and_wait();
                ::free(probe);
                if (ownHeap)
                    holdRoomBelowHugePage();
            });
    } catch (...) {
        // Fewer threads than asked: the barrier would never open, so the rest stay unmarked.
        for (std::size_t i = threads.size(); i < threadCount; ++i)
            allHold.arrive_and_drop();
    }
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace

void tuneHeapForDrawings(HeapPreparation preparation) {
#ifdef __GLIBC__
    ::mallopt(M_MXFAST, 0);
    ::mallopt(M_TOP_PAD, kHeapTopPad);
    ::mallopt(M_ARENA_MAX, kHeapCount);
    ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    if (preparation != HeapPreparation::forLargeWork || !hugePagesOnRequestOnly())
        return;
    mainHeapStart = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    growMainHeap();
    makeThreadHeaps();
    heapsPrepared.store(true, std::memory_order_release);
#else
    (void)preparation;
#endif
}

void markHeapsForLargeWork(std::size_t bytes) {
#ifdef __GLIBC__
    if (bytes < kLargeWorkBytes)
        return;
    if (!heapsPrepared.load(std::memory_order_acquire))
        return;
    // The room of each heap that is still untouched takes huge pages from here on; what small work touched
    // before keeps its small pages.
    static std::once_flag marked;
    std::call_once(marked, [] {
        if (mainHeapMarkTo > mainHeapMarkFrom)
            adviseHugePages(reinterpret_cast<const void*>(mainHeapMarkFrom),
                            mainHeapMarkTo - mainHeapMarkFrom);
        for (const std::atomic<std::uintptr_t>& start : threadHeapStarts)
            if (const std::uintptr_t at = start.load(std::memory_order_relaxed))
                ::madvise(reinterpret_cast<void*>(at), kThreadHeapSize, MADV_HUGEPAGE);
        heapsMarked.store(true, std::memory_order_release);
    });
#else
    (void)bytes;
#endif
}

void adviseHugePagesForHeapOf(const void* block, std::size_t size) {
#ifdef __GLIBC__
    // A block this large has a mapping of its own, outside the heaps.
    if (block == nullptr || size >= static_cast<std::size_t>(kLargestHeapBlock))
        return;
    // A save that lays out pieces this large is large work, whether or not a large file was read before it.
    markHeapsForLargeWork(size);
    if (!heapsMarked.load(std::memory_order_acquire))
        return;
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    if (at >= mainHeapStart && at < top) {
        // The main heap grown past the part marked at start: marked from the block's huge page on.
        const std::uintptr_t from = at & ~(kHugePageBytes - 1);
        ::madvise(reinterpret_cast<void*>(from), top - from, MADV_HUGEPAGE);
        return;
    }
    ::madvise(reinterpret_cast<void*>(at & ~(kThreadHeapSize - 1)), kThreadHeapSize, MADV_HUGEPAGE);
#else
    (void)block, (void)size;
#endif
}

void returnFreedHeapMemory() {
#ifdef __GLIBC__
    // Under the address checker the program's blocks come from the checker's allocator: the C library's
    // heaps hold none of them, and its trim, the first call setting up its allocator, would do that set-up
    // on whichever reading threads call it first, at once (which breaks the library's count of the threads
    // on its main heap as they end).
    if constexpr (!kAddressChecked)
        ::malloc_trim(0);
#endif
}

} // namespace platform
