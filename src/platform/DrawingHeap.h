#pragma once

#include <cstddef>

namespace platform {

// How many heaps the allocator keeps for the threads that read, build and write a drawing side by side.
inline constexpr std::size_t kDrawingHeapCount = 4;

// Reading or writing a drawing of tens of thousands of graphics builds and frees millions of small blocks,
// hundreds of megabytes in all. Five settings of the C library's allocator make it several times cheaper
// and smaller:
// - no "fast bins": with them, freeing a large tree of small blocks stops again and again to merge every
//   block freed so far;
// - a large top pad: the heap grows in large steps, not once for every few blocks;
// - few heaps for all threads, so that memory one thread frees serves the others;
// - large blocks (read and write buffers, pixels) from those heaps too, not from mappings of their own;
// - huge pages for the heaps where the kernel gives them only on request: on virtual machines the first
//   touch of each 4 KB page is otherwise the largest cost of a first save or open. The heaps are made
//   here (the main one grown, the threads' ones created by threads of its own), and marked once large work
//   is announced (markHeapsForLargeWork): each huge page is zeroed whole when first touched, which for a
//   small file or an icon costs more time and memory than its 4 KB pages would.
// Call it first thing in main, before any other thread starts.
//
// A process that knows at start that it will do no large work asks for the settings alone: its heaps are
// never marked, so making them at start, by three threads, would be all the cost.
enum class HeapPreparation { forLargeWork, settingsOnly };
void tuneHeapForDrawings(HeapPreparation preparation = HeapPreparation::forLargeWork);

// From this size on, a file read or a buffer filled is large work, for which the heaps are marked for huge
// pages: a drawing of some thousands of graphics. A small file's read, its drawing and its picture take
// a few megabytes, which huge pages would round up to one whole zeroed page for each heap touched.
inline constexpr std::size_t kLargeWorkBytes = std::size_t{1} << 20;

// Marks the heaps made by tuneHeapForDrawings for huge pages when bytes, the size of a file about to be read
// or of a buffer about to be filled, makes the work large; once for the process.
void markHeapsForLargeWork(std::size_t bytes);

// Marks for huge pages the heap that holds block, a buffer of size bytes just made. A save of a large drawing
// outgrows the heaps marked at start (a thread's heap holds 64 MB, the main heap's marked part its top pad),
// and the heaps the allocator adds beyond them would be filled 4 KB at a time, a fault each.
void adviseHugePagesForHeapOf(const void* block, std::size_t size);

// Hands the pages of freed blocks back to the system. Once the trees read from a drawing are freed, their
// pages would stay with the process (the top pad keeps that much at the top of each arena, and holes in the
// middle are never given back), while the next work on another thread takes fresh pages from an arena of
// its own: a save or export right after an open would then count both.
void returnFreedHeapMemory();

} // namespace platform
