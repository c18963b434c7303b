// What the rotated rectangle offers besides its knobs: the default sample, the stroke as filled shapes,
// conversion to a rotated oval, reversal, snapping, the tape, dimension reports and its SVG element.

#include "shapes/VLDRotatedRect.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDBezExtensions.h"
#include "model/VLDGraphic.h"
#include "shapes/PathGuides.h"
#include "shapes/TapeSearch.h"
#include "shapes/VLDRadiusRectangle.h"
#include "shapes/VLDRotatedOval.h"

#include "platform/BezierPath.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The sample's size for a zero-width rect.
constexpr platform::Size kDefaultSampleSize{140, 75};
// The modifier bit that lets the tape try the outline before the knobs.
constexpr std::uint64_t kTapeOutlineFirstFlag = 0x100000;
// Corners of the handle path, whose elements 0 to 3 are the rect's corners.
constexpr int kCornerCount = 4;

// A copy of style that fills with its line colour and draws no line.
Ref<const VLDGraphicStyle> lineColorFill(const VLDGraphicStyle& style) {
    // The edits go to a mutable copy that is turned back into an immutable style at the end, so
    // the style passed in keeps its own fill and line.
    const Ref<VLDMutableGraphicStyle> fill = VLDMutableGraphicStyle::withGraphicStyle(style);
    fill->setDrawsFill(true);
    fill->setFillColor(style.lineColor());
    fill->setDrawsLine(false);
    return VLDGraphicStyle::withGraphicStyle(*fill);
}

// Leaves the fill settings as they were, so the result paints just the interior;
// convertToFilledShapes pairs it with a lineColorFill shape that stands for the stroke.
Ref<const VLDGraphicStyle> withoutLine(const VLDGraphicStyle& style) {
    const Ref<VLDMutableGraphicStyle> fill = VLDMutableGraphicStyle::withGraphicStyle(style);
    fill->setDrawsLine(false);
    return VLDGraphicStyle::withGraphicStyle(*fill);
}

// The octagon of the w by h rect centred on the origin with each corner cut by cut along both edges.
Ref<BezierPath> bevelledRect(double w, double h, double cut) {
    // The straight edges keep a length of w - 2 * cut and h - 2 * cut, so cut must not exceed half
    // the shorter side. For a 100 wide rect with a line of 10 the caller passes w = 110 and cut =
    // 5, and the top edge runs from -50 to 50, the length of the unstroked side.
    const double x = w / 2, y = h / 2;
    const Ref<BezierPath> octagon = BezierPath::path();
    octagon->moveTo({-x + cut, -y});
    octagon->lineTo({x - cut, -y});
    octagon->lineTo({x, -y + cut});
    octagon->lineTo({x, y - cut});
    octagon->lineTo({x - cut, y});
    octagon->lineTo({-x + cut, y});
    octagon->lineTo({-x, y - cut});
    octagon->lineTo({-x, -y + cut});
    octagon->closePath();
    return octagon;
}

} // namespace

// Default sample

void VLDRotatedRect::loadDefaultGraphic(VLDRotatedRect& sample, const Rect& bounds, double angleDegrees) {
    const Rect r = sampleRect(sample, bounds, kDefaultSampleSize);
    sample.setCenterRotatedRect({platform::midX(r), platform::midY(r)});
    sample.setAngleRotatedRect(degreesToRadians(angleDegrees));
    sample.setWidthRotatedRect(r.size.width);
    sample.setHeightRotatedRect(r.size.height);
    // The path is built last because it depends on the centre, angle and size set above.
    sample.bezCreate();
}

Ref<VLDGraphic> VLDRotatedRect::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDRotatedRect> sample = platform::make<VLDRotatedRect>();
    loadDefaultGraphic(*sample, bounds, defaultRotatedRectGraphicAngleDegrees());
    return sample;
}

// Outline to fill

Ref<VLDRotatedRect> VLDRotatedRect::resizedRotatedRect(double delta) const {
    // The centre and angle come with the copy, so delta is shared by opposite sides and each edge
    // moves by delta / 2. Passing the line width therefore gives the outer edge of the stroke, and
    // its negative the inner edge: 100 by 60 with a line of 10 becomes 110 by 70 or 90 by 50.
    const Ref<VLDRotatedRect> resized = platform::refCast<VLDRotatedRect>(copy());
    resized->setWidthRotatedRect(width + delta);
    resized->setHeightRotatedRect(height + delta);
    resized->setGraphicDocument(graphicDocument());
    resized->bezCreate();
    return resized;
}

// Appends one or two shapes that together look like the stroked rect. A filled rect gives a
// line-coloured shape followed by the smaller interior, and the order matters because the later
// shape covers the middle of the earlier one. An unfilled rect gives a single ring. Mitred corners
// stay square, so in the filled case both results can remain rotated rects; other joins need
// general paths.
void VLDRotatedRect::convertToFilledShapes(std::vector<Ref<VLDGraphic>>* shapes) {
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    const double line = style->lineWidth();
    const unsigned join = style->lineJoinStyle();
    // A gradient or pattern counts as a fill even when the style itself draws none.
    const bool filled = style->drawsFill() || gradientFillIsOn() || patternIsOn();
    const Ref<VLDRotatedRect> inner = resizedRotatedRect(-line);
    if (join == kLineJoinMiter && filled) {
        // The inner rect keeps a gradient or pattern fill, which null properties would drop.
        const Ref<VLDRotatedRect> outer = resizedRotatedRect(line);
        outer->loadNullProperties();
        outer->setGraphicStyle(lineColorFill(*style));
        shapes->push_back(outer);
        inner->setGraphicStyle(withoutLine(*style));
        shapes->push_back(inner);
        return;
    }
    Ref<BezierPath> outline;
    if (join == kLineJoinMiter) {
        // Copied because the unfilled case below appends the inner outline to it.
        outline = resizedRotatedRect(line)->bezPath()->copy();
    } else {
        const double w = width + line, h = height + line;
        if (join == kLineJoinRound) {
            outline = BezierPath::path();
            // A round join sweeps a circle of half the line width about each corner, so that is
            // the outer radius.
            const double r = line / 2;
            loadRoundedRectPath(*outline, {{-w / 2, -h / 2}, {w, h}}, r, r, r, r);
        } else {
            outline = bevelledRect(w, h, line / 2);
        }
        // Both corner shapes were built upright about the origin; the transform turns and moves
        // them onto the rect. The mitred outline came from a finished rotated rect and must not be
        // transformed again.
        outline->transformUsing(masterTransform);
    }
    const Ref<VLDBezier> band = platform::make<VLDBezier>();
    band->vldinitWithVLDBez(*this);
    band->loadNullProperties();
    band->setGraphicDocument(graphicDocument());
    if (filled) {
        band->setGraphicStyle(lineColorFill(*style));
        band->setBezPath(outline);
        band->invalidateBounds();
        shapes->push_back(band);
        const Ref<VLDBezier> fill = platform::make<VLDBezier>();
        // Unlike the band, this shape does not get null properties, so a gradient or pattern stays
        // with the interior.
        fill->vldinitWithVLDBez(*this);
        fill->setGraphicStyle(withoutLine(*style));
        fill->setBezPath(inner->bezPath()->copy());
        fill->invalidateBounds();
        fill->setGraphicDocument(graphicDocument());
        shapes->push_back(fill);
        return;
    }
    const Ref<VLDMutableGraphicStyle> ring = VLDMutableGraphicStyle::withGraphicStyle(*lineColorFill(*style));
    // Even-odd filling makes the inner outline a hole whichever way the two contours run. With a
    // nonzero rule, two contours in the same direction would fill solid.
    ring->setVLDWindingRule(static_cast<unsigned>(platform::WindingRule::evenOdd));
    band->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*ring));
    outline->appendPath(*inner->bezPath());
    band->setBezPath(outline);
    band->invalidateBounds();
    shapes->push_back(band);
}

// Conversions and reversal

bool VLDRotatedRect::acceptsConvertToClass(std::string_view target) const {
    // The name comes from the virtual className, so a subclass refuses its own class here, not
    // this one.
    if (target == className())
        return false;
    return target == VLDRotatedOval::kClassName || VLDPolygon::acceptsConvertToClass(target);
}

std::vector<Ref<VLDGraphic>> VLDRotatedRect::convertToClass(std::string_view target) const {
    if (target == className())
        return {};
    // A rotated rect target gets past the test above only when this object is of a subclass, which
    // is how a subclass turns back into a plain rotated rect.
    if (target != VLDRotatedOval::kClassName && target != VLDRotatedRect::kClassName)
        return VLDPolygon::convertToClass(target);
    const Ref<VLDRotatedRect> made = target == VLDRotatedOval::kClassName
                                         ? Ref<VLDRotatedRect>(platform::make<VLDRotatedOval>())
                                         : platform::make<VLDRotatedRect>();
    made->vldinitWithVLDBez(*this);
    made->setCenterRotatedRect(center);
    made->setAngleRotatedRect(angle);
    made->setWidthRotatedRect(width);
    made->setHeightRotatedRect(height);
    // The new object builds its own outline from the copied centre, angle and size, so an oval
    // gets its curve in the same frame.
    made->bezCreate();
    made->setGraphicDocument(graphicDocument());
    return {made};
}

// The result may be this very object. With heads at both ends or at neither, the direction is
// flipped in place; with a head at one end, this object stays unchanged and a copy is returned
// with the head moved to the other end.
Ref<VLDGraphic> VLDRotatedRect::reversePath() {
    const VLDArrow& heads = *arrow();
    Ref<VLDRotatedRect> reversed = Ref<VLDRotatedRect>::retaining(this);
    if (heads.arrowAtFrontEnd() != heads.arrowAtBackEnd()) {
        reversed = platform::refCast<VLDRotatedRect>(copy());
        const Ref<VLDMutableArrow> swapped = VLDMutableArrow::withArrow(heads);
        // Both values are read from the original arrow, so the first assignment cannot spoil the
        // second.
        swapped->setArrowAtFrontEnd(heads.arrowAtBackEnd());
        swapped->setArrowAtBackEnd(heads.arrowAtFrontEnd());
        reversed->setArrow(VLDArrow::withArrow(*swapped));
    }
    reversed->setReversedPath(!reversedPath());
    reversed->bezCreate();
    return reversed;
}

void VLDRotatedRect::generateBezPathForRubberbandSelect() const {
    Ref<BezierPath>& outline = rubberBandPathCache();
    if (!outline)
        outline = BezierPath::path();
    // The cached path is reused between calls, so the old corners have to go first.
    outline->removeAllPoints();
    outline->moveTo(pointForKnob(1));
    outline->lineTo(pointForKnob(3));
    outline->lineTo(pointForKnob(8));
    outline->lineTo(pointForKnob(6));
    outline->lineTo(pointForKnob(1));
}

// Snapping

double VLDRotatedRect::bestDistanceFromPoint(Point p, Point* found, const Rect& watchBox,
                                             const VLDGraphic* callingGraphic) const {
    return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic, false);
}

// Indices 2 to 5 are the four edges, 1 is the midline between edges 3-0 and 1-2, and any other
// index gives the midline between edges 0-1 and 2-3. Index 5 starts at corner 3 and wraps round to
// corner 0. If the handle path has too few elements, both points are left untouched.
void VLDRotatedRect::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    const Ref<BezierPath> corners = handlePath();
    if (corners->elementCount() < kCornerCount)
        return;
    Point e[kCornerCount];
    for (int i = 0; i < kCornerCount; ++i)
        e[i] = pointAtBezierIndex(*corners, i);
    if (index >= 2 && index <= 5) {
        const int from = static_cast<int>(index) - 2;
        *a = e[from];
        *b = e[(from + 1) % kCornerCount];
        return;
    }
    if (index == 1) {
        *a = midPointBetweenPoints(e[0], e[3]);
        *b = midPointBetweenPoints(e[1], e[2]);
        return;
    }
    *a = midPointBetweenPoints(e[0], e[1]);
    *b = midPointBetweenPoints(e[2], e[3]);
}

bool VLDRotatedRect::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    // Tested here as well because snappingLineAtIndex returns nothing and could not report that it
    // left the points unset.
    if (handlePath()->elementCount() < kCornerCount)
        return false;
    snappingLineAtIndex(index == 1 ? 1 : 0, a, b);
    return true;
}

// Tape

void VLDRotatedRect::tapePoint(TapeQuery& query) const {
    // Kept apart because query.point is overwritten with the result, while the distances below
    // must be measured from the pointer.
    const Point tested = query.point;
    const double r = query.radius;
    // Negative insets widen the bounds by the radius, so a pointer just outside the edge still
    // counts.
    if (!platform::pointInRect(tested, platform::insetRect(hiddenBounds(), -r, -r)))
        return;
    if (query.modifierFlags & kTapeOutlineFirstFlag)
        rotatedRectPathTapePoint(query);
    // Only a tangent or radial hit ends the search here; after other results the snap points still
    // get their turn.
    if (query.found == kTapeFoundOvalTangent || query.found == kTapeFoundOvalRadial)
        return;
    std::optional<Point> candidate;
    // The first point within the radius wins, not the nearest, so side midpoints take precedence
    // over the centre on a very small rect.
    for (const Point p : {pointForKnob(2), pointForKnob(4), pointForKnob(5), pointForKnob(7), center}) {
        if (platform::length(p - tested) < r) {
            candidate = p;
            break;
        }
    }
    if (candidate) {
        query.found = VLTapeCursorSnapPoint;
    } else if (query.found != VLTapeCursorSnapPoint) {
        rotatedRectPathTapePoint(query);
        if (query.found != VLTapeCursorFree)
            return;
        // The angle handle comes last, when neither a snap point nor the outline was hit, and it
        // reports the whole size and angle.
        const Point handle = angleHandlePoint();
        if (platform::length(handle - tested) < r) {
            query.markInfo = {};
            query.markInfo[kTapeMarkWidth] = width;
            query.markInfo[kTapeMarkHeight] = height;
            query.markInfo[kTapeMarkAngleDegrees] = radiansToDegrees(angle);
            query.found = VLTapeCursorSizeAngle;
            query.point = handle;
        }
        return;
    }
    const Point chosen = candidate.value_or(Point{});
    // A point farther from the centre than the pointer is reported as a radius with its offset.
    // With the centre at (50, 50) and a midpoint at (100, 50), a pointer at (97, 50) gives width
    // 50 and height 0, while one at (103, 50) stays a plain snap point. The centre itself never
    // qualifies, its distance being zero.
    if (platform::length(chosen - center) > platform::length(tested - center)) {
        query.markInfo[kTapeMarkWidth] = chosen.x - center.x;
        query.markInfo[kTapeMarkHeight] = chosen.y - center.y;
        query.found = VLTapeCursorRadius;
    }
    query.point = chosen;
}

// Reports

bool VLDRotatedRect::supportsDimensionReport(std::int32_t code) const {
    // The range test relies on these report codes being consecutive, and it must match the cases
    // in dimensionReportAtResolution.
    return (code >= kReportCenter && code <= kReportRadians) || VLDPolygon::supportsDimensionReport(code);
}

std::vector<VLDPathReportValue> VLDRotatedRect::dimensionReportAtResolution(std::int32_t code,
                                                                            std::int64_t index,
                                                                            std::int32_t resolution) const {
    using Kind = VLDPathReportValue::Kind;
    switch (code) {
    case kReportCenter:
        return {{Kind::centerX, center.x}, {Kind::centerY, center.y}};
    case kReportPair:
        return {{Kind::pairX, center.x}, {Kind::pairY, center.y}};
    case kReportArea:
        // Area and perimeter use the rect's own sides, so turning it changes neither: 100 by 60
        // gives 6000 and 320 at any angle.
        return {{Kind::area, width * height}};
    case kReportPerimeter:
        return {{Kind::perimeter, 2 * (width + height)}};
    case kReportDegrees:
        return {{Kind::angleDegrees, radiansToDegrees(angle)}};
    case kReportRadians:
        return {{Kind::angleRadians, angle}};
    default:
        return VLDPolygon::dimensionReportAtResolution(code, index, resolution);
    }
}

// Outline figure

VLDOutlineFigure VLDRotatedRect::outlineFigure() const {
    // The rect runs from its corner along the width first, as the unreversed outline does; a gradient
    // would turn with the figure.
    if (arrow()->arrowIsOn() || patternIsOn() || gradientFillIsOn() ||
        (reversedPath() && strokedWithDashes()))
        return pathFigure();
    // At a quarter turn c is 0 and s is 1, so corner (10, 20) becomes origin (20, -10), and
    // turning that by the angle gives (10, 20) again.
    const double c = std::cos(angle), s = std::sin(angle);
    const Point corner = pointAtBezierIndex(*handlePath(), 0);
    // Corner 0 turned back by the angle about the drawing's origin; the figure's turn puts it in place.
    const Point turned{c * corner.x + s * corner.y, -s * corner.x + c * corner.y};
    VLDOutlineFigure figure;
    figure.kind = VLDOutlineFigure::Kind::rect;
    figure.origin = turned;
    figure.size = {width, height};
    figure.turn = VLDOutlineFigure::Turn{c, s};
    return figure;
}
