#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The handles in use while one drawing is exported: every handle of the release template is registered
// as the template is read, and records made for the export take new handles below 0x60000 that no other
// record has. The registry belongs to that one export and is handed to what it reads and makes, so a DXF
// file opened meanwhile on another thread registers nothing into it.
//
// Handles are kept as sorted runs of consecutive values: a template's handles are mostly consecutive, and
// each new handle lies just below the last one handed out, so it only lowers the start of the top run.
class DXFHandleRegistry {
public:
    // The first handle handed out; later ones count down from it.
    static constexpr std::uint64_t kFirstAllocatedHandle = 0x60000;
    // Runs the buffer holds when started; it doubles whenever fewer than two free places remain.
    static constexpr std::size_t kInitialCapacity = 4096;

    struct Run {
        std::uint64_t first;
        std::uint64_t last;
    };

    // Empty, room for kInitialCapacity runs, active.
    void startHandleRegistry();
    // Empty, no room, inactive.
    void resetHandleRegistry();
    bool active() const { return isActive; }

    // Adds the value unless it is registered already; nothing while inactive.
    void registerHandle(std::uint64_t value);
    // A handle no record has: 0x60000 while no handle of 0x60000 or more is registered, otherwise the
    // largest free value below the largest registered handle. Refused (nothing) while inactive, and
    // when no value is left.
    std::optional<std::uint64_t> allocateHandle();

    bool contains(std::uint64_t value) const;
    // Distinct handles registered.
    std::uint64_t count() const { return handleCount; }
    // Runs in use and runs the buffer has room for.
    std::size_t runCount() const { return runs.size(); }
    std::size_t capacity() const { return runCapacity; }
    const std::vector<Run>& handleRuns() const { return runs; }

private:
    void growIfNeeded();
    // Inserts the value at the sorted position of the run it joins or starts, merging runs it closes.
    void insert(std::uint64_t value);

    std::vector<Run> runs;
    std::size_t runCapacity = 0;
    std::uint64_t handleCount = 0;
    bool isActive = false;
};
