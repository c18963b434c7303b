/*
 * Implements the view tree: each view keeps a frame in its superview's coordinates and bounds in
 * its own, and the scale and offset between the two give every coordinate conversion, hit test and
 * visibility clip. Parents hold references to their children, while a child points back with a
 * bare pointer that removal and destruction must clear. Invalidations are clipped to the bounds,
 * kept in the view's dirty list and forwarded in window coordinates to the port found at the root
 * of the tree. Without a port, geometry and dirty lists still work, but scrolling to a place,
 * cursor updates and menus do nothing.
 */
#include "platform/View.h"

#include "platform/Cursor.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollCopy.h"
#include "platform/ViewPort.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Many small invalidations are merged into one once there are this many.
constexpr std::size_t kMaximumDirtyRects = 32;

// One side of the bounds after the frame's side changed, at the same scale. A side at one unit per
// pixel follows the frame exactly; a side that had no size has no scale to keep.
double boundsSideKeepingScale(double bounds, double oldFrame, double newFrame) {
    // Returning the new side directly keeps the scale at exactly one, with no rounding from a
    // division.
    if (bounds == oldFrame)
        return newFrame;
    if (oldFrame == 0)
        return bounds;
    // Bounds of 50 in a frame of 100 show at scale 2; when the frame grows to 200 the bounds
    // become 100, still scale 2.
    return bounds * (newFrame / oldFrame);
}

} // namespace

View::View(const Rect& frame) : frameRect(frame), boundsRect{{0, 0}, frame.size} {}

// Children may outlive this view through references held elsewhere, so their bare pointers back to
// it are cleared.
View::~View() {
    for (const Ref<View>& child : children) {
        child->parent = nullptr;
        child->setNextResponder(nullptr);
    }
}

void View::setFrame(const Rect& frame) {
    if (frame == frameRect)
        return;
    const Size oldSize = frameRect.size;
    // The old area must be invalidated before the frame moves, or the parent would not know to
    // redraw what the view uncovers. The new area is covered by frameChanged.
    if (parent)
        parent->setNeedsDisplayInRect(frameRect);
    frameRect = frame;
    // The bounds keep their scale: a zoomed view stays zoomed as its frame grows.
    if (oldSize != frame.size)
        boundsRect.size = {boundsSideKeepingScale(boundsRect.size.width, oldSize.width, frame.size.width),
                           boundsSideKeepingScale(boundsRect.size.height, oldSize.height, frame.size.height)};
    // Even when the bounds were resized above, only the frame notification is posted;
    // boundsChanged is not called.
    frameChanged();
}

void View::setFrameOrigin(Point origin) {
    setFrame({origin, frameRect.size});
}

void View::setFrameSize(Size size) {
    setFrame({frameRect.origin, size});
}

// The frame stays as it is, so a new bounds size changes the scale: a frame 100 wide with bounds
// 50 wide shows its content at twice the size.
void View::setBounds(const Rect& bounds) {
    if (bounds == boundsRect)
        return;
    boundsRect = bounds;
    boundsChanged();
}

void View::setBoundsOrigin(Point origin) {
    setBounds({origin, boundsRect.size});
}

void View::setBoundsSize(Size size) {
    setBounds({boundsRect.origin, size});
}

namespace {

// The tolerance absorbs rounding from the transforms: 2.9999999999 counts as whole, 2.5 does not.
bool isWhole(double value) {
    return std::abs(value - std::round(value)) < 1e-9;
}

} // namespace

// Tries to shift the pixels already shown and redraw only the exposed strips; when that is not
// possible it falls back to setBoundsOrigin, which redraws the whole view.
void View::scrollBoundsOrigin(Point origin) {
    if (origin == boundsRect.origin)
        return;
    ViewPort* port = viewPort();
    const AffineTransform before = transformToWindow();
    // Measured while the old origin is still in place, since it names the pixels that are on
    // screen now.
    const Rect shown = hidden ? Rect{} : convertRectToView(visibleRect(), nullptr);
    const Rect oldBounds = boundsRect;
    boundsRect.origin = origin;
    const AffineTransform after = transformToWindow();
    const AffineTransformStruct& m = before.transformStruct();
    // How far the content travels in the window. In a flipped view at scale 1 whose ancestors are
    // likewise, raising the origin's y from 0 to 10 gives -10: the content moves up.
    const Point moved = after.transformPoint({0, 0}) - before.transformPoint({0, 0});
    // Copying needs an opaque view, no rotation or skew, a whole-number move shorter than the
    // shown area, and nothing drawn on top. The port is asked last because its call does the
    // actual scrolling, and it may still decline.
    const bool copies = port && isOpaque() && !isEmptyRect(shown) && m.m12 == 0 && m.m21 == 0 &&
                        isWhole(moved.x) && isWhole(moved.y) && std::abs(moved.x) < width(shown) &&
                        std::abs(moved.y) < height(shown) && !drawnOverInWindow(shown) &&
                        port->scrollWindowRect(shown, {std::round(moved.x), std::round(moved.y)});
    if (!copies) {
        // The old bounds go back first; otherwise setBounds would find the origin already equal
        // and return without redrawing or notifying.
        boundsRect = oldBounds;
        setBoundsOrigin(origin);
        return;
    }
    // The strips are in window coordinates and are converted with the new origin, which is already
    // in place.
    for (const Rect& strip : scrollExposedRects(shown, {std::round(moved.x), std::round(moved.y)}))
        setNeedsDisplayInRect(convertRectFromView(strip, nullptr));
    // This path bypasses boundsChanged, so the notification is posted here.
    if (postsBoundsChanges)
        NotificationCenter::defaultCenter().postNotificationName(kViewBoundsDidChangeNotification, this);
}

// Whether a view drawn after this one (a later sibling of it or of an ancestor) covers part of
// windowRect: its pixels would move with the scrolled content.
bool View::drawnOverInWindow(const Rect& windowRect) const {
    for (const View* v = this; v->parent; v = v->parent) {
        const auto& siblings = v->parent->children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [v](const Ref<View>& s) { return s.get() == v; });
        // Starts just past the view itself: earlier siblings lie beneath it and cannot cover it.
        for (++it; it != siblings.end(); ++it) {
            if (!(*it)->hidden &&
                intersectsRect((*it)->convertRectToView((*it)->boundsRect, nullptr), windowRect))
                return true;
        }
    }
    return false;
}

void View::frameChanged() {
    setNeedsDisplay(true);
    if (postsFrameChanges)
        NotificationCenter::defaultCenter().postNotificationName(kViewFrameDidChangeNotification, this);
}

void View::boundsChanged() {
    setNeedsDisplay(true);
    if (postsBoundsChanges)
        NotificationCenter::defaultCenter().postNotificationName(kViewBoundsDidChangeNotification, this);
}

void View::setHidden(bool value) {
    if (hidden == value)
        return;
    hidden = value;
    // The superview is what must be redrawn, whether the view appears or uncovers what lay behind
    // it.
    if (parent)
        parent->setNeedsDisplayInRect(frameRect);
    else
        setNeedsDisplay(true);
}

void View::addSubview(const Ref<View>& view) {
    if (!view || view.get() == this || isDescendantOf(view.get()))
        return; // a view cannot contain itself or an ancestor
    Ref<View> keep = view;
    // Also takes the view out of this same parent, so adding an existing child again moves it to
    // the end of the list, on top of its siblings.
    view->removeFromSuperview();
    view->parent = this;
    view->setNextResponder(this);
    children.push_back(view);
    setNeedsDisplayInRect(view->frameRect);
}

void View::removeFromSuperview() {
    View* oldParent = parent;
    if (!oldParent)
        return;
    // The parent's list may hold the last reference; without this one the erase below could
    // destroy the view while its method is still running.
    Ref<View> keep = Ref<View>::retaining(this);
    oldParent->setNeedsDisplayInRect(frameRect);
    parent = nullptr;
    // A next responder set to something other than the superview is left alone.
    if (nextResponder() == oldParent)
        setNextResponder(nullptr);
    std::erase_if(oldParent->children, [this](const Ref<View>& child) { return child.get() == this; });
}

// A view counts as its own descendant.
bool View::isDescendantOf(const View* view) const {
    for (const View* v = this; v; v = v->parent)
        if (v == view)
            return true;
    return false;
}

View* View::rootView() {
    View* v = this;
    while (v->parent)
        v = v->parent;
    return v;
}

View* View::hitTest(Point pointInSuperview) {
    if (hidden)
        return nullptr;
    AffineTransform toSelf = transformToSuperview();
    // A frame side of zero over non-empty bounds gives a scale of zero, which has no inverse; such
    // a view cannot be hit.
    if (!toSelf.invert())
        return nullptr;
    const Point local = toSelf.transformPoint(pointInSuperview);
    // Subviews are not asked about points outside these bounds, even where their frames reach
    // beyond them.
    if (!pointInRect(local, boundsRect))
        return nullptr;
    // Later subviews lie on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (View* hit = (*it)->hitTest(local))
            return hit;
    }
    return this;
}

void View::drawRect(GraphicsContext&, const Rect&) {}

namespace {
// Views draw on the main thread only.
View* currentFocusView = nullptr;
} // namespace

View* View::focusView() {
    return currentFocusView;
}

// Scopes nest: each restores the view that was focused when it began, so they must end in reverse
// order.
View::FocusScope::FocusScope(View* view) : previous(currentFocusView) {
    currentFocusView = view;
}

View::FocusScope::~FocusScope() {
    currentFocusView = previous;
}

void View::setNeedsDisplay(bool value) {
    if (!value) {
        // Forgets only this view's own list; subviews and the port are not told.
        dirty.clear();
        return;
    }
    setNeedsDisplayInRect(boundsRect);
}

void View::setNeedsDisplayInRect(const Rect& rect) {
    const Rect clipped = intersectionRect(rect, boundsRect);
    if (isEmptyRect(clipped))
        return;
    if (std::none_of(dirty.begin(), dirty.end(), [&](const Rect& r) { return containsRect(r, clipped); })) {
        // Rectangles swallowed by the new one go, so no entry in the list contains another.
        std::erase_if(dirty, [&](const Rect& r) { return containsRect(clipped, r); });
        dirty.push_back(clipped);
        // The 33rd rectangle collapses the list to one union, which may redraw areas that nobody
        // invalidated.
        if (dirty.size() > kMaximumDirtyRects) {
            Rect all = dirty.front();
            for (const Rect& r : dirty)
                all = unionRect(all, r);
            dirty.assign(1, all);
        }
    }
    // Told even when the list already covered the rectangle.
    if (ViewPort* port = viewPort())
        port->setNeedsDisplayInWindowRect(convertRectToView(clipped, nullptr));
}

AffineTransform View::transformToSuperview() const {
    // An empty bounds side would divide by zero, so it counts as scale 1.
    const double sx = boundsRect.size.width != 0 ? frameRect.size.width / boundsRect.size.width : 1;
    const double sy = boundsRect.size.height != 0 ? frameRect.size.height / boundsRect.size.height : 1;
    // The window counts y downward, as a flipped view does.
    const bool parentFlipped = parent ? parent->isFlipped() : true;
    AffineTransformStruct m;
    m.m11 = sx;
    m.tX = frameRect.origin.x - boundsRect.origin.x * sx;
    if (isFlipped() == parentFlipped) {
        m.m22 = sy;
        m.tY = frameRect.origin.y - boundsRect.origin.y * sy;
    } else {
        // The y axes run opposite ways, so the far edge of the bounds lands on the frame's origin.
        // With a frame at y 20, 50 high, and bounds from 0 to 25, the scale is 2: y 25 maps to 20
        // and y 0 to 70.
        m.m22 = -sy;
        m.tY = frameRect.origin.y + maxY(boundsRect) * sy;
    }
    return AffineTransform(m);
}

// Works outward from this view; the root's frame is taken as being in window coordinates.
AffineTransform View::transformToWindow() const {
    AffineTransform transform = transformToSuperview();
    for (const View* v = parent; v; v = v->parent)
        transform.appendTransform(v->transformToSuperview());
    return transform;
}

// A null view means the window. If the target's transform has no inverse, the window point is
// returned unconverted.
Point View::convertPointToView(Point point, const View* view) const {
    Point inWindow = transformToWindow().transformPoint(point);
    if (!view)
        return inWindow;
    AffineTransform fromWindow = view->transformToWindow();
    return fromWindow.invert() ? fromWindow.transformPoint(inWindow) : inWindow;
}

Point View::convertPointFromView(Point point, const View* view) const {
    const Point inWindow = view ? view->transformToWindow().transformPoint(point) : point;
    AffineTransform fromWindow = transformToWindow();
    return fromWindow.invert() ? fromWindow.transformPoint(inWindow) : inWindow;
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
    AffineTransform transform = transformToWindow();
    if (view) {
        AffineTransform fromWindow = view->transformToWindow();
        if (fromWindow.invert())
            transform.appendTransform(fromWindow);
    }
    return transform.transformRectBounds(rect);
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
    AffineTransform transform = view ? view->transformToWindow() : AffineTransform();
    AffineTransform fromWindow = transformToWindow();
    if (fromWindow.invert())
        transform.appendTransform(fromWindow);
    return transform.transformRectBounds(rect);
}

Rect View::visibleRect() const {
    if (hidden)
        return {};
    // Clip by every ancestor's bounds, then by what the host shows, all in window coordinates.
    Rect visible = convertRectToView(boundsRect, nullptr);
    for (const View* v = parent; v; v = v->parent)
        visible = intersectionRect(visible, v->convertRectToView(v->boundsRect, nullptr));
    if (ViewPort* port = viewPort())
        visible = intersectionRect(visible, port->visibleRectInWindow());
    if (isEmptyRect(visible))
        return {};
    // Clipped again because the trip to the window and back can round slightly past the bounds.
    return intersectionRect(convertRectFromView(visible, nullptr), boundsRect);
}

void View::scrollPoint(Point point) {
    View* root = const_cast<View*>(this)->rootView();
    ViewPort* port = root->hostPort;
    if (!port)
        return;
    const Point inWindow = convertPointToView(point, nullptr);
    port->scrollRootTo(inWindow - root->frameRect.origin);
}

// Scrolls by the least amount that shows the rectangle; true means a scroll was requested.
bool View::scrollRectToVisible(const Rect& rect) {
    View* root = rootView();
    ViewPort* port = root->hostPort;
    if (!port)
        return false;
    const Rect target = convertRectToView(rect, nullptr);
    const Rect shown = port->visibleRectInWindow();
    double dx = 0, dy = 0;
    // A target wider than the shown area is aligned at its near edge. Otherwise the nearer move
    // wins: with 0 to 100 shown, a target from 120 to 150 gives 50.
    if (minX(target) < minX(shown) || width(target) > width(shown))
        dx = minX(target) - minX(shown);
    else if (maxX(target) > maxX(shown))
        dx = maxX(target) - maxX(shown);
    if (minY(target) < minY(shown) || height(target) > height(shown))
        dy = minY(target) - minY(shown);
    else if (maxY(target) > maxY(shown))
        dy = maxY(target) - maxY(shown);
    if (dx == 0 && dy == 0)
        return false;
    // The port takes an offset from the root's frame origin, not a window position.
    const Point offset{minX(shown) - root->frameRect.origin.x + dx,
                       minY(shown) - root->frameRect.origin.y + dy};
    port->scrollRootTo(offset);
    return true;
}

void View::setCursor(Ref<const Cursor> cursor) {
    ownCursor = std::move(cursor);
    if (ViewPort* port = viewPort())
        port->cursorDidChange(this);
}

Ref<const Cursor> View::cursorForPoint(Point point) const {
    if (ownCursor)
        return ownCursor;
    // A view without its own cursor uses that of its nearest ancestor that has one; the arrow is
    // the last resort.
    if (parent)
        return parent->cursorForPoint(convertPointToView(point, parent));
    return Cursor::arrowCursor();
}

Ref<Menu> View::menuForEvent(const Event&) {
    return {};
}

void View::popUpContextMenu(const Ref<Menu>& menu, const Event& event) {
    if (ViewPort* port = viewPort(); port && menu)
        port->popUpContextMenu(menu, event.locationInWindow());
}

bool View::pointerIsOver() const {
    const ViewPort* port = viewPort();
    return port != nullptr && port->pointerIsInWindowRect(convertRectToView(bounds(), nullptr));
}

// Only the root's port counts, so this is null for a tree that no port hosts, and callers must
// check.
ViewPort* View::viewPort() const {
    const View* v = this;
    while (v->parent)
        v = v->parent;
    return v->hostPort;
}

void View::makeFirstResponder() {
    if (ViewPort* port = viewPort())
        port->makeFirstResponder(this);
}

EventSource* View::eventSource() const {
    ViewPort* port = viewPort();
    return port ? port->eventSource() : nullptr;
}

} // namespace platform
