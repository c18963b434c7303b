#pragma once

#include "canvas/grids/VLDSnap.h"

// Bits of a drawing snap: the reference rect's centres and edges that a moved selection snapped to.
inline constexpr std::int32_t kDrawingSnapCenterX = 0x10000;
inline constexpr std::int32_t kDrawingSnapCenterY = 0x20000;
inline constexpr std::int32_t kDrawingSnapMinX = 0x40000;
inline constexpr std::int32_t kDrawingSnapMinY = 0x80000;
inline constexpr std::int32_t kDrawingSnapMaxX = 0x100000;
inline constexpr std::int32_t kDrawingSnapMaxY = 0x200000;

// The mark of a snap to the edges and centres of the drawing or a page: a line across the reference
// rect, white under the theme's colour, kept inside the drawing at its edges.
class VLDSnapDrawing : public VLDSnap {
public:
    using VLDSnap::VLDSnap;

    double drawingGuideLineWidth() const { return 3 * halfHandle(); }
    void setDrawingReferenceRect(const platform::Rect& page, const platform::Rect& fullDrawing) {
        pageRect = page;
        fullDrawingRect = fullDrawing;
    }
    // Where the vertical and the horizontal line stand; 0 without an x (or y) bit.
    double xDrawingSnap() const;
    double yDrawingSnap() const;
    void drawSnap(platform::GraphicsContext& context) override;
    // A change redraws the bands of the lines.
    void snapSnap(bool show) override;

private:
    platform::Rect pageRect;
    platform::Rect fullDrawingRect;
};
