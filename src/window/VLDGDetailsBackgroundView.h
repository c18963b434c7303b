#pragma once

#include "platform/Geometry.h"
#include "platform/View.h"

namespace platform {
class Cursor;
class Event;
} // namespace platform

class VLDGDetailsDrawer;

// The panel the details drawer stands on beside the drawing: it paints the drawer's backdrop and the
// ridge along its inner edge, and the strip along that edge drags the drawer's width between 175 and 275
// points. The strip lies on the side away from the window's edge the drawer stands on: its left end on
// the right edge, its right end on the left edge. Main thread only.
class VLDGDetailsBackgroundView : public platform::View {
public:
    static constexpr double kEdgeStripWidth = 5;
    // A frame starting this far in or more stands on the window's right edge.
    static constexpr double kRightEdgeFrameX = 10;
    static constexpr double kMinimumDrawerWidth = 175;
    static constexpr double kMaximumDrawerWidth = 275;
    // A drag that changes the width by this much or less changes nothing.
    static constexpr double kWidthChangeLimit = 1;

    using View::View;

    bool isFlipped() const override { return true; }
    // The drawer to resize; cleared by the drawer before it goes.
    void setGDetailsRef(VLDGDetailsDrawer* drawer) { gDetails = drawer; }
    bool standsOnRightEdge() const { return frame().origin.x >= kRightEdgeFrameX; }
    // Places the strip for the current frame, and gives it the edge-resize cursor.
    void resetCursorRects();
    const platform::Rect& edgeResizeRect() const { return edgeRect; }
    platform::Ref<const platform::Cursor> cursorForPoint(platform::Point point) const override;
    // The drawer's width when a drag that pressed at windowX0 over a frame of frameAtPress reaches windowX.
    static double draggedWidth(const platform::Rect& frameAtPress, double windowX0, double windowX);

    // A press in the strip follows the drag to the release; elsewhere it does nothing.
    void mouseDown(const platform::Event& event) override;
    // The steps of a drag, for a host that tracks the mouse itself: false when the press misses the strip.
    bool beginEdgeDrag(platform::Point pointInView, double windowX);
    // For a host that found the press in the strip itself (a widget over the drawer's part of it).
    void beginEdgeDragInStrip(double windowX);
    void continueEdgeDrag(double windowX);
    void endEdgeDrag();

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    VLDGDetailsDrawer* gDetails = nullptr;
    platform::Rect edgeRect;
    bool dragging = false;
    double pressX = 0;
    platform::Rect pressFrame;
};

// The edge-resize cursor: a two-headed arrow across a bar, drawn by the program.
platform::Ref<const platform::Cursor> edgeResizeCursor();
