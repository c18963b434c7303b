#pragma once

#include "shapes/PathGuides.h"
#include "shapes/VLDPath.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VLDOutlineFigure;

// The straight two-point line: an open path of one move to its start and one line to its end. Its end
// knobs (9 the start, 10 the end) obey the length, angle and centre locks of its lock; it can be drawn
// from its centre outwards, strokes its dashes one by one so that each gets its cap, and turns its
// stroke into one filled shape per dash. Operations that need both points do nothing on a path that is
// not a move followed by a line. It is stored as a path graphic and adds no keys.
class VLDLine : public VLDPath {
public:
    static constexpr std::string_view kClassName = "VLDLine";

    VLDLine();
    VLDLine(platform::Ref<const VLDGraphicStyle> style, platform::Ref<const VLDDashPattern> dashPattern,
            platform::Ref<const VLDArrow> arrow);

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // The centre-creation cursor while the modifier keys call for creation from the centre, else the path
    // graphic's; null while the image cannot be found.
    static platform::Ref<const platform::Cursor>
    creationCursorWithModifierFlags(platform::ModifierFlags flags);
    // A line from start to end with the style a new graphic gets.
    static platform::Ref<VLDLine> defaultLine(platform::Point start, platform::Point end);
    // The sample for tool icons: from the bottom left to the top right of bounds (140 by 75 for a
    // zero-width rect), inset by half the line width.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);
    // The carrier of one attribute value in library entries and drag images: a line from (0, -h) to
    // (w, 0) without fill or decorations, its line on.
    static platform::Ref<VLDLine> propertyHolderLine(platform::Size size);
    // The same from (0, 15) to (40, 0).
    static platform::Ref<VLDLine> propertyHolderLine();

    // Whether the path is a move followed by a line; start and end get its points when it is.
    bool lineEnds(platform::Point* start, platform::Point* end) const;

    // Hit testing: a knob of the selected line, else within tolerance (plus half the line width) of the
    // stroke; a line that is nearly level or plumb is hit anywhere in its grown bounds.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    // A line has no inside.
    bool containsPoint(platform::Point) const override { return false; }
    bool graphicIsOpaque() const override { return false; }
    // Text flows around the stroke.
    platform::Ref<platform::BezierPath> flowAroundPathFilled(bool* filled) const override;

    // Each dash is stroked as a path of its own, so that every dash end gets the line's cap.
    void strokePath(platform::GraphicsContext& context, platform::BezierPath& stroked,
                    const VLDGraphicStyle& style) const override;

    // The stroke as filled shapes, one per dash, each shaped by the line cap; nothing while the style
    // draws no line or an arrow is on.
    void convertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>* shapes) override;
    bool acceptsConvertToFilledShape() const override { return true; }

    // Knobs and locks.
    // The end knob dragged by vector under the length, angle and centre locks (Option exchanges the
    // centre lock); vector comes back as the end's own move where a lock redirected it.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // With the centre lock on both neighbours of an end are the midpoint.
    platform::Point backPointAtIndex(std::int64_t index) const override;
    platform::Point upPointAtIndex(std::int64_t index) const override;
    // The corners of a square of two half handles about the midpoint, turned with the line; false for
    // a line not longer than six half handles.
    bool loadLockMarkPoints(std::array<platform::Point, 4>* points) const;
    // The path's handles, then strokes across the midpoint for a length lock, along it for an angle lock,
    // and the centre-lock mark.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    bool acceptsLengthLock() const override { return true; }
    bool acceptsCenterLock() const override { return true; }
    bool acceptsAngleLock() const override { return true; }

    // Creation: from one end, or from the centre outwards as the creation way (exchanged by Option)
    // says; a centre-created line keeps its centre locked.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    int pathConstraint() const override;
    bool doubleBoundsCursorAtCreate() const override { return true; }
    bool acceptsTabCreate() const override { return false; }
    bool acceptsMultiSegmentCreate() const override { return false; }

    // Snapping: start, midpoint and end; the line itself is its one snapping and orientation line; its
    // ends are its guide points.
    std::size_t nSnappingPoints() const override { return 3; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    std::size_t nSnappingLines() const override { return 1; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 1; }
    std::int64_t guidelinePoints() const override { return 2; }
    // 0 the start, 1 the end; the origin of the hidden bounds for any other index.
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    // Both are ends.
    std::int32_t snapFoundWithIndex(std::int64_t) const override { return kSnapKindPathEnd; }
    // A line does not align guides through its own points.
    void hGuideIntraTest(GuideSearch&) const override {}
    void vGuideIntraTest(GuideSearch&) const override {}
    // The direction from the end farther from reference to point, and the segment from that end to
    // point; 1, or 0 for a segment index other than 0 or a path that is not a line.
    double loadTangentCheckAngle(double* angle, VLDBezSegment* segment, platform::Point point,
                                 std::int64_t whichSegment, platform::Point reference) const override;
    // The straight segment the snap engine intersects while the end nearer point is dragged by
    // moveVector: distance to each side of that end along the line, lengthened by the drag and not
    // moved under the angle lock, else moved with the drag. False for a path that is not a line.
    bool extendCheckSegment(platform::Point* a, platform::Point* b, platform::Point moveVector,
                            platform::Point point, double distance) const;
    // That segment, for the end at start dragged by vector, reaching distance to each side.
    bool loadExtendCheckSegment(VLDBezSegment* segment, platform::Point* vector, platform::Point start,
                                double distance) const override;
    bool acceptsTangentSnapRefine() const override;
    bool acceptsExtendOrTrim() const override;
    void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>*) const override {}

    // The tape searches the line from its start to its end.
    void tapePoint(TapeQuery& query) const override;
    // The tape measures the line's vector.
    std::int32_t prepareEditingCursorTapePoint(platform::Point point, TapeMarkInfo* markInfo) const override;
    bool useLengthAndAngleForTapeCreate() const override { return true; }

    // A line figure from point 0 to point 1 of the path.
    VLDOutlineFigure outlineFigure() const override;

    // Dimension reports and content: the length only.
    bool supportsDimensionReport(std::int32_t code) const override;
    bool hasContent(std::int32_t code) const override { return code == kContentMetricLength; }
    std::int32_t primaryContentMetric() const override { return kContentMetricLength; }

    // Capabilities
    bool acceptsFillet() const override { return false; }
    bool acceptsTextInsert() const override { return false; }
    bool acceptsFill() const override { return false; }
    bool acceptsCombine() const override { return false; }
    bool hasLastTickledVertex() const override { return false; }
    bool acceptsGradientFill() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }
    bool acceptsConvertToClosed() const override { return false; }
    bool acceptsHalveVertices() const override { return false; }
    bool acceptsPattern() const override { return false; }
    bool acceptsHatch() const override { return false; }
    bool canUnjoin() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The path becomes a move to start and a line to end.
    void setLineEnds(platform::Point start, platform::Point end);

private:
    // Scratch path of the lock marks, made at their first drawing (most lines never show them) and reused.
    mutable platform::Ref<platform::BezierPath> workBezLine;
    // Set only while the line is being drawn from its centre.
    bool centerCreateFlag = false;
};

// One filled shape for a straight stroke from a to b of width and cap (of the graphic style), filled in
// color, appended to shapes: a rectangle when level or plumb (a rounded one for round caps), else a
// rotated rectangle or, for round caps, a rounded outline turned with the stroke.
void appendSegmentStrokeShape(unsigned cap, const platform::Ref<const platform::Color>& color,
                              std::vector<platform::Ref<VLDGraphic>>* shapes, platform::Point a,
                              platform::Point b, double width);
