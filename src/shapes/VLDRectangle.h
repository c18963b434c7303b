#pragma once

#include "shapes/VLDPolygon.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The ways of creating rectangles, squares, circles and lines with the mouse, as the application-state
// setting "CircleAndSquareCreate" stores them; Option held at the press takes the other way.
inline constexpr std::int32_t kBoxCreate = 9835;
inline constexpr std::int32_t kCenterOutCreate = 9836;

// The creation way the user chose, as the installed CircleAndSquareCreateHooks answer; until the
// application installs them shapes are created from a corner.
std::int32_t circleAndSquareCreate();

// The axis-aligned rectangle. Its geometry is one rect, the defining rect: the path is always rebuilt
// from it by bezCreateWithRect and never edited vertex by vertex. Every rectangle-derived shape (squares,
// diamonds, ovals, radius and rounded rectangles) draws another outline in the same rect by redefining
// bezCreateWithRect, and relies on the contract: after bezCreateWithRect the hidden bounds are the
// defining rect; a move keeps it valid; a general transform invalidates it until the next rebuild.
class VLDRectangle : public VLDPolygon {
public:
    static constexpr std::string_view kClassName = "VLDRectangle";

    VLDRectangle() = default;
    VLDRectangle(platform::Ref<const VLDGraphicStyle> style, platform::Ref<const VLDDashPattern> dashPattern,
                 platform::Ref<const VLDArrow> arrow);

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    // A sample rectangle filling bounds (100 by 60 for a zero-width rect), inset by half the line width.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);
    // A rectangle that draws neither fill nor line, with the factory pattern and shadow, path empty: a
    // neutral carrier where only a fill is shown.
    static platform::Ref<VLDRectangle> genericRectangle();

    // The defining rect: plain accessors.
    const platform::Rect& definingRect() const { return defining; }
    void setDefiningRect(const platform::Rect& rect) { defining = rect; }
    bool definingRectValid() const { return definingValid; }
    void setDefiningRectValid(bool valid) { definingValid = valid; }
    // Sets the rect, valid, and makes it the cached hidden bounds (the other bounds are regenerated).
    void setValidDefiningRect(const platform::Rect& rect);

    // Rebuilds the outline in rect and makes it the valid defining rect; no change notice (callers send
    // didChange once the change is final).
    void bezCreateWithRect(const platform::Rect& rect) override;
    // bezCreateWithRect with the current hidden bounds.
    void bezCreate() override;
    void moveBoundsWithVector(platform::Point vector) override;
    void transformGraphic(const VLDAffineTrans& transform) override;

    platform::Rect generateHiddenBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;

    // Knobs: the eight of the hidden bounds, all shown.
    std::int64_t nKnobs() const override { return kKnobBottomRight; }
    std::int64_t maxKnobIndex() const override { return kKnobBottomRight; }
    std::uint64_t knobMask() const override { return ~std::uint64_t(0); }
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override { return graphicKnobUnderPoint(point); }
    platform::Point pointForKnob(std::int64_t knob) const override { return graphicPointForKnob(knob); }
    // The hidden bounds resized by the base rule (grid snapping, centre lock, aspect), then rebuilt.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    bool acceptsCenterLock() const override { return true; }
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override;
    void checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) override;
    void selectNodes(std::vector<VLDNode>* nodes, const platform::Rect& rect) override;

    // Hit when on the band of half the line width plus tolerance along the outline, or anywhere inside
    // when opaque, or on the contained text.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override;

    // Toggles the reversed flag in place (arrowheads at one end change ends) and rebuilds.
    platform::Ref<VLDGraphic> reversePath() override;
    double orientationGraphic() const override { return 0; }
    std::int64_t orientSegments() const override { return 0; }

    // Flips: a rect is symmetric under mirrors and the half turn; a quarter turn swaps width and height
    // about the centre. Patterns and gradient fills flip with it.
    bool acceptsFlipWithFlipSpec(std::int32_t flipSpec) const override;
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;
    bool acceptsRotationTransform() const override { return false; }
    std::string_view conversionClassForRotation() const override;
    bool acceptsScalingTransform() const override { return true; }

    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    bool acceptsFillet() const override { return true; }
    // A rounded rectangle (type 0) or a cut-corner one of the radius, in this one's rect.
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override;
    bool acceptsConvertToFilledShape() const override;

    // Natural size: a square of the smaller side at the same origin, swapped with undo by the view.
    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override;
    void overlayProperties(const platform::PlistValue& properties) override;

    // Snapping: corners and centre as guide points, the four edges as snapping lines, edge midpoints,
    // corners and centre as snapping points. No tangents.
    std::int64_t guidelinePoints() const override { return 5; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;
    std::size_t nSnappingLines() const override { return 4; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::size_t nSnappingPoints() const override { return 9; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    double loadTangentCheckAngle(double*, VLDBezSegment*, platform::Point, std::int64_t,
                                 platform::Point) const override {
        return 0;
    }
    bool acceptsTangentSnapRefine() const override { return false; }
    // The tape searches the bounding rectangle.
    void tapePoint(TapeQuery& query) const override;
    std::int32_t prepareEditingCursorTapePoint(platform::Point point, TapeMarkInfo* markInfo) const override;
    bool useBoundsWidthAndHeightForTapeCreate() const override { return true; }

    // The hidden bounds as a rect figure; the path while arrowheads are on.
    VLDOutlineFigure outlineFigure() const override;

    // Capabilities
    bool acceptsExtendOrTrim() const override { return false; }
    bool acceptsMarkCenter() const override { return true; }
    bool acceptsHalveVertices() const override { return false; }
    bool acceptsMultiSegmentCreate() const override { return false; }
    bool hasLastTickledVertex() const override { return false; }
    bool doubleBoundsCursorAtCreate() const override { return true; }

    // Creation with the mouse: box creation runs the polyline loop with the hooks below; centre-out
    // creation is radiusCreateWithEvent. The setting and Option choose between them.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    // From the centre at the press; the pointer sets half the width and height (uniform: the radius of
    // a square). Afterwards the graphic resizes about its centre.
    bool radiusCreateWithEvent(const platform::Event& event, GraphicView& view, bool uniform);
    // Whether event's modifier keys and the setting call for centre-out creation.
    static bool centerOutCreationForEvent(const platform::Event& event);
    // The same for modifier flags: Option takes the other way than the setting.
    static bool centerOutCreationForFlags(platform::ModifierFlags flags);
    // The centre-out cursor while the modifier keys call for centre-out creation, else the base graphic's
    // creation cursor; both null while their image cannot be found.
    static platform::Ref<const platform::Cursor>
    creationCursorWithModifierFlags(platform::ModifierFlags flags);
    platform::Ref<VLDMouseTrail> firstPointBez(platform::Point point) override;
    using VLDBezier::movePointAtIndex;
    // The rect spanned by the creation anchor and point.
    void movePointAtIndex(std::int64_t index, platform::Point point) override;
    // The creation anchor; recorded from the bounds edge farther from point when none is.
    platform::Point pivotFromPoint(platform::Point point) const;
    platform::Point refPointForCreate() const override;
    void addPointBez() override {}
    void lastPointBezInView(GraphicView&) override {}
    bool lastTwoPointsDistinct() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The outline of the plain rectangle, the reversed flag applied; the defining rect is not set.
    void loadRectanglePath(const platform::Rect& rect);
    // Makes outline, not yet closed, the path: reversed when the reversed flag is set, then closed.
    void setClosedOutline(const platform::Ref<platform::BezierPath>& outline);
    // The hidden bounds as a rect figure.
    VLDOutlineFigure rectFigure() const;
    // A straight-sided outline as a polygon figure; the path while arrowheads are on.
    VLDOutlineFigure polygonFigure() const;
    // The outline hit test of shapes whose corners are not the rect's: on the outline within tolerance
    // (plus half the line), on a knob of a selected one, on its text, or inside when opaque.
    bool outlineHitPoint(platform::Point point, double tolerance) const;
    // Readies a graphic converted from this one before it is built in the same rect (radius shapes set
    // their radii).
    virtual void prepareConvertedShape(VLDBezier& made) const;
    // For subclasses whose flip leaves the rect alone: the pattern flips for flipSpec.
    void flipPatternWithFlipSpec(std::int32_t flipSpec);

private:
    // Generated from the path when a transform dropped the rect, so written by a const getter.
    mutable platform::Rect defining;
    mutable bool definingValid = false;
};
