#pragma once

#include "shapes/chart/VLDFatArrows.h"

// A fat arrow whose head is curved (the flame tips and the mushrooms): the head's curves are drawn by the
// fat arrow's rule for Head, and only the rect's edges, the shaft's sides and the head's back line snap.
template <ChartFacing Facing, const ChartFacingNames& Names, VLDFatArrow::CurvedHead Head>
class VLDCurvedTipArrow : public VLDFacingFatArrow<Facing, VLDCurvedTipArrow<Facing, Names, Head>, Names> {
public:
    bool acceptsFillet() const override { return false; }
    void drawTipForPath(platform::BezierPath& path, const platform::Rect& rect,
                        platform::Point* corner) const override {
        this->drawCurvedTipForPath(path, rect, corner, Head);
    }
    // The rect's edges, the shaft's sides and the head's back line; the curved edges give no line.
    std::size_t nSnappingLines() const override { return 7; }
    std::int64_t orientSegments() const override { return 0; }
    bool loadOrientWithIndex(std::size_t, platform::Point*, platform::Point*) const override { return false; }
    std::size_t nSnappingPoints() const override { return this->curvedNSnappingPoints(); }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return this->curvedSnappingPointAtIndex(index);
    }
    // The path: it carries the curves.
    VLDOutlineFigure outlineFigure() const override { return this->pathFigure(); }
};
