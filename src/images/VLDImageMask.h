#pragma once

#include "foundation/VLDPersistence.h"
#include "images/VLDImageRowMask.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

template <typename Owner> struct VLDStoredField;

// Which pixels of a bitmap belong to an area, kept as a contiguous band of row masks (from the first row
// touched to the last; rows inside the band may be empty). The cumulative cleared area of an image graphic
// is one; its active flag says whether those pixels are cleared now.
class VLDImageMask : public platform::Object, public VLDPersistence {
public:
    static constexpr std::uint64_t kUnsetSize = 9223372036854775807ull;
    // A stored mask larger than the largest bitmap along a side is cut to it: no bitmap could use the
    // rest, and a hostile size must not make millions of rows.
    static constexpr std::uint64_t kMaxStoredSide = 32767;

    VLDImageMask() = default;
    VLDImageMask(std::uint64_t rowsHigh, std::uint64_t rowWidth) : high(rowsHigh), wide(rowWidth) {}
    ~VLDImageMask() override = default;
    static platform::Ref<VLDImageMask> maskWithHeight(std::uint64_t rowsHigh, std::uint64_t rowWidth);
    // A deep copy of the same class.
    virtual platform::Ref<VLDImageMask> copy() const;

    // The row mask of row, or null. With forceCreate the missing rows between the band and row are made,
    // so the band stays contiguous; null for a row at or beyond rows high in any case.
    VLDImageRowMask* imageRowMaskForRow(std::uint64_t row, bool forceCreate = false);
    const VLDImageRowMask* imageRowMaskForRow(std::uint64_t row) const;
    // From the first row with runs to the last; {kNotFound, 0} when no row has runs.
    platform::Range activeRowIndices() const;
    // The union (number not 0) or difference (0) with other's pixels; nothing unless both masks have the
    // same non-zero size and other has rows.
    void setBitsWithMask(const VLDImageMask& other, std::int64_t setNumber);

    bool maskIsActive() const { return active; }
    void setMaskIsActive(bool value) { active = value; }
    bool isCMYK() const { return cmyk; }
    void setIsCMYK(bool value) { cmyk = value; }
    std::uint64_t rowsHigh() const { return high; }
    void setRowsHigh(std::uint64_t value) { high = value; }
    std::uint64_t rowWidth() const { return wide; }
    void setRowWidth(std::uint64_t value) { wide = value; }
    const std::vector<platform::Ref<VLDImageRowMask>>& rowMasks() const { return rows; }
    void setRowMasks(std::vector<platform::Ref<VLDImageRowMask>> value) { rows = std::move(value); }

    // The size, colour model and rows; the active flag and session values are not stored.
    platform::PlistValue propertyListRepresentation() const override;
    // Reads the stored size (cut to kMaxStoredSide) and rows. Rows beyond the size are dropped and runs are
    // clipped to the row width, sorted and merged, so the mask keeps its rules whatever the file says.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    // The same for a bitmap of rowsHigh × rowWidth: the size is the bitmap's, set before any row is made,
    // so a mask saved for another size never reaches outside it.
    void loadPropertyListRepresentationForSize(const platform::PlistValue& list, std::uint64_t rowsHigh,
                                               std::uint64_t rowWidth);
    std::string description() const;

protected:
    void copyMaskInto(VLDImageMask& copied) const;

private:
    static std::span<const VLDStoredField<VLDImageMask>> storedFields();
    // Reads the stored rows (an array) within the size held.
    void loadRows(const platform::PlistValue& storedRows);

    std::uint64_t high = kUnsetSize;
    std::uint64_t wide = kUnsetSize;
    bool active = true;
    std::vector<platform::Ref<VLDImageRowMask>> rows;
    bool cmyk = false;
};
