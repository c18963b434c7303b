/*
 * Builds the canvas context menu from the press point and the current selection, and carries out
 * the commands that belong to that menu. menuForEvent stores the press point in the view,
 * refreshes the cached menu flags and then picks one builder: for a tab marker, one graphic,
 * several graphics or none. Items outlive the object that built them, so their closures hold the
 * view and make a fresh command object when chosen. What a command needs later, namely the hit
 * point and the colour lists behind the titles, is therefore kept in the view. Colour, gradient
 * and fill changes go through the transfer panels to the window's drawing, while vertex changes go
 * through the document with undo.
 */
#include "canvas/commands/ContextMenuCommands.h"

#include "canvas/VLDDocumentView.h"

#include "annotations/VLDDimension.h"
#include "annotations/VLDReportDimension.h"
#include "attributes/VLDColorList.h"
#include "attributes/VLDColorListExt.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDPairColorList.h"
#include "canvas/CanvasGridPair.h"
#include "canvas/CanvasWindow.h"
#include "canvas/VLDTransferApplication.h"
#include "canvas/commands/ArrangeCommands.h"
#include "canvas/commands/AttributeCommands.h"
#include "canvas/commands/FlipCommands.h"
#include "canvas/commands/FontCommands.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/commands/RotationCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/commands/StackingCommands.h"
#include "canvas/commands/TextInsertionCommands.h"
#include "canvas/commands/TextStyleCommands.h"
#include "canvas/commands/ToggleCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDLocalization.h"
#include "geometry/VLDBezExtensions.h"
#include "model/VLDCrop.h"
#include "model/VLDFrame.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "model/VLDJoin.h"
#include "model/VLDTextTarget.h"
#include "preferences/VLDMenuTags.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDContinuousBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRectangle.h"
#include "text/TextCommandHooks.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaTabMarkers.h"

#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/ParagraphStyle.h"
#include "platform/Pasteboard.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

using platform::ControlState;
using platform::Menu;
using platform::MenuItem;
using platform::Point;
using platform::Ref;

namespace {

// Knob numbers of path elements start here (element index = knob - 9); 0 is no knob.
constexpr std::int64_t kFirstElementKnob = 9;

// An item that runs command on the view. The item keeps the view alive while its menu is open.
Ref<MenuItem> viewItem(VLDDocumentView& view, std::string_view title,
                       std::function<void(VLDDocumentView&)> command) {
    // The command gets the view as an argument when the item is chosen, so it must not capture the
    // command object that built the menu; that object may be gone by then.
    Ref<VLDDocumentView> target = Ref<VLDDocumentView>::retaining(&view);
    return platform::make<MenuItem>(localizedAppString(title),
                                    [target, command = std::move(command)](MenuItem&) { command(*target); });
}

// The same for a command of a command class acting on the view.
template <class Commands>
Ref<MenuItem> viewItem(VLDDocumentView& view, std::string_view title, void (Commands::*command)()) {
    // viewCommand turns the member pointer into a callable taking the view, so both overloads end
    // in the one above and share its retaining and localizing.
    return viewItem(view, title, viewCommand(command));
}

// An item answered by whoever handles the named action along the responder chain (the zoom palette).
Ref<MenuItem> namedItem(std::string_view title, std::string actionName) {
    // No closure is given here: the item carries just the action name, and whether something
    // happens depends on a handler being found for that name.
    auto item = platform::make<MenuItem>(localizedAppString(title));
    item->setActionName(std::move(actionName));
    return item;
}

void addSeparator(Menu& menu) {
    menu.addItem(MenuItem::separatorItem());
}

// Compares class names exactly instead of casting, because other shapes derive from VLDBezier too
// and must not count as plain paths. Callers cast to VLDBezier after a true answer, so a class
// added here has to derive from it.
bool isPlainPath(const VLDGraphic& graphic) {
    return graphic.className() == VLDBezier::kClassName ||
           graphic.className() == VLDContinuousBezier::kClassName;
}

// Picks the title by the kind of group; the first match wins, so a kind deriving from another
// listed here must be tested before it. The result is the untranslated title, which viewItem
// localizes.
std::string_view ungroupTitle(const VLDGraphic& group) {
    if (dynamic_cast<const VLDJoin*>(&group))
        return "Unjoin";
    // Blends are a kind of their own, made by whoever installs them.
    if (group.className() == "VLDBlend")
        return "Unblend";
    // Frame and crop change the title alone; the command behind the item is the same for these
    // groups as for a plain one.
    if (dynamic_cast<const VLDFrame*>(&group))
        return "Remove Frame";
    if (dynamic_cast<const VLDCrop*>(&group))
        return "Remove Crop";
    return "Ungroup";
}

// One flip item: spec is the number the graphic is asked about before the item is offered, action
// is what runs when it is chosen. The two must describe the same flip.
struct FlipRow {
    std::int32_t spec;
    std::string_view title;
    std::function<void(VLDDocumentView&)> action;
};
// Shared by the menus of all views, so the actions take the view as an argument and capture none.
// Row order is the order of the items.
const FlipRow kFlipRows[] = {
    {0, "Flip Horizontal", viewCommand(&FlipCommands::flipHorizontalMenuAction)},
    {1, "Flip Vertical", viewCommand(&FlipCommands::flipVerticalMenuAction)},
    {2, "Flip Plus 90", viewCommand(&FlipCommands::flipPlus90MenuAction)},
    {3, "Flip Minus 90", viewCommand(&FlipCommands::flipMinus90MenuAction)},
    {4, "Flip Mirror", viewCommand(&FlipCommands::flipMirrorMenuAction)},
};

} // namespace

// Returns a new menu for each event. Steps run from the most specific to the least: a tab marker
// of the edited text, then the selection, then the general items when little was added.
Ref<Menu> ContextMenuCommands::menuForEvent(const platform::Event& event) {
    auto menu = platform::make<Menu>();
    // Has to come first: the builders below hit-test with this point, and commands such as zooming
    // or changing a vertex read it again when their item is chosen.
    view.setContextMenuHitPoint(view.convertPointFromWindow(event.locationInWindow()));
    // A press on an edited text's tab marker asks for that stop's alignment and leader.
    auto* edited = dynamic_cast<VLDTextArea*>(view.editingGraphic());
    // The tests are ordered so that tabsContextualMenu, which fills the menu, runs only for a
    // press inside the marker area. When it answers false, building goes on with the same menu.
    if (edited && edited->tabsOnScreen() &&
        platform::pointInRect(view.contextMenuHitPoint(), VLDTextAreaTabMarkers(*edited).tabMarkersRect()) &&
        VLDTextAreaTabMarkers(*edited).tabsContextualMenu(*menu, view.contextMenuHitPoint()))
        return menu;
    // The cached flags (send forward and back) follow the selection as it is now.
    view.prepareMenus();
    // A copy of the selection, in its order. Its size alone chooses the builder; with nothing
    // selected the menu stays empty and gets the general items below.
    const Graphics graphics = view.orderedSelectedGraphics();
    if (graphics.size() == 1)
        oneSelectGraphicContextMenu(*menu, graphics.front());
    else if (graphics.size() > 1)
        multipleSelectedGraphicContextMenu(*menu);
    // Two items or fewer count as too little. A plain path with others under the point may yield
    // just Deselect All and Select Above, which makes 2, so the general items follow; with Select
    // Below as well there are 3 and the menu stays as it is.
    if (menu->numberOfItems() <= 2)
        noFocusMenu(*menu);
    return menu;
}

// Appends the items that need no selection. It does not clear the menu, so one or two items from
// an earlier builder stay on top.
void ContextMenuCommands::noFocusMenu(Menu& menu) {
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    // Paste is left out, not greyed, when the pasteboard is missing or holds no type the view can
    // paste.
    if (pasteboard && pasteboard->availableTypeFromArray(PasteCommands::typesWeCanPaste(view))) {
        menu.addItem(viewItem(view, "Paste", [](VLDDocumentView& view) { PasteCommands(view).paste(); }));
        addSeparator(menu);
        // A paste from this menu lands where the menu was asked for.
        view.setLastFocusClickPoint(view.contextMenuHitPoint());
        // Point and flag are set while the menu is built, not when Paste is chosen, and stay
        // untouched when Paste is not offered.
        view.setLastFocusClickValid(true);
    }
    // The closure makes its own ContextMenuCommands rather than capturing this one; the hit point
    // is still known because the view holds it.
    menu.addItem(viewItem(view, "Zoom In",
                          [](VLDDocumentView& view) { ContextMenuCommands(view).contextMenuZoomin(); }));
    menu.addItem(viewItem(view, "Zoom Out",
                          [](VLDDocumentView& view) { ContextMenuCommands(view).contextMenuZoomout(); }));
    menu.addItem(namedItem("Zoom Document", "zoomDocAction:"));
    addSeparator(menu);
    addGridItemsToMenu(menu, true);
    addGridItemsToMenu(menu, false);
    addSeparator(menu);
    // Without a document or a pages spec the rulers count as hidden, so the title falls back to
    // Show Rulers.
    const VLDPagesSpec* pages = view.document() ? view.document()->pagesSpec().get() : nullptr;
    const bool rulersOn = pages && pages->displayRulers();
    // The main menu's Rulers command is the one toggle; this item runs it.
    auto rulers =
        platform::make<MenuItem>(localizedAppString(rulersOn ? "Hide Rulers" : "Show Rulers"), [](MenuItem&) {
            // The main menu is searched when the item is chosen, not while this menu is built.
            // Without a main menu or an item with that tag, choosing it does nothing.
            const Ref<Menu>& main = Menu::mainMenu();
            if (MenuItem* item = main ? main->itemWithTagInTree(kRulersItemTag) : nullptr)
                item->performAction();
        });
    menu.addItem(std::move(rulers));
    menu.addItem(
        viewItem(view, "Select All", [](VLDDocumentView& view) { SelectCommands(view).selectAll(); }));
}

// Adds the items of one grid, major or minor; noFocusMenu calls it once for each. The ticks show
// the state at the time of building.
void ContextMenuCommands::addGridItemsToMenu(Menu& menu, bool major) {
    // Null without a document or when the pair is of another type. Both flags are then false and
    // just an unticked Show item is added.
    auto* grids = view.document() ? dynamic_cast<CanvasGridPair*>(view.document()->gridPair()) : nullptr;
    const bool shows = grids && grids->showsGrid(major);
    const bool snaps = grids && grids->gridSnaps(major);
    // Snapping is offered for a hidden grid too as long as it still snaps, so that it can be
    // switched off. For a grid that is hidden but snaps, Snap is ticked and Show is not; when it
    // neither shows nor snaps, the Snap item is left out.
    if (shows || snaps) {
        auto snap = viewItem(view, major ? "Snap to Major Grid" : "Snap to Minor Grid",
                             major ? viewCommand(&ToggleCommands::snapsToMajorGridMenuAction)
                                   : viewCommand(&ToggleCommands::snapsToMinorGridMenuAction));
        snap->setState(snaps ? ControlState::on : ControlState::off);
        menu.addItem(std::move(snap));
    }
    auto show = viewItem(view, major ? "Show Major Grid" : "Show Minor Grid",
                         major ? viewCommand(&ToggleCommands::showsMajorGridMenuAction)
                               : viewCommand(&ToggleCommands::showsMinorGridMenuAction));
    show->setState(shows ? ControlState::on : ControlState::off);
    menu.addItem(std::move(show));
}

// Uses the stored point, so the zoom refers to the place where the menu was opened, although the
// pointer has since moved to the item. The value 2.0 is the reciprocal of the 0.5 used for zooming
// out.
void ContextMenuCommands::contextMenuZoomin() {
    RotationCommands(view).postZoomDelta(2.0, view.contextMenuHitPoint());
}

void ContextMenuCommands::contextMenuZoomout() {
    RotationCommands(view).postZoomDelta(0.5, view.contextMenuHitPoint());
}

// Builds the menu of a single selected graphic: first the items common to graphics, then those of
// its kind. The kinds are tested in turn and each of the first three cases returns, so at most one
// of them adds its items.
void ContextMenuCommands::oneSelectGraphicContextMenu(Menu& menu, const Ref<VLDGraphic>& graphic) {
    // Found at the hit point, not from the selection, so the list may hold graphics that are not
    // selected. Two or more mean an overlap, and the choice of a neighbour then takes the place of
    // the zoom, lock and stacking items.
    const Graphics under = view.hitTesting().graphicsUnderPoint(view.contextMenuHitPoint());
    const bool isText = dynamic_cast<const VLDTextArea*>(graphic.get()) != nullptr;
    if (!isText)
        menu.addItem(viewItem(view, "Deselect All",
                              [](VLDDocumentView& view) { SelectCommands(view).deselectAll(); }));
    if (under.size() < 2) {
        oneSelectedGraphicContextMenu(menu, graphic);
        addSeparator(menu);
    } else {
        // No separator is added here, which keeps the item count low enough for menuForEvent to
        // notice a nearly empty menu.
        multipleSelectContextMenu(menu, *graphic, under);
    }
    if (dynamic_cast<const VLDReportDimension*>(graphic.get())) {
        buildReportDimensionContextMenu(menu);
        return;
    }
    // The cast is repeated without const because the text menu takes a mutable text area.
    if (auto* text = dynamic_cast<VLDTextArea*>(graphic.get())) {
        textContextMenu(menu, *text);
        return;
    }
    if (dynamic_cast<const VLDBezier*>(graphic.get()) && !isPlainPath(*graphic)) {
        // A shape: its stroke when the click lies on the outline, else its inside.
        if (graphic->nearestDistanceToPoint(view.contextMenuHitPoint()) < 2.25 * view.halfHandleWidth()) {
            // The reach of the outline follows the handle size: with a half width of 4 it is 2.25
            // * 4 = 9, so a click 8 away gets the stroke items, while one 9 or more away is tested
            // against the inside.
            onCurveContextMenu(menu, *graphic);
        } else {
            // The path as drawn decides what is inside. When there is none, or the point lies
            // outside it, the menu keeps just the common items.
            const Ref<platform::BezierPath> drawn = graphic->bezPathForDrawing();
            if (drawn && vldPathContainsPoint(*drawn, view.contextMenuHitPoint()))
                insideCurveContextMenu(menu, *graphic);
        }
        // Returns whether or not something was added, so a shape does not reach the vertex items
        // meant for plain paths.
        return;
    }
    if (isPlainPath(*graphic)) {
        // The static cast relies on isPlainPath having accepted the class just above.
        const auto& path = static_cast<const VLDBezier&>(*graphic);
        const std::int64_t knob = path.nodeUnderPoint(view.contextMenuHitPoint());
        const Ref<platform::BezierPath> bezier = path.bezPath();
        // Keeps the element index in range before it is used: knob 9 is element 0 and knob 12 is
        // element 3, which needs a path of at least 4 elements. Smaller knobs are not elements and
        // leave the menu as it is.
        if (knob >= kFirstElementKnob && bezier &&
            knob - kFirstElementKnob < static_cast<std::int64_t>(bezier->elementCount()))
            deleteVertexContextMenu(
                menu, dropOnlyAtIndex(*bezier, static_cast<std::size_t>(knob - kFirstElementKnob)));
    }
}

// Adds the items for a graphic with no other under the hit point: zoom, then pins or flips, the
// lock, the stacking moves and, for a group, taking it apart.
void ContextMenuCommands::oneSelectedGraphicContextMenu(Menu& menu, const Ref<VLDGraphic>& graphic) {
    menu.addItem(viewItem(view, "Zoom In",
                          [](VLDDocumentView& view) { ContextMenuCommands(view).contextMenuZoomin(); }));
    menu.addItem(viewItem(view, "Zoom Out",
                          [](VLDDocumentView& view) { ContextMenuCommands(view).contextMenuZoomout(); }));
    menu.addItem(namedItem("Zoom Selection", "zoomSelAction:"));
    addSeparator(menu);

    // May be null; a graphic without a lock object counts as unpinned and unlocked, hence the test
    // before each flag is read.
    const VLDLock* lock = graphic->vldLock().get();
    // Adds one ticked or unticked item. The lambda captures by reference, which is fine only while
    // this method runs; the action it passes on is what the item keeps.
    const auto pin = [&](std::string_view title, bool on, std::function<void(VLDDocumentView&)> action) {
        auto item = viewItem(view, title, action);
        item->setState(on ? ControlState::on : ControlState::off);
        menu.addItem(std::move(item));
    };
    // Lines have three pins and rectangles one; both get no flip items. Other graphics get the
    // flips they accept and no pins.
    if (dynamic_cast<const VLDLine*>(graphic.get())) {
        pin("Pin Length", lock && lock->lengthLock(), viewCommand(&ToggleCommands::lockLengthGraphicAction));
        pin("Pin Center", lock && lock->centerLock(), viewCommand(&ToggleCommands::lockCenterGraphicAction));
        pin("Pin Angle", lock && lock->angleLock(), viewCommand(&ToggleCommands::lockAngleGraphicAction));
    } else if (dynamic_cast<const VLDRectangle*>(graphic.get())) {
        pin("Pin Center", lock && lock->centerLock(), viewCommand(&ToggleCommands::lockCenterGraphicAction));
    } else {
        // The graphic itself decides which flips it takes, so the list may come out empty and the
        // lock item then follows the separator directly.
        for (const FlipRow& row : kFlipRows)
            if (graphic->acceptsFlipWithFlipSpec(row.spec))
                menu.addItem(viewItem(view, row.title, row.action));
    }

    // Only the move lock counts here. A line with just its length pinned still shows Lock. Title
    // and action are chosen by the same flag and so cannot disagree.
    const bool locked = lock && lock->moveLock();
    menu.addItem(viewItem(view, locked ? "Unlock" : "Lock",
                          locked ? viewCommand(&ToggleCommands::unlockGraphicAction)
                                 : viewCommand(&ToggleCommands::lockMoveGraphicAction)));
    addSeparator(menu);

    // These four flags are cached in the menu state and refreshed by prepareMenus in menuForEvent;
    // a caller that skips that step would get items for an earlier selection.
    if (view.menuState().canSendToFront())
        menu.addItem(viewItem(view, "Send To Front", viewCommand(&StackingCommands::sendToFront)));
    if (view.menuState().canSendToBack())
        menu.addItem(viewItem(view, "Send To Back", viewCommand(&StackingCommands::sendToBack)));
    if (view.menuState().canSendForward())
        menu.addItem(viewItem(view, "Send Forward", viewCommand(&StackingCommands::sendForward)));
    if (view.menuState().canSendBackward())
        menu.addItem(viewItem(view, "Send Backward", viewCommand(&StackingCommands::sendBackward)));

    // The cast accepts subclasses as well, so joins, frames and crops that derive from VLDGroup
    // get the item too, with the title that ungroupTitle finds for them.
    if (dynamic_cast<const VLDGroup*>(graphic.get())) {
        addSeparator(menu);
        menu.addItem(
            viewItem(view, ungroupTitle(*graphic), viewCommand(&GroupCommands::unGroupGraphicsAction)));
    }
}

// Offers to pass the selection to another graphic under the point. With the selected graphic at
// index 3 and others at 1 and 6, both items appear; with others at 4 and 6, just Select Above.
void ContextMenuCommands::multipleSelectContextMenu(Menu& menu, const VLDGraphic& graphic,
                                                    const Graphics& under) {
    // A graphic without a place in its layer cannot be compared, so nothing is offered for it.
    const std::size_t index = graphic.graphicLayerIndex();
    if (index == platform::kNotFound || under.empty())
        return;
    bool above = false;
    bool below = false;
    for (const Ref<VLDGraphic>& other : under) {
        const std::size_t otherIndex = other->graphicLayerIndex();
        if (otherIndex == platform::kNotFound)
            continue;
        // The selected graphic is normally in the list as well; its index equals its own and sets
        // neither flag.
        above = above || otherIndex > index;
        below = below || otherIndex < index;
        if (above && below)
            break;
    }
    if (above)
        menu.addItem(viewItem(view, "Select Above", &ContextMenuCommands::selectToFront));
    if (below)
        menu.addItem(viewItem(view, "Select Below", &ContextMenuCommands::selectToBack));
}

// Moves the selection to the nearest graphic above or below the first selected one. Selection and
// hit test are read afresh here, since this runs after the menu was built. With indexes 1, 3, 4
// and 7 under the point and 3 selected, above picks 4 and below picks 1.
void ContextMenuCommands::selectNeighbourUnderHitPoint(bool above) {
    if (view.orderedSelectedGraphics().empty())
        return;
    // Held by its own reference, so the graphic stays alive and known while the selection is
    // changed below.
    const Ref<VLDGraphic> current = view.orderedSelectedGraphics().front();
    const std::size_t index = current->graphicLayerIndex();
    const Graphics under = view.hitTesting().graphicsUnderPoint(view.contextMenuHitPoint());
    if (index == platform::kNotFound || under.empty())
        return;
    Ref<VLDGraphic> pick;
    std::size_t pickIndex = 0;
    for (const Ref<VLDGraphic>& other : under) {
        const std::size_t otherIndex = other->graphicLayerIndex();
        if (otherIndex == platform::kNotFound)
            continue;
        // Above looks for the smallest index greater than the current one, below for the greatest
        // index smaller than it. The list need not be sorted for this.
        const bool qualifies = above ? otherIndex > index && (!pick || otherIndex < pickIndex)
                                     : otherIndex < index && (!pick || otherIndex > pickIndex);
        if (!qualifies)
            continue;
        pick = other;
        pickIndex = otherIndex;
        // A direct neighbour cannot be bettered, so the search ends early; the result would be the
        // same without this.
        if (above ? otherIndex == index + 1 : otherIndex + 1 == index)
            break;
    }
    if (!pick)
        return;
    // Reached only when a neighbour was found; otherwise the old selection stays instead of
    // becoming empty.
    view.deselectGraphicAction(current);
    view.selectGraphicAction(pick);
}

// Goes one graphic up at the hit point, not to the topmost one, and changes the selection, not the
// stacking. Repeated use climbs through the overlapping graphics.
void ContextMenuCommands::selectToFront() {
    selectNeighbourUnderHitPoint(true);
}

void ContextMenuCommands::selectToBack() {
    selectNeighbourUnderHitPoint(false);
}

// Adds at least Deselect All and the four alignments, so a menu built here is past the limit below
// which menuForEvent appends the general items.
void ContextMenuCommands::multipleSelectedGraphicContextMenu(Menu& menu) {
    menu.addItem(
        viewItem(view, "Deselect All", [](VLDDocumentView& view) { SelectCommands(view).deselectAll(); }));
    menu.addItem(viewItem(view, "Align Right", &ArrangeCommands::alignRightEdges));
    menu.addItem(viewItem(view, "Align Left", &ArrangeCommands::alignLeftEdges));
    menu.addItem(viewItem(view, "Align Top", &ArrangeCommands::alignTopEdges));
    menu.addItem(viewItem(view, "Align Bottom", &ArrangeCommands::alignBottomEdges));
    addSeparator(menu);
    // Commands that do not fit the selection are left out rather than greyed; the tests belong to
    // GroupCommands, next to the commands they guard.
    if (GroupCommands::canEnableGroup(view))
        menu.addItem(viewItem(view, "Group", viewCommand(&GroupCommands::groupGraphicsAction)));
    // One test admits both Join and Weld; Blend has to pass a second one as well.
    if (GroupCommands::canEnableJoinOrBlend(view)) {
        menu.addItem(viewItem(view, "Join", viewCommand(&GroupCommands::joinGraphics)));
        menu.addItem(viewItem(view, "Weld", viewCommand(&GroupCommands::weldGraphics)));
        // Only while a blend kind is installed: without one the item could make nothing.
        if (GroupCommands::canEnableBlend(view))
            menu.addItem(viewItem(view, "Blend", viewCommand(&GroupCommands::blendGraphicsAction)));
    }
    if (GroupCommands::selectionCanCrop(view))
        menu.addItem(viewItem(view, "Crop", viewCommand(&GroupCommands::cropGraphics)));
    if (GroupCommands::selectionCanFrame(view))
        menu.addItem(viewItem(view, "Frame", viewCommand(&GroupCommands::frameGraphics)));
}

namespace {

// The sizes the font size list offers, smallest first.
constexpr std::int64_t kStandardFontSizes[] = {9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288};
// The line-kind field of the underline style word; any kind but none counts as underlined.
constexpr std::int32_t kUnderlineKindBits = 0x000F;

// A row of the alignment items. The title is the one shown in the menu, and undoName names the
// undo step.
struct ContextAlignment {
    const char* title;
    platform::TextAlignment alignment;
    const char* undoName;
};
constexpr ContextAlignment kContextAlignments[] = {
    {"Left", platform::TextAlignment::left, "Text Align Left"},
    {"Right", platform::TextAlignment::right, "Text Align Right"},
    {"Center", platform::TextAlignment::center, "Text Align Center"},
    {"Justify", platform::TextAlignment::justified, "Text Justify"},
};

} // namespace

// Builds the items for a selected text. The given text supplies the current font and size, while
// the commands act on the texts that are selected when an item is chosen.
void ContextMenuCommands::textContextMenu(Menu& menu, VLDTextArea& text) {
    menu.addItem(viewItem(view, "Edit", viewCommand(&TextInsertionCommands::editTextAction)));
    addSeparator(menu);
    // Has to run before textFlags is read below; the ticks and the enabling of the scripts come
    // from what it prepares.
    view.menuState().prepareValidateText();
    // The answer says whether families were added, so no stray separator appears when there are
    // none.
    if (fontFavoritesContextMenu(menu, text))
        addSeparator(menu);
    // Makes a command that calls one method on each selected text area and passes over other
    // graphics. It walks a copy of the selection, so an action that alters the selection cannot
    // upset the loop. The inner lambda copies action because the outer call has ended by the time
    // the item runs.
    const auto eachText = [](void (VLDTextArea::*action)()) {
        return [action](VLDDocumentView& view) {
            for (const Ref<VLDGraphic>& graphic : Graphics(view.selectedGraphics()))
                if (auto* area = dynamic_cast<VLDTextArea*>(graphic.get()))
                    (area->*action)();
        };
    };
    menu.addItem(viewItem(view, "Bigger", eachText(&VLDTextArea::biggerTextFontAction)));
    menu.addItem(viewItem(view, "Smaller", eachText(&VLDTextArea::smallerTextFontAction)));
    // Made directly instead of through viewItem, as it opens a submenu and has no command of its
    // own.
    auto sizes = platform::make<MenuItem>("Font Size");
    sizes->setSubmenu(fontSizeContextMenu(text));
    menu.addItem(std::move(sizes));
    addSeparator(menu);
    // The tick reflects the flags prepared above and is not updated later; the next menu is built
    // anew.
    auto bold = viewItem(view, "Bold", &TextStyleCommands::boldText);
    bold->setState(view.menuState().textFlags().isBold ? ControlState::on : ControlState::off);
    menu.addItem(std::move(bold));
    auto italic = viewItem(view, "Italic", &TextStyleCommands::italicText);
    italic->setState(view.menuState().textFlags().isItalic ? ControlState::on : ControlState::off);
    menu.addItem(std::move(italic));
    auto underline = viewItem(view, "Underline", &TextStyleCommands::styleToggleSingleUnderline);
    // Masks out other style bits first: a word of 0x0102 gives 2 and is ticked, while 0x0100 gives
    // 0 and is not. A text that does not accept underlining stays unticked whatever its bits say.
    underline->setState((view.menuState().textFlags().underlineBits & kUnderlineKindBits) != 0 &&
                                view.menuState().textFlags().acceptsUnderline
                            ? ControlState::on
                            : ControlState::off);
    menu.addItem(std::move(underline));
    addSeparator(menu);
    // The scripts reach the edited text, or else every selected text.
    const bool scriptable =
        view.menuState().textFlags().editingText || view.menuState().textFlags().anyTextTargets;
    for (const auto& [title, command] : {std::pair{"Superscript", &TextStyleCommands::superscriptText},
                                         std::pair{"Subscript", &TextStyleCommands::subscriptText}}) {
        auto item = viewItem(view, title, command);
        item->setEnabled(scriptable);
        // Gives the same answer as setEnabled, so the state holds when the menu validates its
        // items. The value is captured by copy and stays as it was at building.
        item->setValidator([scriptable](const MenuItem&) { return scriptable; });
        menu.addItem(std::move(item));
    }
    addSeparator(menu);
    menu.addItem(viewItem(view, "Tighten", &TextStyleCommands::tightenKerning));
    menu.addItem(viewItem(view, "Loosen", &TextStyleCommands::loosenKerning));
    addSeparator(menu);
    for (const auto& [title, alignment, undoName] : kContextAlignments) {
        // The init captures copy the alignment and the undo name out of the table row, so the
        // closure does not depend on the loop.
        menu.addItem(
            viewItem(view, title, [alignment = alignment, undoName = undoName](VLDDocumentView& view) {
                // Tells whether at least one text took the alignment; without one, no undo name is
                // set and an earlier step keeps its own.
                bool changed = false;
                // Works through the text interface rather than the text area class, so other
                // graphics that hold text are aligned too. Those without the interface, or not
                // accepting an alignment, are passed over.
                for (const Ref<VLDGraphic>& graphic : Graphics(view.selectedGraphics()))
                    if (VLDTextTarget* target = graphic->textTargetInterface();
                        target && target->acceptsParagraphAlignment()) {
                        target->setParagraphAlignment(static_cast<std::int32_t>(alignment));
                        changed = true;
                    }
                if (changed)
                    view.setUndoActionName(undoName);
            }));
    }
    addSeparator(menu);
}

// Adds one item for each favourite family, ticking the one in use, and returns whether there were
// any. Without installed hooks or a font to inspect it adds nothing and returns false.
bool ContextMenuCommands::fontFavoritesContextMenu(Menu& menu, VLDTextArea& text) {
    TextCommandHooks* hooks = textCommandHooks();
    const Ref<const platform::Font> font = text.inspectingFont();
    if (!hooks || !font)
        return false;
    const std::vector<std::string> families = hooks->favoritesWithFont(*font);
    for (const std::string& family : families) {
        // Family names are shown as they are, never translated.
        Ref<VLDDocumentView> target = Ref<VLDDocumentView>::retaining(&view);
        // The chosen item's title is handed on as the family name, so changing how it is displayed
        // would change which font is asked for.
        auto item = platform::make<MenuItem>(
            family, [target](MenuItem& chosen) { FontCommands(*target).changeFontFamily(chosen.title()); });
        item->setState(family == font->familyName() ? ControlState::on : ControlState::off);
        menu.addItem(std::move(item));
    }
    return !families.empty();
}

// Builds the size list around the current size. At 16 the entries run 9 to 14, then a ticked 16 in
// the place of 18, then 24 and up. At 18 the list is unchanged with 18 ticked. Above 288, say 300,
// no entry is ticked and the current size is not listed.
Ref<Menu> ContextMenuCommands::fontSizeContextMenu(VLDTextArea& text) {
    auto sizes = platform::make<Menu>("Font Size");
    // The cast cuts off the fraction, so a text of 14.7 points is shown and ticked as 14.
    const auto current = static_cast<std::int64_t>(text.inspectingFontPointSize());
    bool marked = false;
    for (const std::int64_t standard : kStandardFontSizes) {
        // The first standard size at least the current one stands for it, showing the current size.
        const bool here = !marked && standard >= current;
        const std::int64_t size = here ? current : standard;
        // The size is captured as a number, so nothing has to be read back from the title.
        auto item = viewItem(view, std::to_string(size), [size](VLDDocumentView& view) {
            ContextMenuCommands(view).fontSizeContextMenuAction(size);
        });
        if (here) {
            item->setState(ControlState::on);
            marked = true;
        }
        sizes->addItem(std::move(item));
    }
    return sizes;
}

// Sets the chosen size on the selected text areas, comparing whole points. Texts already at that
// size are skipped, and if that holds for all of them no undo name is set.
void ContextMenuCommands::fontSizeContextMenuAction(std::int64_t size) {
    bool changed = false;
    for (const Ref<VLDGraphic>& graphic : Graphics(view.selectedGraphics())) {
        auto* area = dynamic_cast<VLDTextArea*>(graphic.get());
        if (!area)
            continue;
        const auto current = static_cast<std::int64_t>(area->inspectingFontPointSize());
        if (current == size)
            continue;
        // Takes the difference, not the target size, so it is worked out for each text: choosing
        // 18 passes 6 for a text of 12 and -6 for one of 24.
        area->changeInspectingTextSize(size - current);
        area->didChange();
        changed = true;
    }
    if (changed)
        view.setUndoActionName("Font Size");
}

// Adds one item for each report name. The name is both the title and the value passed on, so the
// items are made directly and shown untranslated.
void ContextMenuCommands::buildReportDimensionContextMenu(Menu& menu) {
    for (const std::string& name : VLDDimension::dimensionReportNameStrings()) {
        Ref<VLDDocumentView> target = Ref<VLDDocumentView>::retaining(&view);
        // The name is copied into the closure, because the list it came from need not last until
        // the item is chosen.
        menu.addItem(platform::make<MenuItem>(name, [target, name](MenuItem&) {
            // Window, drawing and panels may each be missing; the report is then left unchanged,
            // but the flush below still runs.
            CanvasWindow* window = target->canvasWindow();
            TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
            if (TransferPanels* panels = transferPanels(); panels && drawing)
                panels->changeDimensionReport(*drawing, name);
            target->flushDeferredPanelSync();
        }));
    }
}

// Replaces the whole menu by the three vertex commands, which pass 0, 1 or 2 to
// changeVertexUnderHitPoint. With dropOnly, Remove and Delete stay visible but disabled.
void ContextMenuCommands::deleteVertexContextMenu(Menu& menu, bool dropOnly) {
    // Discards what the single graphic menu has added so far, so a click on a vertex shows nothing
    // but the vertex items.
    menu.removeAllItems();
    menu.addItem(viewItem(
        view, "Drop", [](VLDDocumentView& view) { ContextMenuCommands(view).changeVertexUnderHitPoint(0); }));
    auto remove = viewItem(view, "Remove", [](VLDDocumentView& view) {
        ContextMenuCommands(view).changeVertexUnderHitPoint(1);
    });
    auto erase = viewItem(view, "Delete", [](VLDDocumentView& view) {
        ContextMenuCommands(view).changeVertexUnderHitPoint(2);
    });
    remove->setEnabled(!dropOnly);
    erase->setEnabled(!dropOnly);
    menu.addItem(std::move(remove));
    menu.addItem(std::move(erase));
    addSeparator(menu);
    // Turned off so that the enabled states set above stand instead of being decided by the menu
    // itself.
    menu.setAutoenablesItems(false);
}

// Changes the path element at the hit point: 0 drops it, 1 removes it and other values delete it.
// It works on the graphic found under the point, not on the selection.
void ContextMenuCommands::changeVertexUnderHitPoint(int change) {
    // The hit test is repeated because no path or element is kept from building the menu. It goes
    // on only when exactly one graphic is found and it is a plain path, so the target is not in
    // doubt.
    const Graphics under = view.hitTesting().graphicsUnderPoint(view.contextMenuHitPoint());
    if (under.size() != 1 || !isPlainPath(*under.front()))
        return;
    auto& path = static_cast<VLDBezier&>(*under.front());
    const std::int64_t knob = path.nodeUnderPoint(view.contextMenuHitPoint());
    const Ref<platform::BezierPath> old = path.bezPath();
    // Checked again on the path as it is now. The document is needed too, since it makes the
    // undoable swap.
    if (knob < kFirstElementKnob || !old || knob - kFirstElementKnob >= old->elementCount() ||
        !view.document())
        return;
    const auto index = static_cast<std::size_t>(knob - kFirstElementKnob);
    // In a path of 5 elements these are indexes 0 and 4. They get the plain drop whichever change
    // was asked for, since they lack a neighbour on one side.
    const bool endElement = index == 0 || index + 1 == static_cast<std::size_t>(old->elementCount());
    // The edit is made on a copy, because the untouched path is handed over with it as the one to
    // restore.
    Ref<platform::BezierPath> changed = old->copy();
    if (change == 0 || endElement)
        dropElementAtIndex(*changed, index);
    else if (change == 1)
        removeElementAtIndex(*changed, index);
    else
        deleteElementAtIndex(*changed, index);
    // Swaps first and names the undo step afterwards, so that the name goes to this change.
    view.document()->swapWithUndoVLDBezier(path, changed, old);
    view.setUndoActionName("Change Bezier Segment");
}

// ---- Colour lists of a shape's stroke and inside

namespace {

// The fewest colours or pairs the lists shrink to.
constexpr std::uint64_t kFewestListed = 4;

// Grows a count by half, rounded down: 4 becomes 6, then 9, then 13. Counts of 0 and 1 stay as
// they are.
std::uint64_t more(std::uint64_t count) {
    return count + count / 2;
}

// Takes off half, rounded down, but stops at 4: 13 becomes 7 and then 4. It does not exactly undo
// more, which takes 9 to 13, while this takes 13 to 7.
std::uint64_t fewer(std::uint64_t count) {
    return std::max(count - count / 2, kFewestListed);
}

// The wanted count less the one colour the shape itself uses.
std::size_t wantedLess1(std::uint64_t count) {
    // The test keeps 0 at 0; the unsigned subtraction would otherwise wrap to a huge count. A
    // count of 8 gives 7.
    return count > 0 ? static_cast<std::size_t>(count - 1) : 0;
}

// The list counts single colours, two to a pair, so a count of 12 means 6 pairs. The limits for
// pairs are compared with this and not with count().
std::size_t pairCount(const VLDPairColorList& list) {
    return list.count() / 2;
}

// Whether point lies on the start side of the gradient drawn in bounds: the start colour sits at the
// side the gradient's angle points away from.
bool pointAppliesToStartColor(const VLDGradientFill& gradient, Point point, const platform::Rect& bounds) {
    // The sign of the dot product of the direction and the offset from the centre gives the side;
    // the angle is in radians. With angle 0 and the centre at x 50, a click at x 20 gives -30 and
    // means the start colour, one at x 80 gives 30 and means the end. The centre itself gives 0
    // and counts as the end.
    const double a = gradient.gradientAngle();
    const double dx = point.x - (bounds.origin.x + bounds.size.width / 2);
    const double dy = point.y - (bounds.origin.y + bounds.size.height / 2);
    return dx * std::cos(a) + dy * std::sin(a) < 0;
}

// The item's action by its title, which names the colour in the list the menu was built with.
platform::MenuItem::Action titledAction(VLDDocumentView& view,
                                        void (ContextMenuCommands::*action)(std::string_view)) {
    // The title is read from the item when it is chosen and looked up in a list held by the view,
    // so that list has to be the one whose titles are in the menu.
    Ref<VLDDocumentView> target = Ref<VLDDocumentView>::retaining(&view);
    return [target, action](MenuItem& item) { (ContextMenuCommands(*target).*action)(item.title()); };
}

// Hands one colour of the style to the panels for the window's drawing. A missing window, drawing,
// panels or colour, such as a title not found in the list, leaves the style unchanged; the flush
// runs in either case.
void applyStyleColor(VLDDocumentView& view, TransferStyleParameter::Field field,
                     const Ref<const platform::Color>& color) {
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    if (TransferPanels* panels = transferPanels(); panels && drawing && color)
        panels->applyGraphicStyleParameter(*drawing, {field, platform::PlistValue{}, color});
    flushDeferredPanelSync();
}

// The counterpart of applyStyleColor for a whole gradient, with the same tolerance for missing
// parts. It replaces the gradient, so callers start from a copy of the old one to keep its other
// settings.
void applyGradient(VLDDocumentView& view, const Ref<const VLDGradientFill>& gradient) {
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    if (TransferPanels* panels = transferPanels(); panels && drawing && gradient)
        panels->applyGradientFill(*drawing, gradient);
    flushDeferredPanelSync();
}

// Prefers the panels' default and falls back to the shared one when there are no panels or they
// have none. Callers use the result without a null check, so the fallback must stay.
Ref<const VLDGraphicStyle> defaultStyle() {
    const TransferPanels* panels = transferPanels();
    Ref<const VLDGraphicStyle> style = panels ? panels->defaultGraphicStyle() : nullptr;
    return style ? style : VLDGraphicStyle::sharedDefaultDefault();
}

// Follows the same fallback as defaultStyle; here too the callers read the result unchecked.
Ref<const VLDGradientFill> defaultGradient() {
    const TransferPanels* panels = transferPanels();
    Ref<const VLDGradientFill> gradient = panels ? panels->defaultGradientFill() : nullptr;
    return gradient ? gradient : VLDGradientFill::sharedDefaultDefault();
}

} // namespace

// Orders the document's graphics, without guides, by distance to the hit point, so that the colour
// lists begin with what lies closest. Without a document the result is empty.
VLDDocumentView::Graphics ContextMenuCommands::graphicsNearestMenuPoint(const VLDDocumentView& view) {
    Graphics graphics = view.document()
                            ? view.document()->layerGraphics().graphicsForSelectionCheckIncludeGuides(false)
                            : Graphics{};
    const Point point = view.contextMenuHitPoint();
    // Stable, so graphics at equal distance keep their document order and the same click yields
    // the same list again.
    std::stable_sort(graphics.begin(), graphics.end(), [&point](const auto& a, const auto& b) {
        return VLDGraphic::compareGraphicsByDistanceToPoint(*a, *b, &point) < 0;
    });
    return graphics;
}

// Collects colours from the nearest graphics outward until the document's count is reached. A
// graphic adds its colours together, so the list can end longer: wanting 8 with 7 found, a graphic
// with 3 new ones brings it to 10. The list may be empty but is not null.
Ref<VLDColorList> ContextMenuCommands::viewColorList(const VLDDocumentView& view) {
    auto list = platform::make<VLDColorList>();
    const std::uint64_t wanted = view.document() ? view.document()->nColorsToListInContextMenu() : 0;
    if (wanted == 0)
        return list;
    for (const Ref<VLDGraphic>& graphic : graphicsNearestMenuPoint(view)) {
        graphic->addColorsToColorList(*list);
        if (list->count() >= wanted)
            break;
    }
    return list;
}

// Gathers pairs as viewColorList gathers colours, but skips one graphic, compared by address, so
// that a shape is not offered the gradient it already has. Null excludes nothing.
Ref<VLDPairColorList> ContextMenuCommands::viewPairColorListExcludingPairFor(const VLDDocumentView& view,
                                                                             const VLDGraphic* excluded) {
    auto list = platform::make<VLDPairColorList>();
    const std::uint64_t wanted = view.document() ? view.document()->nPairColorsToListInContextMenu() : 0;
    if (wanted == 0)
        return list;
    for (const Ref<VLDGraphic>& graphic : graphicsNearestMenuPoint(view)) {
        if (graphic.get() == excluded)
            continue;
        graphic->addColorsToPairColorList(*list);
        if (pairCount(*list) >= wanted)
            break;
    }
    return list;
}

// Fills up a short list with the default fill and line colours, so even a drawing with few colours
// offers some choice.
void ContextMenuCommands::addUserInterfacePaletteColorsToList(VLDColorList& list) {
    const Ref<const VLDGraphicStyle> style = defaultStyle();
    list.addColor(style->fillColor());
    list.addColor(style->lineColor());
}

// A default gradient of type 0 is not listed as it is: its colours go in through a copy of type 2,
// the same replacement changeGradientFill makes.
void ContextMenuCommands::addUserInterfacePalettePairColorsToList(VLDPairColorList& list) {
    const Ref<const VLDGradientFill> gradient = defaultGradient();
    if (gradient->gradientFillType() != 0)
        list.addGradientFill(*gradient);
    else
        list.addGradientFill(
            *VLDGradientFill::withGradientFill(*VLDMutableGradientFill::withGradientFill(*gradient, 2)));
}

// Adds the items that lengthen or shorten the lists, for colours or for pairs. With 7 listed and 7
// wanted both appear; with 3 and 3 just the one for more, as 3 is not above the lower limit of 4.
void ContextMenuCommands::addColorListLengthItems(Menu& menu, std::size_t listed, std::size_t wanted,
                                                  bool pairs) {
    // A list that fell short of the wanted length has run out of colours, so asking for more would
    // bring nothing.
    if (listed < wanted)
        return;
    menu.addItem(viewItem(view, pairs ? "List More Gradients" : "List More Colors",
                          pairs ? &ContextMenuCommands::listMorePairColorsAction
                                : &ContextMenuCommands::listMoreColorsAction));
    if (listed > kFewestListed)
        menu.addItem(viewItem(view, pairs ? "List Fewer Gradients" : "List Fewer Colors",
                              pairs ? &ContextMenuCommands::listFewerPairColorsAction
                                    : &ContextMenuCommands::listFewerColorsAction));
}

// Builds the stroke items of a shape. The order matters: the list is collected, the shape's own
// colour dropped, the palette added if the list is short, and only then are the items made from
// it.
void ContextMenuCommands::onCurveContextMenu(Menu& menu, const VLDGraphic& shape) {
    const Ref<VLDColorList> colors = viewColorList(view);
    const Ref<const VLDGraphicStyle> style = shape.graphicStyle();
    if (style && style->lineColor())
        colors->dropColor(*style->lineColor());
    // The items for switching off and for thickness make sense just for a stroke that is drawn.
    // The colours below are offered either way.
    if (style && style->drawsLine()) {
        menu.addItem(viewItem(view, "No Stroke", &ContextMenuCommands::toggleDrawsLineAction));
        menu.addItem(viewItem(view, "Thicker", &AttributeCommands::lineThickerAction));
        menu.addItem(viewItem(view, "Thinner", &AttributeCommands::lineThinnerAction));
    }
    // One less than the document's count, because the shape's own line colour was taken out of the
    // list above.
    const std::size_t wanted =
        wantedLess1(view.document() ? view.document()->nColorsToListInContextMenu() : 0);
    if (colors->count() < wanted)
        addUserInterfacePaletteColorsToList(*colors);
    addColorListLengthItems(menu, colors->count(), wanted, false);
    // Kept in the view because changeStrokeColor finds the colour by its title in this same list
    // once the item is chosen.
    view.setContextMenuColorList(colors);
    VLDColorListExt::addColorsToMenu(*colors, menu,
                                     titledAction(view, &ContextMenuCommands::changeStrokeColor), false);
}

// Builds the items for the inside of a shape: switching off its gradient or fill, then single
// colours, then colour pairs. Single colours and pairs have separate lists, limits and length
// items.
void ContextMenuCommands::insideCurveContextMenu(Menu& menu, const VLDGraphic& shape) {
    const Ref<VLDColorList> colors = viewColorList(view);
    const Ref<VLDPairColorList> pairs = viewPairColorListExcludingPairFor(view, &shape);
    const Ref<const VLDGraphicStyle> style = shape.graphicStyle();
    if (style && style->fillColor())
        colors->dropColor(*style->fillColor());
    // Decides two things: which item switches the inside off, and whether a single colour replaces
    // one end of the gradient or the fill colour.
    const bool gradientOn = shape.gradientFillIsOn();
    if (gradientOn)
        menu.addItem(viewItem(view, "No Gradient", &ContextMenuCommands::turnOffGradientFill));
    else if (style && style->drawsFill())
        menu.addItem(viewItem(view, "No Fill", &ContextMenuCommands::toggleDrawsFillAction));

    const std::size_t wanted =
        wantedLess1(view.document() ? view.document()->nColorsToListInContextMenu() : 0);
    if (colors->count() < wanted)
        addUserInterfacePaletteColorsToList(*colors);
    addColorListLengthItems(menu, colors->count(), wanted, false);

    // Counted in pairs, less one for the shape that was left out of the collecting.
    const std::size_t wantedPairs =
        wantedLess1(view.document() ? view.document()->nPairColorsToListInContextMenu() : 0);
    if (pairCount(*pairs) < wantedPairs)
        addUserInterfacePalettePairColorsToList(*pairs);
    addColorListLengthItems(menu, pairCount(*pairs), wantedPairs, true);

    // Both lists are stored, since the items below carry just titles and the commands look these
    // up later.
    view.setContextMenuColorList(colors);
    view.setContextMenuPairColorList(pairs);
    VLDColorListExt::addColorsToMenu(*colors, menu,
                                     titledAction(view, gradientOn
                                                            ? &ContextMenuCommands::changeOneGradientFillColor
                                                            : &ContextMenuCommands::changeFillColor),
                                     false);
    pairs->addPairColorsToMenu(menu, titledAction(view, &ContextMenuCommands::changeGradientFill));
}

// Looks the title up in the list stored when the menu was built. Without a list nothing happens,
// and applyStyleColor ignores a missing colour.
void ContextMenuCommands::changeStrokeColor(std::string_view title) {
    if (view.contextMenuColorList())
        applyStyleColor(view, TransferStyleParameter::Field::lineColor,
                        view.contextMenuColorList()->colorWithKey(title));
}

void ContextMenuCommands::changeFillColor(std::string_view title) {
    if (view.contextMenuColorList())
        applyStyleColor(view, TransferStyleParameter::Field::fillColor,
                        view.contextMenuColorList()->colorWithKey(title));
}

// Replaces one end of the first selected graphic's gradient, chosen by the side of its centre on
// which the menu was opened. A missing colour, selection or gradient leaves it as it was.
void ContextMenuCommands::changeOneGradientFillColor(std::string_view title) {
    const Ref<const platform::Color> color =
        view.contextMenuColorList() ? view.contextMenuColorList()->colorWithKey(title) : nullptr;
    if (!color || view.orderedSelectedGraphics().empty())
        return;
    const Ref<VLDGraphic> lead = view.orderedSelectedGraphics().front();
    const Ref<const VLDGradientFill> gradient = lead->gradientFill();
    if (!gradient)
        return;
    // A mutable copy, so the graphic's own gradient is not touched here and the settings other
    // than the one colour carry over.
    const Ref<VLDMutableGradientFill> changed = VLDMutableGradientFill::withGradientFill(*gradient);
    if (pointAppliesToStartColor(*gradient, view.contextMenuHitPoint(), lead->hiddenBounds()))
        changed->setStartGradientColor(color);
    else
        changed->setEndGradientColor(color);
    applyGradient(view, VLDGradientFill::withGradientFill(*changed));
}

// Applies a listed pair. Both colours must be there; the remaining settings come from the first
// selected graphic's gradient, or from the default when it has none.
void ContextMenuCommands::changeGradientFill(std::string_view title) {
    // The view stores the list under a more general type. Null or a list of another kind gives a
    // null pointer here, and then no pair and no change.
    const auto* pairs = dynamic_cast<const VLDPairColorList*>(view.contextMenuPairColorList().get());
    const std::optional<VLDPairColorList::ColorPair> pair =
        pairs ? pairs->colorPairAndGradientCodeWithTitle(title) : std::nullopt;
    if (!pair || !pair->startColor || !pair->endColor)
        return;
    Ref<const VLDGradientFill> base = view.orderedSelectedGraphics().empty()
                                          ? nullptr
                                          : view.orderedSelectedGraphics().front()->gradientFill();
    if (!base)
        base = defaultGradient();
    // The type comes from the pair's code, or from the base gradient when the code is empty. A
    // result of 0 becomes 2 below, while a base of type 3 with no code stays 3.
    std::int32_t type =
        pair->gradientCode.empty() ? base->gradientFillType() : gradientTypeFromShortCode(pair->gradientCode);
    if (type == 0)
        type = 2;
    const Ref<VLDMutableGradientFill> changed = VLDMutableGradientFill::withGradientFill(*base, type);
    changed->setStartGradientColor(pair->startColor);
    changed->setEndGradientColor(pair->endColor);
    applyGradient(view, VLDGradientFill::withGradientFill(*changed));
}

// Off is expressed by applying the shared default gradient, along the same way as a change of
// gradient.
void ContextMenuCommands::turnOffGradientFill() {
    applyGradient(view, VLDGradientFill::sharedDefaultDefault());
}

// Flips the stroke by the state of the first selected graphic, so a mixed selection follows that
// one. A graphic without a style counts as not drawing its line, and the stroke is switched on.
void ContextMenuCommands::toggleDrawsLineAction() {
    if (view.orderedSelectedGraphics().empty())
        return;
    const Ref<const VLDGraphicStyle> style = view.orderedSelectedGraphics().front()->graphicStyle();
    AttributeCommands(view).strokeSwitchAction(!(style && style->drawsLine()));
}

// Does for the fill what toggleDrawsLineAction does for the stroke, but through the panels: a
// drawn fill sends 0, an undrawn one or a missing style sends 1.
void ContextMenuCommands::toggleDrawsFillAction() {
    if (view.orderedSelectedGraphics().empty())
        return;
    const Ref<const VLDGraphicStyle> style = view.orderedSelectedGraphics().front()->graphicStyle();
    const bool draws = style && style->drawsFill();
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    if (TransferPanels* panels = transferPanels(); panels && drawing)
        panels->applyGraphicStyleParameter(*drawing, {TransferStyleParameter::Field::drawsFill,
                                                      platform::PlistValue::integer(draws ? 0 : 1), nullptr});
    flushDeferredPanelSync();
}

// The count is kept in the document and read when a menu is built, so the longer list shows the
// next time the menu is opened.
void ContextMenuCommands::listMoreColorsAction() {
    if (view.document())
        view.document()->setNColorsToListInContextMenu(more(view.document()->nColorsToListInContextMenu()));
}

// Going down from 10 the count becomes 5 and then 4, where it stays.
void ContextMenuCommands::listFewerColorsAction() {
    if (view.document())
        view.document()->setNColorsToListInContextMenu(fewer(view.document()->nColorsToListInContextMenu()));
}

// Pairs have a count of their own in the document, so lengthening the gradient list leaves the
// colour list alone.
void ContextMenuCommands::listMorePairColorsAction() {
    if (view.document())
        view.document()->setNPairColorsToListInContextMenu(
            more(view.document()->nPairColorsToListInContextMenu()));
}

void ContextMenuCommands::listFewerPairColorsAction() {
    if (view.document())
        view.document()->setNPairColorsToListInContextMenu(
            fewer(view.document()->nPairColorsToListInContextMenu()));
}
