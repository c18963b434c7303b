/*
 * Builds the four brace classes from one template, with the facing as a compile-time parameter
 * that selects the name, angle, direction and radius fitting. The name lists and the direction
 * table share one order: right, left, up, down.
 */
#pragma once

#include "shapes/chart/VLDBrace.h"
#include "shapes/chart/VLDFacingShape.h"

// The four braces, named by the side their tip points to.

inline constexpr ChartFacingNames kBraceNames{{"VLDRightBrace", "VLDLeftBrace", "VLDUpBrace", "VLDDownBrace"},
                                              {"Right Brace", "Left Brace", "Up Brace", "Down Brace"}};

template <ChartFacing Facing>
class VLDFacingBrace : public VLDFacingShape<VLDFacingBrace<Facing>, VLDBrace, kBraceNames, Facing> {
public:
    double orientationGraphic() const override { return facingOrientAngle(Facing); }
    VLDBrace::BraceDirection braceDirection() const override {
        // Indexed by facingIndex, so the entries must stay in the order of that index.
        constexpr VLDBrace::BraceDirection kDirections[] = {
            VLDBrace::BraceDirection::right, VLDBrace::BraceDirection::left, VLDBrace::BraceDirection::up,
            VLDBrace::BraceDirection::down};
        return kDirections[facingIndex(Facing)];
    }
    void checkAndFixRadiiWithBounds(const platform::Rect& rect) override {
        // For the other three facings the body is empty, so their radii stay as set. The base
        // depends on Facing, hence the explicit this.
        if constexpr (Facing == ChartFacing::right)
            this->fitRadiiToRightBraceBounds(rect);
    }
};

using VLDRightBrace = VLDFacingBrace<ChartFacing::right>;
using VLDLeftBrace = VLDFacingBrace<ChartFacing::left>;
using VLDUpBrace = VLDFacingBrace<ChartFacing::up>;
using VLDDownBrace = VLDFacingBrace<ChartFacing::down>;
