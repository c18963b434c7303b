#include "panels/VLDBezierAttributeView.h"

#include "canvas/ArrangeMenuCommands.h"
#include "canvas/VLDDocumentView.h"
#include "panels/VLDAttributeBarCells.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Menu.h"

#include <array>

using platform::Rect;
using platform::Ref;

namespace {

// The controls sit 3 points below the bar's top, 20 points high.
constexpr double kControlTop = 3;
constexpr double kControlHeight = 20;
constexpr double kSegmentWidth = 40;
constexpr double kSpaceBarWidth = 6;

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

Rect controlFrame(double x, double width) {
    return platform::makeRect(x, kControlTop, width, kControlHeight);
}

} // namespace

VLDBezierAttributeView::VLDBezierAttributeView(const Rect& frame) : VLDAttributeView(frame) {
    initAttributeView();
}

void VLDBezierAttributeView::initAttributeView() {
    VLDAttributeView::initAttributeView();
    double x = 8;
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
    for (const Ref<platform::View>& control :
         {Ref<platform::View>(sendSpaceBar), Ref<platform::View>(sendControl),
          Ref<platform::View>(flipSpaceBar), Ref<platform::View>(flipControl),
          Ref<platform::View>(orientButton)})
        addSubview(control);
}

void VLDBezierAttributeView::setController(VLDDocumentWindowController* controller, VLDDocument* document,
                                           VLDDocumentView* view) {
    VLDAttributeView::setController(controller, document, view);
    buildOrientBezActionMenu();
    orientButton->setWillPopUp([this] { orientMenuPoppingUp(); });
}

void VLDBezierAttributeView::cleanControllerTriad() {
    orientButton->setWillPopUp(nullptr);
    VLDAttributeView::cleanControllerTriad();
    sendControl->cleanAndDeactivate();
    flipControl->cleanAndDeactivate();
    orientButton->cleanAndDeactivate();
}

void VLDBezierAttributeView::setWindowIsMain(bool main) {
    VLDAttributeView::setWindowIsMain(main);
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

void VLDBezierAttributeView::syncAttributesView() {
    loadSendButtons();
    orientButton->popUp().selectItemAtIndex(0);
    VLDAttributeView::syncAttributesView();
}

std::optional<std::vector<VLDAttributeView::Group>> VLDBezierAttributeView::buildAttributeGroupViews() {
    return std::vector<Group>{{sendSpaceBar.get(), sendControl.get()},
                              {flipSpaceBar.get(), flipControl.get(), orientButton.get()}};
}
