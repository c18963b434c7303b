/*
 * Draws the bar below a drawing and builds its zoom menu and its layer menu. The zoom menu is
 * rebuilt at once from a fixed table and the current zoom, while buildLayersPopUpMenu just marks
 * the layer menu stale and ensureLayersPopUpMenu rebuilds it at the next read. In both, an item's
 * tag says which one gives the pop-up its title. Two lists of plain item pointers remember the
 * items with a special colour, so each is cleared whenever its menu is emptied.
 */
#include "window/VLDZoomMenuView.h"

#include "canvas/VLDDocumentView.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDDrawer.h"
#include "window/VLDLayersDrawer.h"
#include "window/VLDZoomMenuController.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <array>
#include <cmath>

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

namespace {

struct ZoomSelection {
    std::int64_t code;
    std::string_view storedName;
    // The shown name differs from the stored one and is localised.
    std::string_view shownName;
    // 0 marks an entry with no fixed percent; buildZoomPopUpMenu uses that to find where the
    // percents begin and end.
    double percent;
};

// The percents' codes run without a gap from 1116 to kZoomSelection800, the range
// zoomSelectionMenuItem tests. Every code in kMenuOrder needs a row here, since
// zoomSelectionStrings uses the name without checking that there is one.
constexpr std::array<ZoomSelection, 17> kZoomSelections = {{
    {1116, "25%", {}, 25},
    {1117, "50%", {}, 50},
    {1118, "75%", {}, 75},
    {kZoomSelection100, "100%", {}, 100},
    {1120, "125%", {}, 125},
    {1121, "150%", {}, 150},
    {1122, "200%", {}, 200},
    {1123, "300%", {}, 300},
    {1124, "400%", {}, 400},
    {kZoomSelection800, "800%", {}, 800},
    {kZoomSelectionCalibrate, "Calibrate", "Calibrate", 0},
    {kZoomSelectionDocument, "Document", "Drawing", 0},
    {kZoomSelectionSelection, "Selection", "Selection", 0},
    {kZoomSelectionDrag, "Drag", "Drag", 0},
    {kZoomSelectionZoomTools, "Zoom Tools", "Zoom Tools", 0},
    {kZoomSelectionCurrent, "Current", {}, 0},
    {kZoomSelectionDivider, "Divider", {}, 0},
}};

const ZoomSelection* selectionForCode(std::int64_t code) {
    for (const ZoomSelection& selection : kZoomSelections)
        if (selection.code == code)
            return &selection;
    return nullptr;
}

// The order in which names are matched back to codes.
constexpr std::array<std::int64_t, 17> kNameMatchOrder = {1116,
                                                          1117,
                                                          1118,
                                                          1119,
                                                          1120,
                                                          1121,
                                                          1122,
                                                          1123,
                                                          1124,
                                                          1125,
                                                          kZoomSelectionDocument,
                                                          kZoomSelectionDrag,
                                                          kZoomSelectionSelection,
                                                          kZoomSelectionZoomTools,
                                                          kZoomSelectionCurrent,
                                                          kZoomSelectionDivider,
                                                          kZoomSelectionCalibrate};

// The order of the zoom menu's entries.
constexpr std::array<std::int64_t, 17> kMenuOrder = {kZoomSelectionCalibrate,
                                                     kZoomSelectionDocument,
                                                     kZoomSelectionSelection,
                                                     kZoomSelectionDrag,
                                                     kZoomSelectionDivider,
                                                     1116,
                                                     1117,
                                                     1118,
                                                     1119,
                                                     1120,
                                                     1121,
                                                     1122,
                                                     1123,
                                                     1124,
                                                     1125,
                                                     kZoomSelectionDivider,
                                                     kZoomSelectionZoomTools};

// Greys of the bar's upper border in a main and another window.
constexpr double kBorderGreyMain = 150.0 / 255;
constexpr double kBorderGreyOther = 200.0 / 255;
constexpr double kBorderWidth = 0.5;

// Rounds to a whole percent, halves away from zero: 66.6 gives "67%" and 112.5 gives "113%".
std::string percentText(double percent) {
    return std::to_string(std::lround(percent)) + "%";
}

// The title a pop-up shows: the first item tagged as its title.
std::string titleOf(const Menu& menu) {
    const MenuItem* item = menu.itemWithTag(kZoomBarTitleItemTag);
    return item ? item->title() : std::string();
}

// Makes the item the only one tagged as the title.
void markTitle(Menu& menu, MenuItem* chosen) {
    // Other items lose the title tag, since titleOf takes the first item that has it and might
    // otherwise find an old one.
    for (const Ref<MenuItem>& item : menu.items())
        if (item->tag() == kZoomBarTitleItemTag && item.get() != chosen)
            item->setTag(kZoomBarOtherItemTag);
    if (chosen)
        chosen->setTag(kZoomBarTitleItemTag);
}

} // namespace

void VLDZoomMenuView::setController(VLDDocumentWindowController* windowController, VLDDocument* doc,
                                    VLDDocumentView* drawingView, VLDZoomMenuController* menuController) {
    controller = windowController;
    document = doc;
    view = drawingView;
    zoomMenuController = menuController;
}

// The menu items captured the controllers as plain pointers, so setting the fields to null does
// not reach them; emptying the menus drops those actions. The lists point into the menus and go
// with them, and the stale flag is lowered as there is no document left to build from.
void VLDZoomMenuView::cleanControllerTriad() {
    controller = nullptr;
    document = nullptr;
    view = nullptr;
    zoomMenuController = nullptr;
    zoomItems->removeAllItems();
    layerItems->removeAllItems();
    layersStale = false;
    calibratedItems.clear();
    offLayerItems.clear();
}

void VLDZoomMenuView::initBorderPath() {
    const platform::Rect b = bounds();
    borderLine = platform::makeRect(b.origin.x + 0.5, b.origin.y + kBorderWidth / 2, b.size.width - 1, 0);
    buildZoomPopUpMenu();
}

void VLDZoomMenuView::drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) {
    context.fillRect(dirtyRect, *platform::Color::calibratedWhite(isMain ? 0.93 : 0.96));
    // The bar's upper edge, the side it shares with the drawing (the view is flipped).
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(borderLine.origin);
    path->lineTo({platform::maxX(borderLine), borderLine.origin.y});
    path->setLineWidth(kBorderWidth);
    context.strokePath(*path, *platform::Color::calibratedWhite(isMain ? kBorderGreyMain : kBorderGreyOther));
}

void VLDZoomMenuView::setWindowIsMain(bool main) {
    isMain = main;
    setNeedsDisplay(true);
}

std::string VLDZoomMenuView::zoomMenuTitle() const {
    return titleOf(*zoomItems);
}

// Needs the layer menu brought up to date first; zoomMenuTitle does not, as the zoom menu is
// rebuilt on the spot.
std::string VLDZoomMenuView::layerMenuTitle() const {
    ensureLayersPopUpMenu();
    return titleOf(*layerItems);
}

// Items are matched by address, so the answer holds for items of the menu as last built, not for
// ones kept from an earlier build.
bool VLDZoomMenuView::showsCalibratedColor(const MenuItem& item) const {
    return std::find(calibratedItems.begin(), calibratedItems.end(), &item) != calibratedItems.end();
}

bool VLDZoomMenuView::showsOffLayerColor(const MenuItem& item) const {
    ensureLayersPopUpMenu();
    return std::find(offLayerItems.begin(), offLayerItems.end(), &item) != offLayerItems.end();
}

std::optional<std::string> VLDZoomMenuView::zoomSelectionName(std::int64_t code, bool localize) {
    const ZoomSelection* selection = selectionForCode(code);
    if (!selection)
        return std::nullopt;
    // An empty shown name means the stored one is used in either case: "50%" and "Divider" come
    // back unlocalised, while "Document" is looked up as "Drawing".
    if (localize && !selection->shownName.empty())
        return localizedAppString(selection->shownName);
    return std::string(selection->storedName);
}

// If two localised names turn out alike, the earlier code in kNameMatchOrder wins. A name that
// matches nothing counts as 100%, so the caller gets a usable code in any case.
std::int64_t VLDZoomMenuView::zoomSelectionFromName(std::string_view name, bool localize) {
    for (const std::int64_t code : kNameMatchOrder)
        if (zoomSelectionName(code, localize) == name)
            return code;
    return kZoomSelection100;
}

// Built on the first call and kept, so the names stay in the language of that call. "Divider" is
// in the list twice and "Current" not at all, as buildZoomPopUpMenu puts it in when needed.
const std::vector<std::string>& VLDZoomMenuView::zoomSelectionStrings() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const std::int64_t code : kMenuOrder)
            list.push_back(*zoomSelectionName(code, true));
        return list;
    }();
    return names;
}

double VLDZoomMenuView::percentZoomSelection(std::int64_t code) {
    const ZoomSelection* selection = selectionForCode(code);
    return selection ? selection->percent : 0;
}

// Makes one entry and, for a percent within checkLimit of the zoom z, tags it as the title. An
// item near the calibrated zoom is also recorded by plain pointer in calibratedItems, so the
// caller has to put it into zoomItems to keep it alive. Null for a code that none of the branches
// handles.
Ref<MenuItem> VLDZoomMenuView::zoomSelectionMenuItem(std::int64_t code, double z, double checkLimit) {
    VLDZoomMenuController* owner = zoomMenuController;
    const auto calibratedNear = [this](double percent) {
        // Near means closer than one percent of the calibrated zoom. With 99.2 the limit is 0.992,
        // so the 100% entry, 0.8 away, counts; with 98.5 that entry is 1.5 away and does not.
        return zoomWasCalibrated && std::abs(percent - calibratedZoom) < calibratedZoom / 100;
    };
    Ref<MenuItem> item;
    if (code >= 1116 && code <= kZoomSelection800) {
        const double percent = percentZoomSelection(code);
        // straightPercentZoomAction reads the number back from the title, so these titles must
        // start with the percent.
        item = platform::make<MenuItem>(*zoomSelectionName(code, true), [owner](MenuItem& chosen) {
            if (owner)
                owner->straightPercentZoomAction(chosen.title());
        });
        if (calibratedNear(percent))
            calibratedItems.push_back(item.get());
        item->setTag(std::abs(percent - z) <= checkLimit ? kZoomBarTitleItemTag : kZoomBarOtherItemTag);
    } else if (code == kZoomSelectionCalibrate) {
        item = platform::make<MenuItem>(*zoomSelectionName(code, true), [owner](MenuItem&) {
            if (owner)
                owner->zoomCalibrateAction();
        });
        // Asked through a callback rather than settled here, so hooks installed after the menu was
        // built can still enable the entry.
        item->setValidator([](const MenuItem&) { return VLDZoomMenuController::hasCalibration(); });
        item->setTag(kZoomBarOtherItemTag);
    } else if (code == kZoomSelectionDocument || code == kZoomSelectionSelection ||
               code == kZoomSelectionDrag) {
        item = platform::make<MenuItem>(*zoomSelectionName(code, true));
        item->setActionName(code == kZoomSelectionDocument    ? "zoomDocAction:"
                            : code == kZoomSelectionSelection ? "zoomSelAction:"
                                                              : "zoomDragAction:");
        item->setTag(kZoomBarOtherItemTag);
    } else if (code == kZoomSelectionZoomTools) {
        item = platform::make<MenuItem>(*zoomSelectionName(code, true), [owner](MenuItem&) {
            if (owner)
                owner->zoomToolsZoomAction();
        });
        item->setTag(kZoomBarOtherItemTag);
    } else if (code == kZoomSelectionCurrent) {
        // Shows a zoom that is not in the list, rounded, so 110.4 reads "110%"; choosing it does
        // nothing.
        item = platform::make<MenuItem>(percentText(z), [](MenuItem&) {});
        if (calibratedNear(z))
            calibratedItems.push_back(item.get());
        item->setTag(kZoomBarTitleItemTag);
    } else if (code == kZoomSelectionDivider) {
        item = MenuItem::separatorItem();
    }
    if (item)
        item->setEnabled(true);
    return item;
}

void VLDZoomMenuView::buildZoomPopUpMenu() {
    const double z = zoomMenuController ? zoomMenuController->currentZoomPercent() : 100;
    zoomItems->removeAllItems();
    calibratedItems.clear();
    // prev and p are the percents of the previous entry and of this one. Both are 0 among the
    // entries ahead of the percents, which keeps "Current" out of there; a 0 right after a percent
    // marks the end of the percents.
    double prev = 0;
    bool inserted = false;
    for (const std::string& name : zoomSelectionStrings()) {
        const std::int64_t code = zoomSelectionFromName(name, true);
        const double p = percentZoomSelection(code);
        // "Current" goes among the percents in ascending order when no listed percent is near the zoom.
        if (!inserted && prev < z && (prev > kZoomMatchTolerance || p > kZoomMatchTolerance) &&
            (p < kZoomMatchTolerance ||
             (std::abs(z - p) > kZoomMatchTolerance && z < p && std::abs(z - prev) > kZoomMatchTolerance))) {
            // Given a tolerance below 10, a zoom of 110 is placed at the entry 125%, where prev is
            // 100 and p is 125. A zoom of 1000 finds no larger percent, so the divider after 800%,
            // with p 0, brings it in there. A zoom of 10 goes in before 25%.
            zoomItems->addItem(zoomSelectionMenuItem(kZoomSelectionCurrent, z, kZoomMatchTolerance));
            inserted = true;
        }
        if (Ref<MenuItem> item = zoomSelectionMenuItem(code, z, kZoomMatchTolerance)) {
            if (item->tag() == kZoomBarTitleItemTag) {
                // A title is already there, so this item gives up its tag; the menu ends with one
                // title at most.
                if (inserted)
                    item->setTag(kZoomBarOtherItemTag);
                inserted = true;
            }
            zoomItems->addItem(item);
        }
        prev = p;
    }
    zoomItems->setAutoenablesItems(true);
    tellFace();
}

Ref<MenuItem> VLDZoomMenuView::nuLayerMenuItem() {
    VLDDocumentWindowController* owner = controller;
    Ref<MenuItem> item = platform::make<MenuItem>(localizedAppString("Add Layer"), [owner](MenuItem&) {
        // The drawer is looked up when the item is chosen, not when it is made, so a drawer
        // created in between is found.
        if (owner && owner->vldLayersDrawer())
            owner->vldLayersDrawer()->layerAddButton();
    });
    item->setTag(kZoomBarTitleItemTag);
    return item;
}

Ref<MenuItem> VLDZoomMenuView::layersDrawerMenuItem() {
    Ref<MenuItem> item = platform::make<MenuItem>(localizedAppString("Layers"));
    item->setActionName("openLayersDrawerMenuAction");
    item->setTag(kZoomBarOtherItemTag);
    return item;
}

void VLDZoomMenuView::buildSimpleLayerPopupMenu() {
    layerItems->addItem(nuLayerMenuItem());
    layerItems->addItem(layersDrawerMenuItem());
}

Ref<MenuItem> VLDZoomMenuView::layerItemWithLayer(VLDLayer& layer) {
    VLDZoomMenuController* owner = zoomMenuController;
    Ref<MenuItem> item =
        platform::make<MenuItem>(layer.layerName().value_or(std::string()), [owner](MenuItem& chosen) {
            if (owner)
                owner->setActiveLayer(chosen.title());
        });
    if (layer.layerState() == VLDLayer::kLayerStateOff)
        offLayerItems.push_back(item.get());
    item->setEnabled(true);
    return item;
}

Ref<MenuItem> VLDZoomMenuView::enabledActionsMenuItem() {
    VLDZoomMenuController* owner = zoomMenuController;
    Ref<MenuItem> item = platform::make<MenuItem>(localizedAppString("Enable"));
    Ref<Menu> modes = platform::make<Menu>(localizedAppString("Enable"));
    const std::int32_t current = document ? document->layerSelect() : kLayerSelectActiveOnly;
    const std::vector<std::string> names = allLayerSelectNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        Ref<MenuItem> mode = platform::make<MenuItem>(names[i], [owner](MenuItem& chosen) {
            if (owner)
                owner->layerSelectMenuAction(chosen.title());
        });
        // The names are taken in mode order, with modes counted from 1: the third name, i = 2, is
        // current when layerSelect() is 3. A mode outside the list checks no entry.
        const bool isCurrent = static_cast<std::int32_t>(i) + 1 == current;
        mode->setTag(isCurrent ? kZoomBarTitleItemTag : kZoomBarOtherItemTag);
        if (isCurrent)
            mode->setState(platform::ControlState::on);
        modes->addItem(mode);
    }
    item->setSubmenu(modes);
    return item;
}

// Builds a submenu with one entry per layer. An entry passes its title to the given controller
// method, which finds the layer again by name, so "Turn On" and "Turn Off" differ just in their
// layers and method.
Ref<MenuItem> VLDZoomMenuView::layerNamesMenuItem(const std::string& title,
                                                  const std::vector<Ref<VLDLayer>>& layers,
                                                  void (VLDZoomMenuController::*action)(const std::string&)) {
    VLDZoomMenuController* owner = zoomMenuController;
    Ref<MenuItem> item = platform::make<MenuItem>(title);
    Ref<Menu> names = platform::make<Menu>(title);
    for (const Ref<VLDLayer>& layer : layers)
        names->addItem(platform::make<MenuItem>(layer->layerName().value_or(std::string()),
                                                [owner, action](MenuItem& chosen) {
                                                    if (owner)
                                                        (owner->*action)(chosen.title());
                                                }));
    item->setSubmenu(names);
    return item;
}

// Needs a document, which rebuildLayersPopUpMenu has checked. A null targetLayer means that no
// single layer can be the title.
void VLDZoomMenuView::buildFullLayerPopupMenuWithLayers(const std::vector<Ref<VLDLayer>>& layers,
                                                        VLDLayer* targetLayer) {
    layerItems->addItem(nuLayerMenuItem());
    layerItems->addItem(enabledActionsMenuItem());
    if (const std::vector<Ref<VLDLayer>> off = document->offLayers(); !off.empty())
        layerItems->addItem(layerNamesMenuItem(localizedAppString("Turn On"), off,
                                               &VLDZoomMenuController::layerOnMenuAction));
    // Two layers must be on, so that the last one showing is not offered. With A and B on and C
    // off, "Turn Off" lists A and B; with A alone on, the submenu is missing.
    if (const std::vector<Ref<VLDLayer>> on = document->onLayers(); on.size() >= 2)
        layerItems->addItem(layerNamesMenuItem(localizedAppString("Turn Off"), on,
                                               &VLDZoomMenuController::layerOffMenuAction));
    layerItems->addItem(MenuItem::separatorItem());
    // "Add Layer" is the title only in the simple menu.
    layerItems->itemAtIndex(0)->setTag(kZoomBarOtherItemTag);
    for (const Ref<VLDLayer>& layer : layers) {
        Ref<MenuItem> item = layerItemWithLayer(*layer);
        if (targetLayer)
            item->setTag(layer.get() == targetLayer ? kZoomBarTitleItemTag : kZoomBarOtherItemTag);
        layerItems->addItem(item);
    }
    // "Various" is there to give the closed pop-up a title; layersMenuPoppingUp takes it out when
    // the menu opens.
    if (!targetLayer) {
        VLDZoomMenuController* owner = zoomMenuController;
        Ref<MenuItem> various = platform::make<MenuItem>(localizedAppString("Various"), [owner](MenuItem&) {
            if (owner)
                owner->nothingLayerMenuAction();
        });
        various->setTag(kZoomBarTitleItemTag);
        layerItems->addItem(various);
    }
    layerItems->addItem(MenuItem::separatorItem());
    Ref<MenuItem> drawer = layersDrawerMenuItem();
    // layersMenuPoppingUp finds the item to check by this tag; the drawer item of the simple menu
    // keeps its other tag and gets no check mark.
    drawer->setTag(kZoomBarLayersItemTag);
    layerItems->addItem(drawer);
}

void VLDZoomMenuView::buildLayersPopUpMenu() {
    layersStale = true;
    tellFace();
}

// It is const so that layerMenuTitle and showsOffLayerColor can bring the menu up to date while
// reading.
void VLDZoomMenuView::ensureLayersPopUpMenu() const {
    // The menu is a cache of the drawing's layers, built on the first read after a change.
    if (layersStale)
        const_cast<VLDZoomMenuView*>(this)->rebuildLayersPopUpMenu();
}

void VLDZoomMenuView::rebuildLayersPopUpMenu() {
    // Lowered first, so that a read made during the build does not start another. Without a
    // document the menu is left empty.
    layersStale = false;
    layerItems->removeAllItems();
    offLayerItems.clear();
    if (!document)
        return;
    const std::vector<Ref<VLDLayer>>& layers = document->layers();
    if (layers.size() == 1) {
        buildSimpleLayerPopupMenu();
        return;
    }
    VLDLayer* target = document->activeLayer();
    if (zoomMenuController && zoomMenuController->watchingSelection() && view &&
        !view->selectedGraphics().empty()) {
        // The layer of the selection when it lies on one layer; none when it spans several.
        const GraphicLayer* first = view->selectedGraphics().front()->graphicLayer();
        const bool oneLayer =
            first && std::all_of(view->selectedGraphics().begin(), view->selectedGraphics().end(),
                                 [first](const auto& graphic) { return graphic->graphicLayer() == first; });
        // With A active and two selected graphics both on B, the title becomes B; with one on A
        // and one on B the target stays null and the menu shows "Various". The loop finds the
        // document's own layer for the graphics' layer, so one that is not in the document also
        // gives null.
        target = nullptr;
        if (oneLayer)
            for (const Ref<VLDLayer>& layer : layers)
                if (static_cast<const GraphicLayer*>(layer.get()) == first)
                    target = layer.get();
    }
    buildFullLayerPopupMenuWithLayers(layers, target);
}

void VLDZoomMenuView::layersMenuPoppingUp() {
    ensureLayersPopUpMenu();
    for (const Ref<MenuItem>& item : layerItems->items())
        if (item->title() == localizedAppString("Various") && item->tag() == kZoomBarTitleItemTag) {
            layerItems->removeItem(item.get());
            // The loop must end here, because removeItem changes the list being walked.
            break;
        }
    if (MenuItem* drawer = layerItems->itemWithTag(kZoomBarLayersItemTag);
        drawer && layerItems->itemAtIndex(0) != drawer) {
        // Read at each opening, since the drawer can open or close without the menu being rebuilt.
        const bool open =
            controller && controller->vldLayersDrawer() && controller->vldLayersDrawer()->isOpen();
        drawer->setState(open ? platform::ControlState::on : platform::ControlState::off);
    }
    // The open menu marks the active layer even when the closed title named the selection's layer:
    // with the selection on B and A active, A gets the mark. Entries with a submenu are passed
    // over, so that "Turn On" is not taken for a layer of that name. The tags stay so until the
    // next rebuild.
    if (zoomMenuController && zoomMenuController->watchingSelection() && document &&
        document->activeLayer()) {
        const std::string active = document->activeLayer()->layerName().value_or(std::string());
        for (const Ref<MenuItem>& item : layerItems->items())
            if (!item->hasSubmenu() && item->title() == active) {
                markTitle(*layerItems, item.get());
                break;
            }
    }
}
