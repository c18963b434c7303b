/*
 * Draws, edits, snaps and stores block arrows from two fractions, tip and base. Points are worked
 * out once for a right arrow in unit coordinates, and arrowPoint turns them into the page rect for
 * the actual direction; arrowCoordinates goes back the other way when a knob is dragged. The
 * outline is built from the fractions when bezCreateWithRect runs, so a changed fraction shows
 * only after that call, which resizeByMovingKnob makes itself. Variants reuse the outline walk and
 * replace the head through drawTipForPath, or pass seven vertices of their own.
 */
#include "shapes/chart/VLDFatArrow.h"

#include "shapes/PathGuides.h"

#include "attributes/VLDHandleTheme.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicController.h"
#include "model/GraphicGridPair.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The right arrow's outline in arrow coordinates: tail corner, inner corner, first back corner, apex,
// second back corner, inner corner, tail corner.
constexpr std::size_t kFatArrowVertices = 7;
// Indexes into the seven-vertex list. bezCreateArrowOutline calls the head hook at the first back
// corner and leaves the apex and second back corner to it, so these must follow any change in the
// vertex order.
constexpr std::size_t kFatArrowFirstBackCorner = 2;
constexpr std::size_t kFatArrowApex = 3;
constexpr std::size_t kFatArrowSecondBackCorner = 4;

// With t = 0.3 and b = 0.4 the shaft runs from c = 0.3 to 0.7 and ends at a = 0.7, where the
// head's back corners lie at c = 0 and 1. The order goes once round the shape, so the walk can
// start at any vertex and wrap.
std::array<Point, kFatArrowVertices> fatArrowLocalOutline(double t, double b) {
    return {{{0, (1 - b) / 2},
             {1 - t, (1 - b) / 2},
             {1 - t, 0},
             {1, 0.5},
             {1 - t, 1},
             {1 - t, (1 + b) / 2},
             {0, (1 + b) / 2}}};
}

// Which of the right arrow's vertices each direction's outline starts at, so that every direction starts
// where its stored outlines always have.
std::size_t fatArrowFirstVertex(VLDFatArrow::ArrowDirection direction) {
    // With fractions between 0 and 1 the start is the shaft corner with the smallest page x and y:
    // the down arrow's vertex 6, (0, (1 + b) / 2), lands at the left of its top edge. No direction
    // may start at vertex 3 or 4, because the head hook draws those and the path would begin
    // inside the head.
    switch (direction) {
    case VLDFatArrow::ArrowDirection::right:
        return 0;
    case VLDFatArrow::ArrowDirection::down:
        return 6;
    case VLDFatArrow::ArrowDirection::left:
        return 5;
    case VLDFatArrow::ArrowDirection::up:
        return 1;
    }
    // Reached only by a value outside the four directions.
    return 0;
}

// The curved heads' snapping points in their order. Stored lists kept a fifth slot that held no point of
// the shape (it snapped to the drawing's origin): it is left out.
enum class CurvedHeadPoint {
    firstEnd,
    secondEnd,
    tailFar,
    tailNear,
    innerNear,
    innerFar,
    shaftNear,
    shaftFar,
    backCentre,
    backNear,
    backFar
};
// The position in this array is the index that curvedSnappingPointAtIndex takes, so reordering it
// changes which point an index means.
constexpr std::array kCurvedHeadPoints = {
    CurvedHeadPoint::firstEnd,  CurvedHeadPoint::secondEnd, CurvedHeadPoint::tailFar,
    CurvedHeadPoint::tailNear,  CurvedHeadPoint::innerNear, CurvedHeadPoint::innerFar,
    CurvedHeadPoint::shaftNear, CurvedHeadPoint::shaftFar,  CurvedHeadPoint::backCentre,
    CurvedHeadPoint::backNear,  CurvedHeadPoint::backFar};

} // namespace

// One table serves both reading and writing, which keeps the keys and the fields they belong to
// the same in both directions.
std::span<const VLDStoredField<VLDFatArrow>> VLDFatArrow::storedFields() {
    using Field = VLDStoredField<VLDFatArrow>;
    // Stored fractions are kept as written (the outline stays finite for any finite value); one that is
    // no finite number, or so large that the outline would overflow, is refused and the fraction stays.
    static constexpr Field table[] = {
        Field::real(kTipKey, &VLDFatArrow::tip)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::refused),
        Field::real(kBaseKey, &VLDFatArrow::base)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::refused),
    };
    return table;
}

// The fractions are private to this class, so they are added after the base class has made the
// copy. They are set directly, without rebuilding the outline here.
Ref<VLDGraphic> VLDFatArrow::copy() const {
    const Ref<VLDGraphic> copied = VLDRectGraphic::copy();
    if (auto* arrow = dynamic_cast<VLDFatArrow*>(copied.get())) {
        arrow->tip = tip;
        arrow->base = base;
    }
    return copied;
}

std::optional<std::string> VLDFatArrow::aParameterName() const {
    return localizedAppString("Tip");
}

std::optional<std::string> VLDFatArrow::bParameterName() const {
    return localizedAppString("Base");
}

// Takes the fractions from any fat arrow, whatever its direction or head, so they survive a change
// between such classes. Any other shape leaves the current fractions alone.
void VLDFatArrow::initWithVLDRectGraphic(const VLDRectGraphic& other) {
    VLDRectGraphic::initWithVLDRectGraphic(other);
    if (const auto* arrow = dynamic_cast<const VLDFatArrow*>(&other)) {
        tip = arrow->tip;
        base = arrow->base;
    }
}

// Arrow coordinates

Point VLDFatArrow::arrowPoint(const Rect& r, double a, double c) const {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // Page y grows downwards. In a rect at (10, 20), 100 wide and 50 high, the apex (1, 0.5) lands
    // at (110, 45) for right, (60, 70) for down, (10, 45) for left and (60, 20) for up. Since a
    // follows the arrow's axis, tip is a share of the width for right and left but of the height
    // for down and up.
    switch (arrowDirection()) {
    case ArrowDirection::right:
        return {x + a * w, y + c * h};
    case ArrowDirection::down:
        return {x + (1 - c) * w, y + a * h};
    case ArrowDirection::left:
        return {x + (1 - a) * w, y + (1 - c) * h};
    case ArrowDirection::up:
        return {x + c * w, y + (1 - a) * h};
    }
    return r.origin;
}

// The exact inverse of arrowPoint, so a change to one switch needs the matching change in the
// other. In a rect at (10, 20) of 100 by 50, a down arrow reads (35, 60) as u = 0.25, v = 0.8 and
// gives a = 0.8, c = 0.75. Points outside the rect give values below 0 or above 1; the callers
// clamp them.
std::optional<Point> VLDFatArrow::arrowCoordinates(const Rect& r, Point p) const {
    const double w = r.size.width, h = r.size.height;
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones, before the divisions below.
    if (!(w > 0) || !(h > 0))
        return std::nullopt;
    const double u = (p.x - r.origin.x) / w, v = (p.y - r.origin.y) / h;
    switch (arrowDirection()) {
    case ArrowDirection::right:
        return Point{u, v};
    case ArrowDirection::down:
        return Point{v, 1 - u};
    case ArrowDirection::left:
        return Point{1 - u, 1 - v};
    case ArrowDirection::up:
        return Point{1 - v, u};
    }
    return std::nullopt;
}

// True where c = 0 lies at the larger page coordinate: the bottom for left, the right side for
// down. A left arrow with base 0.4 therefore asks for c = 0.7 where a right arrow asks for 0.3,
// and both get the shaft's upper side.
bool VLDFatArrow::sidesSwapped() const {
    const ArrowDirection direction = arrowDirection();
    return direction == ArrowDirection::left || direction == ArrowDirection::down;
}

// Outline

void VLDFatArrow::bezCreateWithRect(const Rect& rect) {
    bezCreateArrowOutline(rect, fatArrowLocalOutline(tip, base), true);
}

void VLDFatArrow::bezCreateArrowOutline(const Rect& rect, const std::array<Point, kFatArrowVertices>& local,
                                        bool withHead) {
    const std::size_t first = fatArrowFirstVertex(arrowDirection());
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    for (std::size_t k = 0; k < kFatArrowVertices; ++k) {
        const std::size_t i = (k + first) % kFatArrowVertices;
        const Point p = arrowPoint(rect, local[i].x, local[i].y);
        // The hook has already drawn these two vertices when the walk reaches them; adding them
        // again would put straight lines over a curved head.
        const bool drawnByHead = withHead && (i == kFatArrowApex || i == kFatArrowSecondBackCorner);
        if (k == 0)
            outline->moveTo(p);
        else if (!drawnByHead)
            outline->lineTo(p);
        // The hook continues from the path's current point, so it runs only after this corner has
        // been added.
        if (withHead && i == kFatArrowFirstBackCorner) {
            Point corner = p;
            drawTipForPath(*outline, rect, &corner);
        }
    }
    setClosedOutline(outline);
    setValidDefiningRect(rect);
}

// The incoming value of corner is not read; it only carries the second back corner out.
void VLDFatArrow::drawTipForPath(platform::BezierPath& path, const Rect& rect, Point* corner) const {
    path.lineTo(arrowPoint(rect, 1, 0.5));
    *corner = arrowPoint(rect, 1 - tip, 1);
    path.lineTo(*corner);
}

void VLDFatArrow::drawCurvedTipForPath(platform::BezierPath& path, const Rect& rect, Point* corner,
                                       CurvedHead head) const {
    // Each head is two curves that mirror one another across the axis. The end point comes first
    // in curveTo, followed by the two controls. With tip 0.3 the flame's controls all lie at a =
    // 0.85.
    const double back = 1 - tip, middle = 1 - tip / 2;
    const Point apex = arrowPoint(rect, 1, 0.5);
    *corner = arrowPoint(rect, back, 1);
    if (head == CurvedHead::flame) {
        // S-curves whose controls lie on the line halfway along the head.
        path.curveTo(apex, arrowPoint(rect, middle, 0), arrowPoint(rect, middle, 1.0 / 3));
        path.curveTo(*corner, arrowPoint(rect, middle, 2.0 / 3), arrowPoint(rect, middle, 1));
    } else {
        // A dome pulled out to the rect's corners at the pointed end.
        path.curveTo(apex, arrowPoint(rect, 1, 0), apex);
        path.curveTo(*corner, apex, arrowPoint(rect, 1, 1));
    }
}

// The nose's edges are ordinary vertices 2 to 4 of this list, so the head hook is switched off;
// otherwise it would draw a full-width head over them.
void VLDFatArrow::bezCreateNoseWithRect(const Rect& rect) {
    const double t = tip, b = base;
    bezCreateArrowOutline(
        rect,
        {{{0, 0}, {1 - t, 0}, {1 - t, (1 - b) / 2}, {1, 0.5}, {1 - t, (1 + b) / 2}, {1 - t, 1}, {0, 1}}},
        false);
}

// Knobs

Point VLDFatArrow::pointForArrowKnob(std::int64_t knob) const {
    // With the default fractions the knobs sit at (0.7, 0.3), (0.7, 0) and (0, 0.3) in arrow
    // coordinates. They stay on the c = 0 side, so on a left arrow they appear along the lower
    // half. Any other number gives the rect's origin.
    const Rect r = hiddenBounds();
    switch (knob) {
    case kInnerKnob:
        return arrowPoint(r, 1 - tip, (1 - base) / 2);
    case kTipKnob:
        return arrowPoint(r, 1 - tip, 0);
    case kBaseKnob:
        return arrowPoint(r, 0, (1 - base) / 2);
    default:
        return r.origin;
    }
}

Point VLDFatArrow::pointForKnob(std::int64_t knob) const {
    return knob > kKnobBottomRight ? pointForArrowKnob(knob) : VLDRectGraphic::pointForKnob(knob);
}

// The fraction knobs are tried before the rect's own, because they can lie on top of them: with
// base 1 the base knob sits on a corner of the rect and could not be picked otherwise. Where the
// inner and tip knobs meet, the inner one wins.
std::int64_t VLDFatArrow::knobUnderPoint(Point point) const {
    for (const std::int64_t knob : {kInnerKnob, kTipKnob, kBaseKnob})
        if (parameterHandleHit(point, pointForArrowKnob(knob)))
            return knob;
    return graphicKnobUnderPoint(point);
}

void VLDFatArrow::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
    const GraphicController* controller = graphicController();
    // An arrow without a controller is drawn as if its window were the main one.
    const Ref<const platform::Color> color =
        handleThemeColor(kUIColorControlLine, !controller || controller->windowIsMain());
    for (const std::int64_t knob : {kInnerKnob, kTipKnob, kBaseKnob})
        drawHandleAtPoint(context, pointForArrowKnob(knob), *color);
}

// The head's back line is at a = 1 - tip, so a point at a = 0.8 gives tip 0.2. A point beyond the
// tail gives 1, one beyond the apex 0.
void VLDFatArrow::setTipFromKnobPoint(Point p) {
    if (const std::optional<Point> local = arrowCoordinates(hiddenBounds(), p))
        tip = std::abs(1 - std::clamp(local->x, 0.0, 1.0));
}

// The knob lies on the shaft's near side at c = (1 - base) / 2, hence base = 1 - 2c: c = 0.2 gives
// 0.6. Clamping at 0.5 stops the drag at the axis with base 0, so the shaft does not grow again on
// the other side.
void VLDFatArrow::setBaseFromKnobPoint(Point p) {
    if (const std::optional<Point> local = arrowCoordinates(hiddenBounds(), p))
        base = std::abs(1 - 2 * std::clamp(local->y, 0.0, 0.5));
}

std::int64_t VLDFatArrow::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (knob <= kKnobBottomRight)
        return VLDRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    if (knob > kBaseKnob)
        return knob;
    // Taken before the fractions change, since the real move is measured from here at the end.
    const Point old = pointForArrowKnob(knob);
    Point snapped = *vector;
    GraphicGridPair* grid = graphicGridPair();
    const Point p = grid ? grid->snapVectorPointer(&snapped, old, *this, modifierFlags) : old + *vector;
    const bool command = (modifierFlags & platform::kCommandKeyFlag) != 0;
    const bool control = (modifierFlags & platform::kControlKeyFlag) != 0;
    // Modifiers matter only for the inner knob. With neither key both fractions follow, with
    // Command only the tip, and with Control, or both keys together, only the base.
    if (knob == kBaseKnob || (knob == kInnerKnob && !(command && !control)))
        setBaseFromKnobPoint(p);
    if (knob == kTipKnob || (knob == kInnerKnob && !control))
        setTipFromKnobPoint(p);
    // The outline must follow the new fractions, and the move reported is the knob's own. For a
    // right arrow of 100 by 50 without a grid, dragging the tip knob from a = 0.7 by (10, 15)
    // makes tip 0.2 and returns (10, 0), since that knob stays on the edge.
    bezCreateWithRect(hiddenBounds());
    *vector = pointForArrowKnob(knob) - old;
    return knob;
}

// Snapping

void VLDFatArrow::tapePoint(TapeQuery& query) const {
    // The query is changed in place, so the original is kept and restored before the outline is
    // searched; a failed search of the rect then leaves nothing behind.
    const TapeQuery asked = query;
    VLDRectGraphic::tapePoint(query);
    if (query.found != kTapeCursorStatePlain)
        return;
    query = asked;
    bezPathTapePoint(query);
}

bool VLDFatArrow::loadOrientWithIndex(std::size_t index, Point* a, Point* b) const {
    snappingLineAtIndex(index == 1 ? 8 : 7, a, b);
    return true;
}

void VLDFatArrow::snappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    if (index < 4 || index > 8) {
        boundsSnappingLineAtIndex(index > 8 ? 0 : index, a, b);
        return;
    }
    const Rect r = snappingBounds();
    const double t = tip, lo = (1 - base) / 2, hi = (1 + base) / 2;
    // Lines are numbered by their place on the page: where the direction turns the near side far, the
    // far side's line takes the near one's number.
    const auto side = [this](double c) { return sidesSwapped() ? 1 - c : c; };
    switch (index) {
    case 4:
        *a = arrowPoint(r, 0, side(lo)), *b = arrowPoint(r, 1 - t, side(lo));
        return;
    case 5:
        *a = arrowPoint(r, 0, side(hi)), *b = arrowPoint(r, 1 - t, side(hi));
        return;
    case 6:
        *a = arrowPoint(r, 1 - t, side(1)), *b = arrowPoint(r, 1 - t, side(0));
        return;
    case 7:
        *a = arrowPoint(r, 1 - t, side(0)), *b = arrowPoint(r, 1, 0.5);
        return;
    // The range check above leaves only 8 for this case.
    default:
        *a = arrowPoint(r, 1 - t, side(1)), *b = arrowPoint(r, 1, 0.5);
        return;
    }
}

void VLDFatArrow::noseSnappingLineAtIndex(std::size_t index, Point* a, Point* b) const {
    if (index < 4 || index > 6) {
        boundsSnappingLineAtIndex(index > 6 ? 0 : index, a, b);
        return;
    }
    const Rect r = snappingBounds();
    const auto side = [this](double c) { return sidesSwapped() ? 1 - c : c; };
    const double back = 1 - tip;
    if (index == 4) {
        *a = arrowPoint(r, back, side(1)), *b = arrowPoint(r, back, side(0));
        return;
    }
    *a = arrowPoint(r, back, side(index == 5 ? (1 - base) / 2 : (1 + base) / 2));
    *b = arrowPoint(r, 1, 0.5);
}

std::size_t VLDFatArrow::curvedNSnappingPoints() const {
    return kCurvedHeadPoints.size();
}

Point VLDFatArrow::curvedSnappingPointAtIndex(std::size_t index) const {
    const Rect r = hiddenBounds();
    if (index >= kCurvedHeadPoints.size())
        return {0, 0};
    const CurvedHeadPoint& point = kCurvedHeadPoints[index];
    const ArrowDirection direction = arrowDirection();
    // The list is numbered by the place on the page: where the direction runs against the page's x or y,
    // the ends of the axis change places; where it turns the near side far, so do the pairs across it.
    const bool endsSwapped = direction == ArrowDirection::left || direction == ArrowDirection::up;
    const auto side = [this](double c) { return sidesSwapped() ? 1 - c : c; };
    const double t = tip, b = base;
    switch (point) {
    case CurvedHeadPoint::firstEnd:
        return arrowPoint(r, endsSwapped ? 1 : 0, 0.5);
    case CurvedHeadPoint::secondEnd:
        return arrowPoint(r, endsSwapped ? 0 : 1, 0.5);
    case CurvedHeadPoint::tailFar:
        return arrowPoint(r, 0, side((1 + b) / 2));
    case CurvedHeadPoint::tailNear:
        return arrowPoint(r, 0, side((1 - b) / 2));
    case CurvedHeadPoint::innerNear:
        return arrowPoint(r, 1 - t, side((1 - b) / 2));
    case CurvedHeadPoint::innerFar:
        return arrowPoint(r, 1 - t, side((1 + b) / 2));
    case CurvedHeadPoint::shaftNear:
        // Halfway along the shaft, which ends at 1 - t: a = 0.35 for the default tip.
        return arrowPoint(r, (1 - t) / 2, side((1 - b) / 2));
    case CurvedHeadPoint::shaftFar:
        return arrowPoint(r, (1 - t) / 2, side((1 + b) / 2));
    case CurvedHeadPoint::backCentre:
        return arrowPoint(r, 1 - t, 0.5);
    case CurvedHeadPoint::backNear:
        return arrowPoint(r, 1 - t, side(0));
    case CurvedHeadPoint::backFar:
        return arrowPoint(r, 1 - t, side(1));
    }
    return {0, 0};
}

std::size_t VLDFatArrow::nSnappingPoints() const {
    const std::size_t withCenter = VLDBezierSnapPoints(*this).midPointSnappingPoints();
    // The helper's count includes the centre, which snappingPointAtIndex leaves out. The test for
    // zero keeps the unsigned subtraction from wrapping to a huge count.
    return withCenter > 0 ? withCenter - 1 : 0;
}

// Property list

PlistValue VLDFatArrow::propertyListRepresentation() const {
    PlistValue written = VLDRectGraphic::propertyListRepresentation();
    // Adds the fractions to the dictionary the base class has filled, so its representation has to
    // be a dictionary.
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDFatArrow::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRectGraphic::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
