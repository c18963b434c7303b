#pragma once

namespace platform {

// A drawing of tens of thousands of graphics builds and frees hundreds of megabytes of small blocks when it
// is read or written. On virtual machines the first touch of each 4 KB page is the largest cost of that,
// so the allocator is asked to back its heap with huge pages where the kernel offers them on request.
// The C library reads that setting only when a process starts: the first call re-executes the program
// with the setting added to its environment (arguments unchanged) and does not return; in the restarted
// process, where the setting is present, where the kernel offers no huge pages, or when the restart
// fails, it returns and nothing changes. Call it first thing in main, before any thread starts.
void startWithLargePageHeap(char** argv);

} // namespace platform
