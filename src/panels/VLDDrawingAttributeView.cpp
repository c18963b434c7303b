/*
 * Lays out the attribute bar for a drawing's rulers, grids, snapping, snap sound and scale, and
 * passes each click on to the object that holds the setting: the grid pair, a menu command or the
 * shared scale panel. The bar is then refreshed from those objects by syncAttributesView, mostly
 * through the deferred panel sync. Grid and snap changes are also posted as a notification that
 * each bar observes, whichever drawing it came from. The pop-ups start empty, and setController
 * must fill them before a sync can select anything in them.
 */
#include "panels/VLDDrawingAttributeView.h"

#include "attributes/VLDAttributePlists.h"
#include "canvas/MainMenuItems.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ToggleCommands.h"
#include "canvas/grids/VLDGrid.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDSoundsMenu.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDGridPanel.h"
#include "panels/VLDScalePanel.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDMenuTags.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/Alert.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"

#include <algorithm>

using platform::Rect;
using platform::Ref;

namespace {

constexpr double kCheckBoxWidth = 18;
// Width of one segment. A segmented control takes a multiple of it, so the six snap segments need
// 6 * 40 = 240.
constexpr double kDrawingSegmentWidth = 40;
constexpr double kDrawingPopUpWidth = 90;
constexpr double kDrawingSpaceBarWidth = 6;

// The panel-state keys under which the snapping switches are kept for new drawings.
constexpr std::string_view kSnapVerticesKey = "SnapVertices";
constexpr std::string_view kSnapGuidelinesKey = "SnapGuidelines";
constexpr std::string_view kSoftSnapKey = "SoftSnap";
constexpr std::string_view kSnapDrawingKey = "SnapDrawing";

Ref<VLDAttributeBarLabel> label(const char* text) {
    return platform::make<VLDAttributeBarLabel>(Rect{}, localizedAppString(text));
}

// One switch goes to two places under the same key: the application's setting for new drawings and
// the recorded panel state. Without application hooks neither is written, while the change to the
// current drawing stands.
void storeSnapDefault(std::string_view key, bool on) {
    if (VLDAppHooks* app = appHooks()) {
        app->setNewDocumentSnap(key, on);
        app->recordPanelState(yesNoPropertyValue(on), key);
    }
}

} // namespace

VLDDrawingAttributeView::VLDDrawingAttributeView(const Rect& frame) : VLDAttributeView(frame) {
    // The callback holds this as a plain pointer, so it must not run once the view is gone.
    const auto segments = [this](std::vector<std::string> labels,
                                 void (VLDDrawingAttributeView::*action)(VLDAttributedSegControl&)) {
        return platform::make<VLDAttributedSegControl>(
            Rect{}, std::move(labels), [this, action](VLDAttributedSegControl& c) { (this->*action)(c); });
    };
    // A check box hands itself over as a segmented control, so its actions have the same signature
    // as the others. Its state is segment 0, which is what syncAttributesView sets.
    const auto checkBox = [this](void (VLDDrawingAttributeView::*action)(VLDAttributedSegControl&)) {
        return platform::make<VLDAttributedButtonCell>(
            Rect{}, [this, action](VLDAttributedSegControl& c) { (this->*action)(c); });
    };
    showRulers = checkBox(&VLDDrawingAttributeView::showRulersAVBezierAction);
    rulersTitle = label("Rulers");
    gridsSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    gridsTitle = label("Grids");
    gridsShow = segments({"Major", "Minor"}, &VLDDrawingAttributeView::gridsShowAVDrawingAction);
    gridAbove = checkBox(&VLDDrawingAttributeView::gridAboveDrawingAction);
    gridsAboveTitle = label("Above");
    linkRulers = checkBox(&VLDDrawingAttributeView::linkRulersAVBezierAction);
    gridsLinkTitle = label("Link");
    snapSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    snapTitle = label("Snap");
    // The order of the labels fixes the segment numbers. snapDrawingAVAction and
    // syncAttributesView address them as snapMajor, snapMinor and so on, so a label moved here
    // must move there too.
    snap = segments({"Major", "Minor", "Ends", "Guides", "Soft", "Draw"},
                    &VLDDrawingAttributeView::snapDrawingAVAction);
    snapSound = platform::make<VLDPopupSegButton>(Rect{});
    scaleSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    scaleTitle = label("Scale");
    scale = platform::make<VLDPopupSegButton>(Rect{});
    units = platform::make<VLDPopupSegButton>(Rect{});

    // Each call returns the x for the next control, so the order of the calls is the order along
    // the bar. A control put in between shifts those after it.
    double x = 8;
    x = placeControl(*showRulers, x, kCheckBoxWidth, 0);
    x = placeControl(*rulersTitle, x, 36, 6);
    x = placeControl(*gridsSpaceBar, x, kDrawingSpaceBarWidth, 2);
    x = placeControl(*gridsTitle, x, 30, 2);
    x = placeControl(*gridsShow, x, 2 * kDrawingSegmentWidth, 6);
    x = placeControl(*gridAbove, x, kCheckBoxWidth, 0);
    x = placeControl(*gridsAboveTitle, x, 36, 4);
    x = placeControl(*linkRulers, x, kCheckBoxWidth, 0);
    x = placeControl(*gridsLinkTitle, x, 28, 6);
    x = placeControl(*snapSpaceBar, x, kDrawingSpaceBarWidth, 2);
    x = placeControl(*snapTitle, x, 28, 2);
    x = placeControl(*snap, x, 6 * kDrawingSegmentWidth, 6);
    x = placeControl(*snapSound, x, kDrawingPopUpWidth, 8);
    x = placeControl(*scaleSpaceBar, x, kDrawingSpaceBarWidth, 2);
    x = placeControl(*scaleTitle, x, 32, 2);
    x = placeControl(*scale, x, kDrawingPopUpWidth, 4);
    placeControl(*units, x, kDrawingPopUpWidth, 0);
    // Comes last, when every control exists. As it is called from the constructor, this class's
    // version runs even if a derived class has its own.
    initAttributeView();
}

VLDDrawingAttributeView::~VLDDrawingAttributeView() {
    // The observer's callback holds a plain pointer to this view, so it must be gone before the
    // view is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void VLDDrawingAttributeView::initAttributeView() {
    VLDAttributeView::initAttributeView();
    // From any drawing: a grid changed in one window shows in the bar of every window.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, VLDGridPanel::kGridDidChangeNotification, nullptr,
        [this](const platform::Notification&) { updateDrawingAttributeView(); });
}

// Filling the menus here, not in the constructor, means that they are read afresh each time the
// bar is given a controller.
void VLDDrawingAttributeView::setController(VLDDocumentWindowController* controller, VLDDocument* document,
                                            VLDDocumentView* view) {
    VLDAttributeView::setController(controller, document, view);
    fillSoundsMenu();
    fillScaleMenus();
}

// Both lists feed cleanControllerTriad and setWindowIsMain. A control left out of them would
// neither be deactivated nor follow the window's main state.
std::vector<VLDAttributedSegControl*> VLDDrawingAttributeView::segmentedControls() const {
    return {showRulers.get(), gridsShow.get(), linkRulers.get(), gridAbove.get(), snap.get()};
}

std::vector<VLDPopupSegButton*> VLDDrawingAttributeView::popUpButtons() const {
    return {snapSound.get(), scale.get(), units.get()};
}

void VLDDrawingAttributeView::cleanControllerTriad() {
    // Observing ends first, so that a grid change can no longer queue a refresh for a bar being
    // taken down.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    VLDAttributeView::cleanControllerTriad();
    deactivateControls(segmentedControls(), popUpButtons());
}

void VLDDrawingAttributeView::setWindowIsMain(bool main) {
    VLDAttributeView::setWindowIsMain(main);
    setControlsWindowIsMain(main, segmentedControls(), popUpButtons());
}

// The titles are gathered before the menu is touched, so a failure leaves the old items in place.
// An alert appears only if the failure came with an error.
void VLDDrawingAttributeView::fillSoundsMenu() {
    std::vector<std::string> titles;
    Ref<const platform::ErrorInfo> error;
    if (!soundsMenuTitles(systemSoundsFolder(), userSoundsFolder(), &titles, &error)) {
        if (error)
            platform::Alert::alertWithError(*error)->runModal();
        return;
    }
    platform::Menu& menu = snapSound->menu();
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    // The menu item is ignored: snapSoundAVAction reads the selected title from the pop-up, so the
    // selection must have moved before this runs.
    const auto choose = [this](platform::MenuItem&) { snapSoundAVAction(*snapSound); };
    // "None" is put in whatever the folders hold, as syncAttributesView falls back on it for a
    // sound that is not listed.
    menu.addItem(snapSound->itemWithAction(localizedNoneString(), 0, choose));
    menu.addItem(platform::MenuItem::separatorItem());
    for (std::string& title : titles)
        menu.addItem(snapSound->itemWithAction(std::move(title), 0, choose));
}

void VLDDrawingAttributeView::fillScaleMenus() {
    platform::Menu& scales = scale->menu();
    scales.removeAllItems();
    const auto chooseScale = [this](platform::MenuItem&) { scaleAVAction(*scale); };
    const std::vector<std::string> names = VLDScale::namesOfAllScales();
    const std::string other = VLDScale::nameForUnnamedScale();
    // The separator takes a place in the menu, so positions after it no longer match those in
    // names. With "Other" at 0, names[1] becomes item 2. That is why items are found by title and
    // not by index.
    for (std::size_t i = 0; i < names.size(); ++i) {
        scales.addItem(scale->itemWithAction(names[i], 0, chooseScale));
        // "Other" stands apart from the named factors after it.
        if (names[i] == other && i + 1 < names.size())
            scales.addItem(platform::MenuItem::separatorItem());
    }
    platform::Menu& unitItems = units->menu();
    unitItems.removeAllItems();
    const auto chooseUnits = [this](platform::MenuItem&) { unitsAVAction(*units); };
    for (const std::string& name : VLDUnits::namesOfAllUnits())
        unitItems.addItem(units->itemWithAction(name, 0, chooseUnits));
}

// Null without a drawing, and also when the drawing's pair is not a VLDGridPair. Callers must test
// the result.
VLDGridPair* VLDDrawingAttributeView::gridPair() const {
    return graphicDocument() ? dynamic_cast<VLDGridPair*>(graphicDocument()->gridPair()) : nullptr;
}

// Only queues the refresh. An action that wants it at once follows with flushDeferredPanelSync, as
// scaleAVAction does.
void VLDDrawingAttributeView::updateDrawingAttributeView() {
    enqueueDeferredPanelSync(this, kSyncAttributesView);
}

// The order matters: posting lets every observing bar queue its refresh, the flush then carries
// them out, and last the drawing is marked for redisplay.
void VLDDrawingAttributeView::gridDidChange() {
    platform::NotificationCenter::defaultCenter().postNotificationName(
        VLDGridPanel::kGridDidChangeNotification, graphicDocument());
    flushDeferredPanelSync();
    if (VLDDocumentView* view = graphicView())
        view->setNeedsDisplay(true);
}

// If the menu item is missing or does not validate, the rulers stay as they are.
void VLDDrawingAttributeView::showRulersAVBezierAction(VLDAttributedSegControl&) {
    // The main menu's Rulers item flips the drawing's rulers, re-syncs the bar and flushes the queue.
    if (platform::MenuItem* rulers = mainMenuItemWithTag(kRulersItemTag); rulers && rulers->validate())
        rulers->performAction();
    flushDeferredPanelSync();
}

// Segments 0 and 1 are "Major" and "Minor" as labelled in the constructor. Any other number, or a
// missing view, toggles nothing.
void VLDDrawingAttributeView::gridsShowAVDrawingAction(VLDAttributedSegControl& control) {
    const int segment = control.selectedSegment();
    if (VLDDocumentView* view = graphicView(); view && segment == 0)
        ToggleCommands(*view).showsMajorGridMenuAction();
    else if (view && segment == 1)
        ToggleCommands(*view).showsMinorGridMenuAction();
    flushDeferredPanelSync();
}

void VLDDrawingAttributeView::gridAboveDrawingAction(VLDAttributedSegControl&) {
    if (VLDGridPair* pair = gridPair()) {
        // The new value comes from the major grid alone and is written to both, which brings
        // differing grids into step: with major off and minor on, one click turns both on.
        const bool above = !pair->majorGrid()->gridAboveGraphics();
        pair->majorGrid()->setGridAboveGraphics(above);
        pair->minorGrid()->setGridAboveGraphics(above);
        if (above && graphicController() && graphicController()->graphicRuler())
            graphicController()->graphicRuler()->linkGrid();
    }
    gridDidChange();
}

void VLDDrawingAttributeView::linkRulersAVBezierAction(VLDAttributedSegControl&) {
    if (VLDGridPair* pair = gridPair()) {
        // Major decides for both grids here too. Turning the link on also has the ruler link the
        // grid at once; turning it off only clears the two flags.
        const bool link = !pair->majorGrid()->linkGridToRulers();
        pair->majorGrid()->setLinkGridToRulers(link);
        pair->minorGrid()->setLinkGridToRulers(link);
        if (link && graphicController() && graphicController()->graphicRuler())
            graphicController()->graphicRuler()->linkGrid();
    }
    gridDidChange();
}

// Snapping to grids and snapping to ends or guides exclude each other. Major and minor may be on
// together, and so may ends and guides; soft and draw are switched independently of the rest.
void VLDDrawingAttributeView::snapDrawingAVAction(VLDAttributedSegControl& control) {
    VLDGridPair* pair = gridPair();
    const int segment = control.selectedSegment();
    if (pair) {
        VLDGrid& major = *pair->majorGrid();
        VLDGrid& minor = *pair->minorGrid();
        const auto gridsOff = [&] {
            major.setSnapsToGrid(false);
            minor.setSnapsToGrid(false);
        };
        switch (segment) {
        case snapMajor:
        case snapMinor: {
            VLDGrid& grid = segment == snapMajor ? major : minor;
            // The ends and guides are cleared whichever way the grid is toggled. With ends on and
            // major off, a click on "Major" leaves major as the one that snaps.
            grid.setSnapsToGrid(!grid.snapsToGrid());
            pair->setSnapGuidelines(false);
            pair->setSnapEnds(false);
            break;
        }
        case snapVertices:
            pair->setSnapEnds(!pair->snapEnds());
            // The grids are turned off only when ends come on. Switching ends off does not bring
            // back a grid that snapped before.
            if (pair->snapEnds())
                gridsOff();
            storeSnapDefault(kSnapVerticesKey, pair->snapEnds());
            break;
        case snapGuidelines:
            // Not a plain toggle: going off also clears the guides layer flag, while going on
            // leaves that flag alone and stops both grids from snapping.
            if (pair->snapGuidelines()) {
                pair->setSnapGuidelines(false);
                pair->setGuidesLayer(false);
            } else {
                pair->setSnapGuidelines(true);
                gridsOff();
            }
            storeSnapDefault(kSnapGuidelinesKey, pair->snapGuidelines());
            if (VLDDocumentView* view = graphicView())
                view->queueUpdateOnScreenGraphics();
            break;
        case snapSoft:
            // Flips the stored switch without looking at the grids; syncAttributesView decides
            // whether the segment is enabled and shown as on.
            pair->setSoftSnap(!pair->softSnap());
            storeSnapDefault(kSoftSnapKey, pair->softSnap());
            break;
        case snapDrawing:
            pair->setSnapDrawing(!pair->snapDrawing());
            storeSnapDefault(kSnapDrawingKey, pair->snapDrawing());
            break;
        default:
            break;
        }
    }
    // The same post and flush as in gridDidChange, but without its redisplay. The guides case
    // above has already asked the view for its own update.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        VLDGridPanel::kGridDidChangeNotification, graphicDocument());
    flushDeferredPanelSync();
}

void VLDDrawingAttributeView::snapSoundAVAction(VLDPopupSegButton& popup) {
    if (VLDGridPair* pair = gridPair()) {
        const std::string title = popup.popUp().titleOfSelectedItem();
        // The sound is loaded only when the title differs from the stored one, yet it is played
        // either way, so choosing the current sound again lets the user hear it.
        if (title != pair->snapSound()) {
            pair->setSnapSound(title);
            pair->loadSnapSound();
        }
        pair->playSnapSound();
    }
    flushDeferredPanelSync();
}

namespace {

// The scale panel pointed at the drawing and its active layer's scale, as its own controls would be.
VLDScalePanel* scalePanelFor(VLDDocument* document) {
    // Null unless the drawing has an active layer with a scale. The panel is the shared one, so it
    // stays pointed at this drawing after the action is done.
    if (!document || !document->activeLayer() || !document->activeLayer()->vldScale())
        return nullptr;
    VLDScalePanel& panel = VLDScalePanel::sharedPanelController();
    panel.setInspectingDocument(document);
    panel.setPanelTarget(document->activeLayer()->vldScale());
    return &panel;
}

} // namespace

void VLDDrawingAttributeView::scaleAVAction(VLDPopupSegButton& popup) {
    if (VLDScalePanel* panel = scalePanelFor(graphicDocument()))
        panel->scalePopUpAction(popup.popUp().titleOfSelectedItem());
    // The bar's refresh is queued here even if no panel was found, so that the pop-up goes back to
    // the scale the layer really has.
    updateDrawingAttributeView();
    flushDeferredPanelSync();
}

void VLDDrawingAttributeView::unitsAVAction(VLDPopupSegButton& popup) {
    if (VLDScalePanel* panel = scalePanelFor(graphicDocument()))
        panel->unitsPopUpAction(popup.popUp().titleOfSelectedItem());
    flushDeferredPanelSync();
}

namespace {

// Selects the item titled title; false when the pop-up has none.
bool selectTitle(VLDPopupSegButton& popup, const std::string& title) {
    // Separators are skipped, so that an empty title, which the units lookup may pass, cannot
    // select one. The first match wins, and without a match the present selection stays.
    for (std::size_t i = 0; i < popup.popUp().numberOfItems(); ++i)
        if (const platform::MenuItem* item = popup.popUp().itemAtIndex(i);
            !item->isSeparatorItem() && item->title() == title) {
            popup.popUp().selectItemAtIndex(i);
            popup.setNeedsDisplay(true);
            return true;
        }
    return false;
}

} // namespace

// Only reads the model and sets the controls. Without a controller the rulers box shows off;
// without a grid pair or a layer scale the controls that depend on it keep what they last showed.
void VLDDrawingAttributeView::syncAttributesView() {
    const VLDDocumentWindowController* controller = graphicController();
    showRulers->setSelected(
        controller && controller->graphicRuler() && controller->graphicRuler()->isRulerOn(), 0);
    if (const VLDGridPair* pair = gridPair()) {
        const VLDGrid& major = *pair->majorGrid();
        const VLDGrid& minor = *pair->minorGrid();
        gridsShow->setSelected(major.showsGrid(), 0);
        gridsShow->setSelected(minor.showsGrid(), 1);
        // Reading the major grid is enough for this box and the next, since their actions write
        // the same value to both grids.
        linkRulers->setSelected(major.linkGridToRulers(), 0);
        gridAbove->setSelected(major.gridAboveGraphics(), 0);
        snap->setSelected(major.snapsToGrid(), snapMajor);
        snap->setSelected(minor.snapsToGrid(), snapMinor);
        snap->setSelected(pair->snapEnds(), snapVertices);
        snap->setSelected(pair->snapGuidelines(), snapGuidelines);
        snap->setSelected(pair->snapDrawing(), snapDrawing);
        // Soft snap only softens snapping to a grid.
        const bool gridSnaps = major.snapsToGrid() || minor.snapsToGrid();
        // With neither grid snapping, the segment is disabled and shown as off, but the pair's own
        // switch is not cleared. A soft snap that was on therefore shows again as soon as either
        // grid snaps.
        snap->setEnabled(gridSnaps, snapSoft);
        snap->setSelected(gridSnaps && pair->softSnap(), snapSoft);
        // A sound no longer offered shows as "None"; the drawing keeps its name until a sound is chosen.
        const std::string sound =
            pair->snapSound().empty() ? localizedNoneString() : localizedAppString(pair->snapSound());
        if (!selectTitle(*snapSound, sound))
            selectTitle(*snapSound, localizedNoneString());
    }
    if (const VLDDocument* document = graphicDocument();
        document && document->activeLayer() && document->activeLayer()->vldScale()) {
        const VLDScale& layerScale = *document->activeLayer()->vldScale();
        // The result is not used here or for the units: a name missing from the menu leaves the
        // earlier choice showing.
        selectTitle(*scale, VLDScale::nameFromScale(layerScale.scaleScale()));
        selectTitle(*units, VLDUnits::unitNameFromIndex(layerScale.units()->units(), true).value_or(""));
    }
    VLDAttributeView::syncAttributesView();
}

std::optional<std::vector<VLDAttributeView::Group>> VLDDrawingAttributeView::buildAttributeGroupViews() {
    // The groups and their members follow the order in which the constructor places them, and each
    // group after the first opens with its space bar. A control added there needs a place in a
    // group here.
    return std::vector<Group>{{showRulers.get(), rulersTitle.get()},
                              {gridsSpaceBar.get(), gridsTitle.get(), gridsShow.get(), gridAbove.get(),
                               gridsAboveTitle.get(), linkRulers.get(), gridsLinkTitle.get()},
                              {snapSpaceBar.get(), snapTitle.get(), snap.get(), snapSound.get()},
                              {scaleSpaceBar.get(), scaleTitle.get(), scale.get(), units.get()}};
}
