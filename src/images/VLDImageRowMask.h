#pragma once

#include "foundation/VLDPersistence.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

template <typename Owner> struct VLDStoredField;

// One row of an image mask: the runs of pixels whose state differs from the row's initial state. Runs are
// sorted, disjoint and never touch (at least one pixel lies between two runs), each at least one pixel
// long and ending within the row width; a row without runs holds an empty list.
class VLDImageRowMask : public platform::Object, public VLDPersistence {
public:
    // An unset row index; the row width starts at 0.
    static constexpr std::uint64_t kUnsetIndex = 9223372036854775807ull;

    VLDImageRowMask() = default;
    VLDImageRowMask(std::uint64_t rowWidth, std::uint64_t rowIndex) : width(rowWidth), index(rowIndex) {}
    static platform::Ref<VLDImageRowMask> rowMaskWithWidth(std::uint64_t rowWidth, std::uint64_t rowIndex);
    platform::Ref<VLDImageRowMask> copy() const;

    // Sets one pixel's state keeping the run rules; an index at or beyond the row width changes nothing.
    void setMask(bool state, std::uint64_t index);
    bool maskAtIndex(std::uint64_t index) const;
    // From the start of the first run to the end of the last; {kNotFound, 0} without runs.
    platform::Range rangeOfSetIndices() const;
    // Every pixel inside other's runs takes value; other's initial state is not consulted.
    void setBitsWithRowMask(const VLDImageRowMask& other, bool value);

    bool initiallyOn() const { return initial; }
    void setInitiallyOn(bool value) { initial = value; }
    const std::vector<platform::Range>& ranges() const { return runs; }
    bool hasRanges() const { return !runs.empty(); }
    // The runs as given; callers keep the run rules (the region growing edits them in place).
    std::vector<platform::Range>& mutableRanges() { return runs; }
    void setRanges(std::vector<platform::Range> value) { runs = std::move(value); }
    // Runs ordered by start, with overlapping or touching runs joined into one.
    static std::vector<platform::Range> coalescedSortedRuns(const std::vector<platform::Range>& sorted);
    std::uint64_t rowWidth() const { return width; }
    void setRowWidth(std::uint64_t value) { width = value; }
    std::uint64_t rowIndex() const { return index; }
    void setRowIndex(std::uint64_t value) { index = value; }

    platform::PlistValue propertyListRepresentation() const override;
    // Runs are read as stored; a stored row is made safe by VLDImageMask, which clips and sorts them.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    // "Row Mask:" and one digit per pixel, a space after every fifth.
    std::string description() const;

private:
    static std::span<const VLDStoredField<VLDImageRowMask>> storedFields();
    bool initial = false;
    std::uint64_t width = 0;
    std::vector<platform::Range> runs;
    std::uint64_t index = kUnsetIndex;
};
