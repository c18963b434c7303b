/*
 * Builds the bar of controls that shows and changes the attributes of the focus graphic, with one
 * variant for lines and one for rectangle shapes. A Layout given to the shared constructor fixes
 * the interaction labels and which optional controls are placed; setController then fills the
 * menus once a document and view are known. A click travels from a control's callback to an action
 * method, which runs a command on the document view or goes through the grid reference panel. The
 * way back is syncAttributesView, which reads the focus graphic and resets the controls. The
 * variants replace the interaction, snap and grouping methods, while sending, flipping, orienting
 * and smoothing stay shared.
 */
#include "panels/VLDBezierAttributeView.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "canvas/ArrangeMenuCommands.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/FlipCommands.h"
#include "canvas/commands/InteractiveCommands.h"
#include "canvas/commands/OrientCommands.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/commands/StackingCommands.h"
#include "canvas/commands/ToggleCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "canvas/grids/VLDGrid.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"
#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDAttributeSnapMenu.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDFineScaleView.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDInteractionLevel.h"
#include "panels/VLDStylePanel.h"
#include "preferences/VLDMenuTags.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <array>
#include <optional>

using platform::Rect;
using platform::Ref;

namespace {

// The controls sit 3 points below the bar's top, 20 points high.
constexpr double kControlTop = 3;
constexpr double kControlHeight = 20;
// The width of one segment, which layOutControls multiplies by the number of segments: 4 * 40 =
// 160 points for the send control and 5 * 40 = 200 for the flip control.
constexpr double kSegmentWidth = 40;
constexpr double kSmoothSegmentWidth = 46;
constexpr double kSpaceBarWidth = 6;
constexpr double kInteractionSegmentWidth = 46;
constexpr double kStrokeWidth = 78;
constexpr double kArrowWidth = 70;
constexpr double kLineWeightWidth = 64;
constexpr double kCheckBoxWidth = 18;
constexpr double kLockTitleWidth = 28;
constexpr double kPopUpWidth = 96;

// Indexed by the selected segment, so the order must match the flip labels made in the
// constructor: +90°, Vert, Horiz, −90°, Both. A new entry needs a new label, a wider frame in
// layOutControls and a higher bound in flipAVBezierAction.
const std::array<std::function<void(VLDDocumentView&)>, 5> kFlipCommands = {
    viewCommand(&FlipCommands::flipPlus90MenuAction), viewCommand(&FlipCommands::flipVerticalMenuAction),
    viewCommand(&FlipCommands::flipHorizontalMenuAction), viewCommand(&FlipCommands::flipMinus90MenuAction),
    viewCommand(&FlipCommands::flipMirrorMenuAction)};
// In the order of the send labels Front, Fwd, Bwd, Back, since sendAVBezierAction uses the segment
// number as the index.
const std::array<std::function<void(VLDDocumentView&)>, 4> kSendCommands = {
    viewCommand(&StackingCommands::sendToFront), viewCommand(&StackingCommands::sendForward),
    viewCommand(&StackingCommands::sendBackward), viewCommand(&StackingCommands::sendToBack)};

// The orient items the bar offers besides the header: the four directions and the absolute angles.
bool offeredOrientTag(std::int64_t tag) {
    // Both ranges include their ends, so the first covers four tags and the second twelve, from
    // the first absolute tag up to that tag plus 11. buildOrientBezActionMenu repeats the same
    // bounds when it fills the menu and must change along with them.
    return (tag >= 507005 && tag <= 507008) ||
           (tag >= kOrientFirstAbsoluteItemTag && tag <= kOrientFirstAbsoluteItemTag + 11);
}

// Finds the table row for a menu tag, or null when the tag is in no row or is not one the bar
// offers. Enabling and acting both go through this lookup, so an item without a row is neither
// switched on or off nor able to orient anything. The result points into kOrientMenuCommands and
// is not owned by the caller.
const OrientMenuCommand* orientCommand(std::int64_t tag) {
    for (const OrientMenuCommand& command : kOrientMenuCommands)
        if (command.tag == tag && offeredOrientTag(tag))
            return &command;
    return nullptr;
}

// The same for the rectangle views, whose segment 0 is the centre lock and which have no scale segment.
std::optional<std::size_t> rectSegmentForKind(InteractiveKind kind) {
    // An empty result selects none of the mode segments in the rectangle view's
    // loadInteractionLevel.
    if (kind == InteractiveKind::scale)
        return std::nullopt;
    // A graphic that is no interactive group counts as being edited, and Edit is segment 1 here
    // because the centre lock takes segment 0.
    if (kind == InteractiveKind::none)
        return 1;
    // From segment 2 on, the rectangle labels Uniform, Freeze, Free and Pivot stand at the same
    // places as in the plain bezier bar, where Edit and Scale fill the first two. The bezier
    // numbering therefore fits without a shift.
    return bezierSegmentForKind(kind);
}

Rect controlFrame(double x, double width) {
    return platform::makeRect(x, kControlTop, width, kControlHeight);
}

} // namespace

// The labels must stay in the order of the command table in interactionAVBezierAction. The two
// flags after them say whether the arrow button and the smoothing control are placed.
VLDBezierAttributeView::VLDBezierAttributeView(const Rect& frame)
    : VLDBezierAttributeView(frame,
                             Layout{{"Edit", "Scale", "Uniform", "Freeze", "Free", "Pivot"}, true, true}) {}

// Creates every control, including those the layout leaves out, so the other methods can use the
// arrow button and smoothing control without a null check. Most frames start empty and are set by
// layOutControls. The callbacks capture this, so the controls must not call them after the view is
// gone.
VLDBezierAttributeView::VLDBezierAttributeView(const Rect& frame, Layout layout) : VLDAttributeView(frame) {
    strokeButton = platform::make<VLDPopupSegButton>(Rect{});
    arrowButton = platform::make<VLDPopupSegButton>(Rect{});
    lineWeightButton = platform::make<VLDPopupSegButton>(Rect{});
    lockSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    lockControl = platform::make<VLDAttributedButtonCell>(
        Rect{}, [this](VLDAttributedSegControl& control) { lockAVBezierAction(control); });
    lockTitle = platform::make<VLDAttributeBarLabel>(Rect{}, localizedAppString("Lock"));
    // The count is read before the labels are moved out of the layout two statements on;
    // afterwards the vector's size can no longer be relied on.
    const std::size_t interactionSegments = layout.interactionLabels.size();
    // This control gets its real width now, because layOutControls reads it back from the frame:
    // six labels make 6 * 46 = 276 points, and the line view's three make 138. Its callback goes
    // to the interaction action that the line and rectangle views replace.
    interactionControl = platform::make<VLDAttributedSegControl>(
        controlFrame(0, kInteractionSegmentWidth * static_cast<double>(interactionSegments)),
        std::move(layout.interactionLabels),
        [this](VLDAttributedSegControl& control) { interactionAVBezierAction(control); });
    sendSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    sendControl = platform::make<VLDAttributedSegControl>(
        Rect{}, std::vector<std::string>{"Front", "Fwd", "Bwd", "Back"},
        [this](VLDAttributedSegControl& control) { sendAVBezierAction(control); });
    flipSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    flipControl = platform::make<VLDAttributedSegControl>(
        Rect{}, std::vector<std::string>{"+90°", "Vert", "Horiz", "−90°", "Both"},
        [this](VLDAttributedSegControl& control) { flipAVBezierAction(control); });
    orientButton = platform::make<VLDPopupSegButton>(Rect{});
    convertSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    convertButton = platform::make<VLDPopupSegButton>(Rect{});
    smoothControl = platform::make<VLDAttributedSegControl>(
        Rect{}, std::vector<std::string>{"Round", "Shape", "Smooth"},
        [this](VLDAttributedSegControl& control) { smoothAVBezierAction(control); });
    snapSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    snapButton = platform::make<VLDPopupSegButton>(Rect{});
    // Only the two flags of the layout are used from here on, and moving the labels out has left
    // those intact.
    layOutControls(layout);
    initAttributeView();
}

// The observer blocks hold a bare this pointer, so they have to be gone before the object is.
VLDBezierAttributeView::~VLDBezierAttributeView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void VLDBezierAttributeView::layOutControls(const Layout& layout) {
    // Left to right, each control after the last with its gap; a control the view does not show stays
    // out of the view.
    double x = 8;
    // Frames the control at the running x, adds it to the view and moves x on by width and gap.
    // The stroke button starts at 8, so the next control starts at 8 + 78 + 4 = 90. That is the
    // arrow button where the layout has one, with the line weight button at 164; otherwise the
    // line weight button itself takes 90.
    const auto place = [this, &x](platform::View& control, double width, double gap) {
        control.setFrame(controlFrame(x, width));
        addSubview(Ref<platform::View>::retaining(&control));
        x += width + gap;
    };
    place(*strokeButton, kStrokeWidth, 4);
    if (layout.arrows)
        place(*arrowButton, kArrowWidth, 4);
    place(*lineWeightButton, kLineWeightWidth, 8);
    place(*lockSpaceBar, kSpaceBarWidth, 2);
    place(*lockControl, kCheckBoxWidth, 0);
    place(*lockTitle, kLockTitleWidth, 6);
    // The width comes from the frame set in the constructor, the one place that still knew how
    // many labels there were.
    place(*interactionControl, interactionControl->frame().size.width, 8);
    place(*sendSpaceBar, kSpaceBarWidth, 2);
    place(*sendControl, 4 * kSegmentWidth, 8);
    place(*flipSpaceBar, kSpaceBarWidth, 2);
    place(*flipControl, 5 * kSegmentWidth, 6);
    place(*orientButton, kPopUpWidth, 8);
    place(*convertSpaceBar, kSpaceBarWidth, 2);
    // The gap is 6 when the smoothing control follows in the same group and 8 when the next group
    // starts straight after.
    place(*convertButton, kPopUpWidth, layout.smoothing ? 6 : 8);
    if (layout.smoothing)
        place(*smoothControl, 3 * kSmoothSegmentWidth, 8);
    place(*snapSpaceBar, kSpaceBarWidth, 2);
    place(*snapButton, kPopUpWidth, 0);
}

// Each observer is tied to one shared panel as the sender. A change of the named dashes rebuilds
// only the stroke menu, whereas a fine scale change from the style panel reloads the whole bar.
void VLDBezierAttributeView::initAttributeView() {
    VLDAttributeView::initAttributeView();
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, kNamedDashesChangedNotification, &VLDDashesPanel::sharedPanelController(),
                       [this](const platform::Notification&) { buildStrokeActionMenu(); });
    center.addObserver(this, VLDFineScaleView::kFineScaleChangeNotification,
                       static_cast<VLDPanel*>(&VLDStylePanel::sharedPanelController()),
                       [this](const platform::Notification&) { syncAttributesView(); });
}

// The base class takes the triad first, since the steps after it may ask for the document or view.
// The menus are filled here and not during construction, when a call could not yet reach the line
// view's own buildSnapBezActionMenu. The pop-up handlers defer enabling, check marks and italics
// until a menu opens, so those reflect the selection at that moment.
void VLDBezierAttributeView::setController(VLDDocumentWindowController* controller, VLDDocument* document,
                                           VLDDocumentView* view) {
    VLDAttributeView::setController(controller, document, view);
    snapItalic = false;
    buildStrokeActionMenu();
    buildArrowActionMenu();
    buildLineWeightActionMenu();
    buildOrientBezActionMenu();
    buildSnapBezActionMenu();
    initConvertToMenu();
    convertButton->setWillPopUp([this] { convertMenuPoppingUp(); });
    orientButton->setWillPopUp([this] { orientMenuPoppingUp(); });
    snapButton->setWillPopUp([this] { snapMenuPoppingUp(); });
}

// Lists the smoothing control even for the line view, which never places it; the constructor makes
// it regardless, so the pointer is valid.
std::vector<VLDAttributedSegControl*> VLDBezierAttributeView::segmentedControls() const {
    return {lockControl.get(), interactionControl.get(), sendControl.get(), flipControl.get(),
            smoothControl.get()};
}

std::vector<VLDPopupSegButton*> VLDBezierAttributeView::popUpButtons() const {
    return {strokeButton.get(),  arrowButton.get(),  lineWeightButton.get(),
            convertButton.get(), orientButton.get(), snapButton.get()};
}

// Detaches the view from its controller, document and view. Observers and pop-up handlers go
// first, so that neither can call back into the bar while the base class lets go of the triad; the
// controls are deactivated last.
void VLDBezierAttributeView::cleanControllerTriad() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    for (VLDPopupSegButton* popup : popUpButtons())
        popup->setWillPopUp(nullptr);
    VLDAttributeView::cleanControllerTriad();
    deactivateControls(segmentedControls(), popUpButtons());
}

void VLDBezierAttributeView::setWindowIsMain(bool main) {
    VLDAttributeView::setWindowIsMain(main);
    setControlsWindowIsMain(main, segmentedControls(), popUpButtons());
}

// Returns null both without a view and without a focus graphic. A non-null result therefore proves
// that there is a view, which lockAVBezierAction relies on.
VLDGraphic* VLDBezierAttributeView::focusGraphic() const {
    return graphicView() ? SelectCommands::focusGraphic(*graphicView()) : nullptr;
}

// Goes one step further and asks the focus graphic for its own focus graphic. The stroke, arrow,
// line weight and smoothing controls follow this inner graphic, while the locks, the interaction
// level and the grid reference are read from the outer one.
VLDGraphic* VLDBezierAttributeView::unwrappedFocusGraphic() const {
    VLDGraphic* focus = focusGraphic();
    return focus ? focus->focusGraphic() : nullptr;
}

void VLDBezierAttributeView::buildOrientBezActionMenu() {
    platform::Menu& menu = orientButton->menu();
    menu.removeAllItems();
    // With automatic enabling off, the states set by orientMenuPoppingUp stay as they are. The
    // flag belongs to a single menu, so the angles submenu below has to turn it off as well.
    menu.setAutoenablesItems(false);
    const auto copy = [this](const char* title, std::int64_t tag) {
        Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(
            localizedAppString(title), [this](platform::MenuItem& chosen) { orientAVBezierAction(chosen); });
        item->setTag(tag);
        return item;
    };
    menu.addItem(copy("Orient", kOrientSubmenuTag));
    menu.addItem(platform::MenuItem::separatorItem());
    for (const OrientMenuCommand& command : kOrientMenuCommands)
        if (command.tag >= 507005 && command.tag <= 507008)
            menu.addItem(copy(command.title, command.tag));
    menu.addItem(platform::MenuItem::separatorItem());
    Ref<platform::MenuItem> absolute = copy("Absolute", kOrientAbsoluteSubmenuTag);
    Ref<platform::Menu> angles = platform::make<platform::Menu>("Absolute");
    angles->setAutoenablesItems(false);
    for (const OrientMenuCommand& command : kOrientMenuCommands)
        if (command.tag >= kOrientFirstAbsoluteItemTag && command.tag <= kOrientFirstAbsoluteItemTag + 11)
            angles->addItem(copy(command.title, command.tag));
    absolute->setSubmenu(angles);
    menu.addItem(absolute);
    // Item 0 is the header that serves as the button's title; syncAttributesView selects it again
    // after each command.
    orientButton->popUp().selectItemAtIndex(0);
}

void VLDBezierAttributeView::orientMenuPoppingUp() {
    const VLDDocumentView* view = graphicView();
    // Touches only the items that orientCommand knows, so the header, the separators and the
    // Absolute item keep their state. Without a view every known item is disabled.
    const auto enable = [view](platform::Menu& menu) {
        for (const Ref<platform::MenuItem>& item : menu.items())
            if (const OrientMenuCommand* command = orientCommand(item->tag()))
                item->setEnabled(view &&
                                 OrientCommands::canEnableOrientAbsoluteDegrees(*view, command->degrees));
    };
    // The items of the submenu are not among those of the outer menu, hence the second pass over
    // the Absolute item's submenu.
    platform::Menu& menu = orientButton->menu();
    enable(menu);
    if (platform::MenuItem* absolute = menu.itemWithTag(kOrientAbsoluteSubmenuTag);
        absolute && absolute->submenu())
        enable(*absolute->submenu());
}

// Serves the items of the main menu and of the angles submenu alike, taking the angle from the
// table row of the tag. The sync is queued even if nothing was oriented, because it is what puts
// the button back on its header.
void VLDBezierAttributeView::orientAVBezierAction(const platform::MenuItem& item) {
    if (const OrientMenuCommand* command = orientCommand(item.tag()); command && graphicView())
        OrientCommands(*graphicView()).orientAbsoluteDegrees(command->degrees);
    enqueueDeferredPanelSync(this, kSyncAttributesView);
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::smoothAVBezierAction(VLDAttributedSegControl& control) {
    constexpr std::array<void (PathCommands::*)(), 3> kSmoothCommands = {&PathCommands::roundPathMenuAction,
                                                                         &PathCommands::shapePathMenuAction,
                                                                         &PathCommands::smoothPathMenuAction};
    const int segment = control.selectedSegment();
    // The lower bound matters as much as the upper one: a segment of -1 cast to std::size_t would
    // index far beyond the three entries.
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 3) {
        PathCommands commands(*view);
        (commands.*kSmoothCommands[static_cast<std::size_t>(segment)])();
    }
}

// Runs the table entry of the chosen segment, so segment 1 flips vertically. Without a view or
// with a segment outside 0 to 4 no command runs, but the pending panel syncs are still flushed.
void VLDBezierAttributeView::flipAVBezierAction(VLDAttributedSegControl& control) {
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 5)
        kFlipCommands[static_cast<std::size_t>(segment)](*view);
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::sendAVBezierAction(VLDAttributedSegControl& control) {
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 4)
        kSendCommands[static_cast<std::size_t>(segment)](*view);
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::loadSendButtons() {
    VLDDocumentView* view = graphicView();
    // Without a focus graphic the whole control is disabled and the menu state is not consulted at
    // all.
    if (!view || !focusGraphic()) {
        sendControl->setEnabled(false);
        return;
    }
    // Comes before the canSend questions, which are put to the same menu state.
    view->menuState().prepareBezierCheck();
    sendControl->setEnabled(view->menuState().canSendToFront(), 0);
    sendControl->setEnabled(view->menuState().canSendForward(), 1);
    sendControl->setEnabled(view->menuState().canSendToBack(), 2);
    sendControl->setEnabled(view->menuState().canSendBackward(), 3);
}

// Toggles by the graphic's present lock and not by the state of the check box, so a box that is
// out of step cannot reverse the action. The queued sync then sets the box from the lock that
// results.
void VLDBezierAttributeView::lockAVBezierAction(VLDAttributedSegControl&) {
    VLDDocumentView* view = graphicView();
    // The view is dereferenced below without a test of its own, since focusGraphic returns null
    // whenever there is no view.
    if (const VLDGraphic* focus = focusGraphic()) {
        if (focus->vldLock() && focus->vldLock()->moveLock())
            ToggleCommands(*view).unlockGraphicAction();
        else
            ToggleCommands(*view).lockMoveGraphicAction();
        enqueueDeferredPanelSync(this, kSyncAttributesView);
    }
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::interactionAVBezierAction(VLDAttributedSegControl& control) {
    // In the order of the labels Edit, Scale, Uniform, Freeze, Free, Pivot. The line and rectangle
    // views have other labels and so replace this whole method.
    const std::array<std::function<void(VLDDocumentView&)>, 6> kInteractionCommands = {
        viewCommand(&InteractiveCommands::interactiveEditGraphicAction),
        viewCommand(&InteractiveCommands::interactiveScaleGraphicAction),
        viewCommand(&InteractiveCommands::interactiveUniformScaleGraphicAction),
        viewCommand(&InteractiveCommands::interactiveFreezeGraphicAction),
        viewCommand(&InteractiveCommands::interactiveFreeTransformAction),
        viewCommand(&InteractiveCommands::interactivePivotction)};
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 6)
        kInteractionCommands[static_cast<std::size_t>(segment)](*view);
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::loadInteractionLevel() {
    VLDAttributedSegControl& control = *interactionControl;
    control.setEnabled(true);
    const InteractiveKind kind = interactiveKind(focusGraphic());
    // Another kind of interactive group leaves the last segment as it was.
    const std::optional<std::size_t> chosen = bezierSegmentForKind(kind);
    // An empty choice equals no segment. With six segments it clears 0 to 4 and skips 5; with a
    // choice of 2 it selects segment 2 and clears the other five.
    for (std::size_t segment = 0; segment < control.segmentCount(); ++segment)
        if (chosen || segment + 1 < control.segmentCount())
            control.setSelected(chosen == segment, segment);
}

// Brings the whole bar in line with the selection. Arrows and stroke style are loaded only from a
// VLDBezier, the line weight from any graphic. With nothing in focus those loaders are skipped,
// while the lock box is cleared and the send and smoothing controls are disabled.
void VLDBezierAttributeView::syncAttributesView() {
    VLDGraphic* graphic = unwrappedFocusGraphic();
    if (dynamic_cast<VLDBezier*>(graphic)) {
        loadArrowAttrBar(*graphic);
        loadStrokeStyle(*graphic);
    }
    if (graphic)
        loadLineWeightAttrBar(*graphic);
    const VLDGraphic* focus = focusGraphic();
    lockControl->setSelected(focus && focus->vldLock() && focus->vldLock()->moveLock(), 0);
    loadInteractionLevel();
    loadSendButtons();
    smoothControl->setEnabled(graphic && graphic->acceptsSmoothPath());
    // These three buttons act as command menus and not as displays of a value, so each returns to
    // its header item at index 0.
    for (VLDPopupSegButton* popup : {convertButton.get(), orientButton.get(), snapButton.get()}) {
        popup->popUp().selectItemAtIndex(0);
        popup->setNeedsDisplay(true);
    }
    VLDAttributeView::syncAttributesView();
}

// Groups the controls from left to right in the order of layOutControls, each space bar standing
// first in the group it opens. A control placed there should also be listed here, and the line and
// rectangle views keep lists of their own.
std::optional<std::vector<VLDAttributeView::Group>> VLDBezierAttributeView::buildAttributeGroupViews() {
    return std::vector<Group>{{strokeButton.get()},
                              {arrowButton.get()},
                              {lineWeightButton.get()},
                              {lockSpaceBar.get(), lockControl.get(), lockTitle.get()},
                              {interactionControl.get()},
                              {sendSpaceBar.get(), sendControl.get()},
                              {flipSpaceBar.get(), flipControl.get(), orientButton.get()},
                              {convertSpaceBar.get(), convertButton.get(), smoothControl.get()},
                              {snapSpaceBar.get(), snapButton.get()}};
}

// Fills the snap menu with the header at index 0, a separator at 1 and the names from index 2 on;
// both snap actions depend on that offset. Every item has the same callback, which ignores the
// item and passes the button, so the choice is read from the button's selection.
void VLDBezierAttributeView::fillSnapMenu(const std::vector<std::string>& names) {
    platform::Menu& menu = snapButton->menu();
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    const auto choose = [this](platform::MenuItem&) { snapAVBezierAction(*snapButton); };
    menu.addItem(snapButton->itemWithAction(localizedAppString("Snap"), 0, choose));
    menu.addItem(platform::MenuItem::separatorItem());
    for (const std::string& name : names)
        menu.addItem(snapButton->itemWithAction(name, 0, choose));
    snapButton->popUp().selectItemAtIndex(0);
    // The new items are in plain type, so the flag has to forget any italics of the items just
    // removed.
    snapItalic = false;
}

void VLDBezierAttributeView::buildSnapBezActionMenu() {
    fillSnapMenu(VLDGridRef::gridRefPositionsAttributeView());
}

void VLDBezierAttributeView::italicizeSnapItems() {
    italicizeSnapMenuItems(snapButton->menu(), documentSnapsToGrid(graphicDocument()), &snapItalic);
}

// Runs each time the menu opens, as the selection or the grid snapping may have changed since. The
// name is asked for in localized form because the items carry localized titles; without a grid
// reference there is no name to check.
void VLDBezierAttributeView::snapMenuPoppingUp() {
    italicizeSnapItems();
    const VLDGraphic* focus = focusGraphic();
    const VLDGridRef* ref = focus ? focus->gridRef().get() : nullptr;
    checkSnapMenuItems(snapButton->menu(),
                       ref ? VLDGridRef::nameFromGridRefPosition(ref->gridRefPosition(), true)
                           : std::nullopt);
}

void VLDBezierAttributeView::snapAVBezierAction(VLDPopupSegButton& popup) {
    VLDGridRefPanel& panel = VLDGridRefPanel::sharedPanelController();
    // The panel must be aimed at the focus graphic's grid reference before it gets the new
    // position. Without a focus graphic it keeps the target it had.
    if (const VLDGraphic* focus = focusGraphic())
        panel.setPanelTarget(focus->gridRef());
    // Skips the header and the separator at indexes 0 and 1. The panel receives the title itself,
    // so the menu has to hold names that the panel can turn back into positions.
    if (popup.popUp().indexOfSelectedItem() >= 2)
        panel.gridRefPositionAction(popup.popUp().titleOfSelectedItem());
    flushDeferredPanelSync();
}

// ---- Lines

VLDLineAttributeView::VLDLineAttributeView(const Rect& frame)
    : VLDBezierAttributeView(frame, Layout{{"Length", "Center", "Angle"}, true, false}) {}

namespace {

// The align-to-grid position each line name stands for.
struct SnapLineRow {
    // The view's own code for the position, used by the two conversion functions below. It is
    // separate from gridRefPosition, which is what a grid reference stores.
    std::int32_t code;
    // The key before localization; it has to go through snapLineName before it is compared with a
    // menu title.
    const char* name;
    std::int32_t gridRefPosition;
};
// The order of the rows is also the order of the menu items: Start, Center and End land at indexes
// 2, 3 and 4.
constexpr SnapLineRow kSnapLineRows[] = {
    {VLDLineAttributeView::kSnapLineStart, "Start", kGridRefFirstPoint},
    {VLDLineAttributeView::kSnapLineCenter, "Center", kGridRefCenter},
    {VLDLineAttributeView::kSnapLineEnd, "End", kGridRefLastPoint},
};

std::string snapLineName(const char* name, bool localize) {
    return localize ? localizedAppString(name) : std::string(name);
}

} // namespace

// A code without a row gives an empty result, unlike the reverse conversion, which falls back to
// the centre.
std::optional<std::string> VLDLineAttributeView::nameFromSnapLinePosition(std::int32_t code, bool localize) {
    for (const SnapLineRow& row : kSnapLineRows)
        if (row.code == code)
            return snapLineName(row.name, localize);
    return std::nullopt;
}

// Takes any name other than Start or End as the centre, so an unknown name is not reported. The
// localize flag must be the one the name was made with, or a translated name will not match.
std::int32_t VLDLineAttributeView::snapLinePositionFromName(std::string_view name, bool localize) {
    if (name == snapLineName("Start", localize))
        return kSnapLineStart;
    if (name == snapLineName("End", localize))
        return kSnapLineEnd;
    return kSnapLineCenter;
}

const std::vector<std::string>& VLDLineAttributeView::snapLinePositionsAttributeView() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and the titles keep the language in force at that first call.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (const SnapLineRow& row : kSnapLineRows)
            made.push_back(snapLineName(row.name, true));
        return made;
    }();
    return names;
}

void VLDLineAttributeView::buildSnapBezActionMenu() {
    fillSnapMenu(snapLinePositionsAttributeView());
}

// Looks the stored position up among the three line positions and checks the item of that name. A
// position with no row leaves the name empty. Unlike the shared version, this one does not touch
// the italics.
void VLDLineAttributeView::snapMenuPoppingUp() {
    const VLDGraphic* focus = focusGraphic();
    const std::int32_t position = focus && focus->gridRef() ? focus->gridRef()->gridRefPosition() : 0;
    std::optional<std::string> name;
    for (const SnapLineRow& row : kSnapLineRows)
        if (row.gridRefPosition == position)
            name = snapLineName(row.name, true);
    checkSnapMenuItems(snapButton->menu(), name);
}

// Changes the grid reference itself instead of handing the panel a title, since the line names are
// this view's own. Choosing Center at index 3, for example, finds the second row and applies
// kGridRefCenter.
void VLDLineAttributeView::snapAVBezierAction(VLDPopupSegButton& popup) {
    if (popup.popUp().indexOfSelectedItem() < 2)
        return;
    const std::string title = popup.popUp().titleOfSelectedItem();
    // The first point stands if no row matches the title.
    std::int32_t position = kGridRefFirstPoint;
    for (const SnapLineRow& row : kSnapLineRows)
        if (title == snapLineName(row.name, true))
            position = row.gridRefPosition;
    VLDGridRefPanel& panel = VLDGridRefPanel::sharedPanelController();
    if (const VLDGraphic* focus = graphicView() ? SelectCommands::focusGraphic(*graphicView()) : nullptr)
        panel.setPanelTarget(focus->gridRef());
    // Reads the target back from the panel, so without a focus graphic the panel's earlier target
    // is used, and the shared default if it has none. The position is set on a mutable copy, which
    // leaves the existing reference unchanged until applyGridRef hands over the new one.
    const Ref<const VLDGridRef> target = panel.gridRefPanelTarget();
    const Ref<VLDMutableGridRef> changed =
        VLDMutableGridRef::withGridRef(target ? *target : *VLDGridRef::sharedDefaultDefault());
    changed->setGridRefPosition(position);
    panel.applyGridRef(VLDGridRef::withGridRef(*changed));
    if (VLDDocument* document = graphicDocument(); document && document->undoManager())
        document->undoManager()->setActionName(localizedAppString("Change Grid Reference"));
    enqueueDeferredPanelSync(this, kSyncAttributesView);
}

void VLDLineAttributeView::interactionAVBezierAction(VLDAttributedSegControl& control) {
    // In the order of the labels Length, Center, Angle. These segments stand for locks and not for
    // interaction modes, so the commands come from ToggleCommands.
    const std::array<std::function<void(VLDDocumentView&)>, 3> kLockCommands = {
        viewCommand(&ToggleCommands::lockLengthGraphicAction),
        viewCommand(&ToggleCommands::lockCenterGraphicAction),
        viewCommand(&ToggleCommands::lockAngleGraphicAction)};
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 3)
        kLockCommands[static_cast<std::size_t>(segment)](*view);
}

// The three locks are independent, so none, some or all segments may be selected, where the shared
// version shows a single mode. Without a focus graphic or a lock object all three are cleared.
void VLDLineAttributeView::loadInteractionLevel() {
    VLDAttributedSegControl& control = *interactionControl;
    control.setEnabled(true);
    const VLDGraphic* focus = focusGraphic();
    const VLDLock* lock = focus ? focus->vldLock().get() : nullptr;
    control.setSelected(lock && lock->lengthLock(), 0);
    control.setSelected(lock && lock->centerLock(), 1);
    control.setSelected(lock && lock->angleLock(), 2);
}

// Puts the interaction control in the lock group, since its segments are locks here too. The
// smoothing control is absent, in keeping with the layout flag that keeps it out of the view.
std::optional<std::vector<VLDAttributeView::Group>> VLDLineAttributeView::buildAttributeGroupViews() {
    return std::vector<Group>{
        {strokeButton.get()},
        {arrowButton.get()},
        {lineWeightButton.get()},
        {lockSpaceBar.get(), lockControl.get(), lockTitle.get(), interactionControl.get()},
        {sendSpaceBar.get(), sendControl.get()},
        {flipSpaceBar.get(), flipControl.get(), orientButton.get()},
        {convertSpaceBar.get(), convertButton.get()},
        {snapSpaceBar.get(), snapButton.get()}};
}

// ---- Rectangle shapes

VLDRectShapeAttributeView::VLDRectShapeAttributeView(const Rect& frame)
    : VLDBezierAttributeView(frame,
                             Layout{{"Center", "Edit", "Uniform", "Freeze", "Free", "Pivot"}, false, true}) {}

void VLDRectShapeAttributeView::interactionAVBezierAction(VLDAttributedSegControl& control) {
    // Segment 0 is the centre lock and the rest are interaction modes. There is no plain scale
    // entry, so from segment 2 on the commands line up with the shared table.
    const std::array<std::function<void(VLDDocumentView&)>, 6> kCommands = {
        viewCommand(&ToggleCommands::lockCenterGraphicAction),
        viewCommand(&InteractiveCommands::interactiveEditGraphicAction),
        viewCommand(&InteractiveCommands::interactiveUniformScaleGraphicAction),
        viewCommand(&InteractiveCommands::interactiveFreezeGraphicAction),
        viewCommand(&InteractiveCommands::interactiveFreeTransformAction),
        viewCommand(&InteractiveCommands::interactivePivotction)};
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 6)
        kCommands[static_cast<std::size_t>(segment)](*view);
}

void VLDRectShapeAttributeView::loadInteractionLevel() {
    VLDAttributedSegControl& control = *interactionControl;
    // Enables the whole control first; the call for segment 0 further down then narrows that, so
    // the two must stay in this order.
    control.setEnabled(true);
    const VLDGraphic* focus = focusGraphic();
    control.setSelected(focus && focus->vldLock() && focus->vldLock()->centerLock(), 0);
    const InteractiveKind kind = interactiveKind(focus);
    // Only a graphic that is no interactive group, or a uniform scale one, keeps its centre lock free.
    control.setEnabled(kind == InteractiveKind::none || kind == InteractiveKind::uniformScale, 0);
    const std::optional<std::size_t> chosen = rectSegmentForKind(kind);
    // Starts at 1 so that the centre lock set above is kept. A plain graphic selects Edit at
    // segment 1; a scale group gives an empty choice and clears segments 1 to 5, the last one
    // included.
    for (std::size_t segment = 1; segment < control.segmentCount(); ++segment)
        control.setSelected(chosen == segment, segment);
}

// Leaves out the arrow button, which this layout does not place, and joins the interaction control
// to the lock group because its first segment is a lock.
std::optional<std::vector<VLDAttributeView::Group>> VLDRectShapeAttributeView::buildAttributeGroupViews() {
    return std::vector<Group>{
        {strokeButton.get()},
        {lineWeightButton.get()},
        {lockSpaceBar.get(), lockControl.get(), lockTitle.get(), interactionControl.get()},
        {sendSpaceBar.get(), sendControl.get()},
        {flipSpaceBar.get(), flipControl.get(), orientButton.get()},
        {convertSpaceBar.get(), convertButton.get(), smoothControl.get()},
        {snapSpaceBar.get(), snapButton.get()}};
}
