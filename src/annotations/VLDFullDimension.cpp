/*
 * Draws and edits a linear dimension whose lengths, style and arrow are read from its annotation
 * and whose points come from the connector path. witnessLayout() turns the two measured points and
 * the three lengths into six canvas points; paths, bounds, knobs and guide points are built from
 * that layout, so an override of it moves them together. Only the dimension line is cached here:
 * bezPathForDrawing() cuts it around the text and keeps it until its valid flag is cleared. Code
 * that changes points, lengths or scale must therefore end in rebuildDimensionText(), which lays
 * the text out first and then invalidates the bounds. Knob drags and stored files go through the
 * checkAndSet setters, which limit each length by the other two.
 */
#include "annotations/VLDFullDimension.h"

#include "annotations/VLDDimension.h"
#include "annotations/VLDReportDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/GraphicLayer.h"
#include "model/GraphicReports.h"
#include "model/GraphicView.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::BezierPath;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// In radians; subtracting it from the angle of the measured line gives the direction of the
// witness lines.
constexpr double kQuarterTurn = 1.5707963267948966;
// A zero-width default rect becomes one of this size.
constexpr double kDefaultWidth = 140;
constexpr double kDefaultHeight = 75;
// Posted by a layer whose drawing scale changed (by the document when every layer's may have).
constexpr std::string_view kFullDimensionScaleChangedNotification = "VLDScaleChangedNotification";

// Falls back to the neutral modification when the graphic has no layer or the layer has none, so a
// rebuild works outside a document too. The result is a reference to an object held elsewhere, not
// a copy.
const VLDColorModification& ownModification(const VLDGraphic& graphic) {
    const GraphicLayer* layer = graphic.graphicLayer();
    const VLDColorModification* modification = layer ? layer->layerColorModification() : nullptr;
    return modification ? *modification : VLDColorModification::noColorMod();
}

// Each call makes a new path, so a caller may apply a style to the result without touching a
// shared one.
Ref<BezierPath> fullDimensionLineFrom(Point from, Point to) {
    const Ref<BezierPath> line = BezierPath::path();
    line->moveTo(from);
    line->lineTo(to);
    return line;
}

// Where the straight segment from a to b enters and leaves rect, in order along it (an end inside rect
// neither enters nor leaves there); answers how many. The dimension line is always straight, so a clip
// of the segment is exact.
int segmentRectCrossings(Point a, Point b, const Rect& rect, Point* first, Point* second) {
    // The segment is a + d * t with t from 0 to 1. Each edge of the rect narrows the range from
    // enter to leave, and what remains lies inside the rect.
    double enter = 0;
    double leave = 1;
    const Point d = b - a;
    // Each pair is p, the rate at which the segment moves outward across one edge, and q, the room
    // left to that edge at a. For a (0, 0), b (10, 0) and a rect spanning x 4 to 6 and y -1 to 1,
    // the left edge gives -4 / -10 = 0.4 and the right edge 6 / 10 = 0.6, so the crossings are (4,
    // 0) and (6, 0).
    const double edges[4][2] = {{-d.x, a.x - rect.origin.x},
                                {d.x, rect.origin.x + rect.size.width - a.x},
                                {-d.y, a.y - rect.origin.y},
                                {d.y, rect.origin.y + rect.size.height - a.y}};
    for (const auto& [p, q] : edges) {
        // Parallel to this edge: there is no crossing to compute, and dividing would be by zero. A
        // negative q means the whole segment lies outside the edge.
        if (p == 0) {
            if (q < 0)
                return 0;
            continue;
        }
        const double t = q / p;
        if (p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    if (enter > leave)
        return 0;
    Point* next = first;
    int count = 0;
    for (const double t : {enter, leave}) {
        // A t still at 0 or 1 is an end of the segment and not a crossing. With a inside the rect
        // only the exit counts, and it is then written to first; second stays untouched.
        if (t <= 0 || t >= 1)
            continue;
        *next = a + d * t;
        next = second;
        ++count;
    }
    return count;
}

bool hasArea(const Rect& rect) {
    return rect.size.width > 0 && rect.size.height > 0;
}

} // namespace

// Shared by supportsDimensionReport() and dimensionReportInfos(), so a code that is refused by one
// yields no value from the other.
bool fullDimensionMeasures(std::int32_t reportCode) {
    return reportCode == kReportAuto || reportCode == kReportLength;
}

// Works on a copy of the default dimension, so marking the lengths in use does not alter the
// defaults. The flag is or-ed in, which keeps the variables the defaults already had in use.
VLDFullDimension::VLDFullDimension() {
    const Ref<VLDAnnotation> made = defaultDimension()->copy();
    if (auto* own = dynamic_cast<VLDDimension*>(made.get()))
        own->setDimensionVariablesInUse(own->dimensionVariablesInUse() | VLDDimension::kVariablesFull);
    setAnnotation(made);
}

// The observer's callback holds this, so it has to be removed before the object goes away.
VLDFullDimension::~VLDFullDimension() {
    stopObservingScale();
}

// Clearing the stored id makes a repeated call do nothing, which setGraphicDocument() and the
// destructor rely on.
void VLDFullDimension::stopObservingScale() {
    if (scaleObserver)
        platform::NotificationCenter::defaultCenter().removeObserver(*scaleObserver);
    scaleObserver.reset();
}

Ref<VLDGraphic> VLDFullDimension::makeGraphicOfSameClass() const {
    return platform::make<VLDFullDimension>();
}

std::string VLDFullDimension::typeNameForMenu() {
    return localizedAppString("Free Dimension");
}

Ref<VLDGraphic> VLDFullDimension::defaultGraphicWithBounds(const Rect& bounds) {
    Rect rect = bounds;
    // Only the width is tested, but both sides are replaced: a height given along with a zero
    // width is ignored. With the origin at (10, 20) the line then runs from (10, 95) to (150, 20).
    if (rect.size.width == 0)
        rect.size = {kDefaultWidth, kDefaultHeight};
    const Ref<VLDFullDimension> made = platform::make<VLDFullDimension>();
    made->setBezPath(fullDimensionLineFrom({rect.origin.x, rect.origin.y + rect.size.height},
                              {rect.origin.x + rect.size.width, rect.origin.y}));
    return made;
}

void VLDFullDimension::initWithFullDimension(const VLDFullDimension& other) {
    const Ref<PathAnnotation> annotationCopy =
        other.annotation() ? other.annotation()->copyAnnotation() : nullptr;
    // The connector part is taken over first and the annotation copy set afterwards, so the copy
    // is what remains in place whatever the connector step did with annotations.
    vldinitWithConnector(other);
    if (annotationCopy)
        setAnnotation(annotationCopy);
    // The plain setters carry the three lengths over as they are. The limiting ones would measure
    // each against whatever the other two happened to be at that moment, making the result depend
    // on the order.
    setDimensionOverhang(other.dimensionOverhang());
    setDimensionStandoff(other.dimensionStandoff());
    setDimensionSize(other.dimensionSize());
    rebuildDimensionText();
}

VLDDimension* VLDFullDimension::dimension() const {
    return dynamic_cast<VLDDimension*>(annotation().get());
}

// Lengths

VLDFullDimension::Lengths VLDFullDimension::lengths() const {
    // Without a dimension annotation the defaults of Lengths apply: size 100, standoff 4, overhang
    // 8. Callers can thus compute a layout without testing for null.
    const VLDDimension* own = dimension();
    if (!own)
        return {};
    return {own->dimensionSize(), own->dimensionStandoff(), own->dimensionOverhang()};
}

double VLDFullDimension::dimensionSize() const {
    return lengths().size;
}

// Without a dimension annotation the value is dropped, and dimensionSize() goes on answering 100.
// The other two plain setters behave alike.
void VLDFullDimension::setDimensionSize(double value) {
    if (VLDDimension* own = dimension())
        own->setDimensionSize(value);
}

double VLDFullDimension::dimensionStandoff() const {
    return lengths().standoff;
}

void VLDFullDimension::setDimensionStandoff(double value) {
    if (VLDDimension* own = dimension())
        own->setDimensionStandoff(value);
}

double VLDFullDimension::dimensionOverhang() const {
    return lengths().overhang;
}

void VLDFullDimension::setDimensionOverhang(double value) {
    if (VLDDimension* own = dimension())
        own->setDimensionOverhang(value);
}

// Answers 0 without a controller, so the thresholds built on it shrink to nothing instead of
// blocking a change.
double VLDFullDimension::halfHandleWidth() const {
    const GraphicController* controller = graphicController();
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

void VLDFullDimension::checkAndSetDimensionStandoff(double value) {
    if (!std::isfinite(value))
        return;
    const Lengths now = lengths();
    // The overhang keeps its place at the far end: with size 100 and overhang 8, a request for 95
    // is held to 92.
    setDimensionStandoff(value < 0 ? 0 : std::min(value, now.size - now.overhang));
    noteDimensionInspecting(DimensionInspecting::full, kInspectFullStandoff);
}

void VLDFullDimension::checkAndSetDimensionOverhang(double value) {
    if (!std::isfinite(value))
        return;
    const Lengths now = lengths();
    // Mirrors the standoff limit: with size 100 and standoff 4, the overhang can grow to 96, where
    // the reference point meets the start of the witness line.
    setDimensionOverhang(value < 0 ? 0 : std::min(value, now.size - now.standoff));
    noteDimensionInspecting(DimensionInspecting::full, kInspectFullExtension);
}

void VLDFullDimension::checkAndSetDimensionSize(double value) {
    if (!std::isfinite(value))
        return;
    const Lengths now = lengths();
    noteDimensionInspecting(DimensionInspecting::full, kInspectFullLength);
    // There is room for both other lengths, so they stay as they are and only the size changes.
    if (value >= now.standoff + now.overhang) {
        setDimensionSize(value);
        return;
    }
    // A size between the standoff and standoff + overhang shortens the overhang; nearer the standoff than
    // a handle the request is refused by keeping the smallest size the other two allow.
    const double rest = value - now.standoff;
    // With standoff 4, overhang 8 and a half handle of 3, a size of 9 leaves a rest of 5: the
    // overhang becomes 5 and the size 9. A size of 6 leaves only 2, so the size becomes 12 and the
    // overhang stays 8.
    if (rest > halfHandleWidth()) {
        setDimensionOverhang(rest);
        setDimensionSize(value);
    } else {
        setDimensionSize(now.standoff + now.overhang);
    }
}

// Measurement

bool VLDFullDimension::supportsDimensionReport(std::int32_t code) const {
    return fullDimensionMeasures(code);
}

std::vector<VLDReportInfo> VLDFullDimension::dimensionReportInfos(std::int32_t reportCode) const {
    // A path with fewer than two elements has no distance to measure; the list is then empty
    // rather than holding a zero.
    if (!fullDimensionMeasures(reportCode) || bezPath()->elementCount() < 2)
        return {};
    return {VLDReportInfo::reportWithValue(distanceBetweenPoints(measuredPoint(0), measuredPoint(1)))};
}

// Geometry

Point VLDFullDimension::measuredPoint(int spot) const {
    // Spot 0 is the first element of the path and any other spot the last. The lower limit of 0
    // keeps the index from becoming -1 on an empty path.
    const std::int64_t count = bezPath()->elementCount();
    return screenPointAtIndex(spot == 0 ? 0 : std::max<std::int64_t>(count - 1, 0));
}

VLDFullDimension::WitnessLayout VLDFullDimension::witnessLayout() const {
    const Point p0 = measuredPoint(0);
    const Point p1 = measuredPoint(1);
    // The witness direction is a quarter turn back from the direction of the measured line, so
    // swapping the ends puts the dimension on the other side. With p0 (0, 0), p1 (100, 0), an
    // angle of 0 and lengths 100, 4 and 8, n is (0, -1): witness A runs from (0, -4) to (0, -100),
    // and its reference point is (0, -92).
    const double across = normalizedAngle(angleFromPointToPoint(p0, p1) - kQuarterTurn);
    const Point n{std::cos(across), std::sin(across)};
    const Lengths l = lengths();
    const auto along = [&](Point from, double distance) { return from + n * distance; };
    return {along(p0, l.standoff), along(p0, l.size), along(p0, l.size - l.overhang),
            along(p1, l.standoff), along(p1, l.size), along(p1, l.size - l.overhang)};
}

Ref<BezierPath> VLDFullDimension::aRefPath() const {
    const WitnessLayout layout = witnessLayout();
    return fullDimensionLineFrom(layout.aStart, layout.aEnd);
}

Ref<BezierPath> VLDFullDimension::bRefPath() const {
    const WitnessLayout layout = witnessLayout();
    return fullDimensionLineFrom(layout.bStart, layout.bEnd);
}

Ref<BezierPath> VLDFullDimension::bezPathForAnnotation() const {
    const WitnessLayout layout = witnessLayout();
    return fullDimensionLineFrom(layout.aPoint, layout.bPoint);
}

// Refills the cached path in place and hands out that same object, so a caller that wants to
// restyle or change it must copy it first. The method is const, hence the cast to set the flag
// once the path is complete.
Ref<BezierPath> VLDFullDimension::bezPathForDrawing() const {
    const Ref<BezierPath>& drawing = cachedBezPathForDrawing();
    if (bezPathForDrawingValid())
        return drawing;
    buildDrawingPath(*drawing);
    const_cast<VLDFullDimension&>(*this).setBezPathForDrawingValid(true);
    return drawing;
}

// Starts at reference point A and ends at B, with a gap where the text sits. It reads the text's
// rect, so the text must have been laid out for the current points before this runs.
void VLDFullDimension::buildDrawingPath(BezierPath& drawing) const {
    drawing.removeAllPoints();
    const WitnessLayout layout = witnessLayout();
    const Point a = layout.aPoint;
    const Point b = layout.bPoint;
    drawing.moveTo(a);
    const VLDDimension* own = dimension();
    const Rect text = own ? own->exactEnclosingRect() : Rect{};
    // Each condition rules out a gap: no measured text, another annotation format, no void around
    // the text, or a line too short to be worth cutting. The line then runs whole from a to b.
    const bool cut = own && hasArea(text) && own->annotationFormat() == VLDAnnotation::kFormatDimension &&
                     own->dimensionVoid() > 0 && distanceBetweenPoints(a, b) > halfHandleWidth();
    if (!cut) {
        drawing.lineTo(b);
        return;
    }
    const bool boxLine = own->dimensionBoxStyle() && own->dimensionBoxStyle()->drawsLine();
    // A drawn box takes the void twice. With text from x 40 to 60 on a level line and a void of 3,
    // the gap runs from 37 to 63 without a box line and from 34 to 66 with one.
    const double pad = boxLine ? 2 * own->dimensionVoid() : own->dimensionVoid();
    const Rect padded = platform::insetRect(text, -pad, -pad);
    const Ref<const VLDArrow> heads = arrow();
    const double arrowReach = heads ? heads->arrowSize() : 0;
    // The text rect grown by the void and the arrow size together: an end inside it would leave
    // too little line between the gap and the end for an arrowhead.
    const Rect nearText = platform::insetRect(padded, -arrowReach, -arrowReach);
    Point q1;
    Point q2;
    if (platform::pointInRect(a, nearText) || platform::pointInRect(b, nearText)) {
        // An end near the text: the line stops at the text itself, not at the gap around it.
        const int n = segmentRectCrossings(a, b, text, &q1, &q2);
        const bool aIn = platform::pointInRect(a, text);
        const bool bIn = platform::pointInRect(b, text);
        // Both ends are outside the text itself, though at least one is near it. For text from x
        // 40 to 60 and a line from 30 to 100, the pieces are 30 to 40 and 60 to 100.
        if (n == 2) {
            drawing.lineTo(q1);
            drawing.moveTo(q2);
            drawing.lineTo(b);
        } else if (aIn && bIn) {
            // The whole line lies within the text, so there is nothing outside to keep and it is
            // left uncut.
            drawing.lineTo(b);
        } else if (aIn) {
            // Only a is covered, so the line begins where it leaves the text: for text from x 0 to
            // 20 and a line from 5 to 50, at 20. With b covered instead, it stops at the point of
            // entry.
            if (n == 1)
                drawing.moveTo(q1);
            drawing.lineTo(b);
        } else if (bIn) {
            drawing.lineTo(n == 1 ? q1 : b);
        } else {
            drawing.lineTo(b);
        }
        return;
    }
    // Both ends are clear of the padded rect here, so the line passes through it or misses it.
    // Text set beside the line is missed and leaves the line whole.
    if (segmentRectCrossings(a, b, padded, &q1, &q2) == 2) {
        drawing.lineTo(q1);
        drawing.moveTo(q2);
    }
    drawing.lineTo(b);
}

// Style and arrow

Ref<const VLDGraphicStyle> VLDFullDimension::graphicStyle() const {
    const VLDDimension* own = dimension();
    // An annotation without a line style falls back to the connector's style. arrow() differs:
    // there a null arrow in the annotation is answered as null, meaning no arrowheads.
    return own && own->dimensionLineStyle() ? own->dimensionLineStyle() : VLDConnector::graphicStyle();
}

void VLDFullDimension::setGraphicStyle(Ref<const VLDGraphicStyle> value) {
    if (VLDDimension* own = dimension())
        own->setDimensionLineStyle(std::move(value));
    else
        VLDConnector::setGraphicStyle(std::move(value));
}

Ref<const VLDArrow> VLDFullDimension::arrow() const {
    const VLDDimension* own = dimension();
    return own ? own->dimensionArrow() : VLDConnector::arrow();
}

void VLDFullDimension::setArrow(Ref<const VLDArrow> value) {
    if (VLDDimension* own = dimension())
        own->setDimensionArrow(std::move(value));
    else
        VLDConnector::setArrow(std::move(value));
    // The gap in the dimension line depends on the arrow size, so a new arrow makes the cached
    // line stale.
    setBezPathForDrawingValid(false);
}

// Drawing

void VLDFullDimension::drawWithRect(platform::GraphicsContext& context, const Rect& rect,
                                    const VLDColorModification& colorModification, bool toImage) const {
    if (bezPath()->elementCount() < 2)
        return;
    // applyStyleToBezier() changes the path it is given, so it gets a copy and the cached line
    // stays as built. The witness paths are made anew on each call and need none.
    const Ref<BezierPath> line = dimensionPathForDrawing()->copy();
    const Ref<BezierPath> witnessA = aRefPath();
    const Ref<BezierPath> witnessB = bRefPath();
    const Ref<const VLDGraphicStyle> style = colorModification.modifyGraphicStyle(graphicStyle());
    const double minLineWidth = drawingMinLineWidth();
    for (BezierPath* each : {line.get(), witnessA.get(), witnessB.get()})
        style->applyStyleToBezier(*each, minLineWidth);
    if (style->drawsLine() && style->lineColor()) {
        // The witness lines are always solid; the dimension line takes the dash pattern.
        context.strokePath(*witnessA, *style->lineColor());
        context.strokePath(*witnessB, *style->lineColor());
        strokePath(context, *line, *style);
    }
    const Ref<const VLDArrow> heads = arrow();
    // Stands apart from the test for a drawn line, so arrowheads can appear even when the style
    // strokes nothing. They are placed on the path itself, not on the styled copy.
    if (heads && heads->arrowWillDraw())
        heads->drawArrowsForPath(context, *dimensionPathForDrawing(), *style, colorModification,
                                 minLineWidth);
    const Ref<PathAnnotation>& text = annotation();
    // The text goes on last, above the lines and arrowheads, and is skipped when its bounds lie
    // outside the area being redrawn.
    if (text && text->annotationInUse() &&
        platform::intersectsRect(text->annotationBoundsForPath(*this), rect))
        text->drawAnnotationForPath(const_cast<VLDFullDimension&>(*this), context, colorModification,
                                    toImage);
}

bool VLDFullDimension::graphicIsUnderPoint(Point point) const {
    // A cheap rejection before the distances are computed. The selection bounds include the room
    // for handles, so a point on a knob still gets past.
    if (!platform::pointInRect(point, selectionBounds()))
        return false;
    const GraphicController* controller = graphicController();
    // Without a controller the reach is 0, and as the comparison below is strict, the lines cannot
    // be hit then; the text and the knobs still can.
    const double reach = controller ? controller->graphicHitDistance() : 0;
    if (!scratchSegment)
        scratchSegment = std::make_unique<VLDBezSegment>();
    for (const Ref<BezierPath>& path : {dimensionPathForDrawing(), aRefPath(), bRefPath()})
        if (minimumDistanceToPoint(*path, point, *scratchSegment) < reach)
            return true;
    const Ref<PathAnnotation>& text = annotation();
    if (text && platform::pointInRect(
                    point, platform::insetRect(text->annotationBoundsForPath(*this), -reach, -reach)))
        return true;
    return knobUnderPoint(point) != kNoKnob;
}

Rect VLDFullDimension::fullDimensionVisibleBounds() const {
    const WitnessLayout layout = witnessLayout();
    // The witness starts and reference points are not listed: with the lengths within their limits
    // they lie between a measured point and a witness end, which are covered.
    const Point ends[] = {layout.bEnd, measuredPoint(0), measuredPoint(1)};
    Rect rect;
    // The text is measured whether or not a window shows the graphic: exports and thumbnails keep it.
    const Ref<PathAnnotation>& text = annotation();
    if (text && text->annotationInUse())
        rect = text->annotationBoundsForPath(*this);
    // An empty text rect must not be the starting point, because its origin at (0, 0) would
    // stretch the bounds to the canvas origin. Witness end A starts them instead.
    if (rect.size.width > 0.01 || rect.size.height > 0.01)
        rect = rectExpandedToPoint(rect, layout.aEnd);
    else
        rect = Rect{layout.aEnd, {0, 0}};
    for (Point p : ends)
        rect = rectExpandedToPoint(rect, p);
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double minLineWidth = drawingMinLineWidth();
    const Ref<const VLDArrow> heads = arrow();
    if (heads && heads->arrowWillDraw() && style)
        rect = unionRectAllowingEmpty(rect, heads->arrowBoundsForPath(*dimensionPathForDrawing(), *style));
    if (style && style->drawsLine()) {
        // Half of a stroke falls outside its path: a line width of 4 grows the bounds by 2 on each
        // side. The minimum width counts when it is larger, as it does in drawing.
        const double half = std::max(0.0, std::max(style->lineWidth(), minLineWidth) / 2);
        rect = platform::insetRect(rect, -half, -half);
    }
    return rect;
}

Rect VLDFullDimension::exactBounds() const {
    // Not the cached bounds: the path graphic's visible bounds start from these.
    return bezPath()->elementCount() < 2 ? VLDConnector::exactBounds() : fullDimensionVisibleBounds();
}

Rect VLDFullDimension::generateVisibleBounds() const {
    if (bezPath()->elementCount() < 2)
        return VLDConnector::generateVisibleBounds();
    const Rect rect = fullDimensionVisibleBounds();
    cacheVisibleBounds(rect);
    invalidateBezPathForRubberbandSelect();
    return rect;
}

Rect VLDFullDimension::generateSelectedBounds() const {
    if (bezPath()->elementCount() < 2)
        return VLDConnector::generateSelectedBounds();
    const GraphicController* controller = graphicController();
    // Widens the visible bounds by the controller's handle margin, so handles centred on the
    // outermost points are covered.
    const double grow = controller ? controller->graphicHalfHandleBoundsWidth() : 0;
    const Rect rect = adjustBoundsRect(platform::insetRect(visibleBounds(), -grow, -grow));
    cacheSelectedBounds(rect);
    return rect;
}

// Knobs

std::int64_t VLDFullDimension::nKnobs() const {
    return VLDConnector::nKnobs() + 3;
}

Point VLDFullDimension::pointForFullDimensionKnob(std::int64_t knob) const {
    const WitnessLayout layout = witnessLayout();
    switch (knob) {
    case kStandoffKnob:
        return layout.aStart;
    case kReferenceKnob:
        return layout.aPoint;
    case kSizeKnob:
        return layout.aEnd;
    default:
        return {};
    }
}

Point VLDFullDimension::pointForKnob(std::int64_t knob) const {
    if (knob >= kStandoffKnob && knob <= kSizeKnob)
        return pointForFullDimensionKnob(knob);
    return VLDConnector::pointForKnob(knob);
}

std::int64_t VLDFullDimension::knobUnderPoint(Point point) const {
    // The order settles overlaps. With an overhang of 0 the reference and size knobs share a
    // point, and the reference knob wins, so the overhang can be pulled out again. The connector's
    // own knobs are asked last.
    for (const std::int64_t knob : {kReferenceKnob, kStandoffKnob, kSizeKnob})
        if (platform::pointInRect(point, handleHitRectAtPoint(pointForFullDimensionKnob(knob))))
            return knob;
    return VLDConnector::knobUnderPoint(point);
}

void VLDFullDimension::setStandoffFromKnobPoint(Point point) {
    // The straight distance counts, not the part along the witness line: with the measured point
    // at (0, 0), a drag to (3, 4) asks for 5. It cannot be negative, even for a point on the
    // opposite side.
    checkAndSetDimensionStandoff(distanceBetweenPoints(point, measuredPoint(0)));
}

void VLDFullDimension::setReferenceFromKnobPoint(Point point) {
    // Measured back from the witness end, since the overhang is the piece between the reference
    // point and that end.
    checkAndSetDimensionOverhang(distanceBetweenPoints(point, aRefEnd()));
}

void VLDFullDimension::setSizeFromKnobPoint(Point point) {
    checkAndSetDimensionSize(distanceBetweenPoints(point, measuredPoint(0)));
}

std::int64_t VLDFullDimension::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                                  std::uint64_t modifierFlags) {
    if (knob < kStandoffKnob || knob > kSizeKnob)
        return VLDConnector::resizeByMovingKnob(knob, vector, modifierFlags);
    // Read before the change, because the knob's position follows from the lengths about to be
    // set. With the example layout, moving the standoff knob from (0, -4) by (0, -100) stops at
    // (0, -92), and the vector handed back is (0, -88).
    const Point old = pointForKnob(knob);
    const Point target = old + *vector;
    willChange();
    if (knob == kSizeKnob)
        setSizeFromKnobPoint(target);
    else if (knob == kReferenceKnob)
        setReferenceFromKnobPoint(target);
    else
        setStandoffFromKnobPoint(target);
    // The change lays the text out again (clearEffects).
    didChange();
    // The movement the limits allowed.
    *vector = pointForKnob(knob) - old;
    return knob;
}

void VLDFullDimension::drawHandlesInView(platform::GraphicsContext& context) const {
    VLDConnector::drawHandlesInView(context);
    const GraphicController* controller = graphicController();
    // Without a controller the handles take the colour of a main window.
    const Ref<const platform::Color> color =
        handleThemeColor(kUIColorControlHandle, !controller || controller->windowIsMain());
    for (const std::int64_t knob : {kStandoffKnob, kReferenceKnob, kSizeKnob})
        drawHandleAtPoint(context, pointForFullDimensionKnob(knob), *color);
}

// Keeping the text current

void VLDFullDimension::rebuildDimensionText() {
    // Holding a reference keeps the annotation alive through the rebuild, even if the rebuild
    // replaces it on the graphic.
    const Ref<PathAnnotation> kept = annotation();
    if (kept && kept->annotationInUse() && bezPath()->elementCount() >= 2)
        kept->rebuildAnnotationForPath(*this, ownModification(*this));
    // Runs even when no text was laid out, since the points or lengths may have changed all the
    // same.
    invalidateBounds();
}

void VLDFullDimension::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    VLDConnector::movePointAtIndex(index, vector, modifierFlags);
    rebuildDimensionText();
}

void VLDFullDimension::clearEffects() {
    // The connector rebuilds the text only inside a document; a dimension keeps its measure everywhere.
    VLDGraphic::clearEffects();
    rebuildDimensionText();
}

void VLDFullDimension::setGraphicDocument(GraphicDocument* document) {
    VLDConnector::setGraphicDocument(document);
    // The old observer goes before a new one is added, so moving between documents leaves one
    // registration at most, and a null document leaves none.
    stopObservingScale();
    if (document)
        scaleObserver = platform::NotificationCenter::defaultCenter().addObserver(
            this, kFullDimensionScaleChangedNotification, nullptr,
            [this](const platform::Notification&) { notifyGraphicScaleChanged(); });
    const VLDDimension* own = dimension();
    if (document && own && own->dimensionForm() != VLDDimension::kFormNothing &&
        bezPath()->elementCount() >= 2)
        rebuildDimensionText();
}

void VLDFullDimension::notifyGraphicScaleChanged() {
    if (!graphicDocument())
        return;
    // The text comes first, so that the view is asked to redraw once the measure already stands in
    // the new units.
    rebuildDimensionText();
    if (GraphicView* shown = graphicView())
        shown->invalidateGraphic(*this);
    VLDConnector::notifyGraphicScaleChanged();
}

void VLDFullDimension::moveBoundsWithVector(Point vector) {
    // The cached dimension line moves along instead of being cut again.
    const bool wasValid = bezPathForDrawingValid();
    VLDConnector::moveBoundsWithVector(vector);
    // Relies on the cached path keeping its old points after the flag is cleared. Text and line
    // shift by the same vector, so the gap still fits.
    if (wasValid && !bezPathForDrawingValid()) {
        movePathWithVector(*cachedBezPathForDrawing(), vector);
        setBezPathForDrawingValid(true);
    }
}

void VLDFullDimension::transformGraphic(const VLDAffineTrans& transform) {
    VLDConnector::transformGraphic(transform);
    // Passing 1.0 through transformScalar() yields the factor for lengths. The annotation is
    // scaled before the rebuild, so the text is laid out against the new lengths.
    if (VLDDimension* own = dimension())
        own->transformAnnotation(transform.transformScalar(1.0));
    rebuildDimensionText();
}

void VLDFullDimension::takeScaledStateFrom(const VLDGraphic& copy) {
    const auto* before = dynamic_cast<const VLDFullDimension*>(&copy);
    VLDDimension* own = dimension();
    // Both sides need a dimension annotation; otherwise nothing changes and no change is
    // announced.
    if (!before || !own || !before->dimension())
        return;
    willChange();
    own->takeScaledLengthsFrom(*before->dimension());
    rebuildDimensionText();
    didChange();
}

// Registration

void VLDFullDimension::registerConnectorWithLayer(GraphicLayer& layer) {
    VLDConnectionTarget& record = connectionTargetRecord();
    const GraphicDocument* document = graphicDocument();
    for (int spot : {0, 1}) {
        const std::string tagString = record.targetGraphicTagStringForSpot(spot);
        // The given layer is searched first and the whole document only if that fails. An empty
        // tag means the end was not attached, so it is released below without a search.
        VLDGraphic* found = tagString.empty() ? nullptr : layer.layerGraphicWithTagString(tagString);
        if (!tagString.empty() && !found && document)
            found = document->graphicWithTagString(tagString);
        // A dimension never hangs on another dimension's end.
        if (!found || dynamic_cast<const VLDFullDimension*>(found)) {
            record.loadTargetGraphic(nullptr, spot);
            record.setTargetIndex(kNoConnectionIndex, spot);
            continue;
        }
        // Read before the graphic and tags are set and written back last, so the stored index
        // survives whatever those setters do to it.
        const std::int64_t index = record.targetIndexForSpot(spot);
        record.setTargetGraphicO(found, spot);
        record.setTargetGraphicTagString(tagString, spot);
        record.setTargetGraphicTag(found->graphicTag(), spot);
        record.setTargetIndex(index, spot);
    }
    registerWithTargetGraphics();
}

// Stored form

void VLDFullDimension::sanitizeStoredLengths() {
    const Lengths factory;
    const auto readable = [](double value, double fallback) {
        // Infinity or NaN falls back to the factory length, while a finite value is held to the
        // range: -5 becomes 0 and 2e6 becomes 1e6.
        return std::isfinite(value) ? std::clamp(value, 0.0, kLargestStoredLength) : fallback;
    };
    const Lengths read = lengths();
    setDimensionStandoff(readable(read.standoff, factory.standoff));
    setDimensionOverhang(readable(read.overhang, factory.overhang));
    setDimensionSize(readable(read.size, factory.size));
    // The size first: it makes room for the other two before they are held within it.
    const Lengths kept = lengths();
    // Stored size 10 with standoff 20 and overhang 8 is too short for either, so the size becomes
    // 28 and the other two then fit unchanged.
    checkAndSetDimensionSize(kept.size);
    checkAndSetDimensionStandoff(kept.standoff);
    checkAndSetDimensionOverhang(kept.overhang);
}

void VLDFullDimension::loadPropertyListRepresentation(const PlistValue& list) {
    VLDConnector::loadPropertyListRepresentation(list);
    if (!dimension()) {
        // A stored entry of another kind of annotation: the dimension keeps a dimension annotation.
        const Ref<VLDAnnotation> made = defaultDimension()->copy();
        setAnnotation(made);
    }
    // Must follow the replacement above: without a dimension annotation the setters would drop the
    // values.
    sanitizeStoredLengths();
    setBezPathForDrawingValid(false);
}

// Snapping

Point VLDFullDimension::guideLinePointWithIndex(std::int64_t index) const {
    // Indexes 0 and 1 are the path's own points, 2 is reference point A and anything else is B. An
    // end missing from a short path is answered as (0, 0).
    if (index == 0 || index == 1) {
        const Ref<BezierPath> path = bezPath();
        return index < path->elementCount() ? pointAtBezierIndex(*path, index) : Point{};
    }
    return index == 2 ? aRefPoint() : bRefPoint();
}
