#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class UndoManager;
}

class VLDDocumentView;
class VLDGraphic;

// The drag of the drawing view's selection with the mouse, from the press to the release, and the moves
// it and the nudges make. Owned by its view; main thread only.
class ViewSelectionDrag {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewSelectionDrag(VLDDocumentView& view) : view_(view) {}
    ViewSelectionDrag(const ViewSelectionDrag&) = delete;
    ViewSelectionDrag& operator=(const ViewSelectionDrag&) = delete;

    // Takes the mouse from a press on the selection until the button goes up: the graphics follow the
    // pointer, snapped, and one undo step "Move" is kept. True when they moved; false for a click, a
    // drag too short or too quick (taken back), a press held still (the context menu) or nothing to
    // move, so that the caller may go on with click-through selection. A window that loses the focus
    // or closes meanwhile ends the drag taken back.
    bool moveSelectedGraphicsWithEvent(const platform::Event& event);
    // What a drag starting with event moves: the one member of a single selected group that the press
    // picks, else the selection in painting order less texts whose container moves them, less the
    // move-locked graphics unless includeLocked.
    Graphics groupModifiedSelectedGraphicsWithEvent(const platform::Event& event, bool includeLocked) const;
    // The single selected group whose member the press moves alone; null otherwise.
    platform::Ref<VLDGraphic> groupHostGraphicWithEvent(const platform::Event& event) const;
    static Graphics cleanLockedWithSelections(const Graphics& graphics);
    // While the guides layer snaps and is not active, a set holding guide lines moves only the guide
    // lines of the first one's class; the others leave the selection. anyGuides tells that guide lines
    // move, which neither scrolls nor leaves the window.
    Graphics cleanGuides(const Graphics& graphics, bool* anyGuides);
    // Adds the unselected text link paths whose two ends are texts of the set.
    static Graphics includeBridgedTextLinks(const Graphics& graphics);
    // Connector ends glued within the set move with it while it moves; true when any was locked.
    static bool setMoveConnectionLocksWithGraphics(const Graphics& graphics);
    static void clearMoveConnectionLocksWithGraphics(const Graphics& graphics);
    // Moves the graphics that are not move-locked by vector, without undo; nothing at all when the
    // host group is move-locked. With a host, the host hears of each member's change.
    void moveSelectedGraphics(const Graphics& graphics, platform::Point vector, VLDGraphic* host);
    // Moves the graphics by to - from and registers itself with the two exchanged; names nothing.
    void undoMoveSelectedGraphics(const Graphics& graphics, platform::Point from, platform::Point to,
                                  const platform::Ref<VLDGraphic>& host);
    // Moves graphic by to - from unless it is move-locked, with undo; the caller names the step. Moves
    // following each other with nothing registered between them share one undo record.
    void moveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to);
    // The undo of moveGraphic: moves even a locked graphic, with grid snapping off meanwhile.
    void undoMoveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to);
    // A command moving many graphics one by one brackets its moves: inside, the document hears once, at
    // the end of the outermost bracket, that graphics changed, and the selection's ruler markers follow
    // then, not after every move. Brackets nest; use ViewMoveBatch.
    void beginMoveBatch() { ++batchDepth_; }
    void endMoveBatch();
    bool movesBatched() const { return batchDepth_ > 0; }
    // Inside a bracket: the selection's ruler markers are brought up to date when it ends.
    void markBatchedSelectionMarkers() { batchMarkersStale_ = true; }
    // Marks what hangs on graphic for redrawing.
    void invalidateConnectedGraphics(VLDGraphic& graphic);
    // The point of graphic that snaps: its grid reference in its hidden bounds, the bounds' corner when
    // it has none.
    static platform::Point gridReferencePoint(const VLDGraphic& graphic);

    // As the source of a drag out of the view.
    bool ignoreModifierKeysWhileDragging() const { return true; }
    // Drags out of the view always copy.
    int draggingSourceOperationMaskForLocal(bool) const { return kDragOperationCopy; }
    static constexpr int kDragOperationCopy = 1;

private:
    // The drag of the selection in its steps: start (what moves, its bounds and reference), track (the
    // graphics follow the pointer until the release) and finish (kept with an undo step, or taken back).
    struct SelectionMove;
    bool startSelectionMove(SelectionMove& move, const platform::Event& press, const platform::Event& first);
    void trackSelectionMove(SelectionMove& move, const platform::Event& press, const platform::Event& first);
    bool finishSelectionMove(SelectionMove& move, const platform::Event& press);
    // One event of the drag: its pointer in the view, and what it moves the selection by.
    platform::Point selectionMovePoint(SelectionMove& move, const platform::Event& next);
    platform::Point selectionMoveVector(const SelectionMove& move, platform::Point current,
                                        platform::ModifierFlags flags) const;
    void paceSelectionMoveAtEdge(SelectionMove& move, platform::EventMask& mask);
    void moveSelectionMoveImage(SelectionMove& move, platform::Point step, platform::Point moveVector);
    void stepSelectionMove(SelectionMove& move, platform::Point step);
    // Past the visible part of the drawing: the graphics go back to where they started and a drag of
    // their copy record begins, for another window or program to take; true when it began.
    bool handOverSelectionMove(SelectionMove& move, const platform::Event& press, platform::Point current);
    platform::Rect selectionMoveImageRect(const SelectionMove& move, platform::Point at) const;
    // The hold-off level of the drag: held plainly, and bracketed with undo once the drawing changes.
    void bracketSelectionMoveWithUndo(SelectionMove& move);
    bool leaveSelectionMove(const SelectionMove& move, bool result);

    // The undo of moves registered one after another: each graphic with where it went from and to.
    struct MoveRecord;
    // Registers the undo of one move, added to the last record while that is still the undo manager's
    // newest action.
    void recordMove(VLDGraphic& graphic, platform::Point from, platform::Point to);
    void undoMoveRecord(const MoveRecord& record);
    // Moves graphic by to - from, even when locked, and registers the move's undo.
    void moveWithUndo(VLDGraphic& graphic, platform::Point from, platform::Point to);
    // Done by the end of a bracket, or at once outside one: the document hears of the change.
    void movedGraphic();

    VLDDocumentView& view_;
    int batchDepth_ = 0;
    bool batchMoved_ = false;
    bool batchMarkersStale_ = false;
    // Held weakly: the undo manager owns the record, and one it dropped takes no more moves.
    std::weak_ptr<MoveRecord> openRecord_;
    const platform::UndoManager* openRecordUndo_ = nullptr;
    std::uint64_t openRecordStamp_ = 0;
};
