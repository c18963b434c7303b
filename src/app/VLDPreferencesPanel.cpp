/*
 * Runs the preferences window: it toggles the window, hosts one parameter panel at a time inside
 * it, keeps the option pop-ups in step with the settings and opens the sheets for cursors,
 * trackpad, text bubbles and theme. Opening puts away the visible parameter panels and closing
 * brings them back, with panelOnStates set in between. Hosting goes through setHijackedPanel,
 * which releases the old panel, resizes the window and attaches the new one. Option actions turn a
 * shown title into a code, store it and record it, and syncPreferences refreshes what the window
 * shows.
 */
#include "app/VLDPreferencesPanel.h"

#include "app/VLDAppDelegate.h"
#include "app/VLDPrefList.h"
#include "app/VLDPrefToolbarDelegate.h"
#include "app/VLDSettingsSheets.h"
#include "app/VLDShellDocuments.h"
#include "app/VLDUIThemeController.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/SelectCommands.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGroupEdit.h"
#include "panels/VLDDashFunctions.h"
#include "panels/VLDPanel.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDStylePanel.h"
#include "preferences/VLDCopyPastePref.h"
#include "preferences/VLDCopyPasteSpec.h"
#include "preferences/VLDMenuKeys.h"
#include "preferences/VLDStateValues.h"
#include "preferences/VLDTxtBubblesPrefController.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/Alert.h"
#include "platform/ColorList.h"
#include "platform/FileLocations.h"
#include "platform/Menu.h"
#include "platform/Screen.h"
#include "platform/UserDefaults.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <system_error>

using platform::PlistValue;

namespace {

// The menu item that opens and closes the window.
constexpr std::int64_t kPreferencesMenuItemTag = 102000;
// resolveResetFolder accepts only a folder with exactly this last name, so a change here must
// match the folder that applicationSupportFolder returns, or the reset will keep the user files.
constexpr std::string_view kSupportFolderName = "Velonmar 8";
// How many of the files going the reset's alert names before it counts the rest.
constexpr std::size_t kListedResetFiles = 12;

std::string localized(std::string_view text) {
    return localizedAppString(text);
}

// Null while there is no application delegate; callers test for that and then leave the settings
// alone.
VLDAppSettings* appSettings() {
    VLDAppDelegate* delegate = VLDAppDelegate::shared();
    return delegate ? &delegate->settings() : nullptr;
}

VLDPrefPopUp popUpWithTitles(const std::vector<std::string>& titles) {
    VLDPrefPopUp popUp;
    for (const std::string& title : titles)
        popUp.items.push_back({title});
    return popUp;
}

// Counts through the codes, so those from kGroupEditFree to kGroupEditSolid must stay consecutive.
// A code without a name gives an empty title.
std::vector<std::string> groupEditTitles() {
    std::vector<std::string> titles;
    for (std::int32_t code = kGroupEditFree; code <= kGroupEditSolid; ++code)
        titles.push_back(groupEditName(code, true).value_or(""));
    return titles;
}

// The result points into popUp.items, so it must not be kept across a rebuild of the pop-up. It is
// null when no title matches, and with equal titles the first one wins.
VLDPrefPopUpItem* itemTitled(VLDPrefPopUp& popUp, std::string_view title) {
    const auto found = std::find_if(popUp.items.begin(), popUp.items.end(),
                                    [&](const VLDPrefPopUpItem& item) { return item.title == title; });
    return found == popUp.items.end() ? nullptr : &*found;
}

// The placeholders of the panel classes not built yet, made on first request and kept for the run.
VLDPanel& placeholderPanelNamed(std::string_view className) {
    // Kept for the run, as the shared panels are: their windows must not outlive the window system.
    static auto& placeholders = *new std::map<std::string, platform::Ref<VLDPlaceholderPanel>, std::less<>>;
    // The map's std::less<> lets this search use the string_view as it is; a string is built only
    // when a new placeholder is added.
    auto found = placeholders.find(className);
    if (found == placeholders.end())
        found = placeholders
                    .emplace(std::string(className),
                             platform::make<VLDPlaceholderPanel>(
                                 std::string(className), VLDPrefToolbarDelegate::panelTitle(className)))
                    .first;
    return *found->second;
}

// The menu item with the tag, with the item whose submenu holds it.
std::pair<platform::MenuItem*, platform::MenuItem*> menuItemWithParent(std::int64_t tag) {
    const platform::Ref<platform::Menu>& bar = platform::Menu::mainMenu();
    if (!bar)
        return {nullptr, nullptr};
    // Looks through the submenus of the top-level items and stops at the first hit. Both pointers
    // are null when there is no main menu or no item has the tag, so testing the first one is
    // enough.
    for (const platform::Ref<platform::MenuItem>& top : bar->items())
        if (top->submenu())
            if (platform::MenuItem* item = top->submenu()->itemWithTag(tag))
                return {item, top.get()};
    return {nullptr, nullptr};
}

} // namespace

// The reference held by make is leaked on purpose, so the panel is never destroyed and the
// returned reference stays valid for the whole run.
VLDPreferencesPanel& VLDPreferencesPanel::sharedVLDPreferencesPanel() {
    static VLDPreferencesPanel* shared = platform::make<VLDPreferencesPanel>().leak();
    return *shared;
}

VLDPreferencesPanel::VLDPreferencesPanel() = default;
VLDPreferencesPanel::~VLDPreferencesPanel() = default;

std::string VLDPreferencesPanel::panelName() const {
    return localized("Preferences");
}

// Null when no window is loaded or when it is of another class; callers then skip embedding and
// measuring.
VLDPreferencesWindowView* VLDPreferencesPanel::preferencesView() const {
    return dynamic_cast<VLDPreferencesWindowView*>(window());
}

void VLDPreferencesPanel::windowDidLoad() {
    VLDWindowController::windowDidLoad();
    if (VLDPaletteWindow* shown = window()) {
        platform::Rect frame = shown->frame();
        // The frame's origin is its bottom edge, so the top is noted first and the origin worked
        // out again from the new height. Without this the title bar would move when the height
        // changes.
        const double top = platform::maxY(frame);
        frame.size = {windowWidthForLanguage(), kNormalHeight};
        frame.origin.y = top - frame.size.height;
        shown->setFrame(frame, false);
    }
    buildNewDrawingsPopup();
    nameText = VLDPrefList::factoryDefaultsName();
    // This comes after the resizing because the grab frame is computed from the window's height,
    // and the factory name is set before the sync because the sync derives namedSetEnabled from
    // it.
    tellGrabViewNoPanel();
    syncPreferences();
}

// Picks the width by the translation of "Arrows" that the tables give, not by asking for a
// language code. "Pfeile" gives 815 and "Setas" 840; a word not listed, the English one included,
// gives 750. A changed translation of that word must be changed here too, or its language falls
// back to 750.
double VLDPreferencesPanel::windowWidthForLanguage() {
    static const std::pair<std::string_view, double> widths[] = {
        {"Flèches", 785}, {"Pfeile", 815}, {"矢印", 775},   {"Flechas", 780}, {"Piler", 820},
        {"Frecce", 808},  {"Šipky", 820},  {"Pijlen", 780}, {"Setas", 840},   {"Pilar", 810},
    };
    const std::string arrows = localized("Arrows");
    for (const auto& [word, width] : widths)
        if (arrows == word)
            return width;
    return 750;
}

// ---- Opening and closing

void VLDPreferencesPanel::showVLDPreferencesAction() {
    if (isWindowVisible()) {
        // Called by hand before the window is ordered out, so that the hosted panel is released
        // and the other panels return. A second call is harmless to the state, as panelOnStates is
        // empty by then.
        windowWillClose();
        window()->orderOut();
        return;
    }
    showWindow(this);
}

// An open window is only brought forward. Going on would call turnPanelsOff again, which would
// overwrite the remembered states with panels that are already closed, and closing would then
// bring none of those back.
void VLDPreferencesPanel::showWindow(const void* sender) {
    if (isWindowVisible()) {
        window()->orderFront();
        return;
    }
    if (!loadWindow())
        return;
    // Where it was left, yet wholly on a screen: its title bar must stay within reach.
    window()->setFrame(frameKeptOnAScreen(window()->frame()), false);
    // Must come before the window is shown and only after it has loaded: if loading fails, the
    // function has already returned and the panels stay where they are.
    turnPanelsOff();
    VLDWindowController::showWindow(sender);
    setShowPreferencesPanelForWindowOpen(true);
    syncPreferences();
}

void VLDPreferencesPanel::windowWillClose() {
    // An empty panelOnStates means the window isn't open or was already closed, so there is
    // nothing to undo.
    if (!panelOnStates)
        return;
    setShowPreferencesPanelForWindowOpen(false);
    // The hosted panel is let go before the others return, because it may itself be one that was
    // visible before and has to show in its own window again.
    setHijackedPanel(nullptr);
    turnPanelsBackOn();
}

// The item is found by its tag because its title changes with the state of the window. The title
// is written and recorded only when it differs; without a main menu nothing happens.
void VLDPreferencesPanel::setShowPreferencesPanelForWindowOpen(bool open) {
    const auto [item, parent] = menuItemWithParent(kPreferencesMenuItemTag);
    if (!item)
        return;
    const std::string title = open ? localized("Hide Preferences") : localized("Preferences…");
    if (item->title() != title)
        setAndRecordMenuItemTitle(*item, title, parent);
}

void VLDPreferencesPanel::turnPanelsOff() {
    std::vector<std::pair<VLDPanel*, bool>> states;
    for (VLDPanel* panel : VLDPanelStates::allParameterPanels()) {
        // The loaded test comes first, so a panel that was never opened is noted as hidden without
        // being asked about its window.
        const bool visible = panel->windowHasLoaded() && panel->isWindowVisible();
        states.emplace_back(panel, visible);
        if (visible)
            panel->closePanelWindow();
    }
    // Stored even when no panel was visible: a list that is set, whatever its entries, is what
    // tells windowWillClose that the window is open.
    panelOnStates = std::move(states);
}

void VLDPreferencesPanel::turnPanelsBackOn() {
    if (!panelOnStates)
        return;
    const std::vector<std::pair<VLDPanel*, bool>> states = std::move(*panelOnStates);
    // Emptied before any panel is shown, so that a call coming back into windowWillClose or this
    // method during the loop finds nothing to do.
    panelOnStates.reset();
    for (const auto& [panel, visible] : states)
        if (visible && !panel->isWindowVisible())
            panel->showVLDPanel();
}

// A click in the window puts the tool palette back on the arrow select tool.
void VLDPreferencesPanel::mouseDown() {
    VLDToolPalettes::current().toolPanel().setToolPaletteToolToArrowSelectTool();
}

// ---- Hosting

platform::Point VLDPreferencesPanel::hijackHookPoint() {
    // The offset runs from the window's top left corner, with negative y going down. With a border
    // 5 wide and 5 high the hook is at x 21 and y -230.
    const platform::Size border = backgroundBorderSize();
    return {border.width + 16, -160 - border.height - 45 - 20};
}

// The size measured by the window's view comes first, then the frame of the panel's own window. A
// panel with neither gets the size of the caution text, so the layout still has something to work
// with.
platform::Size VLDPreferencesPanel::hostedPanelSize(const VLDPanel& panel) const {
    if (const VLDPreferencesWindowView* view = preferencesView())
        if (const std::optional<platform::Size> size = view->panelWindowSize(panel))
            return *size;
    return panel.window() ? panel.window()->frame().size : kCautionSize;
}

std::span<const VLDPreferencesPanel::OtherHostedPanel> VLDPreferencesPanel::otherHostedPanels() {
    // The array is static, so the returned span stays valid after the call.
    static constexpr OtherHostedPanel panels[] = {
        {"Grids", "VLDGridPanel"}, {"Annotation", "VLDAnnotatePanel"},  {"Paragraph", "VLDParagraphPanel"},
        {"Tabs", "VLDTabPanel"},   {"Cross Over", "VLDCrossOverPanel"}, {"Align to Grid", "VLDGridRefPanel"},
    };
    return panels;
}

void VLDPreferencesPanel::helpPreferencesAction() {
    openHelpAnchor("preferencesVelonmarA");
}

void VLDPreferencesPanel::helpCopyPasteOrderAction() {
    openHelpAnchor("copyPasteOrderVelonmarA");
}

// A class without a shared panel still gets something to host, its placeholder, so
// setHijackedPanel never receives null from here.
void VLDPreferencesPanel::hostPanelNamed(std::string_view className) {
    VLDPanel* panel = VLDPanelStates::sharedParameterPanelNamed(className);
    setHijackedPanel(panel ? panel : &placeholderPanelNamed(className));
}

// Null means host nothing. The order matters: the old panel is fully released and the window is
// back at its normal size before the new panel is measured, since the growing code starts from
// that size. Asking for the panel already hosted returns at once and leaves the chosen name as it
// is.
void VLDPreferencesPanel::setHijackedPanel(VLDPanel* panel) {
    if (panel == hosted)
        return;
    if (VLDPanel* previous = hosted) {
        previous->removeObservers();
        if (VLDPreferencesWindowView* view = preferencesView())
            view->releaseHostedPanel(*previous);
        // Cleared before detachFrom, so that if detaching leads back to hostedPanelDetached, that
        // call finds no hosted panel and returns.
        hosted = nullptr;
        previous->detachFrom(*this);
        tellGrabViewNoPanel();
    }
    hosted = panel;
    if (panel) {
        // With nothing selected the panel's target is its default for new graphics.
        if (auto* view = dynamic_cast<VLDDocumentView*>(panel->inspectingGraphicView()))
            SelectCommands(*view).deselectAll();
        // The window must exist before attaching, and also before hostedPanelSize, which may fall
        // back on its frame.
        if (!panel->windowHasLoaded())
            panel->loadWindow();
        panel->attachTo(*this, hijackHookPoint());
        panel->addObservers();
        // The window takes its new size before the view embeds the panel, so the grab area is
        // already laid out for it.
        setlGrabViewForPanel(hostedPanelSize(*panel));
        if (VLDPreferencesWindowView* view = preferencesView())
            view->embedHostedPanel(*panel);
    }
    // The named sets now list the new panel's names, from the factory item.
    prefList().setHijackedPanel(panel);
    nameText = VLDPrefList::factoryDefaultsName();
    syncPreferences();
}

void VLDPreferencesPanel::applyWindowFrame(platform::Rect frame) {
    // A window grown for a tall panel stays on the screen.
    if (VLDPaletteWindow* shown = window())
        shown->setFrame(frameKeptOnAScreen(frame), true);
}

// Makes room for a panel of this size and places the area around it. It expects the window at its
// normal size, as tellGrabViewNoPanel leaves it; grownBy and widenedBy remember what was added so
// that it can be taken off again.
void VLDPreferencesPanel::setlGrabViewForPanel(platform::Size panelSize) {
    VLDPaletteWindow* shown = window();
    platform::Rect frame =
        shown ? shown->frame() : platform::makeRect(0, 0, windowWidthForLanguage(), kNormalHeight);
    const double h = panelSize.height;
    bool changed = false;
    if (h > kHostFitHeight && grownBy == 0) {
        grownBy = h - kHostFitHeight;
        // Lowering the origin by the same amount as the height grows keeps the top edge still. A
        // panel 30 taller than kHostFitHeight moves the bottom edge down by 30.
        frame.origin.y -= grownBy;
        frame.size.height = kNormalHeight + grownBy;
        changed = true;
    } else if (grownBy != 0) {
        frame.origin.y += grownBy;
        frame.size.height = kNormalHeight;
        grownBy = 0;
        changed = true;
    }
    // The host area reaches past the caution text's right edge by as much as the window widens, its
    // left edge fixed.
    const double widen = std::max(0.0, panelSize.width + backgroundBorderSize().width - kCautionSize.width);
    if (widen != widenedBy) {
        // Only the difference to the widening already in force is added. With widenedBy at 0 and a
        // widen of 60 the window grows by 60; a panel narrow enough gives 0 and leaves the width
        // alone.
        frame.size.width += widen - widenedBy;
        widenedBy = widen;
        changed = true;
    }
    if (changed)
        applyWindowFrame(frame);
    const platform::Point hook = hijackHookPoint();
    const platform::Size border = backgroundBorderSize();
    const double height = frame.size.height;
    grabHasPanel = true;
    // The border cancels out at two edges: the area's left is always 16 from the window's left and
    // its top 225 below the window's top, whatever the border. The panel itself sits one border
    // further in, at the hook point.
    grabFrame = platform::makeRect(hook.x - border.width, height + hook.y - h - border.height,
                                   panelSize.width + 2 * border.width, h + 2 * border.height);
}

void VLDPreferencesPanel::tellGrabViewNoPanel() {
    VLDPaletteWindow* shown = window();
    platform::Rect frame =
        shown ? shown->frame() : platform::makeRect(0, 0, windowWidthForLanguage(), kNormalHeight);
    // Undoes the growth while keeping the top and left edges in place: the origin rises by what it
    // was lowered and the width loses what was added. Both amounts are zeroed so that a second
    // call changes nothing.
    if (grownBy != 0 || widenedBy != 0) {
        frame.origin.y += grownBy;
        frame.size.height = kNormalHeight;
        frame.size.width -= widenedBy;
        grownBy = 0;
        widenedBy = 0;
        applyWindowFrame(frame);
    }
    const platform::Point hook = hijackHookPoint();
    grabHasPanel = false;
    // The caution text hangs from the hook point itself, without the border that a panel's area
    // has around it.
    grabFrame = platform::makeRect(hook.x, frame.size.height + hook.y - kCautionSize.height,
                                   kCautionSize.width, kCautionSize.height);
    if (shown)
        shown->controlsDidChange();
}

// The hosted panel is placed by its attach point, so it has to be positioned again after the
// window moves.
void VLDPreferencesPanel::preferencesWindowMoved() {
    if (hosted)
        hosted->positionAtAttachPoint();
}

void VLDPreferencesPanel::hostedPanelDetached() {
    if (!hosted)
        return;
    // Set while hosted still points at the panel, since the next call clears it. With nothing
    // hosted the method has already returned, which also stops it running again through
    // setHijackedPanel.
    hosted->setVisibleWhenHijacked(true);
    setHijackedPanel(nullptr);
}

// ---- General options

void VLDPreferencesPanel::buildNewDrawingsPopup() {
    newDrawings = popUpWithTitles(VLDPanelStates::nuDrawingsNameStrings());
    positions = popUpWithTitles(VLDPanelStates::positionNewDrawingsNameStrings());
}

// The position applies to new windows unless new drawings follow the current one; then the items
// are turned off but the stored choice stays marked.
void VLDPreferencesPanel::syncPositionNewWindows() {
    const VLDAppSettings* settings = appSettings();
    if (!settings)
        return;
    const std::string current =
        VLDPanelStates::positionNewDrawingsName(settings->positionNewDrawings, true).value_or("");
    const bool enabled = settings->newDrawings != VLDPanelStates::kNewDrawingsCurrent;
    for (VLDPrefPopUpItem& item : positions.items) {
        item.on = item.title == current;
        item.enabled = enabled;
    }
    positions.selectedTitle = current;
}

// Brings the window's state in line with the settings, the screens, the open drawings and the
// current name. Actions call it after a change, and it may run before the delegate exists: the
// titles are then built without a selection. It doesn't change nameText or the hosted panel.
void VLDPreferencesPanel::syncPreferences() {
    const VLDAppSettings* settings = appSettings();
    if (newDrawings.items.empty())
        buildNewDrawingsPopup();
    // 1. The screens.
    const std::size_t screens = platform::Screen::screenFrames().size();
    for (VLDPrefPopUpItem& item : newDrawings.items)
        item.enabled = true;
    const std::string second =
        VLDPanelStates::nuDrawingsName(VLDPanelStates::kNewDrawingsSecondScreen, true).value_or("");
    const std::string third =
        VLDPanelStates::nuDrawingsName(VLDPanelStates::kNewDrawingsThirdScreen, true).value_or("");
    // One screen turns both items off, two turn on the second-screen item, and three or more turn
    // on the third-screen item instead. The items are found by their shown title, so the title
    // must come from the same name function that filled the pop-up.
    if (VLDPrefPopUpItem* item = itemTitled(newDrawings, second))
        item->enabled = screens == 2;
    if (VLDPrefPopUpItem* item = itemTitled(newDrawings, third))
        item->enabled = screens >= 3;
    // 2. The option pop-ups.
    circlesAndSquares = popUpWithTitles(VLDAppSettings::allNamesCircleAndSquareCreate());
    groupEdit = popUpWithTitles(groupEditTitles());
    doubleClick = popUpWithTitles(VLDPanelStates::performAtDoubleClickNameStrings());
    moveImage = popUpWithTitles(VLDPanelStates::moveImageNameStrings());
    svgPixels = popUpWithTitles(VLDAppSettings::allSVGPixelSizeNames());
    reverseCompatible = popUpWithTitles(VLDAppSettings::reverseCompatibleNames());
    colorLists = VLDPrefPopUp();
    // The same lists the colour menus offer, the built-in ones (the default among them) first.
    for (const platform::Ref<platform::ColorList>& list : VLDStylePanel::colorListsForMenus())
        colorLists.items.push_back({list->name()});
    if (settings) {
        circlesAndSquares.selectedTitle =
            VLDAppSettings::nameFromCircleAndSquareCreate(settings->circleAndSquareCreate, true).value_or("");
        groupEdit.selectedTitle = groupEditName(settings->groupEdit, true).value_or("");
        doubleClick.selectedTitle =
            VLDPanelStates::performAtDoubleClickName(settings->performAtDoubleClick, true).value_or("");
        newDrawings.selectedTitle = VLDPanelStates::nuDrawingsName(settings->newDrawings, true).value_or("");
        // Depends on the new drawings setting, which is why newDrawingsAction ends in a full sync.
        syncPositionNewWindows();
        moveImage.selectedTitle = VLDPanelStates::moveImageName(settings->moveImage, true).value_or("");
        svgPixels.selectedTitle = VLDAppSettings::nameFromSVGPixelSize(settings->svgPixelSize, true);
        reverseCompatible.selectedTitle =
            VLDAppSettings::nameFromReverseCompatible(::reverseCompatible(), true);
        colorLists.selectedTitle = settings->toolbarColorList;
    }
    // 3. "Current" only with a drawing open; taking it only while it is chosen.
    const bool drawingOpen = !openDrawingDocuments().empty();
    const std::string current =
        VLDPanelStates::nuDrawingsName(VLDPanelStates::kNewDrawingsCurrent, true).value_or("");
    if (VLDPrefPopUpItem* item = itemTitled(newDrawings, current))
        item->enabled = drawingOpen;
    // Uses the title selected in step 2, so it has to stay after it. Without settings no title was
    // newly selected there.
    newDrawingsSetEnabled = drawingOpen && newDrawings.selectedTitle == current;
    // 4. The copy and paste controls.
    syncCopyPastePrefView();
    // 5. The named-set buttons: all but loading need a name, and not the factory item's.
    namedSetEnabled = !nameText.empty() && nameText != VLDPrefList::factoryDefaultsName();
    // 6. The hosted panel refreshes later, with its other requests.
    if (hosted)
        hosted->queueSyncPanel();
    // 7. The tool-tip delay in force.
    toolTipSeconds = settings ? static_cast<std::int64_t>(settings->toolTipDelay) : 0;
    if (VLDPaletteWindow* shown = window())
        shown->controlsDidChange();
}

// The flag true goes with the titles shown in the pop-up, false with the names written to the
// state. Recording the second kind keeps the saved state independent of the language in use.
void VLDPreferencesPanel::circlesAndSquaresPopupAction(std::string_view title) {
    if (VLDAppSettings* settings = appSettings()) {
        settings->circleAndSquareCreate = VLDAppSettings::circleAndSquareCreateFromName(title, true);
        VLDAppDelegate::recordAppState(PlistValue::string(VLDAppSettings::nameFromCircleAndSquareCreate(
                                                              settings->circleAndSquareCreate, false)
                                                              .value_or("")),
                                       "CircleAndSquareCreate");
    }
}

void VLDPreferencesPanel::groupEditAction(std::string_view title) {
    VLDAppSettings* settings = appSettings();
    // A title that matches no group edit code leaves both the setting and the recorded state as
    // they were.
    const std::int32_t code = groupEditFromString(title, true);
    if (!settings || code == kGroupEditUnknown)
        return;
    settings->groupEdit = code;
    VLDAppDelegate::recordPanelState(PlistValue::string(groupEditName(code, false).value_or("")),
                                     "GroupEdit");
}

void VLDPreferencesPanel::performAtDoublehAction(std::string_view title) {
    if (VLDAppSettings* settings = appSettings()) {
        settings->performAtDoubleClick = VLDPanelStates::performAtDoubleClickFromString(title, true);
        VLDAppDelegate::recordPanelState(
            PlistValue::string(
                VLDPanelStates::performAtDoubleClickName(settings->performAtDoubleClick, false).value_or("")),
            "PerformAtDoubleClick");
    }
}

void VLDPreferencesPanel::newDrawingsAction(std::string_view title) {
    if (VLDAppSettings* settings = appSettings()) {
        settings->newDrawings = VLDPanelStates::nuDrawingsFromString(title, true);
        VLDAppDelegate::recordPanelState(
            PlistValue::string(VLDPanelStates::nuDrawingsName(settings->newDrawings, false).value_or("")),
            "NewDrawings");
    }
    // The position items and the button for taking the current drawing both depend on this choice.
    syncPreferences();
}

void VLDPreferencesPanel::positionNewWindowsAction(std::string_view title) {
    if (VLDAppSettings* settings = appSettings()) {
        settings->positionNewDrawings = VLDPanelStates::positionNewDrawingsFromString(title, true);
        VLDAppDelegate::recordPanelState(
            PlistValue::string(
                VLDPanelStates::positionNewDrawingsName(settings->positionNewDrawings, false).value_or("")),
            "PositionNewDrawings");
    }
    syncPreferences();
}

void VLDPreferencesPanel::moveImageAction(std::string_view title) {
    if (VLDAppSettings* settings = appSettings()) {
        settings->moveImage = VLDPanelStates::moveImageFromString(title, true);
        VLDAppDelegate::recordPanelState(
            PlistValue::string(VLDPanelStates::moveImageName(settings->moveImage, false).value_or("")),
            "MoveImage");
    }
    syncPreferences();
}

void VLDPreferencesPanel::toolbarColorListAction(std::string_view title) {
    if (VLDAppSettings* settings = appSettings()) {
        // The list's own name is both the title and the stored value, so no code or second name is
        // needed here.
        settings->toolbarColorList = std::string(title);
        VLDAppDelegate::recordAppState(PlistValue::string(title), "ToolbarColorList.Tobrenn");
    }
    syncPreferences();
}

void VLDPreferencesPanel::reverseCompatiblePopupAction(std::string_view title) {
    // This setting isn't held in the application settings, so it works without a delegate. The
    // value is read back for recording, so the state holds what is really in force.
    setReverseCompatible(VLDAppSettings::reverseCompatibleFromName(title, true));
    VLDAppDelegate::recordAppState(
        PlistValue::string(VLDAppSettings::nameFromReverseCompatible(::reverseCompatible(), false)),
        "ReverseCompatible");
}

void VLDPreferencesPanel::svgPixelsPopupAction(std::string_view title) {
    if (VLDAppSettings* settings = appSettings()) {
        settings->svgPixelSize = VLDAppSettings::svgPixelSizeFromName(title, true);
        VLDAppDelegate::recordAppState(
            PlistValue::string(VLDAppSettings::nameFromSVGPixelSize(settings->svgPixelSize, false)),
            "SVGPixelSize");
    }
}

void VLDPreferencesPanel::newDrawingsSetAction() {
    // The flag comes from the last sync: a drawing was open and "current" was the choice.
    if (!newDrawingsSetEnabled)
        return;
    if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
        delegate->grabCurrentNewDrawings();
    syncPreferences();
}

void VLDPreferencesPanel::toolTipTextAction(std::int64_t seconds) {
    platform::Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localized("Change Tool Tip Delay"));
    alert->setInformativeText(
        localized("This change requires a Quit and Restart of Velonmar. The new value is not "
                  "used until you quit and restart Velonmar.") +
        " " +
        localized("A value less than 2 turns this option off and the operating system "
                  "global value is used for the delay."));
    alert->addButtonWithTitle(localized("Cancel"));
    alert->addButtonWithTitle(localized("Change Tool Tip Delay"));
    VLDAppDelegate* delegate = VLDAppDelegate::shared();
    if (alert->runModal() == platform::kAlertSecondButtonReturn && delegate) {
        // Anything below 2 becomes 0, so 1 and -5 both turn the option off, while 5 stays 5. The
        // test comes before the cast, since a negative number made unsigned would turn into a huge
        // delay.
        const std::uint64_t delay = seconds < 2 ? 0 : static_cast<std::uint64_t>(seconds);
        delegate->settings().toolTipDelay = delay;
        delegate->postToolTipDelay();
        // An option turned off is recorded as an empty value rather than as a zero.
        VLDAppDelegate::recordAppState(
            delay == 0 ? PlistValue() : decimalStateValue(static_cast<std::int64_t>(delay)), "ToolTipDelay");
    }
    // Runs after Cancel too, so that the shown delay goes back to the one in the settings.
    syncPreferences();
}

// Decides whether the reset may delete the folder and lists what is in it. The folder is set only
// when all tests pass; otherwise problem holds the sentence for the alert and the caller deletes
// nothing.
VLDResetFolder resolveResetFolder(const std::filesystem::path& folder) {
    VLDResetFolder resolved;
    std::error_code error;
    // Checks the path's form before touching the disk. "/a/b/Velonmar 8" passes; an empty or
    // relative path, another last name, or "/Velonmar 8" directly below the root is refused, so a
    // wrong path can't lead to the deletion of some other folder.
    if (folder.empty() || !folder.is_absolute() || folder.filename() != kSupportFolderName ||
        !folder.has_parent_path() || folder.parent_path() == folder.root_path()) {
        resolved.problem = "The folder of user files could not be found.";
        return resolved;
    }
    const auto isLink = [&](const std::filesystem::path& path) {
        // symlink_status looks at the link itself and doesn't follow it. Only the folder and its
        // direct parent are tested here.
        return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
    };
    if (isLink(folder.parent_path()) || isLink(folder)) {
        resolved.problem = "The folder of user files is reached through a symbolic link and is left alone.";
        return resolved;
    }
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
    // A folder that doesn't exist counts as found, with no files: the alert then lists nothing and
    // says nothing about a problem.
    if (status.type() == std::filesystem::file_type::not_found) {
        resolved.folder = folder;
        return resolved;
    }
    if (!std::filesystem::is_directory(status)) {
        resolved.problem = "The folder of user files could not be read.";
        return resolved;
    }
    // The iterator is built and moved on with an error code, so a failure doesn't throw; it ends
    // the loop, and the test after it drops the partial list.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        resolved.files.push_back(entry->path().filename().string());
    if (error) {
        resolved.problem = "The folder of user files could not be read.";
        resolved.files.clear();
        return resolved;
    }
    // A directory is read in no particular order; sorting makes the alert name the files in a
    // steady order.
    std::sort(resolved.files.begin(), resolved.files.end());
    resolved.folder = folder;
    return resolved;
}

void VLDPreferencesPanel::restoreAllToFactoryAction() {
    // Resolved before the question is asked, so the alert can name what will go, and the same
    // result is used for the deletion afterwards.
    const VLDResetFolder reset = resolveResetFolder(platform::FileLocations::applicationSupportFolder());
    std::string informative =
        localized("This is a full Application Reset.") + " " + localized("This action cannot be undone") +
        " " +
        localized("Selecting Restore All To Factory will return all the default setings of all "
                  "parameter panels to the Factory Values.  Factory Values are those you found "
                  "when Velonmar was first installed.");
    // A refused folder doesn't stop the reset: the settings are still cleared after confirmation,
    // and the text says that the files stay.
    if (!reset.folder) {
        informative += "\n\n" + localized(reset.problem) + " " + localized("No user files will be deleted.");
    } else if (!reset.files.empty()) {
        informative +=
            "\n\n" +
            fmt::format("{} {}", localized("These user files will be deleted from"), reset.folder->string()) +
            ":";
        // Twelve names at most, then a count: 15 files give twelve names and "3 more", while
        // exactly 12 give no count.
        for (std::size_t index = 0; index < reset.files.size() && index < kListedResetFiles; ++index)
            informative += "\n  " + reset.files[index];
        if (reset.files.size() > kListedResetFiles)
            informative +=
                "\n  " + fmt::format("{} {}", reset.files.size() - kListedResetFiles, localized("more"));
    }
    platform::Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::critical);
    alert->setMessageText(localized("Restore All To Factory"));
    alert->setInformativeText(std::move(informative));
    alert->addButtonWithTitle(localized("Cancel"));
    alert->addButtonWithTitle(localized("Restore All To Factory"));
    // Nothing has been changed up to here, so Cancel leaves both the settings and the files
    // untouched.
    if (alert->runModal() != platform::kAlertSecondButtonReturn)
        return;
    platform::UserDefaults& defaults = VLDAppDelegate::stateDefaults();
    for (const auto& [key, value] : defaults.dictionaryRepresentation())
        defaults.removeObjectForKey(key);
    // Set after the loop, which would otherwise remove it again, and before synchronize, so that
    // it is written out with the cleared state for the next start.
    defaults.setString("YES", kForceResetTextStyleKey);
    defaults.synchronize();
    if (reset.folder) {
        // Links inside are removed, never followed; a failure leaves the rest and the reset goes on.
        std::error_code error;
        std::filesystem::remove_all(*reset.folder, error);
    }
    if (VLDAppDelegate* delegate = VLDAppDelegate::shared())
        delegate->vmdrawTerminate();
}

// ---- Copy and paste order

VLDCopyPastePref& VLDPreferencesPanel::copeePastePref() const {
    return VLDAppDelegate::vldCopeePastePref();
}

// Types other than the four named give the TIFF spec. The pointers are dereferenced without a
// test, so the preference must hold all five specs.
VLDCopyPasteSpec& VLDPreferencesPanel::copeePasteSpec(CopyPasteType type) const {
    const VLDCopyPastePref& pref = copeePastePref();
    switch (type) {
    case kPdf:
        return *pref.pdfCopeePasteSpec();
    case kEps:
        return *pref.epsCopeePasteSpec();
    case kRichText:
        return *pref.richTextCopeePasteSpec();
    case kPlainText:
        return *pref.plainTextCopeePasteSpec();
    default:
        return *pref.tiffCopeePasteSpec();
    }
}

// Records the whole preference under one key, so callers use it after a change to any one spec.
void VLDPreferencesPanel::storeCopyPastePref() const {
    VLDAppDelegate::recordAppState(copeePastePref().propertyListRepresentation(), kCopyPastePrefStateKey);
}

void VLDPreferencesPanel::makeCertainOneCopyOn() {
    const std::vector<platform::Ref<VLDCopyPasteSpec>> specs = copeePastePref().copeePasteSpecs();
    // At least one format must be copied. Turning off the last one turns TIFF on, so switching off
    // TIFF when it is the only one has no lasting effect.
    if (std::none_of(specs.begin(), specs.end(), [](const auto& spec) { return spec->includeCopy(); }))
        copeePastePref().tiffCopeePasteSpec()->setIncludeCopy(true);
}

void VLDPreferencesPanel::makeCertainOnePasteOn() {
    const std::vector<platform::Ref<VLDCopyPasteSpec>> specs = copeePastePref().copeePasteSpecs();
    // The same rule for pasting, tested apart from copying: a format may be copied without being
    // accepted, and the reverse.
    if (std::none_of(specs.begin(), specs.end(), [](const auto& spec) { return spec->acceptPaste(); }))
        copeePastePref().tiffCopeePasteSpec()->setAcceptPaste(true);
}

// Repairs the preference before the view reads it. Callers that record the preference do so after
// this, so that the repaired values are the ones stored.
void VLDPreferencesPanel::syncCopyPastePrefView() {
    makeCertainOneCopyOn();
    makeCertainOnePasteOn();
    copeePastePref().makeOrderUnique();
    if (VLDPaletteWindow* shown = window())
        shown->controlsDidChange();
}

namespace {

// Moves spec to order n among the specs found by order, shifting those between by one place.
template <typename Find, typename Get, typename Set>
void moveToOrder(std::int64_t n, VLDCopyPasteSpec& spec, Find find, Get get, Set set) {
    // Moving the first of A1 B2 C3 D4 to 3 gives B1 C2 A3 D4; moving D to 2 gives A1 D2 B3 C4.
    const std::int64_t i = (spec.*get)();
    if (n == i)
        return;
    if (i < n) {
        // Counts away from the old place, so each shifted spec lands on an order already passed.
        // Counting the other way, C would move to 2 while B is still there, and the next search
        // for 2 could find either. An order that no spec has is skipped.
        for (std::int64_t k = i + 1; k <= n; ++k)
            if (VLDCopyPasteSpec* other = find(k))
                (other->*set)(k - 1);
    } else {
        for (std::int64_t k = i - 1; k >= n; --k)
            if (VLDCopyPasteSpec* other = find(k))
                (other->*set)(k + 1);
    }
    (spec.*set)(n);
}

// Orders outside this range are ignored by both update methods.
constexpr std::int64_t kLowestOrder = 1;
constexpr std::int64_t kHighestOrder = 9;

} // namespace

void VLDPreferencesPanel::updateCopyOrder(std::int64_t order, VLDCopyPasteSpec& spec) {
    // An order out of range moves nothing, but the view is still refreshed, so it can show the
    // stored order again.
    if (order >= kLowestOrder && order <= kHighestOrder) {
        const VLDCopyPastePref& pref = copeePastePref();
        moveToOrder(
            order, spec, [&](std::int64_t k) { return pref.copeeSpecWithOrder(k); },
            &VLDCopyPasteSpec::orderCopy, &VLDCopyPasteSpec::setOrderCopy);
    }
    syncCopyPastePrefView();
    storeCopyPastePref();
}

void VLDPreferencesPanel::updatePasteOrder(std::int64_t order, VLDCopyPasteSpec& spec) {
    // Paste orders are searched and set on their own, so moving a format here leaves its copy
    // order alone.
    if (order >= kLowestOrder && order <= kHighestOrder) {
        const VLDCopyPastePref& pref = copeePastePref();
        moveToOrder(
            order, spec, [&](std::int64_t k) { return pref.pasteSpecWithOrder(k); },
            &VLDCopyPasteSpec::orderPaste, &VLDCopyPasteSpec::setOrderPaste);
    }
    syncCopyPastePrefView();
    storeCopyPastePref();
}

// Switching off the last format is answered by the sync, which turns TIFF on before the preference
// is recorded.
void VLDPreferencesPanel::setCopyInclude(bool on, VLDCopyPasteSpec& spec) {
    spec.setIncludeCopy(on);
    syncCopyPastePrefView();
    storeCopyPastePref();
}

void VLDPreferencesPanel::setPasteAccept(bool on, VLDCopyPasteSpec& spec) {
    spec.setAcceptPaste(on);
    syncCopyPastePrefView();
    storeCopyPastePref();
}

void VLDPreferencesPanel::copyDPITextAction(std::int64_t dotsPerInch) {
    const std::int64_t clamped =
        std::clamp(dotsPerInch, VLDCopyPastePref::kMinCopyDPI, VLDCopyPastePref::kMaxCopyDPI);
    // Clamped first, so the limit is tested on the value that would be stored and the alert shows
    // that value too. At or below kUnaskedCopyDPI no question is asked.
    if (clamped <= kUnaskedCopyDPI) {
        copeePastePref().setCopyDPI(clamped);
    } else {
        platform::Ref<platform::Alert> alert = platform::make<platform::Alert>();
        alert->setAlertStyle(platform::AlertStyle::warning);
        alert->setMessageText(localized("Large DPI") + fmt::format(" ({})", clamped));
        alert->setInformativeText(localized("Warning the new Dots Per Inch (DPI) setting is large!"));
        alert->addButtonWithTitle(localized("Cancel"));
        alert->addButtonWithTitle(localized("OK"));
        if (alert->runModal() == platform::kAlertSecondButtonReturn)
            copeePastePref().setCopyDPI(clamped);
    }
    // Reached after Cancel as well; the old resolution then stays stored and the view is told to
    // show it again.
    syncCopyPastePrefView();
    storeCopyPastePref();
}

// ---- Sheets

VLDCursorSettingsController& VLDPreferencesPanel::cursorSettingsController() {
    if (!cursorSheet)
        cursorSheet = std::make_unique<VLDCursorSettingsController>();
    return *cursorSheet;
}

VLDTrackpadSettingsCtrlr& VLDPreferencesPanel::trackpadSettingsController() {
    if (!trackpadSheet)
        trackpadSheet = std::make_unique<VLDTrackpadSettingsCtrlr>();
    return *trackpadSheet;
}

void VLDPreferencesPanel::cursorsPreferencesAction() {
    // The hosted panel is released before the sheet runs, which also brings the window back to its
    // normal size; the other sheet actions do the same.
    setHijackedPanel(nullptr);
    VLDCursorSettingsController& sheet = cursorSettingsController();
    sheet.setHostPrefPanel(this);
    sheet.runCursorSettingsSheet();
}

void VLDPreferencesPanel::trackpadPreferencesAction() {
    setHijackedPanel(nullptr);
    trackpadSettingsController().runTrackpadSettings();
}

VLDUIThemeController& VLDPreferencesPanel::uiThemeController() {
    if (!themeSheet)
        themeSheet = std::make_unique<VLDUIThemeController>();
    return *themeSheet;
}

namespace {

// The line weights start in the colour and style panel's units; the dash menu lists the dashes panel's
// named patterns.
class VLDBubbleSheetSources final : public VLDTxtBubblesPrefController::SourceHooks {
public:
    platform::Ref<VLDFineScale> styleFineScale() override {
        return VLDStylePanel::sharedPanelController().fineScale();
    }
    std::vector<platform::Ref<const VLDDashPattern>> namedDashes() override { return namedDashPatterns(); }
};

VLDBubbleSheetSources& bubbleSources() {
    // One static object serves as the hooks, so the address given to the bubble sheet stays valid
    // after the call that passes it.
    static VLDBubbleSheetSources sources;
    return sources;
}

} // namespace

VLDTxtBubblesPrefController& VLDPreferencesPanel::txtBubblesController() {
    if (!bubblesSheet) {
        bubblesSheet = std::make_unique<VLDTxtBubblesPrefController>();
        // The hooks are set once, when the sheet is made, so they are in place before it first
        // runs.
        bubblesSheet->setSourceHooks(&bubbleSources());
    }
    return *bubblesSheet;
}

void VLDPreferencesPanel::textBubblePreferencesAction() {
    setHijackedPanel(nullptr);
    VLDTxtBubblesPrefController& sheet = txtBubblesController();
    // Set again before each run, so the sheet knows its host however its controller was first
    // obtained.
    sheet.setHostPrefPanel(this);
    sheet.runTxtBubblesSheet();
}

void VLDPreferencesPanel::uiThemePreferencesAction() {
    setHijackedPanel(nullptr);
    uiThemeController().runUIThemeSheet();
}
