/*
 * Runs the life of a floating panel around its window: opening starts the main window observers,
 * takes the front document and queues a refresh, and closing reverses this. Showing, toggling,
 * changing form and attaching to a host window all pass through the same few open and close
 * methods, so their order matters. Length conversions go through the shared fine scale, while the
 * application, the main window's document and panel visibility are reached through hooks that may
 * be absent.
 */
#include "panels/VLDPanel.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/HookSlot.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "panels/MainWindowDocumentHooks.h"
#include "panels/SharedPanelVisibleHooks.h"
#include "panels/VLDFineScaleView.h"
#include "panels/VLDOptionButton.h"
#include "panels/VLDPropertyDragView.h"
#include "panels/VLDRollupView.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Locale.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/WindowNotifications.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::string_view kFullFormName = "Normal";
constexpr std::string_view kMiniFormName = "Mini";
// The main menu's Tools menu, whose submenu holds the panels' items.
constexpr std::int64_t kPanelsMenuTag = 600000;

HookSlot<SharedPanelVisibleHooks> sharedPanelVisibleHooksSlot;
HookSlot<MainWindowDocumentHooks> mainWindowDocumentHooksSlot;

} // namespace

VLDPanel::VLDPanel() : scale(platform::make<VLDFineScale>()) {
    // The option buttons belong to the window's layout, which is built before the window loads.
    installOptionButtons();
}

VLDPanel::~VLDPanel() {
    // The observer callbacks capture this, so none may outlive the panel.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool VLDPanel::sharedPanelVisible() {
    const SharedPanelVisibleHooks* hooks = sharedPanelVisibleHooksSlot.installed();
    return hooks && hooks->sharedPanelVisible();
}

void installSharedPanelVisibleHooks(SharedPanelVisibleHooks* hooks) {
    sharedPanelVisibleHooksSlot.install(hooks);
}

VLDDocument* VLDPanel::mainWindowDocument() {
    const MainWindowDocumentHooks* hooks = mainWindowDocumentHooksSlot.installed();
    return hooks ? hooks->mainWindowDocument() : nullptr;
}

void installMainWindowDocumentHooks(MainWindowDocumentHooks* hooks) {
    mainWindowDocumentHooksSlot.install(hooks);
}

std::optional<std::string> VLDPanel::nameWithPanelForm(std::int32_t form) {
    if (form == kPanelFormFull)
        return std::string(kFullFormName);
    if (form == kPanelFormMini)
        return std::string(kMiniFormName);
    return std::nullopt;
}

std::int32_t VLDPanel::panelFormWithName(std::string_view name) {
    return name == kMiniFormName ? kPanelFormMini : kPanelFormFull;
}

std::int64_t VLDPanel::panelMenuTopTag() const {
    return kPanelsMenuTag;
}

void VLDPanel::useLocaleLengthUnits(int metricPrecision, int pointPrecision) {
    const bool metric = platform::Locale::current()->usesMetricSystem();
    scale->setUnitsFineScale(metric ? VLDUnits::mm() : VLDUnits::points());
    scale->setPrecisionFineScale(metric ? metricPrecision : pointPrecision);
    scale->setPrecisionUsed(true);
}

void VLDPanel::setHoldoffSync(bool hold) {
    // The panel's own flag is set even when the inspected view is missing or of another class;
    // only the forwarding is skipped then.
    holdoff = hold;
    if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView()))
        view->setHoldOffColorSync(hold);
}

void VLDPanel::setFineScale(platform::Ref<VLDFineScale> fineScale) {
    // Null is ignored, so the scale made in the constructor is never replaced by nothing and the
    // conversions can use it unchecked.
    if (fineScale)
        scale = std::move(fineScale);
}

double VLDPanel::scaleToTargetUnits(double points) const {
    // With a unit of 72 points, 144 points show as 2, and scaleFromTargetUnits turns 2 back into
    // 144.
    return points / VLDUnits::unitToPointsConversionFactorForIndex(scale->unitsFineScale()->units());
}

double VLDPanel::scaleFromTargetUnits(double value) const {
    return value * VLDUnits::unitToPointsConversionFactorForIndex(scale->unitsFineScale()->units());
}

std::optional<double> VLDPanel::typedLengthFromTargetUnits(double value) const {
    const double points = scaleFromTargetUnits(value);
    // Tested before the clamp, which would let a NaN through and turn infinity into the limit. A
    // finite entry of 2000 units at 72 points each is 144000 points and comes back as 100000.
    if (!std::isfinite(points))
        return std::nullopt;
    return std::clamp(points, -kTypedLengthLimit, kTypedLengthLimit);
}

const platform::NumberFormatter& VLDPanel::panelTargetFormatter() const {
    return scale->precisionFormatter();
}

const platform::NumberFormatter& VLDPanel::panelTargetPercentFormatter() const {
    return scale->percentFormatter();
}

const platform::NumberFormatter& VLDPanel::panelTargetAngleFormatter() const {
    return scale->angleFormatter();
}

platform::Ref<VLDScale> VLDPanel::panelTargetScale() const {
    const VLDDocument* document = inspectingDocument();
    const VLDLayer* layer = document ? document->activeLayer() : nullptr;
    // The fallback is a new object on each call, so changing it reaches no layer.
    return layer && layer->vldScale() ? layer->vldScale() : platform::make<VLDScale>();
}

void VLDPanel::queueSyncPanel() {
    enqueueDeferredPanelSync(this, kSyncPanel);
}

void VLDPanel::performDeferredSync(std::string_view selector) {
    if (selector == kSyncPanel)
        syncPanel();
}

platform::UndoManager* VLDPanel::undoManager() const {
    const VLDDocument* document = inspectingDocument();
    return document ? document->undoManager() : nullptr;
}

void VLDPanel::setMainWindow() {
    // The document is switched even while the window is hidden or not yet loaded; only the refresh
    // waits for a window that shows.
    setInspectingDocument(mainWindowDocument());
    if (windowHasLoaded() && isWindowVisible())
        queueSyncPanel();
}

void VLDPanel::addObservers() {
    // Showing a panel that is already open comes here again; without this test each main window
    // change would be handled twice.
    if (observing)
        return;
    observing = true;
    if (!inspectingDocument())
        setInspectingDocument(mainWindowDocument());
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::kWindowDidBecomeMainNotification, nullptr,
                       [this](const platform::Notification&) { setMainWindow(); });
    center.addObserver(this, platform::kWindowDidResignMainNotification, nullptr,
                       [this](const platform::Notification&) { setMainWindow(); });
}

void VLDPanel::removeObservers() {
    // Cleared so that the next opening registers again. Dropping the target as well keeps a closed
    // panel from holding on to the value it last showed.
    observing = false;
    setPanelTarget(nullptr);
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.removeObserver(this, platform::kWindowDidBecomeMainNotification, nullptr);
    center.removeObserver(this, platform::kWindowDidResignMainNotification, nullptr);
}

void VLDPanel::setShowPanelForWindowOpen(bool open) {
    if (open) {
        addObservers();
        // Needed besides addObservers, which returns early when already observing and otherwise
        // keeps a document that is already set.
        setInspectingDocument(mainWindowDocument());
        queueSyncPanel();
        setMenuItemState(true);
        if (rollup && !hijacked())
            rollup->beginTracking();
        if (fineView)
            fineView->invalidate();
        if (dragView)
            dragView->libAcceptPropertyDragChange();
        return;
    }
    if (rollup)
        rollup->stopTracking();
    removeObservers();
    setInspectingDocument(nullptr);
    setMenuItemState(false);
}

void VLDPanel::showVLDPanel() {
    handRolled();
    // Passing a sender marks this as the user's request, so showWindow unfurls a fully rolled-up
    // panel. attachTo passes null and skips that step.
    showWindow(this);
    if (windowHasLoaded())
        setShowPanelForWindowOpen(true);
}

void VLDPanel::togglePanel() {
    if (isWindowVisible()) {
        // The closing work runs before the window is hidden, as in closePanelWindow.
        windowWillClose();
        window()->orderOut();
        return;
    }
    showVLDPanel();
}

void VLDPanel::windowWillClose() {
    setShowPanelForWindowOpen(false);
    // A panel closed while attached goes back to its old frame (and stays closed).
    if (VLDWindowController* controller = hijacker())
        detachFrom(*controller);
    recordPanelStates();
}

void VLDPanel::recordPanelStates() {
    // Which panels are open, and where, is kept for the next start (recorded a moment later, once).
    if (VLDAppHooks* app = appHooks())
        app->recordPanelStates();
}

void VLDPanel::windowDidMove() {
    // Moves made while the window is hidden, such as placing it before it shows, are not recorded.
    if (isWindowVisible())
        recordPanelStates();
}

void VLDPanel::closePanelWindow() {
    if (!window() || !isWindowVisible())
        return;
    windowWillClose();
    window()->orderOut();
}

void VLDPanel::recordPanelForm(std::string_view formKey) const {
    if (VLDAppHooks* app = appHooks())
        app->recordPanelState(platform::PlistValue::string(nameWithPanelForm(panelForm()).value_or("Normal")),
                              formKey);
}

void VLDPanel::headerHelpAction() const {
    if (const std::string_view anchor = headerHelpAnchor(); !anchor.empty())
        openHelpAnchor(std::string(anchor));
}

void VLDPanel::changeForm() {
    VLDPanel* other = otherController();
    if (!other || other == this || !window())
        return;
    // Read before closing, because closing an attached panel detaches it and puts its old frame
    // back.
    const platform::Rect frame = window()->frame();
    closePanelWindow();
    other->registerForm();
    if (!other->loadWindow())
        return;
    // Comes before the frame is read, since it can change the window's height and the height
    // decides the new origin.
    other->repositionControlSet();
    // The two forms differ in height: the top-left corner stays where it was.
    platform::Rect placed = other->window()->frame();
    // The y axis runs upward, so the top edge is origin plus height. An old frame at y 300 and 400
    // high has its top at 700; a form 150 high is then placed at y 550.
    placed.origin = {frame.origin.x, frame.origin.y + frame.size.height - placed.size.height};
    other->window()->setFrame(placed, false);
    if (currentDividerSlot() != kNotFound)
        other->rollupWithHeight(other->heightWithDividerSlot(currentDividerSlot()));
    other->showVLDPanel();
    if (other->fineView)
        other->fineView->invalidate();
    if (other->dragView)
        other->dragView->invalidate();
    queueSyncPanel();
}

void VLDPanel::attachTo(VLDWindowController& controller, platform::Point point) {
    if (!window())
        return;
    // Unfurled before the frame is saved, so that detaching brings back the full height and not a
    // rolled-up one.
    unfurl();
    if (rollup)
        rollup->hostPanelBeingHijacked();
    frameBeforeAttach = window()->frame();
    attachPoint = point;
    attachedTo = &controller;
    // Must be noted before the window is shown below, or a hidden panel would count as visible and
    // stay open after detaching.
    shownWhenAttached = isWindowVisible();
    // Shown first: showing an unplaced window places it, and the attach point is where it belongs.
    if (!shownWhenAttached)
        showWindow(nullptr);
    window()->orderFront();
    positionAtAttachPoint();
    if (rollup)
        rollup->stopTracking();
}

void VLDPanel::positionAtAttachPoint() {
    if (!attachedTo || !attachedTo->window() || !window())
        return;
    const platform::Rect host = attachedTo->window()->frame();
    platform::Rect frame = window()->frame();
    // The offset is measured from the host's top-left corner, negative y being lower. A host at y
    // 200 and 500 high has its top at 700; an offset of -30 puts the panel's top at 670, and a
    // panel 250 high at y 420.
    const double top = platform::maxY(host) + attachPoint.y;
    frame.origin = {host.origin.x + attachPoint.x, top - frame.size.height};
    window()->setFrame(frame, true);
}

void VLDPanel::detachFrom(VLDWindowController&) {
    // Cleared first because closePanelWindow below calls windowWillClose, which detaches any panel
    // that still has a host; with the pointer gone that second pass does not come back here.
    attachedTo = nullptr;
    attachPoint = {};
    if (window())
        window()->setFrame(frameBeforeAttach, shownWhenAttached);
    if (shownWhenAttached) {
        if (rollup)
            rollup->beginTracking();
    } else {
        closePanelWindow();
    }
}

void VLDPanel::showWindow(const void* sender) {
    if (sender && windowHasLoaded() && fullyRolledup())
        unfurl();
    VLDWindowController::showWindow(sender);
    if (windowHasLoaded())
        recordPanelStates();
}

void VLDPanel::windowDidLoad() {
    VLDWindowController::windowDidLoad();
    positionPanel();
    // Taken after placing but before initRollupState, which may cut the window; later, the
    // rolled-up height would pass for the full one.
    fullSize = window() ? window()->frame().size : platform::Size{};
    installFineScaleView();
    installPropertyDragView();
    installRollupIcon();
    initRollupState();
    setMainWindow();
    // setMainWindow queues a refresh only for a visible window, so the first one is requested here
    // in any case. If both are queued, the panel still refreshes once.
    queueSyncPanel();
}

void VLDPanel::setMenuItemState(bool on) const {
    const platform::Ref<platform::Menu>& bar = platform::Menu::mainMenu();
    if (!bar || panelMenuItemTag() == 0)
        return;
    // The search goes from the top menu's item, through the nested submenu if the panel names one,
    // to the panel's own item. A tag not found at any level leaves the menu as it is.
    platform::MenuItem* menu = bar->itemWithTag(panelMenuTopTag());
    if (menu && menu->submenu() && panelMenuSubmenuTag() != 0)
        menu = menu->submenu()->itemWithTag(panelMenuSubmenuTag());
    platform::MenuItem* item =
        menu && menu->submenu() ? menu->submenu()->itemWithTag(panelMenuItemTag()) : nullptr;
    if (item)
        item->setState(on ? platform::ControlState::on : platform::ControlState::off);
}
