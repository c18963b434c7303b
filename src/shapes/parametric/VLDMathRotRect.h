#pragma once

#include "shapes/VLDRotatedOval.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class NumberFormatter;
} // namespace platform

// The base of the function curves: y = F(x) built from cubic pieces and stretched into a rotated
// rectangle. A family computes its curve with x running along the rect's height (-H/2 to H/2) and y
// across its width (-W/2 to W/2); the curve is then turned a quarter turn into the rect's own frame,
// so at the default angle of 90 degrees its x axis lies along the drawing's horizontal. Families give
// F, its slope and their knobs; this class keeps the piece count, the flips by mirror twin, and the
// tape and snapping of an open curve.
class VLDMathRotRect : public VLDRotatedOval {
public:
    static constexpr std::string_view kClassName = "VLDMathRotRect";
    // The most pieces a curve is built from, as many as the details drawer lets a user type.
    static constexpr std::uint64_t kMostCubicSegments = 1000;
    static constexpr std::uint64_t kDefaultCubicSegments = 20;

    VLDMathRotRect();
    std::string_view className() const override { return kClassName; }
    platform::Ref<VLDGraphic> copy() const override;
    static double defaultRotatedRectGraphicAngleDegrees() { return 90; }
    // Takes other's path attributes, centre, size and piece count, at angle 0: the start of a mirror twin.
    virtual void initWithMathGraphic(const VLDMathRotRect& other);

    // The number of cubic pieces; the setter stores it as given, the path is built from at most
    // kMostCubicSegments.
    virtual std::uint64_t cubicSegments() const { return pieces; }
    virtual void setCubicSegments(std::uint64_t count) { pieces = count; }
    virtual bool acceptsCubicSegmentsInput() const { return false; }
    // The family's named parameters for the details drawer: none in the base.
    virtual double mathVariable1() const { return 0; }
    virtual void setMathVariable1(double) {}
    virtual std::optional<std::string> titleVariable1() const { return std::nullopt; }
    virtual double mathVariable2() const { return 0; }
    virtual void setMathVariable2(double) {}
    virtual std::optional<std::string> titleVariable2() const { return std::nullopt; }
    // The formats the details drawer shows the variables in, made once for the program with the locale's
    // decimal separator: "###0.000" in the base; the second variable's is the first's unless a family
    // gives its own.
    virtual const platform::NumberFormatter& variable1Formatter() const;
    virtual const platform::NumberFormatter& variable2Formatter() const { return variable1Formatter(); }
    // The class of the twin a mirror flip hands back; the receiver's own in the base.
    virtual std::string_view mirrorClassMathRotRect() const { return className(); }

    // Answers of an open curve.
    std::optional<std::string> preferredTouchBar() const override { return std::nullopt; }
    void generateBezPathForRubberbandSelect() const override {
        VLDBezier::generateBezPathForRubberbandSelect();
    }
    bool isGraphicClosedBezier() const override { return bezierIsGraphicClosedBezier(); }
    bool acceptsConvertToClosed() const override;
    bool acceptsMarkCenter() const override { return false; }
    bool acceptsTextInsert() const override { return false; }
    bool acceptsCombine() const override { return false; }
    // The centre of the drawn curve's bounds; the origin for an empty path.
    platform::Point geometricCenterGraphic() const override;
    // The stroke's outline through a smooth wall along the curve.
    void convertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>* shapes) override;
    VLDOutlineFigure outlineFigure() const override { return pathFigure(); }

    // Flips: quarter turns in place as the rotated rectangle; mirrors (0, 1) hand back a new twin of
    // mirrorClassMathRotRect at the mirrored angle; 4 is 0 then 1.
    bool flipRequiresSwap(std::int32_t) const override { return true; }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;
    // The flip of point-symmetric curves: in place, width and height swapped for the mirrors, the drawn
    // curve kept centred where it was.
    platform::Ref<VLDGraphic> mathFlipWithFlipSpec(std::int32_t flipSpec);

    // Snapping: the curve's two ends; guide points the hidden bounds' corners and the curve's ends.
    std::size_t nSnappingPoints() const override { return endsMathSnappingPoints(); }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return endsMathSnappingPointAtIndex(index);
    }
    std::size_t endsMathSnappingPoints() const { return 2; }
    // Index 0 the first point of the drawn path, any other its end; the zero point while there is none.
    platform::Point endsMathSnappingPointAtIndex(std::size_t index) const;
    std::int64_t guidelinePoints() const override { return 6; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;

    // The tape. The base line and centre line against which a point on the curve is measured, and the
    // base width its readout is a share of.
    virtual platform::Point tapeMarkCenterLineStart() const { return pointForKnob(4); }
    virtual platform::Point tapeMarkCenterLineEnd() const { return pointForKnob(5); }
    virtual platform::Point tapeMarkBaseLineStart() const { return pointForKnob(2); }
    virtual platform::Point tapeMarkBaseLineEnd() const { return pointForKnob(7); }
    virtual double referenceBaseWidth() const { return heightRotatedRect() / 2; }
    // The first knob (2, 4, 5, 7, 1, 3, 6, 8), then the angle handle (with the size and angle read out),
    // then the centre within the radius; nothing found leaves found as it is and answers the zero point.
    platform::Point checkTapeSnapPoint(platform::Point point, TapeMarkInfo* markInfo, double radius,
                                       std::int32_t* found) const;
    // The nearest point of the curve within the radius, with the direction there turned back.
    void curvePathTapePoint(TapeQuery& query) const;
    // The point on the curve measured from the base line and the centre line.
    void internalTapePoint(TapeQuery& query, platform::Point originalTestPoint) const;
    // The tape sequence of the curves: the curve, the knobs, the family's handles, the curve again, then
    // the measures.
    void curveTapePoint(TapeQuery& query) const;
    // A handle of the family's own within the query's radius: the query moved onto it and answered.
    virtual bool familyTapeHandle(TapeQuery&) const { return false; }
    // A point put on the curve, measured: against the base and centre lines in the base.
    virtual void curveTapeMeasure(TapeQuery& query, platform::Point tested) const {
        internalTapePoint(query, tested);
    }
    // The rotated rectangle's tape with the curve searched in place of the outline.
    void tapePoint(TapeQuery& query) const override { VLDRotatedRect::tapePoint(query); }

    // "CubicSegments" besides the rotated rectangle's keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDMathRotRect>> storedFields();

    // A point given in the rect's own frame, placed in the drawing.
    platform::Point placedCurvePoint(platform::Point local) const;
    // The most pieces the family's curve is built from.
    virtual std::uint64_t mostCubicSegments() const { return kMostCubicSegments; }

protected:
    // A formatter of pattern with the locale's separators, for a family's variables.
    static platform::NumberFormatter variableFormatterWithPattern(std::string_view pattern);
    // The mirror flips of a twin mirrored along the height: a new graphic of the mirror class at pi - angle
    // (horizontal) or -angle (vertical), its parameters mirrored, its arrowheads swapped, drawn centred
    // where this one was.
    platform::Ref<VLDGraphic> heightMirrorFlipWithFlipSpec(std::int32_t flipSpec);
    // What a mirror flip does to the twin's own parameters before it is built: nothing in the base.
    virtual void mirrorTwinParameters(VLDMathRotRect&) const {}
    // Moves twin so its drawn curve is centred where this one's was.
    void keepDrawnCenter(VLDMathRotRect& twin, platform::Point before) const;
    // The curve of F over the rect's height in cubicSegments pieces, slope giving F' at each piece's ends,
    // turned into the rect's frame. A curve that would leave the finite numbers is a single point.
    platform::Ref<platform::BezierPath> curvePath(const std::function<double(double)>& function,
                                                  const std::function<double(double)>& slope) const;
    // The stored outline is a curve, not the rect: the parameters come from the keys alone.
    bool loadParametersFromPath(const platform::BezierPath&) override { return false; }
    void rotatedRectPathTapePoint(TapeQuery& query) const override { curvePathTapePoint(query); }
    // A new graphic of className taking this one as initWithMathGraphic does; null when the class is not
    // a registered curve.
    platform::Ref<VLDMathRotRect> mathTwinOfClass(std::string_view className) const;

private:
    std::uint64_t pieces = kDefaultCubicSegments;
};
