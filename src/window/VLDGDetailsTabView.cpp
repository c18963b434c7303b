/*
 * Strokes a frame with cut corners across the drawer, around another view. At each draw, drawRect
 * reads the outlined view's current frame, outlinePath turns it into a closed path and
 * outlinePoints supplies the corners. No geometry is kept between draws, so a moved or resized
 * view is followed at the next redraw.
 */
#include "window/VLDGDetailsTabView.h"

#include "preferences/VLDAppHooks.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

namespace {

// The theme's dark colour the outline is stroked in.
constexpr int kOutlineRole = 7;
// Where the outline runs: inset from the drawer's sides, and just outside the outlined view.
constexpr double kLeftInset = 3;
constexpr double kRightInset = 6;
constexpr double kAbove = 2.5;
constexpr double kBelow = 4;

} // namespace

// Only the width of b and the vertical extent of f count. With b 200 wide and f at y 30 and 100
// high, the sides run at 3 and 194, the top at 27.5 and the bottom at 134, so the path starts at
// (4.875, 27.5).
std::array<platform::Point, 8> VLDGDetailsTabView::outlinePoints(const platform::Rect& b,
                                                                 const platform::Rect& f) {
    const double left = kLeftInset;
    const double right = b.size.width - kRightInset;
    const double top = f.origin.y - kAbove;
    const double bottom = f.origin.y + f.size.height + kBelow;
    const double c = kChamfer;
    return {platform::Point{left + c, top},
            {right - c, top},
            {right, top + c},
            {right, bottom - c},
            {right - c, bottom},
            {left + c, bottom},
            {left, bottom - c},
            {left, top + c}};
}

platform::Ref<platform::BezierPath> VLDGDetailsTabView::outlinePath(const platform::Rect& bounds,
                                                                    const platform::Rect& outlined) {
    const std::array<platform::Point, 8> points = outlinePoints(bounds, outlined);
    platform::Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        path->lineTo(points[i]);
    // Closing adds the eighth side, the cut from the last point back to the first, and gives that
    // corner a round join instead of two loose line ends.
    path->closePath();
    path->setLineWidth(kLineWidth);
    path->setLineJoinStyle(platform::LineJoinStyle::round);
    return path;
}

void VLDGDetailsTabView::drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) {
    View::drawRect(context, dirtyRect);
    const platform::Rect frame = outlined ? outlined->frame() : platform::Rect{};
    context.strokePath(*outlinePath(bounds(), frame), *appUserInterfaceTheme()->darkUIColor(kOutlineRole));
}
