#pragma once

#include "shapes/VLDRectangle.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Appends to path, after removing all its points, the rounded-rectangle outline of rect with exactly
// the given corner radii (no clamping, no reversal), closed. Corner 0 is at the rect's origin, then
// around: 1 (x + w, y), 2 (x + w, y + h), 3 (x, y + h). Every segment is a cubic: straight edges with
// controls at their thirds, and each corner of positive radius a cubic whose controls lie halfway
// between its ends and the rect's corner (flatter than a circular arc).
void loadRoundedRectPath(platform::BezierPath& path, const platform::Rect& rect, double radius0,
                         double radius1, double radius2, double radius3);

// A rectangle with four independently rounded corners. The stored radii stay what the user set; each
// outline is built with the radii scaled down to fit the rect, and only a bounds-knob resize writes the
// fitted values back. Four radius knobs, 9 to 12 at the centres of the corner arcs, change them.
class VLDRadiusRectangle : public VLDRectangle {
public:
    static constexpr std::string_view kClassName = "VLDRadiusRectangle";
    static constexpr int kCornerCount = 4;

    VLDRadiusRectangle() = default;
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    // The sample the attribute panels draw: factory attributes, radii 2 % of the width except corner 1
    // at 14 %, in (0, 0, w, h); 100 by 60 without a size.
    static platform::Ref<VLDRadiusRectangle> propertyHolderRadiusRectangle(platform::Size size = {100, 60});

    // A corner number clamped into 0 to 3.
    static int limitCornerNumber(std::int64_t corner);
    // The stored radii: plain accessors.
    double radiusForCorner(std::int64_t corner) const { return radii[limitCornerNumber(corner)]; }
    void setRadius(double radius, std::int64_t corner) { radii[limitCornerNumber(corner)] = radius; }
    // The smallest of radius, half the rect's width and half its height.
    static double checkForMaxCornerRadius(double radius, const platform::Rect& rect);
    // Scales the stored radii of corners a and b (on one edge of length size) so that together they fit.
    void checkRadius(int a, int b, double size);
    // checkRadius for the four edges of rect, in order top, right, bottom, left.
    void adjustRadiForRectangle(const platform::Rect& rect);

    // How the corners are drawn: rounded here; the chamfer and notch kinds cut them with straight lines,
    // which gives them a straight-sided outline that fillets, snaps to its vertices and side middles and
    // is written as a polygon.
    enum class CornerCut { none, chamfer, notch };
    virtual CornerCut cornerCut() const { return CornerCut::none; }

    // The outline with the radii fitted to rect; the stored radii are kept.
    void bezCreateWithRect(const platform::Rect& rect) override;
    // The same outline with every corner bent inward, about the corner's inner point; the defining rect
    // is left to the caller.
    void drawInvertedRadiusRect(const platform::Rect& rect);
    // Transforms the path in place and scales the radii with the mean growth of its bounds.
    void transformGraphic(const VLDAffineTrans& transform) override;

    // Knobs: the eight bounds knobs and the four radius knobs.
    std::int64_t nKnobs() const override { return kKnobBottomRight + kCornerCount; }
    std::int64_t maxKnobIndex() const override { return nKnobs(); }
    platform::Point radiusRectPointForKnob(std::int64_t knob) const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    void drawCornerRadiusHandlesInView(platform::GraphicsContext& context) const;
    // Bounds knobs resize and fit the radii for good; a radius knob sets its corner's radius (all four
    // with Command) from the mean distance of the pointer to the corner.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    // Flips permute the radii with the corners.
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return true; }
    bool flipRequiresSwap(std::int32_t) const override { return true; }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    std::string_view conversionClassForRotation() const override;
    std::string_view classWithInsert() const override { return kVLDBezierClassName; }
    bool acceptsSmoothPath() const override { return false; }
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    bool acceptsFillet() const override { return cornerCut() != CornerCut::none; }
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override;
    bool acceptsConvertToFilledShape() const override;
    void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>* paths) const override;

    // The radius of the corner whose arc holds a connection point, besides the path's reports.
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                std::int32_t resolution) const override;

    // Hit on the rounded outline, or inside when opaque.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    std::int64_t guidelinePoints() const override { return 13; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;
    std::size_t nSnappingPoints() const override;
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override;
    // The chamfer kind snaps to its four sides and four chamfers (from the stored radii) and orients by
    // the chamfers; the others keep the rectangle's sides.
    std::size_t nSnappingLines() const override;
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return cornerCut() == CornerCut::chamfer ? 4 : 0; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    // Always the path.
    VLDOutlineFigure outlineFigure() const override { return pathFigure(); }

    // The path graphic's dictionary and the four radii.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void prepareConvertedShape(VLDBezier& made) const override;
    // The outline with the radii fitted to rect, corners bent inward when inverted.
    void buildRoundedOutline(const platform::Rect& rect, bool inverted);
    // The corners cut straight (chamfers) or squarely (notches) by the radii fitted to rect, a corner of
    // radius 0 left square; the stored radii are kept and rect becomes the defining rect.
    void buildCornerCutOutline(const platform::Rect& rect, CornerCut cut);
    // Line index of the eight of the chamfer shapes, from the snapping bounds and the stored radii: the
    // top, right, bottom and left sides, then the top-right, bottom-right, bottom-left and top-left
    // chamfers.
    void chamferLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const;

private:
    std::array<double, kCornerCount> radii = {10, 10, 10, 10};
};
