// The arrows panel's named shapes: the user's list in "Arrows.plist", its two menus, Save and Remove.
#include "panels/VLDArrowPanel.h"

#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "panels/VLDArrowShapeView.h"
#include "panels/VLDNamedListFiles.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"

#include <algorithm>
#include <unordered_set>

using platform::BezierPath;
using platform::Ref;

namespace {

// The menu pictures' fill.
constexpr double kMenuImageGray = 0.25;

// Row and list indexes are signed here because -1 stands for no row or no match, so sizes are
// converted before they are compared with them.
std::int64_t asMenuIndex(std::size_t index) {
    return static_cast<std::int64_t>(index);
}

} // namespace

// ---- The list and its file

std::vector<Ref<const VLDArrowShape>>
VLDArrowPanel::namedArrowShapesWithDrawingDictionary(const platform::PlistValue& drawing) {
    // A drawing group yields one shape: its text becomes the name and its path the outline. A
    // group with an empty text, fewer than two path elements or a non-finite point is passed over,
    // and the others keep their order.
    std::vector<Ref<const VLDArrowShape>> shapes;
    for (const VLDSeedGroup& group : seedGroupsOfLayer(drawing, kNamedArrowsSeedLayer)) {
        const Ref<const platform::AttributedString> contents = group.text->vldContents();
        const Ref<BezierPath> path = group.path->bezPath();
        if (!contents || contents->utf8String().empty() || !path || path->elementCount() < 2 ||
            !path->hasOnlyFinitePoints())
            continue;
        shapes.push_back(VLDArrowShape::withBezierPath(*path, contents->utf8String(), false));
    }
    return shapes;
}

// Gives nothing in three cases: the seed drawing cannot be read, no group in it makes a usable
// shape, or the list cannot be turned into XML. An empty list counts as a failure, so a caller
// that gets data has at least one entry in it.
std::optional<platform::PlistData> VLDArrowPanel::defaultNamedCustomArrowsArrayData() {
    const std::optional<platform::PlistValue> drawing = readSeedDrawing(kNamedArrowsSeedResource);
    if (!drawing)
        return std::nullopt;
    platform::PlistArray entries;
    for (const Ref<const VLDArrowShape>& shape : namedArrowShapesWithDrawingDictionary(*drawing))
        entries.push_back(shape->propertyListRepresentation());
    platform::PlistData xml;
    if (entries.empty() ||
        !platform::PropertyListSerialization::dataFromPropertyList(
            platform::PlistValue::array(entries), platform::PropertyListFormat::xml, &xml, nullptr))
        return std::nullopt;
    return xml;
}

// Turns the entries of the file into the list, in file order. Unusable entries are dropped one by
// one, so one bad entry does not cost the user the rest.
std::vector<Ref<const VLDArrowShape>>
VLDArrowPanel::arrowShapesWithEntries(const platform::PlistArray& entries) {
    std::vector<Ref<const VLDArrowShape>> shapes;
    // The insertion is the last test in the condition below, so a name is taken only by an entry
    // that passed all the others. A broken "A" followed by a good "A" still gives the good one,
    // while of two good ones the first is kept.
    std::unordered_set<std::string> names;
    for (const platform::PlistValue& entry : entries) {
        if (!entry.isDictionary())
            continue;
        const Ref<const VLDArrowShape> shape = VLDArrowShape::withImmutablePropertyList(entry);
        const BezierPath* path = shape ? shape->arrowShapePath().get() : nullptr;
        // A shape without a name cannot be chosen, a second of a name never would be.
        if (!shape || !shape->arrowShapeName() || shape->arrowShapeName()->empty() || !path ||
            !path->hasOnlyFinitePoints() || !names.insert(*shape->arrowShapeName()).second)
            continue;
        shapes.push_back(shape);
    }
    return shapes;
}

// Replaces the whole list, so an index, reference or iterator into the old one must not be used
// afterwards. The flag is set whatever the reading brings: an empty result is not read again by
// the checks on namedLoaded.
void VLDArrowPanel::constructLocalNamedCustomArrows() {
    namedLoaded = true;
    named = arrowShapesWithEntries(
        readOrSeedNamedList(kNamedArrowsFileName, kMinShapeListBytes, &defaultNamedCustomArrowsArrayData));
}

// Afterwards the list holds what the reading accepted, which may differ from what was in memory
// before the call. The menus are left as they were; namedShapesChanged rebuilds them.
void VLDArrowPanel::writeOutNamedArrowShapes() {
    platform::PlistArray entries;
    for (const Ref<const VLDArrowShape>& shape : named)
        entries.push_back(shape->immutablePropertyList());
    writeNamedListFile(kNamedArrowsFileName, entries);
    // The list mirrors the file, also when it could not be written.
    constructLocalNamedCustomArrows();
}

// The names are the stored ones, not localized, and stand in list order. A shape without a name
// gives an empty string, so positions still agree with the list.
std::vector<std::string> VLDArrowPanel::currentArrowNames() const {
    std::vector<std::string> names;
    for (const Ref<const VLDArrowShape>& shape : named)
        names.push_back(shape->arrowShapeName().value_or(std::string()));
    return names;
}

// Compares the stored name exactly, unlike setNamedCustomShape, which looks for the localized
// title. Gives null when there is no such shape.
Ref<const VLDArrowShape> VLDArrowPanel::arrowShapeWithName(std::string_view name) const {
    for (const Ref<const VLDArrowShape>& shape : named)
        if (shape->arrowShapeName() == name)
            return shape;
    return nullptr;
}

// ---- Menus

Ref<platform::Image> VLDArrowPanel::menuImageWithArrowShape(const VLDArrowShape& shape) {
    // The lower limit is one higher than that for seed shapes: a path of two elements can be in
    // the list, but its row has a title and no picture. Very long paths get none either.
    const BezierPath* path = shape.arrowShapePath().get();
    if (!path || path->elementCount() < 3 || path->elementCount() > static_cast<int>(kMaxMenuImageElements) ||
        !path->hasOnlyFinitePoints())
        return nullptr;
    return VLDArrowShapeView::fittedShapeImage(*path, {kMenuImageSide, kMenuImageSide},
                                               *platform::Color::calibratedWhite(kMenuImageGray), false);
}

// Lays out the rows as the three fixed ones, a separator, the named shapes, a separator, Save and
// Remove. With two named shapes these are rows 4 and 5, the second separator is row 6, saveIndex
// is 7 and removeIndex is 8. The last two move with the length of the list, so the menu must be
// rebuilt whenever the list changes.
void VLDArrowPanel::constructNamedCustomArrowsMenu() {
    std::vector<VLDArrowPanelState::NamedItem>& items = state.shapeNameItems;
    items.clear();
    standardIndex = 0;
    noneIndex = 1;
    customIndex = 2;
    items.push_back({localizedAppString("Standard")});
    items.push_back({localizedAppString("None")});
    items.push_back({localizedAppString("Custom")});
    items.push_back({});
    for (const Ref<const VLDArrowShape>& shape : named)
        items.push_back({localizedAppString(shape->arrowShapeName().value_or(std::string())), true,
                         menuImageWithArrowShape(*shape)});
    items.push_back({});
    saveIndex = asMenuIndex(items.size());
    items.push_back({localizedAppString("Save")});
    removeIndex = asMenuIndex(items.size());
    items.push_back({localizedAppString("Remove")});
    // An earlier match may point into a list that has since changed, so it is dropped until the
    // next sync finds it again.
    matchIndex = -1;
}

// Does its work once. Later changes to the list have to go through namedShapesChanged, as a second
// call here returns at once.
void VLDArrowPanel::buildArrowMenus() {
    if (menusBuilt)
        return;
    menusBuilt = true;
    // The list mirrors the file from its first reading on, so a match found on it stays valid.
    if (!namedLoaded)
        constructLocalNamedCustomArrows();
    constructNamedCustomArrowsMenu();
    buildArrowFormPopup(state);
}

// Writes only into the state it is given. Both the form rows and the submenu are filled from
// scratch, so it can be called again after a change to the list.
void VLDArrowPanel::buildArrowFormPopup(VLDArrowPanelState& shown) const {
    // An empty title is a separator.
    shown.formItems = {localizedAppString("None"), std::string()};
    for (const std::string& name : VLDArrow::arrowFormNameStrings())
        shown.formItems.push_back(name);
    shown.formItems.push_back(std::string());
    shown.formItems.push_back(localizedAppString("Custom"));
    shown.formItemsEnabled.assign(shown.formItems.size(), true);
    // Row i of the submenu belongs to named[i], with no row left out even for a shape without a
    // picture; customShapesMenu relies on this for its tags.
    shown.customSubmenu.clear();
    for (const Ref<const VLDArrowShape>& shape : named) {
        const std::optional<std::string>& name = shape->arrowShapeName();
        shown.customSubmenu.push_back(
            {name ? localizedAppString(*name) : std::string(), true, menuImageWithArrowShape(*shape)});
    }
}

Ref<platform::Menu> VLDArrowPanel::customShapesMenu() {
    // Must come first, since it fills the submenu rows that are read below.
    buildArrowMenus();
    Ref<platform::Menu> menu = platform::make<platform::Menu>(localizedAppString("Custom"));
    for (std::size_t i = 0; i < state.customSubmenu.size(); ++i) {
        const VLDArrowPanelState::NamedItem& shown = state.customSubmenu[i];
        Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(
            shown.title, [this](platform::MenuItem& sender) { customNameFromArrowFormPopup(sender.tag()); });
        // The tag is the position in the list, which customNameFromArrowFormPopup uses as its
        // index. A menu is therefore good only for the list it was made from.
        item->setTag(asMenuIndex(i));
        item->setImage(shown.image);
        menu->addItem(item);
    }
    return menu;
}

// Finds the row that describes the arrow on the given tab. A custom path selects its named shape
// if one matches, or else Custom; without a path the arrow's own flags decide between Standard and
// None. It also sets matchIndex, which callRemoveCustomShape later uses to know what to remove.
void VLDArrowPanel::syncArrowCustomShapeNamePopUpWithArrow(VLDArrowPanelState& shown, const VLDArrow& arrow,
                                                           std::int32_t tab) {
    matchIndex = -1;
    const Ref<const BezierPath> path = customShapePathWithArrow(&arrow, tab);
    std::int64_t selected = noneIndex;
    if (path) {
        if (!namedLoaded)
            constructLocalNamedCustomArrows();
        // Stops at the first match, so of two names with the same outline the earlier one is
        // shown.
        for (std::size_t i = 0; i < named.size() && matchIndex < 0; ++i)
            if (named[i]->matchesArrowShapePath(path.get()))
                matchIndex = asMenuIndex(i);
        selected = customIndex;
        if (matchIndex >= 0) {
            if (!menusBuilt) {
                // Building the menus forgets the match; it holds on the same list.
                const std::int64_t found = matchIndex;
                buildArrowMenus();
                matchIndex = found;
                // The menus were built into the panel's state, so the new form rows have to be
                // carried over to the state being shown.
                shown.formItems = state.formItems;
                shown.formItemsEnabled = state.formItemsEnabled;
            }
            shown.shapeNameItems = state.shapeNameItems;
            const std::string title = localizedAppString(
                named[static_cast<std::size_t>(matchIndex)]->arrowShapeName().value_or(std::string()));
            // The rows hold localized titles, so the title is what is searched for. Rows up to
            // Custom are skipped: a shape the user named "None" selects its own row, not row 1.
            for (std::size_t i = 0; i < shown.shapeNameItems.size(); ++i)
                if (shown.shapeNameItems[i].title == title && asMenuIndex(i) > customIndex) {
                    selected = asMenuIndex(i);
                    break;
                }
        }
    } else if (tab == kStartShapeTab) {
        // An arrowhead without a custom path is a standard one. On a tab not named in these
        // branches the selection stays at None.
        selected = arrow.arrowAtFrontEnd() ? standardIndex : noneIndex;
    } else if (tab == kAlongShapeTab) {
        selected = arrow.arrowForEachSegment() ? standardIndex : noneIndex;
    } else if (tab == kEndShapeTab) {
        selected = arrow.arrowAtBackEnd() ? standardIndex : noneIndex;
    }
    // While the menus have not been built there are no rows to copy, and the three fixed ones
    // stand in, in the same order as in the full menu. Save and Remove are then absent, which is
    // why their indexes are checked against the size below.
    shown.shapeNameItems = state.shapeNameItems;
    if (shown.shapeNameItems.empty())
        shown.shapeNameItems = {
            {localizedAppString("Standard")}, {localizedAppString("None")}, {localizedAppString("Custom")}};
    shown.shapeNameSelection = selected;
    // Save only for a shape without a name yet; Remove only for a named one.
    if (saveIndex >= 0 && saveIndex < asMenuIndex(shown.shapeNameItems.size()))
        shown.shapeNameItems[static_cast<std::size_t>(saveIndex)].enabled = selected == customIndex;
    if (removeIndex >= 0 && removeIndex < asMenuIndex(shown.shapeNameItems.size()))
        shown.shapeNameItems[static_cast<std::size_t>(removeIndex)].enabled = matchIndex >= 0;
    shown.customSubmenu = state.customSubmenu;
}

// ---- Choosing, saving, removing

void VLDArrowPanel::arrowCustomShapeNameAction(std::int64_t index) {
    const std::vector<VLDArrowPanelState::NamedItem>& items = state.shapeNameItems;
    if (index < 0 || index >= asMenuIndex(items.size()))
        return;
    // Save and Remove are recognized by index before any title is looked at, so a shape named
    // "Save" is not mistaken for the command.
    if (index == saveIndex)
        return callSaveCustomShape();
    if (index == removeIndex)
        return callRemoveCustomShape();
    // Custom and the separators change nothing on the arrow; the sync brings the menu back to the
    // row that fits it.
    if (index == customIndex || items[static_cast<std::size_t>(index)].title.empty())
        return queueSyncPanel();
    if (index == noneIndex) {
        const Ref<const VLDArrow> shown = arrowPanelTarget();
        if (shown) {
            Ref<VLDMutableAlongArrowShape> along =
                shown->alongArrowShape()
                    ? VLDMutableAlongArrowShape::withArrowShape(*shown->alongArrowShape())
                    : platform::make<VLDMutableAlongArrowShape>();
            // A missing along shape has no path to keep; the custom path stays then.
            if (along->arrowShapePath())
                setCustomPath(along->arrowShapePath(), true);
            // The shape is switched off, not taken away, so its path and other settings stay with
            // the arrow.
            along->setOnArrowShape(false);
            Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(*shown);
            copy->setAlongArrowShape(VLDAlongArrowShape::withAlongArrowShape(*along));
            applyArrow(VLDArrow::withArrow(*copy), false);
            nameUndoStep("Change Custom Arrow Shape");
        }
        return queueSyncPanel();
    }
    setNamedCustomShape(items[static_cast<std::size_t>(index)].title);
}

// Puts the named shape on the end or line the current tab stands for. An unknown title, or no
// arrow to work on, gives a beep and leaves everything unchanged.
void VLDArrowPanel::setNamedCustomShape(std::string_view title) {
    if (!namedLoaded)
        constructLocalNamedCustomArrows();
    // The title comes from a menu row, so each stored name is localized before the comparison.
    const auto found =
        std::find_if(named.begin(), named.end(), [title](const Ref<const VLDArrowShape>& shape) {
            return shape->arrowShapeName() && localizedAppString(*shape->arrowShapeName()) == title;
        });
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (found == named.end() || !shown) {
        platform::Sound::beep();
        queueSyncPanel();
        return;
    }
    const VLDArrowShape& shape = **found;
    // This tab changes only the panel's custom path, not the arrow. The path is copied so that the
    // panel does not work on the one belonging to the list.
    if (shapeTab == kCustomShapeTab) {
        setCustomPath(shape.arrowShapePath()->copy(), true);
        queueSyncPanel();
        return;
    }
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(*shown);
    if (shapeTab == kAlongShapeTab) {
        Ref<VLDMutableAlongArrowShape> along = VLDMutableAlongArrowShape::withArrowShape(shape);
        along->setOnArrowShape(true);
        // A repeat of zero or less is replaced by the default for named shapes; a positive one is
        // kept.
        if (along->repeatAlongArrowShape() <= 0)
            along->setRepeatAlongArrowShape(kNamedAlongRepeat);
        copy->setAlongArrowShape(VLDAlongArrowShape::withAlongArrowShape(*along));
    } else {
        Ref<VLDMutableArrowShape> end = VLDMutableArrowShape::withArrowShape(shape);
        // Two flags have to agree: the shape's own and the arrow's for that end.
        // customNameFromArrowFormPopup counts an end as custom only when both are set.
        end->setOnArrowShape(true);
        if (shapeTab == kStartShapeTab) {
            copy->setStartArrowShape(VLDArrowShape::withArrowShape(*end));
            copy->setArrowAtFrontEnd(true);
        } else {
            copy->setEndArrowShape(VLDArrowShape::withArrowShape(*end));
            copy->setArrowAtBackEnd(true);
        }
    }
    applyArrow(VLDArrow::withArrow(*copy), true);
    nameUndoStep("Set Named Custom Arrow");
}

// No tab is consulted here; which ends get the shape follows from what the arrow already has.
// Standard arrowheads are replaced first, then custom ones, and an arrow with neither gets the
// shape at its end.
void VLDArrowPanel::customNameFromArrowFormPopup(std::int64_t tag) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown || tag < 0 || tag >= asMenuIndex(named.size()))
        return;
    const VLDArrowShape& shape = *named[static_cast<std::size_t>(tag)];
    const bool startCustom =
        shown->startArrowShape() && shown->startArrowShape()->onArrowShape() && shown->arrowAtFrontEnd();
    const bool endCustom =
        shown->endArrowShape() && shown->endArrowShape()->onArrowShape() && shown->arrowAtBackEnd();
    // Standard means that the end has an arrowhead but no custom shape switched on.
    const bool startStandard = shown->arrowAtFrontEnd() && !startCustom;
    const bool endStandard = shown->arrowAtBackEnd() && !endCustom;
    bool onStart = false, onEnd = false;
    // With a standard start and a custom end, startStandard is true and endStandard false, so only
    // the start changes and the custom end is kept.
    if (startStandard || endStandard) {
        onStart = startStandard;
        onEnd = endStandard;
    } else if (startCustom) {
        // Reached only when no end is standard. Two custom ends are both replaced; a custom start
        // with a bare end changes the start alone.
        onStart = true;
        onEnd = endCustom;
    } else {
        // Covers both a custom shape at the end alone and an arrow without arrowheads.
        onEnd = true;
    }
    Ref<VLDMutableArrowShape> on = VLDMutableArrowShape::withArrowShape(shape);
    on->setOnArrowShape(true);
    const Ref<const VLDArrowShape> placed = VLDArrowShape::withArrowShape(*on);
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(*shown);
    if (onStart) {
        copy->setStartArrowShape(placed);
        copy->setArrowAtFrontEnd(true);
    }
    if (onEnd) {
        copy->setEndArrowShape(placed);
        copy->setArrowAtBackEnd(true);
    }
    applyArrow(VLDArrow::withArrow(*copy), true);
    postColorSpaceChange();
    nameUndoStep("Set Named Custom Arrow");
}

void VLDArrowPanel::callSaveCustomShape() {
    // The sheet is made at the first save and used again later, so its host is set just once.
    if (!saveSheet) {
        saveSheet = platform::make<VLDDashSaveNamed>();
        saveSheet->setHostDashesPanel(this);
    }
    saveSheet->runSaveNamedDashWithTitle(localizedAppString("Arrow Name:"));
}

// Adds the current tab's custom path to the list under the given name. Without such a path, with
// an empty name or with a name already in the list it returns silently; an existing shape is not
// overwritten.
void VLDArrowPanel::addCurrentArrowShapeWithName(const std::string& name) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    const Ref<const BezierPath> path = customShapePathWithArrow(shown.get(), shapeTab);
    if (!path || name.empty() || arrowShapeWithName(name))
        return;
    // The list gets its own copy of the path, apart from the one on the arrow.
    named.push_back(VLDArrowShape::withBezierPath(*path->copy(), name, false));
    namedShapesChanged();
}

// Removes the shape the last sync matched, so matchIndex must still belong to the present list.
// Without a match nothing happens.
void VLDArrowPanel::callRemoveCustomShape() {
    if (matchIndex < 0 || matchIndex >= asMenuIndex(named.size()))
        return;
    named.erase(named.begin() + matchIndex);
    // The index would now point at the following shape: after removing B from A, B, C, position 1
    // holds C.
    matchIndex = -1;
    namedShapesChanged();
}

// The order matters. Writing also reads the list back, both menus are then built from that result,
// and the sync comes last so that it finds the new rows. The builders are called directly because
// buildArrowMenus does nothing once the menus exist.
void VLDArrowPanel::namedShapesChanged() {
    writeOutNamedArrowShapes();
    constructNamedCustomArrowsMenu();
    buildArrowFormPopup(state);
    queueSyncPanel();
}
