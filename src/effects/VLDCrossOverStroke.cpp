// Drawing a crossover: the jumper for one gap, the path rebuilt with its gaps and jumps, and the marks
// of the overlay styles.
#include "effects/VLDCrossOver.h"
#include "effects/VLDJumperSeg.h"

#include "foundation/PlaneGeometry.h"
#include "model/VLDGraphicRef.h"

#include "platform/BezierPath.h"
#include "platform/CubicBezier.h"

#include <cmath>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Closer than this, the last piece's end and the first piece's start make the path closed.
constexpr double kClosedReach = 0.6;

bool hasSplits(const VLDBezSegment& segment) {
    return !segment.splitFractionsAlong().empty();
}

// Finished jumps sit in the same output list as ordinary pieces, so the dynamic type is what tells
// them apart when the rebuilding walks back through that list.
bool isJumper(const Ref<VLDBezSegment>& segment) {
    return dynamic_cast<const VLDJumperSeg*>(segment.get()) != nullptr;
}

// The points of a segment noted before a trim that may have to be undone.
struct NotedPoints {
    explicit NotedPoints(const VLDBezSegment& segment) : points(segment.bezier()) {}
    // The length is reset together with the points, so that one noted for the trimmed shape
    // doesn't outlive it.
    void restore(VLDBezSegment& segment) const {
        segment.setBezier(points);
        segment.setSegmentLength(-1);
    }
    platform::CubicBezier points;
};

} // namespace

// Defined here rather than in the header, which only forward-declares VLDGraphic: destroying
// copeeGraphics releases references to it.
VLDCrossOver::~VLDCrossOver() = default;

void VLDCrossOver::setOnCopeeGraphicsToCheck(std::vector<Ref<VLDGraphic>> graphics) {
    copeeGraphics = std::move(graphics);
}

// Adds up the segment lengths before the first real split, plus the first piece of that split, and
// divides by the total. Two segments of 100, the second split 25 in, give (100 + 25) / 200 =
// 0.625. Without segments, or with almost no length, the earlier fraction and point both stay.
void VLDCrossOver::computeFirstFractionAutoCrossOver() {
    if (segments.empty())
        return;
    double total = 0;
    for (const Ref<VLDBezSegment>& segment : segments)
        total += segment->segmentLength();
    // Written as a negation so that a NaN total also leaves here, before the division below.
    if (!(total > 0.01))
        return;
    double before = 0;
    for (const Ref<VLDBezSegment>& segment : segments) {
        if (hasSplits(*segment)) {
            const SegmentList pieces = segment->splitAtFractions();
            // Split fractions alone don't prove a crossing: a split that yields a single piece has
            // no inner end to report, so the segment counts as plain length.
            if (pieces.size() > 1) {
                before += pieces.front()->segmentLength();
                firstPoint = pieces.front()->end();
                firstFraction = before / total;
                return;
            }
        }
        before += segment->segmentLength();
    }
    // With no crossing the fraction falls back to the middle, while firstPoint keeps its earlier
    // value.
    firstFraction = 0.5;
}

// Call this before strokeCrossOvers, which only appends: without the emptying, the jumps of one
// drawing would pile up on those of the last. The same path object is reused, so a reference taken
// from crossOverStrokePath stays current. The line width copied here is also what the jump bounds
// are later grown by.
void VLDCrossOver::loadStrokePathWithPath(const BezierPath& path) {
    if (!strokePathValue)
        strokePathValue = BezierPath::path();
    else
        strokePathValue->removeAllPoints();
    BezierPath& stroke = *strokePathValue;
    stroke.setLineWidth(path.lineWidth());
    stroke.setLineCapStyle(path.lineCapStyle());
    stroke.setLineJoinStyle(path.lineJoinStyle());
    stroke.setWindingRule(path.windingRule());
    stroke.setMiterLimit(path.miterLimit());
    stroke.setFlatness(path.flatness());
    stroke.setLineDash(path.lineDash(), path.lineDashPhase());
}

// The quadrant has no influence. Under "Alternate" each call uses up a turn, so ask once per jump;
// "Left" and unknown codes both give false.
bool VLDCrossOver::directionRigthWithAngleQuad(int) {
    switch (direction) {
    case kCrossOverDirectionRight:
        return true;
    case kCrossOverDirectionAlternate: {
        const bool right = alternateToggle;
        alternateToggle = !alternateToggle;
        return right;
    }
    default:
        return false;
    }
}

// Builds the jumper in two steps: the first switch picks the class, the second gives the height to
// those styles that didn't get it while being made. A null result means an unknown style, and both
// callers then add no jump.
Ref<VLDJumperSeg> VLDCrossOver::crossOverWithPoint(Point a, Point b) {
    Ref<VLDJumperSeg> made;
    const double h = size.height;
    // Kept as a lambda so that only styles with a side call it, and then once: calling it for a
    // "Bar" or "Dot" would use up a turn of the alternation. The result is the sign of the offset
    // along the normal, positive for right.
    const auto side = [&]() {
        // Coinciding points have no direction, so angle 0 stands in; overlay marks come in this
        // way, with the same point twice.
        const double theta = distanceBetweenPoints(a, b) < 0.00005 ? 0 : angleFromPointToPoint(a, b);
        const int quadrant = static_cast<int>(normalizedAngle(theta) / (kPi / 2)) % 4;
        return directionRigthWithAngleQuad(quadrant) ? 1.0 : -1.0;
    };
    switch (style) {
    case kCrossOverStyleOpen:
        made = platform::make<VLDJumperSeg>();
        made->setMoveSeg(true);
        break;
    case kCrossOverStyleDash:
        made = platform::make<VLDDashJumperSeg>();
        made->setMoveSeg(true);
        break;
    case kCrossOverStyleJumper:
    case kCrossOverStyleBridge:
    case kCrossOverStyleHop: {
        if (style == kCrossOverStyleJumper)
            made = platform::make<VLDJumpJumperSeg>();
        else
            made = platform::make<VLDHopJumperSeg>();
        // For a gap from (0, 0) to (8, 0) with height 8 and direction right, d is 8, u is (1, 0)
        // and n is (0, 1). "Jumper" and "Bridge" then get controls near (2.67, 8) and (5.33, 8),
        // "Hop" gets (0, 8) and (8, 8). As a cubic, the first pair peaks at three quarters of the
        // height, 6.
        const double d = side() * h;
        const double theta = distanceBetweenPoints(a, b) < 0.00005 ? 0 : angleFromPointToPoint(a, b);
        const Point u{std::cos(theta), std::sin(theta)};
        const double n0 = normalizedAngle(theta + kPi / 2);
        const Point n{std::cos(n0), std::sin(n0)};
        made->setHeightJumperSeg(h);
        made->setPerpendicularDistance(d);
        if (style == kCrossOverStyleHop) {
            made->setControl1(a + d * n);
            made->setControl2(b + d * n);
        } else {
            const double third = 0.33333 * distanceBetweenPoints(a, b);
            made->setControl1(a + third * u + d * n);
            made->setControl2(made->control1() + third * u);
        }
        // Must be set for these styles: the reset further down zeroes the controls of jumpers that
        // aren't curved.
        made->setCurved(true);
        break;
    }
    case kCrossOverStyleBar:
        made = platform::make<VLDBarOpenJumperSeg>();
        break;
    case kCrossOverStyleEye:
        made = platform::make<VLDEyeJumperSeg>();
        break;
    case kCrossOverStyleBlock:
        made = platform::make<VLDBlockJumperSeg>();
        break;
    case kCrossOverStyleBreak:
        made = platform::make<VLDBreakJumperSeg>();
        break;
    case kCrossOverStyleDot:
        made = platform::make<VLDConnectorJumperSeg>();
        break;
    case kCrossOverStyleSquare:
        made = platform::make<VLDSquareJumperSeg>();
        break;
    case kCrossOverStyleZBreak:
        made = platform::make<VLDZBreakJumperSeg>();
        break;
    case kCrossOverStyleSBreak:
        made = platform::make<VLDSBreakJumperSeg>();
        break;
    case kCrossOverStyleNBreak:
        made = platform::make<VLDNBreakJumperSeg>();
        break;
    default:
        return nullptr;
    }
    switch (style) {
    case kCrossOverStyleBar:
    case kCrossOverStyleEye:
    case kCrossOverStyleBlock:
    case kCrossOverStyleBreak:
        made->setHeightJumperSeg(h);
        break;
    // The marks are sized by the width setting, not the height, so a width of 8 gives a dot 8
    // across.
    case kCrossOverStyleDot:
    case kCrossOverStyleSquare:
        made->setHeightJumperSeg(size.width);
        break;
    // The side goes into the sign of the height here, and the drawing code of these three mirrors
    // its shape by that sign.
    case kCrossOverStyleZBreak:
    case kCrossOverStyleSBreak:
    case kCrossOverStyleNBreak:
        made->setHeightJumperSeg(side() * h);
        break;
    default:
        break;
    }
    if (!made->curved()) {
        made->setControl1({});
        made->setControl2({});
    }
    made->setStart(a);
    made->setEnd(b);
    made->setSegValid(true);
    return made;
}

namespace {

// One run of the rebuilding: the output list and the open gap.
class CrossOverRebuild {
public:
    // w is the whole gap and h the half taken from each side of a crossing: width 8 trims 4 before
    // it and 4 after it.
    CrossOverRebuild(VLDCrossOver& crossOver, double width) : crossOver(crossOver), w(width), h(width / 2) {}

    void run(const SegmentList& segments);
    const SegmentList& output() const { return out; }

private:
    // The bounds are recorded before the move into the list empties the reference. For an unknown
    // style nothing is added, and the trimmed gap simply stays open.
    void appendJumper(Point a, Point b) {
        Ref<VLDJumperSeg> jumper = crossOver.crossOverWithPoint(a, b);
        if (!jumper)
            return;
        crossOver.addRectToCrossOverBounds(jumper->quickSegBounds());
        out.push_back(std::move(jumper));
    }
    // Set gapStart before calling this; only the crossing to measure from and the swallowed piece
    // are stored here. The piece is kept because finish puts it back if the path ends with the gap
    // unclosed.
    void openGap(Point x, Ref<VLDBezSegment> piece) {
        gapOpen = true;
        gapReference = x;
        pending = std::move(piece);
    }
    // A piece or a whole segment that follows an open gap: the jumper when it reaches out of the gap.
    bool closeGapWith(const Ref<VLDBezSegment>& piece) {
        // On false the piece lies inside the gap: the gap stays open and the caller leaves the
        // piece out of the output.
        if (!piece->peelForward(h, gapReference))
            return false;
        appendJumper(gapStart, piece->start());
        gapOpen = false;
        pending = nullptr;
        return true;
    }
    // The pieces of one segment; the index of the piece to go on with.
    void runPieces(const SegmentList& pieces);
    // The gap that could not close at q (index k): where to go on.
    std::size_t gapContinues(const SegmentList& pieces, std::size_t k);
    void finish();

    VLDCrossOver& crossOver;
    double w, h;
    SegmentList out;
    bool gapOpen = false;
    Point gapStart, gapReference;
    Ref<VLDBezSegment> pending;
    bool startDeferred = false;
};

// Gap state carries over from one segment to the next, so a crossing near a joint can start its
// gap in one segment and end it in another. Segments must therefore come in path order.
void CrossOverRebuild::run(const SegmentList& segments) {
    for (const Ref<VLDBezSegment>& stored : segments) {
        SegmentList pieces;
        if (hasSplits(*stored))
            pieces = stored->splitAtFractions();
        else
            pieces.push_back(stored->copy());
        // A whole segment swallowed by an open gap is dropped without moving gapReference, since
        // no crossing lies at its end; the next segment is still measured from the old one.
        if (pieces.size() == 1) {
            Ref<VLDBezSegment> whole = pieces.front();
            if (!gapOpen)
                out.push_back(whole);
            else if (closeGapWith(whole))
                out.push_back(whole);
            continue;
        }
        if (pieces.size() > 1)
            runPieces(pieces);
    }
    finish();
}

// Expects gapStart to be set and pieces[k] to be too short to trim. With width 8 and straight
// pieces of 50, 2 and 50, the first ends at 46, the middle one can't lose 4, and the third is
// trimmed from 52 to 56, so one jumper spans 46 to 56. If the third is too short as well, the gap
// stays open past it.
std::size_t CrossOverRebuild::gapContinues(const SegmentList& pieces, std::size_t k) {
    const Ref<VLDBezSegment>& q = pieces[k];
    if (k + 1 < pieces.size() && distanceBetweenPoints(q->start(), q->end()) < w) {
        const Ref<VLDBezSegment>& r = pieces[k + 1];
        if (r->peelForward(h, r->start())) {
            appendJumper(gapStart, r->start());
            return k + 1;
        }
        openGap(r->start(), r);
        return k + 2;
    }
    openGap(q->start(), q);
    return k + 1;
}

// The crossings are the joints between neighbouring pieces. On each turn of the loop pieces[k] is
// the next one to place, its start already trimmed if a jumper ends there, and only its end is
// still to be settled.
void CrossOverRebuild::runPieces(const SegmentList& pieces) {
    const std::size_t count = pieces.size();
    std::size_t k = 0;
    while (k < count) {
        const Ref<VLDBezSegment>& p = pieces[k];
        if (gapOpen) {
            if (!closeGapWith(p)) {
                // The swallowed piece is dropped and the next trim is measured from its end, which
                // widens the gap to take in a crossing there.
                gapReference = p->end();
                ++k;
                continue;
            }
        }
        // The last piece ends at the segment's end, not at a crossing, so it goes out without a
        // trim at the back.
        if (k + 1 == count) {
            out.push_back(p);
            ++k;
            continue;
        }
        const Point crossing = p->end();
        const Ref<VLDBezSegment>& q = pieces[k + 1];
        const bool backTrimmed = p->peelBack(h, crossing);
        // Noted before the trim, because a crossing too near the path's start needs the piece back
        // uncut.
        const NotedPoints qNoted(*q);
        const bool forwardTrimmed = q->peelForward(h, q->start());
        if (backTrimmed && forwardTrimmed) {
            out.push_back(p);
            // What is left between two crossings is shorter than a gap, so one jumper covers both.
            // With width 8 and straight pieces of 50, 10 and 50, the first ends at 46 and the
            // middle one keeps 6; the third starts at 64 and the jumper runs from 46 to 64. A
            // remainder of exactly 8 gets two jumpers.
            if (k + 2 < count && distanceBetweenPoints(q->start(), q->end()) < w) {
                const Ref<VLDBezSegment>& r = pieces[k + 2];
                if (r->peelForward(h, r->start())) {
                    appendJumper(p->end(), r->start());
                    k += 2;
                } else {
                    gapStart = p->end();
                    openGap(r->start(), r);
                    k += 3;
                }
            } else {
                appendJumper(p->end(), q->start());
                k += 1;
            }
            continue;
        }
        if (backTrimmed) {
            out.push_back(p);
            gapStart = p->end();
            k = gapContinues(pieces, k + 1);
            continue;
        }
        if (out.empty()) {
            // The crossing lies too near the path's start to cut; a closed path gets it at the end.
            out.push_back(p);
            qNoted.restore(*q);
            // Only a crossing that can be cut on its far side is left for finish to try again.
            startDeferred = forwardTrimmed;
            k += 1;
            continue;
        }
        // P lies within the gap: the gap starts in an earlier element.
        SegmentList setAside;
        bool resolved = false;
        while (!out.empty()) {
            const Ref<VLDBezSegment> last = out.back();
            // A jumper is not trimmed but replaced by a longer one from the same start. If one
            // runs from 46 to 54 and the next crossing at 56 trims the following piece to 60, the
            // merged jumper runs from 46 to 60.
            if (isJumper(last)) {
                out.pop_back();
                if (forwardTrimmed) {
                    appendJumper(last->start(), q->start());
                    k += 1;
                } else {
                    gapStart = last->start();
                    k = gapContinues(pieces, k + 1);
                }
                resolved = true;
                break;
            }
            if (last->peelBack(h, crossing)) {
                if (forwardTrimmed) {
                    appendJumper(last->end(), q->start());
                    k += 1;
                } else {
                    gapStart = last->end();
                    k = gapContinues(pieces, k + 1);
                }
                resolved = true;
                break;
            }
            out.pop_back();
            // Inserting at the front keeps path order, so the elements can go back as they were
            // when no earlier one can be cut.
            setAside.insert(setAside.begin(), last);
        }
        if (!resolved) {
            out.insert(out.end(), setAside.begin(), setAside.end());
            k += 1;
        }
    }
}

// Settles what the walk couldn't: a gap still open at the end, or a crossing put off at the start.
// Both can continue across the joint of a closed path; on an open path the swallowed piece goes
// back and no jump is drawn.
void CrossOverRebuild::finish() {
    if (gapOpen) {
        if (out.size() >= 2 && pending &&
            distanceBetweenPoints(pending->end(), out.front()->start()) < kClosedReach) {
            const Ref<VLDBezSegment> first = out.front();
            const NotedPoints noted(*first);
            // The output holds references, so this trim moves the start of the path itself, and
            // the jumper appended last ends exactly there.
            if (first->peelForward(h, gapReference)) {
                appendJumper(gapStart, first->start());
            } else {
                noted.restore(*first);
                out.push_back(pending);
            }
        } else if (pending) {
            out.push_back(pending);
        }
        return;
    }
    // Three elements are needed so that the short first piece, the one after it and the last are
    // all distinct.
    if (!startDeferred || out.size() < 3 ||
        !(distanceBetweenPoints(out.back()->end(), out.front()->start()) < kClosedReach))
        return;
    const Ref<VLDBezSegment> last = out.back();
    const NotedPoints noted(*last);
    // Both trims are measured from the crossing at the end of the short first piece. If that piece
    // is 2 long and in line with its neighbours, width 8 takes 2 off the last element and 4 off
    // the second, and the jumper replaces the short piece. The second trim is tried only once the
    // first has succeeded.
    if (last->peelBack(h, out.front()->end()) && out[1]->peelForward(h, out[1]->start())) {
        appendJumper(last->end(), out[1]->start());
        out.erase(out.begin());
    } else {
        noted.restore(*last);
    }
}

} // namespace

// Clearing the bounds and restarting the alternation first makes a redraw of the same segments
// give the same jumps on the same sides.
void VLDCrossOver::strokeCrossOvers() {
    clearCrossOverVisibleBounds();
    resetAlternateDirection();
    CrossOverRebuild rebuild(*this, size.width);
    // The detection's segments stay as they are: the rebuilding trims copies.
    SegmentList working;
    working.reserve(segments.size());
    for (const Ref<VLDBezSegment>& segment : segments)
        working.push_back(segment->copy());
    rebuild.run(working);
    // The run has already recorded the jumpers' bounds by now; without an inline style the stroke
    // path is left as it was loaded.
    if (!crossOverRequiresInlineStroke())
        return;
    if (!strokePathValue)
        strokePathValue = BezierPath::path();
    for (const Ref<VLDBezSegment>& element : rebuild.output())
        element->appendToPath(*strokePathValue);
    // Done once, after the last jumper: growing the bounds for each one would add the width again
    // and again.
    expandCrossOverBoundsWithLineWidth(strokePathValue->lineWidth());
}

void VLDCrossOver::overlayCrossOvers(BezierPath& marks) {
    clearCrossOverVisibleBounds();
    resetAlternateDirection();
    for (const Ref<VLDBezSegment>& segment : segments) {
        if (!hasSplits(*segment))
            continue;
        const SegmentList pieces = segment->splitAtFractions();
        // The last piece is left out because its end is the segment's end; three pieces give two
        // marks.
        for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
            const Point crossing = pieces[k]->end();
            // A gap of no length puts the jumper's middle on the crossing itself, which is where
            // the mark is centred.
            const Ref<VLDJumperSeg> mark = crossOverWithPoint(crossing, crossing);
            if (!mark)
                continue;
            addRectToCrossOverBounds(mark->quickSegBounds());
            if (mark->connectorJumper())
                mark->overlayFill(marks);
        }
    }
    if (strokePathValue)
        expandCrossOverBoundsWithLineWidth(strokePathValue->lineWidth());
}
