/*
 * Flips on/off settings of one document view: grid options on the document's grid pair, and cloak,
 * lock and centre-mark flags on the selected graphics. The small action methods only pick a flag
 * and an undo name and hand over to a shared toggle routine. Grid toggles read the pair, write the
 * opposite value and post the grid notice. Selection toggles take the new value from the first
 * selected graphic, bring the others to it and post the selection change. The routines that get
 * past their guards end by flushing the deferred panel sync.
 */
#include "canvas/commands/ToggleCommands.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDLock.h"
#include "canvas/CanvasGridPair.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDAppHooks.h"

#include "platform/NotificationCenter.h"

using platform::Ref;

namespace {

// Posted with the document as object when its grid pair's settings changed.
constexpr std::string_view kGridDidChangeNotification = "GridDidChange";
// The hold-off level the lock and cloak toggles run under.
constexpr int kToggleHoldOffLevel = 3;

// The snapping options: the panel-state key each is kept under.
enum SnapSetting { kSnapDrawingSetting, kSnapGuidelinesSetting, kSnapEndsSetting, kSoftSnapSetting };
// Indexed by SnapSetting, so the order here must follow the enumerators: kSnapEndsSetting is 2 and
// picks "SnapVertices". A new option needs its entry at the same position.
constexpr std::string_view kSnapSettingKeys[] = {"SnapDrawing", "SnapGuidelines", "SnapVertices", "SoftSnap"};

// The flag numbers are the LockFlag enumerators cast to int, 0 deleteLock to 4 angleLock. The
// default branch takes 4, and would take any later number as the angle lock too, so a new
// enumerator needs its own case here and in the two helpers below.
bool lockFlag(const VLDLock& lock, int flag) {
    switch (flag) {
    case 0:
        return lock.deleteLock();
    case 1:
        return lock.moveLock();
    case 2:
        return lock.lengthLock();
    case 3:
        return lock.centerLock();
    default:
        return lock.angleLock();
    }
}

bool acceptsLockFlag(const VLDGraphic& graphic, int flag) {
    switch (flag) {
    case 0:
        return graphic.acceptsDeleteLock();
    case 1:
        return graphic.acceptsMoveLock();
    case 2:
        return graphic.acceptsLengthLock();
    case 3:
        return graphic.acceptsCenterLock();
    default:
        return graphic.acceptsAngleLock();
    }
}

void setLockFlag(VLDMutableLock& lock, int flag, bool on) {
    switch (flag) {
    case 0:
        lock.setDeleteLock(on);
        break;
    case 1:
        lock.setMoveLock(on);
        break;
    case 2:
        lock.setLengthLock(on);
        break;
    case 3:
        lock.setCenterLock(on);
        break;
    default:
        lock.setAngleLock(on);
        break;
    }
}

// A graphic without a lock of its own reads as having the shared default one, so callers can
// dereference the result without a null check of their own.
Ref<const VLDLock> lockOf(const VLDGraphic& graphic) {
    return graphic.vldLock() ? graphic.vldLock() : VLDLock::sharedDefaultDefault();
}

// Gives graphic a copy of its lock changed by change, with undo, and tells it so.
template <typename Change> void swapChangedLock(VLDGraphic& graphic, Change change) {
    // The Ref keeps the old lock alive through the swap, which gets it as the value being
    // replaced. The change is made on a mutable copy because old may be the shared default, which
    // other graphics read as well.
    const Ref<const VLDLock> old = lockOf(graphic);
    Ref<VLDMutableLock> copy = VLDMutableLock::withLock(*old);
    change(*copy);
    graphic.swapLock(VLDLock::withLock(*copy), old);
    graphic.didChange();
}

} // namespace

// ---- Snapping options

void ToggleCommands::toggleSnapSetting(int which) {
    // The same grid pair is seen through two types, since the snap getters and setters used below
    // are split between them. With no document, or a pair that is not a CanvasGridPair, nothing
    // changes and no notice goes out.
    auto* grids = view.document() ? dynamic_cast<CanvasGridPair*>(view.document()->gridPair()) : nullptr;
    DocumentGridPair* pair = view.document() ? view.document()->gridPair() : nullptr;
    if (!grids || !pair)
        return;
    // Each case reads the current value before writing its opposite, and on keeps the new value
    // for the preferences and panel state below.
    bool on = false;
    switch (which) {
    case kSnapDrawingSetting:
        on = !grids->snapDrawing();
        grids->setSnapDrawing(on);
        break;
    case kSnapGuidelinesSetting:
        on = !pair->snappingGuidelines();
        pair->setSnapGuidelines(on);
        break;
    case kSnapEndsSetting:
        on = !pair->snappingEnds();
        grids->setSnapEnds(on);
        break;
    default:
        on = !grids->softSnap();
        grids->setSoftSnap(on);
        break;
    }
    VLDAppHooks* app = appHooks();
    // The value of which is used as an array index here without a range check, so it must be one
    // of the four SnapSetting values, even though the switch sends unknown numbers to soft snap.
    const std::string_view key = kSnapSettingKeys[which];
    // The hooks may be absent; the grid pair is then still changed and the notice still posted,
    // only the default for new documents and the panel state are not recorded.
    if (app)
        app->setNewDocumentSnap(key, on);
    // Soft snap is recorded before the notice goes out, the others after it.
    if (app && which == kSoftSnapSetting)
        app->recordPanelState(yesNoPropertyValue(on), key);
    platform::NotificationCenter::defaultCenter().postNotificationName(kGridDidChangeNotification,
                                                                       view.document());
    if (app && which != kSoftSnapSetting)
        app->recordPanelState(yesNoPropertyValue(on), key);
    flushDeferredPanelSync();
}

void ToggleCommands::vldSnapDrawingAction() {
    toggleSnapSetting(kSnapDrawingSetting);
}
void ToggleCommands::snapGuidelinesAction() {
    toggleSnapSetting(kSnapGuidelinesSetting);
}
void ToggleCommands::snapEndsAction() {
    toggleSnapSetting(kSnapEndsSetting);
}
void ToggleCommands::softSnapAction() {
    toggleSnapSetting(kSoftSnapSetting);
}

// ---- Grids

void ToggleCommands::toggleGrid(bool major, bool show) {
    auto* grids = view.document() ? dynamic_cast<CanvasGridPair*>(view.document()->gridPair()) : nullptr;
    if (!grids)
        return;
    if (show)
        grids->setShowsGrid(major, !grids->showsGrid(major));
    else
        grids->setGridSnaps(major, !grids->gridSnaps(major));
    platform::NotificationCenter::defaultCenter().postNotificationName(kGridDidChangeNotification,
                                                                       view.document());
    // Snapping shows nothing; a grid that appears or goes needs the whole view drawn again.
    if (show)
        view.setNeedsDisplay(true);
    flushDeferredPanelSync();
}

void ToggleCommands::snapsToMajorGridMenuAction() {
    toggleGrid(true, false);
}
void ToggleCommands::showsMajorGridMenuAction() {
    toggleGrid(true, true);
}
void ToggleCommands::snapsToMinorGridMenuAction() {
    toggleGrid(false, false);
}
void ToggleCommands::showsMinorGridMenuAction() {
    toggleGrid(false, true);
}

// Uses whatever snapping the grid pair has switched on at the time of the call, which is how
// snapSelectionToOneGrid limits it to one grid.
void ToggleCommands::snapGraphics() {
    GraphicGridPair* pair = view.document() ? view.document()->gridPair() : nullptr;
    if (!pair)
        return;
    // The loop runs over its own Graphics value holding references, so a selection changed by a
    // move does not disturb it. The other selection loops do the same.
    for (const Ref<VLDGraphic>& graphic : Graphics(view.selectedGraphics())) {
        const platform::Point from = view.selectionDrag().gridReferencePoint(*graphic);
        const platform::Point to = pair->pointSnap(from, *graphic);
        view.moveGraphic(*graphic, from, to);
    }
}

void ToggleCommands::snapSelectionToOneGrid(bool major, std::string_view undoName) {
    auto* grids = view.document() ? dynamic_cast<CanvasGridPair*>(view.document()->gridPair()) : nullptr;
    if (!grids)
        return;
    // Both settings are saved first because both are overwritten. With major off and minor on, a
    // snap to the major grid runs with major on and minor off, then puts back off and on. An early
    // return added between here and the restoring lines would leave the user's settings changed.
    const bool majorSnaps = grids->gridSnaps(true);
    const bool minorSnaps = grids->gridSnaps(false);
    grids->setGridSnaps(major, true);
    grids->setGridSnaps(!major, false);
    snapGraphics();
    grids->setGridSnaps(true, majorSnaps);
    grids->setGridSnaps(false, minorSnaps);
    view.setUndoActionName(undoName);
    flushDeferredPanelSync();
}

void ToggleCommands::majorGridSelectedGraphicAction() {
    snapSelectionToOneGrid(true, "Snap To Major Grid");
}
void ToggleCommands::minorGridSelectedGraphicAction() {
    snapSelectionToOneGrid(false, "Snap To Minor Grid");
}

// ---- Cloaks

void ToggleCommands::toggleCloak(bool vertices, std::string_view undoName) {
    if (view.selectedGraphics().empty())
        return;
    // Pushed only after the empty check, so that return leaves no hold-off behind. Any new exit
    // below must pop it too.
    if (view.canvasWindow())
        view.canvasWindow()->pushHoldOffSync(kToggleHoldOffLevel);
    const auto flag = [vertices](const VLDGraphic& g) {
        return vertices ? g.cloakVertices() : g.cloakGuidelines();
    };
    // With flags on, off, on, the first graphic makes the new value off: the first and third are
    // uncloaked and the second is skipped, getting no perform call and no didChange.
    const bool on = !flag(*view.selectedGraphics().front());
    for (const Ref<VLDGraphic>& graphic : Graphics(view.selectedGraphics())) {
        if (flag(*graphic) == on)
            continue;
        if (vertices)
            on ? graphic->performCloakVertices() : graphic->performUncloakVertices();
        else
            on ? graphic->performCloakGuidelines() : graphic->performUncloakGuidelines();
        graphic->didChange();
    }
    view.postSelectionDidChange();
    view.setUndoActionName(undoName);
    if (view.canvasWindow())
        view.canvasWindow()->popHoldOffSync();
    flushDeferredPanelSync();
}

void ToggleCommands::cloakVerticesAction() {
    toggleCloak(true, "Cloak Vertices");
}
void ToggleCommands::cloakGuidelinesAction() {
    toggleCloak(false, "Cloak Guidelines");
}

// ---- Locks and the centre mark

void ToggleCommands::toggleLock(LockFlag which, std::string_view undoName) {
    if (view.selectedGraphics().empty())
        return;
    const int flag = static_cast<int>(which);
    if (view.canvasWindow())
        view.canvasWindow()->pushHoldOffSync(kToggleHoldOffLevel);
    // The first graphic decides, whether or not it takes the lock itself.
    const bool on = !lockFlag(*lockOf(*view.selectedGraphics().front()), flag);
    // A graphic is left alone when it does not accept this lock or already has the wanted value,
    // so its lock is not replaced by an equal copy.
    for (const Ref<VLDGraphic>& graphic : Graphics(view.selectedGraphics())) {
        if (!acceptsLockFlag(*graphic, flag) || lockFlag(*lockOf(*graphic), flag) == on)
            continue;
        swapChangedLock(*graphic, [flag, on](VLDMutableLock& lock) { setLockFlag(lock, flag, on); });
    }
    // The centre lock releases the hold-off before the selection change is posted, the other locks
    // after it. Exactly one of the two pops runs, matching the single push.
    const bool popFirst = which == LockFlag::centerLock;
    if (popFirst && view.canvasWindow())
        view.canvasWindow()->popHoldOffSync();
    view.postSelectionDidChange();
    view.setUndoActionName(undoName);
    if (!popFirst && view.canvasWindow())
        view.canvasWindow()->popHoldOffSync();
    flushDeferredPanelSync();
}

void ToggleCommands::lockDeleteGraphicAction() {
    toggleLock(LockFlag::deleteLock, "Lock");
}
void ToggleCommands::lockMoveGraphicAction() {
    toggleLock(LockFlag::moveLock, "Lock");
}
void ToggleCommands::lockLengthGraphicAction() {
    toggleLock(LockFlag::lengthLock, "Change Length Lock");
}
void ToggleCommands::lockCenterGraphicAction() {
    toggleLock(LockFlag::centerLock, "Lock");
}
void ToggleCommands::lockAngleGraphicAction() {
    toggleLock(LockFlag::angleLock, "Change Angle Lock");
}

// Unlike the lock and cloak toggles, this takes no hold-off and sets no undo name itself. The loop
// passes !on as the old value, which is right only because graphics already at on are filtered
// out.
void ToggleCommands::markCenterGraphicAction() {
    if (view.selectedGraphics().empty())
        return;
    const bool on = !view.selectedGraphics().front()->markCenter();
    // The graphic's own swap registers its undo, names it and disconnects what hangs on a mark going off.
    for (const Ref<VLDGraphic>& graphic : Graphics(view.selectedGraphics()))
        if (graphic->acceptsMarkCenter() && graphic->markCenter() != on)
            graphic->swapMarkCenter(on, !on);
    view.postSelectionDidChange();
    flushDeferredPanelSync();
}

void ToggleCommands::unlockGraphicAction() {
    if (view.canvasWindow())
        view.canvasWindow()->pushHoldOffSync(kToggleHoldOffLevel);
    for (const Ref<VLDGraphic>& graphic : Graphics(view.selectedGraphics())) {
        // The move lock alone decides: a graphic with just a delete lock is skipped and keeps it,
        // while one with move, delete and length locks keeps only the length lock.
        if (!lockOf(*graphic)->moveLock())
            continue;
        swapChangedLock(*graphic, [](VLDMutableLock& lock) {
            lock.setMoveLock(false);
            lock.setDeleteLock(false);
        });
    }
    // Reached with an empty selection too, as there is no early return: the loop does nothing, but
    // the selection change is still posted and the hold-off still popped.
    view.postSelectionDidChange();
    view.setUndoActionName("Unlock");
    if (view.canvasWindow())
        view.canvasWindow()->popHoldOffSync();
    flushDeferredPanelSync();
}
