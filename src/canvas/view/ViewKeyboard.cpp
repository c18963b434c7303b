/*
 * Turns the drawing view's key events into scrolling, nudging, zooming, selecting, deleting and
 * text entry. A key press runs down a chain of checks, and the first to return true ends it; a key
 * that none takes goes to the base view. Arrow presses with a selection end in one of two movers,
 * for whole graphics or for single nodes, and both get their step from the same vector
 * calculation. The object keeps no state but the reference to its view: selection, nodes, document
 * and grid are read from there at each event. The tangent search that a key press sets on the grid
 * lasts until a key is released.
 */
#include "canvas/view/ViewKeyboard.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/DeleteCommands.h"
#include "canvas/commands/SelectCommands.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "canvas/CanvasApplication.h"
#include "canvas/CanvasGridPair.h"
#include "canvas/CanvasKeyHooks.h"
#include "document/LayerHooks.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicCreationCursors.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDWallMateBatch.h"
#include "text/VLDEditTextView.h"

#include "platform/Cursor.h"
#include "platform/EventSource.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Point;
using platform::Ref;

namespace {

using GraphicList = std::vector<Ref<VLDGraphic>>;

// These are compared with the decoded character of an event, not with a hardware key code.
// Shift-Tab has a character of its own, so stepping backwards needs no test of the Shift flag.
constexpr char32_t kEnterKey = 3;
constexpr char32_t kTabKey = 9;
constexpr char32_t kReturnKey = 13;
constexpr char32_t kBackTabKey = 25;
constexpr char32_t kEscapeKey = 27;
constexpr char32_t kDeleteKey = 127;
// Relies on the function keys having consecutive codes.
constexpr char32_t kF2FunctionKey = platform::kF1FunctionKey + 1;

// Window-edge codes the window controller scrolls toward.
constexpr int kScrollCodeLeft = 7;
constexpr int kScrollCodeUp = 8;
constexpr int kScrollCodeDown = 9;
constexpr int kScrollCodeRight = 10;
// Shares of the visible size an arrow scrolls by with nothing selected. Shift's 95 visible sizes runs
// to the edge of the drawing, which the window controller clamps to.
constexpr double kScrollShareShift = 95.0;
constexpr double kScrollShareCommand = 0.02;
constexpr double kScrollShareOption = 0.01;
constexpr double kScrollShareControl = 0.005;
constexpr double kScrollSharePlain = 0.1;

// Plain nudge steps: five handles with Shift, a fifth with Command, a fifteenth with Option.
constexpr double kNudgeShiftFactor = 5;
// These two are divisors while the Shift value is a factor: with a step of 3, Shift gives 15,
// Command 0.6 and Option 0.2.
constexpr double kNudgeCommandDivisor = 5;
constexpr double kNudgeOptionDivisor = 15;
// A grid step doubles with Shift; a Control nudge toward the next grid line tries just over half a
// spacing, which the grid snaps to the line ahead.
constexpr double kGridStepShiftFactor = 2;
constexpr double kGridLineTrialShare = 0.51;
// A snapped nudge that differs from the plain one by more than this, and either nearly vanishes or runs
// backwards, is dropped for the plain one.
constexpr double kNudgeSnapTolerance = 0.05;

// Zoom keys and the zoom they go to, in per cent.
struct ZoomKey {
    char32_t key;
    double percent;
};
// Shifted digits have entries of their own because the key is matched by its character and the
// modifier flags are not looked at. postZoom caps the percentage at the tool state's maximum.
constexpr ZoomKey kZoomKeys[] = {{'1', 100}, {'!', 100}, {'2', 200}, {'3', 300}, {'4', 400},
                                 {'5', 500}, {'6', 600}, {'@', 50},  {'#', 25},  {'$', 12.5}};

constexpr std::string_view kKeysGraphicDidChange = "GraphicDidChange";
constexpr std::string_view kTextAreaClassName = "VLDTextArea";

// The characters of a UTF-8 string; empty when it is not valid UTF-8.
std::u32string decodeKeyCharacters(const std::string& text) {
    std::u32string decoded;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length of the sequence. A continuation byte
        // (10xxxxxx) matches no pattern and yields 0, which ends the decoding below.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // One bad lead byte or a sequence cut off by the end of the text discards everything
        // decoded so far, so callers see no characters rather than some of them.
        if (length == 0 || i + length > text.size())
            return {};
        // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F and 0x07 for lengths
        // 2, 3 and 4. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 makes U+00E9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        decoded.push_back(c);
        i += length;
    }
    return decoded;
}

// The first character of a string; nothing for an empty or malformed one.
std::optional<char32_t> firstKey(const std::string& characters) {
    const std::u32string keys = decodeKeyCharacters(characters);
    if (keys.empty())
        return std::nullopt;
    return keys.front();
}

// The one key of a key event, ignoring modifiers; nothing for none or several.
std::optional<char32_t> singleKey(const platform::Event& event) {
    const std::u32string keys = decodeKeyCharacters(event.charactersIgnoringModifiers());
    // The checks compare the result with particular keys, and an empty optional equals none of
    // them, so an event with no character or several falls through to the next check.
    if (keys.size() != 1)
        return std::nullopt;
    return keys.front();
}

bool isKeyDown(const platform::Event& event) {
    return event.type() == platform::EventType::keyDown;
}

CanvasGridPair* canvasGridOf(const VLDDocument* document) {
    // Null stands for no document, no grid pair, or a grid pair of another kind; dynamic_cast
    // passes a null pointer through. Callers have to test the result.
    return document ? dynamic_cast<CanvasGridPair*>(document->gridPair()) : nullptr;
}

// The unit vector of an arrow key (y grows downward); zero for any other key.
Point arrowDirection(char32_t key) {
    switch (key) {
    case platform::kUpArrowFunctionKey:
        return {0, -1};
    case platform::kDownArrowFunctionKey:
        return {0, 1};
    case platform::kLeftArrowFunctionKey:
        return {-1, 0};
    case platform::kRightArrowFunctionKey:
        return {1, 0};
    default:
        // checkForArrows uses this zero vector as its test for "not an arrow key".
        return {};
    }
}

} // namespace

void ViewKeyboard::keyDown(const platform::Event& event) {
    // The edited text's own view receives typing.
    if (view_.editingGraphic())
        return;
    CanvasToolState* tools = canvasToolState();
    const CanvasGraphicClass* graphicClass = tools ? tools->currentGraphicClass() : nullptr;
    // While the text area class is the current one, each key starts a new text, and that includes
    // Escape, Delete and the arrows: none of the checks below is reached.
    if (graphicClass && graphicClass->className == kTextAreaClassName) {
        insertTextAndEnterEditingWithEvent(event);
        return;
    }
    // The order decides who gets a key that several could take. The quick keys come after Escape
    // and the arrows but before zoom, Tab, Delete and the tangent keys, so their taker can claim
    // digits and letters first. The tangent check may act on the grid and still return false, in
    // which case the key travels on.
    if (offerKey(CanvasKeyTaker::spacePan, event) || checkForEscape(event) || checkForArrows(event) ||
        offerKey(CanvasKeyTaker::quickKeys, event) || checkForZoom(event) || checkForTabSelect(event) ||
        checkForDelete(event) || checkForTangentOrNormal(event) || checkForDumpGraphics(event) ||
        checkForFunctionKeys(event))
        return;
    // The qualified name calls the base class directly, past any override in the drawing view.
    view_.View::keyDown(event);
}

void ViewKeyboard::keyUp(const platform::Event&) {
    // The release of any key ends the search, not just that of the key that began it.
    if (CanvasGridPair* grid = canvasGridOf(view_.document_))
        grid->setLookForTangent(0);
}

void ViewKeyboard::flagsChanged(const platform::Event& event) {
    // The document cursor is the clip view's, the view's superview inside its scroll view.
    platform::View* clip = view_.superview();
    if (!clip || !clip->superview())
        return;
    CanvasToolState* tools = canvasToolState();
    // With a creation class current, this handler deals with the cursor alone and returns, even if
    // no cursor was found. The drag-select switch below is for the other tools.
    if (const CanvasGraphicClass* graphicClass = tools ? tools->currentGraphicClass() : nullptr) {
        // The creation cursor may follow the modifier keys (Option swaps box and centre-out creation).
        if (platform::Ref<const platform::Cursor> cursor =
                creationCursorForClass(graphicClass->className, event.modifierFlags()))
            clip->setCursor(std::move(cursor));
        return;
    }
    if (CanvasApplication* application = canvasApplication()) {
        // The event carries the modifiers as they are after the change, so letting go of Option
        // arrives here too and turns the alternate mode off again.
        application->setAlternateDragSelect(event.modifierFlags() & platform::kOptionKeyFlag);
        application->updateDragSelectButtonIcon();
    }
}

bool ViewKeyboard::offerKey(CanvasKeyTaker taker, const platform::Event& event) {
    CanvasKeyHooks* hooks = canvasKeyHooks(taker);
    return hooks && hooks->takeKey(view_, event);
}

bool ViewKeyboard::checkForEscape(const platform::Event& event) {
    // An empty optional is unequal to the Escape key, so the one comparison also rejects events
    // without a single character.
    if (singleKey(event) != kEscapeKey || !isKeyDown(event))
        return false;
    SelectCommands(view_).deselectAll();
    if (CanvasToolState* tools = canvasToolState())
        tools->trapArrowToolToolbarItem();
    // Escape counts as taken even when nothing was selected.
    return true;
}

bool ViewKeyboard::checkForArrows(const platform::Event& event) {
    const std::optional<char32_t> key = singleKey(event);
    if (!key || !isKeyDown(event) || arrowDirection(*key) == Point{})
        return false;
    const platform::ModifierFlags flags = event.modifierFlags();
    if (view_.selectedGraphics().empty()) {
        // The last case can stand for the right arrow without a test, since everything but the
        // four arrows was turned away above.
        const int code = *key == platform::kUpArrowFunctionKey     ? kScrollCodeUp
                         : *key == platform::kDownArrowFunctionKey ? kScrollCodeDown
                         : *key == platform::kLeftArrowFunctionKey ? kScrollCodeLeft
                                                                   : kScrollCodeRight;
        // The first modifier that matches wins, so Shift with Option scrolls by the Shift share.
        const double share = (flags & platform::kShiftKeyFlag)     ? kScrollShareShift
                             : (flags & platform::kCommandKeyFlag) ? kScrollShareCommand
                             : (flags & platform::kOptionKeyFlag)  ? kScrollShareOption
                             : (flags & platform::kControlKeyFlag) ? kScrollShareControl
                                                                   : kScrollSharePlain;
        if (CanvasWindow* window = view_.canvasWindow())
            window->scrollDragForWindowPosition(code, share);
    } else {
        // Held in a local so that the push and the pop go to the same window. The two must stay
        // paired, and no return may come between them.
        CanvasWindow* window = view_.canvasWindow();
        if (window)
            window->pushWithUndoHoldOffSync(kHoldOffBoth);
        nudgeSelectedGraphics(*key, flags);
        if (window)
            window->popWithUndoHoldOffSync();
        // Only a nudge names its step: a scroll leaves the last step's name alone.
        if (view_.document_)
            view_.document_->undoManager()->setActionName(localizedAppString("Nudge"));
        // Asked after the pop, so the hold taken for this nudge has been given back; one that the
        // layer window still reports belongs to someone else and suppresses the notification.
        LayerWindow* layerWindow = view_.document_ ? view_.document_->layerWindow() : nullptr;
        if (view_.document_ && !(layerWindow && layerWindow->anyHoldOffSync()))
            platform::NotificationCenter::defaultCenter().postNotificationName(kKeysGraphicDidChange,
                                                                               view_.document_);
    }
    flushDeferredPanelSync();
    return true;
}

void ViewKeyboard::nudgeSelectedGraphics(char32_t key, platform::ModifierFlags flags) {
    CanvasToolState* tools = canvasToolState();
    // Both conditions are needed: with the node-edit tool but no node selected, the arrows move
    // whole graphics.
    if (tools && tools->toolPalletTool() == kActionToolNodeEdit && !view_.selectedNodes().empty()) {
        nudgeSelectedNodes(key, flags);
        return;
    }
    // A copy of the list with its own references, so the loop and the unlocking below work on the
    // same graphics even if the view's selection changes meanwhile.
    const GraphicList selection = view_.selectedGraphics();
    if (selection.empty() || !view_.document_)
        return;
    // Connectors glued within the selection move with it instead of following their glue.
    const bool locksSet = view_.selectionDrag_.setMoveConnectionLocksWithGraphics(selection);
    {
        // Each wall nudged looks for mates near where it stands, not over the whole drawing; on a large
        // drawing that takes a while.
        const platform::WorkProgress work(localizedAppString("Moving the graphics…"));
        const VLDWallMateBatch mates;
        moveSelectionByNudge(selection, key, flags);
    }
    // Locks are lifted only when the call above reported setting them, and only after all graphics
    // have moved.
    if (locksSet)
        view_.selectionDrag_.clearMoveConnectionLocksWithGraphics(selection);
}

void ViewKeyboard::moveSelectionByNudge(const Graphics& selection, char32_t key,
                                        platform::ModifierFlags flags) {
    // Requires a non-empty selection and a document, both checked by nudgeSelectedGraphics. The
    // first graphic sets the nudge vector and, when the selection snaps as a whole, the reference
    // for the snap.
    VLDGraphic& keyGraphic = *selection.front();
    GraphicGridPair* gridPair = view_.document_->gridPair();
    CanvasGridPair* grid = canvasGridOf(view_.document_);
    const Point vector = nudgeWithArrowKey(key, flags, gridPair, &keyGraphic);
    const bool control = flags & platform::kControlKeyFlag;
    const bool anySnapping = gridPair && (gridPair->snappingEnds() || gridPair->snappingGuidelines() ||
                                          (grid && grid->snapDrawing()));
    // Graphics are treated one by one when a grid snaps, when Control is down or when no snapping
    // is on at all. A guide line as the first graphic rules this out, unless there is no canvas
    // grid to snap the selection as a whole.
    const bool gridMode =
        !keyGraphic.isGuideLine() &&
        ((grid && (grid->gridSnaps(true) || grid->gridSnaps(false))) || control || !anySnapping);

    if (gridMode || !grid) {
        // Each graphic snaps on its own, then moves with snapping held off.
        std::size_t done = 0;
        for (const Ref<VLDGraphic>& graphic : selection) {
            platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(done++, selection.size()));
            const Point from = view_.selectionDrag_.gridReferencePoint(*graphic);
            // Starts afresh from the common vector each time, so the snap of one graphic does not
            // carry over to the next. Graphics standing off the grid by different amounts may
            // therefore move by different distances.
            Point moved = vector;
            // With Control the vector is used as it is: nudgeWithArrowKey has already aimed it at
            // a grid line or chosen the plain step.
            if (!control && gridPair)
                gridPair->snapVectorPointer(&moved, from, *graphic, flags);
            // Snapping has been applied to the vector by now. Clearing the state keeps the move
            // from snapping a second time, and it has to be restored before the next graphic is
            // snapped.
            const std::uint64_t state = gridPair ? gridPair->returnAndClearSnapState() : 0;
            view_.moveGraphic(*graphic, from, from + moved);
            if (gridPair)
                gridPair->restoreSnapState(state);
        }
        return;
    }
    Point snapped = vector;
    grid->moveSnapVectorPointer(&snapped, view_.selectionDrag_.gridReferencePoint(keyGraphic), keyGraphic,
                                selection, flags);
    // A snap that swallows the nudge or turns it back is dropped for the plain vector.
    const bool vanished =
        std::fabs(snapped.x) < kNudgeSnapTolerance && std::fabs(snapped.y) < kNudgeSnapTolerance;
    // A negative product means opposite signs on that axis. For a nudge of {5, 0}, a snap to {-2,
    // 0} gives -10 and counts as reversed, while {8, 0} does not. An axis the arrow leaves at zero
    // cannot count, so a sideways shift by the snap is kept.
    const bool reversed = snapped.x * vector.x < 0 || snapped.y * vector.y < 0;
    // The distance test spares steps that are tiny themselves: a nudge of 0.03 that the snap left
    // alone looks vanished but equals the plain vector. When the snap is dropped, its indicators
    // go as well, since they would mark a place the graphics do not move to.
    if (distanceBetweenPoints(snapped, vector) > kNudgeSnapTolerance && (vanished || reversed)) {
        snapped = vector;
        view_.snapIndicators_.clearSnaps();
    }
    for (std::size_t i = 0; i < selection.size(); ++i) {
        platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(i, selection.size()));
        const Point from = view_.selectionDrag_.gridReferencePoint(*selection[i]);
        // All graphics move by the same vector here, so the selection keeps its arrangement.
        view_.moveGraphic(*selection[i], from, from + snapped);
    }
}

void ViewKeyboard::nudgeSelectedNodes(char32_t key, platform::ModifierFlags flags) {
    if (!view_.document_)
        return;
    GraphicList owners;
    view_.loadGraphicsWithSelectedNodes(&owners);
    // A copy, because the view's own node list is cleared and refilled at the end.
    const std::vector<VLDNode> nudged = view_.nodes;
    // Tags are noted before the originals are replaced. They find the copies afterwards, where
    // pointers to the originals would not.
    std::vector<std::uint64_t> selectedTags;
    for (const Ref<VLDGraphic>& graphic : view_.selectedGraphics())
        selectedTags.push_back(graphic->graphicTag());
    // Has to come before the owners are looked up, or the nudge would change the originals.
    const GraphicList copies = view_.replaceGraphicsForNodeEditing(owners);

    // One vector for all nodes: what a graphic makes of it carries over to the nodes after it.
    Point vector = nudgeWithArrowKey(key, flags, view_.document_->gridPair(), nullptr);
    // Each node's graphic, the copies among them, found once: nudging changes no tag.
    const std::vector<VLDGraphic*> nodeOwners = view_.graphicsOfNodes(nudged);
    for (std::size_t i = 0; i < nudged.size(); ++i) {
        if (VLDGraphic* graphic = nodeOwners[i]) {
            // Marks the old outline for redrawing, so it must come before the knob moves and the
            // bounds change.
            view_.setNeedsDisplayInRect(graphic->selectedBounds());
            graphic->resizeByMovingKnob(nudged[i].knobNode, &vector, 0);
        }
    }
    // Reported once for each copy after all nodes have moved, not once for each node.
    for (const Ref<VLDGraphic>& copy : copies)
        copy->didChange();

    // The copies take the originals' places in the selection; the nodes stay selected on them.
    view_.clearSelection();
    for (VLDGraphic* graphic : view_.document_->graphicsWithTags(selectedTags))
        if (graphic)
            view_.selectGraphic(Ref<VLDGraphic>::retaining(graphic));
    // Refilled from the copy made at the start, after the graphics are selected again, so the
    // result does not depend on what those calls did to the list.
    view_.nodes.clear();
    for (std::size_t i = 0; i < nudged.size(); ++i) {
        if (nodeOwners[i])
            nodeOwners[i]->clearKnobTracking();
        // A node whose graphic was not found is put back too, so the list keeps its length and
        // order.
        view_.nodes.push_back(nudged[i]);
    }
}

Point ViewKeyboard::nudgeVector() const {
    const GraphicController* controller = view_.document_ ? view_.document_->graphicController() : nullptr;
    // Without a controller the step is 0: plain nudges then go nowhere, while grid steps still
    // follow the grid spacing.
    const double step = controller ? controller->graphicHalfHandleWidth() : 0;
    return {step, step};
}

Point ViewKeyboard::nudgeWithArrowKey(char32_t key, platform::ModifierFlags flags, GraphicGridPair* gridPair,
                                      VLDGraphic* graphic) const {
    const Point direction = arrowDirection(key);
    const double step = nudgeVector().x;
    const bool shift = flags & platform::kShiftKeyFlag;
    const bool control = flags & platform::kControlKeyFlag;
    CanvasGridPair* grid = dynamic_cast<CanvasGridPair*>(gridPair);
    // True asks about the major grid, false about the minor one; either is enough.
    const bool gridSnaps = grid && (grid->gridSnaps(true) || grid->gridSnaps(false));

    if (!control && gridSnaps) {
        const platform::Size spacing = grid->snapGridSpacing();
        // The larger of spacing and plain step is taken, so a fine grid does not make the nudge
        // shorter than usual. With a step of 3, a spacing of 10 gives 10, or 20 with Shift, and a
        // spacing of 2 gives 3.
        const double factor = shift ? kGridStepShiftFactor : 1;
        return {direction.x * std::max(spacing.width, step) * factor,
                direction.y * std::max(spacing.height, step) * factor};
    }
    if (control && grid && !gridSnaps && graphic && direction != Point{}) {
        // To the next line of the minor grid (the major one with Shift) ahead of the reference point.
        const bool major = shift;
        // The grid is switched on just for the one snap below. Switching it off afterwards
        // restores the earlier state because this branch is entered only when neither grid was
        // snapping.
        grid->setGridSnaps(major, true);
        const platform::Size spacing = grid->gridSpacing(major);
        // With lines every 20 and the reference point at 45, a right arrow tries 10.2, reaching
        // 55.2. The nearest line is 60, so the snap turns the trial into 15.
        Point trial{direction.x * kGridLineTrialShare * spacing.width,
                    direction.y * kGridLineTrialShare * spacing.height};
        gridPair->snapVectorPointer(&trial, view_.selectionDrag_.gridReferencePoint(*graphic), *graphic,
                                    flags);
        grid->setGridSnaps(major, false);
        // Only the arrow's own axis is kept, so a snap on the other axis cannot push the graphic
        // sideways.
        return direction.x != 0 ? Point{trial.x, 0} : Point{0, trial.y};
    }
    // Control also ends up here when a grid is already snapping or when there is no graphic to
    // measure from, as with nodes. Shift outranks Command, and Command outranks Option.
    const double plain = shift                                 ? step * kNudgeShiftFactor
                         : (flags & platform::kCommandKeyFlag) ? step / kNudgeCommandDivisor
                         : (flags & platform::kOptionKeyFlag)  ? step / kNudgeOptionDivisor
                                                               : step;
    return direction * plain;
}

bool ViewKeyboard::checkForZoom(const platform::Event& event) {
    // The event must hold exactly one character, whereas zoomWithKey itself looks at the first
    // character of whatever string it is given.
    return singleKey(event) && isKeyDown(event) &&
           zoomWithKey(event.charactersIgnoringModifiers(), event.modifierFlags());
}

bool ViewKeyboard::zoomWithKey(const std::string& characters, platform::ModifierFlags) {
    const std::optional<char32_t> first = firstKey(characters);
    if (!first)
        return false;
    const char32_t key = *first;
    CanvasWindow* window = view_.canvasWindow();
    const auto fixed = std::find_if(std::begin(kZoomKeys), std::end(kZoomKeys),
                                    [key](const ZoomKey& zoom) { return zoom.key == key; });
    if (fixed != std::end(kZoomKeys)) {
        platform::EventSource* events = view_.eventSource();
        // The key counts as taken even if postZoom declines, so it does not go on to the later
        // checks.
        postZoom(fixed->percent, events ? events->mouseLocation() : Point{});
    } else if (key == '+' || key == 'i' || key == 'I') {
        if (window)
            window->iKeyZoomIn();
    } else if (key == '-' || key == 'o' || key == 'O') {
        if (window)
            window->oKeyZoomOut();
    } else {
        return false;
    }
    // Posted for each zoom key taken, whether or not the zoom changed, with the view's superview
    // as the object.
    if (view_.superview())
        platform::NotificationCenter::defaultCenter().postNotificationName(
            platform::kViewBoundsDidChangeNotification, view_.superview());
    return true;
}

void ViewKeyboard::postZoom(double percent, Point location) {
    CanvasToolState* tools = canvasToolState();
    CanvasWindow* window = view_.canvasWindow();
    if (!tools || !tools->hasZoomPalette() || !view_.document_ || !window)
        return;
    if (tools->zoomPercent() >= tools->maxZoom() - 1)
        return;
    const platform::Rect visible = view_.visibleRect();
    Point center = view_.convertPointFromWindow(location);
    // Both the point and the rectangle are in view coordinates at this stage, after the conversion
    // from the window's.
    if (!platform::pointInRect(center, visible))
        center = {platform::midX(visible), platform::midY(visible)};
    // With a maximum of 400, for instance, the 6 key asks for 600 and gets 400.
    window->setZoomPercent(std::min(percent, tools->maxZoom()), center);
}

bool ViewKeyboard::checkForTabSelect(const platform::Event& event) {
    return singleKey(event) && isKeyDown(event) &&
           selectWithKey(event.charactersIgnoringModifiers(), event.modifierFlags());
}

bool ViewKeyboard::selectWithKey(const std::string& characters, platform::ModifierFlags) {
    const std::optional<char32_t> first = firstKey(characters);
    if (!first)
        return false;
    const char32_t key = *first;
    if (key == kEnterKey || key == kReturnKey) {
        SelectCommands(view_).deselectAll();
        return true;
    }
    if ((key != kTabKey && key != kBackTabKey) || !view_.document_)
        return false;
    const GraphicList active = view_.document_->layerGraphics().graphicsForActiveLayer();
    // The arithmetic below needs at least one graphic: an empty list would mean a remainder by
    // zero or a size minus one that wraps round.
    if (active.empty())
        return false;
    const auto firstSelected =
        std::find_if(active.begin(), active.end(), [](const Ref<VLDGraphic>& g) { return g->selected(); });
    const bool found = firstSelected != active.end();
    // The 0 is a mere filler when nothing is selected; the uses below test found first.
    const std::size_t index = found ? static_cast<std::size_t>(firstSelected - active.begin()) : 0;
    if (found)
        view_.deselectGraphic(*firstSelected);
    std::size_t next;
    // Both directions wrap round. Of three graphics, Tab goes from index 2 to (2 + 1) % 3 = 0, and
    // back-tab from 0 to 2. With none selected, Tab starts at the first and back-tab at the last.
    if (key == kTabKey)
        next = found ? (index + 1) % active.size() : 0;
    else
        next = found && index > 0 ? index - 1 : active.size() - 1;
    view_.selectGraphic(active[next]);
    view_.document_->undoManager()->setActionName(localizedAppString("Step Selection"));
    return true;
}

bool ViewKeyboard::checkForDelete(const platform::Event& event) {
    const std::optional<char32_t> key = singleKey(event);
    // With nothing selected the key is not taken and stays available to the checks that follow.
    if (!key || (*key != kDeleteKey && *key != platform::kDeleteFunctionKey) || !isKeyDown(event) ||
        view_.selectedGraphics().empty())
        return false;
    DeleteCommands(view_).deleteSelection();
    return true;
}

bool ViewKeyboard::checkForTangentOrNormal(const platform::Event& event) {
    const std::optional<char32_t> key = singleKey(event);
    if (!key || (*key != 't' && *key != 'n' && *key != 'p'))
        return false;
    const bool anySelected = !view_.selectedGraphics().empty();
    bool dropped = false;
    // 't' stands for tangents; 'n' and 'p' both stand for normals.
    if (view_.tapeCursorActive() && anySelected)
        dropped = *key == 't' ? view_.crossHairs_.checkDropTangent() : view_.crossHairs_.checkDropNormal();
    // The next drag snaps to tangents or normals until the key goes up.
    GraphicGridPair* gridPair = view_.document_ ? view_.document_->gridPair() : nullptr;
    // A canvas grid comes from the document's grid pair, so gridPair cannot be null once grid is
    // set.
    if (CanvasGridPair* grid = canvasGridOf(view_.document_); grid && gridPair->snappingEnds() && anySelected)
        grid->setLookForTangent(*key == 't' ? 1 : 2);
    // Tells whether something was dropped, not whether the key was recognised: a press that only
    // starts the search is passed on to the remaining checks.
    return dropped;
}

bool ViewKeyboard::checkForDumpGraphics(const platform::Event& event) {
    const std::optional<char32_t> key = singleKey(event);
    // The key is read without its modifiers, so Control-D still shows up as a plain letter and
    // Control is tested through the flags.
    if (!key || (*key != 'd' && *key != 'D') || !(event.modifierFlags() & platform::kControlKeyFlag))
        return false;
    // The dump goes to the log of debug builds only.
    view_.dumpGraphicsLongForm();
    return true;
}

bool ViewKeyboard::checkForFunctionKeys(const platform::Event& event) {
    const std::optional<char32_t> key = singleKey(event);
    if (!key || (*key != platform::kF1FunctionKey && *key != kF2FunctionKey) || !isKeyDown(event))
        return false;
    if (CanvasApplication* application = canvasApplication()) {
        if (*key == platform::kF1FunctionKey)
            application->openLayers();
        else
            application->openGDetails();
    }
    return true;
}

bool ViewKeyboard::insertTextAndEnterEditingWithEvent(const platform::Event& event) {
    // Without a document there is no text, yet the tool is still reset below and the key counts as
    // taken.
    const Ref<VLDGraphic> text = view_.document_ ? view_.newTextArea() : nullptr;
    if (text) {
        view_.tagNewGraphic(*text);
        const platform::Rect visible = view_.visibleCanvasRect();
        // A third of the visible width by a sixth of its height, centred: a visible area of 900 by
        // 600 gives a frame of 300 by 100.
        const double width = visible.size.width / 3, height = visible.size.height / 6;
        VLDDocumentView::setTextFrame(*text, platform::makeRect(platform::midX(visible) - width / 2,
                                                                platform::midY(visible) - height / 2, width,
                                                                height));
        view_.document_->addGraphic(text);
        view_.selectGraphic(text);
        view_.document_->undoManager()->setActionName(view_.createTextUndoName());
        // The new text takes the typed characters, the insertion point after them.
        view_.startEditingGraphic(*text, nullptr);
        // The event reached the drawing view before this editor was active, so its characters have
        // to be handed over here or the first keystroke would be lost.
        if (VLDEditTextView* editor = view_.activeEditTextView())
            editor->insertText(event.characters());
        view_.invalidateGraphic(*text);
    }
    view_.resetToolSelection();
    flushDeferredPanelSync();
    return true;
}

void ViewKeyboard::changeColor(const Ref<const platform::Color>& color) {
    // An active editor with a delegate takes the colour alone; the selected graphics are then left
    // as they are.
    if (VLDEditTextView* editor = view_.activeEditTextView(); editor && editor->delegate()) {
        editor->changeColor(color);
        flushDeferredPanelSync();
        return;
    }
    const CanvasApplication* application = canvasApplication();
    // A missing application counts as having no active colour well.
    if (!view_.editingGraphic() && view_.holdOffColorSync() &&
        !(application && application->activeColorWell())) {
        // Loops over a copy, so a colour change that alters the view's selection cannot disturb
        // the iteration.
        for (const Ref<VLDGraphic>& graphic : GraphicList(view_.selectedGraphics())) {
            const Ref<const VLDGraphicStyle> style = graphic->graphicStyle();
            // A graphic without a style draws neither line nor fill and counts as plain.
            const bool plain = !style || (!style->drawsLine() && !style->drawsFill());
            // Text inside a shape keeps the shape's colours.
            if (graphic->isTextArea() && !graphic->containingGraphic() && plain)
                graphic->changeTextColorWithUndo(copyOfColor(color.get()));
        }
    }
    flushDeferredPanelSync();
}
