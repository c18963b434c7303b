#include "panels/VLDBezierAttributeView.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "canvas/ArrangeMenuCommands.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"
#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDGridRefPanel.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <array>
#include <optional>

using platform::Rect;
using platform::Ref;

namespace {

// The controls sit 3 points below the bar's top, 20 points high.
constexpr double kControlTop = 3;
constexpr double kControlHeight = 20;
constexpr double kSegmentWidth = 40;
constexpr double kSpaceBarWidth = 6;
constexpr double kInteractionSegmentWidth = 46;

constexpr std::array<void (VLDDocumentView::*)(), 5> kFlipCommands = {
    &VLDDocumentView::flipPlus90MenuAction, &VLDDocumentView::flipVerticalMenuAction,
    &VLDDocumentView::flipHorizontalMenuAction, &VLDDocumentView::flipMinus90MenuAction,
    &VLDDocumentView::flipMirrorMenuAction};
constexpr std::array<void (VLDDocumentView::*)(), 4> kSendCommands = {
    &VLDDocumentView::sendToFront, &VLDDocumentView::sendForward, &VLDDocumentView::sendBackward,
    &VLDDocumentView::sendToBack};

// The orient items the bar offers besides the header: the four directions and the absolute angles.
bool offeredOrientTag(std::int64_t tag) {
    return (tag >= 507005 && tag <= 507008) ||
           (tag >= kOrientFirstAbsoluteItemTag && tag <= kOrientFirstAbsoluteItemTag + 11);
}

const OrientMenuCommand* orientCommand(std::int64_t tag) {
    for (const OrientMenuCommand& command : kOrientMenuCommands)
        if (command.tag == tag && offeredOrientTag(tag))
            return &command;
    return nullptr;
}

// The kind of interactive group a graphic is, tested from the most derived kind down.
enum class InteractiveKind { none, scale, uniformScale, freeze, pivot, freeTransform, other };

InteractiveKind interactiveKind(const VLDGraphic* graphic) {
    if (!dynamic_cast<const VLDInteractive*>(graphic))
        return InteractiveKind::none;
    if (dynamic_cast<const VLDScaleEditInteractive*>(graphic) ||
        dynamic_cast<const VLDScaleInteractive*>(graphic))
        return InteractiveKind::scale;
    if (dynamic_cast<const VLDUniformScaleInteractive*>(graphic))
        return InteractiveKind::uniformScale;
    if (dynamic_cast<const VLDFreezeInteractive*>(graphic))
        return InteractiveKind::freeze;
    if (dynamic_cast<const VLDPivotInteractive*>(graphic))
        return InteractiveKind::pivot;
    if (dynamic_cast<const VLDFreeTransformInteractive*>(graphic))
        return InteractiveKind::freeTransform;
    return InteractiveKind::other;
}

// The segment the path view's interaction control shows for a kind; none for an unlisted kind.
std::optional<std::size_t> bezierSegmentForKind(InteractiveKind kind) {
    switch (kind) {
    case InteractiveKind::none:
        return 0;
    case InteractiveKind::scale:
        return 1;
    case InteractiveKind::uniformScale:
        return 2;
    case InteractiveKind::freeze:
        return 3;
    case InteractiveKind::freeTransform:
        return 4;
    case InteractiveKind::pivot:
        return 5;
    case InteractiveKind::other:
        break;
    }
    return std::nullopt;
}

// The same for the rectangle views, whose segment 0 is the centre lock and which have no scale segment.
std::optional<std::size_t> rectSegmentForKind(InteractiveKind kind) {
    if (kind == InteractiveKind::scale)
        return std::nullopt;
    if (kind == InteractiveKind::none)
        return 1;
    return bezierSegmentForKind(kind);
}

Rect controlFrame(double x, double width) {
    return platform::makeRect(x, kControlTop, width, kControlHeight);
}

} // namespace

VLDBezierAttributeView::VLDBezierAttributeView(const Rect& frame)
    : VLDBezierAttributeView(frame, {"Edit", "Scale", "Uniform", "Freeze", "Free", "Pivot"}) {}

VLDBezierAttributeView::VLDBezierAttributeView(const Rect& frame, std::vector<std::string> interactionLabels)
    : VLDAttributeView(frame) {
    initAttributeView();
    double x = 8;
    lockSpaceBar = platform::make<VLDAttributeSpaceBar>(controlFrame(x, kSpaceBarWidth));
    x += kSpaceBarWidth + 2;
    lockTitle = platform::make<VLDAttributeBarLabel>(controlFrame(x, 28), "Lock");
    x += 30;
    lockControl = platform::make<VLDAttributedSegControl>(
        controlFrame(x, kSegmentWidth), std::vector<std::string>{"Move"},
        [this](VLDAttributedSegControl& control) { lockAVBezierAction(control); });
    x += kSegmentWidth + 6;
    const double interactionWidth = kInteractionSegmentWidth * static_cast<double>(interactionLabels.size());
    interactionControl = platform::make<VLDAttributedSegControl>(
        controlFrame(x, interactionWidth), std::move(interactionLabels),
        [this](VLDAttributedSegControl& control) { interactionAVBezierAction(control); });
    x += interactionWidth + 8;
    sendSpaceBar = platform::make<VLDAttributeSpaceBar>(controlFrame(x, kSpaceBarWidth));
    x += kSpaceBarWidth + 2;
    sendControl = platform::make<VLDAttributedSegControl>(
        controlFrame(x, 4 * kSegmentWidth), std::vector<std::string>{"Front", "Fwd", "Bwd", "Back"},
        [this](VLDAttributedSegControl& control) { sendAVBezierAction(control); });
    x += 4 * kSegmentWidth + 8;
    flipSpaceBar = platform::make<VLDAttributeSpaceBar>(controlFrame(x, kSpaceBarWidth));
    x += kSpaceBarWidth + 2;
    flipControl = platform::make<VLDAttributedSegControl>(
        controlFrame(x, 5 * kSegmentWidth), std::vector<std::string>{"+90°", "Vert", "Horiz", "−90°", "Both"},
        [this](VLDAttributedSegControl& control) { flipAVBezierAction(control); });
    x += 5 * kSegmentWidth + 6;
    orientButton = platform::make<VLDPopupSegButton>(controlFrame(x, 110));
    x += 110 + 8;
    snapSpaceBar = platform::make<VLDAttributeSpaceBar>(controlFrame(x, kSpaceBarWidth));
    x += kSpaceBarWidth + 2;
    snapButton = platform::make<VLDPopupSegButton>(controlFrame(x, 110));
    for (const Ref<platform::View>& control :
         {Ref<platform::View>(lockSpaceBar), Ref<platform::View>(lockTitle), Ref<platform::View>(lockControl),
          Ref<platform::View>(interactionControl), Ref<platform::View>(sendSpaceBar),
          Ref<platform::View>(sendControl), Ref<platform::View>(flipSpaceBar),
          Ref<platform::View>(flipControl), Ref<platform::View>(orientButton),
          Ref<platform::View>(snapSpaceBar), Ref<platform::View>(snapButton)})
        addSubview(control);
}

void VLDBezierAttributeView::setController(VLDDocumentWindowController* controller, VLDDocument* document,
                                           VLDDocumentView* view) {
    VLDAttributeView::setController(controller, document, view);
    buildOrientBezActionMenu();
    buildSnapBezActionMenu();
    orientButton->setWillPopUp([this] { orientMenuPoppingUp(); });
    snapButton->setWillPopUp([this] { snapMenuPoppingUp(); });
}

void VLDBezierAttributeView::cleanControllerTriad() {
    orientButton->setWillPopUp(nullptr);
    snapButton->setWillPopUp(nullptr);
    VLDAttributeView::cleanControllerTriad();
    lockControl->cleanAndDeactivate();
    interactionControl->cleanAndDeactivate();
    sendControl->cleanAndDeactivate();
    flipControl->cleanAndDeactivate();
    orientButton->cleanAndDeactivate();
}

void VLDBezierAttributeView::setWindowIsMain(bool main) {
    VLDAttributeView::setWindowIsMain(main);
    lockControl->setWindowIsMain(main);
    interactionControl->setWindowIsMain(main);
    sendControl->setWindowIsMain(main);
    flipControl->setWindowIsMain(main);
    orientButton->setWindowIsMain(main);
}

void VLDBezierAttributeView::buildOrientBezActionMenu() {
    platform::Menu& menu = orientButton->menu();
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    const auto copy = [this](const char* title, std::int64_t tag) {
        Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(
            title, [this](platform::MenuItem& chosen) { orientAVBezierAction(chosen); });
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
    orientButton->popUp().selectItemAtIndex(0);
}

void VLDBezierAttributeView::orientMenuPoppingUp() {
    const VLDDocumentView* view = graphicView();
    const auto enable = [view](platform::Menu& menu) {
        for (const Ref<platform::MenuItem>& item : menu.items())
            if (const OrientMenuCommand* command = orientCommand(item->tag()))
                item->setEnabled(view && view->canEnableOrientAbsoluteDegrees(command->degrees));
    };
    platform::Menu& menu = orientButton->menu();
    enable(menu);
    if (platform::MenuItem* absolute = menu.itemWithTag(kOrientAbsoluteSubmenuTag);
        absolute && absolute->submenu())
        enable(*absolute->submenu());
}

void VLDBezierAttributeView::orientAVBezierAction(const platform::MenuItem& item) {
    if (const OrientMenuCommand* command = orientCommand(item.tag()); command && graphicView())
        graphicView()->orientAbsoluteDegrees(command->degrees);
    enqueueDeferredPanelSync(this, kSyncAttributesView);
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::flipAVBezierAction(VLDAttributedSegControl& control) {
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 5)
        (view->*kFlipCommands[static_cast<std::size_t>(segment)])();
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::sendAVBezierAction(VLDAttributedSegControl& control) {
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 4)
        (view->*kSendCommands[static_cast<std::size_t>(segment)])();
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::loadSendButtons() {
    VLDDocumentView* view = graphicView();
    if (!view) {
        sendControl->setEnabled(false);
        return;
    }
    view->prepareBezierCheck();
    sendControl->setEnabled(view->canSendToFront(), 0);
    sendControl->setEnabled(view->canSendForward(), 1);
    sendControl->setEnabled(view->canSendToBack(), 2);
    sendControl->setEnabled(view->canSendBackward(), 3);
}

void VLDBezierAttributeView::lockAVBezierAction(VLDAttributedSegControl&) {
    VLDDocumentView* view = graphicView();
    if (const VLDGraphic* focus = view ? view->focusGraphic() : nullptr) {
        if (focus->vldLock() && focus->vldLock()->moveLock())
            view->unlockGraphicAction();
        else
            view->lockMoveGraphicAction();
        enqueueDeferredPanelSync(this, kSyncAttributesView);
    }
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::interactionAVBezierAction(VLDAttributedSegControl& control) {
    constexpr std::array<void (VLDDocumentView::*)(), 6> kInteractionCommands = {
        &VLDDocumentView::interactiveEditGraphicAction,
        &VLDDocumentView::interactiveScaleGraphicAction,
        &VLDDocumentView::interactiveUniformScaleGraphicAction,
        &VLDDocumentView::interactiveFreezeGraphicAction,
        &VLDDocumentView::interactiveFreeTransformAction,
        &VLDDocumentView::interactivePivotction};
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 6)
        (view->*kInteractionCommands[static_cast<std::size_t>(segment)])();
    flushDeferredPanelSync();
}

void VLDBezierAttributeView::loadInteractionLevel() {
    VLDAttributedSegControl& control = *interactionControl;
    control.setEnabled(true);
    const VLDGraphic* focus = graphicView() ? graphicView()->focusGraphic() : nullptr;
    const InteractiveKind kind = interactiveKind(focus);
    // Another kind of interactive group leaves the last segment as it was.
    const std::optional<std::size_t> chosen = bezierSegmentForKind(kind);
    for (std::size_t segment = 0; segment < control.segmentCount(); ++segment)
        if (chosen || segment + 1 < control.segmentCount())
            control.setSelected(chosen == segment, segment);
}

void VLDBezierAttributeView::syncAttributesView() {
    const VLDGraphic* focus = graphicView() ? graphicView()->focusGraphic() : nullptr;
    lockControl->setSelected(focus && focus->vldLock() && focus->vldLock()->moveLock(), 0);
    loadInteractionLevel();
    loadSendButtons();
    orientButton->popUp().selectItemAtIndex(0);
    snapButton->popUp().selectItemAtIndex(0);
    VLDAttributeView::syncAttributesView();
}

std::optional<std::vector<VLDAttributeView::Group>> VLDBezierAttributeView::buildAttributeGroupViews() {
    return std::vector<Group>{{lockSpaceBar.get(), lockTitle.get(), lockControl.get()},
                              {interactionControl.get()},
                              {sendSpaceBar.get(), sendControl.get()},
                              {flipSpaceBar.get(), flipControl.get(), orientButton.get()},
                              {snapSpaceBar.get(), snapButton.get()}};
}

void VLDBezierAttributeView::fillSnapMenu(const std::vector<std::string>& names) {
    platform::Menu& menu = snapButton->menu();
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    const auto choose = [this](platform::MenuItem& chosen) {
        platform::Menu& items = snapButton->menu();
        for (std::size_t i = 0; i < items.numberOfItems(); ++i)
            if (items.itemAtIndex(i) == &chosen)
                snapButton->popUp().selectItemAtIndex(i);
        snapAVBezierAction(*snapButton);
    };
    menu.addItem(platform::make<platform::MenuItem>(localizedAppString("Snap"), choose));
    menu.addItem(platform::MenuItem::separatorItem());
    for (const std::string& name : names)
        menu.addItem(platform::make<platform::MenuItem>(name, choose));
    snapButton->popUp().selectItemAtIndex(0);
}

void VLDBezierAttributeView::buildSnapBezActionMenu() {
    fillSnapMenu(VLDGridRef::gridRefPositionsAttributeView());
}

namespace {

// Checks exactly the items titled name; none without a name.
void checkSnapItems(platform::Menu& menu, const std::optional<std::string>& name) {
    for (const Ref<platform::MenuItem>& item : menu.items())
        item->setState(name && item->title() == *name ? platform::ControlState::on
                                                      : platform::ControlState::off);
}

} // namespace

void VLDBezierAttributeView::snapMenuPoppingUp() {
    const VLDGraphic* focus = graphicView() ? graphicView()->focusGraphic() : nullptr;
    const VLDGridRef* ref = focus ? focus->gridRef().get() : nullptr;
    checkSnapItems(snapButton->menu(),
                   ref ? VLDGridRef::nameFromGridRefPosition(ref->gridRefPosition(), true) : std::nullopt);
}

void VLDBezierAttributeView::snapAVBezierAction(VLDPopupSegButton& popup) {
    VLDGridRefPanel& panel = VLDGridRefPanel::sharedPanelController();
    if (const VLDGraphic* focus = graphicView() ? graphicView()->focusGraphic() : nullptr)
        panel.setPanelTarget(focus->gridRef());
    if (popup.popUp().indexOfSelectedItem() >= 2)
        panel.gridRefPositionAction(popup.popUp().titleOfSelectedItem());
    flushDeferredPanelSync();
}

// ---- Lines

VLDLineAttributeView::VLDLineAttributeView(const Rect& frame)
    : VLDBezierAttributeView(frame, {"Length", "Center", "Angle"}) {}

namespace {

// The align-to-grid position each line name stands for.
struct SnapLineRow {
    std::int32_t code;
    const char* name;
    std::int32_t gridRefPosition;
};
constexpr SnapLineRow kSnapLineRows[] = {
    {VLDLineAttributeView::kSnapLineStart, "Start", kGridRefFirstPoint},
    {VLDLineAttributeView::kSnapLineCenter, "Center", kGridRefCenter},
    {VLDLineAttributeView::kSnapLineEnd, "End", kGridRefLastPoint},
};

std::string snapLineName(const char* name, bool localize) {
    return localize ? localizedAppString(name) : std::string(name);
}

} // namespace

std::optional<std::string> VLDLineAttributeView::nameFromSnapLinePosition(std::int32_t code, bool localize) {
    for (const SnapLineRow& row : kSnapLineRows)
        if (row.code == code)
            return snapLineName(row.name, localize);
    return std::nullopt;
}

std::int32_t VLDLineAttributeView::snapLinePositionFromName(std::string_view name, bool localize) {
    if (name == snapLineName("Start", localize))
        return kSnapLineStart;
    if (name == snapLineName("End", localize))
        return kSnapLineEnd;
    return kSnapLineCenter;
}

const std::vector<std::string>& VLDLineAttributeView::snapLinePositionsAttributeView() {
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

void VLDLineAttributeView::snapMenuPoppingUp() {
    const VLDGraphic* focus = graphicView() ? graphicView()->focusGraphic() : nullptr;
    const std::int32_t position = focus && focus->gridRef() ? focus->gridRef()->gridRefPosition() : 0;
    std::optional<std::string> name;
    for (const SnapLineRow& row : kSnapLineRows)
        if (row.gridRefPosition == position)
            name = snapLineName(row.name, true);
    checkSnapItems(snapButton->menu(), name);
}

void VLDLineAttributeView::snapAVBezierAction(VLDPopupSegButton& popup) {
    if (popup.popUp().indexOfSelectedItem() < 2)
        return;
    const std::string title = popup.popUp().titleOfSelectedItem();
    std::int32_t position = kGridRefFirstPoint;
    for (const SnapLineRow& row : kSnapLineRows)
        if (title == snapLineName(row.name, true))
            position = row.gridRefPosition;
    VLDGridRefPanel& panel = VLDGridRefPanel::sharedPanelController();
    if (const VLDGraphic* focus = graphicView() ? graphicView()->focusGraphic() : nullptr)
        panel.setPanelTarget(focus->gridRef());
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
    constexpr std::array<void (VLDDocumentView::*)(), 3> kLockCommands = {
        &VLDDocumentView::lockLengthGraphicAction, &VLDDocumentView::lockCenterGraphicAction,
        &VLDDocumentView::lockAngleGraphicAction};
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 3)
        (view->*kLockCommands[static_cast<std::size_t>(segment)])();
}

void VLDLineAttributeView::loadInteractionLevel() {
    VLDAttributedSegControl& control = *interactionControl;
    control.setEnabled(true);
    const VLDGraphic* focus = graphicView() ? graphicView()->focusGraphic() : nullptr;
    const VLDLock* lock = focus ? focus->vldLock().get() : nullptr;
    control.setSelected(lock && lock->lengthLock(), 0);
    control.setSelected(lock && lock->centerLock(), 1);
    control.setSelected(lock && lock->angleLock(), 2);
}

std::optional<std::vector<VLDAttributeView::Group>> VLDLineAttributeView::buildAttributeGroupViews() {
    return std::vector<Group>{
        {lockSpaceBar.get(), lockControl.get(), lockTitle.get(), interactionControl.get()},
        {sendSpaceBar.get(), sendControl.get()},
        {flipSpaceBar.get(), flipControl.get(), orientButton.get()},
        {snapSpaceBar.get(), snapButton.get()}};
}

// ---- Rectangle shapes

VLDRectShapeAttributeView::VLDRectShapeAttributeView(const Rect& frame)
    : VLDBezierAttributeView(frame, {"Center", "Edit", "Uniform", "Freeze", "Free", "Pivot"}) {}

void VLDRectShapeAttributeView::interactionAVBezierAction(VLDAttributedSegControl& control) {
    constexpr std::array<void (VLDDocumentView::*)(), 6> kCommands = {
        &VLDDocumentView::lockCenterGraphicAction,
        &VLDDocumentView::interactiveEditGraphicAction,
        &VLDDocumentView::interactiveUniformScaleGraphicAction,
        &VLDDocumentView::interactiveFreezeGraphicAction,
        &VLDDocumentView::interactiveFreeTransformAction,
        &VLDDocumentView::interactivePivotction};
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment >= 0 && segment < 6)
        (view->*kCommands[static_cast<std::size_t>(segment)])();
}

void VLDRectShapeAttributeView::loadInteractionLevel() {
    VLDAttributedSegControl& control = *interactionControl;
    control.setEnabled(true);
    const VLDGraphic* focus = graphicView() ? graphicView()->focusGraphic() : nullptr;
    control.setSelected(focus && focus->vldLock() && focus->vldLock()->centerLock(), 0);
    const InteractiveKind kind = interactiveKind(focus);
    // Only a graphic that is no interactive group, or a uniform scale one, keeps its centre lock free.
    control.setEnabled(kind == InteractiveKind::none || kind == InteractiveKind::uniformScale, 0);
    const std::optional<std::size_t> chosen = rectSegmentForKind(kind);
    for (std::size_t segment = 1; segment < control.segmentCount(); ++segment)
        control.setSelected(chosen == segment, segment);
}

std::optional<std::vector<VLDAttributeView::Group>> VLDRectShapeAttributeView::buildAttributeGroupViews() {
    return std::vector<Group>{
        {lockSpaceBar.get(), lockControl.get(), lockTitle.get(), interactionControl.get()},
        {sendSpaceBar.get(), sendControl.get()},
        {flipSpaceBar.get(), flipControl.get(), orientButton.get()},
        {snapSpaceBar.get(), snapButton.get()}};
}
