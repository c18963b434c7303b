/*
 * Carries the tape tool from a mouse event to the document's readout and the measuring tape. A
 * move is converted to drawing-view coordinates and handed to the window's overlay, whose search
 * loads the readout; with no overlay on screen the point goes to the readout as it is. An Option
 * press runs an event loop of its own until the mouse goes up and feeds the overlay in the same
 * way. The readout is the state they share: the loop takes the tape's start and end from the point
 * last loaded there.
 */
#include "tools/VLDTapeTool.h"

#include "canvas/CanvasToolHooks.h"
#include "canvas/CanvasToolState.h"
#include "canvas/CanvasWindow.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDCursorSettings.h"
#include "shapes/TapeSearch.h"
#include "tools/VLDMeasuringTape.h"
#include "tools/VLDTape.h"
#include "tools/VLDTapeView.h"
#include "window/VLDDocumentWindowController.h"
#include "window/WindowCanvasTools.h"
#include "window/WindowTapeViewMaker.h"

#include "platform/Event.h"
#include "platform/EventSource.h"

using platform::Point;
using platform::Ref;

namespace {

// Null when the view has no document or its window controller is of another class, so callers
// check the result.
VLDDocumentWindowController* tapeControllerOf(const VLDDocumentView& view) {
    VLDDocument* document = view.document();
    return document ? dynamic_cast<VLDDocumentWindowController*>(document->documentWindow()) : nullptr;
}

VLDTape* tapeToolTapeOf(const VLDDocumentView& view) {
    VLDDocument* document = view.document();
    return document ? dynamic_cast<VLDTape*>(document->vldTape()) : nullptr;
}

VLDTapeView* tapeOverlayOf(const VLDDocumentView& view) {
    VLDDocumentWindowController* controller = tapeControllerOf(view);
    return controller ? dynamic_cast<VLDTapeView*>(controller->tapeView()) : nullptr;
}

// The edge readouts show while the cursor settings ask for them, and, when they say so, only while the
// window shows its rulers.
void followReadOuts(const VLDDocumentView& view, VLDTape& tape, Point point) {
    // Missing hooks or settings turn the readouts off. When the settings tie them to the rulers, a
    // view without a window counts as one without rulers.
    VLDAppHooks* hooks = appHooks();
    const Ref<VLDCursorSettings> settings = hooks ? hooks->cursorSettings() : nullptr;
    const CanvasWindow* window = view.canvasWindow();
    const bool rulersShown = window && window->displayRulers();
    if (settings && settings->readOuts() && (!settings->readOutsOnlyWithRuler() || rulersShown))
        tape.showReadOutsWithCursorPoint(point);
    else
        tape.turnOffReadOuts();
}

// Turns the tape on and off with the tool palettes, and guide watching with the creation tools.
class TapeCanvasTools : public WindowCanvasTools {
public:
    bool watchesSnapTargets(const CanvasGraphicClass&) const override { return false; }
    void startSnapWatch(VLDDocumentView& view) override { view.crossHairs().startSnapWatch(); }
    void stopSnapWatch(VLDDocumentView& view) override { view.crossHairs().stopSnapWatch(); }
    // The :: reaches the free functions; without it each member would call itself without end.
    void onTapeTool(VLDDocumentView& view) override { ::onTapeTool(view); }
    void offTapeTool(VLDDocumentView& view) override { ::offTapeTool(view); }
};

} // namespace

void onTapeTool(VLDDocumentView& view) {
    view.crossHairs().onTapeTool();
    // The pointer may already rest over the drawing when the tool is picked by its key.
    if (VLDTape* tape = tapeToolTapeOf(view))
        tape->setShowCursorTape(true);
}

void offTapeTool(VLDDocumentView& view) {
    // With the tape cursor off nothing is touched, so edge readouts that belong to a cursor mode
    // stay up.
    if (!view.crossHairs().tapeCursorActive())
        return;
    view.crossHairs().offTapeTool();
    // The edge readouts stay with the cross-hairs while a cursor mode is on.
    if (VLDTape* tape = tapeToolTapeOf(view); tape && view.cursorMode() == 0)
        tape->turnOffReadOuts();
}

void tapeMouseMovedWithEvent(VLDDocumentView& view, const platform::Event& event) {
    VLDTape* tape = tapeToolTapeOf(view);
    if (!tape || !view.crossHairs().tapeCursorActive())
        return;
    const Point point = view.convertPointFromWindow(event.locationInWindow());
    VLDTapeView* overlay = tapeOverlayOf(view);
    // setMousePoint searches and loads the readout itself, so the tape is loaded directly only in
    // the other branch.
    if (overlay && overlay->tapeViewOnScreen())
        overlay->setMousePoint(overlay->convertPointFromView(point, &view), event.modifierFlags());
    else
        tape->loadCursorTapePoint(point);
    // The edge readouts follow the mouse itself, not the snapped point.
    followReadOuts(view, *tape, point);
}

void tapeToolSelectAndTrackMouseWithEvent(VLDDocumentView& view, const platform::Event& event) {
    if (event.modifierFlags() & platform::kOptionKeyFlag)
        measureTapeAndTrackWithEvent(view, event);
    else
        view.selectAndTrackMouseWithEvent(event);
}

void measureTapeAndTrackWithEvent(VLDDocumentView& view, const platform::Event& press) {
    VLDTape* tape = tapeToolTapeOf(view);
    VLDTapeView* overlay = tapeOverlayOf(view);
    if (!tape || !overlay)
        return;
    // This reference owns the measuring tape while the overlay holds a bare pointer to it, so the
    // overlay must let go before the function returns.
    const Ref<VLDMeasuringTape> measuring = platform::make<VLDMeasuringTape>(&view, overlay);
    overlay->setMeasuringTape(measuring.get());
    measuring->buildMeasuringTapeImage();
    // The tape starts where the last move snapped, not at the position of the press.
    measuring->setStartTape(tape->cursorTapePoint());
    measuring->loadStartWithCursorWindow(tape->tapeCursorWindow(), tape->tapeCursorView());
    platform::EventSource* events = view.eventSource();
    constexpr platform::EventMask mask = platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask;
    // A press that is already a mouse up, or a view without an event source, skips the loop and
    // leaves just the clean-up below.
    if (press.type() != platform::EventType::leftMouseUp && events) {
        std::optional<platform::Event> next = events->nextEvent(mask);
        while (next) {
            const std::uint64_t flags = next->modifierFlags();
            Point p = view.convertPointFromWindow(next->locationInWindow());
            // The mouse is turned onto a ray from the tape's start before the overlay searches, so
            // a snap starts from the turned point.
            if (flags & platform::kShiftKeyFlag)
                p = snapPointToFifteenDegrees(p, measuring->startTape());
            // The area is marked before and after the end moves; with one of the two left out,
            // either the old tape would stay on screen or the new one would not be drawn.
            view.setNeedsDisplayInRect(measuring->graphicViewBounds());
            // The end follows the readout's snapped point, which lags one event behind the mouse.
            measuring->setEndTape(tape->cursorTapePoint());
            view.setNeedsDisplayInRect(measuring->graphicViewBounds());
            // Option began the drag and is taken out of the flags the search sees; the readout
            // window below still gets the full flags.
            overlay->setMousePoint(overlay->convertPointFromView(p, &view),
                                   flags & ~platform::kOptionKeyFlag);
            // The state tested here is the one setMousePoint has just loaded, so this test has to
            // follow it.
            if (tape->tapeCursorState() == VLTapeCursorFree && (flags & platform::kOptionKeyFlag))
                measuring->hideStatsCursorWindow();
            else
                measuring->updateStatsCursorWindowWithModifierFlags(flags);
            // The release is treated as a last move before it ends the loop. A null event ends it
            // too.
            if (next->type() == platform::EventType::leftMouseUp)
                break;
            next = events->nextEvent(mask);
        }
    }
    view.setNeedsDisplayInRect(measuring->graphicViewBounds());
    overlay->setMeasuringTape(nullptr);
}

namespace {

// The press measures; over a view whose tape cursor is on, the moves show the cursor's readout.
class TapeToolHooks final : public CanvasToolHooks {
public:
    void trackWithEvent(VLDDocumentView& view, const platform::Event& press) override {
        tapeToolSelectAndTrackMouseWithEvent(view, press);
    }
    void mouseMovedWithEvent(VLDDocumentView& view, const platform::Event& event) override {
        tapeMouseMovedWithEvent(view, event);
    }
};

} // namespace

void installTapeTool(bool install) {
    // The hooks are installed as bare pointers, so the objects are static and outlive every
    // window; a second call installs the same ones.
    static TapeCanvasTools tools;
    static VLDTapeViewMaker maker;
    static TapeToolHooks tape;
    installCanvasToolHooks(CanvasTool::tape, install ? &tape : nullptr);
    installWindowCanvasTools(install ? &tools : nullptr);
    installWindowTapeViewMaker(install ? &maker : nullptr);
}
