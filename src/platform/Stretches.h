#pragma once

#include "platform/PlistValue.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

// Long runs of items (a drawing's graphics) written and read by several threads, each taking one stretch
// of about equal bytes. Runs shorter than these would not repay the threads.
inline constexpr std::size_t kStretchedRunItems = 256;
inline constexpr std::size_t kStretchedRunBytes = 256 * 1024;

// The processors the system reports, at least one; asked of it once, as it reads the answer from its files
// each time (a few system calls that every queue and writer of a small conversion asked again).
std::size_t processorCount();

// How many stretches this machine works on at once: its processors, at most as many as the allocator has
// heaps for a drawing's threads (kDrawingHeapCount); 1 means no threads.
std::size_t stretchesForThisMachine();

// How many stretches a run of this many items is built in: one for each kStretchedRunItems, at least one
// and at most the machine's.
std::size_t stretchesForItems(std::size_t items);

// Work that runs its own stretches while other such work may run beside it (a drawing's layers, built on
// the threads of the document's queue, each in its stretches) holds the stretches it will use first, so
// that no more threads build at once than the machine has stretches, and the allocator heaps. Beyond
// that the threads only share the heaps' locks and caches: measured, the benchmark drawing's four large
// layers built all at once took a third more CPU for an open than one after another, in no less time.
// Waits until that many are free; a count above the machine's holds all of them. The work it covers, on
// its own thread or in its stretches, must not hold any again: that would wait on itself.
class HeldStretches {
public:
    explicit HeldStretches(std::size_t count);
    ~HeldStretches();
    HeldStretches(const HeldStretches&) = delete;
    HeldStretches& operator=(const HeldStretches&) = delete;

private:
    std::size_t held;
};

// Runs task(0) to task(count - 1) side by side: this thread and the process's helper threads (at most one
// fewer than stretchesForThisMachine) each take the next task not yet taken, so more tasks than helpers
// run in turn. Returns once all are done; what the first task in order to throw threw is thrown here.
void runOnThreads(std::size_t count, const std::function<void(std::size_t)>& task);

// Runs work(k, first, last) for each of stretches stretches of about equal numbers of items, the items
// from first up to last, each stretch on a thread as runOnThreads runs them.
void runOnStretchesOfItems(
    std::size_t items, std::size_t stretches,
    const std::function<void(std::size_t k, std::size_t first, std::size_t last)>& work);

// Reads a run of items found by a quick pass: starts holds where each item begins and, last, where the
// run ends. readStretch reads the items from first up to last, which begin at starts[first], into
// items. False, with items untouched, when the run is too short to share or any stretch failed.
bool readItemsInStretches(
    const std::vector<std::size_t>& starts,
    const std::function<bool(std::size_t first, std::size_t last, PlistArray* items)>& readStretch,
    PlistArray* items);

} // namespace platform
