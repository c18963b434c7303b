/*
 * Edits the hatch of the selected graphics, or the default hatch when none is selected, along with
 * the dashes of its families. Single settings go through a getter and setter pair applied to each
 * graphic's own hatch, while whole-hatch edits start from the shown hatch and give the result to
 * every graphic. Hatches are immutable, so an edit copies, changes and swaps in a new one. The
 * panel is also host to the dash view and the name sheet, which call back into it. syncPanel
 * rebuilds the shown state from the lead graphic or the default.
 */
#include "panels/VLDHatchPanel.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"
#include "model/GraphicView.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "panels/VLDDashesPanel.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDStylePanel.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/NumberFormatter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::PlistValue;
using platform::Ref;

namespace {

constexpr VLDGraphicPanel::Accessors<VLDHatch> kHatchPanelAccessors{&VLDGraphic::graphicHatch,
                                                                    &VLDGraphic::setGraphicHatch};
constexpr VLDGraphicPanel::Accessors<VLDGraphicStyle> kHatchPanelStyleAccessors{&VLDGraphic::graphicStyle,
                                                                                &VLDGraphic::setGraphicStyle};
// The hold-off level that holds back both attribute and size syncing while many graphics change.
constexpr std::int64_t kHatchHoldOffBoth = 3;

GraphicController* controllerOf(const VLDGraphic& graphic) {
    const GraphicDocument* document = graphic.graphicDocument();
    return document ? document->graphicController() : nullptr;
}

double degreesFromRadians(double radians) {
    return radians * 180 / std::numbers::pi;
}

} // namespace

VLDHatchPanel& VLDHatchPanel::sharedPanelController() {
    return sharedPanelInstance<VLDHatchPanel>();
}

bool VLDHatchPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDHatchPanel::VLDHatchPanel() : dashEditor(platform::make<VLDDashView>(platform::makeRect(0, 0, 260, 0))) {
    dashEditor->setDashesPanel(this);
    VLDFineScale& scale = *fineScale();
    scale.setUnitsFineScale(VLDUnits::points());
    scale.setPrecisionFineScale(2);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(true);
    scale.syncFormatters();
}

std::string VLDHatchPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDHatchPanel::userDefaultKey() const {
    return kHatchDefaultsKey;
}

bool VLDHatchPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsHatch();
}

void VLDHatchPanel::setPanelTabSelection(std::uint64_t selection) {
    // A selection past kLineTab falls back to the hatch tab; being unsigned, it cannot be below 0.
    tabSelection = selection <= kLineTab ? selection : kHatchTab;
    if (window())
        window()->controlsDidChange();
}

Ref<const VLDHatch> VLDHatchPanel::defaultPanelTarget() const {
    return defaultHatch();
}

void VLDHatchPanel::loadDefaultPanelTarget(const Ref<const VLDHatch>& hatch) {
    if (hatch)
        defaultHatchSlot().set(hatch);
}

Ref<const VLDHatch> VLDHatchPanel::hatchPanelTarget() const {
    return Ref<const VLDHatch>::retaining(dynamic_cast<const VLDHatch*>(panelTarget().get()));
}

// ---- Applying

void VLDHatchPanel::applyHatch(const Ref<const VLDHatch>& hatch) {
    if (!hatch)
        return;
    // Taken once, so the loop and the empty test after it see the same list. With no graphics the
    // hatch becomes the default for new ones instead.
    const Graphics graphics = graphicsForProcessing();
    for (const Ref<VLDGraphic>& graphic : graphics) {
        swapImmutableObject(hatch, graphic, kHatchPanelAccessors);
        graphic->didChange();
    }
    if (graphics.empty())
        loadDefaultPanelTarget(hatch);
    setPanelTarget(hatch);
    syncPanel();
}

// Runs change on a group's listed members in place of the group itself, or on the graphic
// directly. The controller is found once, through the lead graphic, so that push and pop go to the
// same one and stay paired.
void VLDHatchPanel::forEachHatchedGraphic(const std::function<void(VLDGraphic&)>& change) {
    const Ref<VLDGraphic> lead = leadGraphic();
    GraphicController* controller = lead ? controllerOf(*lead) : nullptr;
    if (controller)
        controller->pushWithUndoHoldOffSync(kHatchHoldOffBoth);
    for (const Ref<VLDGraphic>& graphic : graphicsForProcessing()) {
        if (auto* group = dynamic_cast<VLDGroup*>(graphic.get())) {
            for (const Ref<VLDGraphic>& member : group->expandedGraphicHatchGraphics())
                change(*member);
            // The members changed rather than the group, so the group as a whole is redrawn here.
            if (GraphicView* view = group->graphicView())
                view->invalidateGraphic(*group);
        } else {
            change(*graphic);
        }
        graphic->didChange();
    }
    queueSyncPanel();
    if (controller)
        controller->popWithUndoHoldOffSync();
}

// Starts from the graphic's own hatch, so its other settings survive. With two graphics at 30 and
// 60 degrees, turning on double hatching leaves each at its own angle, whereas changeWholeHatch
// would give both the shown one. A graphic without a hatch is left alone.
void VLDHatchPanel::changeHatchOf(VLDGraphic& graphic, const PlistValue& value,
                                  const HatchParameter& parameter) {
    const Ref<const VLDHatch> own = graphic.graphicHatch();
    if (!own)
        return;
    const Ref<VLDMutableHatch> copy = VLDMutableHatch::withHatch(*own);
    parameter.set(*copy, value);
    swapImmutableObject(VLDHatch::withHatch(*copy), Ref<VLDGraphic>::retaining(&graphic),
                        kHatchPanelAccessors);
}

void VLDHatchPanel::setDefaultHatchParameter(const PlistValue& value, const HatchParameter& parameter) {
    const Ref<const VLDHatch> current = defaultPanelTarget();
    // Read before the new default is stored, since the undo step carries the old value.
    const PlistValue old = parameter.get(*current);
    const Ref<VLDMutableHatch> copy = VLDMutableHatch::withHatch(*current);
    parameter.set(*copy, value);
    loadDefaultPanelTarget(VLDHatch::withHatch(*copy));
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this, [this, old, parameter] { applyGraphicHatchParameter(old, parameter); });
}

// The way in for single settings: with no lead graphic the default hatch changes, otherwise the
// graphics do. A null value changes nothing.
void VLDHatchPanel::applyGraphicHatchParameter(const PlistValue& value, const HatchParameter& parameter) {
    if (value.isNull())
        return;
    if (!leadGraphic()) {
        setDefaultHatchParameter(value, parameter);
        return;
    }
    forEachHatchedGraphic([&](VLDGraphic& graphic) { changeHatchOf(graphic, value, parameter); });
}

// Copies the shown hatch, lets change edit the copy and applies an immutable version to every
// graphic, replacing all their hatch settings and not just the edited one. An empty undoName
// leaves the undo name as it stands.
void VLDHatchPanel::changeWholeHatch(const std::function<void(VLDMutableHatch&)>& change,
                                     std::string_view undoName) {
    const Ref<const VLDHatch> shown = hatchPanelTarget();
    if (!shown)
        return;
    const Ref<VLDMutableHatch> copy = VLDMutableHatch::withHatch(*shown);
    change(*copy);
    applyHatch(VLDHatch::withHatch(*copy));
    if (!undoName.empty())
        nameUndo(undoName, false);
}

// With flush the deferred sync runs at once; without it, a waiting sync is left for later or for
// the caller.
void VLDHatchPanel::nameUndo(std::string_view name, bool flush) {
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(name));
    if (flush)
        flushDeferredPanelSync();
}

// ---- Tab 0

void VLDHatchPanel::onHatchCheckboxAction(bool on) {
    applyGraphicHatchParameter(PlistValue::integer(on ? 1 : 0),
                               {&VLDHatch::onHatchNumber, &VLDMutableHatch::setOnHatchNumber});
    nameUndo("On Hatch Change", false);
}

void VLDHatchPanel::doubleHatchCheckboxAction(bool on) {
    applyGraphicHatchParameter(PlistValue::integer(on ? 1 : 0),
                               {&VLDHatch::doubleHatchNumber, &VLDMutableHatch::setDoubleHatchNumber});
    nameUndo("Double Hatch Change", true);
}

void VLDHatchPanel::seedHatchPopupAction(std::string_view title) {
    applyGraphicHatchParameter(
        PlistValue::string(title),
        {[](const VLDHatch& h) { return PlistValue::string(h.seedHatchName()); },
         [](VLDMutableHatch& h, const PlistValue& v) { h.setSeedHatchWithName(v.stringValue()); }});
    nameUndo("Seed Hatch Change", true);
}

void VLDHatchPanel::refHatchPopupAction(std::string_view title) {
    applyGraphicHatchParameter(
        PlistValue::string(title),
        {[](const VLDHatch& h) { return PlistValue::string(h.gridRefPositionHatchName()); },
         [](VLDMutableHatch& h, const PlistValue& v) {
             h.setGridRefPositionHatchWithName(v.stringValue());
         }});
    nameUndo("Reference Hatch Change", true);
}

void VLDHatchPanel::scaleHatchAction(double percent) {
    // Percent becomes a factor, so 150 gives 1.5, which is then kept within kMinScale and
    // kMaxScale. Input that is not finite gives 1, since clamp cannot bring a NaN into range.
    const double scale = std::isfinite(percent) ? std::clamp(percent * 0.01, kMinScale, kMaxScale) : 1;
    applyGraphicHatchParameter(PlistValue::real(scale),
                               {&VLDHatch::scaleHatchNumber, &VLDMutableHatch::setScaleHatchNumber});
    nameUndo("Scale Hatch Change", true);
}

void VLDHatchPanel::angleHatchAction(double angle) {
    // The control holds the angle in the panel's angle unit, while the hatch keeps radians, so 90
    // degrees is stored as about 1.571. Input that is not finite is dropped here, unlike in
    // scaleHatchAction, where it becomes 1.
    const double degrees = fineScale()->angleFormat()->degreesFromScaledAngle(angle);
    if (!std::isfinite(degrees))
        return;
    applyGraphicHatchParameter(PlistValue::real(degrees * std::numbers::pi / 180),
                               {&VLDHatch::angleHatchNumber, &VLDMutableHatch::setAngleHatchNumber});
    nameUndo("Angle Hatch Change", true);
}

void VLDHatchPanel::snapAngleHatchAction(std::int64_t code) {
    // The hold-off test ignores choices reported while syncPanel runs. The range test comes before
    // the code is narrowed to 32 bits, so a large value cannot wrap into a valid one.
    if (holdoffSync() || code < kFirstSnapAngle || code > kLastSnapAngle)
        return;
    changeWholeHatch([code](VLDMutableHatch& h) { h.setSnapAngleHatch(static_cast<std::int32_t>(code)); },
                     {});
}

void VLDHatchPanel::windingHatchPopupAction(std::string_view title) {
    if (leadGraphic()) {
        forEachHatchedGraphic([this, title](VLDGraphic& graphic) {
            const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
            if (!style)
                return;
            // The winding rule belongs to the graphic's style and not its hatch, so a copy of the
            // style is edited and swapped in through the style accessors.
            const Ref<VLDMutableGraphicStyle> copy = VLDMutableGraphicStyle::withGraphicStyle(*style);
            copy->setWindingRuleWithName(title);
            swapImmutableObject(VLDGraphicStyle::withGraphicStyle(*copy),
                                Ref<VLDGraphic>::retaining(&graphic), kHatchPanelStyleAccessors);
        });
    }
    nameUndo("Winding Rule Hatch Change", false);
    if (VLDStylePanel::sharedPanelVisible())
        VLDStylePanel::sharedPanelController().syncPanel();
    flushDeferredPanelSync();
}

void VLDHatchPanel::normalizeHatchAction() {
    // Named for what it does; the families take the scale, so the hatch draws the same.
    changeWholeHatch(
        [](VLDMutableHatch& h) {
            // The scaled paths must be taken before the scale is reset, or the scale would be
            // lost. At scale 2 the families take on the doubling and the scale goes to 1.
            h.setPathsHatch(h.scaleHatchToDraw());
            h.setScaleHatch(1);
        },
        "Normalize Hatch");
}

// ---- Families and their dashes

Ref<const VLDDashPattern> VLDHatchPanel::dashPanelTarget() const {
    const Ref<const VLDHatch> hatch = hatchPanelTarget();
    // Null for a hatch that is off or has no families is how the other methods know there is no
    // dash to show, change or save.
    if (!hatch || !hatch->onHatch() || hatch->pathsHatch().empty())
        return nullptr;
    return hatch->pathsHatch()[inspectedFamily()]->dashPatternHatchPath();
}

void VLDHatchPanel::applyDashPattern(const Ref<const VLDDashPattern>& pattern) {
    // A hatch that is off, or has no families, takes no dash.
    if (!pattern || !dashPanelTarget())
        return;
    // The same pattern, as the dash view sends to show a pair, changes nothing but the view.
    if (pattern.get() == dashPanelTarget().get()) {
        syncPanel();
        return;
    }
    if (changeInspectedFamily([&pattern](VLDMutableHatchPath& f) { f.setDashPatternHatchPath(pattern); }))
        nameUndo("Drop Hatch Dash", false);
}

void VLDHatchPanel::pasteDashesDict(const PlistValue& list) {
    if (!list.isDictionary())
        return;
    applyDashPattern(VLDDashPattern::withImmutablePropertyList(list));
}

std::string VLDHatchPanel::dashHostLengthText(double points) const {
    return panelTargetFormatter().stringFromNumber(scaleToTargetUnits(points));
}

// ---- The name sheet

void VLDHatchPanel::saveDashHatchAction() {
    const Ref<const VLDDashPattern> pattern = dashPanelTarget();
    // A pattern needs at least one pair, a dash and a space, before it can be named.
    if (!pattern || !pattern->dash() || pattern->countDash() < 2)
        return;
    if (!saveNamedSheet) {
        saveNamedSheet = platform::make<VLDDashSaveNamed>();
        saveNamedSheet->setHostDashesPanel(this);
    }
    // Set before the sheet opens, because currentDashNames and addCurrentDashWithName read it to
    // tell a dash from a hatch.
    saveCall = kSaveCallDash;
    saveNamedSheet->runSaveNamedDashWithTitle(localizedAppString("Dash Name:"));
}

std::vector<std::string> VLDHatchPanel::currentDashNames() const {
    if (saveCall == kSaveCallDash)
        return namedDashNames();
    // Entries whose name is missing or not a string are left out. With no save under way the list
    // is empty.
    std::vector<std::string> names;
    if (saveCall == kSaveCallHatch)
        for (const PlistValue& entry : namedHatches)
            if (const std::string* name = entry[kNamedHatchNameKey].asString())
                names.push_back(*name);
    return names;
}

void VLDHatchPanel::addCurrentDashWithName(const std::string& name) {
    // Copied and cleared first, so the save counts as finished before the name is handled, and a
    // second call without a new sheet only syncs.
    const std::int32_t kind = saveCall;
    saveCall = kSaveCallNone;
    if (kind == kSaveCallHatch)
        hatchAddCurrentArrowShapeWithName(name);
    else if (kind == kSaveCallDash)
        addDashWithName(name);
    syncPanel();
}

void VLDHatchPanel::addDashWithName(const std::string& name) {
    const Ref<const VLDDashPattern> pattern = dashPanelTarget();
    // A solid family has no dash to keep.
    if (!pattern || !pattern->dash() || name.empty())
        return;
    // The name goes on a copy, so the family's own pattern stays as it is.
    Ref<VLDMutableDashPattern> named = VLDMutableDashPattern::withDashPattern(*pattern);
    named->setNameDash(name);
    appendNamedDashPattern(VLDDashPattern::withDashPattern(*named));
    // Written and read back; a failed write was shown and the list stays as changed in memory.
    if (saveNamedDashPatterns())
        loadNamedDashPatterns();
    // The dashes panel offers the same named patterns. Its menu is rebuilt only if it was built
    // already, and its controls are synced only while it shows.
    VLDDashesPanel& dashes = VLDDashesPanel::sharedPanelController();
    if (dashes.namedDashesBuilt())
        dashes.constructNamedDashMenu();
    if (VLDDashesPanel::sharedPanelVisible())
        dashes.syncPanel();
}

void VLDHatchPanel::windowDidLoad() {
    VLDGraphicPanel::windowDidLoad();
    buildNamedHatches();
}

void VLDHatchPanel::hatchMenuAction(const VLDHatchMenu& menu, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(menu.items.size()))
        return;
    // A copy: the actions rebuild the menus.
    const VLDHatchMenuItem item = menu.items[static_cast<std::size_t>(index)];
    if (!item.enabled)
        return;
    using Kind = VLDHatchMenuItem::Kind;
    switch (item.kind) {
    case Kind::separator:
        break;
    case Kind::family:
        pathHatchPopupAction(item.tag);
        break;
    case Kind::noneHatch:
        noneNamedHatchAction();
        break;
    case Kind::otherHatch:
        otherNamedHatchAction();
        break;
    case Kind::namedHatch:
        namedHatchAction(item.tag);
        break;
    case Kind::saveHatch:
        saveNamedHatchAction();
        break;
    case Kind::removeHatch:
        removeNamedHatchAction();
        break;
    case Kind::noneDash:
        noneDashHatchAction();
        break;
    case Kind::inHatchDash:
        inHatchDashHatchAction(item.tag);
        break;
    case Kind::pathInHatchDash:
        pathInHatchDashHatchAction(item.tag);
        break;
    case Kind::namedDash:
        namedDashHatchAction(item.tag);
        break;
    case Kind::saveDash:
        saveDashHatchAction();
        break;
    case Kind::removeDash:
        removeDashHatchAction();
        break;
    }
    // Reached for every enabled item, even if its action returned early, so the menus go back to
    // showing the real state.
    queueSyncPanel();
}

// ---- Defaults and dragging

std::optional<PlistValue> VLDHatchPanel::propertyDragData() const {
    const Ref<const VLDHatch> target = hatchPanelTarget();
    // A mutable twin is not a value to hand to another graphic.
    if (!target || target->isMutableTwin() || !target->onHatch())
        return std::nullopt;
    return target->propertyListRepresentation();
}

void VLDHatchPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    useCurrentForNewItems(defaultHatchSlot(), kHatchDefaultsKey, lead ? lead->graphicHatch() : nullptr,
                          isPermanentDefaultClick(optionFlags));
}

void VLDHatchPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultHatchSlot(), kHatchDefaultsKey, isPermanentDefaultClick(optionFlags));
}

void VLDHatchPanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultHatchSlot(), kHatchDefaultsKey);
}

// ---- Sync

void VLDHatchPanel::syncPanel() {
    VLDFineScale& scale = *fineScale();
    scale.syncFormatters();
    setHoldoffSync(true);
    const Ref<VLDGraphic> lead = leadGraphic();
    Ref<const VLDHatch> hatch = lead ? lead->graphicHatch() : nullptr;
    if (!hatch)
        hatch = defaultPanelTarget();
    // The target must be set before the tabs are synced, as syncDashTab reads it back through
    // hatchPanelTarget. syncHatchTab then comes first because it replaces the whole state, and the
    // later steps fill in their parts.
    setPanelTarget(hatch);
    syncHatchTab(*hatch, lead.get());
    syncFamilies(*hatch);
    syncPathTab(*hatch);
    syncLineTab(*hatch);
    syncDashTab();
    syncNamedHatchesMenu(*hatch);
    ++state.menuGeneration;
    setHoldoffSync(false);
    if (window())
        window()->controlsDidChange();
}

void VLDHatchPanel::syncHatchTab(const VLDHatch& hatch, const VLDGraphic* lead) {
    VLDHatchPanelState shown;
    // These two are carried over because the whole state is replaced at the end; otherwise the
    // generation count would start again with each sync.
    shown.namedHatchMenu = std::move(state.namedHatchMenu);
    shown.menuGeneration = state.menuGeneration;
    shown.on = hatch.onHatch();
    // A hatch already doubled keeps the control enabled even where doubling is not allowed, so
    // that it can be turned off.
    shown.doubleEnabled = hatch.doubleHatch() || hatch.allowDouble();
    shown.doubled = shown.doubleEnabled && hatch.doubleHatch();
    const auto* document = lead ? dynamic_cast<const VLDDocument*>(lead->graphicDocument()) : nullptr;
    const VLDPagesSpec* pages = document ? document->pagesSpec().get() : nullptr;
    // Disabled only for a document known to be a single page, 1 down and 1 across. With no lead
    // graphic or no pages data it stays enabled.
    shown.pageSeedEnabled = !(pages && pages->pagesDown() == 1 && pages->pagesAcross() == 1);
    shown.seedName = hatch.seedHatchName();
    shown.refName = hatch.gridRefPositionHatchName();
    const Ref<const VLDGraphicStyle> style = lead ? lead->graphicStyle() : nullptr;
    // Without a style to read, the control is disabled and shows the name of a fixed rule.
    shown.windingEnabled = bool(style);
    shown.windingName =
        VLDGraphicStyle::windingRuleName(style ? style->vldWindingRule() : kShownWindingWithoutStyle, true)
            .value_or(std::string());
    shown.scaleSlider = hatch.scaleHatch() * 100;
    shown.scalePercent = hatch.scaleHatch() * 100;
    // Reverses the conversion in angleHatchAction: radians to degrees, then to the panel's angle
    // unit.
    shown.angle = fineScale()->angleFormat()->scaledAngleWithDegrees(degreesFromRadians(hatch.angleHatch()));
    shown.snapAngle = hatch.snapAngleHatch();
    shown.unitName = fineScale()->unitsFineScale()->abbreviation().value_or(std::string());
    state = std::move(shown);
}

void VLDHatchPanel::syncDashTab() {
    const Ref<const VLDHatch> hatch = hatchPanelTarget();
    state.pathDashMenu = buildPathsNameDashPopupWithHatchPaths(*hatch, state.inspectedFamily);
    state.dashMenu = buildDashNameDashPopupWithHatchPaths(*hatch, state.inspectedFamily);
    const Ref<const VLDDashPattern> pattern = dashPanelTarget();
    state.dashMenu.enabled = state.pathDashMenu.enabled = bool(pattern);
    // Without a dash target both menus are disabled and the dash menu goes back to its first item.
    if (!pattern)
        state.dashMenu.selected = 0;
    state.dashEnabled = bool(pattern);
    dashEditor->setNeedsDisplay(true);
    if (!pattern)
        return;
    state.dash = pattern->dash();
    state.pairs = pattern->countDash() / 2;
    // Pairs count from 0 here and from 1 in the control. Lengths 6, 2, 1, 2 make two pairs; pair 1
    // shows as sequence 2, with its dash of 1 at index 2 and its space of 2 at index 3.
    const std::int64_t pair = shownDashPair(*pattern);
    state.sequence = pair + 1;
    state.sequenceEnabled = state.dash && state.pairs > 1;
    const std::vector<double>& lengths = pattern->patternDash();
    // An index past the end reads as 0, so a pattern with no lengths shows a zero dash and space.
    const auto at = [&lengths](std::int64_t i) {
        return i < static_cast<std::int64_t>(lengths.size()) ? lengths[static_cast<std::size_t>(i)] : 0.0;
    };
    state.dashLength = scaleToTargetUnits(at(2 * pair));
    state.spaceLength = scaleToTargetUnits(at(2 * pair + 1));
    state.startPercent = pattern->phaseDash() * 100;
}
