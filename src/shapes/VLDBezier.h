#pragma once

#include "annotations/VLDAutoDimension.h"
#include "model/GraphicReports.h"
#include "model/VLDGraphic.h"
#include "model/VLDTextTarget.h"
#include "shapes/PathAnnotation.h"
#include "shapes/PathBrush.h"
#include "shapes/VLDBezierHighlights.h"
#include "shapes/VLDBezierLineForms.h"
#include "shapes/VLDBezierSnapPoints.h"
#include "shapes/VLDBezierTextTarget.h"

#include "platform/BezierPath.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDArrow;
class VLDColorModification;
class VLDGradientFill;
class VLDHatch;
class VLDShadow;
struct VLDShadowHost;
namespace platform {
class GraphicsContext;
}
class VLDArrowShape;
class VLDAttributeValue;
class VLDBezSegment;
class VLDBrushTrail;
class VLDCrossOver;
class VLDWallPath;
class VLDDashPattern;
class VLDMouseTrail;
class PathEndTargets;
struct TapeQuery;
namespace platform {
class Event;
}

// Connection resolutions of a connector that are not segment divisors.
// The path ends that extend and trim act on.
inline constexpr std::int32_t kPathEndStart = 0;
inline constexpr std::int32_t kPathEndLast = 1;
inline constexpr std::int32_t kPathEndNearer = 2;
inline constexpr std::int32_t kConnectionResolutionCenter = 0;
inline constexpr std::int32_t kConnectionResolutionCloaked = -1;
inline constexpr std::int32_t kConnectionResolutionTextLink = -2;

// Which points of one path element the graphic details drawer highlights.
struct VLDHighlighter {
    // The element index; -1 for none.
    std::int64_t hIndex = -1;
    bool hVertex = false;
    bool hControl1 = false;
    bool hControl2 = false;
};

// The graphic whose geometry is one bezier path in drawing coordinates, with arrowheads at its ends, a
// dash pattern and a brush of its own. Most shapes derive from it and change only how their path is
// built, so the paths for particular uses (drawing, arrows, gradient fill …) are virtual.
//
// Shared values (arrow, dash pattern, brush) are immutable and swapped whole. The annotation and
// cross-over entries of a stored path (and the brush entry while no brush reader is installed) are kept
// as they were read and written back unchanged, so a drawing that carries them loses nothing.
//
// Concerns of their own: the text requests (VLDBezierTextTarget, owned, made on first need), the families
// of snapping points (VLDBezierSnapPoints), vertex highlights and handle colours (VLDBezierHighlights),
// the path as lines and its straight and all-curved rebuilds (VLDBezierLineForms) and the filled shapes
// that look like its stroke (VLDBezierFilledShapes).
class VLDBezier : public VLDGraphic, public VLDAutoDimension {
public:
    static constexpr std::string_view kClassName = "VLDBezier";
    static constexpr std::array<std::string_view, 1> kGraphicKinds{kClassName};

    // An empty path, the user's default arrow and dash pattern.
    VLDBezier();
    // As the default, with the style (when given), dash pattern and arrow given; a null dash pattern or
    // arrow takes the user's default.
    VLDBezier(platform::Ref<const VLDGraphicStyle> style, platform::Ref<const VLDDashPattern> dashPattern,
              platform::Ref<const VLDArrow> arrow);
    ~VLDBezier() override;

    std::string_view className() const override { return kClassName; }
    bool isBezierGraphic() const override { return true; }
    // Makes this graphic a copy of other in place (class conversions): base attributes, a copy of the
    // path, the same arrow and dash pattern, the reversed flag, the last touched vertex.
    void vldinitWithVLDBez(const VLDBezier& other);
    platform::Ref<VLDGraphic> copy() const override;
    // A sample curve of the class filling bounds (140 by 75 at the origin for a zero-width rect), inset
    // by half the line width, for library and tool icons.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    void loadNullProperties() override;
    void transferAttributesFromGraphic(const VLDGraphic& other) override;

    // Plain accessors: no change notice, no undo; callers that change the model wrap them.
    platform::Ref<platform::BezierPath> bezPath() const override { return path; }
    void setBezPath(platform::Ref<platform::BezierPath> value);
    platform::Ref<const VLDArrow> arrow() const override;
    void setArrow(platform::Ref<const VLDArrow> value) override;
    platform::Ref<const VLDDashPattern> dashPattern() const override;
    void setDashPattern(platform::Ref<const VLDDashPattern> value) override;
    // Null counts as off.
    const platform::Ref<const PathBrush>& brush() const { return brushValue; }
    void setBrush(platform::Ref<const PathBrush> value) { brushValue = std::move(value); }
    bool brushIsOn() const { return brushValue && brushValue->brushIsOn(); }
    // The brush is on and its artwork takes the graphic's place.
    bool brushArtworkDrawn() const { return brushIsOn() && brushValue->laysArtworkAlongPath(); }
    // The path's own crossover, copied with the path and never shared; null until the path is given one.
    const platform::Ref<VLDCrossOver>& crossOver() const { return crossOverValue; }
    void setCrossOver(platform::Ref<VLDCrossOver> value);
    bool hasCrossOverWithActiveBounds() const override;
    bool reversedPath() const { return reversed; }
    void setReversedPath(bool value) { reversed = value; }
    bool firstCreateStep() const { return firstCreateStepFlag; }
    void setFirstCreateStep(bool value) { firstCreateStepFlag = value; }
    std::int64_t lastTickledVertex() const { return lastTickled; }
    void setLastTickledVertex(std::int64_t vertex) { lastTickled = vertex; }
    const platform::Ref<VLDBrushTrail>& recordedTrail() const { return trail; }
    void setRecordedTrail(platform::Ref<VLDBrushTrail> value);

    // Arrow parts: each setter swaps in a new arrow that differs in that part only.
    platform::Ref<const VLDGraphicStyle> arrowGraphicStyle() const;
    void setArrowGraphicStyle(platform::Ref<const VLDGraphicStyle> style);
    platform::Ref<const VLDArrowShape> arrowStartShape() const;
    void setArrowStartShape(platform::Ref<const VLDArrowShape> shape);
    platform::Ref<const VLDArrowShape> arrowEndShape() const;
    void setArrowEndShape(platform::Ref<const VLDArrowShape> shape);
    // The arrow to apply to this graphic: with a cap that is not butt, an offset of at least 0 and below
    // 0.51 line widths grows to 0.51 line widths so the cap does not poke past the head.
    platform::Ref<const VLDArrow> adjustArrowForLineEnd(const platform::Ref<const VLDArrow>& given) const;

    // Paths for particular uses; subclasses give another path for one use.
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override { return bezPath(); }
    virtual platform::Ref<platform::BezierPath> bezPathForArrows() const { return bezPathForDrawing(); }
    virtual platform::Ref<platform::BezierPath> bezPathForAnnotation() const { return bezPathForDrawing(); }
    virtual platform::Ref<platform::BezierPath> bezPathForDimensions() const { return bezPath(); }
    platform::Ref<platform::BezierPath> bezPathForGradientFill() const override { return bezPath(); }
    platform::Ref<platform::BezierPath> bezPathForDistribute() const override { return bezPath(); }
    virtual platform::Ref<platform::BezierPath> bezPathForExport() const { return bezPath(); }
    // Text flowing around the graphic treats it as filled when it is opaque.
    platform::Ref<platform::BezierPath> flowAroundPathFilled(bool* filled) const override;

    // Drawing into context: rect is the area to redraw, colorModification that of the layer or export,
    // toImage whether an image rather than a view is drawn. A brush that is on draws in place of
    // everything else. Fill, pattern and hatch paint before a front stroke; a bitmap shadow is cast once
    // by what is filled (a white fill under a gradient) and again by the arrowheads, never by the stroke
    // over a fill.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    // Strokes a path of this graphic, its line settings already on it, in the style's line colour:
    // dashed by the graphic's dash pattern while it dashes, else solid.
    virtual void strokePath(platform::GraphicsContext& context, platform::BezierPath& stroked,
                            const VLDGraphicStyle& style) const;
    // The thinnest line drawn: the window's, or 0.5 while the graphic has no window.
    double drawingMinLineWidth() const;
    // What the shadow operations read of this graphic: hostPath and hostStyle are its path and style,
    // held by the caller while the host is used.
    VLDShadowHost shadowHost(const platform::BezierPath& hostPath, const VLDGraphicStyle& hostStyle) const;
    // The vector shadow as a path graphic of its own, alone in the list; empty while the shadow is off.
    std::vector<platform::Ref<VLDGraphic>> separateShadow() override;
    // A polyline that follows the path closely enough for rectangle selection: curves flattened, a close
    // drawn back to its start only when the path ends farther from it than half a handle. Null for a path
    // of fewer than 2 elements, empty for one that does not begin with a move.
    void generateBezPathForRubberbandSelect() const override;

    // Hit testing. The broad test: within the selection bounds, inside an opaque path, nearer to the path
    // than the window's hit distance, or on the brush artwork.
    bool graphicIsUnderPoint(platform::Point point) const override;
    // The strict test: within tolerance of the stroke's edge, or inside an opaque path; with the brush on,
    // within tolerance of its artwork.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    bool containsPoint(platform::Point point) const override;
    // The minimum distance from point to the path.
    double nearestDistanceToPoint(platform::Point point) const override;

    // Content metrics: length (0) and area (1); the area when the path is explicitly closed.
    bool hasContent(std::int32_t code) const override { return code == 0 || code == 1; }
    std::int32_t primaryContentMetric() const override;
    double metricForContent(std::int32_t code) const override;

    // Connection points and dimension reports. resolution is the connector's: a segment divisor d of 1
    // or more gives d points per segment (and one at the end of an open path), 0 the centre only, and the
    // cloaked and text-link resolutions none; connectCenter adds the centre as the last point.
    // A connector's specification asks the same at its resolution.
    std::int64_t numSegments() const override;
    std::int64_t maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const override;
    platform::Point pointForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) const override;
    virtual std::int64_t maxConnections(std::int32_t resolution, bool connectCenter) const;
    virtual platform::Point pointForConnectionIndex(std::int64_t index, std::int32_t resolution,
                                                    bool connectCenter) const;
    bool supportsDimensionReport(std::int32_t code) const override;
    // Paths answer at the specification's resolution.
    std::vector<VLDPathReportValue> dimensionReport(std::int32_t code, std::int64_t index,
                                                    const VLDConnectorSpec& spec) const override;
    // The values reported at connection index; empty when the path has no answer for the code there.
    virtual std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                        std::int32_t resolution) const;
    // Whether the dimension path holds a close element.
    bool isGraphicClosedBezier() const override;
    // The drawing weight: more for long paths, dashes and arrowheads.
    std::int64_t graphicCount() const override;
    // Distances from point to the segments: their mean and their largest (0 below 2 elements).
    double averageDistanceToPoint(platform::Point point) const;
    double greatestDistanceToPoint(platform::Point point) const;

    // Colour-space conversion: the graphic's own values, then the arrow when its heads have colours of
    // their own (an arrow that is on and does not take the path's colours).
    bool arrowHasOwnColors() const;
    // Adds this graphic to targets unless it is listed already.
    void loadAllColorSpaceTargets(std::vector<platform::Ref<VLDGraphic>>* targets) override;
    void loadActiveColorSpaceTargets(std::vector<platform::Ref<VLDGraphic>>* targets) override {
        loadAllColorSpaceTargets(targets);
    }
    // The graphic's mapped values, then the arrow with its style's fill and line colours converted to the
    // named space (alpha kept) when it has colours of its own in another space.
    std::optional<std::vector<platform::Ref<const VLDAttributeValue>>>
    mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const override;
    std::vector<platform::Ref<const VLDAttributeValue>> unmappedColorDictionaries() const override;
    // The graphic's values; the last immutable arrow of values becomes the arrow.
    void mapWithColorDictionaries(const std::vector<platform::Ref<const VLDAttributeValue>>& values) override;
    // The display name of the colour spaces drawn: the graphic's, combined with the arrow's own colours.
    std::optional<std::string> vldColorSpaceName() const override;

    // Bounds: the geometric extent is the path's bounds (the zero rect for an empty path).
    platform::Rect generateHiddenBounds() const override;
    // Everything painted: the stroke, the arrowheads and, while the graphic is shown in a view, the
    // shadow.
    platform::Rect exactBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    // The visible bounds with the control points and the handles around them.
    platform::Rect generateSelectedBounds() const override;
    // The plain path classes, rectangles included, without any part measured from more than themselves.
    bool boundsFollowOwnGeometry() const override;
    // Whether the visible bounds reach beyond the stroke: arrowheads or a shadow are drawn.
    bool exactBoundsRequired() const;
    // The path's bounds; the zero rect for an empty path.
    platform::Rect bezierPreciseBounds() const;
    // didChange after the line-to at element moved its vertex from oldVertex, the path's content stamp
    // having been stampBefore. Where the move can only widen the cached bounds they grow by the vertex's
    // neighbourhood, and a length measured for stampBefore changes by the vertex's two segments, so that
    // one typed point does not measure a long path again; otherwise both are dropped as didChange does.
    void didChangeByMovingVertex(int element, platform::Point oldVertex, std::uint64_t stampBefore);

    // Snapping points. The path graphic offers the vertices of its snapping path; subclasses choose
    // another family below.
    platform::Ref<platform::BezierPath> bezPathForSnapping() const override { return bezPathForDrawing(); }
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).vertexOnlyNSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).vertexOnlySnappingPointAtIndex(index);
    }
    // The families of snapping points are VLDBezierSnapPoints.
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override;

    // Creation with the mouse, point by point (the hooks are virtual: open paths and polygons build
    // lines instead of curves). The trailing element of the path is the segment being
    // shaped by the mouse; a click ends it, a drag shapes it, Tab or Enter while dragging adds a vertex,
    // Delete drops it, a double click, Return or a click outside the view ends the path.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    bool bezCreateWithEvent(const platform::Event& event, GraphicView& view);
    // Refits the trailing segment with point added to trail.
    virtual void createWithPoint(platform::Point point, VLDMouseTrail& trail);
    // Appends a zero-length curve at the trail's last point, which starts the trail of the new trailing
    // segment; an empty trail changes nothing.
    virtual void addSegmentForTrail(VLDMouseTrail& trail);
    // Removes the last element; the segment before it becomes the one being shaped.
    void dropSegmentForTrail(VLDMouseTrail* trail);
    // A move to point and a zero-length curve there, and the trail that shapes the curve; null for a
    // shape that follows no trail.
    virtual platform::Ref<VLDMouseTrail> firstPointBez(platform::Point point);
    // The start of the trailing segment.
    virtual platform::Point refPointForCreate() const;
    // The path without its last element; nothing below 2 elements.
    virtual void removeLastPoint();
    // Turns a trailing line into a cubic with controls at 10 % and 90 % followed by the same line.
    virtual void addPointBez();
    // Ends a creation: the trailing element becomes a vertex when it is distinct, then is dropped.
    virtual void lastPointBezInView(GraphicView& view);
    void closeVlBez();
    // Points closer than this are one point: the window's half handle width.
    double distinctDistance() const;
    // Whether the vertices of elements i and j lie distinctDistance or more apart (see the .cpp).
    bool pointAtIndexDistinctFromPointAtIndex(std::int64_t i, std::int64_t j) const;
    virtual bool lastTwoPointsDistinct() const { return true; }
    // A pen pressed partly (0 < pressure < 1) gives the line the document tablet's width for it.
    void applyPenPressure(double pressure);
    virtual bool acceptsTabCreate() const { return true; }
    virtual bool acceptsMultiSegmentCreate() const { return true; }
    virtual int pathConstraint() const;
    virtual std::int64_t minElementsForCreate() const { return 2; }

    // Knobs: 9 + i is the vertex of element i, 9 + n + i its first control point and 9 + 2n + i its
    // second, for a path of n elements. A closing line or curve whose vertex lies on its subpath's start
    // has no knob of its own: the move's knob stands for it.
    static constexpr std::int64_t kFirstVertexKnob = 9;
    std::uint64_t knobMask() const override { return 0; }
    std::int64_t nKnobs() const override;
    std::int64_t maxKnobIndex() const override;
    platform::Point pointForKnob(std::int64_t knob) const override;
    // The vertex of element i (the first point of its subpath for a close); the zero point outside.
    platform::Point screenPointAtIndex(std::int64_t index) const;
    // The vertex of element index - 1 (the zero point below 1), and of element index + 1.
    virtual platform::Point backPointAtIndex(std::int64_t index) const;
    virtual platform::Point upPointAtIndex(std::int64_t index) const;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The vertex knob under point, or 0.
    std::int64_t nodeUnderPoint(platform::Point point) const;
    // Non-zero when point lies on the first or last vertex of a selected open path.
    virtual std::int64_t openEndKnobAtPoint(platform::Point point) const;
    // Adds the knobs whose points lie in rect: each vertex, then its control points.
    void selectNodes(std::vector<VLDNode>* nodes, const platform::Rect& rect) override;
    // A path puts no limit on which knob may be edited while nodes are selected and reports no conflict;
    // classes whose knobs move together override it.
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override;
    // The last touched vertex becomes the element of knob.
    void tickleVertexWithknob(std::int64_t knob);
    // Vertex knobs move their vertex (Shift, Control and Command as movePointAtIndex); control knobs
    // their control point, Command dragging the end with control 2.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    virtual void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags);
    // Places a vertex exactly (numeric entry); smooth paths carry their controls and ring ends along.
    virtual void movePointAtIndex(std::int64_t index, platform::Point point);
    virtual void bezMovePointAtIndex(std::int64_t index, platform::Point* vector,
                                     std::uint64_t modifierFlags);
    void moveBy(platform::Point vector) override;
    // movePointAtIndex to newPoint with snapping suspended, undone by the same move back to oldPoint.
    void swapPoint(platform::Point newPoint, std::int64_t index, platform::Point oldPoint);
    // The vertex of element index in document coordinates of the graphic's layer; (0, 0) past the end.
    platform::Point docPointAtIndex(std::int64_t index) const;
    // Places vertex index at a document point exactly (typed values do not snap); no undo of its own.
    void movePointAtIndexToDocPoint(std::int64_t index, platform::Point docPoint);
    // The path as lines, and its straight and all-curved rebuilds, are VLDBezierLineForms.

    // Handles and vertex highlights.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    void drawControlLineFromPoint(platform::GraphicsContext& context, platform::Point from,
                                  platform::Point to, const platform::Color& color) const;
    // The line shown while knob is dragged: a curve's control point to its anchor.
    virtual void drawTrackingLinkForKnob(platform::GraphicsContext& context, std::int64_t knob) const;
    // What every path draws under its handles: the host path of a brush, the link of the knob being
    // dragged.
    void drawHandleUnderlays(platform::GraphicsContext& context) const;
    // The dashed pen-lift line into the move element index from the line or curve before it, when there
    // is one (closes and moves are passed over going back; element 0 is never reached).
    void drawSubpathLinkToMove(platform::GraphicsContext& context, int index) const;
    virtual platform::Ref<const platform::Color> controlHandleColor() const;
    virtual platform::Ref<const platform::Color> graphicHandleColorForIndex(std::int64_t index) const;
    // The highlights and the handle colours they give are read through VLDBezierHighlights.
    void setHighlightVertices(std::vector<VLDHighlighter> value);
    // Replaces the highlighter of the same element.
    void addHighlighter(const VLDHighlighter& highlighter);
    void clearAllHighlighters();

    // Vertex edits: each answers new graphics and leaves this one as it is.
    // The stored class names of the graphics that inserting and doubling vertices make.
    virtual std::string_view classWithInsert() const { return kClassName; }
    virtual std::string_view classWithDoubleVertices() const { return className(); }
    // Segments two by two become one cubic through their points at 2/3 and 1/3.
    virtual platform::Ref<VLDGraphic> halveVertices() const;
    bool acceptsHalveVertices() const override { return path->elementCount() > 2; }
    bool acceptsDoubleVertices() const override { return true; }
    // Every segment split in two at its middle.
    std::vector<platform::Ref<VLDGraphic>> doubleVertices() override;
    virtual std::vector<platform::Ref<VLDGraphic>> addVertexWithInsertPicker(const PathInsertion& picker);
    std::vector<platform::Ref<VLDGraphic>> addVertexWithGraphicKnife(GraphicKnife& picker) override {
        return addVertexWithInsertPicker(picker.insertion());
    }
    std::vector<platform::Ref<VLDGraphic>> cutWithGraphicKnife(GraphicKnife& knife) override {
        return cutWithKnife(knife.knifeCut());
    }
    // Clears this graphic's highlights, whose element numbers no longer hold in the copy.
    std::vector<platform::Ref<VLDGraphic>> bezAddVertexWithInsertPicker(const PathInsertion& picker);
    // Graphics[1]'s path continued by graphics[0]'s first subpath, as one graphic of graphics[1]'s class;
    // an array of another size stays as it is.
    static void weldVLDBeziersInArray(std::vector<platform::Ref<VLDGraphic>>* graphics);
    platform::Ref<VLDGraphic> reversePath() override;
    bool acceptsReversePath() const override { return true; }
    // Empty below 3 elements.
    std::vector<platform::Ref<VLDGraphic>> closedPolygon() const;
    // Closes with a line or a straight cubic, or by moving a last vertex that lies on the start.
    std::vector<platform::Ref<VLDGraphic>> closedBezier() const;
    // The closed bezier of a curved path, else the closed polygon.
    platform::Ref<VLDGraphic> convertToClosed() override;
    bool acceptsConvertToClosed() const override;
    bool acceptsFilletWeld() const override { return true; }
    bool acceptsCrossOver() const override { return true; }

    // Knife cuts: a cut vertex is dropped, a cut point slices the path; a closed path sliced once
    // becomes one open path from the cut point round to it.
    virtual std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const;
    std::vector<platform::Ref<VLDGraphic>>
    cutToHeadClass(std::string_view headClass, std::string_view tailClass, const PathKnifeCut& knife) const;
    std::vector<platform::Ref<VLDGraphic>>
    sliceToHeadClass(std::string_view headClass, std::string_view tailClass, const PathKnifeCut& knife) const;
    // Open paths and polygons drop vertices in their own way.
    virtual std::vector<platform::Ref<VLDGraphic>> dropVertexToClass(std::string_view headClass,
                                                                     std::string_view tailClass,
                                                                     const PathKnifeCut& knife) const;
    // False for a vertex knob of a path of 2 elements or fewer.
    virtual bool acceptsDropVertex(std::int64_t knob) const;

    // Fillets, unjoin and shaping: new geometry built from this path. Each answers new graphics with this
    // graphic's attributes and document, and leaves this one as it is (but filletStartToEndWithRadius).
    // Type 0 rounds a corner with an arc of the radius, type 1 cuts it straight; a corner whose lines do
    // not meet keeps its point.
    // The class of the graphics fillets make.
    virtual std::string_view filletResultClass() const { return kClassName; }
    // This path and other joined at their nearest ends through a fillet, in one graphic of
    // filletResultClass (of other's when this path has a single segment and other several); null when
    // either path has no segment. The circle's centre goes to circleCenter when given.
    platform::Ref<VLDGraphic> filletWithGraphic(VLDGraphic& other, double radius, std::int32_t type,
                                                platform::Point* circleCenter) override;
    // Rounds the corner between the last segment and the first and closes the path, in place; nothing
    // with fewer than 2 segments, a closed path, or a corner that cannot be rounded.
    void filletStartToEndWithRadius(double radius, std::int32_t type, platform::Point* center);
    // Every corner of a closed path rounded, as a new open-path graphic; with addCircles, a thin red
    // circle per rounded corner comes first, showing the fillet's circle. The closing line stands for
    // what is left of segment 0.
    std::vector<platform::Ref<VLDGraphic>> closedPathFilletWithRadius(double radius, std::int32_t type,
                                                                      bool addCircles) const;
    // The same for an open path: every corner between its ends.
    std::vector<platform::Ref<VLDGraphic>> pathFilletWithRadius(double radius, std::int32_t type,
                                                                bool addCircles) const;
    // The thin red circle that marks a fillet's circle; null when circles are not registered.
    static platform::Ref<VLDGraphic> filletMarkerCircle(platform::Point center, double radius,
                                                        GraphicDocument* document);
    // Whether the drawing path holds a second subpath that unjoin could split off.
    bool canUnjoin() const override;
    // One graphic per subpath (subpaths meeting within 0.002 stay one), lines, rectangles, squares,
    // circles and ovals recognised as their own classes.
    std::vector<platform::Ref<VLDGraphic>> unjoinGraphicPath() override;
    // A curve through the mid-points of the segments, the corners pulled in by factor (0: controls on
    // the corner, 0.5: the corner cut straight); a closed path gives a closed curve.
    std::vector<platform::Ref<VLDGraphic>> shapePathWithFactor(double factor) override;
    // The closed form of shaping; this graphic itself when path has fewer than 2 segments.
    platform::Ref<VLDGraphic> shapeClosedPath(const platform::BezierPath& shaped, double factor);

    // Whether the class rebuilds its path from parameters of its own (then the path is not stored).
    virtual bool buildsPathFromParameters() const { return false; }

    // Capabilities
    bool acceptsFill() const override { return true; }
    bool acceptsShadow() const override { return true; }
    bool acceptsGradientFill() const override { return true; }
    bool acceptsPattern() const override { return true; }
    bool acceptsHatch() const override { return true; }
    bool acceptsTextAttach() const override { return true; }
    bool hasLastTickledVertex() const override { return true; }
    bool acceptsArrow() const override { return true; }
    bool acceptsBrush() const override { return true; }
    bool acceptsArrowForm(std::int32_t) const override { return true; }
    bool acceptsAnnotation() const override { return true; }
    // The style's step, then the dash pattern, the arrow and the carried text, each as the settings say.
    bool applyMorphMethod(const VLDTransMorphMethod& method) override;
    platform::PlistValue annotationPropertyListForCopy() const override;
    platform::PlistValue crossOverPropertyListForCopy() const override;
    platform::PlistValue dimensionPropertyListForCopy() const override;
    // Its geometry copies and exports as text (PathTextOutput.h).
    bool canExportText() const override { return true; }
    // Whether the drawing path is effectively closed.
    bool acceptsCombine() const override;

    // Class conversion. Targets are named by their registered class; a class that is not registered
    // is neither accepted nor made. The rules are tried in order and the first graphic made ends them.
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // Rebuilds the path as this class's shape filling rect; a plain path becomes the ellipse of rect.
    virtual void bezCreateWithRect(const platform::Rect& rect);
    // A wall of the registered wall class made from this path: its centre line this path (opened when
    // closed, the two ends then mated as one corner), thickness 70 % and line 15 % of this line width,
    // filled white. Null when the class is not a registered wall.
    platform::Ref<VLDWallPath> buildWallPathWithClass(std::string_view wallClass) const;

    // Filled shapes that look like the stroke. Offered when the line draws without arrowheads, dashes or
    // a brush.
    bool acceptsConvertToFilledShape() const override;
    void convertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>* shapes) override;
    // The stroke outline, the wall band and the offset outlines are VLDBezierFilledShapes.

    // Extend and trim of open paths. The end is kPathEndStart, kPathEndLast or kPathEndNearer (the end
    // nearer point, the last on a tie); targets are the graphics on screen. Both change the path with
    // undo and beep when the end meets nothing.
    bool acceptsExtendOrTrim() const override;
    // Moves the end along its direction onto the nearest crossing ahead of it.
    void extendKnobAtPoint(platform::Point point, std::int32_t end, const PathEndTargets& targets);
    // Cuts the end segment back to its crossing nearest the end; crossings at its very ends are ignored.
    void trimKnobAtPoint(platform::Point point, std::int32_t end, const PathEndTargets& targets);
    // Tangent snapping: the straight line at reference R, and the direction from its far end to T. With
    // which 0 a line ending at R is looked for first (answer 2 while a line follows it, so the caller
    // asks again with which 1 for a line starting at R); 0 when no line meets R. segment may be null.
    double loadTangentCheckAngle(double* angle, VLDBezSegment* segment, platform::Point t, std::int64_t which,
                                 platform::Point r) const override;
    void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>* paths) const override;
    // Replaces segment index by newSegment; undone by the same swap back to oldSegment.
    void swapSegmentWithUndo(const platform::Ref<VLDBezSegment>& newSegment,
                             const platform::Ref<VLDBezSegment>& oldSegment, std::size_t index);

    // Tape points and guide points.
    virtual void tapePoint(TapeQuery& query) const { bezPathTapePoint(query); }
    // The control points with the hidden bounds: the path's searches look at both.
    TapeReach generateTapeReach() const override;
    // Fills the query with the outline point under the pointer: on a segment, or on a control point.
    // With Command held, the nearer of two segments meeting at a corner wins.
    void bezPathTapePoint(TapeQuery& query) const;
    // The tape on an ellipse: the nearest outline point within the radius, found with the outline's unit
    // direction there when it lies nearer the centre than the pointer, else with the vector from the
    // centre to it.
    void ovalBezPathTapePoint(TapeQuery& query) const;
    // Takes the first, else the second control point of segment when the pointer is within the radius.
    static bool controlTapePoint(TapeQuery& query, const VLDBezSegment& segment);
    // The base graphic's points, then one per element of the snapping path.
    std::int64_t guidelinePoints() const override;
    // The element point of a path guide point; the base graphic's corners and centre before them.
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    // 8 for the path's first and last points, 3 between; the base graphic's kinds before them.
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;
    // Moves the guide onto a path point lying better level with (h) or plumb above (v) its reference.
    void hGuideIntraTest(GuideSearch& guide) const override;
    void vGuideIntraTest(GuideSearch& guide) const override;

    // Text of paths: requests go to the annotation while it is active (it has text and is in use), else
    // to the text area inside the shape; with neither, setters do nothing and queries answer nothing.
    const platform::Ref<PathAnnotation>& annotation() const { return annotationValue; }
    // The link written in the annotation's text, while the annotation is in use.
    std::optional<std::string> graphicURL() const override;
    void setAnnotation(platform::Ref<PathAnnotation> value) { annotationValue = std::move(value); }
    // The annotation laid out, drawn, measured and moved with the path (VLDBezierAnnotation.cpp).
    void clearEffects() override;
    void invalidateBounds() override;
    void moveEffectsWithVector(platform::Point vector) override;
    // A text measured through the layer's scale is written again.
    void notifyGraphicScaleChanged() override;
    std::int64_t resizeAnnotationByMovingKnob(std::int64_t knob, platform::Point* vector,
                                              std::uint64_t modifierFlags) override;
    platform::Point cursorPointForAnnotationKnob() const override;
    double annotationKnobPlace() const override;
    void setAnnotationKnobPlace(double place) override;
    // Measures for a dimension carried along the path: its length (Auto, Length, Perimeter).
    std::vector<VLDReportInfo> dimensionReportInfos(std::int32_t reportCode) const override;
    VLDGraphicAnnotation* graphicAnnotation() const override { return annotationValue.get(); }
    // The shadow of the annotation's text, and handing it one; null, and nothing done, without an
    // annotation.
    platform::Ref<const VLDShadow> annotationShadow() const;
    void setAnnotationShadow(platform::Ref<const VLDShadow> shadow);
    bool annotationIsActive() const;
    bool hasTextTarget() const override;
    // The text requests go to the path's text target (VLDBezierTextTarget), made on first need.
    VLDTextTarget* textTargetInterface() override;
    // The contained text area itself.
    VLDGraphic* tabTarget() const override { return textContained(); }
    // The font at the start of the annotation text; nothing for an empty one.
    platform::Ref<const platform::Font> selectionFont() const override;
    void changeTextColorWithUndo(const platform::Ref<const platform::Color>& color) override;
    bool anyHighlights() const override;
    bool anySpellingHighlights() const override;
    platform::Ref<const platform::AttributedString> mirrorTextContent() const override;
    // Whether text may go into the shape: none inside yet and the drawing path effectively closed.
    bool acceptsTextInsert() const override;
    // Sets the annotation text, laid out again and redisplayed; undone by setting the old text back.
    void touchBarSetAnnotationTextWithUndo(const platform::Ref<const platform::AttributedString>& text);
    // Recolours every run of the annotation text, keeping its other attributes; with undo, one step named
    // "Change Text Color".
    void touchBarSetAnnotationTextColor(const platform::Ref<const platform::Color>& color, bool withUndo);

    // Capabilities and remaining path operations.
    bool acceptsDashes() const override { return true; }
    bool acceptsStyle() const override { return true; }
    bool acceptsCropMaster() const override { return true; }
    bool acceptsRotationTransform() const override { return true; }
    bool acceptsScalingTransform() const override { return true; }
    bool acceptsSmoothPath() const override { return true; }
    bool acceptsSnap() const override { return true; }
    bool acceptsJoin() const override { return true; }
    bool acceptsBlend() const override { return true; }
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return true; }
    bool requiresImageIcon() const override;
    // Whether the path holds a close element anywhere; false for no path or an empty one.
    bool bezierIsGraphicClosedBezier() const;
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // The path graphic's creation cursor, the same whatever the modifier keys; null while its image cannot
    // be found.
    static platform::Ref<const platform::Cursor>
    creationCursorWithModifierFlags(platform::ModifierFlags flags);
    void transformGraphic(const VLDAffineTrans& transform) override;
    // A plain path graphic made from this one and flipped about its centre; this graphic when none can
    // be made.
    platform::Ref<VLDGraphic> bezFlipWithFlipSpec(std::int32_t flipSpec);
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    // Property list: the base keys, then the path in one of three encodings ("PathArchive", "SVGPath"
    // or "VlBezierPath" by the stored-form setting), the arrow and dash pattern when they draw.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDBezier>> storedFields();

protected:
    // Builds the filled shapes from the path and copies of it.
    friend class VLDBezierFilledShapes;
    // Registers the undo of a replaced annotation text.
    friend class VLDBezierTextTarget;
    // Reuses the scratch segment for curve mid-points.
    friend class VLDBezierSnapPoints;
    // Reads the seldom-held highlights.
    friend class VLDBezierHighlights;
    // Copies the path as a line.
    friend class VLDBezierLineForms;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The line draws, without arrowheads or dashes.
    bool strokesPlainLine() const;
    // A new graphic of the registered class, with every attribute of this one and a copy of its path;
    // this graphic's class when the name is not registered as a path class.
    platform::Ref<VLDBezier> copyAsClass(std::string_view className) const;

private:
    // The path in the encoding the stored-form setting asks for, and read from whichever one is stored.
    void writeStoredPath(platform::PlistDictionary& list, VLDArchiveStore* store) const;
    void readStoredPath(const platform::PlistValue& list, VLDArchiveStore* store);
    // The brush, and the entries of attributes this program does not build yet, kept as read.
    void writeBrushAndKeptEntries(platform::PlistDictionary& list, VLDArchiveStore* store) const;
    void readBrushAndKeptEntries(const platform::PlistValue& list, VLDArchiveStore* store);
    // The annotation entry of a stored dictionary: read into the annotation (made when there is none);
    // a dictionary without one hides it.
    void readAnnotation(const platform::PlistValue& list, VLDArchiveStore* store);
    // The stored crossover read into the path's own (made when it has none); none stored switches it off.
    void readCrossOver(const platform::PlistValue& list, VLDArchiveStore* store);
    // Steps of a vertex move: Shift's 15-degree constraint, plain snapping about the neighbouring
    // vertex, and a subpath's closing vertex following its start.
    void constrainVertexMove(int index, platform::Point old, platform::Point* vector);
    void snapVertexMove(int index, platform::Point old, platform::Point* vector, std::uint64_t modifierFlags);
    void moveClosingVertexWithStart(int moveIndex, platform::Point old, platform::Point moved);
    // The first vertex of a closed path dropped into result: the segments on either side of it merge.
    void dropClosedStartVertex(platform::BezierPath& result, int close) const;
    platform::Ref<platform::BezierPath> path;
    platform::Ref<const VLDArrow> arrowValue;
    platform::Ref<const VLDDashPattern> dashValue;
    platform::Ref<const PathBrush> brushValue;
    platform::Ref<PathAnnotation> annotationValue;
    platform::Ref<VLDCrossOver> crossOverValue;
    platform::Ref<VLDBrushTrail> trail;
    // Reused by the distance tests, so that hit testing allocates nothing after the first use.
    mutable platform::Ref<VLDBezSegment> scratchSegment;
    // Reused for control lines and the brush's dashed host path.
    mutable platform::Ref<platform::BezierPath> controlLinePath;
    // What few paths hold: highlighted vertices, and stored entries of attributes this program does not
    // build yet, by key, written back as read. Made on the first, so that plain paths stay small.
    struct SeldomHeldPathValues {
        std::vector<VLDHighlighter> highlighters;
        platform::PlistDictionary keptEntries;
    };
    SeldomHeldPathValues& seldomHeldPathValues();
    const platform::PlistDictionary& keptEntries() const;
    void copyKeptEntriesFrom(const VLDBezier& other);
    std::unique_ptr<SeldomHeldPathValues> seldomPathValues;
    // The three bounds after a vertex move, and those the next invalidateBounds keeps (one change only).
    struct GrownBounds {
        platform::Rect visible;
        std::optional<platform::Rect> hidden, selected;
    };
    std::optional<GrownBounds> grownBoundsAfterVertexMove(int element, platform::Point oldVertex) const;
    // Made for the one change it serves: held in place, it would be a seventh of every plain path's size.
    std::unique_ptr<GrownBounds> pendingGrownBounds;
    // The path's length (metricForContent's) for the path's content stamp; stamp 0 measures again.
    struct MeasuredLength {
        std::uint64_t stamp = 0;
        double length = 0;
    };
    std::optional<double> lengthChangeAfterVertexMove(int element, platform::Point oldVertex) const;
    mutable MeasuredLength measuredLength;
    std::unique_ptr<VLDBezierTextTarget> textTargetValue;
    std::int64_t lastTickled = 0;
    bool reversed = false;
    bool firstCreateStepFlag = false;
};

// Registers the path graphic classes with the archive class registry (once; later calls do nothing).
void registerShapeGraphicClasses();
