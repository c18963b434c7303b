/*
 * Builds and runs the attribute bar for images: a lock button, segmented controls for interaction,
 * stacking order and flipping, and a snap pop-up. A click on a segment is turned by its index into
 * a command on the document view, after which the deferred panel updates are flushed. Snap choices
 * go through the shared grid reference panel instead. syncAttributesView works in the other
 * direction and sets the controls from the focus graphic and the view's menu state.
 */
#include "panels/VLDImageAttributeView.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/FlipCommands.h"
#include "canvas/commands/InteractiveCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/commands/StackingCommands.h"
#include "canvas/commands/ToggleCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "panels/VLDAttributeSnapMenu.h"
#include "panels/VLDGridRefPanel.h"
#include "panels/VLDInteractionLevel.h"

#include "platform/Menu.h"

#include <array>
#include <functional>

using platform::Rect;
using platform::Ref;

namespace {

// The first two are widths of a single segment; the constructor multiplies them by the number of
// segments.
constexpr double kImageSegmentWidth = 40;
constexpr double kImageInteractionSegmentWidth = 46;
constexpr double kImageSpaceBarWidth = 6;
constexpr double kImagePopUpWidth = 96;

using ImageViewCommand = std::function<void(VLDDocumentView&)>;

// Positions here must follow the labels given to interactionControl in the constructor, since the
// segment index is the only link between them: segment 1, "Scale", runs the second command.
const std::array<ImageViewCommand, 6> kImageInteractionCommands = {
    viewCommand(&InteractiveCommands::interactiveEditGraphicAction),
    viewCommand(&InteractiveCommands::interactiveScaleGraphicAction),
    viewCommand(&InteractiveCommands::interactiveUniformScaleGraphicAction),
    viewCommand(&InteractiveCommands::interactiveFreezeGraphicAction),
    viewCommand(&InteractiveCommands::interactiveFreeTransformAction),
    viewCommand(&InteractiveCommands::interactivePivotction)};
// The order must match both the labels of sendControl and the segment numbers in loadSendButtons.
const std::array<ImageViewCommand, 4> kImageSendCommands = {
    viewCommand(&StackingCommands::sendToFront), viewCommand(&StackingCommands::sendForward),
    viewCommand(&StackingCommands::sendBackward), viewCommand(&StackingCommands::sendToBack)};
const std::array<ImageViewCommand, 5> kImageFlipCommands = {
    viewCommand(&FlipCommands::flipPlus90MenuAction), viewCommand(&FlipCommands::flipVerticalMenuAction),
    viewCommand(&FlipCommands::flipHorizontalMenuAction), viewCommand(&FlipCommands::flipMinus90MenuAction),
    viewCommand(&FlipCommands::flipMirrorMenuAction)};

// Does nothing without a view or when the selected segment is outside the table. N comes from the
// array, so the bound follows the table when commands are added or taken out.
template <std::size_t N>
void runSegment(VLDDocumentView* view, const VLDAttributedSegControl& control,
                const std::array<ImageViewCommand, N>& commands) {
    const int segment = control.selectedSegment();
    if (view && segment >= 0 && static_cast<std::size_t>(segment) < N)
        commands[static_cast<std::size_t>(segment)](*view);
}

// Accepts a null graphic and a graphic without a lock, and reports both as unlocked.
bool hasMoveLock(const VLDGraphic* graphic) {
    return graphic && graphic->vldLock() && graphic->vldLock()->moveLock();
}

} // namespace

VLDImageAttributeView::VLDImageAttributeView(const Rect& frame) : VLDAttributeView(frame) {
    // Makes a segmented control whose clicks call the given method on this view. The callback
    // holds a plain this, so it must not be called once the view is gone.
    const auto segments = [this](std::vector<std::string> labels,
                                 void (VLDImageAttributeView::*action)(VLDAttributedSegControl&)) {
        return platform::make<VLDAttributedSegControl>(
            Rect{}, std::move(labels), [this, action](VLDAttributedSegControl& c) { (this->*action)(c); });
    };
    lockControl = platform::make<VLDAttributedButtonCell>(
        Rect{}, [this](VLDAttributedSegControl& control) { lockAVImgierAction(control); });
    lockTitle = platform::make<VLDAttributeBarLabel>(Rect{}, localizedAppString("Lock"));
    interactionControl = segments({"Edit", "Scale", "Uniform", "Freeze", "Free", "Pivot"},
                                  &VLDImageAttributeView::interactionAVImgierAction);
    sendControl = segments({"Front", "Fwd", "Bwd", "Back"}, &VLDImageAttributeView::sendAVImgierAction);
    flipSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    flipControl =
        segments({"+90°", "Vert", "Horiz", "−90°", "Both"}, &VLDImageAttributeView::flipAVImgierAction);
    snapSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    snapButton = platform::make<VLDPopupSegButton>(Rect{});

    // Each placeControl call returns the x where the next control starts, so the order of these
    // calls is the order on the bar. The segment factors must equal the label counts above: six
    // interaction segments of 46 make 276, and five flip segments of 40 make 200.
    double x = 8;
    x = placeControl(*lockControl, x, 18, 0);
    x = placeControl(*lockTitle, x, 28, 6);
    x = placeControl(*interactionControl, x, 6 * kImageInteractionSegmentWidth, 8);
    x = placeControl(*sendControl, x, 4 * kImageSegmentWidth, 8);
    x = placeControl(*flipSpaceBar, x, kImageSpaceBarWidth, 2);
    x = placeControl(*flipControl, x, 5 * kImageSegmentWidth, 8);
    x = placeControl(*snapSpaceBar, x, kImageSpaceBarWidth, 2);
    placeControl(*snapButton, x, kImagePopUpWidth, 0);
    initAttributeView();
}

VLDImageAttributeView::~VLDImageAttributeView() = default;

void VLDImageAttributeView::setController(VLDDocumentWindowController* controller, VLDDocument* document,
                                          VLDDocumentView* view) {
    // The base class takes the controller, document and view first, so that they are in place
    // before the menu and its callback are set up. The new menu items are plain, hence the reset
    // of snapItalic.
    VLDAttributeView::setController(controller, document, view);
    snapItalic = false;
    buildSnapImgActionMenu();
    snapButton->setWillPopUp([this] { snapMenuPoppingUp(); });
}

// Lists the controls that are activated and dimmed together. The pointers are borrowed from the
// view's members; the snap button is of another type and is passed separately.
std::vector<VLDAttributedSegControl*> VLDImageAttributeView::segmentedControls() const {
    return {lockControl.get(), interactionControl.get(), sendControl.get(), flipControl.get()};
}

void VLDImageAttributeView::cleanControllerTriad() {
    // The callback captures this view, so it is dropped before the base class lets go of the
    // controller, document and view it relies on.
    snapButton->setWillPopUp(nullptr);
    VLDAttributeView::cleanControllerTriad();
    deactivateControls(segmentedControls(), {snapButton.get()});
}

void VLDImageAttributeView::setWindowIsMain(bool main) {
    VLDAttributeView::setWindowIsMain(main);
    setControlsWindowIsMain(main, segmentedControls(), {snapButton.get()});
}

VLDGraphic* VLDImageAttributeView::focusGraphic() const {
    return graphicView() ? SelectCommands::focusGraphic(*graphicView()) : nullptr;
}

// The focus graphic decides the direction: if it has a move lock the command unlocks, otherwise it
// locks. Without a focus graphic nothing is changed or queued, but updates already waiting are
// still flushed.
void VLDImageAttributeView::lockAVImgierAction(VLDAttributedSegControl&) {
    VLDDocumentView* view = graphicView();
    if (const VLDGraphic* focus = focusGraphic(); focus && view) {
        if (hasMoveLock(focus))
            ToggleCommands(*view).unlockGraphicAction();
        else
            ToggleCommands(*view).lockMoveGraphicAction();
        // Queued before the flush below, so the lock button is brought into line with the new
        // state within the same click.
        enqueueDeferredPanelSync(this, kSyncAttributesView);
    }
    flushDeferredPanelSync();
}

void VLDImageAttributeView::interactionAVImgierAction(VLDAttributedSegControl& control) {
    runSegment(graphicView(), control, kImageInteractionCommands);
    flushDeferredPanelSync();
}

void VLDImageAttributeView::sendAVImgierAction(VLDAttributedSegControl& control) {
    runSegment(graphicView(), control, kImageSendCommands);
    flushDeferredPanelSync();
}

void VLDImageAttributeView::flipAVImgierAction(VLDAttributedSegControl& control) {
    runSegment(graphicView(), control, kImageFlipCommands);
    flushDeferredPanelSync();
}

void VLDImageAttributeView::buildSnapImgActionMenu() {
    platform::Menu& menu = snapButton->menu();
    menu.removeAllItems();
    // Automatic enabling is off, so the items keep the enabled state they are given here.
    menu.setAutoenablesItems(false);
    // All items share one action, which ignores the item it receives and reads the choice from the
    // pop-up's selection.
    const auto choose = [this](platform::MenuItem&) { snapAVImgierAction(*snapButton); };
    // Item 0 is the title and item 1 the separator, so the positions start at index 2, which
    // snapAVImgierAction relies on.
    menu.addItem(snapButton->itemWithAction(localizedAppString("Snap"), 0, choose));
    menu.addItem(platform::MenuItem::separatorItem());
    for (const std::string& name : VLDGridRef::gridRefPositionsAttributeView())
        menu.addItem(snapButton->itemWithAction(name, 0, choose));
    snapButton->popUp().selectItemAtIndex(0);
}

// Runs just before the menu opens, so the italics and the check mark reflect the document and
// focus graphic of that moment. Without a focus graphic or grid reference, no name is passed for
// checking.
void VLDImageAttributeView::snapMenuPoppingUp() {
    italicizeSnapMenuItems(snapButton->menu(), documentSnapsToGrid(graphicDocument()), &snapItalic);
    const VLDGraphic* focus = focusGraphic();
    const VLDGridRef* ref = focus ? focus->gridRef().get() : nullptr;
    checkSnapMenuItems(snapButton->menu(),
                       ref ? VLDGridRef::nameFromGridRefPosition(ref->gridRefPosition(), true)
                           : std::nullopt);
}

void VLDImageAttributeView::snapAVImgierAction(VLDPopupSegButton& popup) {
    VLDGridRefPanel& panel = VLDGridRefPanel::sharedPanelController();
    // The titles keep their look; the next opening decides it again.
    snapItalic = false;
    // The panel gets the focus graphic's grid reference as its target before the position is
    // applied, so the chosen position starts from that graphic's settings.
    if (const VLDGraphic* focus = focusGraphic())
        panel.setPanelTarget(focus->gridRef());
    // Leaves out the title and the separator; index 2 is the first real position.
    if (popup.popUp().indexOfSelectedItem() >= 2)
        panel.gridRefPositionAction(popup.popUp().titleOfSelectedItem());
    flushDeferredPanelSync();
}

void VLDImageAttributeView::loadInteractionLevel() {
    interactionControl->setEnabled(true);
    // The result is empty when the focus graphic's kind has no segment. An empty optional equals
    // no index, so the loop then switches every segment off.
    const std::optional<std::size_t> chosen = bezierSegmentForKind(interactiveKind(focusGraphic()));
    for (std::size_t segment = 0; segment < interactionControl->segmentCount(); ++segment)
        interactionControl->setSelected(chosen == segment, segment);
}

// Sets each stacking button by whether that move is possible now. Without a view the buttons keep
// their last state.
void VLDImageAttributeView::loadSendButtons() {
    VLDDocumentView* view = graphicView();
    if (!view)
        return;
    // Called ahead of the four queries, which read from the same menu state.
    view->menuState().prepareBezierCheck();
    sendControl->setEnabled(view->menuState().canSendToFront(), 0);
    sendControl->setEnabled(view->menuState().canSendForward(), 1);
    sendControl->setEnabled(view->menuState().canSendBackward(), 2);
    sendControl->setEnabled(view->menuState().canSendToBack(), 3);
}

void VLDImageAttributeView::syncAttributesView() {
    lockControl->setSelected(hasMoveLock(focusGraphic()), 0);
    loadInteractionLevel();
    loadSendButtons();
    // Choosing a position leaves it selected, so the title item is selected again to make the
    // button read "Snap".
    snapButton->popUp().selectItemAtIndex(0);
    snapButton->setNeedsDisplay(true);
    VLDAttributeView::syncAttributesView();
}

// Each inner list is a group of controls that belong together, with a space bar leading the
// control it precedes. The pointers are taken from the members, so the constructor must have made
// the controls before this is called.
std::optional<std::vector<VLDAttributeView::Group>> VLDImageAttributeView::buildAttributeGroupViews() {
    return std::vector<Group>{{lockControl.get(), lockTitle.get()},
                              {interactionControl.get()},
                              {sendControl.get()},
                              {flipSpaceBar.get(), flipControl.get()},
                              {snapSpaceBar.get(), snapButton.get()}};
}
