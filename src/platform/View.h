#pragma once

#include "platform/AffineTransform.h"
#include "platform/DraggingSession.h"
#include "platform/Geometry.h"
#include "platform/Responder.h"

#include <string_view>
#include <vector>

namespace platform {

class Cursor;
class EventSource;
class GraphicsContext;
class Menu;
class ViewPort;

inline constexpr std::string_view kViewFrameDidChangeNotification = "ViewFrameDidChange";
inline constexpr std::string_view kViewBoundsDidChangeNotification = "ViewBoundsDidChange";

// A rectangle of a window that draws itself and handles events. The frame is in the superview's
// coordinates; the bounds are the view's own, so a bounds smaller than the frame zooms in. A flipped
// view's y grows downward. Window coordinates grow downward too, so a root view that is not flipped
// has its origin at its bottom left.
class View : public Responder {
public:
    explicit View(const Rect& frame = {});
    ~View() override;

    Rect frame() const { return frameRect; }
    // A new frame size scales the bounds with it, keeping the view's scale; a caller that changes the
    // scale (zooming) sets the bounds afterwards.
    virtual void setFrame(const Rect& frame);
    void setFrameOrigin(Point origin);
    // Moves the frame without notifications or redisplay: a host scrolling its root view.
    void setFrameOriginSilently(Point origin) { frameRect.origin = origin; }
    void setFrameSize(Size size);
    Rect bounds() const { return boundsRect; }
    void setBounds(const Rect& bounds);
    void setBoundsOrigin(Point origin);
    void setBoundsSize(Size size);
    // Sets the bounds origin as a scroll: what shows already moves with the content on screen and only
    // the strips the move uncovers are drawn. A view drawn over by another, not opaque, rotated or moved
    // by part of a pixel is drawn whole instead.
    void scrollBoundsOrigin(Point origin);
    virtual bool isFlipped() const { return false; }
    bool isHidden() const { return hidden; }
    void setHidden(bool value);
    void setPostsFrameChangedNotifications(bool value) { postsFrameChanges = value; }
    void setPostsBoundsChangedNotifications(bool value) { postsBoundsChanges = value; }

    View* superview() const { return parent; }
    const std::vector<Ref<View>>& subviews() const { return children; }
    void addSubview(const Ref<View>& view);
    void removeFromSuperview();
    bool isDescendantOf(const View* view) const;
    View* rootView();
    // The deepest visible view under point, which is in the superview's coordinates; null when outside.
    virtual View* hitTest(Point pointInSuperview);

    // Draws the part dirtyRect of the view, in its own coordinates; the context is already set up.
    virtual void drawRect(GraphicsContext& context, const Rect& dirtyRect);
    // The view drawing into a window right now: whoever draws a view on screen sets it around drawRect
    // with a FocusScope. Null between drawings and while printing or exporting.
    static View* focusView();
    class FocusScope {
    public:
        explicit FocusScope(View* view);
        ~FocusScope();
        FocusScope(const FocusScope&) = delete;
        FocusScope& operator=(const FocusScope&) = delete;

    private:
        View* previous;
    };
    virtual bool isOpaque() const { return false; }
    void setNeedsDisplay(bool value);
    void setNeedsDisplayInRect(const Rect& rect);
    bool needsDisplay() const { return !dirty.empty(); }
    // The parts waiting to be drawn, in the view's coordinates.
    const std::vector<Rect>& invalidRects() const { return dirty; }
    void clearNeedsDisplay() { dirty.clear(); }

    // Conversions to and from another view of the same window; null means window coordinates.
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    Rect convertRectToView(const Rect& rect, const View* view) const;
    Rect convertRectFromView(const Rect& rect, const View* view) const;
    // Maps the view's coordinates to the superview's, and to the window's.
    AffineTransform transformToSuperview() const;
    AffineTransform transformToWindow() const;

    // The part of the view that can be seen: its bounds clipped by its ancestors and the scroll area.
    Rect visibleRect() const;
    // Scrolls the enclosing scroll area so that point (in this view) comes to the visible top left.
    void scrollPoint(Point point);
    // Scrolls as little as possible to show rect; false when it was already visible or cannot scroll.
    bool scrollRectToVisible(const Rect& rect);

    void setCursor(Ref<const Cursor> cursor);
    // The cursor to show at point (in this view); by default the one set, else the superview's.
    virtual Ref<const Cursor> cursorForPoint(Point point) const;

    // As a drop target: the operation a drag over the view gets (none by default), and the drop itself.
    virtual DragOperation draggingUpdated(const DraggingInfo&) { return DragOperation::none; }
    virtual void concludeDragOperation(const DraggingInfo&) {}

    // The menu a secondary click (or a press held still) on the view opens; none by default.
    virtual Ref<Menu> menuForEvent(const Event& event);
    // Opens menu at the event's point through whatever shows the view; nothing when none does.
    void popUpContextMenu(const Ref<Menu>& menu, const Event& event);

    ViewPort* viewPort() const;
    // Whether the pointer is over the view's bounds in a window that shows it.
    bool pointerIsOver() const;
    void setViewPort(ViewPort* port) { hostPort = port; }
    // The source of the window's events for tracking loops; null when the view is not shown anywhere.
    EventSource* eventSource() const;
    // Asks whatever shows the view to send it the keys from now on.
    void makeFirstResponder();

private:
    void frameChanged();
    void boundsChanged();
    bool drawnOverInWindow(const Rect& windowRect) const;

    Rect frameRect;
    Rect boundsRect;
    View* parent = nullptr;
    std::vector<Ref<View>> children;
    std::vector<Rect> dirty;
    Ref<const Cursor> ownCursor;
    ViewPort* hostPort = nullptr;
    bool hidden = false;
    bool postsFrameChanges = true;
    bool postsBoundsChanges = true;
};

} // namespace platform
