#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A finer digest of a stored value than its hash bin, so that the archive store tests a new value for
// equality only against the few stored values that may match it. Values that match must give digests that
// share a key: exact parts go in as they are; a number compared within a tolerance goes in as the cell of
// a grid much coarser than the tolerance, and when it lies that close to its cell's edge the neighbouring
// cell is one of the keys too. A part a value leaves out only makes the digest coarser.
class VLDMatchDigest {
public:
    void addExact(std::uint64_t value);
    // A number matched when within tolerance of another (any tolerance: below or up to it); exactly for 0.
    void addReal(double value, double tolerance);

    // The key a stored value is kept under.
    std::uint64_t key() const;
    // The keys a matching stored value may be kept under, the value's own first; empty when too many
    // numbers lie near a cell edge, and every stored value must be tested.
    std::vector<std::uint64_t> probeKeys() const;

    // Beyond this many numbers near their cells' edges, the lookup tests every stored value of the bin
    // rather than 2^n cells.
    static constexpr std::size_t kMaxNearParts = 6;

private:
    struct Part {
        std::int64_t cell = 0;
        // The neighbouring cell a matching value may lie in: -1 below, +1 above, 0 none.
        int nearSide = 0;
    };
    static std::uint64_t keyOfCells(const std::vector<Part>& parts, std::uint64_t nearMask,
                                    const std::vector<std::size_t>& nearParts);

    std::vector<Part> parts;
};
