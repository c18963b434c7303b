// Fillets, unjoin and shaping of path graphics: each builds new geometry out of this path's segments
// and hands it back in new graphics.

#include "shapes/VLDBezier.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/SegmentShape.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDShapeRecognition.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "shapes/PathClassNames.h"

#include <algorithm>
#include <cmath>
#include <string_view>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Marker circles of fillets: thin and red, so they stand out from the drawing as construction marks.
constexpr double kMarkerLineWidth = 0.5;
// A closing segment this short is the remainder of a path closed by hand onto its start: no corner.
constexpr double kShortClosingSegment = 1.0;
// Subpaths whose ends lie this close join into one piece when unjoined.
constexpr double kUnjoinJoinDistance = 0.002;
// A rectangle or oval whose sides differ by less than this is a square or a circle.
constexpr double kSquareTolerance = 0.01;
// Shaping ends its closed curve at a segment that comes back this close to the start.
constexpr double kShapeClosingReach = 0.5;
// Where shaping puts the controls of its first and last half-segments.
constexpr double kShapeFirstControls[2] = {0.1667, 0.3333};
// These cut the half from 0.5 to 1 into thirds, 0.5 + 0.5 / 3 = 0.6667, just as the first pair
// does for 0 to 0.5. A straight half-segment therefore stays straight.
constexpr double kShapeLastControls[2] = {0.6667, 0.8333};

// Segment k of path.
SegmentList segmentsOf(const BezierPath& path) {
    // The list keeps path order, which the fillet and shaping code relies on to find neighbours. A
    // count of 0 gives an empty list, and the callers test for that.
    SegmentList segments;
    const int count = segmentCountOfPath(&path);
    for (int k = 0; k < count; ++k)
        segments.push_back(platform::make<VLDBezSegment>(&path, k));
    return segments;
}

// Reverses a copy, so the list it came from keeps its direction; the valid flag is carried over
// explicitly.
Ref<VLDBezSegment> reversedCopy(const VLDBezSegment& segment) {
    Ref<VLDBezSegment> copy = VLDBezSegment::segmentWithBezSegment(segment);
    copy->setSegValid(segment.segValid());
    copy->reverseSegment();
    return copy;
}

void appendSegments(BezierPath& path, const SegmentList& segments) {
    for (const Ref<VLDBezSegment>& segment : segments)
        segment->appendToPath(path);
}

// The pieces of a fillet but the last, appended to path.
void appendAllButLast(BezierPath& path, const SegmentList& pieces) {
    // The last piece is held back because it is what remains of the second segment, and the next
    // corner may still shorten it. Writing the test as i + 1 keeps an empty list from wrapping
    // around.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
        pieces[i]->appendToPath(path);
}

// A new graphic of a registered path class; null when the class is not registered as one.
Ref<VLDBezier> newPathGraphicOfClass(std::string_view name) {
    return platform::refCast<VLDBezier>(VLDArchiveClassRegistry::newObjectOfGraphicClass(name));
}

// A marker showing the circle of a fillet: factory attributes, a red hairline, no fill.
Ref<VLDGraphic> markerCircle(Point center, double radius, GraphicDocument* document) {
    const Ref<VLDBezier> circle = newPathGraphicOfClass(pathclass::kCircle);
    if (!circle)
        return nullptr;
    // The properties must be loaded before the style is dereferenced below.
    circle->loadNullProperties();
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*circle->graphicStyle());
    style->setLineColor(platform::Color::calibratedRGB(1, 0, 0));
    style->setLineWidth(kMarkerLineWidth);
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    circle->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    // The rectangle encloses the circle: center (10,5) with radius 2 gives origin (8,3) and size 4
    // by 4.
    circle->bezCreateWithRect(
        platform::makeRect(center.x - radius, center.y - radius, 2 * radius, 2 * radius));
    circle->invalidateBounds();
    circle->setGraphicDocument(document);
    return circle;
}

// graphic given its new path and the document of the graphic it was made from.
Ref<VLDBezier> withNewPath(Ref<VLDBezier> graphic, Ref<BezierPath> path, GraphicDocument* document) {
    // The graphic must not be null. It is changed in place and handed back, so callers pass a
    // fresh copy.
    graphic->setBezPath(std::move(path));
    graphic->invalidateBounds();
    graphic->setGraphicDocument(document);
    return graphic;
}

// What the corner walks of closed and open paths collect.
struct FilletWalk {
    double radius;
    std::int32_t type;
    bool addCircles;
    GraphicDocument* document;
    // Filled by fillet in the order the corners are rounded.
    std::vector<Ref<VLDGraphic>> circles;

    // The circles, then the rounded path.
    std::vector<Ref<VLDGraphic>> answer(Ref<VLDBezier> rounded) {
        // Moves the circles out of the walk, so it is called once, at the end.
        std::vector<Ref<VLDGraphic>> graphics = std::move(circles);
        graphics.push_back(std::move(rounded));
        return graphics;
    }

    // Rounds the corner where a runs into b. The pieces start with what is left of a and end with
    // what is left of b; an empty list means the corner could not be rounded and the caller keeps
    // both segments whole. The circle is recorded only for a rounded corner, since center is not
    // read otherwise, and it is skipped when its class is not registered.
    SegmentList fillet(const VLDBezSegment& a, const VLDBezSegment& b) {
        Point center;
        SegmentList pieces = a.filletWithSegment(b, radius, false, false, type, &center);
        if (!pieces.empty() && addCircles) {
            if (Ref<VLDGraphic> circle = markerCircle(center, radius, document))
                circles.push_back(std::move(circle));
        }
        return pieces;
    }
};

} // namespace

// Fillets

Ref<VLDGraphic> VLDBezier::filletWithGraphic(VLDGraphic& other, double radius, std::int32_t type,
                                             Point* circleCenter) {
    // Joins the two paths at the ends that meet, rounding the joint, and returns a new graphic
    // made from a copy of this one. Returns null when the other graphic is not a bezier or either
    // path has no segments.
    auto* second = dynamic_cast<VLDBezier*>(&other);
    if (!second)
        return nullptr;
    const SegmentList e = segmentsOf(*path), f = segmentsOf(*second->bezPath());
    const std::size_t g = e.size(), h = f.size();
    if (g == 0 || h == 0)
        return nullptr;
    // Swapping the two leaves the longer path as this one, so the cases below need not handle a
    // single segment against several. The swapped call has g above 1 and cannot swap again. The
    // result then copies the other graphic instead of this one.
    if (g == 1 && h > 1)
        return second->filletWithGraphic(*this, radius, type, circleCenter);

    const int meet = matchEnds(*path, *second->bezPath());
    // In these constants this path's end is named first and the other's second. Any other value is
    // handled as if this path's end met the joint.
    const bool startMeets = meet == kMatchedEndsStartStart || meet == kMatchedEndsStartEnd;
    SegmentList first, last;
    Ref<VLDBezSegment> a, b;
    bool flipA = false, flipB = false;
    // Here h is 1 as well, because the swap above took the other case. A segment from a
    // one-segment path is not turned here; its flip flag is set and filletWithSegment is left to
    // deal with its direction.
    if (g == 1) {
        a = e[0];
        b = f[0];
        flipA = flipB = true;
    } else if (h == 1) {
        if (startMeets) {
            // The other's single segment leads into this path's first.
            a = f[0];
            b = e[0];
            flipA = true;
            last.assign(e.begin() + 1, e.end());
        } else {
            a = e[g - 1];
            b = f[0];
            flipB = true;
            first.assign(e.begin(), e.end() - 1);
        }
    } else {
        // Both paths run through the joint head to tail: this one into it, the other out of it.
        if (startMeets) {
            // Reversing this path makes its start the joint. With three segments, first becomes e2
            // and e1 reversed, and a is e0 reversed. The unsigned k has to stop at 1, and element
            // 0 is taken separately anyway.
            for (std::size_t k = g - 1; k >= 1; --k)
                first.push_back(reversedCopy(*e[k]));
            a = reversedCopy(*e[0]);
        } else {
            first.assign(e.begin(), e.end() - 1);
            a = e[g - 1];
        }
        if (meet == kMatchedEndsStartStart || meet == kMatchedEndsEndStart) {
            b = f[0];
            last.assign(f.begin() + 1, f.end());
        } else {
            // The other path is entered from its end, so it is reversed too: with three segments b
            // is f2 reversed, and last holds f1 and then f0.
            b = reversedCopy(*f[h - 1]);
            for (std::size_t k = h - 1; k >= 1; --k)
                last.push_back(reversedCopy(*f[k - 1]));
        }
    }
    // When no fillet fits, the two segments are used as they are and the joint keeps its sharp
    // corner.
    SegmentList joint = a->filletWithSegment(*b, radius, flipA, flipB, type, circleCenter);
    if (joint.empty())
        joint = {a, b};

    const Ref<BezierPath> joined = BezierPath::path();
    appendSegments(*joined, first);
    appendSegments(*joined, joint);
    appendSegments(*joined, last);
    return withNewPath(copyAsClass(filletResultClass()), joined, graphicDocument());
}

// Changes this path in place, unlike the other fillets, which return new graphics. The path is
// left alone when it has fewer than two segments, already ends in a closing segment or gets no
// fillet.
void VLDBezier::filletStartToEndWithRadius(double radius, std::int32_t type, Point* center) {
    const SegmentList segments = segmentsOf(*path);
    const std::size_t count = segments.size();
    if (count < 2 || segments.back()->closeSeg())
        return;
    const SegmentList pieces =
        segments.back()->filletWithSegment(*segments.front(), radius, false, false, type, center);
    if (pieces.empty())
        return;
    const Ref<BezierPath> closed = BezierPath::path();
    // The new path starts inside the old last segment. With four segments it runs through the rest
    // of segment 3, the rounding and the rest of segment 0, then segments 1 and 2, which lead back
    // to where segment 3 began.
    appendSegments(*closed, pieces);
    appendSegments(*closed, SegmentList(segments.begin() + 1, segments.end() - 1));
    closed->closePath();
    setBezPath(closed);
    invalidateBounds();
}

// Rounds every corner it can, including the one at the start. For a triangle the new path holds
// the rounding of corner 0/1, the rest of segment 1, corner 1/2, the rest of segment 2 and corner
// 2/0; closePath then draws what is left of segment 0.
std::vector<Ref<VLDGraphic>> VLDBezier::closedPathFilletWithRadius(double radius, std::int32_t type,
                                                                   bool addCircles) const {
    const SegmentList segments = segmentsOf(*path);
    if (segments.size() < 2)
        return {};
    FilletWalk walk{radius, type, addCircles, graphicDocument(), {}};
    const Ref<BezierPath> rounded = BezierPath::path();
    // Segment 0's part after its corner with the last segment is drawn by the closing line; the part
    // kept aside is what that last corner is rounded against.
    Ref<VLDBezSegment> kept = segments[0];
    Ref<VLDBezSegment> running;
    if (SegmentList pieces = walk.fillet(*segments[0], *segments[1]); !pieces.empty()) {
        // This part of segment 0 is already shortened at its far end. Rounding the last corner
        // against the original segment would ignore what the first corner used up.
        kept = pieces.front();
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i)
            pieces[i]->appendToPath(*rounded);
        running = pieces.back();
    } else {
        running = segments[1];
    }
    for (std::size_t m = 2; m < segments.size(); ++m) {
        const VLDBezSegment& next = *segments[m];
        // A closing segment of length 0.4, for instance, is dropped, and the segment before it
        // meets the start directly.
        if (next.closeSeg() && next.computeSegmentLength() < kShortClosingSegment)
            break;
        if (SegmentList pieces = walk.fillet(*running, next); !pieces.empty()) {
            appendAllButLast(*rounded, pieces);
            // The remainder of this segment becomes the incoming side of the next corner, so two
            // roundings on one segment share its length.
            running = pieces.back();
        } else {
            running->appendToPath(*rounded);
            running = segments[m];
        }
    }
    // The last piece here is the remainder of segment 0, left out because the closing line covers
    // it.
    if (SegmentList pieces = walk.fillet(*running, *kept); !pieces.empty())
        appendAllButLast(*rounded, pieces);
    else
        running->appendToPath(*rounded);
    rounded->closePath();

    return walk.answer(withNewPath(copyAsClass(pathclass::kPath), rounded, graphicDocument()));
}

// Rounds the inner corners only, so three segments have two candidates and both ends of the path
// stay put. A single segment comes back unrounded in a new graphic.
std::vector<Ref<VLDGraphic>> VLDBezier::pathFilletWithRadius(double radius, std::int32_t type,
                                                             bool addCircles) const {
    const SegmentList segments = segmentsOf(*path);
    if (segments.empty())
        return {};
    FilletWalk walk{radius, type, addCircles, graphicDocument(), {}};
    const Ref<BezierPath> rounded = BezierPath::path();
    Ref<VLDBezSegment> running = segments[0];
    for (std::size_t o = 1; o < segments.size(); ++o) {
        if (SegmentList pieces = walk.fillet(*running, *segments[o]); !pieces.empty()) {
            appendAllButLast(*rounded, pieces);
            running = pieces.back();
        } else {
            running->appendToPath(*rounded);
            running = segments[o];
        }
    }
    // The loop appends a segment only once its far corner is settled, so the final one is still
    // pending here.
    running->appendToPath(*rounded);

    return walk.answer(withNewPath(copyAsClass(pathclass::kPath), rounded, graphicDocument()));
}

// Unjoin

bool VLDBezier::canUnjoin() const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    const int count = drawn ? drawn->elementCount() : 0;
    if (count <= 4)
        return false;
    // Looks for a move with at least two elements before it and three from it onwards. With 5
    // elements only index 2 is tested.
    for (int i = 2; i <= count - 3; ++i) {
        if (drawn->elementAt(i) == PathElement::moveTo)
            return true;
    }
    return false;
}

namespace {

// One piece of a path being unjoined, copied from element first on; next is where the following piece
// starts. An empty path for a piece that starts on two closes.
struct UnjoinPiece {
    Ref<BezierPath> path;
    int next = 0;
    // Chooses between the line, circle and rectangle tests and the oval test in unjoinGraphicPath.
    bool anyCurve = false;
};

// The piece always moves next beyond first, which is what ends the caller's loop. First must be a
// valid element index. When the elements run out, next keeps the count it is given here.
UnjoinPiece unjoinPieceAt(const BezierPath& drawn, int first) {
    const int count = drawn.elementCount();
    UnjoinPiece piece{BezierPath::path(), count};
    if (drawn.elementAt(first) == PathElement::closePath) {
        if (first + 1 >= count || drawn.elementAt(first + 1) == PathElement::closePath) {
            piece.next = std::min(first + 2, count);
            return piece;
        }
        ++first;
    }
    const Point start = drawn.elementEndPoint(first);
    piece.path->moveTo(start);
    Point last = start;
    for (int j = first + 1; j < count; ++j) {
        Point points[3];
        switch (drawn.elementAt(j, points)) {
        case PathElement::moveTo:
            // A move that barely leaves the last point does not split the path: from (10,10) to
            // (10.001,10) is 0.001, so the move is dropped and the piece goes on.
            if (distanceBetweenPoints(points[0], last) > kUnjoinJoinDistance) {
                piece.next = j;
                return piece;
            }
            break;
        case PathElement::lineTo:
        case PathElement::curveTo: {
            const PathElement kind = drawn.elementAt(j);
            piece.path->appendElement(kind, points);
            piece.anyCurve = piece.anyCurve || kind == PathElement::curveTo;
            last = drawn.elementEndPoint(j);
            // Coming back to the start ends the piece even without a close.
            if (distanceBetweenPoints(last, start) <= kUnjoinJoinDistance) {
                // A close right after the return draws nothing more but keeps the piece a closed
                // shape, as shape recognition wants it.
                piece.next = j + 1;
                if (piece.next < count && drawn.elementAt(piece.next) == PathElement::closePath) {
                    piece.path->closePath();
                    ++piece.next;
                }
                return piece;
            }
            break;
        }
        case PathElement::closePath:
            piece.path->closePath();
            piece.next = j + 1;
            return piece;
        }
    }
    return piece;
}

bool nearlySquare(const platform::Rect& rect) {
    return std::fabs(rect.size.width - rect.size.height) < kSquareTolerance;
}

} // namespace

// Makes a graphic for each drawn piece with at least two elements, as a copy of this one in the
// simplest class that fits, and leaves this path unchanged.
std::vector<Ref<VLDGraphic>> VLDBezier::unjoinGraphicPath() {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (!drawn)
        return {};
    std::vector<Ref<VLDGraphic>> graphics;
    // A shape made in rect, or null when its class is not registered.
    auto shapeInRect = [&](std::string_view name, const platform::Rect& rect) -> Ref<VLDBezier> {
        // Creating an object and discarding it only tests that the class is registered before this
        // graphic is copied to it.
        if (!newPathGraphicOfClass(name))
            return nullptr;
        Ref<VLDBezier> shape = copyAsClass(name);
        shape->bezCreateWithRect(rect);
        return shape;
    };
    auto withPath = [&](std::string_view name, Ref<BezierPath> piecePath) -> Ref<VLDBezier> {
        if (!newPathGraphicOfClass(name))
            return nullptr;
        Ref<VLDBezier> shape = copyAsClass(name);
        shape->setBezPath(std::move(piecePath));
        return shape;
    };
    for (int i = 0; i < drawn->elementCount();) {
        UnjoinPiece piece = unjoinPieceAt(*drawn, i);
        i = piece.next;
        const int elements = piece.path->elementCount();
        if (elements < 2)
            continue;
        Ref<VLDBezier> made;
        platform::Rect found;
        // Two elements make a line. Four to six are tested as a rectangle: a move, three lines and
        // a close count as 5. Three, or more than six, are tested as a circle built from short
        // lines. Whatever fails its test or lacks its class falls through to a plain path.
        if (!piece.anyCurve) {
            if (elements == 2)
                made = withPath(pathclass::kLine, piece.path);
            else if ((elements == 3 || elements > 6) && checkForShortSegmentCircle(*piece.path, &found))
                made = shapeInRect(pathclass::kCircle, found);
            else if (elements >= 4 && elements <= 6 && checkForRectangle(*piece.path, &found))
                made = shapeInRect(nearlySquare(found) ? pathclass::kSquare : pathclass::kRectangle, found);
            if (!made)
                made = withPath(pathclass::kPath, piece.path);
        } else if (checkForOval(*piece.path, &found)) {
            made = shapeInRect(nearlySquare(found) ? pathclass::kCircle : pathclass::kOval, found);
        }
        if (!made)
            made = withPath(kClassName, piece.anyCurve ? promoteToCurved(piece.path) : piece.path);
        made->invalidateBounds();
        made->setGraphicDocument(graphicDocument());
        graphics.push_back(made);
    }
    return graphics;
}

// Shaping

std::vector<Ref<VLDGraphic>> VLDBezier::shapePathWithFactor(double factor) {
    if (VLDBezSegment::pathEffectivelyClosed(path.get()))
        return {shapeClosedPath(*path, factor)};
    const SegmentList segments = segmentsOf(*path);
    if (segments.empty())
        return {};
    const Ref<BezierPath> shaped = BezierPath::path();
    const VLDBezSegment& head = *segments.front();
    shaped->moveTo(head.start());
    shaped->curveTo(head.evalAtPercentAlong(0.5), head.evalAtPercentAlong(kShapeFirstControls[0]),
                    head.evalAtPercentAlong(kShapeFirstControls[1]));
    for (std::size_t k = 1; k < segments.size(); ++k) {
        const VLDBezSegment& previous = *segments[k - 1];
        const VLDBezSegment& segment = *segments[k];
        // Each joint becomes a curve between the midpoints of its two segments; curveTo takes the
        // end point first, then the controls. For (0,0) to (10,0) to (10,10) and factor 0.2 it
        // runs from (5,0) to (10,5) with controls (8,0) and (10,2). A factor near 0 pulls both
        // controls to the corner; at 0.5 they reach the midpoints and cut it straight.
        shaped->curveTo(segment.evalAtPercentAlong(0.5), previous.evalAtPercentAlong(1 - factor),
                        segment.evalAtPercentAlong(factor));
    }
    const VLDBezSegment& tail = *segments.back();
    shaped->curveTo(tail.end(), tail.evalAtPercentAlong(kShapeLastControls[0]),
                    tail.evalAtPercentAlong(kShapeLastControls[1]));

    return {withNewPath(copyAsClass(kClassName), shaped, graphicDocument())};
}

Ref<VLDGraphic> VLDBezier::shapeClosedPath(const BezierPath& source, double factor) {
    const SegmentList segments = segmentsOf(source);
    // Too short to shape: the caller gets this very graphic, retained, and not a copy.
    if (segments.size() < 2)
        return Ref<VLDGraphic>::retaining(this);
    const Ref<BezierPath> shaped = BezierPath::path();
    const auto curveInto = [&](const VLDBezSegment& previous, const VLDBezSegment& segment) {
        shaped->curveTo(segment.evalAtPercentAlong(0.5), previous.evalAtPercentAlong(1 - factor),
                        segment.evalAtPercentAlong(factor));
    };
    const VLDBezSegment& head = *segments.front();
    shaped->moveTo(head.evalAtPercentAlong(0.5));
    // Declared outside the loop because the index of the closing segment is needed after it.
    std::size_t g = 1;
    for (; g < segments.size(); ++g) {
        const VLDBezSegment& segment = *segments[g];
        const bool closing = segment.closeSeg() ||
                             distanceBetweenPoints(segment.end(), head.start()) < kShapeClosingReach ||
                             g + 1 == segments.size() || !segment.segValid();
        if (closing)
            break;
        curveInto(*segments[g - 1], segment);
    }
    const VLDBezSegment* previous = segments[g - 1].get();
    // An invalid closing segment is skipped, and the segment before it curves straight into the
    // head.
    if (g < segments.size() && segments[g]->segValid()) {
        curveInto(*previous, *segments[g]);
        previous = segments[g].get();
    }
    // Ends at the head's midpoint, where the path began, so the close adds no visible edge. A
    // triangle gives three curves.
    curveInto(*previous, head);
    shaped->closePath();

    return withNewPath(copyAsClass(kClassName), shaped, graphicDocument());
}

// Gives callers outside these helpers the same marker; null when the circle class is not
// registered.
Ref<VLDGraphic> VLDBezier::filletMarkerCircle(Point center, double radius, GraphicDocument* document) {
    return markerCircle(center, radius, document);
}
