/*
 * Lays out a strip of segmented controls and pop-ups that align, distribute, size, orient and
 * group the selection of the current document view. A clicked segment indexes a command table and
 * runs on that view directly, while most pop-up items are copies of main-menu items, tied to their
 * originals by tag, and perform the original after its own validation. Setting the controller
 * rebuilds the pop-up menus and installs handlers that refresh marks and enabled states each time
 * a menu opens; cleaning up removes those handlers. Each action ends by flushing the deferred
 * panel sync, whether or not a command ran.
 */
#include "panels/VLDAlignAttributeView.h"

#include "canvas/ArrangeMenuCommands.h"
#include "canvas/MainMenuItems.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/OrientCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "foundation/VLDLocalization.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDMenuTags.h"

#include "platform/Menu.h"

#include <array>
#include <functional>

using platform::Menu;
using platform::MenuItem;
using platform::Rect;
using platform::Ref;

namespace {

// Width of one segment; the constructor multiplies it by a control's number of segments, so the
// seven align segments take 7 * 34 = 238.
constexpr double kSegmentWidth = 34;
constexpr double kSpaceBarWidth = 6;
constexpr double kPopUpWidth = 92;

using ViewCommandFn = std::function<void(VLDDocumentView&)>;

// Indexed by segment, so the order must match the labels L, HC, R, T, VC, B, C given in the
// constructor: segment 4, VC, runs alignVerticalCenters. Reordering one list without the other
// makes a button run its neighbour's command.
const std::array<ViewCommandFn, 7> kAlignCommands = {viewCommand(&ArrangeCommands::alignLeftEdges),
                                                     viewCommand(&ArrangeCommands::alignHorizontalCenters),
                                                     viewCommand(&ArrangeCommands::alignRightEdges),
                                                     viewCommand(&ArrangeCommands::alignTopEdges),
                                                     viewCommand(&ArrangeCommands::alignVerticalCenters),
                                                     viewCommand(&ArrangeCommands::alignBottomEdges),
                                                     viewCommand(&ArrangeCommands::alignCenters)};
// Same order as the labels L, HC, R, T, VC, B. The two centre commands are named by direction:
// segment 1, HC, distributes centres across and segment 4, VC, distributes them down.
const std::array<ViewCommandFn, 6> kDistributeCommands = {
    viewCommand(&ArrangeCommands::distributeLeftEdges),
    viewCommand(&ArrangeCommands::distributeCentersAcross),
    viewCommand(&ArrangeCommands::distributeRightEdges),
    viewCommand(&ArrangeCommands::distributeTops),
    viewCommand(&ArrangeCommands::distributeCentersDown),
    viewCommand(&ArrangeCommands::distributeBottoms)};
// In the order of the labels R-L, B-T and Space.
const std::array<ViewCommandFn, 3> kSpaceEdgesCommands = {viewCommand(&ArrangeCommands::makeRightToLeft),
                                                          viewCommand(&ArrangeCommands::makeBottomToTop),
                                                          viewCommand(&ArrangeCommands::spaceEdges)};
// In the order of the labels W and H.
const std::array<ViewCommandFn, 2> kSameSizeCommands = {viewCommand(&ArrangeCommands::makeSameWidth),
                                                        viewCommand(&ArrangeCommands::makeSameHeight)};
// Parallel and perpendicular clockwise to the first selected graphic.
constexpr std::array<double, 2> kOrientDegrees = {0, 90};

// The first segment being clicked runs its command; none clicked runs nothing.
template <std::size_t N>
void runSegment(VLDDocumentView* view, const VLDAttributedSegControl& control,
                const std::array<ViewCommandFn, N>& commands) {
    // A negative index, or one past the table, runs nothing, so a control given more labels than
    // its table has commands ignores the extra segments instead of reading past the array.
    const int segment = control.selectedSegment();
    if (view && segment >= 0 && static_cast<std::size_t>(segment) < N)
        commands[static_cast<std::size_t>(segment)](*view);
}

// The grouping pop-up's copies: the main-menu item, the submenu it is performed from and its title
// while the main menu lacks it.
struct GroupingCopy {
    // Zero marks a separator row, which has no submenu and no title.
    std::int64_t tag;
    // The main-menu submenu that is searched for the tag, both to perform the item and to decide
    // whether its copy is enabled.
    std::int64_t submenuTag;
    // Passed through localization before it is shown; null only in separator rows.
    const char* fallbackTitle;
};
// The rows are the pop-up's items in order. Group has to stay first, because the pop-up's action
// takes index 0 to mean grouping and does not look at the tag there.
constexpr GroupingCopy kGroupingCopies[] = {
    {kGroupItemTag, kGroupSubmenuTag, "Group"},
    {kJoinItemTag, kGroupSubmenuTag, "Join"},
    {kWeldItemTag, kGroupSubmenuTag, "Weld"},
    {kCropItemTag, kImagesSubmenuTag, "Crop"},
    {kFrameItemTag, kImagesSubmenuTag, "Frame"},
    {0, 0, nullptr},
    {kWeldedBezierItemTag, kConvertSubmenuTag, "Welded Bezier"},
    {kJoinedBezierItemTag, kConvertSubmenuTag, "Joined Bezier"},
    {0, 0, nullptr},
    {kBlendItemTag, kFormatMenuTag, "Blend"},
};

// Answers null for an unknown tag and for 0, so a separator row is never mistaken for a command.
// The answer points into the constant table and stays valid.
const GroupingCopy* groupingCopyWithTag(std::int64_t tag) {
    for (const GroupingCopy& copy : kGroupingCopies)
        if (copy.tag && copy.tag == tag)
            return &copy;
    return nullptr;
}

// The main-menu item with tag inside the submenu of the item submenuTag (the menu bar's Format menu
// for 500000); null when the main menu lacks either.
MenuItem* mainItemIn(std::int64_t submenuTag, std::int64_t tag) {
    const Menu* menu = mainSubmenuWithTag(submenuTag);
    return menu ? menu->itemWithTag(tag) : nullptr;
}

// Performs a main-menu item with its own validation.
void performMainItem(MenuItem* item) {
    // Validation happens at the moment of performing, because the copy's enabled state dates from
    // when its menu last opened, and the distribute copies are never enabled or disabled here. A
    // null item does nothing.
    if (item && item->validate())
        item->performAction();
}

// Null when the table does not list the tag; callers then use a generic title or leave the item's
// enabled state alone.
const OrientMenuCommand* orientCommandWithTag(std::int64_t tag) {
    for (const OrientMenuCommand& command : kOrientMenuCommands)
        if (command.tag == tag)
            return &command;
    return nullptr;
}

// Whether the orient pop-up offers the tag: the four relative directions and the relative angles.
bool offeredOrientTag(std::int64_t tag) {
    // Both ranges include their ends: + 3 covers four directions and + 11 covers twelve angles.
    // They must agree with the < + 4 and < + 12 bounds used where the orient menu is built and
    // where its choice is performed.
    return (tag >= kOrientFirstItemTag && tag <= kOrientFirstItemTag + 3) ||
           (tag >= kOrientFirstRelativeItemTag && tag <= kOrientFirstRelativeItemTag + 11);
}

} // namespace

// The controls are created with empty frames and get their places afterwards, in left-to-right
// order, which differs from the order of creation. The pop-up menus stay unbuilt until a
// controller is set.
VLDAlignAttributeView::VLDAlignAttributeView(const Rect& frame) : VLDAttributeView(frame) {
    // Each control's callback captures this view's bare pointer and a member function, so a
    // control must not fire after the view is gone.
    const auto segments = [this](std::vector<std::string> labels,
                                 void (VLDAlignAttributeView::*action)(VLDAttributedSegControl&)) {
        return platform::make<VLDAttributedSegControl>(
            Rect{}, std::move(labels), [this, action](VLDAttributedSegControl& c) { (this->*action)(c); });
    };
    groupButton = segments({"Group"}, &VLDAlignAttributeView::groupAVAlignAction);
    groupPopup = platform::make<VLDPopupSegButton>(Rect{});
    alignSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    alignControl =
        segments({"L", "HC", "R", "T", "VC", "B", "C"}, &VLDAlignAttributeView::alignAVAlignAction);
    spaceEdgesSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    spaceEdgesControl = segments({"R-L", "B-T", "Space"}, &VLDAlignAttributeView::spaceEdgesAVAction);
    sameSizeControl = segments({"W", "H"}, &VLDAlignAttributeView::sameSizeVAlignAction);
    orientControl = segments({"Par", "Perp"}, &VLDAlignAttributeView::orientAVAction);
    distributeSpaceBar = platform::make<VLDAttributeSpaceBar>(Rect{});
    distributePopup = platform::make<VLDPopupSegButton>(Rect{});
    distributeControl =
        segments({"L", "HC", "R", "T", "VC", "B"}, &VLDAlignAttributeView::distributeAVAlignAction);
    orientPopup = platform::make<VLDPopupSegButton>(Rect{});

    // The position is threaded through the calls, each taking a width and then the gap that
    // follows, so changing one width or gap moves everything to its right. A control's width
    // factor must equal its number of labels: adding a label to the six-segment distribute control
    // means 7 * kSegmentWidth.
    double x = 8;
    x = placeControl(*groupButton, x, 44, 2);
    x = placeControl(*groupPopup, x, 20, 6);
    x = placeControl(*alignSpaceBar, x, kSpaceBarWidth, 2);
    x = placeControl(*alignControl, x, 7 * kSegmentWidth, 6);
    x = placeControl(*spaceEdgesSpaceBar, x, kSpaceBarWidth, 2);
    x = placeControl(*spaceEdgesControl, x, 3 * kSegmentWidth, 6);
    x = placeControl(*sameSizeControl, x, 2 * kSegmentWidth, 4);
    x = placeControl(*orientControl, x, 2 * kSegmentWidth, 6);
    x = placeControl(*distributeSpaceBar, x, kSpaceBarWidth, 2);
    x = placeControl(*distributePopup, x, kPopUpWidth, 4);
    x = placeControl(*distributeControl, x, 6 * kSegmentWidth, 6);
    placeControl(*orientPopup, x, kPopUpWidth, 0);
    initAttributeView();
}

VLDAlignAttributeView::~VLDAlignAttributeView() = default;

// May be called again for another controller: each build function empties its menu first, so items
// do not pile up, and titles are read afresh from the main menu.
void VLDAlignAttributeView::setController(VLDDocumentWindowController* controller, VLDDocument* document,
                                          VLDDocumentView* view) {
    VLDAttributeView::setController(controller, document, view);
    buildDistributeMenu();
    buildGroupMenu();
    buildOrientMenu();
    // The menus have automatic enabling turned off, so these handlers are what bring marks and
    // enabled states up to date as a menu opens. They stay installed until cleanControllerTriad
    // clears them.
    distributePopup->setWillPopUp([this] { distributeAlongMenuPoppingUp(); });
    groupPopup->setWillPopUp([this] { groupingMenuPoppingUp(); });
    orientPopup->setWillPopUp([this] { orientMenuPoppingUp(); });
}

// Shared by the cleanup and the main-window update; a segmented control left out here would miss
// both.
std::vector<VLDAttributedSegControl*> VLDAlignAttributeView::segmentedControls() const {
    return {groupButton.get(),     alignControl.get(),      distributeControl.get(),
            sameSizeControl.get(), spaceEdgesControl.get(), orientControl.get()};
}

// Also the list from which the cleanup clears the pop-up handlers, so a new pop-up with a handler
// has to be added here.
std::vector<VLDPopupSegButton*> VLDAlignAttributeView::popUpButtons() const {
    return {groupPopup.get(), distributePopup.get(), orientPopup.get()};
}

void VLDAlignAttributeView::cleanControllerTriad() {
    // Handlers go first, so a menu opening during or after the base class's cleanup cannot call
    // back into this view.
    for (VLDPopupSegButton* popup : popUpButtons())
        popup->setWillPopUp(nullptr);
    VLDAttributeView::cleanControllerTriad();
    deactivateControls(segmentedControls(), popUpButtons());
}

void VLDAlignAttributeView::setWindowIsMain(bool main) {
    VLDAttributeView::setWindowIsMain(main);
    setControlsWindowIsMain(main, segmentedControls(), popUpButtons());
}

// ---- Segments

void VLDAlignAttributeView::alignAVAlignAction(VLDAttributedSegControl& control) {
    // With no graphic view the click runs nothing, yet the flush below still happens.
    runSegment(graphicView(), control, kAlignCommands);
    flushDeferredPanelSync();
}

void VLDAlignAttributeView::distributeAVAlignAction(VLDAttributedSegControl& control) {
    runSegment(graphicView(), control, kDistributeCommands);
    flushDeferredPanelSync();
}

void VLDAlignAttributeView::spaceEdgesAVAction(VLDAttributedSegControl& control) {
    runSegment(graphicView(), control, kSpaceEdgesCommands);
    flushDeferredPanelSync();
}

void VLDAlignAttributeView::sameSizeVAlignAction(VLDAttributedSegControl& control) {
    runSegment(graphicView(), control, kSameSizeCommands);
    flushDeferredPanelSync();
}

void VLDAlignAttributeView::orientAVAction(VLDAttributedSegControl& control) {
    const int segment = control.selectedSegment();
    // The test for 0 or 1 also guards the index into the two-entry angle table: Par gives 0
    // degrees, Perp gives 90, and no selected segment, such as -1, does nothing.
    if (VLDDocumentView* view = graphicView(); view && (segment == 0 || segment == 1))
        OrientCommands(*view).orientRelativeDegrees(kOrientDegrees[static_cast<std::size_t>(segment)]);
    flushDeferredPanelSync();
}

// The control is not consulted, since its one segment can only mean Group. Its highlight is
// cleared later by syncAttributesView.
void VLDAlignAttributeView::groupAVAlignAction(VLDAttributedSegControl&) {
    if (VLDDocumentView* view = graphicView())
        GroupCommands(*view).groupGraphicsAction();
    flushDeferredPanelSync();
}

// ---- Menus

Ref<MenuItem> VLDAlignAttributeView::copyOfMainItem(std::int64_t tag, const char* fallbackTitle,
                                                    void (VLDAlignAttributeView::*action)(const MenuItem&)) {
    // An empty title means the main menu has none for this tag; only then is the fallback
    // localized and used.
    const std::string title = mainMenuTitle(tag);
    Ref<MenuItem> copy =
        platform::make<MenuItem>(title.empty() ? localizedAppString(fallbackTitle) : title,
                                 [this, action](MenuItem& chosen) { (this->*action)(chosen); });
    // The tag is the copy's only link to its original: the actions and the opening handlers use it
    // to find the main-menu item or the command.
    copy->setTag(tag);
    return copy;
}

void VLDAlignAttributeView::buildDistributeMenu() {
    Menu& menu = distributePopup->menu();
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    const auto choose = [this](MenuItem& chosen) { nullDistributeAVAction(chosen); };
    const std::string first = mainMenuTitle(kDistributeSubmenuTag);
    // The first item carries tag 0 and is recognised by its index, not by its tag.
    menu.addItem(
        distributePopup->itemWithAction(first.empty() ? localizedAppString("Distribute") : first, 0, choose));
    // Without this submenu in the main menu, the pop-up keeps its first item alone.
    if (const Menu* along = mainSubmenuWithTag(kDistributeAlongSubmenuTag))
        for (const Ref<MenuItem>& item : along->items()) {
            if (item->isSeparatorItem()) {
                menu.addItem(MenuItem::separatorItem());
                continue;
            }
            // Title and tag come from the main item, so the copy can be marked by tag when the
            // menu opens and can perform its original when chosen.
            Ref<MenuItem> copy = distributePopup->itemWithAction(item->title(), item->tag(), choose);
            copy->setAttributedTitle(item->attributedTitle());
            menu.addItem(copy);
        }
    distributePopup->popUp().selectItemAtIndex(0);
}

void VLDAlignAttributeView::nullDistributeAVAction(const MenuItem& item) {
    VLDDocumentView* view = graphicView();
    // The index is tested before the tag because the first item's tag is 0, which the other branch
    // ignores.
    if (distributePopup->indexOfItem(item) == 0) {
        // The first item spaces the edges through the distribute panel, not through a menu item.
        if (view)
            ArrangeCommands(*view).spaceEdges();
    } else if (item.tag() != 0) {
        performMainItem(mainItemIn(kDistributeAlongSubmenuTag, item.tag()));
    }
    flushDeferredPanelSync();
}

void VLDAlignAttributeView::distributeAlongMenuPoppingUp() {
    // Without the application's hooks the current codes are unknown, so the marks stay as they
    // were.
    const VLDAppHooks* app = appHooks();
    if (!app)
        return;
    // Pairs a stored setting code with the tag of the item that shows it; tag 0 means the setting
    // has no item of its own.
    struct Mark {
        std::int32_t code;
        std::int64_t tag;
    };
    // Orientation "none" marks nothing; the order codes do not run in the order of the items' tags.
    constexpr Mark kOrientMarks[] = {{kDistributeAlongOrientNone, 0},
                                     {kDistributeAlongParallel, kOrientParallelItemTag},
                                     {kDistributeAlongAntiParallel, kOrientAntiParallelItemTag},
                                     {kDistributeAlongPerpendicularCCW, kOrientPerpendicularCCWItemTag},
                                     {kDistributeAlongPerpendicularCW, kOrientPerpendicularCWItemTag}};
    constexpr Mark kOrderMarks[] = {{kDistributeAlongNearest, kOrderNearestItemTag},
                                    {kDistributeAlongLeftRight, kOrderLeftRightItemTag},
                                    {kDistributeAlongRightLeft, kOrderRightLeftItemTag},
                                    {kDistributeAlongUpDown, kOrderUpDownItemTag},
                                    {kDistributeAlongDownUp, kOrderDownUpItemTag}};
    Menu& menu = distributePopup->menu();
    // Marks one family of items like radio buttons: the item for the code goes on and the others
    // in the list go off. An item the menu lacks is skipped.
    const auto mark = [&menu](const auto& marks, std::int32_t code) {
        // Null means an unlisted code, which leaves the family untouched. That differs from
        // orientation none, which is found with tag 0: no item's tag equals it, so all four
        // orientation items go off.
        const Mark* found = nullptr;
        for (const Mark& each : marks)
            if (each.code == code)
                found = &each;
        if (!found)
            return;
        for (const Mark& each : marks)
            if (MenuItem* item = each.tag ? menu.itemWithTag(each.tag) : nullptr)
                item->setState(each.tag == found->tag ? platform::ControlState::on
                                                      : platform::ControlState::off);
    };
    // Orientation and order are marked separately, so one item of each family can be on at the
    // same time.
    mark(kOrientMarks, app->distributeAlongOrient());
    mark(kOrderMarks, app->distributeAlongOrder());
}

void VLDAlignAttributeView::buildGroupMenu() {
    Menu& menu = groupPopup->menu();
    menu.removeAllItems();
    // Enabled states are set by groupingMenuPoppingUp; automatic enabling would compete with them.
    menu.setAutoenablesItems(false);
    for (const GroupingCopy& copy : kGroupingCopies) {
        if (!copy.tag) {
            menu.addItem(MenuItem::separatorItem());
            continue;
        }
        Ref<MenuItem> item =
            copyOfMainItem(copy.tag, copy.fallbackTitle, &VLDAlignAttributeView::groupPopupAVAlignAction);
        menu.addItem(item);
    }
    groupPopup->popUp().selectItemAtIndex(0);
}

void VLDAlignAttributeView::groupPopupAVAlignAction(const MenuItem& item) {
    VLDDocumentView* view = graphicView();
    // The first item groups through the view directly and so works even when the main menu has no
    // Group item; the others are performed through their originals.
    if (groupPopup->indexOfItem(item) == 0) {
        if (view)
            GroupCommands(*view).groupGraphicsAction();
    } else {
        if (const GroupingCopy* copy = groupingCopyWithTag(item.tag()); copy && copy->tag != kGroupItemTag)
            performMainItem(mainItemIn(copy->submenuTag, copy->tag));
        // Queued before the flush below so that this view's refresh is part of it, and queued even
        // when the main item was missing or refused validation.
        enqueueDeferredPanelSync(this, kSyncAttributesView);
    }
    flushDeferredPanelSync();
}

void VLDAlignAttributeView::groupingMenuPoppingUp() {
    const VLDDocumentView* view = graphicView();
    for (const Ref<MenuItem>& item : groupPopup->menu().items()) {
        const std::int64_t tag = item->tag();
        // Stays false without a view or for a tag not tested below, so such items show as
        // disabled.
        bool on = false;
        if (view && tag == kGroupItemTag)
            on = GroupCommands::canEnableGroup(*view);
        else if (view && (tag == kJoinItemTag || tag == kWeldItemTag || tag == kBlendItemTag))
            on = GroupCommands::canEnableJoinOrBlend(*view);
        else if (view && tag == kCropItemTag)
            on = GroupCommands::selectionCanCrop(*view);
        else if (view && tag == kFrameItemTag)
            on = GroupCommands::selectionCanFrame(*view);
        else if (view && (tag == kWeldedBezierItemTag || tag == kJoinedBezierItemTag))
            on = MenuValidation::allSelectedCanWeld(*view);
        // A copy of an item the main menu lacks would do nothing: it shows as not available.
        const GroupingCopy* copy = groupingCopyWithTag(tag);
        // Group is exempt from the main-menu lookup because its action does not go through the
        // main menu. Weld, by contrast, is disabled when the selection allows it but its submenu
        // or item cannot be found.
        if (!item->isSeparatorItem())
            item->setEnabled(on && copy && (tag == kGroupItemTag || mainItemIn(copy->submenuTag, tag)));
    }
}

void VLDAlignAttributeView::buildOrientMenu() {
    Menu& menu = orientPopup->menu();
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    // Takes the fallback title from the command table, or the generic Orient when the table does
    // not list the tag.
    const auto copy = [this](std::int64_t tag) {
        const OrientMenuCommand* command = orientCommandWithTag(tag);
        return copyOfMainItem(tag, command ? command->title : "Orient",
                              &VLDAlignAttributeView::orientPopupAVAlignAction);
    };
    menu.addItem(
        copyOfMainItem(kOrientSubmenuTag, "Orient", &VLDAlignAttributeView::orientPopupAVAlignAction));
    menu.addItem(MenuItem::separatorItem());
    for (std::int64_t tag = kOrientFirstItemTag; tag < kOrientFirstItemTag + 4; ++tag)
        menu.addItem(copy(tag));
    menu.addItem(MenuItem::separatorItem());
    Ref<MenuItem> relative = copyOfMainItem(kOrientRelativeSubmenuTag, "Relative",
                                            &VLDAlignAttributeView::orientPopupAVAlignAction);
    Ref<Menu> angles = platform::make<Menu>(relative->title());
    // The setting belongs to each menu, so the submenu needs it as well as the pop-up's own menu.
    angles->setAutoenablesItems(false);
    // Follows the main menu's own order and separators when it has the angles; otherwise the
    // twelve tags in sequence are used, without separators.
    if (const Menu* mainAngles = mainSubmenuWithTag(kOrientRelativeSubmenuTag))
        for (const Ref<MenuItem>& item : mainAngles->items())
            angles->addItem(item->isSeparatorItem() ? MenuItem::separatorItem() : copy(item->tag()));
    else
        for (std::int64_t tag = kOrientFirstRelativeItemTag; tag < kOrientFirstRelativeItemTag + 12; ++tag)
            angles->addItem(copy(tag));
    relative->setSubmenu(angles);
    menu.addItem(relative);
    orientPopup->popUp().selectItemAtIndex(0);
}

void VLDAlignAttributeView::orientPopupAVAlignAction(const MenuItem& item) {
    const std::int64_t tag = item.tag();
    // The tag's range decides which main submenu is searched. Any other tag, including that of an
    // item outside both ranges, performs nothing.
    if (tag >= kOrientFirstItemTag && tag < kOrientFirstItemTag + 4)
        performMainItem(mainItemIn(kOrientSubmenuTag, tag));
    else if (tag >= kOrientFirstRelativeItemTag && tag < kOrientFirstRelativeItemTag + 12)
        performMainItem(mainItemIn(kOrientRelativeSubmenuTag, tag));
    flushDeferredPanelSync();
}

void VLDAlignAttributeView::orientMenuPoppingUp() {
    const VLDDocumentView* view = graphicView();
    // Handles one menu level only, hence the second call for the submenu. Items with no offered
    // command keep their state, and without a view every offered item is disabled.
    const auto enable = [view](Menu& menu) {
        for (const Ref<MenuItem>& item : menu.items())
            if (const OrientMenuCommand* command = orientCommandWithTag(item->tag());
                command && offeredOrientTag(item->tag()))
                item->setEnabled(view &&
                                 OrientCommands::canEnableOrientRelativeDegrees(*view, command->degrees));
    };
    Menu& menu = orientPopup->menu();
    enable(menu);
    // The angles hang under the relative item, so they are reached through its tag; a missing item
    // or submenu is passed over.
    if (MenuItem* relative = menu.itemWithTag(kOrientRelativeSubmenuTag); relative && relative->submenu())
        enable(*relative->submenu());
}

void VLDAlignAttributeView::syncAttributesView() {
    // Puts each pop-up back on its first item, so the last chosen command does not remain showing
    // as if it were a current setting.
    for (VLDPopupSegButton* popup : {orientPopup.get(), groupPopup.get(), distributePopup.get()}) {
        popup->popUp().selectItemAtIndex(0);
        popup->setNeedsDisplay(true);
    }
    // Grouping is a momentary action, so its button must not stay highlighted.
    groupButton->setSelected(false, 0);
    VLDAttributeView::syncAttributesView();
}

// The groups follow the left-to-right placement, each space bar leading the controls it belongs
// with, and every control appears in exactly one group. The pointers are borrowed; the view keeps
// its own references.
std::optional<std::vector<VLDAttributeView::Group>> VLDAlignAttributeView::buildAttributeGroupViews() {
    return std::vector<Group>{{groupButton.get(), groupPopup.get()},
                              {alignSpaceBar.get(), alignControl.get()},
                              {spaceEdgesSpaceBar.get(), spaceEdgesControl.get()},
                              {sameSizeControl.get(), orientControl.get()},
                              {distributeSpaceBar.get(), distributePopup.get()},
                              {distributeControl.get()},
                              {orientPopup.get()}};
}
