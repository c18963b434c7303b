#pragma once

#include "shapes/VLDBezier.h"

#include "platform/AffineTransform.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// The arc graphic: a circular arc given by centre, radius, start and end angle and direction, optionally
// stretched into an elliptic arc by two axis factors and turned by an orientation angle. The path is
// never stored: every change rebuilds it from these parameters (bezCreate), and the saved dictionary
// holds only the parameters. Base of the pie and the spiral.
//
// Angles are radians from +x towards +y; the view is flipped, so growing angles turn clockwise on screen.
// The parameter setters are plain (no change notice, no undo); callers set them, then send bezCreate.
class VLDArc : public VLDBezier {
public:
    static constexpr std::string_view kClassName = "VLDArc";

    // The arc's knobs; numbers 1 to 8 (the bounding box) are not offered.
    static constexpr std::int64_t kKnobCenter = 9;
    static constexpr std::int64_t kKnobStart = 10;
    static constexpr std::int64_t kKnobEnd = 11;
    static constexpr std::int64_t kKnobMiddle = 12;
    static constexpr std::int64_t kKnobXAxis = 13;
    static constexpr std::int64_t kKnobYAxis = 14;
    static constexpr std::int64_t kKnobOrientation = 15;

    // The smallest axis factor the axis knobs and the details drawer set.
    static constexpr double kMinAxesArcLimit = 0.03;

    VLDArc() = default;
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    // A sample arc of 60 degrees through +x for library and tool icons: radius 100 for a zero-width
    // rect, else the rect's width.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    // Parameters
    platform::Point centerArc() const { return center; }
    void setCenterArc(platform::Point value) { center = value; }
    double radiusArc() const { return radius; }
    void setRadiusArc(double value) { radius = value; }
    bool clockwiseArc() const { return clockwise; }
    void setClockwiseArc(bool value) { clockwise = value; }
    double orientationArc() const { return orientation; }
    void setOrientationArc(double value) {
        orientation = value;
        orientationValid = false;
    }
    platform::Point axesArc() const { return axes; }
    void setAxesArc(platform::Point value) {
        axes = value;
        orientationValid = false;
    }
    double startAngleArc() const { return startAngle; }
    void setStartAngleArc(double value) { startAngle = value; }
    double endAngleArc() const { return endAngle; }
    void setEndAngleArc(double value) { endAngle = value; }

    // The flag handed to the platform's arc builder, whose clockwise sense (decreasing angles) is the
    // opposite of the on-screen sense in the flipped view.
    bool privateClockwise() const { return !clockwise; }
    double axisBaseLength() const { return radius * 0.5; }
    // Both axis factors within 1e-4 of 1: the orientation transform is the identity.
    bool isCircularArc() const;

    // Path and geometry
    bool buildsPathFromParameters() const override { return true; }
    void bezCreate() override { arcBezCreate(); }
    // The bare arc into the path; in the first creation step the preview of both radii with the arc.
    void arcBezCreate();
    void didChange() override;
    void generateOrientationTransform() const;
    void generateRefPath() const;
    // Start, middle and end point of the drawn arc, from the current path.
    void generateHandlePoints() const;
    const platform::AffineTransform& orientationTransform() const;
    void invalidateBounds() override;
    platform::Rect generateHiddenBounds() const override;
    void moveBy(platform::Point vector) override;
    void moveBoundsWithVector(platform::Point vector) override;
    double middleAngleArc() const;
    // The middle of the angle range before stretching.
    double unmappedMiddleAngleArc() const;
    double orientationGraphic() const override;
    platform::Point nativeCenterGraphic() const override { return center; }
    platform::Point geometricCenterGraphic() const override;
    platform::Point startPointArc() const { return startPoint; }
    platform::Point midPointArc() const { return midPoint; }
    platform::Point endPointArc() const { return endPoint; }
    const platform::Ref<platform::BezierPath>& referencePath() const;

    // Measures: the length of the bare arc and the chord between its ends, and setting either by
    // solving for the end angle.
    double arcLength();
    void setArcLength(double length);
    double chord();
    void setChord(double length);
    // How close the solvers come to their target, finer when the drawing is zoomed in.
    double solverTolerance() const;
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                std::int32_t resolution) const override;

    // The details drawer's arc tab: each edit, when it changes the value (length and chord by more than
    // the layer scale's input change limit), registers the old value for undo under its action name,
    // sets the new one, rebuilds and sends the change notice. Axis factors are raised to
    // kMinAxesArcLimit first; xAxis picks the major (x) factor, else the minor (y) one.
    void changeArcLength(double length, double inputChangeLimit);
    void changeArcChord(double length, double inputChangeLimit);
    void changeArcAxisFactor(bool xAxis, double factor);

    // Persistence: the path graphic's keys, then the parameters. Reading sets only the parameters; the
    // graphic factory rebuilds the path.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    // The fields the arc adds to the path graphic's, with their legal ranges.
    static std::span<const VLDStoredField<VLDArc>> storedFields();
    // Natural size: orientation 0 and circular axes.
    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override;
    void overlayProperties(const platform::PlistValue& properties) override;

    // Editing
    // Translations and uniform scalings only; other transforms convert the arc to a plain path first.
    void transformGraphic(const VLDAffineTrans& transform) override;
    // A copy running from the old end to the old start in the other direction; the arrow is kept as it
    // is, so an arrowhead changes ends.
    platform::Ref<VLDGraphic> reversePath() override;
    // Two arcs split at the angle of the cut point: [cut to end, start to cut].
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return true; }
    bool flipRequiresSwap(std::int32_t) const override { return true; }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    // Capabilities
    bool acceptsFilletWeld() const override { return false; }
    bool acceptsHalveVertices() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }
    bool acceptsCombine() const override { return false; }
    bool acceptsMarkCenter() const override { return true; }
    bool acceptsRotationTransform() const override { return false; }
    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return true; }
    bool canUnjoin() const override { return false; }
    bool acceptsDropVertex(std::int64_t) const override { return false; }
    // The bare arc, stretched and turned.
    void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>* paths) const override;
    std::string_view classWithDoubleVertices() const override { return VLDBezier::kClassName; }
    std::string_view conversionClassForScaling() const override { return VLDBezier::kClassName; }
    std::string_view conversionClassForRotation() const override { return VLDBezier::kClassName; }
    double loadTangentCheckAngle(double*, VLDBezSegment*, platform::Point, std::int64_t,
                                 platform::Point) const override {
        return 0;
    }

    // Snapping and guides: bounds corners, centre, start and end.
    std::int64_t guidelinePoints() const override { return 7; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;
    void hGuideIntraTest(GuideSearch&) const override {}
    void vGuideIntraTest(GuideSearch&) const override {}
    std::size_t nSnappingPoints() const override { return 3; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    std::size_t nSnappingLines() const override { return 2; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 2; }

    // Creation with the mouse: a drag from the centre sets the radius and one end; after the release the
    // pointer swings the other end (Command: clockwise) until a click. Fails when the radius shows 10
    // points or less.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    static platform::Ref<const platform::Cursor>
    creationCursorWithModifierFlags(platform::ModifierFlags flags);

    // Knobs 9 to 15.
    platform::Point centerKnobPoint() const { return center; }
    platform::Point startKnobPoint() const { return startPoint; }
    platform::Point endKnob() const { return endPoint; }
    platform::Point middleKnob() const { return midPoint; }
    // A circular arc shows its axis knobs on the drawing's axes: asking resets its orientation to 0.
    platform::Point xAxisKnob();
    platform::Point yAxisKnob();
    platform::Point orientKnob() const;
    std::int64_t nKnobs() const override { return 12; }
    std::int64_t maxKnobIndex() const override { return kKnobOrientation; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The point of the unstretched circle that the orientation transform maps onto point.
    platform::Point unmapPoint(platform::Point point) const;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // The centre moves along the arc's bisector so that both end points stay on the arc.
    std::int64_t resizeRadiusByMovingKnob(std::int64_t knob, platform::Point* vector,
                                          std::uint64_t modifierFlags);
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    platform::Rect generateSelectedBounds() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The sample of the class Shape for library and tool icons.
    template <typename Shape> static platform::Ref<VLDGraphic> sampleArc(const platform::Rect& bounds);
    // Shapes that build another path keep the reference points of their own ends here.
    void setCachedArcPoints(platform::Point start, platform::Point middle, platform::Point end) const {
        startPoint = start;
        midPoint = middle;
        endPoint = end;
    }
    // Appends the platform arc of the parameters to path.
    void appendArcToPath(platform::BezierPath& path) const;
    // Sets this arc's parameters on other.
    void copyArcParametersTo(VLDArc& other) const;
    // The knife cut of the arc itself, for subclasses whose own cut falls back to it.
    std::vector<platform::Ref<VLDGraphic>> arcCutWithKnife(const PathKnifeCut& knife) const;
    // The end-angle search shared by the length and chord setters.
    void solveEndAngle(double target, bool byLength);
    // The candidate point of a start, end or middle knob drag: snapped from knobPoint when the grid pair
    // snaps to guidelines.
    platform::Point knobDragPoint(platform::Point knobPoint, platform::Point* vector,
                                  std::uint64_t modifierFlags);

private:
    // Set with undo, rebuilt and notified.
    void swapArcEndAngle(double angle);
    // Runs solve, then sets the end angle it found as one undoable step.
    void setEndAngleSolvedBy(const std::function<void(VLDArc&)>& solve);
    void swapAxesArc(platform::Point value);
    // Mirror flip of a stretched or turned arc about the vertical (horizontal) line through its centre.
    void mirrorStretchedArc(bool leftRight);

    platform::Point center;
    double radius = 0;
    bool clockwise = false;
    double orientation = 0;
    platform::Point axes{1, 1};
    double startAngle = 0;
    double endAngle = 0;
    mutable bool orientationValid = false;
    mutable platform::AffineTransform orientationMatrix;
    mutable platform::Point refPoint;
    mutable platform::Point startPoint;
    mutable platform::Point midPoint;
    mutable platform::Point endPoint;
    mutable platform::Ref<platform::BezierPath> refPath;
};
