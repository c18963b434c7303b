/*
 * Draws the padlock from flags the panel sets, and reports clicks on it to that panel. A click
 * changes no flag here: the panel changes its settings, sets the flags again and asks for a
 * redraw. Drawing and hit testing both take the padlock's place from lockRect(), so they agree at
 * any view height.
 */
#include "panels/VLDTransMorphLockView.h"

#include "panels/VLDTransMorphPanel.h"

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

using platform::Point;
using platform::Rect;

namespace {

// The padlock's distance below the view's top edge.
constexpr double kLockTopInset = 4.8;
// How far outside the padlock a click still hits it.
constexpr double kClickSlop = 2.5;

} // namespace

VLDTransMorphLockView::VLDTransMorphLockView(const Rect& frame) : platform::View(frame) {}

const platform::Color& VLDTransMorphLockView::activeColor() {
    static const platform::Ref<const platform::Color> color =
        platform::Color::calibratedRGB(45.0 / 255, 145.0 / 255, 234.0 / 255, 1.0);
    return *color;
}

const platform::Color& VLDTransMorphLockView::inactiveColor() {
    static const platform::Ref<const platform::Color> color =
        platform::Color::calibratedRGB(155.0 / 255, 155.0 / 255, 165.0 / 255, 0.7);
    return *color;
}

// Only x and size come from the stored rectangle; y follows the view's height. In a view 64 high
// it is 64 - 17 - 4.8 = 42.2.
Rect VLDTransMorphLockView::lockRect() const {
    Rect placed = lock;
    placed.origin.y = bounds().size.height - kLockSide - kLockTopInset;
    return placed;
}

void VLDTransMorphLockView::drawRect(platform::GraphicsContext& context, const Rect&) {
    lock = lockRect();
    const double w = lock.size.width;
    const double x = lock.origin.x;
    const double y = lock.origin.y;
    const platform::Color& color = active ? activeColor() : inactiveColor();

    // All parts of the padlock are fractions of its side, so it scales with kLockSide.
    const Rect body = platform::makeRect(x + 0.15 * w, y + 0.1 * w, 0.7 * w, 0.4 * w);
    viewPath->removeAllPoints();
    viewPath->appendRect(body);
    context.fillPath(*viewPath, color);

    // The shackle rises from the body's top near its right end and bends over to the left.
    const double top = body.origin.y + body.size.height;
    const Point start{body.origin.x + body.size.width - 0.12 * w, top};
    const Point risen{start.x, top + 0.25 * w};
    const double span = 0.45 * w;
    const Point end{risen.x - span, risen.y};
    // The path is shared by all figures, so it must be emptied or the body would be stroked along
    // with the shackle.
    viewPath->removeAllPoints();
    viewPath->moveTo(start);
    viewPath->lineTo(risen);
    viewPath->curveTo(end, {risen.x - span / 3, risen.y + 0.15 * w},
                      {risen.x - 2 * span / 3, risen.y + 0.15 * w});
    // The closing leg drops 0.3 w from a point 0.25 w above the body, so it ends just inside the
    // body. Unlocked, the shackle's left end hangs free.
    if (locked)
        viewPath->lineTo({end.x, end.y - 0.3 * w});
    viewPath->setLineWidth(2);
    context.strokePath(*viewPath, color);

    if (locked && disclosed) {
        // The bracket joins the two factor fields below the padlock.
        const Point from{x + 0.7 * w, y - 3};
        viewPath->removeAllPoints();
        viewPath->moveTo(from);
        viewPath->lineTo({from.x, from.y - 42});
        viewPath->lineTo({from.x - 12, from.y - 42});
        viewPath->moveTo({from.x, from.y - 42 + 26});
        viewPath->lineTo({from.x - 12, from.y - 42 + 26});
        viewPath->setLineWidth(1.4);
        context.strokePath(*viewPath, color);
    }
}

void VLDTransMorphLockView::mouseDown(const platform::Event& event) {
    mouseDownAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
}

void VLDTransMorphLockView::mouseDownAtPoint(Point point) {
    // The host is null once the panel is gone, and the view may outlive it.
    if (!active || host == nullptr)
        return;
    // A negative inset enlarges the rectangle: the 17 wide padlock takes clicks over 22.
    const Rect hit = platform::insetRect(lockRect(), -kClickSlop, -kClickSlop);
    if (platform::pointInRect(point, hit))
        host->uniformLockClicked();
}
