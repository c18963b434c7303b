#pragma once

// The straight wall: a centre line of one segment, kept horizontal or vertical while it is edited, drawn
// as an outline half a thickness to either side with a shape at each of its four corners. Its outline
// steps, mate geometry and handles are written for any direction, so that the other wall kinds can build
// their ends with them.

#include "shapes/VLDWallPath.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class VLDWallLine : public VLDWallPath {
public:
    static constexpr std::string_view kClassName = "VLDWallLine";

    VLDWallLine();

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // A wall across the middle of bounds (140 by 75 for a zero width), with the default spec.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);
    std::string description() const override;

    // The outline steps: each appends to path the part of the outline at one corner of the wall from a
    // to b with half thickness h, by that corner's draw form.
    void startLeftWallPath(platform::BezierPath& path, platform::Point a, platform::Point b, double h) const;
    // The two faces are where an opening sets in its door or window.
    virtual void leftWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                              double h) const;
    void endLeftWallPath(platform::BezierPath& path, platform::Point a, platform::Point b, double h) const;
    void endRightWallPath(platform::BezierPath& path, platform::Point a, platform::Point b, double h) const;
    virtual void rightWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                               double h) const;
    void startRightWallPath(platform::BezierPath& path, platform::Point a, platform::Point b, double h) const;
    void fillEndRightWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                              double h) const;
    void fillStartRightWallPath(platform::BezierPath& path, platform::Point a, platform::Point b,
                                double h) const;

    // The width left between the jambs of an opening set into a wall of length fullLength: the length less
    // a half thickness and the approach share of the length at either end.
    double acrossLengthWithFullLength(double fullLength, double h) const;

    // The stroke outline: the left edge with its caps, then the right edge (one subpath when an end is an
    // arrowhead); a small square about the start for a wall shorter than a tenth of its thickness.
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    // The fill outline: one closed subpath round the wall, through the end points where a mated or
    // relieved end needs them.
    platform::Ref<platform::BezierPath> wallFillPath() const override;
    platform::Ref<platform::BezierPath> bezPathForSnapping() const override { return bezPath(); }
    platform::Ref<platform::BezierPath> bezPathForDimensions() const override;

    // Gradient guide paths: the two paths a Vertical or Horizontal gradient blends between, one along each
    // side of the wall from its start to its end, always with the same number and kinds of elements. Both
    // are emptied first and stay empty for a wall whose ends lie within a tenth of the gradient height.
    void constructGradientPaths(platform::BezierPath& left, platform::BezierPath& right) const;
    // The width the gradient runs across: the thickness, widened to the barbs of an arrowhead.
    virtual double gradientHeight() const;
    // The steps, in order, each adding to both paths for the part of the wall from a to b (the start
    // step gets the start and its reference point, the others the end reference point and the end) at
    // half height m: a move before the start, the points along the wall, the line past the end.
    virtual void startGradientWallPath(platform::BezierPath& left, platform::BezierPath& right,
                                       platform::Point a, platform::Point b, double m) const;
    virtual void gradientWallPath(platform::BezierPath& left, platform::BezierPath& right, platform::Point a,
                                  platform::Point b, double m) const;
    virtual void endGradientWallPath(platform::BezierPath& left, platform::BezierPath& right,
                                     platform::Point a, platform::Point b, double m) const;
    bool loadGradientWallLegs(WallGradientLegs& legs) const override;

    // Corner points: raw (the edges' ends squared off) and where each edge actually stops.
    platform::Point rawStartLeftWallPathPoint() const;
    platform::Point rawEndLeftWallPathPoint() const;
    platform::Point rawEndRightWallPathPoint() const;
    platform::Point rawStartRightWallPathPoint() const;
    platform::Point startLeftWallPathPoint() const;
    platform::Point endLeftWallPathPoint() const;
    platform::Point endRightWallPathPoint() const;
    platform::Point startRightWallPathPoint() const;

    // The edges as mate paths: the left one from start to end, the right one from end to start, each read
    // with its own side's corners open. The focus code is not read.
    virtual void loadLeftMateIntersectPath(platform::BezierPath& path, std::int32_t focus) const;
    virtual void loadRightMateIntersectPath(platform::BezierPath& path, std::int32_t focus) const;
    // The edge on the side of a focus code (kWallFocusStartLeft to kWallFocusStartRight); any other code
    // adds nothing.
    void loadReliefMatePath(platform::BezierPath& path, std::int32_t focus) const;
    // The match point of the focus code's corner: the point given, or the raw corner point when a relief
    // is reset. Any other code changes nothing.
    void setRefinedReliefMatePoint(platform::Point point, std::int32_t focus);
    void resetReliefWithMateFocusCorner(std::int32_t focus);
    // Runs read with the two corners of one side set to "Open" straight on the spec, then puts their
    // shapes back: no undo step and no change notice.
    void readWithOpenSide(bool left, const std::function<void()>& read) const;

    // Bounds follow the outline; the visible bounds add half a thickness, and the stroke where a corner
    // reaches past the outline's own bounds.
    platform::Rect generateHiddenBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    static bool extendedBoundsWithWallCornerShape(std::int32_t code);
    bool boundsExtended() const;

    // Handles.
    // The tab's place along an end handle for a corner shape, and the user shape nearest a place.
    static double shiftForWallCornerShape(std::int32_t code);
    static std::int32_t WallCornerShapeForShift(double shift);
    // The end handle outline of a corner shape in its own frame (x along the track, y towards the wall),
    // for half handle width w; rect gets (0, −2.1·w, 7·w, 2.1·w).
    static void generateWallEndHandleRect(platform::Rect* rect, platform::BezierPath& path, std::int32_t code,
                                          double w);
    // An end handle's track: its start at the wall end and its whole length into the wall.
    static bool fromHandlePath(const platform::BezierPath& path, platform::Point* referencePoint,
                               platform::Point* referenceVector);
    // One step of a corner shape (more than a tenth of the track) or of a join style (a fifth).
    static std::int32_t resizeWallCornerShape(std::int32_t code, double moveDistance);
    static std::int32_t resizeWallJoinStyle(std::int32_t style, double moveDistance);
    const platform::Ref<platform::BezierPath>& wallThicknessHandlePath() const { return thicknessPath; }

    // Editing. A vertex drag keeps the wall horizontal or vertical (Shift keeps the other end in place).
    void oMovePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags);
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override;
    using VLDWallPath::movePointAtIndex;
    // A mated end is freed (with the walls mated there) before its vertex is dragged.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // A vertex dragged far enough turns the wall and moves its other end, which the reverse drag cannot
    // retrace: its drag is undone from the centre line as it was (the spec undoes itself).
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t knob) const override;
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;
    void transformGraphic(const VLDAffineTrans& transform) override;
    void didMoveWithVector(platform::Point vector) override;
    // Frees the other walls' ends mated at point; walls left in a joint there join again.
    void unmateOtherWallsAtPoint(platform::Point point);
    void setArrow(platform::Ref<const VLDArrow> value) override;
    void deleteConnections() override;
    void removeConnections() override;
    void establishConnections() override;
    void setAndCheckWallThickness(double thickness, std::vector<VLDWallPath*>& handled,
                                  const std::vector<platform::Ref<VLDWallPath>>& candidates) override;

    // Conversions: each answers new graphics made from the wall and leaves the wall as it is.
    // The wall as an axis-aligned rect along its dominant axis, a thickness across.
    platform::Rect rectForConversion() const;
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToLine() const;
    std::vector<platform::Ref<VLDGraphic>> convertToPath() const;
    std::vector<platform::Ref<VLDGraphic>> convertToLinesAllClosed() const;
    std::vector<platform::Ref<VLDGraphic>> convertToPathAllClosed() const;
    std::vector<platform::Ref<VLDGraphic>> convertToBezierClass(std::string_view className) const;
    std::vector<platform::Ref<VLDGraphic>> convertToPolygon() const;
    std::vector<platform::Ref<VLDGraphic>> convertToRotatedRect() const;
    std::vector<platform::Ref<VLDGraphic>> convertToRect() const;
    std::vector<platform::Ref<VLDGraphic>> convertToGroup() const;
    std::string_view conversionClassForRotation() const override { return "VLDGroup"; }
    // A flip mirrors or turns the wall in place, a wall still: not the path graphic's flip, which would
    // answer a plain bezier path.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;
    // The control-point bounds of the centre line: the outline (a bay, the corners) keeps its side of the
    // line, so its bounds move with a mirror.
    platform::Rect flipPivotBounds() const override;
    // The knife and the vertex-insert tool cut the wall in two, open where it was cut.
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    std::vector<platform::Ref<VLDGraphic>> addVertexWithInsertPicker(const PathInsertion& picker) override;
    // Two walls meeting at the middle of the first segment, open there.
    std::vector<platform::Ref<VLDGraphic>> doubleVertices() override;
    // The wall drawn the same from its other end: corner shapes, mates, match points and end joins
    // follow their ends.
    platform::Ref<VLDGraphic> reversePath() override;

    // Mates.
    bool freeMateWallEnds(VLDWallPath& other, const platform::Point* keyPoint) override;
    bool freeMateStartToStart(VLDWallPath& other, platform::Point ourStart, platform::Point ourEnd,
                              platform::Point otherStart, platform::Point otherEnd);
    bool freeMateStartToEnd(VLDWallPath& other, platform::Point ourStart, platform::Point ourEnd,
                            platform::Point otherStart, platform::Point otherEnd, bool selfMaster) override;
    bool freeMateEndToEnd(VLDWallPath& other, platform::Point ourStart, platform::Point ourEnd,
                          platform::Point otherStart, platform::Point otherEnd);
    bool jointWallEnds(const std::vector<platform::Ref<VLDWallPath>>& walls,
                       const platform::Point* keyPoint) override;

    // Creation: two points, horizontal or vertical, mated with the walls they touch.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    int pathConstraint() const override;
    bool acceptsMultiSegmentCreate() const override { return false; }
    bool acceptsHalveVertices() const override { return false; }
    bool acceptsRotationTransform() const override { return false; }
    bool acceptsEndsWallJoinStyle() const override { return true; }

    std::size_t nSnappingPoints() const override { return 3; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;

    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    // The last drawing step: the annotation in use, when its laid-out bounds meet rect.
    void drawWallAnnotation(platform::GraphicsContext& context, const platform::Rect& rect,
                            const VLDColorModification& colorModification, bool toImage) const;

protected:
    // The centre line's two ends and half the thickness; false while the centre has fewer than two
    // finite points, so there is no outline to build.
    bool centreEnds(platform::Point* s, platform::Point* e, double* h) const;
    // A square of half side l about s: the outline of a wall too short to draw as one.
    static void addShortWallSquare(platform::BezierPath& path, platform::Point s, double l);

    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    platform::Rect generateWallThicknessHandleRect() const override;
    void generateStartLeftWallEndHandleRect(platform::Rect* rect, platform::BezierPath& path,
                                            double angle) const override;
    void generateEndLeftWallEndHandleRect(platform::Rect* rect, platform::BezierPath& path,
                                          double angle) const override;
    void generateEndRightWallEndHandleRect(platform::Rect* rect, platform::BezierPath& path,
                                           double angle) const override;
    void generateStartRightWallEndHandleRect(platform::Rect* rect, platform::BezierPath& path,
                                             double angle) const override;
    void resizeWallThicknessByVector(platform::Point* vector) override;
    void resizeEndKnobByVector(int corner, platform::Point* vector) override;
    void drawWallThicknessHandleInView(platform::GraphicsContext& context) const override;

    // Frees the start or the end of this wall on its own spec: corners open, not mated.
    void freeOwnEnd(bool start);
    // Places the end handle of corner at p for the wall direction.
    void placeEndHandle(int corner, platform::Rect* rect, platform::BezierPath& path, platform::Point p,
                        double angle) const;

private:
    // Before the wall's ends move: every mated end freed, with the walls mated there, the spec kept for undo.
    void freeMatedEnds();
    // The adjusted corner point of one corner.
    platform::Point wallPathPoint(int corner) const;

    platform::Ref<platform::BezierPath> thicknessPath;
};
