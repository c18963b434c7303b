/*
 * Works out the rectangles and codes for a drawing window without touching any window or view, so
 * each result depends on the arguments alone. Layout runs from the scroll view's frame, through
 * the content left beside the scrollers, to the clip view's frame. Auto-scrolling takes two steps:
 * a pointer position becomes an edge code, then the code becomes new clip bounds. The view
 * functions count y downward, while the two that return window frames count it upward, so "top" is
 * the smaller y in the former and the larger in the latter.
 */
#include "window/VLDWindowLayout.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Size;

Size contentSizeForScrollView(Size scrollFrame, VLDScrollerStyle style, double verticalScrollerWidth,
                              double horizontalScrollerHeight) {
    // With legacy scrollers 15 thick, an 800 by 600 frame leaves 785 by 585. No lower limit is
    // applied here; clipFrameForContent applies one.
    if (style != VLDScrollerStyle::legacy)
        return scrollFrame;
    return {scrollFrame.width - verticalScrollerWidth, scrollFrame.height - horizontalScrollerHeight};
}

Rect clipFrameForContent(Size content, std::optional<Size> rulers) {
    // Missing rulers count as zero thickness. With 18-point rulers, content of 785 by 585 gives a
    // clip frame at (18, 18) of 767 by 567; content only 20 wide would leave 2, so the width
    // becomes 10.
    const Size ruler = rulers.value_or(Size{0, 0});
    return platform::makeRect(ruler.width, ruler.height, std::max(content.width - ruler.width, kMinClipSide),
                              std::max(content.height - ruler.height, kMinClipSide));
}

bool clipFrameDrifted(const Rect& stored, const Rect& current) {
    // Only the origin is compared, so a change of size alone is no drift, and neither is a shift
    // of exactly the tolerance.
    return std::fabs(stored.origin.x - current.origin.x) > kClipDriftTolerance ||
           std::fabs(stored.origin.y - current.origin.y) > kClipDriftTolerance;
}

Rect scrollViewFrameForContent(Size content, double attributesBarHeight,
                               const std::vector<VLDOpenDrawerSpace>& openDrawers) {
    Rect frame =
        platform::makeRect(0, attributesBarHeight, content.width, content.height - attributesBarHeight);
    for (const VLDOpenDrawerSpace& drawer : openDrawers) {
        // Every open drawer narrows the frame, but only one on the left moves it: content 1000
        // wide with 200 open on the right and 150 on the left gives a width of 650 starting at x
        // 150.
        frame.size.width -= drawer.width;
        if (drawer.onLeftEdge)
            frame.origin.x = drawer.width;
    }
    return frame;
}

std::optional<Rect> windowFrameForDrawerOpening(const Rect& windowFrame, double drawerWidth,
                                                std::optional<double> otherDrawerOpenWidth) {
    // A drawer of 200 opening beside a closed one needs 200 + 110 + 150 = 460. The closed drawer's
    // share is the same as in minimumWindowSize, so the two functions agree on the width.
    const double needed =
        drawerWidth + kMinContentSize.width + otherDrawerOpenWidth.value_or(kClosedDrawerWidth);
    if (windowFrame.size.width >= needed && windowFrame.size.height >= kMinContentSize.height)
        return std::nullopt;
    // Each side grows to what is needed and no side shrinks: a tall window stays tall when only its width
    // lacks room. Screen coordinates grow upward: keeping the top edge moves the origin by the change of
    // height.
    const double width = std::max(windowFrame.size.width, needed);
    const double height = std::max(windowFrame.size.height, kMinContentSize.height);
    // A window at y 100 and 250 high has its top at 350; grown to 310 high, its origin drops to 40
    // and the top stays at 350.
    const double top = windowFrame.origin.y + windowFrame.size.height;
    return platform::makeRect(windowFrame.origin.x, top - height, width, height);
}

Size minimumWindowSize(std::optional<double> layersDrawerOpenWidth,
                       std::optional<double> detailsDrawerOpenWidth) {
    // With both drawers closed this is 110 + 150 + 150 = 410 wide.
    return {kMinContentSize.width + layersDrawerOpenWidth.value_or(kClosedDrawerWidth) +
                detailsDrawerOpenWidth.value_or(kClosedDrawerWidth),
            kMinContentSize.height};
}

namespace {

// How far one step of a code moves, in visible sizes per fraction, and along which axis and way.
struct AutoScrollStep {
    std::int64_t code;
    double steps;
    bool horizontal;
    bool towardsSmaller;
};

// Each code appears once, so at most one entry applies to a call of autoScrolledBounds.
constexpr AutoScrollStep kAutoScrollSteps[] = {
    {kAutoScrollSlowLeft, 0.5, true, true},   {kAutoScrollSlowUp, 0.5, false, true},
    {kAutoScrollSlowDown, 0.5, false, false}, {kAutoScrollSlowRight, 0.5, true, false},
    {kAutoScrollLeft, 1, true, true},         {kAutoScrollUp, 1, false, true},
    {kAutoScrollDown, 1, false, false},       {kAutoScrollRight, 1, true, false},
    {kAutoScrollFastLeft, 2, true, true},     {kAutoScrollFastUp, 2, false, true},
    {kAutoScrollFastDown, 2, false, false},   {kAutoScrollFastRight, 2, true, false},
};

// Auto-scroll bands inside an edge of what shows.
constexpr double kFastBand = 8;
constexpr double kWholeBand = 17;
constexpr double kSlowBand = 27;

// The code of a pointer at distance inside an edge, for that edge's slow, whole and fast codes.
std::int64_t edgeCode(double inside, std::int64_t slow, std::int64_t whole, std::int64_t fast) {
    // The bands are tested from the edge inward and exclude their outer limit: 8 is already whole
    // speed, 17 slow and 27 none. A pointer beyond the edge has a negative distance and so counts
    // as fast.
    if (inside < kFastBand)
        return fast;
    if (inside < kWholeBand)
        return whole;
    if (inside < kSlowBand)
        return slow;
    return kAutoScrollNone;
}

// One coordinate moved by delta towards smaller or larger values, never past the document's edge on that
// side and never backwards when it already lies past it.
double movedWithin(double origin, double extent, double delta, bool towardsSmaller, double docOrigin,
                   double docExtent) {
    // The inner call stops at the document's edge and the outer one forbids moving backwards. From
    // 5 by 50 towards an edge at 0 the result is 0; from -10, already past that edge, it stays
    // -10.
    if (towardsSmaller)
        return std::min(origin, std::max(origin - delta, docOrigin));
    return std::max(origin, std::min(origin + delta, docOrigin + docExtent - extent));
}

} // namespace

std::int64_t autoScrollCode(Point point, const Rect& shown) {
    const double left = point.x - shown.origin.x;
    const double right = shown.origin.x + shown.size.width - point.x;
    const double top = point.y - shown.origin.y;
    const double bottom = shown.origin.y + shown.size.height - point.y;
    // The exact comparisons below are sound because nearest is a copy of one of the four
    // distances. On a tie the order of the tests decides: left, right, top, then bottom.
    const double nearest = std::min({left, right, top, bottom});
    if (nearest == left)
        return edgeCode(left, kAutoScrollSlowLeft, kAutoScrollLeft, kAutoScrollFastLeft);
    if (nearest == right)
        return edgeCode(right, kAutoScrollSlowRight, kAutoScrollRight, kAutoScrollFastRight);
    if (nearest == top)
        return edgeCode(top, kAutoScrollSlowUp, kAutoScrollUp, kAutoScrollFastUp);
    return edgeCode(bottom, kAutoScrollSlowDown, kAutoScrollDown, kAutoScrollFastDown);
}

std::int64_t dragEdgeCode(Point point, const Rect& shown, const Rect& documentFrame) {
    if (!platform::pointInRect(point, shown))
        return kDragLeavesView;
    // Shrinking the document by 8 points makes a side scrollable only when more than that is
    // hidden: with the document starting at 0, a view starting at 5 cannot go left, one starting
    // at 9 can.
    const Rect room = platform::insetRect(documentFrame, kFastBand, kFastBand);
    const bool left = shown.origin.x > room.origin.x;
    const bool right = platform::maxX(shown) < platform::maxX(room);
    const bool up = shown.origin.y > room.origin.y;
    const bool down = platform::maxY(shown) < platform::maxY(room);
    if (!left && !right && !up && !down)
        return kAutoScrollNone;
    if (platform::pointInRect(point, platform::insetRect(shown, kSlowBand, kSlowBand)))
        return kAutoScrollNone;
    // The zone the pointer is in; within it, left wins over right, right over top, top over bottom.
    struct Zone {
        double band;
        std::int64_t left, right, up, down;
    };
    const Zone zone =
        !platform::pointInRect(point, platform::insetRect(shown, kFastBand, kFastBand))
            ? Zone{kFastBand, kAutoScrollFastLeft, kAutoScrollFastRight, kAutoScrollFastUp,
                   kAutoScrollFastDown}
        : !platform::pointInRect(point, platform::insetRect(shown, kWholeBand, kWholeBand))
            ? Zone{kWholeBand, kAutoScrollLeft, kAutoScrollRight, kAutoScrollUp, kAutoScrollDown}
            : Zone{kSlowBand, kAutoScrollSlowLeft, kAutoScrollSlowRight, kAutoScrollSlowUp,
                   kAutoScrollSlowDown};
    // The zone comes from the pointer's deepest reach towards any side, and a side counts only if
    // that same band is crossed there. A pointer 5 from the top and 20 from the left is in the
    // fast zone: it scrolls up fast, or not at all when nothing is hidden above, although 20 lies
    // in the slow band on the left.
    const Rect limit = platform::insetRect(shown, zone.band, zone.band);
    if (left && point.x < limit.origin.x)
        return zone.left;
    if (right && point.x > platform::maxX(limit))
        return zone.right;
    if (up && point.y < limit.origin.y)
        return zone.up;
    if (down && point.y > platform::maxY(limit))
        return zone.down;
    return kAutoScrollNone;
}

Rect autoScrolledBounds(std::int64_t code, double fraction, const Rect& clipBounds,
                        const Rect& documentFrame) {
    Rect moved = clipBounds;
    for (const AutoScrollStep& step : kAutoScrollSteps) {
        if (step.code != code)
            continue;
        // The distance scales with the visible size along the axis: a fast step with fraction 0.1
        // over a width of 400 moves 2 * 0.1 * 400 = 80.
        if (step.horizontal)
            moved.origin.x = movedWithin(clipBounds.origin.x, clipBounds.size.width,
                                         step.steps * fraction * clipBounds.size.width, step.towardsSmaller,
                                         documentFrame.origin.x, documentFrame.size.width);
        else
            moved.origin.y = movedWithin(clipBounds.origin.y, clipBounds.size.height,
                                         step.steps * fraction * clipBounds.size.height, step.towardsSmaller,
                                         documentFrame.origin.y, documentFrame.size.height);
    }
    return moved;
}

namespace {

// A duplicate steps this far right and down from its original, and keeps these margins on its screen.
constexpr double kDuplicateStep = 25;
constexpr double kDuplicateEdgeMargin = 15;
constexpr double kDuplicateBottomMargin = 30;

} // namespace

Rect duplicateWindowFrame(const Rect& original, const std::vector<Rect>& screens) {
    // Screen y grows upward, so stepping down subtracts.
    Rect frame = platform::makeRect(original.origin.x + kDuplicateStep, original.origin.y - kDuplicateStep,
                                    original.size.width, original.size.height);
    const double originalTop = platform::maxY(original);
    for (const Rect& s : screens) {
        const bool holdsLeft = s.origin.x < original.origin.x && original.origin.x < platform::maxX(s);
        const bool holdsTop = s.origin.y < originalTop && originalTop < platform::maxY(s);
        if (!holdsLeft || !holdsTop)
            continue;
        // On a screen from 0 to 1000, a 900-wide original at 100 steps to 125 and would end at
        // 1025, so it is pulled back to 1000 - 15 - 900 = 85. The screen's left edge is the limit
        // of the pull.
        if (platform::maxX(frame) + kDuplicateEdgeMargin > platform::maxX(s))
            frame.origin.x =
                std::max(platform::maxX(s) - kDuplicateEdgeMargin - frame.size.width, s.origin.x);
        if (platform::maxY(frame) + kDuplicateEdgeMargin > platform::maxY(s))
            frame.origin.y =
                std::max(platform::maxY(s) - kDuplicateEdgeMargin - frame.size.height, s.origin.y);
        // This runs after the top check because raising the bottom can push the top off again,
        // which the next test corrects. On a screen 800 high, a window 780 high lifted to 30 would
        // end at 810, so it settles at 20.
        if (frame.origin.y < s.origin.y + kDuplicateBottomMargin)
            frame.origin.y = s.origin.y + kDuplicateBottomMargin;
        // Too tall for both margins: the top stays on the screen.
        if (platform::maxY(frame) > platform::maxY(s))
            frame.origin.y = std::max(platform::maxY(s) - frame.size.height, s.origin.y);
        // Only the first matching screen adjusts the frame; a later one would pull it again by
        // different edges.
        break;
    }
    return frame;
}
