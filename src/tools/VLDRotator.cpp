/*
 * Runs the rotate line from press to preview. The constructor latches the pivot, puts both ends of
 * the line on it and builds the two markers. During the reference drag runIntersectCheckWithFlags
 * stores the crossing nearest the mouse, and markReference turns it into a reference angle, an arc
 * radius and the list of graphics to rotate. From then on the turn is worked out afresh by
 * rotateDegrees from the line's ends and that angle; the transform, the bounds, the markers and
 * the cached picture take it from there. buildGraphicCacheImage has to run after the list is
 * filled, because it draws that list.
 */
#include "tools/VLDRotator.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/OrientCommands.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDIntersect.h"
#include "model/ConnectorHooks.h"
#include "model/OffscreenPicture.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDEquilateralPolygon.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The rotator's line is this wide below the knife's thin zoom and thinner from it up.
constexpr double kRotatorWideLine = 1.0;
constexpr double kRotatorThinLine = 0.6;
// The pivot latches onto a connection point or a centre nearer than this many half handles.
constexpr double kPivotLatchHalfHandles = 4;
// A reference crossing farther than this from the mouse is no reference.
constexpr double kReferenceReach = 1000000;
// With Shift the mouse direction snaps to steps of this many degrees.
constexpr double kRotateStepDegrees = 15;
// Sizes in half handles, fixed when the markers are made: the pivot marker's radius and lines, the arc's
// line, arrowhead and offset, and the side of the reference mark.
constexpr double kPivotMarkerRadius = 3.5;
constexpr double kPivotMarkerCenterLine = 0.75;
constexpr int kPivotMarkerSides = 5;
constexpr double kArcMarkerLine = 0.8;
constexpr double kArcArrowSize = 5;
constexpr double kArcArrowOffset = 3;
constexpr double kArcArrowPitchDegrees = 150;
constexpr double kReferenceMarkSide = 5;
// The picture of the rotating graphics shows through at this opacity.
constexpr double kCachePictureOpacity = 0.5;
constexpr unsigned kRoundCap = 1;
constexpr unsigned kMiterJoin = 0;
constexpr double kRotatedOutlineMiterLimit = 10;

// Made at the first call and kept for the life of the program, so handing out a reference is
// enough.
const Ref<const platform::Color>& markerGreen() {
    static const Ref<const platform::Color> green =
        platform::Color::calibratedRGB(0.09765625, 0.68359375, 0.390625, 1.0);
    return green;
}

// A style of the factory defaults with a line (when line is not null) and a fill (when fill is not null).
Ref<const VLDGraphicStyle> markerStyle(const Ref<const platform::Color>& line, double lineWidth,
                                       const Ref<const platform::Color>& fill) {
    // Starts from the factory defaults, so whatever is not set below keeps its factory value.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsLine(line != nullptr);
    if (line) {
        style->setLineColor(line);
        style->setLineWidth(lineWidth);
    }
    // Set in both cases: with a null fill the flag of the defaults would otherwise decide.
    style->setDrawsFill(fill != nullptr);
    if (fill)
        style->setFillColor(fill);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// Compares identity, not content: two equal graphics count as different ones.
bool listHolds(const VLDRotator::Graphics& graphics, const VLDGraphic* graphic) {
    return std::any_of(graphics.begin(), graphics.end(),
                       [graphic](const Ref<VLDGraphic>& listed) { return listed.get() == graphic; });
}

} // namespace

// The order matters. The latch comes first because it yields the point the rest is built on and
// sets the field that chooses the pivot marker's style. Start and end are the same point, so the
// line has no length until the drag moves point 1.
VLDRotator::VLDRotator(Point point, VLDDocumentView* view) : VLDKnife(point, view, &VLDGraphic::canRotate) {
    const Point pivotPoint = latchPivotWithPoint(point);
    setStartPoint(pivotPoint, pivotPoint);
    setLineStyle(rotatorColor(), kRotatorWideLine, kRotatorThinLine);
    setupPivotMarkerWithPoint(pivotPoint);
    setupArcMarkerWithPoint(pivotPoint);
}

// Defined here because the header only forward declares the types behind pivot, arc and
// cacheImage; releasing them needs the full types.
VLDRotator::~VLDRotator() = default;

Ref<const platform::Color> VLDRotator::rotatorColor() {
    return platform::Color::calibratedRGB(0.765625, 0.203125, 0.99609375, 0.8);
}

// The constructor hands the same test straight to VLDKnife, since a virtual call made while the
// base is being built would not reach this override.
void VLDRotator::loadGraphicsForKnife() {
    loadGraphicsForKnifeWith(&VLDGraphic::canRotate);
}

// Returns the pivot and, as a side effect, records in latch how it was found. Two passes over the
// selection give connection points their precedence: centres are looked at only when no selected
// graphic offered a connection point.
Point VLDRotator::latchPivotWithPoint(Point point) {
    // Reset first, so the returns that hand back the bare point report a free pivot whatever an
    // earlier call found.
    latch = kRotatorLatchFree;
    const VLDDocumentView* view = documentView();
    if (view == nullptr)
        return point;
    // With a half handle of 3 the reach is 12, and a centre exactly 12 away does not latch.
    const double reach = kPivotLatchHalfHandles * halfHandleWidth();
    const Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setDynamicSnapDistance(false);
    spec->setConnectorResolution(kConnectorResolutionIntegral);
    spec->setSnapDistance(reach);
    // Connection points win over centres, and an earlier selected graphic over a nearer one.
    for (const Ref<VLDGraphic>& graphic : view->selectedGraphics()) {
        // The index and the point for it are asked with the same spec, so both calls work at the
        // same connector resolution.
        const std::int64_t index = graphic->connectionIndexNearestPoint(point, *spec, nullptr);
        if (index != kNoConnectionIndex) {
            latch = kRotatorLatchConnection;
            return graphic->pointForConnectionIndex(index, *spec);
        }
    }
    for (const Ref<VLDGraphic>& graphic : view->selectedGraphics()) {
        const Point center = graphic->nativeCenterGraphic();
        if (platform::length(center - point) < reach) {
            latch = kRotatorLatchCenter;
            return center;
        }
    }
    return point;
}

// Reads latch, so it must follow latchPivotWithPoint.
void VLDRotator::setupPivotMarkerWithPoint(Point pivotPoint) {
    const double h = halfHandleWidth();
    pivot = platform::make<VLDEquilateralPolygon>();
    pivot->loadNullProperties();
    // The look tells the user what was caught: a connection point gives a green line with a fill,
    // a centre a thinner green line without fill, a free pivot a fill without line.
    switch (latch) {
    case kRotatorLatchConnection:
        pivot->setGraphicStyle(markerStyle(markerGreen(), h, rotatorColor()));
        break;
    case kRotatorLatchCenter:
        pivot->setGraphicStyle(markerStyle(markerGreen(), kPivotMarkerCenterLine * h, nullptr));
        break;
    default:
        pivot->setGraphicStyle(markerStyle(nullptr, 0, rotatorColor()));
        break;
    }
    pivot->setCenterStellate(pivotPoint);
    pivot->setRadiusStellate(kPivotMarkerRadius * h);
    pivot->setSidesStellate(kPivotMarkerSides);
    // Builds the path from the centre, radius and sides set above, so it comes after them.
    pivot->bezCreate();
    if (const VLDDocumentView* view = documentView())
        pivot->setGraphicDocument(view->document());
}

// Sets only the style, arrowhead and centre. The radius comes from markReference and the angles
// from loadArcMarker, yet the arc must exist from the start because visibleBounds asks it for its
// bounds at each call.
void VLDRotator::setupArcMarkerWithPoint(Point pivotPoint) {
    const double h = halfHandleWidth();
    arc = platform::make<VLDArc>();
    arc->loadNullProperties();
    arc->setGraphicStyle(markerStyle(rotatorColor(), kArcMarkerLine * h, nullptr));
    // The arc's own arrow is the starting point; the edited one goes back through setArrow as an
    // immutable arrow.
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*arc->arrow());
    arrow->setArrowAtFrontEnd(true);
    arrow->setArrowForEachSegment(false);
    arrow->setAlongArrowShape(nullptr);
    arrow->setStartArrowShape(nullptr);
    arrow->setEndArrowShape(nullptr);
    arrow->setArrowForm(kArrowFormSolid);
    arrow->setArrowSize(kArcArrowSize * h);
    arrow->setArrowPitchInDegrees(kArcArrowPitchDegrees);
    arrow->setUseCurveFillAndStrokeColor(true);
    arrow->setArrowOffset(kArcArrowOffset * h);
    arc->setArrow(VLDArrow::withArrow(*arrow));
    arc->setCenterArc(pivotPoint);
    if (const VLDDocumentView* view = documentView())
        arc->setGraphicDocument(view->document());
    arc->bezCreate();
}

// Tests each segment of each candidate outline against the knife line and keeps the one crossing
// closest to the mouse end. With crossings 12 and 5 away from the mouse, the one at 5 names the
// graphic, whichever was found first.
void VLDRotator::runIntersectCheckWithFlags(platform::ModifierFlags modifierFlags) {
    const Ref<VLDIntersect> intersector = platform::make<VLDIntersect>();
    intersector->setIntersectLine(*knifeLinePath());
    const Point mouse = knifeEndPoint();
    struct Crossing {
        VLDGraphic* graphic = nullptr;
        Point point;
        double u = 0;
        std::int64_t segment = 0;
    } best;
    double bestDistance = kReferenceReach;
    for (const Ref<VLDGraphic>& graphic : graphicsForKnife()) {
        // A cheap test on the bounds spares the walk over outlines the line cannot meet.
        if (!intersectsBoundsOfGraphic(*graphic))
            continue;
        Ref<platform::BezierPath> outline = graphic->bezPath();
        if (!outline)
            outline = platform::BezierPath::pathWithRect(graphic->hiddenBounds());
        // Every crossing counts: the first one found from either end of a closed outline can be the
        // one on the far side of the mouse.
        for (int i = 0; i + 1 < outline->elementCount(); ++i) {
            Point crossing;
            double u = 0;
            if (!segmentCrossing(*intersector, *outline, i, modifierFlags, &crossing, &u))
                continue;
            const double distance = platform::length(crossing - mouse);
            // Strictly nearer: at equal distance the graphic that comes earlier in
            // graphicsForKnife stays.
            if (distance < bestDistance) {
                best = {graphic.get(), crossing, u, i};
                bestDistance = distance;
            }
        }
    }
    // Stored even when nothing was crossed: the graphic then becomes null, so a hit from an
    // earlier mouse position does not linger, and prepareRotatingGraphics has no target.
    setGraphicToCut(best.graphic);
    setCutPoint(best.point);
    setUCut(best.u);
    setCutSegment(best.segment);
}

void VLDRotator::movePointAtIndex(int index, Point* vector, platform::ModifierFlags modifierFlags) {
    const Point from = index == 0 ? knifeStartPoint() : knifeEndPoint();
    // Moving the pivot, or moving without Shift, takes the vector as it is and leaves it unchanged
    // for the caller.
    if (index == 0 || !(modifierFlags & platform::kShiftKeyFlag)) {
        movePointAtIndex(index, from + *vector);
        return;
    }
    // The step applies to the line's own direction, not to the turn from the reference.
    const Point pivotPoint = rotatePivot();
    const Point wanted = from + *vector;
    // Example: pivot (0, 0), point 1 at (8, 0), vector (2, 3). The wanted point (10, 3) lies at
    // 16.7 degrees and 10.44 from the pivot; the angle snaps to 15, the point lands at about
    // (10.08, 2.70) and vector becomes (2.08, 2.70).
    const double angle = snapAngleToStep(angleFromPointToPoint(pivotPoint, wanted), kRotateStepDegrees);
    const Point moved = pointAtAngle(pivotPoint, angle, platform::length(wanted - pivotPoint));
    movePointAtIndex(1, moved);
    *vector = moved - from;
}

// Fixes the zero of the turn. The angle is measured from the pivot to the cut point, not to the
// mouse.
void VLDRotator::markReference() {
    const Point pivotPoint = rotatePivot();
    // The last drawing may have pulled the cut point onto a vertex.
    const Point reach = cutPoint();
    // The distance to the cut point as radius makes the arc run through the reference mark.
    arc->setRadiusArc(platform::length(reach - pivotPoint));
    reference = radiansToDegrees(angleFromPointToPoint(pivotPoint, reach));
    if (graphicToCut() != nullptr)
        rotating = {Ref<VLDGraphic>::retaining(graphicToCut())};
    prepareRotatingGraphics();
}

// Leaves originalBounds alone. Since visibleBounds uses the two together, call
// createRotatingGraphicsReferenceBounds after replacing the list.
void VLDRotator::setRotatingGraphics(Graphics graphics) { rotating = std::move(graphics); }

void VLDRotator::prepareRotatingGraphics() {
    VLDGraphic* target = graphicToCut();
    // Without a reference graphic the list and its bounds stay as they were.
    if (target == nullptr)
        return;
    const VLDDocumentView* view = documentView();
    static const Graphics kNone;
    const Graphics& selected = view ? view->selectedGraphics() : kNone;
    Graphics graphics;
    // A reference graphic outside the selection rotates alone, and the selection stays put.
    if (listHolds(selected, target))
        graphics = graphicsThatCanRotateFromArray(selected);
    else if (target->canRotate())
        graphics = {Ref<VLDGraphic>::retaining(target)};
    // Texts and shapes are added after the filter, and the bounds are measured after both, so that
    // they cover the final list.
    addContainingGraphicsToArray(&graphics);
    rotating = std::move(graphics);
    createRotatingGraphicsReferenceBounds();
}

VLDRotator::Graphics VLDRotator::graphicsThatCanRotateFromArray(const Graphics& graphics) {
    Graphics found;
    std::copy_if(graphics.begin(), graphics.end(), std::back_inserter(found),
                 [](const Ref<VLDGraphic>& graphic) { return graphic->canRotate(); });
    return found;
}

// Edits the list in place without adding a graphic twice. For a text t laid out in a shape s, the
// list [t, B] becomes [s, B, t]; if s is listed already, nothing moves.
void VLDRotator::addContainingGraphicsToArray(Graphics* graphics) {
    // Graphics appended here are not looked at again.
    const std::size_t count = graphics->size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the graphic itself, not to its slot, so push_back may reallocate the list.
        VLDGraphic& graphic = *(*graphics)[i];
        if (VLDGraphic* text = graphic.textContained()) {
            if (text->canRotate() && !listHolds(*graphics, text))
                graphics->push_back(Ref<VLDGraphic>::retaining(text));
            continue;
        }
        VLDGraphic* shape = graphic.isTextArea() ? graphic.containingGraphic() : nullptr;
        if (shape && shape->canRotate() && !listHolds(*graphics, shape)) {
            // The shape takes the text's place and the text goes after the list.
            Ref<VLDGraphic> text = std::move((*graphics)[i]);
            (*graphics)[i] = Ref<VLDGraphic>::retaining(shape);
            graphics->push_back(std::move(text));
        }
    }
}

// Measured once, before any turning: visibleBounds turns this one rectangle instead of asking the
// graphics again.
void VLDRotator::createRotatingGraphicsReferenceBounds() {
    originalBounds = Rect{};
    for (const Ref<VLDGraphic>& graphic : rotating)
        originalBounds = unionRectAllowingEmpty(originalBounds, graphic->selectedBounds());
}

// Normalizing keeps the result from going negative: with the reference at 90 degrees and the mouse
// at 60, the difference of -30 becomes 330.
double VLDRotator::rotateDegrees() const {
    const double direction = angleFromPointToPoint(knifeStartPoint(), knifeEndPoint());
    return radiansToDegrees(normalizedAngle(direction - degreesToRadians(reference)));
}

// The picture and the visible bounds both use this transform, so the area reported matches what is
// drawn.
VLDAffineTrans VLDRotator::rotatorTransform() const {
    return OrientCommands::rotationTransform(degreesToRadians(rotateDegrees()), rotatePivot());
}

// Example: reference 30 and turn 270 give an end angle of 30, a start angle of 300 and the
// clockwise flag; at exactly 180 the flag is off. The path is rebuilt last, once the angles are
// in.
void VLDRotator::loadArcMarker() {
    const double turn = rotateDegrees();
    arc->setEndAngleArc(degreesToRadians(reference));
    arc->setStartAngleArc(degreesToRadians(reference + turn));
    arc->setClockwiseArc(std::abs(turn) > 180);
    arc->bezCreate();
}

// Centred on the cut point: a half handle of 2 and a cut point of (100, 50) give a square of side
// 10 at (95, 45). Without a cut point the rect is empty.
Rect VLDRotator::cutMarkRect() const {
    if (!haveCutPoint())
        return Rect{};
    const double side = kReferenceMarkSide * halfHandleWidth();
    return platform::makeRect(cutPoint().x - side / 2, cutPoint().y - side / 2, side, side);
}

Ref<platform::BezierPath> VLDRotator::cutMarkPath() const {
    return platform::BezierPath::pathWithOvalInRect(cutMarkRect());
}

Rect VLDRotator::visibleBounds() const {
    Rect bounds = VLDKnife::visibleBounds();
    bounds = unionRectAllowingEmpty(bounds, pivot->visibleBounds());
    bounds = unionRectAllowingEmpty(bounds, arc->visibleBounds());
    // Tests the list and not rotatingNow, so the turned rect counts as soon as the list is filled.
    if (!rotating.empty()) {
        // While rotating the graphics are not drawn themselves: their turned selection rect stands in.
        const Ref<platform::BezierPath> outline = platform::BezierPath::pathWithRect(originalBounds);
        // A path carries the turn because the turned corners no longer line up with the axes,
        // which a Rect could not express.
        outline->transformUsing(rotatorTransform().affineTransform());
        bounds =
            unionRectAllowingEmpty(bounds, strokeBoundsWithDrawsLine(*outline, true, lineWidth(), kRoundCap,
                                                                     kMiterJoin, kRotatedOutlineMiterLimit));
    }
    return bounds;
}

void VLDRotator::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                              const VLDColorModification& colorModification) {
    VLDKnife::drawWithRect(context, rect, colorModification);
    // The marker turns with the line.
    pivot->setStartAngleStellate(degreesToRadians(rotateDegrees()));
    pivot->bezCreate();
    pivot->drawWithRect(context, rect, colorModification);
    // Before the reference is fixed there is no turn to show, so only the line and pivot marker
    // are drawn.
    if (!rotatingNow)
        return;
    loadArcMarker();
    arc->drawWithRect(context, rect, colorModification);
    cacheDrawWithRect(context, rect);
}

// On a null result area is left untouched, so callers must test the picture before using it.
Ref<platform::Image> VLDRotator::compositeCacheImage(Rect* area) const {
    const VLDDocumentView* view = documentView();
    const VLDDocument* document = view ? view->document() : nullptr;
    if (document == nullptr)
        return nullptr;
    const Rect drawn = cachePictureArea(document->graphicBounds().visibleBoundsForGraphics(rotating), view);
    *area = drawn;
    return offscreenPicture(
        drawn, cachePictureSize(drawn), [this, &drawn](platform::GraphicsContext& context) {
            // List order is drawing order: a text that addContainingGraphicsToArray put after its
            // shape is painted over it.
            for (const Ref<VLDGraphic>& graphic : rotating)
                graphic->drawWithRect(context, drawn, VLDColorModification::noColorMod(), true);
        });
}

void VLDRotator::buildGraphicCacheImage() {
    cacheImage = compositeCacheImage(&cacheArea);
}

void VLDRotator::cacheDrawWithRect(platform::GraphicsContext& context, const Rect&) const {
    // Tested first, as cacheArea means nothing without a picture.
    if (!cacheImage)
        return;
    // Saving and restoring confines the turn to the picture. Turning the context lets one
    // unrotated picture serve each mouse position.
    context.saveGraphicsState();
    context.concatenate(rotatorTransform().affineTransform());
    // The picture holds only the part of the graphics near the screen: it goes back where that part was
    // taken from, not to a corner of the graphics' whole bounds.
    context.drawImage(*cacheImage, Rect{cacheArea.origin, cacheImage->size()}, Rect{},
                      platform::CompositingOperation::sourceOver, kCachePictureOpacity);
    context.restoreGraphicsState();
}
