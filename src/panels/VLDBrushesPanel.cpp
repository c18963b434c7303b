/*
 * Runs the brushes panel: it finds the brush to show, fills a plain state record that the window's
 * controls follow, and applies brushes to the selected paths or to the default for new items. The
 * shown brush comes from the lead graphic, else from the default. Most actions change a brush, the
 * library or a default and then queue a sync, and syncPanel rebuilds the whole state from scratch.
 * The placeholder list reports its changes through an observer, which rebuilds the pop-up names.
 */
#include "panels/VLDBrushesPanel.h"

#include "effects/VLDMutableBrush.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDTransformPanel.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Timer.h"
#include "platform/BezierPath.h"
#include "platform/Image.h"
#include "platform/NumberFormatter.h"
#include "platform/PropertyListSerialization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

using platform::PlistValue;
using platform::Ref;

namespace {

// Accepts null, since a dynamic_cast of null gives null. The result is borrowed from the path, so
// a caller must hold the graphic while using it or retain the brush.
const VLDBrush* brushOfPath(const VLDGraphic* graphic) {
    const auto* path = dynamic_cast<const VLDBezier*>(graphic);
    return path ? dynamic_cast<const VLDBrush*>(path->brush().get()) : nullptr;
}

// Both ends are included. Callers rely on the numeric order of the type constants, so a new type
// numbered inside a range also gets that range's controls.
bool isBrushTypeBetween(std::int32_t type, std::int32_t first, std::int32_t last) {
    return type >= first && type <= last;
}

std::string brushTypeTitle(std::int32_t type) {
    return VLDBrush::brushTypeName(type, true).value_or(std::string());
}

// The title of a library brush in the Use pop-up: its name, else "Brush" and its place.
std::string useBrushTitle(const VLDBrush& brush, std::size_t index) {
    if (std::optional<std::string> name = brush.nameBrush(); name && !name->empty())
        return *name;
    // Places count from 0, so a nameless first brush is titled "Brush 0" where the word is not
    // translated.
    return localizedAppString("Brush") + " " + std::to_string(index);
}

} // namespace

VLDBrushesPanel& VLDBrushesPanel::sharedPanelController() {
    return sharedPanelInstance<VLDBrushesPanel>();
}

VLDBrushesPanel::VLDBrushesPanel() {
    VLDFineScale& scale = *fineScale();
    scale.setUnitsFineScale(VLDUnits::points());
    scale.setPrecisionFineScale(2);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(false);
    scale.syncFormatters();
    // The observer has to be in place before the next line, because reading the file notifies.
    placeholderList.setChangeObserver([this] { buildPlaceholderNames(); });
    placeholderList.setStoredInFile(true);
    buildPlaceholderNames();
}

VLDBrushesPanel::~VLDBrushesPanel() {
    // A warning about this panel's library is not shown once the panel is gone.
    if (duplicateWarning)
        duplicateWarning->invalidate();
    // A drop still waiting must not reach a panel that is gone either.
    if (pendingUseDrop)
        pendingUseDrop->invalidate();
}

std::string VLDBrushesPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

bool VLDBrushesPanel::panelAccepts(const VLDGraphic& graphic) const {
    // The type test matters as well as acceptsBrush, because applyBrushToGraphics sets brushes
    // through VLDBezier.
    return graphic.acceptsBrush() && dynamic_cast<const VLDBezier*>(&graphic) != nullptr;
}

void VLDBrushesPanel::loadDefaultPanelTarget(const Ref<const VLDBrush>& brush) {
    defaultBrushSlot().set(brush);
}

std::vector<std::string> VLDBrushesPanel::brushTypeMenuTitles() {
    std::vector<std::string> titles;
    // A 0 gives an empty title that parts the groups, so this list yields 13 titles. A new type
    // has to be added here to appear in the menu.
    for (const std::int32_t type :
         {kBrushTypeNone, 0, kBrushTypeArtistic, kBrushTypeStretch, kBrushTypeStretchBetween,
          kBrushTypeProportional, 0, kBrushTypeInterval, kBrushTypeSequence, kBrushTypeRepeatSequence,
          kBrushTypeReflectSequence, 0, kBrushTypeCycle})
        titles.push_back(type == 0 ? std::string() : brushTypeTitle(type));
    return titles;
}

Ref<const VLDBrush> VLDBrushesPanel::brushPanelTarget() const {
    // The target set last wins, then the lead graphic's brush, then the default. Retaining the
    // brush lets the result outlive the graphic it came from.
    if (const auto* shown = dynamic_cast<const VLDBrush*>(panelTarget().get()))
        return Ref<const VLDBrush>::retaining(shown);
    const Ref<VLDGraphic> lead = leadGraphic();
    if (const VLDBrush* brush = brushOfPath(lead.get()))
        return Ref<const VLDBrush>::retaining(brush);
    return defaultPanelTarget();
}

void VLDBrushesPanel::applyBrush(const Ref<const VLDBrush>& brush) {
    if (!brush)
        return;
    const Graphics graphics = graphicsForProcessing();
    // With nothing to process the brush becomes the default for new items. With graphics the
    // default is left as it is.
    if (graphics.empty()) {
        loadDefaultPanelTarget(brush);
        setPanelTarget(brush);
    } else {
        platform::UndoManager* undo = undoManager();
        // The group makes the change of many paths one undo step. Each begin needs its end, so no
        // return may come between them; without an undo manager the brush is still applied.
        if (undo)
            undo->beginUndoGrouping();
        applyBrushToGraphics(graphics, brush);
        if (undo)
            undo->endUndoGrouping();
        setPanelTarget(brush);
    }
    queueSyncPanel();
}

void VLDBrushesPanel::applyBrushToGraphics(const Graphics& graphics, const Ref<const VLDBrush>& brush) {
    if (!brush)
        return;
    // All accepted graphics are handed this one reference, which works because the brush is
    // immutable.
    const Ref<const PathBrush> shared = brush;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (panelAccepts(*graphic))
            swapImmutableValue(
                shared, graphic,
                [](const VLDGraphic& g) -> Ref<const platform::Object> {
                    const auto* path = dynamic_cast<const VLDBezier*>(&g);
                    return path ? Ref<const platform::Object>(path->brush()) : nullptr;
                },
                [](VLDGraphic& g, const Ref<const platform::Object>& value) {
                    if (auto* path = dynamic_cast<VLDBezier*>(&g))
                        path->setBrush(
                            Ref<const PathBrush>::retaining(dynamic_cast<const PathBrush*>(value.get())));
                });
}

void VLDBrushesPanel::setPanelTabSelection(std::uint64_t index) {
    // An index past the Use tab falls back to the Edit tab. This setter just tells the window,
    // while a tab picked in the view also runs a sync.
    tabIndex = index <= kUseTabIndex ? index : kEditTabIndex;
    if (window())
        window()->controlsDidChange();
}

void VLDBrushesPanel::tabViewDidSelectTabViewItem(std::uint64_t index) {
    tabIndex = index <= kUseTabIndex ? index : kEditTabIndex;
    syncPanel();
}

void VLDBrushesPanel::setUseBrushes(std::vector<Ref<const VLDBrush>> brushes) {
    library = std::move(brushes);
    // The table and the library must hold the same brushes before the sync, which takes the count
    // from one and the selection from the other.
    useRows.setUseBrushTable(library);
    queueSyncPanel();
}

void VLDBrushesPanel::useUseBrush(const Ref<const VLDBrush>& brush) {
    if (brush) {
        loadDefaultPanelTarget(brush);
        return;
    }
    // Releasing Use keeps the stored default's settings but switches its brush off.
    const PlistValue stored = storedDefaultsDictionary(kBrushDefaultsKey);
    // With no stored dictionary there are no settings to keep, so the shared default is used.
    if (!stored.isDictionary()) {
        loadDefaultPanelTarget(VLDBrush::sharedDefaultDefault());
        return;
    }
    const Ref<const VLDBrush> read = VLDBrush::withImmutablePropertyList(stored);
    // A stored brush that is already off is loaded unchanged. Otherwise the type is changed on a
    // mutable brush made from it, and an immutable one is made from that, so the brush read stays
    // as it was.
    loadDefaultPanelTarget(read->brushType() == kBrushTypeNone
                               ? read
                               : VLDBrush::withBrush(*VLDMutableBrush::withBrushType(*read, kBrushTypeNone)));
}

// ---- Sync

void VLDBrushesPanel::syncPlaceholderControls() {
    const std::size_t count = placeholderList.nIndexBrushPaths();
    const bool any = count > 0;
    state.placeholderDeleteEnabled = any;
    state.placeholderToInspectorEnabled = any;
    state.placeholderEditPathEnabled = any;
    state.placeholderNameEnabled = any;
    // The tag is offset by the index, as in buildPlaceholderNames, so the two must change
    // together. An empty stock gives -1.
    state.placeholderNameTag =
        any ? kFirstPlaceholderTag + static_cast<std::int64_t>(placeholderList.indexBrushPath()) : -1;
    // The stepper's value is an index: three sets give a maximum of 2. With a single set there is
    // nowhere to step, so it is off.
    state.stepperEnabled = count >= 2;
    state.stepperMax = count >= 2 ? static_cast<std::int64_t>(count) - 1 : 0;
    state.stepperValue = static_cast<std::int64_t>(placeholderList.indexBrushPath());
    state.placeholderAddEnabled = false;
    // One selected path with at least one element is enough to offer Add, so the search stops
    // there. Without a lead graphic the selection is not searched.
    if (leadGraphic()) {
        for (const Ref<VLDGraphic>& graphic : selectedGraphicsOfDrawing()) {
            const auto* path = dynamic_cast<const VLDBezier*>(graphic.get());
            if (path && path->bezPath() && path->bezPath()->elementCount() > 0) {
                state.placeholderAddEnabled = true;
                break;
            }
        }
    }
}

void VLDBrushesPanel::syncTypeControls(const VLDBrush& brush) {
    // First decides by type which controls are shown, then fills in values if the artwork can be
    // measured. It counts on a freshly reset state, since the early return below leaves the
    // remaining fields as they were.
    const std::int32_t type = brush.brushType();
    const bool intervalFamily = isBrushTypeBetween(type, kBrushTypeInterval, kBrushTypeReflectSequence);
    const bool sequence = isBrushTypeBetween(type, kBrushTypeSequence, kBrushTypeReflectSequence);
    const bool cycle = type == kBrushTypeCycle;
    const bool between = type == kBrushTypeStretchBetween;
    state.curveLinearShown = isBrushTypeBetween(type, kBrushTypeArtistic, kBrushTypeProportional);
    state.syncCycleShown = cycle;
    state.sequenceShown = intervalFamily;
    state.transformShown = type != kBrushTypeNone && !cycle;
    state.start.shown = state.end.shown = between || cycle;
    state.phase.shown = intervalFamily;
    // One field serves two purposes: the spacing for the interval family and the height scale for
    // cycles. A plain sequence shows neither it nor the slider, but does show the count and the
    // phase.
    state.interval.shown = (intervalFamily && type != kBrushTypeSequence) || cycle;
    state.intervalSlider.shown = intervalFamily && type != kBrushTypeSequence;
    state.count.shown = sequence;
    state.xScale.shown = cycle;
    state.curveLinear = brush.curveLinear();
    state.syncCycle = brush.syncCycle();

    const VLDBrushPaths* artwork = brush.brushPaths().get();
    const VLDBrushPath* first = artwork ? artwork->brushPathWithIndex(0) : nullptr;
    // Artwork of fewer than two elements has nothing to show or measure.
    if (!first || !first->pathBrushPath() || first->pathBrushPath()->elementCount() <= 1)
        return;
    state.inspectorToPlaceholderEnabled = true;
    // The members are put in a new set so that it carries the brush's name instead of the
    // artwork's own.
    state.artwork = platform::make<VLDBrushPaths>(artwork->brushPaths(), brush.nameBrush());
    const platform::NumberFormatter& percent = panelTargetPercentFormatter();
    // The number is in percent but the formatter gets the bare fraction: 0.25 gives the value 25
    // and the text for 0.25.
    const auto showPercent = [&percent](VLDBrushesPanelState::Field& field, double fraction) {
        field.enabled = true;
        field.value = 100 * fraction;
        field.text = percent.stringFromNumber(fraction);
    };
    if (intervalFamily) {
        // The range follows the width of the first member: a width of 20 gives 10 to 160 before
        // conversion to the panel's units. The value itself is not limited to that range.
        const double width = platform::width(first->boundsBrushPath());
        state.intervalSlider.low = scaleToTargetUnits(0.5 * width);
        state.intervalSlider.high = scaleToTargetUnits(8 * width);
        state.intervalSlider.value = scaleToTargetUnits(brush.intervalSequenceBrush());
        state.intervalSlider.enabled = true;
        state.interval.enabled = true;
        state.interval.value = state.intervalSlider.value;
        state.interval.text = panelTargetFormatter().stringFromNumber(state.interval.value);
        state.intervalToolTip = localizedAppString("Spacing of repetitions");
        state.count.enabled = true;
        state.count.low = 1;
        state.count.high = 100;
        state.count.value = brush.countSequenceBrush();
        state.count.text = std::to_string(brush.countSequenceBrush());
        showPercent(state.phase, brush.phaseFractionBrush());
    } else if (cycle) {
        showPercent(state.start, brush.startCycleFraction());
        showPercent(state.end, brush.endCycleFraction());
        showPercent(state.xScale, brush.xScaleCycle());
        // The limits are in percent like the field's value, so the width can go from half to
        // double.
        state.xScale.low = 50;
        state.xScale.high = 200;
        showPercent(state.interval, brush.yScaleCycle());
        state.intervalToolTip = localizedAppString("Height scale, orthogonal size");
    } else if (between) {
        // Limits what is shown, not the brush. A start of 0.97 with an end of 1 gives 0.97 and
        // 0.95, which cross, so the start falls back to 0.05 and the fields show 5 and 95.
        double start = std::max(brush.startGuideFraction(), 0.05);
        const double end = std::min(brush.endGuideFraction(), 0.95);
        if (end < start)
            start = 0.05;
        showPercent(state.start, start);
        showPercent(state.end, end);
    }
}

void VLDBrushesPanel::syncUsePopUp(const VLDBrush& brush) {
    // Item 0 is the dashed line, so library brush i is item i + 1: a match at index 2 selects item
    // 3. The first match wins and turns off To Use, as the library already holds such a brush.
    state.useSelection = 0;
    state.toUseEnabled = true;
    for (std::size_t i = 0; i < library.size(); ++i) {
        if (brush.targetMatches(*library[i], true, false)) {
            state.useSelection = static_cast<std::int64_t>(i) + 1;
            state.toUseEnabled = false;
            return;
        }
    }
}

void VLDBrushesPanel::syncPanel() {
    fineScale()->syncFormatters();
    // Stays on while the state is filled and is released on the last line, so a return added in
    // between would leave it on.
    setHoldoffSync(true);
    const Ref<VLDGraphic> lead = leadGraphic();
    const VLDBrush* leadBrush = brushOfPath(lead.get());
    // The lead graphic's brush goes before the default, and a target set earlier is replaced.
    const Ref<const VLDBrush> brush =
        leadBrush ? Ref<const VLDBrush>::retaining(leadBrush) : defaultPanelTarget();
    setPanelTarget(brush);
    // Without a graphic to take it, Apply would change nothing.
    useRows.setEnableApplyButton(lead != nullptr);

    // Starting from the defaults keeps values of the last brush from showing for this one. It also
    // clears the placeholder names, which is why they are rebuilt near the end.
    state = {};
    state.useTitles.push_back("------");
    for (std::size_t i = 0; i < library.size(); ++i)
        state.useTitles.push_back(useBrushTitle(*library[i], i));
    // The factory item and the empty title before it follow the library, so the positions that
    // syncUsePopUp selects do not shift.
    if (factoryOffered) {
        state.useTitles.emplace_back();
        state.useTitles.push_back(localizedAppString(kLoadFactoryBrushesTitle));
    }
    if (tabIndex == kUseTabIndex) {
        // Twelve brushes with three selected read "12, 3".
        state.countLine = std::to_string(library.size()) + ", " + std::to_string(useRows.selectedBrushes().size());
    } else {
        state.type = brushTypeTitle(brush->brushType());
        state.style = VLDBrush::brushStyleName(brush->brushStyle(), true).value_or(std::string());
        syncPlaceholderControls();
        state.nameShown = brush->brushType() != kBrushTypeNone;
        // A brush of type none has no name or type controls to fill, but the placeholder controls
        // above still work.
        if (brush->brushType() == kBrushTypeNone) {
            state.toUseEnabled = false;
        } else {
            state.nameEnabled = true;
            state.name = brush->nameBrush().value_or(std::string());
            syncTypeControls(*brush);
            if (isBrushTypeBetween(brush->brushType(), kBrushTypeArtistic, kBrushTypeCycle))
                syncUsePopUp(*brush);
        }
        state.countLine = " ";
    }
    buildPlaceholderNames();
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

void VLDBrushesPanel::buildPlaceholderNames() {
    const auto unnamed = [] { return "--" + localizedAppString("NA") + "--"; };
    // Runs both from syncPanel and as the list's observer, so it must clear the old entries itself
    // and tell the window.
    state.placeholderNames.clear();
    const VLDBrushPlaceholderList::Sets& sets = placeholderList.brushPathSets();
    if (sets.empty()) {
        state.placeholderNames.push_back({unnamed(), kNoPlaceholderTag});
    } else {
        for (std::size_t i = 0; i < sets.size(); ++i) {
            const std::optional<std::string>& name = sets[i]->nameBrushPath();
            // The tag carries the index: the third set has kFirstPlaceholderTag + 2. A set without
            // a name, or with an empty one, still gets an entry, which keeps tags and sets in
            // step.
            state.placeholderNames.push_back({name && !name->empty() ? *name : unnamed(),
                                              kFirstPlaceholderTag + static_cast<std::int64_t>(i)});
        }
        // The separator and Rename are added just when there is a set to rename.
        state.placeholderNames.push_back({std::string(), 0});
        state.placeholderNames.push_back({localizedAppString("Rename"), kRenamePlaceholderTag});
    }
    if (window())
        window()->controlsDidChange();
}

// ---- Defaults, drag and help

std::optional<PlistValue> VLDBrushesPanel::propertyDragData() const {
    const Ref<const VLDBrush> shown = brushPanelTarget();
    // An array of exactly one brush dictionary, the form that brushFromDragData insists on.
    PlistValue list = PlistValue::array();
    list.append(shown->propertyListRepresentation());
    return list;
}

Ref<platform::Image> VLDBrushesPanel::propertyDraggingImage() const {
    // The artwork is filled in by syncTypeControls, so there is no image on the Use tab, for type
    // none or for an outline of fewer than two elements.
    return state.artwork ? brushPathsDragImage(state.artwork.get()) : nullptr;
}

Ref<const VLDBrush> VLDBrushesPanel::brushFromDragData(const std::vector<std::uint8_t>& data) {
    PlistValue list;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr))
        return nullptr;
    const platform::PlistArray* entries = list.asArray();
    // Lists of several entries are refused whole instead of using the first.
    if (!entries || entries->size() != 1 || !entries->front().isDictionary())
        return nullptr;
    return VLDBrush::withImmutablePropertyList(entries->front());
}

void VLDBrushesPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    const VLDBrush* leadBrush = brushOfPath(lead.get());
    // A lead graphic without a brush, or no lead at all, passes a null reference. The modifier
    // keys decide whether the click counts as permanent.
    useCurrentForNewItems(defaultBrushSlot(), kBrushDefaultsKey,
                          leadBrush ? Ref<const VLDBrush>::retaining(leadBrush) : Ref<const VLDBrush>(),
                          isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}

void VLDBrushesPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    // Takes the stored default instead of the lead graphic's brush, with the same test of the
    // modifier keys.
    useStoredDefaultForNewItems(defaultBrushSlot(), kBrushDefaultsKey, isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}

void VLDBrushesPanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultBrushSlot(), kBrushDefaultsKey);
    queueSyncPanel();
}

void VLDBrushesPanel::brushHelpAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

void VLDBrushesPanel::selectionChanged(const platform::Object* view) {
    // The inspected view is cast to Object so that both pointers can be compared as the same type.
    const auto* inspected = dynamic_cast<const platform::Object*>(inspectingGraphicView());
    // An open transform sheet is finished before the base class handles the new selection. The
    // test of view keeps a null view from matching when no view is inspected, and a change in
    // another view leaves the sheet open.
    if (transformSheet && transformSheet->isSheetOpen() && view && view == inspected)
        transformSheet->doneTransformPanelAction();
    VLDGraphicPanel::selectionChanged(view);
}
