#include "foundation/VLDMatchDigest.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// A cell is this many tolerances wide: a number lies near an edge (where a matching one may sit in the
// next cell) for only a small share of its values, and near values still share a cell.
constexpr double kToleranceCellsPerCell = 32;
// How close to an edge, in tolerances, counts as near: twice the tolerance, so rounding of the division
// and tolerances compared up to and including their limit never lose a match.
constexpr double kNearEdgeTolerances = 2;
// The grid is shifted off the round values (0, 1/2, 1) that colours and widths take most, which would
// otherwise all sit on an edge.
constexpr double kGridOffset = 0.381966;
// Cells beyond this are folded onto it, so huge numbers keep a cell whose fraction is still exact
// enough; numbers this large that match are equal.
constexpr double kLargestCell = 1099511627776.0; // 2^40
// The cell of numbers that match nothing (not a number, infinite).
constexpr std::int64_t kUnmatchableCell = std::int64_t(1) << 50;

std::uint64_t mixed(std::uint64_t hash, std::uint64_t value) {
    // A 64-bit mix (splitmix64's finaliser) over the running hash, so that nearby cells spread.
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ULL;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebULL;
    hash ^= hash >> 31;
    return hash;
}

std::int64_t clampedCell(double cell) {
    return static_cast<std::int64_t>(std::clamp(cell, -kLargestCell, kLargestCell));
}

} // namespace

void VLDMatchDigest::addExact(std::uint64_t value) {
    parts.push_back({static_cast<std::int64_t>(value), 0});
}

void VLDMatchDigest::addReal(double value, double tolerance) {
    if (!(tolerance > 0)) {
        // Compared with ==, under which 0 and -0 are equal.
        addExact(std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value));
        return;
    }
    const double width = tolerance * kToleranceCellsPerCell;
    const double position = value / width + kGridOffset;
    if (!std::isfinite(position)) {
        parts.push_back({kUnmatchableCell, 0});
        return;
    }
    const double cell = std::floor(position);
    const double fraction = position - cell;
    const double near = kNearEdgeTolerances / kToleranceCellsPerCell;
    Part part{clampedCell(cell), 0};
    if (fraction <= near)
        part.nearSide = -1;
    else if (1 - fraction <= near)
        part.nearSide = 1;
    // A neighbour folded onto the same cell is no other cell.
    if (part.nearSide != 0 && clampedCell(cell + part.nearSide) == part.cell)
        part.nearSide = 0;
    parts.push_back(part);
}

std::uint64_t VLDMatchDigest::keyOfCells(const std::vector<Part>& parts, std::uint64_t nearMask,
                                         const std::vector<std::size_t>& nearParts) {
    std::uint64_t hash = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::int64_t cell = parts[i].cell;
        if (next < nearParts.size() && nearParts[next] == i) {
            if (nearMask & (std::uint64_t(1) << next))
                cell += parts[i].nearSide;
            ++next;
        }
        hash = mixed(hash, static_cast<std::uint64_t>(cell));
    }
    return hash;
}

std::uint64_t VLDMatchDigest::key() const {
    return keyOfCells(parts, 0, {});
}

std::vector<std::uint64_t> VLDMatchDigest::probeKeys() const {
    std::vector<std::size_t> nearParts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].nearSide != 0)
            nearParts.push_back(i);
    }
    if (nearParts.size() > kMaxNearParts)
        return {};
    std::vector<std::uint64_t> keys;
    const std::uint64_t combinations = std::uint64_t(1) << nearParts.size();
    keys.reserve(combinations);
    for (std::uint64_t mask = 0; mask < combinations; ++mask)
        keys.push_back(keyOfCells(parts, mask, nearParts));
    return keys;
}
