/*
 * Runs the editor window of a user tool set, with a grid of its slots, an inspector for the
 * selected slot and the fields for name, size and counts. Changes to the tools and counts go
 * straight into the target set, while a new name waits in newName until the set is stored. After a
 * change the window is laid out again if the grid may have another size, and syncUserToolsWindow
 * then marks the edit as open and refreshes the views. Saving, cancelling and closing all end in
 * windowWillClose, where editOpen decides whether unsaved changes are asked about. The record of
 * the edit, with its backup, is kept by the application object.
 */
#include "library/VLDUserToolsWindowController.h"

#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "library/VLDConstructUserToolsView.h"
#include "library/VLDInspectUserToolView.h"
#include "library/VLDUserToolPalettes.h"
#include "library/VLDUserTools.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Alert.h"
#include "platform/Sound.h"

#include <algorithm>
#include <limits>

using platform::Ref;

namespace {

// Whether the grid draws the tools' own pictures in place of their palette icons; shared by every edit.
bool editorPreview = false;

// The window's least sizes and the room its controls take around the grid and the inspector.
constexpr double kSideBySideMinHeight = 402;
constexpr double kSideBySideMinWidth = 280;
constexpr double kSideBySideExtraHeight = 168;
constexpr double kSideBySideExtraWidth = 40;
constexpr double kGridTopRoom = 120;
constexpr double kGridLeft = 14;
constexpr double kInspectorGap = 26;
constexpr double kInspectorTopDrop = 12;
constexpr double kInspectorLeastY = 45;
constexpr double kStackedMinWidth = 330;
constexpr double kStackedExtraWidth = 30;
constexpr double kStackedExtraHeight = 400;
constexpr double kStackedGridAboveInspector = 60;
constexpr platform::Point kStackedInspectorOrigin{32, 48};
// Where a window that fits no screen beside the main window goes.
constexpr double kLastResortX = 30;
constexpr double kLastResortRise = 180;

// A count as a signed number; counts beyond that range are as good as endless.
std::int64_t signedCount(std::uint64_t count) {
    // Without the limit a count beyond the signed range would turn negative and fail the tests for
    // a count above 0.
    return static_cast<std::int64_t>(
        std::min<std::uint64_t>(count, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
}

void moveView(platform::View& view, platform::Point origin) {
    view.setFrame(platform::Rect{origin, view.frame().size});
}

} // namespace

VLDUserToolsWindowController::VLDUserToolsWindowController(VLDUserToolPalettes& app)
    : application(app), grid(platform::make<VLDConstructUserToolsView>()),
      inspector(platform::make<VLDInspectUserToolView>()) {
    // Both views refer back to the controller by a plain pointer, which the destructor has to take
    // out again.
    grid->setHostUserToolsWindowController(this);
    const platform::Rect inspectorFrame = platform::makeRect(0, 0, kInspectorWidth, kInspectorHeight);
    inspector->setFrame(inspectorFrame);
    inspector->setBounds(inspectorFrame);
    inspector->setHostUserToolsWindowControllerRef(this);
    inspector->layoutInspectUserToolView();
}

// The views are reference counted and may outlive the controller, so they must lose their pointers
// to it, to the set and to the inspected tool.
VLDUserToolsWindowController::~VLDUserToolsWindowController() {
    grid->setHostUserToolsWindowController(nullptr);
    grid->setTargetUserTools(nullptr);
    inspector->setHostUserToolsWindowControllerRef(nullptr);
    inspector->setInspectingUserTool(nullptr);
    inspector->setUserToolsRef(nullptr);
}

Ref<VLDUserToolsWindowController> VLDUserToolsWindowController::make(VLDUserToolPalettes& application) {
    return Ref<VLDUserToolsWindowController>::adopt(new VLDUserToolsWindowController(application));
}

void VLDUserToolsWindowController::setTargetUserTools(Ref<VLDUserTools> set) {
    // The controller holds the set and the two views only get a bare pointer to it, so all three
    // have to change together.
    target = std::move(set);
    grid->setTargetUserTools(target.get());
    inspector->setUserToolsRef(target.get());
    // The tool shown so far may belong to the former set.
    inspector->setInspectingUserTool(nullptr);
    // A null set ends an edit, and then there is nothing to lay out.
    if (target)
        layoutUserToolsWindow();
}

platform::Point VLDUserToolsWindowController::recordedTopLeft() const {
    const VLDAppHooks* app = appHooks();
    const platform::PlistValue stored =
        app ? app->appStateObjectForKey(kTopLeftStateKey) : platform::PlistValue();
    // Without hooks or a recorded string the window's present corner is used, and without a window
    // the corner is (0, 0).
    if (stored.isString())
        return platform::pointFromString(stored.stringValue());
    const platform::Rect frame = window() ? window()->frame() : platform::Rect{};
    return {frame.origin.x, frame.origin.y + frame.size.height};
}

platform::Rect VLDUserToolsWindowController::placedWindowFrame(platform::Point topLeft,
                                                               platform::Size size) const {
    // The corner is the top left but the origin the lower left: a corner at (100, 900) and a
    // height of 400 give a y of 500.
    platform::Rect placed = platform::makeRect(topLeft.x, topLeft.y - size.height, size.width, size.height);
    if (rectOnAScreen(placed))
        return placed;
    const std::optional<platform::Rect> main = VLDToolPalettes::current().mainWindowFrame();
    // The second choice lies kPlacementGap inside the top left corner of the main window; without
    // a main window the corner is taken to be (0, 0).
    placed.origin = main ? platform::Point{main->origin.x + kPlacementGap,
                                           platform::maxY(*main) - kPlacementGap - size.height}
                         : platform::Point{kPlacementGap, -kPlacementGap - size.height};
    if (rectOnAScreen(placed))
        return placed;
    // Returned without another test of the screens: a window 402 high gets the origin (30, 582).
    placed.origin = {kLastResortX, size.height + kLastResortRise};
    return placed;
}

void VLDUserToolsWindowController::layoutUserToolsWindow() {
    // Read before setFrame changes the window, so that the top edge stays in place and a larger
    // grid makes the window grow downwards.
    const platform::Point topLeft = recordedTopLeft();
    // Both views have to lay themselves out first, because the sums below start from their frame
    // sizes.
    grid->layoutConstructUserToolsView();
    inspector->layoutInspectUserToolView();
    const platform::Size gridSize = grid->frame().size;
    const platform::Size inspectorSize = inspector->frame().size;
    platform::Size windowSize;
    platform::Point gridOrigin, inspectorOrigin;
    // A grid no wider than tall has the inspector to its right; a wider one has it below.
    if (gridSize.width <= gridSize.height) {
        // For a grid of 100 by 300 and an inspector of 200 by 250 the window is 340 by 468, the
        // grid starts at y 48, and the inspector goes to (126, 86), its top 12 below that of the
        // grid.
        windowSize = {
            std::max(kSideBySideMinWidth, gridSize.width + inspectorSize.width + kSideBySideExtraWidth),
            std::max(kSideBySideMinHeight, gridSize.height + kSideBySideExtraHeight)};
        gridOrigin = {kGridLeft, windowSize.height - kGridTopRoom - gridSize.height};
        // The least y keeps a tall inspector from running down over the bottom of the window; its
        // top then rises instead.
        inspectorOrigin = {gridSize.width + kInspectorGap,
                           std::max(kInspectorLeastY, gridOrigin.y + gridSize.height - kInspectorTopDrop -
                                                          inspectorSize.height)};
    } else {
        // A grid of 400 by 100 gives a window of 430 by 500, with the inspector near the bottom
        // and the grid starting 60 above the inspector's height.
        windowSize = {std::max(kStackedMinWidth, gridSize.width + kStackedExtraWidth),
                      gridSize.height + kStackedExtraHeight};
        gridOrigin = {kGridLeft, inspectorSize.height + kStackedGridAboveInspector};
        inspectorOrigin = kStackedInspectorOrigin;
    }
    // The frame comes before the views are moved, as their origins were worked out for the new
    // window size. Without a window the views are still placed.
    if (VLDPaletteWindow* shown = window())
        shown->setFrame(placedWindowFrame(topLeft, windowSize), true);
    laidOutInspectorOrigin = inspectorOrigin;
    laidOutGridOrigin = gridOrigin;
    moveView(*inspector, inspectorOrigin);
    moveView(*grid, gridOrigin);
    if (VLDPaletteWindow* shown = window())
        shown->controlsDidChange();
}

void VLDUserToolsWindowController::windowDidMove() {
    VLDAppHooks* app = appHooks();
    if (!app || !window())
        return;
    const platform::Rect frame = window()->frame();
    // Stores the top left corner as text with two decimals, the form that recordedTopLeft reads
    // back.
    app->recordAppState(platform::PlistValue::string(pointStringWithPrecision(
                            2, {frame.origin.x, frame.origin.y + frame.size.height})),
                        kTopLeftStateKey);
}

void VLDUserToolsWindowController::syncUserToolsWindow() {
    // Set before the early return, so the edit counts as open, and closing asks about changes,
    // even when the window is not visible yet.
    editOpen = true;
    if (!target || !window() || !window()->isVisible())
        return;
    takeUpNameField();
    inspectSelectedTool();
    grid->setNeedsDisplay(true);
    window()->controlsDidChange();
}

void VLDUserToolsWindowController::inspectSelectedTool() {
    // The inspector gets a plain pointer to a tool the set holds, so it has to be set anew
    // whenever the slot or its tool changes.
    const VLDUserTool* tool =
        selectedSlotHoldsTool()
            ? target->userTools()[static_cast<std::size_t>(selectedUserToolSlot(*target))].get()
            : nullptr;
    inspector->setInspectingUserTool(tool);
    inspector->setMinusButtonEnabled(tool != nullptr);
    inspector->setNeedsDisplay(true);
}

void VLDUserToolsWindowController::takeUpNameField() {
    // An empty field, the set's present name and the name already waiting need no work. Comparing
    // with an absent name gives false, so a set without a name lets the text through.
    if (!target || nameField.empty() || nameField == target->nameUserTools() || nameField == newName)
        return;
    // An unusable name is passed over silently here, whereas nameUserToolsAction beeps.
    if (application.isUsableUserToolSetName(nameField))
        newName = nameField;
}

std::string VLDUserToolsWindowController::nameFieldText() const {
    // A name that waits to be stored is shown in place of the one the set still has.
    if (newName)
        return *newName;
    return target ? target->nameUserTools().value_or(std::string()) : std::string();
}

bool VLDUserToolsWindowController::nameUserToolsAction(const std::string& text) {
    if (!target)
        return false;
    nameField = text;
    // The set's present name is refused as well, so false does not always mean that the text is
    // unfit as a name.
    const bool usable =
        !text.empty() && text != target->nameUserTools() && application.isUsableUserToolSetName(text);
    if (usable)
        newName = text;
    else
        platform::Sound::beep();
    syncUserToolsWindow();
    return usable;
}

void VLDUserToolsWindowController::sizeUserToolsAction(std::int32_t size) {
    // Choosing the same size again does not open the edit.
    if (!target || size == target->sizeUserTools())
        return;
    target->setSizeUserTools(size);
    layoutUserToolsWindow();
    syncUserToolsWindow();
}

bool VLDUserToolsWindowController::setCount(std::int64_t value, bool across) {
    if (!target)
        return false;
    // Refused before the cast to an unsigned count, where -1 would become a huge number of columns
    // or rows.
    if (value < 1) {
        platform::Sound::beep();
        return false;
    }
    if (across)
        target->setNAcrossUserTools(static_cast<std::uint64_t>(value));
    else
        target->setNDownUserTools(static_cast<std::uint64_t>(value));
    layoutUserToolsWindow();
    syncUserToolsWindow();
    return true;
}

bool VLDUserToolsWindowController::nAcrossUserToolsAction(std::int64_t value) {
    return setCount(value, true);
}

bool VLDUserToolsWindowController::nDownUserToolsAction(std::int64_t value) {
    return setCount(value, false);
}

bool VLDUserToolsWindowController::selectedSlotHoldsTool() const {
    if (!target)
        return false;
    const std::int64_t slot = selectedUserToolSlot(*target);
    // The order matters: the sign is tested before the cast and the range before the access, and a
    // slot within the list may still be empty. The callers index the list on the strength of this
    // answer.
    return slot >= 0 && static_cast<std::uint64_t>(slot) < target->userTools().size() &&
           target->userTools()[static_cast<std::size_t>(slot)];
}

// The same text stands for an empty slot and for a tool without a name.
std::string VLDUserToolsWindowController::selectedToolName() const {
    if (!selectedSlotHoldsTool())
        return localizedAppString("NA");
    const VLDUserTool& tool = *target->userTools()[static_cast<std::size_t>(selectedUserToolSlot(*target))];
    return tool.nameUserTool().value_or(localizedAppString("NA"));
}

std::string VLDUserToolsWindowController::selectedToolTip() const {
    if (!selectedSlotHoldsTool())
        return localizedAppString("NA");
    const VLDUserTool& tool = *target->userTools()[static_cast<std::size_t>(selectedUserToolSlot(*target))];
    return tool.toolTipUserTool().value_or(localizedAppString("NA"));
}

std::int64_t VLDUserToolsWindowController::selectedColumn() const {
    const std::int64_t across = target ? signedCount(target->nAcrossUserTools()) : 0;
    // Slots are numbered row by row: with 5 across, slot 12 is in column 2. A count of 0 is caught
    // first, as it would divide by zero.
    return across > 0 ? selectedUserToolSlot(*target) % across : 0;
}

std::int64_t VLDUserToolsWindowController::selectedRow() const {
    const std::int64_t across = target ? signedCount(target->nAcrossUserTools()) : 0;
    const std::int64_t down = target ? signedCount(target->nDownUserTools()) : 0;
    // Limited to the rows there are: slot 12 with 5 across gives row 2, but row 1 if the set has
    // only 2 rows. The outer limit gives 0 when there are no rows.
    return across > 0 ? std::max<std::int64_t>(0, std::min(selectedUserToolSlot(*target) / across, down - 1))
                      : 0;
}

void VLDUserToolsWindowController::acrossInspectorUserToolAction(std::int64_t column) {
    const std::int64_t across = target ? signedCount(target->nAcrossUserTools()) : 0;
    if (across <= 0)
        return;
    // Wraps at both ends: with 5 columns, -1 becomes 4 and 5 becomes 0.
    column = column < 0 ? across - 1 : column >= across ? 0 : column;
    const std::int64_t slot = selectedUserToolSlot(*target);
    // Taking off the remainder leads to the start of the row: slot 12 with 5 across and column 4
    // gives 12 - 2 + 4 = 14.
    if (column != slot % across)
        setSelectedUserToolSlot(slot - slot % across + column, *target);
    syncUserToolsWindow();
}

void VLDUserToolsWindowController::downInspectorUserToolAction(std::int64_t row) {
    const std::int64_t across = target ? signedCount(target->nAcrossUserTools()) : 0;
    const std::int64_t down = target ? signedCount(target->nDownUserTools()) : 0;
    if (across <= 0 || down <= 0)
        return;
    // Wraps like the columns: with 3 rows, -1 becomes 2 and 3 becomes 0.
    row = row < 0 ? down - 1 : row >= down ? 0 : row;
    const std::int64_t slot = selectedUserToolSlot(*target);
    // Keeps the column and changes the row: from slot 12 with 5 across, row 0 leads to slot 2.
    if (const std::int64_t chosen = slot % across + row * across; chosen != slot)
        setSelectedUserToolSlot(chosen, *target);
    syncUserToolsWindow();
}

void VLDUserToolsWindowController::toolTipUserToolsAction(const std::string& text) {
    if (!selectedSlotHoldsTool())
        return;
    // The inspected tool is about to be replaced by its copy with the new tip.
    inspector->setInspectingUserTool(nullptr);
    target->loadToolTip(text, static_cast<std::uint64_t>(selectedUserToolSlot(*target)));
    syncUserToolsWindow();
}

void VLDUserToolsWindowController::removeUserTool() {
    if (!target)
        return;
    const std::int64_t slot = selectedUserToolSlot(*target);
    // A negative slot must not reach the cast, which would turn it into a huge index.
    if (slot >= 0)
        target->removeUserToolAtIndex(static_cast<std::uint64_t>(slot));
    syncUserToolsWindow();
}

void VLDUserToolsWindowController::previewUserTools(bool on) {
    editorPreview = on;
    syncUserToolsWindow();
}

bool VLDUserToolsWindowController::userToolsEditorPreview() {
    return editorPreview;
}

bool VLDUserToolsWindowController::userToolsChanged() const {
    const VLDUserToolPalettes::UserToolsEdit& edit = application.userToolsEdit();
    // A waiting name is a change even when the tools are the same. Without a backup or a target
    // there is nothing to compare, and the set counts as changed.
    return newName || !edit.backup || !target || !target->targetMatches(edit.backup.get());
}

// A new name goes by way of renaming and an unchanged one by way of saving; false from either
// keeps the backup in place.
bool VLDUserToolsWindowController::storeSet(const std::optional<std::string>& name) {
    return name ? application.renameUserTools(*name) : application.saveUserTools();
}

void VLDUserToolsWindowController::saveUserToolsAction() {
    // Takes in a name that was typed but not yet confirmed by its action.
    takeUpNameField();
    // A set that could not be written stays open in the editor (the failure was shown), so that a new
    // set is not lost with the window.
    if (!storeSet(newName))
        return;
    application.userToolsEdit().backup = nullptr;
    // Must be lowered before closeWindow: with the backup gone, userToolsChanged would report a
    // change and the warning would come up right after a successful save.
    editOpen = false;
    closeWindow();
}

void VLDUserToolsWindowController::cancelUserToolsAction() {
    // With the edit no longer open, closing asks nothing. Unlike after a save, the backup is still
    // in the edit record when endUserToolsEdit runs.
    editOpen = false;
    closeWindow();
}

void VLDUserToolsWindowController::closeWindow() {
    if (VLDPaletteWindow* shown = window())
        shown->orderOut();
    // orderOut only takes the window off the screen, so the work of closing is called for
    // directly.
    windowWillClose();
}

void VLDUserToolsWindowController::cancelOrSaveCheckMessage() {
    Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("User Tools Editor: Changes Were Not Saved"));
    alert->setInformativeText(
        localizedAppString("Exit with the Save or Cancel buttons to avoid this warning message."));
    alert->addButtonWithTitle(localizedAppString("Yes, save changes"));
    alert->addButtonWithTitle(localizedAppString("Do not save changes"));
    // The set is stored only if the first button was chosen, and the backup is dropped only if
    // storing succeeded.
    if (alert->runModal() == platform::kAlertFirstButtonReturn && storeSet(newName))
        application.userToolsEdit().backup = nullptr;
}

void VLDUserToolsWindowController::windowWillClose() {
    VLDUserToolPalettes::UserToolsEdit& edit = application.userToolsEdit();
    if (!edit.edited)
        return;
    if (editOpen) {
        // The field is read before the comparison, so that a name typed last counts as a change
        // too.
        takeUpNameField();
        if (userToolsChanged())
            cancelOrSaveCheckMessage();
    }
    editOpen = false;
    nameField.clear();
    // The typed and the waiting name go with this edit; otherwise they would be offered to the
    // next set.
    newName.reset();
    application.endUserToolsEdit();
    // Follows the end of the edit and takes the set out of the grid and the inspector as well.
    setTargetUserTools(nullptr);
    inspector->setInspectingUserTool(nullptr);
}
