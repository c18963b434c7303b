#include "model/VLDWeld.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/NearestEnds.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDBezWelding.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <iterator>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The distance the nearest-end search starts from; no path end counts as farther.
constexpr double kNoPathEndDistance = 1000000;
// The fillet pass looks for the start of the chain among this many paths only.
constexpr std::size_t kOpenEndCandidates = 50;
// Paths of fewer elements have no ends the fillet pass can tell apart.
constexpr int kOpenEndMinElements = 2;

Point firstPathPoint(const BezierPath& path) {
    return pointAtBezierIndex(path, 0);
}

Point lastPathPoint(const BezierPath& path) {
    return pointAtBezierIndex(path, path.elementCount() - 1);
}

template <typename Item> void moveToFront(std::vector<Item>* items, std::size_t index) {
    std::rotate(items->begin(), items->begin() + static_cast<std::ptrdiff_t>(index),
                items->begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

} // namespace

// Measuring path ends

double pathNearerEndDistance(const BezierPath& path, Point point, bool* enteredByFirst) {
    const double toFirst = distanceBetweenPoints(point, firstPathPoint(path));
    const double toLast = distanceBetweenPoints(point, lastPathPoint(path));
    if (enteredByFirst)
        *enteredByFirst = toFirst < toLast;
    return std::min(toFirst, toLast);
}

std::size_t nearestPathIndexToPoint(const std::vector<Ref<BezierPath>>& paths, Point point, double* distance,
                                    bool* enteredByFirst) {
    std::size_t nearest = 0;
    double best = kNoPathEndDistance;
    bool bestByFirst = false;
    bool found = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        bool byFirst = false;
        const double d = pathNearerEndDistance(*paths[i], point, &byFirst);
        // Strictly nearer only: the earlier path keeps a tie.
        if (d < best) {
            best = d;
            nearest = i;
            bestByFirst = byFirst;
            found = true;
        }
    }
    if (distance)
        *distance = best;
    if (found && enteredByFirst)
        *enteredByFirst = bestByFirst;
    return nearest;
}

std::size_t appendGraphicsAndDrawingPaths(const std::vector<Ref<VLDGraphic>>& source,
                                          std::vector<Ref<VLDGraphic>>* graphics,
                                          std::vector<Ref<BezierPath>>* paths) {
    for (const Ref<VLDGraphic>& graphic : source) {
        graphics->push_back(graphic);
        const Ref<BezierPath> path = graphic->bezPathForDrawing();
        paths->push_back(path ? path : BezierPath::path());
    }
    return source.size();
}

// Ordering

void VLDWeld::orderGraphicsEndToEnd(std::vector<Ref<VLDGraphic>>* graphics, bool filletPass) {
    if (!graphics || graphics->size() < 3)
        return;
    std::vector<Ref<VLDGraphic>> left;
    std::vector<Ref<BezierPath>> paths;
    appendGraphicsAndDrawingPaths(*graphics, &left, &paths);
    if (filletPass)
        moveOpenEndGraphicToFront(&left, &paths);
    // Each path's ends, measured once, and the nearest free end found among the few near the point: going
    // over every path left at each step held a weld of a few thousand paths for minutes.
    std::vector<std::pair<Point, Point>> ends;
    ends.reserve(paths.size());
    for (const Ref<BezierPath>& path : paths)
        ends.emplace_back(firstPathPoint(*path), lastPathPoint(*path));
    nearest_ends::NearestEnds free;
    free.resetWith(ends.size(),
                   [&ends](std::size_t i, bool atEnd) { return atEnd ? ends[i].second : ends[i].first; });
    // As nearestPathIndexToPoint answers over the paths left: the one whose nearer end is nearest, the
    // earlier winning a tie, entered by its first point when that is strictly nearer.
    const auto nearestTo = [&ends, &free](Point point, std::size_t known, double* distance,
                                          bool* enteredByFirst) {
        const nearest_ends::FoundEnd found = free.nearest(point, known);
        if (!(found.distance < kNoPathEndDistance)) {
            if (distance)
                *distance = kNoPathEndDistance;
            return free.firstLeft();
        }
        if (distance)
            *distance = found.distance;
        const auto& [first, last] = ends[found.piece];
        *enteredByFirst = distanceBetweenPoints(point, first) < distanceBetweenPoints(point, last);
        return found.piece;
    };

    graphics->clear();
    graphics->push_back(left.front());
    free.remove(0);
    // The chain may grow from either end of the first path: the nearer other path decides.
    bool byFirstFromStart = false;
    bool byFirstFromEnd = false;
    double fromStart = kNoPathEndDistance;
    double fromEnd = kNoPathEndDistance;
    const std::size_t nearStart = nearestTo(ends.front().first, 0, &fromStart, &byFirstFromStart);
    const std::size_t nearEnd = nearestTo(ends.front().second, 1, &fromEnd, &byFirstFromEnd);
    std::size_t chosen = fromEnd < fromStart ? nearEnd : nearStart;
    bool enteredByFirst = fromEnd < fromStart ? byFirstFromEnd : byFirstFromStart;

    for (std::size_t remaining = left.size() - 1; remaining >= 2; --remaining) {
        graphics->push_back(left[chosen]);
        free.remove(chosen);
        if (remaining == 2)
            break;
        const Point freeEnd = enteredByFirst ? ends[chosen].second : ends[chosen].first;
        chosen = nearestTo(freeEnd, 2 * chosen + (enteredByFirst ? 1 : 0), nullptr, &enteredByFirst);
    }
    graphics->push_back(left[free.firstLeft()]);
}

void VLDWeld::moveOpenEndGraphicToFront(std::vector<Ref<VLDGraphic>>* graphics,
                                        std::vector<Ref<BezierPath>>* paths) {
    const std::size_t count = std::min(graphics->size(), paths->size());
    if (count < 3)
        return;
    double threshold = 0;
    std::size_t chosen = platform::kNotFound;
    const std::size_t candidates = std::min(count, kOpenEndCandidates);
    for (std::size_t i = 0; i < candidates; ++i) {
        const BezierPath& path = *(*paths)[i];
        if (path.elementCount() < kOpenEndMinElements)
            continue;
        const Point start = firstPathPoint(path);
        const Point end = lastPathPoint(path);
        double nearStart = kNoPathEndDistance;
        double nearEnd = kNoPathEndDistance;
        for (std::size_t j = 0; j < count; ++j) {
            // Both ends have a neighbour nearer than the loneliest end found: i cannot win any more.
            if (nearStart < threshold && nearEnd < threshold)
                break;
            const BezierPath& other = *(*paths)[j];
            if (j == i || other.elementCount() < kOpenEndMinElements)
                continue;
            const Point otherStart = firstPathPoint(other);
            const Point otherEnd = lastPathPoint(other);
            nearStart = std::min({nearStart, distanceBetweenPoints(start, otherStart),
                                  distanceBetweenPoints(start, otherEnd)});
            nearEnd = std::min(
                {nearEnd, distanceBetweenPoints(end, otherStart), distanceBetweenPoints(end, otherEnd)});
        }
        if (nearStart > threshold || nearEnd > threshold)
            chosen = i;
        threshold = std::max({threshold, nearStart, nearEnd});
    }
    if (chosen == platform::kNotFound || chosen == 0)
        return;
    moveToFront(graphics, chosen);
    moveToFront(paths, chosen);
}

void VLDWeld::orderGraphics() {
    std::vector<Ref<VLDGraphic>> ordered = groupArray();
    orderGraphicsEndToEnd(&ordered, false);
    setGroupArray(std::move(ordered));
}

// Members

Ref<VLDGraphic> VLDWeld::makeGraphicOfSameClass() const {
    return platform::make<VLDWeld>();
}

// Ordering after each of many additions held a weld of a few thousand members for seconds: while an
// AddingMembers lives, the order waits for its end.
void VLDWeld::groupAddGraphic(const Ref<VLDGraphic>& graphic) {
    VLDGroup::groupAddGraphic(graphic);
    if (!addingMembersNow())
        orderGraphics();
}

void VLDWeld::groupAddGraphic(const Ref<VLDGraphic>& graphic, std::vector<Ref<VLDGraphic>>* added) {
    VLDGroup::groupAddGraphic(graphic, added);
    if (!addingMembersNow())
        orderGraphics();
}

void VLDWeld::groupInsertGraphic(const Ref<VLDGraphic>& graphic, std::size_t index) {
    VLDGroup::groupInsertGraphic(graphic, index);
    std::vector<Ref<VLDGraphic>> ordered = groupArray();
    orderGraphicsEndToEnd(&ordered, false);
    // The insertion's undo removes the member at index: the order the insertion left is put back first.
    if (ordered != groupArray())
        swapMemberOrder(std::move(ordered));
}

void VLDWeld::swapMemberOrder(std::vector<Ref<VLDGraphic>> order) {
    std::vector<Ref<VLDGraphic>> previous = groupArray();
    registerUndo([previous = std::move(previous)](VLDGraphic& self) {
        static_cast<VLDWeld&>(self).swapMemberOrder(previous);
    });
    setGroupArray(std::move(order));
    invalidateBounds();
}

std::vector<Ref<VLDGraphic>> VLDWeld::objectsForReversePath() const {
    const std::vector<Ref<VLDGraphic>>& members = groupArray();
    return {members.rbegin(), members.rend()};
}

// The welded outline

Ref<BezierPath> VLDWeld::bezPathForDrawing() const {
    const std::vector<Ref<VLDGraphic>>& members = groupArray();
    if (members.empty() || !members.front()->isBezierGraphic())
        return nullptr;
    const Ref<BezierPath> first = members.front()->bezPathForDrawing();
    Ref<BezierPath> welded = first ? first->copy() : BezierPath::path();
    for (std::size_t i = 1; i < members.size(); ++i) {
        if (!members[i]->isBezierGraphic())
            continue;
        if (const Ref<BezierPath> path = members[i]->bezPathForDrawing())
            welded = weldPath(welded, path->copy());
    }
    return welded;
}

bool VLDWeld::acceptsCombine() const {
    const Ref<BezierPath> welded = bezPathForDrawing();
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    if (!welded || !style)
        return false;
    // Closed enough means within half the line the outline is drawn with.
    welded->setLineWidth(style->lineWidth());
    return VLDBezSegment::pathEffectivelyClosed(welded.get());
}

void VLDWeld::expandedAllGradientFillGraphics(std::vector<Ref<VLDGraphic>>* graphics) {
    graphics->push_back(Ref<VLDGraphic>::retaining(this));
}
