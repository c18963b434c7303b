#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include <vector>

// The base of the tear-offs: a rectangle whose one side is torn, replaced by a single S-shaped cubic wave
// set a little inside it. The tear has no parameter and no knob of its own: its depth and its wave follow
// from the rect's size alone. The torn side, which each member of the family names, chooses the outline,
// the rect its snapping points are taken from and the order of its three straight sides.
class VLDTearOff : public VLDRectGraphic {
public:
    // The tear's depth as a share of the rect's mean side, and the wave's control shift per depth.
    static constexpr double kTearWidthShare = 0.08569;
    static constexpr double kControlShiftPerTearWidth = 3.50089;

    static double tearWidthForRect(const platform::Rect& rect) {
        return (rect.size.width + rect.size.height) / 2 * kTearWidthShare;
    }
    static double controlShiftForTearWidth(double tearWidth) { return tearWidth * kControlShiftPerTearWidth; }

    void bezCreateWithRect(const platform::Rect& rect) override;

    // A tear-off read back without its rect finds it from the outline's corners and wave ends: the wave
    // itself bulges a little past the torn side, so the outline's bounds are not the rect.
    platform::Rect generateHiddenBounds() const override;

    // Only the eight knobs of the rect.
    std::int64_t nKnobs() const override { return kKnobBottomRight; }
    void tapePoint(TapeQuery& query) const override { bezPathTapePoint(query); }

    // The nine points (corners, side middles, centre) of the rect less the tear strip.
    std::size_t nSnappingPoints() const override { return 9; }
    // The rect less the tear strip.
    platform::Rect snappingPointRect() const;
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return snappingPointAtIndexWithSnapRect(static_cast<std::int64_t>(index), snappingPointRect());
    }
    // The three straight sides, in the class's order; no orientation segments.
    std::size_t nSnappingLines() const override { return 3; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 0; }

protected:
    enum class TearSide { top, right, bottom, left };
    virtual TearSide tornSide() const = 0;
    // Side of the rect, clockwise from its own first corner.
    void rectSide(TearSide side, platform::Point* a, platform::Point* b) const;
    // Installs the outline: a move, the given lines and the wave, closed.
    void setTearOutline(const platform::Rect& rect, const std::vector<platform::Point>& before,
                        platform::Point c1, platform::Point c2, platform::Point end,
                        const std::vector<platform::Point>& after);
};
