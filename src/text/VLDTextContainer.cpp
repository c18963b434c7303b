/*
 * Tells the text layout which part of a proposed line is free inside a containing shape and beside
 * graphics the text flows around. Three test lines are laid through the line, and their crossings
 * with the outlines become open and close transitions, given as fractions of the line's length,
 * one set per test line. Merging the sets leaves the stretches free on all three, and
 * answerFromRuns cuts the first one reached to the container's width. The result stays in runs for
 * a second request about the same line, so a change of host or obstacles has to clear it.
 */
#include "text/VLDTextContainer.h"

#include "attributes/VLDGraphicStyle.h"
#include "model/GraphicDocument.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"
#include "text/VLDCenterText.h"
#include "text/VLDTextArea.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>

using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Lines no higher than this take a fixed minimum distance.
constexpr double kMinDistanceHeight = 4;
// The minimum distance as a share of the line height.
constexpr double kMinDistanceShare = 0.2;
// The minimum fraction when the line is too short or low to give one.
constexpr double kFallbackMinFraction = 0.01;
// A free stretch narrower than this many minimum fractions is closed.
constexpr double kSmallOpenFactor = 4;
// Lines of this length or shorter give every shape crossing the fraction 0.
constexpr double kShortLine = 5;
// A turn below this counts as none.
constexpr double kTurnedHost = 0.015;
// Where the test lines lie inside a line of a containing shape, as shares of its height.
constexpr double kContainedTop = 0.001;
// Three lines at this step fall at 0.001, 0.5 and 0.999 of the height: at height 20 they lie 0.02,
// 10 and 19.98 below the top, so none runs along the line's own edges.
constexpr double kContainedStep = 0.499;
// Open obstacles keep clear of this multiple of their stroke width.
constexpr double kOpenPathWidthFactor = 1.4;
// Curves are flattened this finely for crossing tests.
constexpr double kFlatness = 0.1;
// Blocked lines a search for room moves down past before the container counts as full, as the layout
// counts the lines that took nothing.
constexpr int kMaxBlockedLines = 10000;

using Kind = VLDRunTransition::Kind;

bool isKind(const VLDRunTransition& t, Kind kind) {
    return t.runTransition == kind;
}

// A line without obstacles: open at 0, close at 1. isFullyOpenWithRun looks for exactly this pair,
// so the two must change together.
VLDRun fullyOpenRun() {
    return {VLDRunTransition{0, Kind::runTransitionOpen, false},
            VLDRunTransition{1, Kind::runTransitionClose, false}};
}

const char* kindName(std::int32_t kind) {
    switch (kind) {
    case Kind::runTransitionOpen:
        return "open";
    case Kind::runTransitionClose:
        return "close";
    default:
        return "none";
    }
}

} // namespace

// ---- Run computation

VLDRunCompute::VLDRunCompute() {
    cleanRunCompute();
}

double VLDRunCompute::minRunTransitionDistance() const {
    const double h = yContainerSpan();
    return h > kMinDistanceHeight ? kMinDistanceShare * h : 1;
}

// A distance of 4 on a length of 400 gives 0.01. The tests for more than 1 keep a zero or tiny
// length out of the division.
double VLDRunCompute::minRunTransitionFraction() const {
    const double length = lengthRunCompute();
    if (yContainerSpan() > 1 && length > 1)
        return minRunTransitionDistance() / length;
    return kFallbackMinFraction;
}

void VLDRunCompute::cleanRunCompute() {
    sets.clear();
    pushTransitionSet();
    stored = Rect{};
    closed = false;
}

void VLDRunCompute::loadRunComputeWithProposedRect(const Rect& rect) {
    cleanRunCompute();
    stored = rect;
}

void VLDRunCompute::pushTransitionSet() {
    sets.push_back(fullyOpenRun());
}

// Compares the vertical position and not x or width, so the rest of a line finds the run made for
// the whole line. With a span of 20 the centre may lie less than 5 away; with a span of 0 nothing
// matches and the line is computed afresh.
bool VLDRunCompute::matchesProposedRect(const Rect& rect) const {
    const double centre = rect.origin.y + rect.size.height / 2;
    const double h = yContainerSpan();
    return centre > yContainerPosition() - h / 4 && centre < yContainerPosition() + h / 4;
}

bool VLDRunCompute::isFullyOpenWithRun(const VLDRun& run) {
    return run.size() == 2 && isKind(run[0], Kind::runTransitionOpen) && run[0].fractionTransition == 0 &&
           isKind(run[1], Kind::runTransitionClose) && run[1].fractionTransition == 1;
}

// Closed means that no open is followed by more free length than the minimum fraction. At a
// minimum of 0.01, open 0.2 and close 0.205 leave 0.005 and count as closed; an open that ends the
// run is free up to 1.
bool VLDRunCompute::isFullyClosedWithRun(const VLDRun& run) const {
    if (run.empty())
        return true;
    const double minimum = minRunTransitionFraction();
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (!isKind(run[i], Kind::runTransitionOpen))
            continue;
        double free = 0;
        if (i + 1 == run.size())
            free = 1 - run[i].fractionTransition;
        else if (isKind(run[i + 1], Kind::runTransitionClose))
            free = run[i + 1].fractionTransition - run[i].fractionTransition;
        if (free > minimum)
            return false;
    }
    return true;
}

bool VLDRunCompute::isFullyOpen() const {
    return !closed && isFullyOpenWithRun(currentRun());
}

// The flag wins over the transitions: one test line found wholly outside the shape or wholly
// inside an obstacle blocks the line.
bool VLDRunCompute::isFullyClosed() const {
    return closed || isFullyClosedWithRun(currentRun());
}

// The run must be in ascending order. The left transition of the pair around the fraction decides:
// with open 0.2 and close 0.6, 0.4 is open and 0.1, outside the run, is not. Where two pairs share
// a transition the earlier pair decides, so 0.6 still counts as open when another transition
// follows.
bool VLDRunCompute::isOpenAtFraction(double fraction, const VLDRun& run) {
    if (run.empty())
        return false;
    if (run.size() == 1) {
        const VLDRunTransition& only = run.front();
        return isKind(only, Kind::runTransitionClose) ? fraction < only.fractionTransition
                                                      : fraction >= only.fractionTransition;
    }
    for (std::size_t i = 0; i + 1 < run.size(); ++i)
        if (run[i].fractionTransition <= fraction && fraction <= run[i + 1].fractionTransition)
            return isKind(run[i], Kind::runTransitionOpen);
    return false;
}

const VLDRunTransition* VLDRunCompute::matchStateWithFraction(double fraction, const VLDRun& run) {
    for (const VLDRunTransition& t : run) {
        if (t.fractionTransition > fraction)
            break;
        if (t.fractionTransition == fraction)
            return &t;
    }
    return nullptr;
}

std::size_t VLDRunCompute::findInsertPositionForFraction(double fraction, const VLDRun& run) {
    for (std::size_t i = 0; i < run.size(); ++i)
        if (run[i].fractionTransition >= fraction)
            return i;
    return run.size();
}

// Writes into the newest set, so pushTransitionSet has to come first for each test line. Clamping
// turns a padded gap's start of -0.02 into 0. At an equal fraction the new transition goes in
// front of the one already there.
void VLDRunCompute::insertRunTransition(std::int32_t kind, double fraction) {
    const double f = std::clamp(fraction, 0.0, 1.0);
    VLDRun& run = sets.back();
    run.insert(run.begin() + static_cast<std::ptrdiff_t>(findInsertPositionForFraction(f, run)),
               VLDRunTransition{f, kind, false});
}

// Marks what lies where the other run is blocked. At equal fractions with opposite kinds, the two
// calls mark both sides. With the same kind, the first call marks its own and the second sees that
// mark and keeps the other, so one of the twins survives; the marks must therefore last through
// both calls.
void VLDRunCompute::removeFrom(VLDRun& run, const VLDRun& against) {
    for (VLDRunTransition& r : run) {
        const VLDRunTransition* s = matchStateWithFraction(r.fractionTransition, against);
        if (!s) {
            if (!isOpenAtFraction(r.fractionTransition, against))
                r.removeMark = true;
        } else if (!isKind(*s, Kind::runTransitionNone) &&
                   (s->runTransition != r.runTransition || !s->removeMark)) {
            r.removeMark = true;
        }
    }
}

void VLDRunCompute::removeMarkedTransitions(VLDRun& run) {
    std::erase_if(run, [](const VLDRunTransition& t) { return t.removeMark; });
}

void VLDRunCompute::resetMarkedTransitions(VLDRun& run) {
    for (VLDRunTransition& t : run)
        t.removeMark = false;
}

// Both choices narrow the free stretch: open 0.2, open 0.3, close 0.8, close 0.9 becomes open 0.3,
// close 0.8. The index stays put after an erasure, so three of a kind shrink to one.
void VLDRunCompute::cleanRepeats(VLDRun& run) {
    std::size_t i = 0;
    while (i + 1 < run.size()) {
        const VLDRunTransition& a = run[i];
        const VLDRunTransition& b = run[i + 1];
        if (a.runTransition == b.runTransition && !isKind(a, Kind::runTransitionNone)) {
            // Two opens keep the later one, two closes the earlier one.
            run.erase(run.begin() +
                      static_cast<std::ptrdiff_t>(isKind(a, Kind::runTransitionOpen) ? i : i + 1));
            continue;
        }
        ++i;
    }
}

// With a minimum fraction of 0.01 the limit is 0.04, so open 0.30, close 0.33 is dropped when
// another transition follows. The pair that ends the run is left to isFullyClosedWithRun, which
// has the smaller limit.
void VLDRunCompute::cleanSmallOpensInRun(VLDRun& run) const {
    if (run.size() < 3)
        return;
    const double limit = kSmallOpenFactor * minRunTransitionFraction();
    std::size_t j = 0;
    while (j + 2 < run.size()) {
        if (isKind(run[j], Kind::runTransitionOpen) && isKind(run[j + 1], Kind::runTransitionClose) &&
            run[j + 1].fractionTransition - run[j].fractionTransition < limit) {
            run.erase(run.begin() + static_cast<std::ptrdiff_t>(j),
                      run.begin() + static_cast<std::ptrdiff_t>(j + 2));
            continue;
        }
        ++j;
    }
}

// Intersects the free stretches of set with those of the first set. Open 0, close 1 merged with
// open 0, close 0.3, open 0.6, close 1 keeps its own ends and takes in 0.3 and 0.6, which leaves 0
// to 0.3 and 0.6 to 1 free.
void VLDRunCompute::mergeTransitionSet(VLDRun& set) {
    VLDRun& target = sets.front();
    // Repeats go first because isOpenAtFraction reads the transition to the left: with open 0.2,
    // open 0.3 it would call 0.25 open.
    cleanRepeats(target);
    cleanRepeats(set);
    removeFrom(set, target);
    removeFrom(target, set);
    removeMarkedTransitions(target);
    removeMarkedTransitions(set);
    resetMarkedTransitions(target);
    resetMarkedTransitions(set);
    for (const VLDRunTransition& t : set)
        target.insert(target.begin() + static_cast<std::ptrdiff_t>(
                                           findInsertPositionForFraction(t.fractionTransition, target)),
                      t);
    cleanSmallOpensInRun(target);
    cleanRepeats(target);
}

// One set is left at the end, so calling this again for a reused line changes nothing.
void VLDRunCompute::mergeTransitions() {
    if (sets.empty())
        return;
    while (sets.size() > 1) {
        VLDRun next = std::move(sets[1]);
        sets.erase(sets.begin() + 1);
        mergeTransitionSet(next);
    }
}

// The direction has to be a unit vector, so that each point lies the minimum distance before or
// behind its crossing. Points go in as pairs, before at 2i and after at 2i + 1.
std::vector<VLDRunCompute::Sides>
VLDRunCompute::sidesOfCrossings(const std::vector<VLDLineCrossing>& crossings, Point direction,
                                const BezierPath& path) const {
    // One containment of all the points: a line across many regions of a shape meets many edges.
    const double m = minRunTransitionDistance();
    std::vector<Point> points;
    points.reserve(2 * crossings.size());
    for (const VLDLineCrossing& crossing : crossings) {
        points.push_back({crossing.point.x - m * direction.x, crossing.point.y - m * direction.y});
        points.push_back({crossing.point.x + m * direction.x, crossing.point.y + m * direction.y});
    }
    // A plain bool array, because the packed bits of std::vector<bool> cannot be viewed as a span
    // of bool.
    const std::unique_ptr<bool[]> insides = std::make_unique<bool[]>(points.size());
    path.containsPoints(points, std::span(insides.get(), points.size()));
    std::vector<Sides> sides(crossings.size());
    for (std::size_t i = 0; i < crossings.size(); ++i)
        sides[i] = {insides[2 * i], insides[2 * i + 1]};
    return sides;
}

std::int32_t VLDRunCompute::analyzeIntersection(const VLDLineCrossing& crossing, Sides sides,
                                                double* fraction) const {
    const double length = lengthRunCompute();
    const bool inBefore = sides.before;
    const bool inAfter = sides.after;
    const double f = length > kShortLine ? crossing.distance / length : 0;
    if (!inBefore && inAfter) {
        *fraction = f;
        return Kind::runTransitionClose;
    }
    if (inBefore && !inAfter) {
        *fraction = std::min(1.0, f + blockedToOpenPaddingFract());
        return Kind::runTransitionOpen;
    }
    *fraction = 0;
    return Kind::runTransitionNone;
}

// The mirror image for a shape that holds the text: going in opens the line and going out closes
// it. Once closed is set, later crossings no longer matter, since isFullyClosed answers by the
// flag.
std::int32_t VLDRunCompute::analyzeInteriorIntersection(const VLDLineCrossing& crossing, Sides sides,
                                                        double* fraction) {
    const double length = lengthRunCompute();
    const bool inBefore = sides.before;
    const bool inAfter = sides.after;
    const double f = closed || length <= kShortLine ? 0 : crossing.distance / length;
    if (inBefore && !inAfter) {
        *fraction = f;
        return Kind::runTransitionClose;
    }
    if (!inBefore && inAfter) {
        *fraction = std::min(1.0, f + blockedToOpenPaddingFract());
        return Kind::runTransitionOpen;
    }
    *fraction = 0;
    if (inBefore)
        return Kind::runTransitionNone;
    // Touching the shape from outside: nothing of this line lies inside.
    closed = true;
    return Kind::runTransitionClose;
}

// An open at 0.1 and a close at 0.9 turn the fresh set into open 0, open 0.1, close 0.9, close 1,
// which cleanRepeats later reduces to the inner two. Without crossings the test line is wholly in
// or out, and its start point tells which.
void VLDRunCompute::computeInteriorRunWithCrossings(Point start, double angle, const BezierPath& path,
                                                    const std::vector<VLDLineCrossing>& crossings) {
    if (crossings.empty()) {
        if (path.containsPoint(start))
            sets.back() = {VLDRunTransition{1, Kind::runTransitionClose, false}};
        else
            closed = true;
        return;
    }
    const std::vector<Sides> sides = sidesOfCrossings(crossings, {std::cos(angle), std::sin(angle)}, path);
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        double fraction = 0;
        const std::int32_t kind = analyzeInteriorIntersection(crossings[i], sides[i], &fraction);
        if (kind != Kind::runTransitionNone)
            insertRunTransition(kind, fraction);
    }
}

// Without crossings, a start inside means that the obstacle covers the whole test line, and a
// start outside that it misses it.
void VLDRunCompute::computeClosedRunWithCrossings(Point start, double angle, const BezierPath& path,
                                                  const std::vector<VLDLineCrossing>& crossings) {
    if (crossings.empty()) {
        if (path.containsPoint(start))
            closed = true;
        return;
    }
    // A line that begins inside the obstacle is blocked from 0. If it opens at 0.4, the set close
    // 0, open 0, open 0.4, close 1 is later cleaned to close 0, open 0.4, close 1.
    if (path.containsPoint(start) && isOpenAtFraction(0, sets.back()))
        insertRunTransition(Kind::runTransitionClose, 0);
    const std::vector<Sides> sides = sidesOfCrossings(crossings, {std::cos(angle), std::sin(angle)}, path);
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        double fraction = 0;
        const std::int32_t kind = analyzeIntersection(crossings[i], sides[i], &fraction);
        if (kind != Kind::runTransitionNone)
            insertRunTransition(kind, fraction);
    }
}

// No inside is tested for an unfilled path; each crossing blocks a gap around itself. With length
// 200, path width 14 and a minimum fraction of 0.02 the pad is 0.035 + 0.02 = 0.055, and a
// crossing at 100 blocks 0.445 to 0.555.
void VLDRunCompute::computeOpenRunWithCrossings(const std::vector<VLDLineCrossing>& crossings,
                                                double pathWidth) {
    const double length = lengthRunCompute();
    if (length <= 0)
        return;
    const double pad = (pathWidth / length) / 2 + minRunTransitionFraction();
    for (const VLDLineCrossing& crossing : crossings) {
        const double f = crossing.distance / length;
        insertRunTransition(Kind::runTransitionClose, f - pad);
        insertRunTransition(Kind::runTransitionOpen, f + pad);
    }
}

// Answers with the first free stretch the proposed rect reaches and puts what follows the next
// open into remaining. On a line from 0 to 400 with open 0, close 0.25, open 0.5, close 1, the
// answer is 0 to 100 and the rest 200 to 400; proposing that rest gives 200 to 400 back.
Rect VLDRunCompute::lineFragmentRectForProposedRect(const Rect& proposed, Rect* remaining) const {
    if (remaining)
        *remaining = Rect{};
    const VLDRun& run = currentRun();
    if (run.empty() || isFullyOpenWithRun(run))
        return proposed;
    const double px = proposed.origin.x;
    const double pw = proposed.size.width;
    // Fractions refer to the line the run was computed for, so positions come from stored and not
    // from the proposed rect, which can be just the rest of that line.
    const double x0 = stored.origin.x;
    const double length = stored.size.width;
    // The rest of a line starts where the free stretch does, counted from the line's own start (an
    // indented line starts right of the container's edge).
    const auto rest = [&](double fraction) {
        const double x = x0 + fraction * length;
        return platform::makeRect(x, proposed.origin.y, x0 + length - x, proposed.size.height);
    };
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double x = x0 + run[i].fractionTransition * length;
        const bool open = isKind(run[i], Kind::runTransitionOpen);
        // An open on the left edge starts a stretch, but a close there would give a width of 0, so
        // it is passed over.
        const bool counts = open ? px <= x && x < px + pw : px < x && x < px + pw;
        if (!counts || isKind(run[i], Kind::runTransitionNone))
            continue;
        const VLDRunTransition* next = i + 1 < run.size() ? &run[i + 1] : nullptr;
        if (!open) {
            if (remaining && next && isKind(*next, Kind::runTransitionOpen) && next->fractionTransition < 1)
                *remaining = rest(next->fractionTransition);
            return platform::makeRect(px, proposed.origin.y, x - px, proposed.size.height);
        }
        double width = px + pw - x;
        if (next && isKind(*next, Kind::runTransitionClose) && next->fractionTransition < 1) {
            width = x0 + next->fractionTransition * length - x;
            const VLDRunTransition* after = i + 2 < run.size() ? &run[i + 2] : nullptr;
            if (remaining && after && isKind(*after, Kind::runTransitionOpen) &&
                after->fractionTransition < 1)
                *remaining = rest(after->fractionTransition);
        }
        return platform::makeRect(x, proposed.origin.y, width, proposed.size.height);
    }
    return proposed;
}

std::string VLDRunCompute::description() const {
    char line[160];
    std::snprintf(line, sizeof line, "RunCompute:\n yPosition: %f length: %f\n", stored.origin.y,
                  lengthRunCompute());
    std::string text = line;
    std::snprintf(line, sizeof line, "        %ld runs\n", static_cast<long>(sets.size()));
    text += line;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        std::snprintf(line, sizeof line, "        run(%03ld) with %ld transitions\n", static_cast<long>(s),
                      static_cast<long>(sets[s].size()));
        text += line;
        for (std::size_t t = 0; t < sets[s].size(); ++t) {
            std::snprintf(line, sizeof line, "        rt(%03ld): %s %f\n", static_cast<long>(t),
                          kindName(sets[s][t].runTransition), sets[s][t].fractionTransition);
            text += line;
        }
        text += "        END RUN\n";
    }
    if (closed)
        text += "        EXPLICITLY CLOSED******";
    if (isFullyClosed())
        text += "        fully closed******";
    if (isFullyOpen())
        text += "        fully open******";
    return text;
}

// ---- The container

void VLDTextContainer::loadHostText(VLDTextArea* text) {
    // Gives the old host's count back before a new one is taken, which keeps the counts balanced
    // even when the same host is loaded again.
    clearHostText();
    host = text;
    runs.cleanRunCompute();
    containingRows.reset();
    if (host) {
        hostCount = host->textChain().boundContainerCount();
        ++*hostCount;
        setLineFragmentPadding(host->lineFragmentPadding());
        runs.setLineFragPadding(host->lineFragmentPadding());
    }
}

void VLDTextContainer::clearHostText() {
    if (hostCount)
        --*hostCount;
    hostCount.reset();
    host = nullptr;
}

// Old state is cleared before the early returns, so a container without a host or without flow
// keeps no obstacles from before.
void VLDTextContainer::prepareFlowAroundGraphics() {
    filled.clear();
    open.clear();
    rotate.reset();
    runs.cleanRunCompute();
    changed();
    if (!host)
        return;
    const double turn = host->rotateRadiansText();
    if (std::fabs(turn) > kTurnedHost) {
        const Rect b = host->hiddenBounds();
        const Point c{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
        // Moves the centre to the origin, turns, and moves back, so that the turn is about the
        // middle of hiddenBounds. The three steps must stay in this order.
        platform::AffineTransform t = platform::AffineTransform::translation(-c.x, -c.y);
        t.appendTransform(platform::AffineTransform::rotationByRadians(turn));
        t.appendTransform(platform::AffineTransform::translation(c.x, c.y));
        rotate = t;
    }
    if (!host->flowAround())
        return;
    GraphicDocument* document = host->graphicDocument();
    if (!document)
        return;
    for (const Ref<VLDGraphic>& graphic :
         document->flowAroundGraphicsForText(*host, host->graphicLayer(), host->visibleBounds())) {
        bool isFilled = false;
        Ref<BezierPath> path = graphic->flowAroundPathFilled(&isFilled);
        if (!path)
            continue;
        const Ref<const VLDGraphicStyle> style = graphic->graphicStyle();
        addFlowAroundPath(path, isFilled, style ? style->lineWidth() : 0);
    }
}

void VLDTextContainer::addFlowAroundPath(const Ref<BezierPath>& path, bool isFilled, double lineWidth) {
    if (!path)
        return;
    (isFilled ? filled : open).push_back({path, lineWidth});
    runs.cleanRunCompute();
    changed();
}

// VLDTextChainFlow::links passes this on as plain: with no shape and no obstacles, a line gets the
// same room at each height where it fits, which is what lets kept lines be moved without shaping.
bool VLDTextContainer::isSimpleRectangularTextContainer() const {
    return filled.empty() && open.empty() && !containingShape();
}

const VLDGraphic* VLDTextContainer::containingShape() const {
    if (!host || dynamic_cast<const VLDCenterText*>(host))
        return nullptr;
    const VLDGraphic* shape = host->containingGraphic();
    return dynamic_cast<const VLDBezier*>(shape) ? shape : nullptr;
}

// Solves a + t(b - a) = p + u(q - p) for each edge. The line from (0, 0) to (10, 0) and the edge
// from (4, -2) to (4, 2) give t = 0.4 and u = 0.5, so distance 4. Crossings come in path order,
// not by distance; insertRunTransition puts them in order.
std::vector<VLDLineCrossing> VLDTextContainer::crossingsOfSegment(Point a, Point b, const BezierPath& path,
                                                                  const Rect& watch) {
    std::vector<VLDLineCrossing> crossings;
    // Only edges within the watch can cross the line: a huge curve is flattened where it meets it.
    const Ref<BezierPath> flat = path.flattenedPathWithin(kFlatness, watch);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length <= 0)
        return crossings;
    const auto edge = [&](Point p, Point q) {
        const Rect box = platform::makeRect(std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x),
                                            std::fabs(q.y - p.y));
        if (maxX(box) < minX(watch) || minX(box) > maxX(watch) || maxY(box) < minY(watch) ||
            minY(box) > maxY(watch))
            return;
        const double ex = q.x - p.x;
        const double ey = q.y - p.y;
        const double denominator = dx * ey - dy * ex;
        if (denominator == 0)
            return;
        const double t = ((p.x - a.x) * ey - (p.y - a.y) * ex) / denominator;
        const double u = ((p.x - a.x) * dy - (p.y - a.y) * dx) / denominator;
        // An edge's end point belongs to the edge it starts, so a vertex is crossed once.
        if (t < 0 || t > 1 || u < 0 || u >= 1)
            return;
        crossings.push_back({{a.x + t * dx, a.y + t * dy}, t * length});
    };
    Point start, current;
    for (int i = 0; i < flat->elementCount(); ++i) {
        Point points[3];
        switch (flat->elementAt(i, points)) {
        case platform::PathElement::moveTo:
            start = current = points[0];
            break;
        case platform::PathElement::lineTo:
        case platform::PathElement::curveTo:
            edge(current, points[0]);
            current = points[0];
            break;
        case platform::PathElement::closePath:
            if (current.x != start.x || current.y != start.y)
                edge(current, start);
            current = start;
            break;
        }
    }
    return crossings;
}

// Requires a containing shape, which the caller checks. A shape without an outline adds no set, so
// the line stays open. Proposed coordinates count from the origin of the shape's bounds, and the
// test lines run one unit past its right edge whatever width was proposed.
void VLDTextContainer::containedLineFragmentRectForProposedRect(const Rect& proposed) const {
    const VLDGraphic* shape = containingShape();
    const Ref<BezierPath> outline = shape->bezPathForDrawing();
    if (!outline)
        return;
    // A path whose outline is not closed encloses its filled area all the same.
    const Rect g = shape->hiddenBounds();
    const double xs = g.origin.x + proposed.origin.x - 1;
    const double xe = g.origin.x + g.size.width + 1;
    const double y0 = g.origin.y + proposed.origin.y + kContainedTop * proposed.size.height;
    const Rect watch = platform::makeRect(xs, y0 - 1, xe - xs, proposed.size.height + 2);
    // The test lines lie inside the watch, clear of its edges, so the subpaths that meet it are all
    // that can cross them or hold their points.
    const Ref<BezierPath> path = containingOutlineNear(*outline, watch);
    for (int i = 0; i < 3; ++i) {
        const double y = y0 + i * kContainedStep * proposed.size.height;
        const Point a{xs, y};
        const Point b{xe, y};
        const std::vector<VLDLineCrossing> crossings = crossingsOfSegment(a, b, *path, watch);
        runs.pushTransitionSet();
        runs.computeInteriorRunWithCrossings(a, 0, *path, crossings);
    }
}

// The row index is kept between calls, since neighbouring lines ask about the same outline, and is
// rebuilt when it does not list the outline given.
Ref<BezierPath> VLDTextContainer::containingOutlineNear(const BezierPath& outline, const Rect& band) const {
    if (!containingRows || !containingRows->lists(outline))
        containingRows.emplace(outline);
    return containingRows->near(platform::minY(band), platform::maxY(band));
}

// The test lines lie at the top, middle and bottom of the proposed line and reach one unit past
// either end. For a turned host the lines are turned, and the obstacles stay as they are.
void VLDTextContainer::flowAroundLineFragmentRectForProposedRect(const Rect& proposed) const {
    const Rect b = host->hiddenBounds();
    const double xs = b.origin.x + proposed.origin.x - 1;
    const double xe = b.origin.x + proposed.origin.x + proposed.size.width + 1;
    Point starts[3], ends[3];
    for (int i = 0; i < 3; ++i) {
        const double y = b.origin.y + proposed.origin.y + i * proposed.size.height / 2;
        starts[i] = {xs, y};
        ends[i] = {xe, y};
        if (rotate) {
            starts[i] = rotate->transformPoint(starts[i]);
            ends[i] = rotate->transformPoint(ends[i]);
        }
    }
    double left = starts[0].x, right = starts[0].x, top = starts[0].y, bottom = starts[0].y;
    for (int i = 0; i < 3; ++i)
        for (const Point p : {starts[i], ends[i]}) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    // Turned lines slope, so the watch is the box around all six end points and not the proposed
    // rect.
    const Rect watch = platform::makeRect(left, top, right - left, bottom - top);
    const double angle = std::atan2(ends[0].y - starts[0].y, ends[0].x - starts[0].x);
    // Crossings gather over the obstacles of one line: each obstacle judges all found so far.
    std::vector<VLDLineCrossing> found[3];
    const auto gatherCrossings = [&](const Obstacle& obstacle) {
        for (int i = 0; i < 3; ++i) {
            std::vector<VLDLineCrossing> more = crossingsOfSegment(starts[i], ends[i], *obstacle.path, watch);
            found[i].insert(found[i].end(), more.begin(), more.end());
        }
    };
    for (const Obstacle& obstacle : filled) {
        gatherCrossings(obstacle);
        for (int i = 0; i < 3; ++i) {
            runs.pushTransitionSet();
            runs.computeClosedRunWithCrossings(starts[i], angle, *obstacle.path, found[i]);
        }
    }
    for (const Obstacle& obstacle : open) {
        gatherCrossings(obstacle);
        for (int i = 0; i < 3; ++i) {
            runs.pushTransitionSet();
            runs.computeOpenRunWithCrossings(found[i], kOpenPathWidthFactor * obstacle.width);
        }
    }
}

Rect VLDTextContainer::lineFragmentRectForProposedRect(const Rect& proposed, platform::LineSweepDirection,
                                                       platform::LineMovementDirection,
                                                       Rect* remaining) const {
    if (!host)
        return proposed;
    Rect r = proposed;
    const platform::Size size = containerSize();
    if (r.size.width > size.width - r.origin.x)
        r.size.width = size.width - r.origin.x;
    for (int blocked = 0;; ++blocked) {
        if (r.size.height > size.height - r.origin.y)
            break;
        // A match means the sets for this line were already built and merged, as when the layout
        // asks for the rest of it.
        if (runs.matchesProposedRect(r)) {
            runs.setLineFragPadding(lineFragmentPadding());
        } else {
            runs.loadRunComputeWithProposedRect(r);
            runs.setLineFragPadding(lineFragmentPadding());
            if (containingShape())
                containedLineFragmentRectForProposedRect(r);
            if (!filled.empty() || !open.empty())
                flowAroundLineFragmentRectForProposedRect(r);
        }
        runs.mergeTransitions();
        if (!runs.isFullyClosed())
            return answerFromRuns(r, remaining);
        // A blocked line moves down by its own height and is tested again there, so text placed lower
        // keeps to the shape and clear of the obstacles too; as far as the layout looks for a line with
        // room, and no further than the line can move (a container as tall as a hostile file makes it
        // would otherwise be searched without end).
        if (r.origin.y + 2 * r.size.height >= size.height || r.size.height <= 0 ||
            blocked >= kMaxBlockedLines)
            break;
        // Reached while there is room below: in a container 100 high, a line of 20 blocked at 50
        // is tried at 70, and if blocked there the search ends, as 70 + 40 passes 100.
        const Rect lower = platform::offsetRect(r, 0, r.size.height);
        // At a very large y, adding a small height can leave the double as it was, and the loop
        // would test the same line over and over.
        if (lower.origin.y == r.origin.y)
            break;
        r = lower;
    }
    if (remaining)
        *remaining = Rect{};
    return Rect{};
}

Rect VLDTextContainer::answerFromRuns(const Rect& r, Rect* remaining) const {
    const platform::Size size = containerSize();
    Rect rest;
    Rect answer = runs.lineFragmentRectForProposedRect(r, &rest);
    if (answer.origin.x >= size.width) {
        answer = Rect{};
        rest = Rect{};
    } else if (answer.origin.x + answer.size.width > size.width) {
        // The next free stretch lies further right still, so the rest is dropped when the answer
        // is cut: in a width of 300, an answer at 250 that is 80 wide becomes 50 wide.
        answer.size.width = size.width - answer.origin.x;
        rest = Rect{};
    }
    // A negative width means no room in this stretch, so the rest takes its place if it has width,
    // and is then used up.
    if (answer.size.width < 0) {
        if (rest.size.width > 0)
            answer = rest;
        rest = Rect{};
    }
    if (remaining)
        *remaining = rest;
    return answer;
}
