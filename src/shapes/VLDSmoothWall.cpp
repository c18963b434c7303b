// The smooth wall's pieces, its trimmed edges, outline, fill, gradient paths and handle drags.

#include "shapes/VLDSmoothWall.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezIntersection.h"
#include "geometry/VLDIntersectionSpec.h"
#include "geometry/VLDMouseTrail.h"
#include "shapes/VLDSmoothHandleRules.h"
#include "shapes/VLDWallInteriorSpec.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"
#include "platform/View.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Used by defaultArchBox in place of a size whose width is zero.
constexpr platform::Size kArchSampleSize{140, 75};
// Master segments: long enough to be cut into eighths, long enough to keep whole, or dropped.
constexpr double kSubdividedMasterLength = 0.9;
constexpr double kKeptMasterLength = 0.01;
// An eighth is cut finer while its edges stray more than this share of the thickness, or its chords
// vary in pinch by more than this ratio, unless it is already this pinched.
constexpr double kMostThicknessVariation = 0.0007;
// Compares an eighth's greatest pinch with its overall pinch: a greatest pinch of 3 over an
// overall 1.8 gives about 1.67 and asks for a finer cut, while 3 over 2.5 gives 1.2 and does not.
constexpr double kMostPinchRatio = 1.5;
// An eighth pinched between 7 and 12 may still be cut finer, so only those smaller cuts that
// themselves measure 7 or more join the pinched run. From 12 on the eighth joins the run without
// further cutting.
constexpr double kSubdivisionPinchLimit = 12;
// From this pinch on a piece is pinched: its edges are replaced by its run's pinch segment.
constexpr double kPinchedPiece = 7;
constexpr int kExaminationDivisions = 23;
// Trimming: fractions this close to a piece's ends keep or skip the piece whole.
constexpr double kTrimLow = 0.02;
constexpr double kTrimHigh = 0.98;
// First best distance in the second search of each edge method. A measured piece replaces it at
// once; if no piece is measured, the search keeps its default index and fraction.
constexpr double kFarAway = 1e6;

// Relies on the corner codes from half back to dot arrow being consecutive. A code outside the
// range adds no gradient corner and leaves the first left edge piece untrimmed.
bool inCornerRange(std::int32_t code) {
    return code >= kWallCornerHalfBack && code <= kWallCornerDotArrow;
}

// An index off either end of the path answers false, so callers may ask about a neighbouring
// element without checking the range first.
bool smoothWallIsCurve(const BezierPath& path, int index) {
    return index >= 0 && index < path.elementCount() && path.elementAt(index) == PathElement::curveTo;
}

// Looks at the edge's four defining points, not at the curve between them. The square reaches half
// to each side of its centre, so with half 10 around (0, 0) a control point at (10, -10) still
// counts.
bool edgeTouchesSquare(const VLDBezSegment& edge, Point centre, double half) {
    const auto inside = [&](Point p) {
        return std::abs(p.x - centre.x) <= half && std::abs(p.y - centre.y) <= half;
    };
    return inside(edge.start()) || inside(edge.end()) || inside(edge.control1()) || inside(edge.control2());
}

// Changes the end of a path whose last element is a move or a line. An empty path, or one ending
// in a curve or a close, stays as it is. The point is given three times to fill the array, though
// these elements use only the first.
void moveLastPointTo(BezierPath& path, Point p) {
    const int last = path.elementCount() - 1;
    if (last < 0)
        return;
    const PathElement kind = path.elementAt(last);
    if (kind != PathElement::moveTo && kind != PathElement::lineTo)
        return;
    const Point points[3] = {p, p, p};
    path.setAssociatedPoints(last, points);
}

} // namespace

Ref<VLDGraphic> VLDSmoothWall::makeGraphicOfSameClass() const {
    return platform::make<VLDSmoothWall>();
}

std::string VLDSmoothWall::typeNameForMenu() {
    return localizedAppString("Smooth Wall");
}

// Builds an arch from two curves. In a 140 by 75 box at the origin the nodes are (0, 75), (70, 0)
// and (140, 75). The controls beside the middle node lie at y 0, a third of the width to either
// side, which makes that joint smooth from the start.
Ref<VLDGraphic> VLDSmoothWall::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDSmoothWall> wall = platform::make<VLDSmoothWall>();
    const Rect box = wall->defaultArchBox(bounds);
    const double x = box.origin.x;
    const double y = box.origin.y;
    const double w = box.size.width;
    const double h = box.size.height;
    const Ref<BezierPath> centre = BezierPath::path();
    // curveTo takes the end point first and then the two controls, while elementAt and
    // setAssociatedPoints use the order control, control, end.
    centre->moveTo({x, y + h});
    centre->curveTo({x + w / 2, y}, {x, y + h / 2}, {x + w / 6, y});
    centre->curveTo({x + w, y + h}, {x + 5 * w / 6, y}, {x + w, y + h / 2});
    wall->setBezPath(centre);
    wall->invalidateBounds();
    return wall;
}

Rect VLDSmoothWall::defaultArchBox(const Rect& bounds) const {
    Rect r = bounds;
    // Only a zero width brings in the sample size, and it replaces the height as well.
    if (r.size.width == 0)
        r.size = kArchSampleSize;
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // The box shrinks by half the line width on every side, so the line's outer half stays within
    // the bounds. A 10 wide line turns 140 by 75 into 130 by 65.
    const double inset = style && style->drawsLine() ? style->lineWidth() / 2 : 0;
    return {{r.origin.x + inset, r.origin.y + inset}, {r.size.width - 2 * inset, r.size.height - 2 * inset}};
}

int VLDSmoothWall::pathConstraint() const {
    return kVLDPathConstraintContinuous;
}

bool VLDSmoothWall::createWithEvent(const platform::Event& event, GraphicView& view) {
    // Holds a reference for the whole tracking loop, so the wall outlives the call even if its
    // other owners let go of it meanwhile.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    const bool made = bezCreateWithEvent(event, view);
    // Runs whether or not the creation succeeded, because the tracking may have changed the path
    // in either case. The caches go before the mating check, which must not work from edges of the
    // old path.
    invalidateWallCaches();
    invalidateBounds();
    checkMateWallEnds();
    return made;
}

Ref<VLDMouseTrail> VLDSmoothWall::firstPointBez(Point point) {
    return VLDBezier::firstPointBez(point);
}

void VLDSmoothWall::addSegmentForTrail(VLDMouseTrail& trail) {
    VLDBezier::addSegmentForTrail(trail);
}

void VLDSmoothWall::addPointBez() {
    VLDBezier::addPointBez();
}

// Pieces

void VLDSmoothWall::appendSeg(const Ref<VLDWallBezSegment>& segment, int depth, double thickness,
                              double masterLength, Ref<VLDWallPinchSegment>& pending) const {
    // Cuts the segment into halves, quarters and then eighths. Entries 0 and 1 are the halves, 2
    // to 5 the quarters and 6 to 13 the eighths, each group in path order, so the loop below adds
    // the pieces from the wall's start to its end.
    Ref<VLDWallBezSegment> parts[14];
    for (auto& part : parts)
        part = platform::make<VLDWallBezSegment>();
    segment->splitWallSegToLeft(*parts[0], *parts[1]);
    parts[0]->splitWallSegToLeft(*parts[2], *parts[3]);
    parts[1]->splitWallSegToLeft(*parts[4], *parts[5]);
    for (int i = 0; i < 4; ++i)
        parts[2 + i]->splitWallSegToLeft(*parts[6 + 2 * i], *parts[7 + 2 * i]);
    const int intervals = depth == 3 ? 8 : depth == 2 ? 64 : 512;
    for (int i = 6; i < 14; ++i) {
        const Ref<VLDWallBezSegment>& eighth = parts[i];
        eighth->setCurved(segment->curved());
        eighth->setSegValid(true);
        // The edges have to be laid out for the thickness before the examination, since the pinch
        // and the thickness variation read below are results of it.
        eighth->loadWithWallThickness(thickness);
        eighth->examineWallWithDivisions(kExaminationDivisions, masterLength, intervals);
        const double p = eighth->pathPinch();
        const double pm = eighth->maxPathPinch();
        const double v = eighth->maxWallThicknessVariation();
        // Each level divides by eight, so a master entering at depth 3 can reach 4096 parts at
        // depth 0, where cutting ends. The piece limit stops further cutting, not adding, so no
        // part of the wall is lost when it is reached. A pinch of zero is not cut either.
        if (depth > 0 && p > 0 && p < kSubdivisionPinchLimit &&
            (v > kMostThicknessVariation || pm / p > kMostPinchRatio) && pieces.size() < kMostWallPieces) {
            appendSeg(eighth, depth - 1, thickness, masterLength, pending);
        } else if (p < kPinchedPiece || pieces.empty()) {
            // A piece that is not pinched ends the open run: it becomes the departing neighbour,
            // and only then can the pinch segment be given its edges.
            if (pending) {
                pending->setPinchDepartSegment(eighth);
                pending->loadWithWallThickness(thickness);
                pending = nullptr;
            }
            pieces.push_back(eighth);
        } else {
            // A run needs the piece before it as its arriving neighbour, which is why the very
            // first piece is kept above even when pinched. The run enters the list once, when it
            // opens, and later pinched pieces join it without entries of their own. Since pending
            // is passed by reference, a run can continue across recursion levels and from one
            // master segment into the next.
            if (!pending) {
                pending = platform::make<VLDWallPinchSegment>(*eighth);
                pending->setPinchAriveSegment(pieces.back());
                pieces.push_back(pending);
            }
            pending->addPinchedSegment(eighth);
        }
    }
}

// Turns the centre path into pieces, one master segment after another. It only appends, so the
// caller must have emptied the list. Moves, closes, invalid segments and those of length 0.01 or
// less leave no piece; a length of 0.5 gives one whole piece, and a length of 40 goes to
// appendSeg. Once the piece limit is reached, long masters are kept whole too.
void VLDSmoothWall::buildPieces(double thickness) const {
    const Ref<BezierPath> centre = bezPath();
    const int n = centre->elementCount();
    Ref<VLDWallPinchSegment> pending;
    for (int k = 0; k + 1 < n; ++k) {
        const Ref<VLDWallBezSegment> segment = platform::make<VLDWallBezSegment>();
        segment->loadFromPath(centre.get(), k);
        if (!segment->segValid() || segment->moveSeg() || segment->closeSeg())
            continue;
        const double length = segment->computeSegmentLength();
        if (!std::isfinite(length) || length <= kKeptMasterLength)
            continue;
        if (length >= kSubdividedMasterLength && pieces.size() < kMostWallPieces) {
            appendSeg(segment, 3, thickness, length, pending);
        } else {
            segment->loadWithWallThickness(thickness);
            pieces.push_back(segment);
        }
    }
    // A run still open here reaches the end of the wall, so no departing piece will come, and it
    // must be closed before its edges can be laid out.
    if (pending) {
        pending->closeNoDepartSegment();
        pending->loadWithWallThickness(thickness);
    }
}

// Makes the pieces afresh and then looks for places where the wall's edges cross. Results of the
// last run are cleared first, so that an early return leaves neither old crossings nor an old fill
// region behind. It does not touch the cache flags; those are up to the caller.
void VLDSmoothWall::rebuildWallSegments() const {
    pieces.clear();
    crossed = false;
    crossings = nullptr;
    if (fillRegion)
        fillRegion->removeAllPoints();
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2 || !centre->hasOnlyFinitePoints())
        return;
    const double t = wallThickness();
    // A negative, infinite or undefined thickness counts as zero, which keeps the edge
    // calculations finite.
    const double thickness = std::isfinite(t) && t > 0 ? t : 0;
    buildPieces(thickness);
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    // Crossings are sought only for a wall whose line is drawn; without a line, crossings stays
    // null and crossed stays false.
    if (!style || !style->drawsLine())
        return;
    crossings = anyIntersections();
    if (!crossings)
        return;
    // The fill region is the fill outline a little thinner, so that edge parts running just inside
    // the wall count as inside.
    const double reduced = fillRegionThickness(thickness);
    for (const auto& piece : pieces)
        piece->loadWithWallThickness(reduced);
    if (!fillRegion)
        fillRegion = BezierPath::path();
    // The fill outline takes its edges from the pieces, which is why they were loaded with the
    // reduced thickness just before. The region was emptied at the top of this method, and
    // generateFillPath only appends.
    generateFillPath(*fillRegion);
    // The pieces go back to the full thickness, because the outline, the fill and the gradient
    // paths all read their edges afterwards.
    for (const auto& piece : pieces)
        piece->loadWithWallThickness(thickness);
    crossed = true;
}

// Looks for crossings among the piece edges and the two end caps. The area watched is the centre
// path's bounds grown by the full thickness on each side, which leaves room beyond the half
// thickness by which the edges lie off the centre line.
Ref<VLDWallIntersectionSpec> VLDSmoothWall::anyIntersections() const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->isEmpty())
        return nullptr;
    const double t = std::max(wallThickness(), 0.0);
    Rect watch = centre->bounds();
    watch.origin.x -= t;
    watch.origin.y -= t;
    watch.size.width += 2 * t;
    watch.size.height += 2 * t;
    // A cap is built by hand rather than loaded from a path, so its straight controls and its
    // valid flag have to be set here.
    const auto cap = [](Point a, Point b) {
        const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
        segment->setStart(a);
        segment->setEnd(b);
        segment->setLinearControls();
        segment->setCurved(false);
        segment->setSegValid(true);
        return segment;
    };
    // The start cap runs from right to left and the end cap from left to right. Together with the
    // left edge running forward and the right edge running back, they go round the wall in one
    // direction.
    const Ref<VLDBezSegment> startCap = cap(rawStartRightWallPathPoint(), rawStartLeftWallPathPoint());
    const Ref<VLDBezSegment> endCap = cap(rawEndLeftWallPathPoint(), rawEndRightWallPathPoint());
    return wallEdgeIntersections(pieces, &watch, startCap.get(), endCap.get());
}

// Takes off 7.5 percent of the thickness, but at least 0.6 and at most 1.5. A thickness of 10
// gives 9.25, 30 gives 28.5 and 4 gives 3.4. A result below zero becomes 0.6, as it does for 0.5.
double VLDSmoothWall::fillRegionThickness(double thickness) {
    const double reduced = thickness - std::max(0.6, std::min(1.5, 0.075 * thickness));
    return reduced < 0 ? 0.6 : reduced;
}

// Decides what happens to the piece in which the left edge begins. Piece 0 at fraction 0.01 is
// kept whole, a fraction of 0.99 skips the piece, and 0.4 divides it. A later piece is divided
// even at 0.01, as only piece 0 can be kept whole.
VLDSmoothWall::StartTrim VLDSmoothWall::startTrimFor(std::size_t index, double fraction) {
    if (index == 0 && fraction <= kTrimLow)
        return StartTrim::whole;
    if (fraction > kTrimHigh)
        return StartTrim::skip;
    return StartTrim::divide;
}

// Raises a wall that is too thin and crosses itself to the least thickness allowed for crossing
// walls. The comparison comes first because the search for crossings rebuilds all pieces. Returns
// true only if the thickness was changed.
bool VLDSmoothWall::repairCrossingThickness(bool undoable) {
    if (!(wallThickness() < kThinnestCrossingWall))
        return false;
    rebuildWallSegments();
    if (!crossings)
        return false;
    if (undoable) {
        setWallThickness(kThinnestCrossingWall);
    } else {
        // The change is made on a copy of the spec, which is then set as the wall's new one,
        // instead of going through setWallThickness.
        const Ref<VLDWallSpec> spec = wallSpec()->copy();
        VLDWallSpec::Settings settings = spec->settings();
        settings.wallThickness = kThinnestCrossingWall;
        spec->setSettings(settings);
        setWallSpec(spec);
    }
    invalidateWallCaches();
    invalidateBounds();
    return true;
}

void VLDSmoothWall::loadPropertyListRepresentation(const platform::PlistValue& list) {
    VLDPathPath::loadPropertyListRepresentation(list);
    // Has to follow the base class, since both the path and the thickness come from the list.
    repairCrossingThickness(false);
}

// Edges

void VLDSmoothWall::leftWallConnectingPath(BezierPath& path, const WallSegmentList& segments,
                                           WallInteriorAppending* spec, std::size_t a, std::size_t b) const {
    // Piece b is left out; leftWallEdgePath adds it afterwards, whole or cut.
    for (std::size_t i = a; i < b && i < segments.size(); ++i)
        segments[i]->appendLeftWallSegmentToPath(path, spec);
}

void VLDSmoothWall::rightWallConnectingPath(BezierPath& path, const WallSegmentList& segments,
                                            WallInteriorAppending* spec, std::int64_t a,
                                            std::int64_t b) const {
    // Counts down, because the right edge is drawn from the wall's end back to its start. Piece b
    // is left out for the caller to add. The indices are signed so that b may be -1 and the loop
    // can run down past zero.
    for (std::int64_t i = std::min<std::int64_t>(a, static_cast<std::int64_t>(segments.size()) - 1); i > b;
         --i)
        segments[static_cast<std::size_t>(i)]->appendRightWallSegmentToPath(path, spec);
}

void VLDSmoothWall::leftWallEdgePath(BezierPath& path, const WallSegmentList& segments,
                                     WallInteriorAppending* spec) const {
    // Adds the left edge from the point where the start corner leaves it to the point where the
    // end corner meets it. Two searches find the pieces nearest those points and the fractions
    // within them; the first and last pieces are then trimmed and those between added whole. A
    // wall of a single piece is added untrimmed.
    const std::size_t c = segments.size();
    if (c == 0)
        return;
    if (c == 1) {
        segments[0]->appendLeftWallSegmentToPath(path, spec);
        return;
    }
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    const double t = wallThickness();
    // Two percent of the thickness, but not under 0.001, so a very thin wall still has a usable
    // tolerance: thickness 10 gives 0.2.
    const double tolerance = std::max(0.02 * t, 0.001);
    const Point ps = startLeftWallPathPoint();
    const Point pe = endLeftWallPathPoint();
    const std::uint64_t lastMaster = static_cast<std::uint64_t>(bezPath()->elementCount() - 2);

    std::size_t a = 0;
    double fs = 0;
    double best = segments[0]->leftWallBezSeg()->distanceToPoint2(ps, &fs, tolerance);
    double reference = best;
    for (std::size_t i = 1; i < c; ++i) {
        // The search stays within the first master segment, so a wall that loops back past its own
        // start cannot be trimmed at a later stretch that happens to lie nearer.
        if (segments[i]->masterPathSegmentIndex() != 0)
            break;
        double f = 0;
        const double d = segments[i]->leftWallBezSeg()->distanceToPoint2(ps, &f, tolerance);
        if (d < best) {
            best = d;
            a = i;
            fs = f;
        }
        // The search ends at the first piece with none of its edge points within one thickness of
        // the start. At a mated start the corner point may lie further along, so there the
        // distance must also have grown since the previous piece.
        const bool stop = !edgeTouchesSquare(*segments[i]->leftWallBezSeg(), startWallPoint(), t) &&
                          (!settings.startMated || d > reference);
        reference = d;
        if (stop)
            break;
    }
    std::size_t b = c - 1;
    double fe = 1;
    best = kFarAway;
    for (std::size_t i = c; i-- > 0;) {
        if (segments[i]->masterPathSegmentIndex() != lastMaster)
            break;
        double f = 0;
        const double d = segments[i]->leftWallBezSeg()->distanceToPoint2(pe, &f, tolerance);
        if (d < best) {
            best = d;
            b = i;
            fe = f;
        }
        if (!edgeTouchesSquare(*segments[i]->leftWallBezSeg(), endWallPoint(), t) &&
            (!settings.endMated || d > reference))
            break;
    }
    // In a short wall both searches can cover the same pieces; the end must not come out before
    // the start.
    b = std::max(b, a);

    const std::int32_t shape = drawFormStartLeftWallCornerShape();
    std::size_t next = a;
    // Without a corner shape in the range, the edge begins with the whole piece a and the fraction
    // found is not used.
    if (inCornerRange(shape)) {
        Ref<VLDWallBezSegment> first;
        const StartTrim trim = startTrimFor(a, fs);
        if (trim == StartTrim::whole) {
            first = segments[a];
        } else if (trim == StartTrim::skip) {
            next = a + 1;
            // Skipping the last piece leaves nothing to start with, hence the null and the tests
            // on first below.
            first = next < c ? segments[next] : nullptr;
        } else {
            first = segments[a]->divideWallAtFraction(fs)[1];
            next = a + 1;
        }
        const bool arrowOrHalfBack = shape == kWallCornerHalfBack || shape == kWallCornerOpenArrow ||
                                     shape == kWallCornerSweptArrow || shape == kWallCornerDotArrow;
        // These corners end in a point that need not lie on the trimmed edge, so that point is
        // moved onto the edge's start. It must happen before a piece is appended, while the
        // corner's point is still the last in the path.
        if (first && arrowOrHalfBack)
            moveLastPointTo(path, first->leftWallBezSeg()->start());
        // Only a divided piece is added here. A whole one is still at index next and is added by
        // the connecting path, or as the last piece.
        if (trim == StartTrim::divide)
            first->appendLeftWallSegmentToPath(path, spec);
    }
    leftWallConnectingPath(path, segments, spec, next, b);
    // An end fraction of 0.02 or less means the edge stops where piece b begins, so the piece is
    // dropped. From 0.98 on it is added whole, and between them only its part before the fraction.
    if (fe > kTrimLow && b < c) {
        const Ref<VLDWallBezSegment> last =
            fe < kTrimHigh ? segments[b]->divideWallAtFraction(fe)[0] : segments[b];
        last->appendLeftWallSegmentToPath(path, spec);
    }
}

void VLDSmoothWall::rightWallEdgePath(BezierPath& path, const WallSegmentList& segments,
                                      WallInteriorAppending* spec, bool fillCall) const {
    // The counterpart of leftWallEdgePath, running from the wall's end back to its start. It
    // therefore finds the end piece e first, then the start piece s, and counts down between them.
    const std::int64_t c = static_cast<std::int64_t>(segments.size());
    if (c == 0)
        return;
    if (c == 1) {
        segments[0]->appendRightWallSegmentToPath(path, spec);
        return;
    }
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    const double t = wallThickness();
    const double tolerance = std::max(0.02 * t, 0.001);
    const Point qs = startRightWallPathPoint();
    const Point qe = endRightWallPathPoint();
    const std::uint64_t lastMaster = static_cast<std::uint64_t>(bezPath()->elementCount() - 2);
    // The right edge of a piece runs against the centre line, so the fraction found on it is
    // turned round. A hit at 0.25 along the edge is 0.75 along the piece, which is the measure
    // divideWallAtFraction and the trim limits use.
    const auto distance = [&](std::int64_t i, Point p, double* fraction) {
        double f = 0;
        const double d =
            segments[static_cast<std::size_t>(i)]->rightWallBezSeg()->distanceToPoint2(p, &f, tolerance);
        *fraction = 1 - f;
        return d;
    };
    const auto touches = [&](std::int64_t i, Point centre) {
        return edgeTouchesSquare(*segments[static_cast<std::size_t>(i)]->rightWallBezSeg(), centre, t);
    };

    std::int64_t e = c - 1;
    double fe = 1;
    double best = distance(e, qe, &fe);
    double reference = best;
    for (std::int64_t i = c - 2; i >= 0; --i) {
        if (segments[static_cast<std::size_t>(i)]->masterPathSegmentIndex() != lastMaster)
            break;
        double f = 0;
        const double d = distance(i, qe, &f);
        if (d < best) {
            best = d;
            e = i;
            fe = f;
        }
        const bool stop = !touches(i, endWallPoint()) && (!settings.endMated || d > reference);
        reference = d;
        if (stop)
            break;
    }
    std::int64_t s = 0;
    double fs = 0;
    best = kFarAway;
    // Goes no further than e, so the start piece can never lie behind the end piece.
    for (std::int64_t i = 0; i <= e; ++i) {
        if (segments[static_cast<std::size_t>(i)]->masterPathSegmentIndex() != 0)
            break;
        double f = 0;
        const double d = distance(i, qs, &f);
        if (d < best) {
            best = d;
            s = i;
            fs = f;
        }
        if (!touches(i, startWallPoint()) && (!settings.startMated || d > reference))
            break;
    }

    // Three ways to begin, with ten pieces as an example. For e 9 and fe 0.99, piece 9 is used
    // whole. For e 7 and fe 0.01, drawing starts with piece 6. For e 7 and fe 0.6, the first 60
    // percent of piece 7 is drawn here and piece 6 follows. In each case next is the first piece
    // still to be added.
    Ref<VLDWallBezSegment> first;
    std::int64_t next = e;
    bool divided = false;
    if (e == c - 1 && fe >= kTrimHigh) {
        first = segments[static_cast<std::size_t>(e)];
    } else if (e > 0 && fe < kTrimLow) {
        first = segments[static_cast<std::size_t>(e - 1)];
        next = e - 1;
    } else {
        first = segments[static_cast<std::size_t>(e)]->divideWallAtFraction(fe)[0];
        divided = true;
        next = e - 1;
    }
    Point begin = first->rightWallBezSeg()->start();
    // With this corner shape the edge starts at the corner's own point instead of at the trimmed
    // piece.
    if (drawFormEndRightWallCornerShape() == kWallCornerHalfForward)
        begin = qe;
    // The fill is one continuous contour, so the edge is joined on with a line. The stroke starts
    // a new subpath here.
    if (fillCall)
        path.lineTo(begin);
    else
        path.moveTo(begin);
    if (divided)
        first->appendRightWallSegmentToPath(path, spec);
    rightWallConnectingPath(path, segments, spec, next, s);
    // Piece s is dropped when it is piece 0 and the edge stops at its far end. The test on next
    // keeps piece s from being added twice when it was already drawn above as the divided end
    // piece.
    if (!(s == 0 && fs >= kTrimHigh) && next >= s) {
        const Ref<VLDWallBezSegment>& at = segments[static_cast<std::size_t>(s)];
        const Ref<VLDWallBezSegment> last = fs > kTrimLow ? at->divideWallAtFraction(fs)[1] : at;
        last->appendRightWallSegmentToPath(path, spec);
    }
}

// Outlines

Ref<BezierPath> VLDSmoothWall::bezPathForDrawing() const {
    // The wall's pieces belong to this cache: while the stroke path is valid they match the
    // current geometry, and wallFillPath, gradientWallPath and moveBoundsWithVector rely on that.
    if (cachedWallStrokePathValid() && !strokeCache()->isEmpty())
        return strokeCache();
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2)
        return VLDPathPath::bezPathForDrawing();
    const Ref<BezierPath>& outline = strokeCache();
    outline->removeAllPoints();
    // A path with infinite or undefined coordinates yields an empty outline. It is still marked
    // valid, so the fill and gradient methods do not ask for it again.
    if (!centre->hasOnlyFinitePoints()) {
        setCachedWallStrokePathValid(true);
        return outline;
    }
    const Point s0 = startWallPoint();
    const Point sr = startWallAngleReferencePoint();
    const Point er = endWallAngleReferencePoint();
    const Point e0 = endWallPoint();
    const double h = wallThickness() / 2;
    rebuildWallSegments();
    Ref<VLDWallInteriorSpec> interior;
    // A crossing wall needs to know which edge parts run inside it. Points sampled from both edges
    // of all pieces are prepared in one go before any edge is drawn. Without crossings interior
    // stays null and the edges are added without that test.
    if (crossed) {
        interior = platform::make<VLDWallInteriorSpec>(fillRegion, crossings);
        std::vector<Point> samples;
        for (const auto& piece : pieces) {
            VLDWallInteriorSpec::appendSamplePoints(*piece->leftWallBezSeg(), samples);
            VLDWallInteriorSpec::appendSamplePoints(*piece->rightWallBezSeg(), samples);
        }
        interior->prepareInteriorPoints(samples);
    }
    // The order follows the outline: start corner, left edge and end corner going forward, then
    // the right half coming back. The corner and edge methods add to the path's current end, so
    // they cannot be reordered.
    startLeftWallPath(*outline, s0, sr, h);
    leftWallEdgePath(*outline, pieces, interior.get());
    endLeftWallPath(*outline, er, e0, h);
    endRightWallPath(*outline, er, e0, h);
    rightWallEdgePath(*outline, pieces, interior.get(), false);
    startRightWallPath(*outline, s0, sr, h);
    setCachedWallStrokePathValid(true);
    return outline;
}

void VLDSmoothWall::loadLeftMateIntersectPath(BezierPath& path, std::int32_t) const {
    // The pieces are rebuilt with the side open; the stroke cache is left stale so that the next drawing
    // builds the real outline.
    readWithOpenSide(true, [&] {
        setCachedWallStrokePathValid(false);
        rebuildWallSegments();
        path.moveTo(startLeftWallPathPoint());
        leftWallEdgePath(path, pieces, nullptr);
    });
    setCachedWallStrokePathValid(false);
}

// Runs from the wall's end towards its start, as the right edge does. The stroke cache is marked
// stale again at the end, because the pieces left behind were built with the side open and must
// not serve a later drawing.
void VLDSmoothWall::loadRightMateIntersectPath(BezierPath& path, std::int32_t) const {
    readWithOpenSide(false, [&] {
        setCachedWallStrokePathValid(false);
        rebuildWallSegments();
        path.moveTo(endRightWallPathPoint());
        rightWallEdgePath(path, pieces, nullptr, false);
    });
    setCachedWallStrokePathValid(false);
}

bool VLDSmoothWall::refineReliefMateWithWall(VLDWallPath& other, Point focusPoint, std::int32_t focusCorner,
                                             std::int32_t otherFocusCorner) {
    // Brings the relief corners of two walls together at the point where their relief paths cross.
    // If the other wall is not a VLDWallLine its path stays empty and only this wall's corner is
    // changed.
    auto* otherWall = dynamic_cast<VLDWallLine*>(&other);
    const Ref<BezierPath> mine = BezierPath::path();
    const Ref<BezierPath> theirs = BezierPath::path();
    loadReliefMatePath(*mine, focusCorner);
    if (otherWall)
        otherWall->loadReliefMatePath(*theirs, otherFocusCorner);
    const auto* shown = dynamic_cast<const platform::View*>(graphicView());
    const platform::Rect watch = shown ? shown->bounds() : platform::Rect{};
    const Ref<VLDIntersectionSpec> found = platform::make<VLDIntersectionSpec>();
    intersect(*mine, *theirs, watch, *found, 0.01);
    const std::int64_t n = found->intersectionCount();
    // Paths that do not meet have no common point, so both corners fall back to their unrefined
    // relief.
    if (n == 0) {
        resetReliefWithMateFocusCorner(focusCorner);
        if (otherWall)
            otherWall->resetReliefWithMateFocusCorner(otherFocusCorner);
        return true;
    }
    // Of several crossings the one nearest the focus point wins; on a tie the earlier one is kept.
    // Both walls receive the same point, so their corners coincide.
    Point nearest = found->intersectionWithIndex(0);
    double best = distanceBetweenPoints(focusPoint, nearest);
    for (std::int64_t i = 1; i < n; ++i) {
        const Point p = found->intersectionWithIndex(i);
        const double d = distanceBetweenPoints(focusPoint, p);
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    setRefinedReliefMatePoint(nearest, focusCorner);
    if (otherWall)
        otherWall->setRefinedReliefMatePoint(nearest, otherFocusCorner);
    return true;
}

// Appends the whole wall as one contour, without the interior test used for the stroke. The pieces
// must have been built, and the path emptied, by the caller. Piece edges are used at whatever
// thickness they were last loaded with, which rebuildWallSegments uses for its thinner fill
// region.
void VLDSmoothWall::generateFillPath(BezierPath& path) const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2)
        return;
    const Point s0 = startWallPoint();
    const Point as = startWallAngleReferencePoint();
    const Point ae = endWallAngleReferencePoint();
    const Point e0 = endWallPoint();
    const double h = wallThickness() / 2;
    startLeftWallPath(path, s0, as, h);
    leftWallEdgePath(path, pieces, nullptr);
    endLeftWallPath(path, ae, e0, h);
    fillEndRightWallPath(path, ae, e0, h);
    rightWallEdgePath(path, pieces, nullptr, true);
    fillStartRightWallPath(path, s0, as, h);
}

Ref<BezierPath> VLDSmoothWall::wallFillPath() const {
    if (cachedWallFillPathValid() && !fillCache()->isEmpty())
        return fillCache();
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2)
        return VLDPathPath::wallFillPath();
    // Drawing the stroke path is what builds the pieces; with stale ones the fill would follow the
    // old geometry.
    if (!cachedWallStrokePathValid())
        bezPathForDrawing();
    const Ref<BezierPath>& fill = fillCache();
    fill->removeAllPoints();
    if (centre->hasOnlyFinitePoints())
        generateFillPath(*fill);
    setCachedWallFillPathValid(true);
    return fill;
}

// Gradient paths

void VLDSmoothWall::appendGradientPiece(BezierPath& left, BezierPath& right, const VLDWallBezSegment& piece) {
    // Both gradient paths run from the wall's start to its end. The right edge is stored the other
    // way round, so it is entered at its end, left at its start, and its two controls change
    // places. If a start corner has already put points into a path, the first piece continues from
    // the last of them and its own start is not added.
    const VLDBezSegment& l = *piece.leftWallBezSeg();
    const VLDBezSegment& r = *piece.rightWallBezSeg();
    if (left.isEmpty())
        left.moveTo(l.start());
    if (right.isEmpty())
        right.moveTo(r.end());
    if (l.curved())
        left.curveTo(l.end(), l.control1(), l.control2());
    else
        left.lineTo(l.end());
    if (r.curved())
        right.curveTo(r.start(), r.control2(), r.control1());
    else
        right.lineTo(r.start());
}

void VLDSmoothWall::gradientConnectingPaths(BezierPath& left, BezierPath& right,
                                            const WallSegmentList& segments, std::size_t a,
                                            std::size_t b) const {
    for (std::size_t i = a; i < b && i < segments.size(); ++i)
        appendGradientPiece(left, right, *segments[i]);
}

namespace {

// The arrowhead's size and the spread of its barbs across the wall, at half thickness e.
struct GradientArrow {
    double size;
    double spread;
};

// The spread is the tangent of 180 degrees less the pitch, times size plus e. With the default
// pitch of 160, size 10 and e 2 it is 0.364 times 12, about 4.4. A spread that is not finite is
// replaced by size plus e.
GradientArrow gradientArrowOf(const VLDWallPath& wall, double e) {
    const Ref<const VLDArrow> arrow = wall.arrow();
    const double size = wall.arrowSize();
    const double pitch = arrow ? arrow->arrowPitchInDegrees() : 160.0;
    const double spread = std::tan(degreesToRadians(180 - pitch)) * (size + e);
    return {size, std::isfinite(spread) ? spread : size + e};
}

} // namespace

// Begins both gradient paths at the start corner, where e is half the thickness. The unit vector u
// points from the end into the wall, so subtracting it goes outwards. The loop draws the left side
// first and then its mirror image, by turning the normal round.
void VLDSmoothWall::startGradient(BezierPath& left, BezierPath& right, double e) const {
    const std::int32_t shape = drawFormStartLeftWallCornerShape();
    if (!inCornerRange(shape))
        return;
    const Point s = startWallPoint();
    const double theta = angleFromPointToPoint(s, startWallAngleReferencePoint());
    const Point u = wallUnitAt(theta);
    const Point n = wallLeftNormalAt(theta);
    const GradientArrow arrow = gradientArrowOf(*this, e);
    const double a = arrow.size;
    const double w = arrow.spread;
    const Point b = s + e * u;
    for (const double side : {1.0, -1.0}) {
        BezierPath& path = side > 0 ? left : right;
        const Point m = side * n;
        switch (shape) {
        case kWallCornerOpenArrow:
            path.moveTo(s - a * u);
            path.lineTo(b + w * m);
            path.lineTo(b + e * m);
            break;
        case kWallCornerSweptArrow:
            path.moveTo(s - a * u);
            path.lineTo(b + w * m + 0.3 * a * u);
            path.lineTo(b + e * m + 0.3 * a * u);
            path.lineTo(b + e * m);
            break;
        // Encloses the dot in a square. With size 6 and e 4 the centre lies 1 inside the end, and
        // the distance to the wall's edge is 5 (a 3, 4, 5 triangle). The path thus runs from 4
        // outside the end to 6 inside it, 5 to the side, and finally steps in to the edge at 4.
        case kWallCornerDotArrow: {
            const Point c = s + e * u - (a / 2) * u;
            const double r = distanceBetweenPoints(c, s + e * u + e * n);
            path.moveTo(c - r * u);
            path.lineTo(c - r * u + r * m);
            path.lineTo(c + r * u + r * m);
            path.lineTo(c + r * u + e * m);
            break;
        }
        // A relief corner is treated as a miter only if the corner on the right is one. Otherwise
        // the method returns in its first pass with both paths still empty, and they start at the
        // first piece instead.
        case kWallCornerJoinedRelief:
            if (drawFormStartRightWallCornerShape() != kWallCornerJoinedMiter)
                return;
            [[fallthrough]];
        case kWallCornerJoinedMiter:
            path.moveTo(s - wallSpec()->settings().miterLimit * e * u + e * m);
            break;
        // Other shapes in the range begin half a thickness beyond the end point, level with the
        // wall's edge.
        default:
            path.moveTo(s - e * u + e * m);
            break;
        }
    }
}

// Mirrors startGradient at the other end. Here u points out of the wall, and each shape's points
// come in reverse, from the edge out to the tip, because the path arrives along the wall. It uses
// only lines, so both paths must already have a current point.
void VLDSmoothWall::endGradient(BezierPath& left, BezierPath& right, double e) const {
    const std::int32_t shape = drawFormEndLeftWallCornerShape();
    if (!inCornerRange(shape))
        return;
    const Point end = endWallPoint();
    const double theta = angleFromPointToPoint(endWallAngleReferencePoint(), end);
    const Point u = wallUnitAt(theta);
    const Point n = wallLeftNormalAt(theta);
    const GradientArrow arrow = gradientArrowOf(*this, e);
    const double a = arrow.size;
    const double w = arrow.spread;
    const Point b = end - e * u;
    for (const double side : {1.0, -1.0}) {
        BezierPath& path = side > 0 ? left : right;
        const Point m = side * n;
        switch (shape) {
        case kWallCornerOpenArrow:
            path.lineTo(b + e * m);
            path.lineTo(b + w * m);
            path.lineTo(end + a * u);
            break;
        case kWallCornerSweptArrow:
            path.lineTo(b + e * m);
            path.lineTo(b + e * m - 0.3 * a * u);
            path.lineTo(b + w * m - 0.3 * a * u);
            path.lineTo(end + a * u);
            break;
        case kWallCornerDotArrow: {
            const Point c = end - e * u + (a / 2) * u;
            const double r = distanceBetweenPoints(c, end - e * u + e * n);
            path.lineTo(c - r * u + e * m);
            path.lineTo(c - r * u + r * m);
            path.lineTo(c + r * u + r * m);
            path.lineTo(c + r * u);
            break;
        }
        case kWallCornerJoinedRelief:
            if (drawFormEndRightWallCornerShape() != kWallCornerJoinedMiter)
                return;
            [[fallthrough]];
        // The overhang is the miter limit times half the thickness: with a limit of 4 and e 3 the
        // path ends 12 beyond the end point.
        case kWallCornerJoinedMiter:
            path.lineTo(end + wallSpec()->settings().miterLimit * e * u + e * m);
            break;
        default:
            path.lineTo(end + e * u + e * m);
            break;
        }
    }
}

void VLDSmoothWall::startGradientWallPath(BezierPath& left, BezierPath& right, Point, Point, double m) const {
    startGradient(left, right, m);
}

void VLDSmoothWall::gradientWallPath(BezierPath& left, BezierPath& right, Point a, Point b, double m) const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2) {
        VLDPathPath::gradientWallPath(left, right, a, b, m);
        return;
    }
    // Makes sure the pieces fit the current path; they are rebuilt as part of drawing the stroke
    // outline.
    if (!cachedWallStrokePathValid())
        bezPathForDrawing();
    gradientConnectingPaths(left, right, pieces, 0, pieces.size());
}

void VLDSmoothWall::endGradientWallPath(BezierPath& left, BezierPath& right, Point, Point, double m) const {
    // With either path empty there is no point from which the corner's lines could start.
    if (!left.isEmpty() && !right.isEmpty())
        endGradient(left, right, m);
}

// Ends and moves

Point VLDSmoothWall::startWallAngleReferencePoint() const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2)
        return {};
    // The first point of element 1 is the first control of a curve or the end of a line, so either
    // way it gives the direction in which the wall leaves its start.
    Point p[3];
    centre->elementAt(1, p);
    return p[0];
}

Point VLDSmoothWall::endWallAngleReferencePoint() const {
    const Ref<BezierPath> centre = bezPath();
    if (!centre || centre->elementCount() < 2)
        return {};
    const int last = centre->elementCount() - 1;
    Point p[3];
    // For a curve the second control gives the direction of arrival. Other elements have no
    // controls, so the end of the element before serves instead.
    switch (centre->elementAt(last, p)) {
    case PathElement::curveTo:
        return p[1];
    case PathElement::moveTo:
    case PathElement::lineTo:
    case PathElement::closePath:
        return centre->elementEndPoint(last - 1);
    }
    return {};
}

// While the stroke cache is valid the pieces are shifted along with the wall, which saves a
// rebuild. Stale pieces need no shift, as they are made anew before they are used.
void VLDSmoothWall::moveBoundsWithVector(Point vector) {
    if (cachedWallStrokePathValid()) {
        for (const auto& piece : pieces)
            piece->translateSegmentByVector(vector);
    }
    VLDPathPath::moveBoundsWithVector(vector);
}

// Handle drags

std::int64_t VLDSmoothWall::resizeByMovingKnob(std::int64_t knob, Point* vector,
                                               std::uint64_t modifierFlags) {
    const Ref<BezierPath> centre = bezPath();
    const std::int64_t n = centre ? centre->elementCount() : 0;
    // Counted from the first vertex knob there are n vertices, then n first controls, then n
    // second controls. With three elements, offset 5 is the first control of element 2 and offset
    // 7 the second control of element 1; both belong to the joint at vertex 1.
    const std::int64_t offset = knob - kFirstVertexKnob;
    std::int64_t answer = knob;
    bool handled = false;
    if (vector && offset >= n && offset < 3 * n) {
        const bool firstControl = offset < 2 * n;
        const int element = static_cast<int>(firstControl ? offset - n : offset - 2 * n);
        // The element before the joint owns the handle that arrives there, and the one after it
        // owns the handle that leaves. A first control belongs to the leaving side, so its joint
        // lies one element back.
        const int arriving = firstControl ? element - 1 : element;
        const int leaving = arriving + 1;
        // An inner joint of two curves stays smooth; the outer controls move alone.
        if (element >= 1 && (firstControl || element <= n - 2) && smoothWallIsCurve(*centre, arriving) &&
            smoothWallIsCurve(*centre, leaving)) {
            Point in[3];
            Point out[3];
            centre->elementAt(arriving, in);
            centre->elementAt(leaving, out);
            const Point joint = in[2];
            Point& dragged = firstControl ? out[0] : in[1];
            Point& opposite = firstControl ? in[1] : out[0];
            *vector = constrainedHandleVector(joint, dragged, *vector, modifierFlags);
            // The modifiers are applied beforehand, as they measure the handle where it was. The
            // corrected vector also goes back to the caller.
            dragged += *vector;
            // A handle drawn back onto its node has no direction for the opposite one to take.
            if (platform::length(dragged - joint) > 0)
                opposite = opposedHandle(joint, dragged, opposite);
            // The points were changed in local copies, so both elements have to be written back,
            // even though only one handle was dragged.
            centre->setAssociatedPoints(arriving, in);
            centre->setAssociatedPoints(leaving, out);
            setBezPath(centre);
            invalidateWallCaches();
            invalidateBounds();
            setLastTickledVertex(arriving);
            checkCheckmateWithKnob(knob);
            notifyConnectedGraphicsOfChange();
            handled = true;
        }
    }
    if (!handled)
        answer = VLDPathPath::resizeByMovingKnob(knob, vector, modifierFlags);
    // Runs after either kind of drag, since any change of shape can make a thin wall cross itself.
    repairCrossingThickness(true);
    return answer;
}

// Checks the mating at the ends a knob can affect. Vertices 0 and 1 concern the start and the last
// two the end; in a path of two elements both ends are checked.
void VLDSmoothWall::checkCheckmateWithKnob(std::int64_t knob) {
    const Ref<BezierPath> centre = bezPath();
    const std::int64_t n = centre ? centre->elementCount() : 0;
    const std::int64_t v = knob - kFirstVertexKnob;
    if (v < 0)
        return;
    if (v < n) {
        if (v == 0 || v == 1)
            checkMateWallEndsWithKeyPoint(startWallPoint());
        if (v == n - 1 || v == n - 2)
            checkMateWallEndsWithKeyPoint(endWallPoint());
        return;
    }
    // Brings both groups of controls down to their element number. With three elements, knob
    // offsets 4 and 7 both give 1, the element at the start, and offset 8 gives 2, the element at
    // the end. Controls matter only at an end that is mated, because they turn the wall there
    // without moving its end point.
    std::int64_t c = v - n;
    if (c > n)
        c -= n;
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    if (c == 1 && settings.startMated)
        checkMateWallEndsWithKeyPoint(startWallPoint());
    if (c == n - 1 && settings.endMated)
        checkMateWallEndsWithKeyPoint(endWallPoint());
}

// Vertex moves

void VLDSmoothWall::movePointAtIndex(std::int64_t index, Point* vector, std::uint64_t modifierFlags) {
    const Ref<BezierPath> centre = bezPath();
    const std::int64_t n = centre ? centre->elementCount() : 0;
    if (!vector)
        return;
    const VLDWallSpec::Settings& settings = wallSpec()->settings();
    const bool end = index == 0 || index == n - 1;
    // Registered before anything moves, while the spec still holds the mating that unmateMovedEnd
    // may give up further down.
    if (end && (settings.startMated || settings.endMated))
        registerSpecUndo();
    if (index < 0 || index >= n || n < 1)
        return;
    const int i = static_cast<int>(index);
    // A last vertex reached by a line, or a closing element, has no handles to take along, so the
    // base class moves it.
    if (i == n - 1 && i > 0 && !smoothWallIsCurve(*centre, i)) {
        VLDPathPath::movePointAtIndex(index, vector, modifierFlags);
        return;
    }
    Point points[3];
    const PathElement kind = centre->elementAt(i, points);
    // Beyond that only an opening move and curves are handled. For other elements the vector is
    // set to zero, which tells the caller that nothing moved.
    if ((i == 0 && kind != PathElement::moveTo) || (i > 0 && kind != PathElement::curveTo)) {
        *vector = Point{};
        return;
    }
    // The vertex is snapped first: the grid may shorten or turn the vector its controls then follow.
    Point& vertex = i == 0 ? points[0] : points[2];
    GraphicGridPair* grid = graphicGridPair();
    vertex = grid ? grid->snapVectorPointer(vector, vertex, *this, modifierFlags) : vertex + *vector;
    // The arriving handle takes the same step as its vertex, and the leaving handle below does
    // too. Both keep their length and direction, so a smooth joint stays smooth.
    if (i > 0)
        points[1] += *vector;
    centre->setAssociatedPoints(i, points);
    Point next[3];
    if (i + 1 < n && centre->elementAt(i + 1, next) == PathElement::curveTo) {
        next[0] += *vector;
        centre->setAssociatedPoints(i + 1, next);
    }
    setBezPath(centre);
    invalidateWallCaches();
    invalidateBounds();
    // Must come after the new path is set, because unmateMovedEnd works the old position out from
    // the new one.
    if (i == 0 && settings.startMated)
        unmateMovedEnd(true, *vector);
    else if (i == n - 1 && i > 0 && settings.endMated)
        unmateMovedEnd(false, *vector);
}

// The end has already moved, so taking the vector off finds the place where the other walls still
// meet: a start now at (15, 10) after a move by (5, 0) gives (10, 10). The vector has to be the
// one left by snapping, or the point would miss the joint.
void VLDSmoothWall::unmateMovedEnd(bool start, Point vector) {
    unmateOtherWallsAtPoint((start ? startWallPoint() : endWallPoint()) - vector);
    freeOwnEnd(start);
    invalidateWallCaches();
}

// Handle drawing

void VLDSmoothWall::drawHandlesInView(platform::GraphicsContext& context) const {
    // The rectangles for the wall's end handles are cached and have to be made again after a
    // change, before anything is drawn from them.
    if (!wallHandlesValid())
        generateWallEndHandleRects();
    drawWallThicknessHandleInView(context);
    if (const Ref<BezierPath> centre = bezPath()) {
        // From three elements on there is an inner joint, whose two handles are drawn as one. A
        // shorter path is drawn element by element.
        if (centre->elementCount() >= 3)
            drawJointHandles(context, *centre);
        else
            drawElementHandles(context, *centre);
    }
    drawBezWallhandles(context);
}

void VLDSmoothWall::drawJointHandles(platform::GraphicsContext& context, const BezierPath& centre) const {
    const GraphicController* controller = graphicController();
    const Ref<const platform::Color> line =
        handleThemeColor(kUIColorControlHandle, !controller || controller->windowIsMain());
    // The path must have at least two elements, as element 1 is read straight away; the caller
    // passes three or more. The start and the last vertex are drawn apart from the loop, since
    // each has a handle on one side only.
    const int n = centre.elementCount();
    Point p[3];
    Point q[3];
    const Point start = centre.elementEndPoint(0);
    if (centre.elementAt(1, q) == PathElement::curveTo) {
        drawControlLineFromPoint(context, q[0], start, *line);
        drawHandleAtPoint(context, q[0], *VLDBezierHighlights(*this).control1HandleColorForIndex(1));
    }
    drawHandleAtPoint(context, start, *graphicHandleColorForIndex(0));
    overlayStartHandle(context);
    for (int v = 1; v <= n - 2; ++v) {
        const PathElement arriving = centre.elementAt(v, p);
        const PathElement leaving = centre.elementAt(v + 1, q);
        if (leaving == PathElement::closePath)
            continue;
        const Point vertex = centre.elementEndPoint(v);
        // On a straight side the vertex stands in for the missing control, so the single line
        // through the joint covers only the curved side. Between two straight elements it shrinks
        // to a point.
        const Point in = arriving == PathElement::curveTo ? p[1] : vertex;
        const Point out = leaving == PathElement::curveTo ? q[0] : vertex;
        drawControlLineFromPoint(context, in, out, *line);
        drawHandleAtPoint(context, vertex, *graphicHandleColorForIndex(v));
        if (arriving == PathElement::curveTo)
            drawHandleAtPoint(context, in, *VLDBezierHighlights(*this).control2HandleColorForIndex(v));
        if (leaving == PathElement::curveTo)
            drawHandleAtPoint(context, out, *VLDBezierHighlights(*this).control1HandleColorForIndex(v + 1));
    }
    if (centre.elementAt(n - 1, p) == PathElement::curveTo) {
        drawControlLineFromPoint(context, p[1], p[2], *line);
        drawHandleAtPoint(context, p[2], *graphicHandleColorForIndex(n - 1));
        drawHandleAtPoint(context, p[1], *VLDBezierHighlights(*this).control2HandleColorForIndex(n - 1));
    }
}

// Used for paths of fewer than three elements. Unlike drawJointHandles it links a curve's two
// controls to each other, not to their vertices.
void VLDSmoothWall::drawElementHandles(platform::GraphicsContext& context, const BezierPath& centre) const {
    const GraphicController* controller = graphicController();
    const Ref<const platform::Color> line =
        handleThemeColor(kUIColorControlHandle, !controller || controller->windowIsMain());
    overlayStartHandle(context);
    for (int i = 0; i < centre.elementCount(); ++i) {
        Point p[3];
        const PathElement kind = centre.elementAt(i, p);
        // A close has no handles; the extra step also passes over the element that follows it.
        if (kind == PathElement::closePath) {
            ++i;
        } else if (kind == PathElement::curveTo) {
            drawHandleAtPoint(context, p[0], *VLDBezierHighlights(*this).control1HandleColorForIndex(i));
            drawHandleAtPoint(context, p[1], *VLDBezierHighlights(*this).control2HandleColorForIndex(i));
            drawControlLineFromPoint(context, p[0], p[1], *line);
            drawHandleAtPoint(context, p[2], *graphicHandleColorForIndex(i));
        } else {
            drawHandleAtPoint(context, p[0], *graphicHandleColorForIndex(i));
        }
    }
    if (noteTrackingKnob() != kNoKnob)
        drawTrackingLinkForKnob(context, noteTrackingKnob());
}

// Comes last in drawHandlesInView, so the end handles, the guide line and the start marker lie
// over the vertex and control handles. The start marker is drawn again here because the guide line
// would otherwise cover it.
void VLDSmoothWall::drawBezWallhandles(platform::GraphicsContext& context) const {
    drawWallEndHandles(context, false);
    drawCentreGuideLine(context);
    overlayStartHandle(context);
}
