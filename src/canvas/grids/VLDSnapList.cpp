/*
 * Snaps a move of graphics to the points and lines of the graphics around them, and to the page,
 * by adjusting the move vector. prepareForMove fills one list for the still scene and one for the
 * moving side, and snapMoveWithSnapList then tries the snaps in order: points, guides, drawing.
 * Point and guide matches are kept in stat arrays, from which the paths for drawSnap and
 * snapBounds are built on demand. The two path flags tie these halves together: whatever changes
 * the stats has to clear the matching flag, or old marks stay in use.
 */
#include "canvas/grids/VLDSnapList.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDGridPair.h"
#include "canvas/grids/VLDSnapDrawing.h"
#include "canvas/grids/VLDSnapEngine.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDBezIntersection.h"
#include "geometry/VLDIntersectionSpec.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"
#include "model/VLDGraphic.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The colours are local statics, so each is made at its first use and then shared by later draws.
const platform::Color& snapListPointColor() {
    static const Ref<const platform::Color> color = platform::Color::calibratedRGB(0.05, 0.8, 0.05, 0.9);
    return *color;
}

const platform::Color& snapListGuideColor() {
    static const Ref<const platform::Color> color = platform::Color::calibratedRGB(0, 0, 1, 0.8);
    return *color;
}

const platform::Color& snapListDiamondColor() {
    static const Ref<const platform::Color> color = platform::Color::calibratedRGB(0.2, 0.2, 0.8, 0.4);
    return *color;
}

// Compares by identity in a linear scan; buildSnapList runs it for each visible graphic, so its
// cost grows with the product of the two list sizes.
bool listHoldsGraphic(const std::vector<Ref<VLDGraphic>>& graphics, const VLDGraphic* graphic) {
    return std::any_of(graphics.begin(), graphics.end(),
                       [graphic](const Ref<VLDGraphic>& g) { return g.get() == graphic; });
}

// Closed on all edges: a point on the visible rect's far edge still counts.
bool pointInClosedRect(Point p, const Rect& r) {
    return p.x >= r.origin.x && p.y >= r.origin.y && p.x <= r.origin.x + r.size.width &&
           p.y <= r.origin.y + r.size.height;
}

// A stroke spills over the bounds of its path, so the bounds are grown; insetRect with negative
// amounts enlarges.
Rect grownPathBounds(const platform::BezierPath& path, double grow) {
    return platform::insetRect(path.bounds(), -grow, -grow);
}

} // namespace

// Allots one line slot for every four point slots, rounded down: a base of 10 gives 10 points and
// 2 lines. The slots exist from the start, and nPoints and nLines tell how many of them hold live
// entries.
void VLDSnapListData::initWithBaseSize(std::size_t baseSize) {
    points.assign(baseSize, Point{});
    lines.assign(baseSize / 4, Segment{});
    nPoints = nLines = 0;
}

VLDSnapList::VLDSnapList(GraphicController* controller, GraphicDocument* document, GraphicView* view,
                         Ref<platform::Clock> clock)
    : VLDSnapGuide(controller, document, view),
      clock(clock ? std::move(clock) : Ref<platform::Clock>(platform::make<platform::SystemClock>())),
      pointSnapStats_(kPointStatCapacity), guideSnapStats_(kGuideStatCapacity),
      pointsPath_(platform::make<platform::BezierPath>()),
      guidesPath_(platform::make<platform::BezierPath>()),
      sliderPath_(platform::make<platform::BezierPath>()), crossings(platform::make<VLDIntersectionSpec>()) {
    sceneGraphics_.reserve(500);
    movingGraphics_.reserve(500);
    sceneSnapList_.initWithBaseSize(kScenePointBase);
    movingSnapList_.initWithBaseSize(kMovingPointBase);
}

VLDSnapList::~VLDSnapList() = default;

// Building

void VLDSnapList::buildSnapListWithMovingGraphics(const std::vector<Ref<VLDGraphic>>& moving, bool snapEnds,
                                                  bool snapGuidelines) {
    // With another type of view the cast gives null, the visible list is empty, and buildSnapList
    // ends with both lists empty.
    auto* view = dynamic_cast<VLDDocumentView*>(graphicView);
    static const std::vector<Ref<VLDGraphic>> none;
    buildSnapList(moving, view ? view->onScreen().onScreenVisibleGraphics() : none,
                  view ? view->onScreen().documentVisibleRect() : Rect{}, snapEnds, snapGuidelines);
}

void VLDSnapList::buildSnapList(const std::vector<Ref<VLDGraphic>>& moving,
                                const std::vector<Ref<VLDGraphic>>& visible, const Rect& visibleRect,
                                bool snapEnds, bool snapGuidelines) {
    // Everything is reset ahead of the early returns, so a call with no moving graphics serves as
    // a plain reset; prepareForMove uses it that way. The stats have to go along with the lists,
    // because a point stat refers to its moving point by index.
    sceneGraphics_.clear();
    movingGraphics_.clear();
    sceneSnapList_.clear();
    movingSnapList_.clear();
    nPointSnapStats_ = nGuideSnapStats_ = 0;
    pointsPathValid = guidesPathValid = false;
    sceneGraphicsReached_ = 0;
    if (moving.empty())
        return;
    for (const Ref<VLDGraphic>& graphic : visible) {
        // A text laid out in a shape goes wherever its shape goes; its own points would only double them.
        if (graphic->isTextArea()) {
            if (const VLDGraphic* container = graphic->containingGraphic();
                container && (listHoldsGraphic(moving, container) || listHoldsGraphic(visible, container)))
                continue;
        }
        // Both sides are drawn from the visible graphics. A moving graphic that is not among them,
        // or whose selected bounds miss the visible rect, adds no snap points or lines, though it
        // still moves.
        if (!listHoldsGraphic(moving, graphic.get()))
            sceneGraphics_.push_back(graphic);
        else if (platform::intersectsRect(graphic->selectedBounds(), visibleRect))
            movingGraphics_.push_back(graphic);
    }
    if (sceneGraphics_.empty() || movingGraphics_.empty())
        return;
    // The time budget starts afresh in each call of fillSnapList, so a crowded scene cannot use up
    // the share of the moving side.
    sceneGraphicsReached_ =
        fillSnapList(sceneSnapList_, sceneGraphics_, visibleRect, snapEnds, snapGuidelines, false);
    fillSnapList(movingSnapList_, movingGraphics_, visibleRect, snapEnds, snapGuidelines, true);
}

double VLDSnapList::minimumLineLength() const {
    return std::max(0.08, 6.5 * halfHandle());
}

// Takes the graphics in order and stops when both kinds of slot are full or the time budget is
// gone, so under pressure the earlier graphics win and the list is merely shorter. Returns how
// many graphics were started, the one cut short included.
std::size_t VLDSnapList::fillSnapList(VLDSnapListData& list, const std::vector<Ref<VLDGraphic>>& graphics,
                                      const Rect& rect, bool snapEnds, bool snapGuidelines, bool movingList) {
    list.clear();
    const double start = clock->now();
    const double minimumLength = minimumLineLength();
    bool spent = false;
    std::size_t items = 0;
    std::size_t reached = 0;
    // After every few items: whether the budget is gone.
    const auto itemSpent = [&] {
        // The clock is read only at every kClockCheckInterval-th item, which keeps small items
        // cheap. Once set, spent stays set for the rest of the fill.
        if (++items % kClockCheckInterval == 0 && clock->now() - start >= kBuildBudget)
            spent = true;
        return spent;
    };
    // Each graphic's snapping bounds and path, made once per fill, and the graphics filed by the cells of
    // rect their bounds cover, so that a graphic is weighed for crossings only against the later ones
    // that share a cell with it rather than against all of them.
    if (snapEnds)
        fileFillShapes(graphics, rect);
    // This and pathOf index fillShapes, which is filled only when snapEnds is on; call them from
    // the snapEnds branch alone.
    const auto boundsOf = [&](std::size_t index) -> const Rect& { return fillShapes[index].bounds; };
    const auto pathOf = [&](std::size_t index) -> const platform::BezierPath* {
        FillShape& shape = fillShapes[index];
        // pathKnown is separate from the pointer so that a graphic without a path is asked once,
        // not again for each neighbour.
        if (!shape.pathKnown) {
            shape.path = graphics[index]->snapTarget().bezPathForSnapping();
            shape.pathKnown = true;
        }
        return shape.path.get();
    };
    for (const Ref<VLDGraphic>& graphic : graphics) {
        // One full kind is not enough to stop: with the points full, later graphics can still add
        // lines, and the other way round.
        if (spent || (list.nPoints >= list.pointCapacity() && list.nLines >= list.lineCapacity()))
            break;
        const std::size_t index = reached++;
        const VLDSnapTarget& target = graphic->snapTarget();
        const bool cloaked = movingList ? graphic->cloakGuidelines() : graphic->guidelinesGraphicCloak();
        if (snapGuidelines && !cloaked) {
            const bool guideLine = graphic->isGuideLine();
            for (std::size_t i = 0; i < target.nSnappingLines() && list.nLines < list.lineCapacity(); ++i) {
                // The line is written straight into the next free slot and counted only if it
                // passes, so a rejected one is overwritten by the next. A line with both ends
                // outside rect is dropped even where it crosses rect, unless the graphic is a
                // guide line.
                VLDSnapListData::Segment& slot = list.lines[list.nLines];
                target.snappingLineAtIndex(i, &slot[0], &slot[1]);
                if ((guideLine || pointInClosedRect(slot[0], rect) || pointInClosedRect(slot[1], rect)) &&
                    distanceBetweenPoints(slot[0], slot[1]) > minimumLength)
                    ++list.nLines;
                if (itemSpent())
                    break;
            }
        }
        if (snapEnds && !spent && !graphic->verticesGraphicCloak()) {
            for (std::size_t i = 0; i < target.nSnappingPoints() && list.nPoints < list.pointCapacity();
                 ++i) {
                const Point p = target.snappingPointAtIndex(i);
                if (pointInClosedRect(p, rect))
                    list.points[list.nPoints++] = p;
                if (itemSpent())
                    break;
            }
            // Where this graphic crosses the later ones of the same side.
            const platform::BezierPath* path = spent ? nullptr : pathOf(index);
            const Rect bounds = path ? boundsOf(index) : Rect{};
            if (path)
                gatherLaterNeighbours(index);
            else
                laterNeighbours.clear();
            // Looking only at later graphics weighs each pair once, from its earlier member.
            for (std::size_t other : laterNeighbours) {
                if (list.nPoints >= list.pointCapacity() || itemSpent())
                    break;
                // Sharing a cell does not mean touching. This exact test comes before pathOf so
                // that no path is made for a pair whose bounds are apart.
                if (!platform::intersectsRect(bounds, boundsOf(other)))
                    continue;
                const platform::BezierPath* laterPath = pathOf(other);
                if (!laterPath)
                    continue;
                intersect(*path, *laterPath, rect, *crossings, kSnapIntersectionPrecision);
                for (std::int64_t i = 0; i < crossings->intersectionCount(); ++i) {
                    const Point p = crossings->intersectionWithIndex(i);
                    // The break leaves the inner loop only. clearIntersections below still runs,
                    // so the shared crossings object is empty for the next pair, and the check at
                    // the top of the outer loop then ends the walk.
                    if (list.nPoints >= list.pointCapacity() || itemSpent())
                        break;
                    if (pointInClosedRect(p, rect))
                        list.points[list.nPoints++] = p;
                }
                crossings->clearIntersections();
            }
        }
        // Reads the clock after each graphic whatever the item count, since one graphic with few
        // items can still take long over its path or its crossings.
        if (clock->now() - start >= kBuildBudget)
            spent = true;
    }
    // The paths are not kept between moves.
    fillShapes.clear();
    return reached;
}

namespace {

// Cells per side of the grid that files a fill's graphics.
constexpr std::size_t kFillCells = 32;

} // namespace

// Files each graphic under all the cells its bounds cover. Indices go in ascending, so every cell
// is sorted, which the binary search in gatherLaterNeighbours relies on.
void VLDSnapList::fileFillShapes(const std::vector<Ref<VLDGraphic>>& graphics, const Rect& rect) {
    fillShapes.assign(graphics.size(), {});
    // Emptying the cells one by one keeps their storage for the next fill; the resize then matters
    // only on the first call.
    for (std::vector<std::size_t>& cell : fillCells)
        cell.clear();
    fillCells.resize(kFillCells * kFillCells);
    fillRect = rect;
    // Zero means not seen yet: the stamps are index + 1, so graphic 0 stamps 1.
    fillSeen.assign(graphics.size(), 0);
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        FillShape& shape = fillShapes[i];
        shape.bounds = graphics[i]->snapTarget().snappingBounds();
        cellSpan(shape.bounds, &shape.cells);
        for (std::size_t y = shape.cells[1]; y <= shape.cells[3]; ++y)
            for (std::size_t x = shape.cells[0]; x <= shape.cells[2]; ++x)
                fillCells[y * kFillCells + x].push_back(i);
    }
}

// Gives the first column, first row, last column and last row, both ends included. With a rect 640
// wide from 0 a cell is 20 wide, so bounds from 50 to 150 cover columns 2 to 7. A value of 640
// gives 32 and is held to 31, and -30 gives -2 and is held to 0.
void VLDSnapList::cellSpan(const Rect& bounds, std::array<std::size_t, 4>* span) const {
    // Bounds beyond the rect are filed in its edge cells; an empty rect has a single cell.
    const auto cellOf = [](double v, double origin, double size) -> std::size_t {
        if (!(size > 0))
            return 0;
        const double cell = std::floor((v - origin) / size * static_cast<double>(kFillCells));
        // The clamp has to come before the cast, since converting a negative double to an unsigned
        // type is undefined.
        return static_cast<std::size_t>(std::clamp(cell, 0.0, static_cast<double>(kFillCells - 1)));
    };
    const Rect& r = fillRect;
    *span = {cellOf(bounds.origin.x, r.origin.x, r.size.width),
             cellOf(bounds.origin.y, r.origin.y, r.size.height),
             cellOf(bounds.origin.x + bounds.size.width, r.origin.x, r.size.width),
             cellOf(bounds.origin.y + bounds.size.height, r.origin.y, r.size.height)};
}

// Collects the graphics after index that share a cell with it, each once. Two graphics that share
// six cells meet six times, but the first meeting stamps fillSeen with index + 1 and the others
// are passed over. The stamp differs for each index, so nothing is wiped between calls.
void VLDSnapList::gatherLaterNeighbours(std::size_t index) {
    laterNeighbours.clear();
    const std::array<std::size_t, 4>& span = fillShapes[index].cells;
    for (std::size_t y = span[1]; y <= span[3]; ++y) {
        for (std::size_t x = span[0]; x <= span[2]; ++x) {
            const std::vector<std::size_t>& cell = fillCells[y * kFillCells + x];
            // upper_bound starts behind index itself, which skips the graphic and all earlier
            // ones.
            for (auto it = std::upper_bound(cell.begin(), cell.end(), index); it != cell.end(); ++it) {
                if (fillSeen[*it] != index + 1) {
                    fillSeen[*it] = index + 1;
                    laterNeighbours.push_back(*it);
                }
            }
        }
    }
    // In the order of the list, as a plain walk over the later graphics would meet them.
    std::sort(laterNeighbours.begin(), laterNeighbours.end());
}

// Keeps the key graphic's bounds as they are before the move; the drawing snaps add the vector to
// them. Without a key graphic the bounds are blank.
void VLDSnapList::recordStartingBounds(const VLDGraphic* keyGraphic) {
    keyMovingGraphicBounds_ = keyGraphic ? keyGraphic->hiddenBounds() : Rect{};
}

// Point snap

std::size_t VLDSnapList::pointSnapWithVector(Point* vector, double snapRadius, double matchRadius) {
    // Works in two passes. The first gathers the pairs of moving and scene points closer than
    // snapRadius under the given vector, and the nearest pair sets a vector that brings its points
    // together. The second keeps the pairs that also meet under that new vector, for the marks. If
    // no pair is near, the result is 0 and the vector is untouched.
    nPointSnapStats_ = 0;
    pointsPathValid = false;
    const VLDSnapListData& scene = sceneSnapList_;
    const VLDSnapListData& moving = movingSnapList_;
    if (scene.nPoints == 0)
        return 0;
    const Point v = *vector;
    // The search ends when the stat array is full, so the nearest pair is the nearest of those
    // gathered up to then.
    for (std::size_t m = 0; m < moving.nPoints && nPointSnapStats_ < kPointStatCapacity; ++m) {
        const Point p = moving.points[m] + v;
        for (std::size_t s = 0; s < scene.nPoints && nPointSnapStats_ < kPointStatCapacity; ++s) {
            const double distance = distanceBetweenPoints(p, scene.points[s]);
            if (distance < snapRadius)
                pointSnapStats_[nPointSnapStats_++] = {m, scene.points[s], distance};
        }
    }
    if (nPointSnapStats_ == 0)
        return 0;
    // Of equally near pairs the first gathered wins. For a moving point (10, 10), vector (5, 0)
    // and scene point (15.4, 10) the distance is 0.4, and the vector becomes (5.4, 0).
    const auto best = std::min_element(pointSnapStats_.begin(), pointSnapStats_.begin() + nPointSnapStats_,
                                       [](const auto& a, const auto& b) { return a.distance < b.distance; });
    *vector = best->scenePoint - moving.points[best->movingIndex];
    // A single pair is the one that set the vector, so it needs no second look. The stats are
    // packed in place, and each keeps its distance from before the snap, which buildPointsPath
    // reads.
    if (nPointSnapStats_ > 1) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < nPointSnapStats_; ++i) {
            const VLDPointSnapStat& stat = pointSnapStats_[i];
            if (distanceBetweenPoints(moving.points[stat.movingIndex] + *vector, stat.scenePoint) <
                matchRadius)
                pointSnapStats_[kept++] = stat;
        }
        nPointSnapStats_ = kept;
    }
    return nPointSnapStats_;
}

// Drawing snap

bool VLDSnapList::drawingSnapWithVector(Point* vector, double snapRadius, const Rect& pageBounds,
                                        const Rect& fullDrawingBounds, VLDSnapDrawing& snapDrawing) {
    snapDrawing.setSnapFound(0);
    const Rect& k = keyMovingGraphicBounds_;
    const Rect& p = pageBounds;
    // The page pulls from a shorter distance than the given radius: 10 becomes 8.
    const double r = 0.8 * snapRadius;
    const double pageCenterX = p.origin.x + p.size.width / 2, pageCenterY = p.origin.y + p.size.height / 2;
    struct Test {
        bool xAxis;
        double keyOffset; // from the key bounds' origin along the axis
        double target;
        std::int32_t flag;
        std::int32_t skipWhen;
    };
    // The order is the priority: centre on centre, then an edge on the page centre, then the near
    // edge on the page's near edge, then the far edges. The skipWhen flags let at most one test
    // per axis succeed, since a second would undo the first, while x and y snap independently.
    const Test tests[] = {
        {true, k.size.width / 2, pageCenterX, kDrawingSnapCenterX, 0},
        {false, k.size.height / 2, pageCenterY, kDrawingSnapCenterY, 0},
        {true, 0, pageCenterX, kDrawingSnapCenterX, kDrawingSnapCenterX},
        {false, 0, pageCenterY, kDrawingSnapCenterY, kDrawingSnapCenterY},
        {true, k.size.width, pageCenterX, kDrawingSnapCenterX, kDrawingSnapCenterX},
        {false, k.size.height, pageCenterY, kDrawingSnapCenterY, kDrawingSnapCenterY},
        {true, 0, p.origin.x, kDrawingSnapMinX, kDrawingSnapCenterX},
        {false, 0, p.origin.y, kDrawingSnapMinY, kDrawingSnapCenterY},
        {true, k.size.width, p.origin.x + p.size.width, kDrawingSnapMaxX,
         kDrawingSnapCenterX | kDrawingSnapMinX},
        {false, k.size.height, p.origin.y + p.size.height, kDrawingSnapMaxY,
         kDrawingSnapCenterY | kDrawingSnapMinY},
    };
    for (const Test& test : tests) {
        if (snapDrawing.snapFound() & test.skipWhen)
            continue;
        double& shift = test.xAxis ? vector->x : vector->y;
        const double coordinate = (test.xAxis ? k.origin.x : k.origin.y) + test.keyOffset + shift;
        if (std::fabs(coordinate - test.target) < r) {
            // For a page from 0 to 600, a key 100 wide at 240 and a shift of 6, the key's centre
            // is at 296. With r = 8 the gap of 4 is close enough, and the shift becomes 10.
            shift += test.target - coordinate;
            snapDrawing.addSnapFound(test.flag);
        }
    }
    if (snapDrawing.snapFound() == 0)
        return false;
    snapSnap(true);
    snapDrawing.snapSnap(true);
    snapDrawing.setDrawingReferenceRect(pageBounds, fullDrawingBounds);
    return true;
}

// Tries the drawing as a whole first, then the single pages that the moved key graphic touches, in
// their given order; the first that snaps wins. A failed try leaves the vector as it was, so key
// stays right throughout the loop.
bool VLDSnapList::drawingSnapWithPages(Point* vector, double snapRadius, const Rect& drawingBounds,
                                       std::span<const Rect> pages, VLDSnapDrawing& snapDrawing) {
    if (drawingSnapWithVector(vector, snapRadius, drawingBounds, drawingBounds, snapDrawing))
        return true;
    if (pages.size() < 2)
        return false;
    // The pages under the key graphic where the move has taken it so far.
    const Rect key = platform::offsetRect(keyMovingGraphicBounds_, vector->x, vector->y);
    for (const Rect& page : pages) {
        if (platform::intersectsRect(key, page) &&
            drawingSnapWithVector(vector, snapRadius, page, drawingBounds, snapDrawing))
            return true;
    }
    return false;
}

// Drawing

void VLDSnapList::buildPointsPath() const {
    // Returning here leaves pointsPathValid false, so after a build attempt the flag also says
    // whether there are marks to show. drawSnap and snapBounds depend on that.
    if (nPointSnapStats_ == 0)
        return;
    pointsPath_->removeAllPoints();
    pointsPath_->setLineWidth(guideStrokeWidth());
    const double half = 0.9 * halfHandle();
    for (std::size_t i = 0; i < nPointSnapStats_; ++i) {
        const VLDPointSnapStat& stat = pointSnapStats_[i];
        const Rect square = rectAroundPoint(stat.scenePoint, half);
        // Already there before the snap: a circle says nothing moved.
        if (stat.distance == 0)
            pointsPath_->appendOvalInRect(square);
        else
            pointsPath_->appendRect(square);
    }
    pointsPathValid = true;
}

// Folds guides on the same line into the earliest of them, so that dashes are not drawn over one
// another. The survivor keeps its own kind and marker and only its ends change. It is const but
// rewrites the guide stats and their count.
void VLDSnapList::removeColinears() const {
    constexpr double kTolerance = 0.001;
    for (std::size_t i = 0; i < nGuideSnapStats_; ++i) {
        VLDGuideSnapStat& p = guideSnapStats_[i];
        // A guide this short has no usable direction, and its length is a divisor below.
        const double length = distanceBetweenPoints(p.guideStart, p.guideEnd);
        if (length <= 1e-4)
            continue;
        for (std::size_t j = i + 1; j < nGuideSnapStats_;) {
            const VLDGuideSnapStat& q = guideSnapStats_[j];
            bool colinear = false;
            // Horizontal and vertical guides are compared by one coordinate and slanted ones by
            // slope and distance; a horizontal guide is not merged with a slanted one, however
            // slight the slant.
            if (p.horizontal && q.horizontal)
                colinear = std::fabs(p.guideStart.y - q.guideStart.y) < kTolerance;
            else if (p.vertical && q.vertical)
                colinear = std::fabs(p.guideStart.x - q.guideStart.x) < kTolerance;
            else if (!p.horizontal && !p.vertical && !q.horizontal && !q.vertical &&
                     std::fabs(p.slope - q.slope) < kTolerance) {
                const double off = distanceFromPointToLine(q.guideStart, p.guideStart, p.guideEnd);
                const double pLength = distanceBetweenPoints(p.guideStart, p.guideEnd);
                // The distance is also measured against the guide's length, which is stricter for
                // guides shorter than 1: 0.0005 off a guide 0.2 long gives 0.0025 and fails.
                colinear = off < kTolerance && off / pLength < kTolerance;
            }
            if (!colinear) {
                ++j;
                continue;
            }
            // The longest segment joining an end of one to an end of the other; the merged guide keeps
            // its own span when that is longer, so merging many guides never shortens it.
            const std::pair<Point, Point> spans[] = {{p.guideStart, p.guideEnd},
                                                     {p.guideStart, q.guideEnd},
                                                     {p.guideStart, q.guideStart},
                                                     {p.guideEnd, q.guideStart},
                                                     {p.guideEnd, q.guideEnd}};
            // Two horizontal guides from 0 to 10 and from 8 to 30 give spans of 10, 30, 8, 2 and
            // 20, so the merged guide runs from 0 to 30.
            std::pair<Point, Point> longest = spans[0];
            for (const auto& span : spans)
                if (distanceBetweenPoints(span.first, span.second) >
                    distanceBetweenPoints(longest.first, longest.second))
                    longest = span;
            p.guideStart = longest.first;
            p.guideEnd = longest.second;
            // Closing the gap moves the next guide into place j, which is why j does not advance
            // after a merge.
            std::copy(guideSnapStats_.begin() + static_cast<std::ptrdiff_t>(j + 1),
                      guideSnapStats_.begin() + static_cast<std::ptrdiff_t>(nGuideSnapStats_),
                      guideSnapStats_.begin() + static_cast<std::ptrdiff_t>(j));
            --nGuideSnapStats_;
        }
    }
}

// Builds the dashed guides and the diamonds on them together, under the one flag guidesPathValid.
// With no guide stats it returns with the flag still false, as buildPointsPath does.
void VLDSnapList::buildGuidesPath() const {
    if (nGuideSnapStats_ == 0)
        return;
    if (nGuideSnapStats_ > 1)
        removeColinears();
    guidesPath_->removeAllPoints();
    sliderPath_->removeAllPoints();
    guidesPath_->setLineDash({5, 2}, 0);
    guidesPath_->setLineWidth(moveGuideStrokeWidth());
    const double h = halfHandle();
    for (std::size_t i = 0; i < nGuideSnapStats_; ++i) {
        const VLDGuideSnapStat& stat = guideSnapStats_[i];
        guidesPath_->moveTo(stat.guideStart);
        guidesPath_->lineTo(stat.guideEnd);
        if (stat.kind == VLDGuideSnapKind::lineOnLine)
            continue;
        const double theta = angleFromPointToPoint(stat.guideStart, stat.guideEnd);
        const double phi = std::fmod(theta + std::numbers::pi / 2, 2 * std::numbers::pi);
        const Point along{std::cos(theta), std::sin(theta)};
        const Point across{std::cos(phi), std::sin(phi)};
        const Point c = stat.marker;
        // The diamond is 6 h long along the guide and 3.6 h across. For a horizontal guide, h = 2
        // and a marker at (50, 20), its corners are (44, 20), (50, 16.4), (56, 20) and (50, 23.6).
        sliderPath_->moveTo(c - 3 * h * along);
        sliderPath_->lineTo(c - 1.8 * h * across);
        sliderPath_->lineTo(c + 3 * h * along);
        sliderPath_->lineTo(c + 1.8 * h * across);
        sliderPath_->closePath();
    }
    guidesPathValid = true;
}

const platform::BezierPath& VLDSnapList::pointsPath() const {
    if (!pointsPathValid)
        buildPointsPath();
    return *pointsPath_;
}

const platform::BezierPath& VLDSnapList::guidesPath() const {
    if (!guidesPathValid)
        buildGuidesPath();
    return *guidesPath_;
}

const platform::BezierPath& VLDSnapList::sliderPath() const {
    // Called for its effect: building the guides also builds the sliders.
    guidesPath();
    return *sliderPath_;
}

// Point marks come first, and guides are drawn only when there are none.
void VLDSnapList::drawSnap(platform::GraphicsContext& context) {
    if (!pointsPathValid)
        buildPointsPath();
    if (pointsPathValid) {
        context.strokePath(*pointsPath_, snapListPointColor());
        return;
    }
    if (!guidesPathValid)
        buildGuidesPath();
    if (!guidesPathValid)
        return;
    context.strokePath(*guidesPath_, snapListGuideColor());
    // The slider path is empty when every guide is lineOnLine. Filling before stroking keeps the
    // outline whole over the translucent fill.
    if (!sliderPath_->isEmpty()) {
        sliderPath_->setLineWidth(moveGuideStrokeWidth());
        context.fillPath(*sliderPath_, snapListDiamondColor());
        context.strokePath(*sliderPath_, snapListGuideColor());
    }
}

// Covers points and guides alike, though drawSnap shows one of them at a time, so the result can
// be larger than what is drawn.
Rect VLDSnapList::snapBounds() const {
    if (!pointsPathValid)
        buildPointsPath();
    if (!guidesPathValid)
        buildGuidesPath();
    Rect covered;
    bool any = false;
    const auto add = [&](const Rect& r) {
        // The first rect replaces the blank one instead of joining it, so the origin is not pulled
        // into the result.
        covered = any ? platform::unionRect(covered, r) : r;
        any = true;
    };
    if (pointsPathValid)
        add(grownPathBounds(*pointsPath_, guideStrokeWidth()));
    if (guidesPathValid) {
        add(grownPathBounds(*guidesPath_, moveGuideStrokeWidth()));
        if (!sliderPath_->isEmpty())
            add(grownPathBounds(*sliderPath_, moveGuideStrokeWidth()));
    }
    if (!any)
        return {};
    return graphicView ? graphicView->centerScanRect(covered) : covered;
}

// A move

void VLDSnapList::prepareForMove(const std::vector<Ref<VLDGraphic>>& moving, Point point, bool snapEnds,
                                 bool snapGuidelines, bool snapDrawing) {
    // The lists are kept while the point and the graphics, in the same order, are unchanged, so
    // repeated calls in one move cost only this comparison.
    const bool same = prepared && point == preparedPoint && moving.size() == preparedMoving.size() &&
                      std::equal(moving.begin(), moving.end(), preparedMoving.begin(),
                                 [](const Ref<VLDGraphic>& g, const VLDGraphic* p) { return g.get() == p; });
    if (same)
        return;
    prepared = true;
    preparedPoint = point;
    preparedMoving.clear();
    // These are plain pointers that keep nothing alive; here they serve only to be compared.
    for (const Ref<VLDGraphic>& graphic : moving)
        preparedMoving.push_back(graphic.get());
    // With both switches off the lists are emptied, so that no points or lines of an earlier move
    // can match.
    if (snapEnds || snapGuidelines)
        buildSnapListWithMovingGraphics(moving, snapEnds, snapGuidelines);
    else
        buildSnapList({}, {}, {}, false, false);
    recordStartingBounds(snapDrawing && !moving.empty() ? moving.front().get() : nullptr);
}

// Runs the snaps for one step of a move, changes the vector in place and tells whether anything
// snapped. If either grid query says yes, or no VLDSnapList can be reached from the pair's
// document, it returns false and leaves the vector alone.
bool snapMoveWithSnapList(VLDGridPair& pair, VLDSnapEngine& engine, Point* vector, Point point,
                          VLDGraphic& keyGraphic, const std::vector<Ref<VLDGraphic>>& moving) {
    if (pair.gridSnaps(true) || pair.gridSnaps(false))
        return false;
    GraphicDocument* document = pair.graphicDocument();
    GraphicController* controller = document ? document->graphicController() : nullptr;
    auto* view = controller ? dynamic_cast<VLDDocumentView*>(controller->graphicView()) : nullptr;
    auto* list = view ? dynamic_cast<VLDSnapList*>(view->snapIndicators().listSnapGuide()) : nullptr;
    if (!list)
        return false;
    const bool ends = pair.snappingEnds(), guides = pair.snappingGuidelines(), drawing = pair.snapDrawing();
    // The key graphic leads: its bounds are the ones the drawing snap moves.
    if (!moving.empty() && moving.front().get() == &keyGraphic) {
        list->prepareForMove(moving, point, ends, guides, drawing);
    } else {
        // prepareForMove takes the first graphic as the key one, so the key is moved to the front
        // of a copy. Erasing it first keeps it from appearing twice, and one that was not in the
        // list is added.
        std::vector<Ref<VLDGraphic>> keyFirst = moving;
        std::erase_if(keyFirst, [&](const Ref<VLDGraphic>& g) { return g.get() == &keyGraphic; });
        keyFirst.insert(keyFirst.begin(), Ref<VLDGraphic>::retaining(&keyGraphic));
        list->prepareForMove(keyFirst, point, ends, guides, drawing);
    }
    const double radius = pair.snapRadius();
    bool found = false;
    // Switched off first so that the state of the previous step does not linger; a snap found
    // below switches it on again.
    list->snapSnap(false);
    if (ends && list->pointSnapWithVector(vector, radius, 0.003) > 0)
        found = true;
    if (!found && guides) {
        using Snap = std::size_t (VLDSnapList::*)(Point*, double, double);
        // The guide snaps share one signature and are tried in this order until one reports a
        // match; the rest are then not run, so a later one cannot shift the vector off that match.
        for (Snap snap :
             {&VLDSnapList::guideSnapWithVector, &VLDSnapList::snapMovingPointsAgainstSceneGuidesWithVector,
              &VLDSnapList::snapMovingLinesAgainstScenePointsWithVector,
              &VLDSnapList::snapPointsHorizontalVerticalWithVector}) {
            if ((list->*snap)(vector, radius, pair.matchRadius()) > 0) {
                found = true;
                break;
            }
        }
    }
    if (found)
        list->snapSnap(true);
    // The page is the last resort. found goes in by address so that the engine can report its
    // result, and drawingSnapWithVector turns snapSnap on itself, so this may come after the line
    // above.
    if (!found && drawing)
        engine.snapDrawingWithVector(vector, point, &found, *list);
    pair.doSnapSound(found);
    return found;
}
