#pragma once

#include "shapes/parametric/VLDMathRotRect.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The parabola y = a(x - s)^2 + k in a rotated rectangle: its vertex on the rect's right edge (in the
// rect's own frame), at xShift times the height along it, rising to the opposite edge at the end of the
// height farther from the vertex. The family's base and its "Parabolic" member; the half parabolas and
// the quartics derive from it.
class VLDParabolaMath : public VLDMathRotRect {
public:
    static constexpr std::string_view kClassName = "VLDParabolaMath";

    // The coefficients of one curve: F(x) = a (x - s)^power + k.
    struct ParabolaVars {
        double a = 0;
        double s = 0;
        double k = 0;
    };

    VLDParabolaMath();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    void initWithMathGraphic(const VLDMathRotRect& other) override;

    // The vertex along the curve's x axis as a share of the height; stored as given, not rebuilt.
    double xShiftParabola() const { return xShift; }
    void setXShiftParabola(double value) { xShift = value; }
    // a, s and k for a rect of width w and height h.
    virtual void loadParabolaVars(ParabolaVars* vars, double w, double h) const;
    bool acceptsCubicSegmentsInput() const override { return true; }

    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;
    platform::Ref<platform::BezierPath> quarticMasterRotatedRectPath() const;

    // Mirrors hand back the twin with xShift negated, drawn centred where this one was, its arrowheads
    // on the other ends; quarter turns stay in place.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    // The tape measures from the right edge through the vertex and along the curve's axis.
    platform::Point tapeMarkBaseLineStart() const override { return pointForKnob(3); }
    platform::Point tapeMarkBaseLineEnd() const override { return pointForKnob(8); }
    platform::Point tapeMarkCenterLineStart() const override;
    platform::Point tapeMarkCenterLineEnd() const override;
    void tapePoint(TapeQuery& query) const override { curveTapePoint(query); }

    // Which half a member draws: 0 the whole curve, +1 the half whose vertex is the corner (W/2, H/2) of
    // the rect's frame, -1 the half with its vertex at (W/2, -H/2).
    virtual int halfCurveSide() const { return 0; }
    // The base width is the height for a half curve, half of it for the whole.
    double referenceBaseWidth() const override;

    // The whole curve has a seventh guide point, the middle of the right edge (knob 5).
    std::int64_t guidelinePoints() const override { return halfCurveSide() == 0 ? 7 : 6; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;
    // The vertex and the ends: the middle of the right edge and both far corners for the whole curve, the
    // vertex corner and the far corner for a half.
    std::size_t nSnappingPoints() const override { return halfCurveSide() == 0 ? 3 : 2; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;

    // "xShiftParabolaMath" besides the curve's keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDParabolaMath>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // A point given in the rect's own frame, placed in the drawing.
    platform::Point placedLocalPoint(platform::Point local) const;
    // The curve a(x - s)^power + k of the rect's size.
    platform::Ref<platform::BezierPath> powerPath(int power) const;

private:
    double xShift = 0;
};

// The right half of a parabola: vertex at the corner (W/2, H/2) of the rect's frame.
class VLDPlusParabolaMath : public VLDParabolaMath {
public:
    static constexpr std::string_view kClassName = "VLDPlusParabolaMath";

    VLDPlusParabolaMath();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override;
    int halfCurveSide() const override { return 1; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The left half: vertex at the corner (W/2, -H/2).
class VLDMirrorPlusParabolaMath : public VLDParabolaMath {
public:
    static constexpr std::string_view kClassName = "VLDMirrorPlusParabolaMath";

    VLDMirrorPlusParabolaMath();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override;
    int halfCurveSide() const override { return -1; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
