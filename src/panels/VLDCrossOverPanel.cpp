/*
 * Edits the crossover of the selected paths, or the default when there is no lead path, and turns
 * the result back into display state. Most user actions wrap one setting in a closure for
 * applyCrossOverParameter(), which runs it on copies, registers undo and queues a refresh. Typed
 * positions are first converted from layer units to canvas coordinates. syncPanel() goes the other
 * way and rebuilds the state from the crossover shown. Both directions raise the same hold-off
 * flag, so a refresh cannot set off an edit, nor an edit a refresh halfway through.
 */
#include "panels/VLDCrossOverPanel.h"

#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicDocument.h"
#include "model/GraphicLayer.h"
#include "panels/VLDCrossOverMini.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPanelStates.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/NumberFormatter.h"
#include "platform/PropertyListSerialization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

constexpr std::string_view kCrossOverFormKey = "crossOverPanelForm";

// Null stands both for no graphic and for one that is not a bezier path, so callers need a single
// test.
VLDBezier* crossOverPathOf(VLDGraphic* graphic) {
    return graphic ? dynamic_cast<VLDBezier*>(graphic) : nullptr;
}

// How a path's crossover is read, put and copied: each path keeps a private copy.
VLDGraphicPanel::CopiedValueAccessors crossOverAccessors() {
    return {
        [](VLDGraphic& g) -> Ref<const platform::Object> {
            VLDBezier* path = crossOverPathOf(&g);
            return path ? Ref<const platform::Object>(path->crossOver()) : nullptr;
        },
        [](VLDGraphic& g, const Ref<const platform::Object>& value) {
            const auto* crossOver = dynamic_cast<const VLDCrossOver*>(value.get());
            if (VLDBezier* path = crossOverPathOf(&g); path && crossOver)
                path->setCrossOver(crossOver->copy());
        },
        [](const platform::Object& value) -> Ref<const platform::Object> {
            // The cast is unchecked: it relies on values being crossovers, which holds for the
            // getter above and for both applyObject() calls below.
            return static_cast<const VLDCrossOver&>(value).copy();
        },
    };
}

// How many layers the drawing of graphic shows.
std::size_t shownLayerCount(const VLDGraphic& graphic) {
    // A VLDDocument counts its visible layers, another kind of document its full layer count.
    // Without a document the result is 0, which the caller treats like a single layer: nothing
    // else to include.
    const GraphicDocument* document = graphic.graphicDocument();
    if (const auto* drawing = dynamic_cast<const VLDDocument*>(document)) {
        std::vector<Ref<VLDLayer>> visible;
        drawing->loadVisibleLayers(&visible);
        return visible.size();
    }
    return document ? document->layerCount() : 0;
}

VLDDisplayDetails* displayDetailsOf(const VLDGraphic& graphic) {
    auto* drawing = dynamic_cast<VLDDocument*>(graphic.graphicDocument());
    return drawing ? drawing->displayDetails().get() : nullptr;
}

} // namespace

VLDCrossOverPanel& VLDCrossOverPanel::sharedPanelController() {
    return sharedPanelInstance<VLDCrossOverPanel>();
}

VLDCrossOverPanel& VLDCrossOverPanel::formController() {
    // The form is read from the stored record on each call, so the answer can change while the
    // application runs; don't keep the reference as "the current panel".
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kCrossOverPanel).form == kPanelFormMini)
        return VLDCrossOverMini::sharedPanelController();
    return sharedPanelController();
}

VLDCrossOverPanel::VLDCrossOverPanel() {
    useLocaleLengthUnits(2, 1);
    VLDFineScale& scale = *fineScale();
    scale.setAngleUsed(false);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(0);
    // Comes last, so that the formatters are set from the units, percent use and precision chosen
    // above.
    scale.syncFormatters();
}

std::string VLDCrossOverPanel::panelNameForMenu() const {
    return localizedAppString("Cross Over");
}

bool VLDCrossOverPanel::panelAccepts(const VLDGraphic& graphic) const {
    // Both tests are needed: the rest of the panel reaches a crossover through VLDBezier, so a
    // graphic of another class could not be edited even if it accepted one.
    return graphic.acceptsCrossOver() && dynamic_cast<const VLDBezier*>(&graphic) != nullptr;
}

VLDPanel* VLDCrossOverPanel::otherController() const {
    return &VLDCrossOverMini::sharedPanelController();
}

void VLDCrossOverPanel::registerForm() {
    recordPanelForm(kCrossOverFormKey);
}

void VLDCrossOverPanel::loadDefaultPanelTarget(const Ref<const VLDCrossOver>& crossOver) {
    if (!crossOver)
        return;
    // The settings go into a copy that then replaces the default. Whoever still holds the former
    // default, such as an undo step, keeps it unchanged.
    Ref<VLDCrossOver> loaded = defaultCrossOver()->copy();
    copyCrossOverSettings(*loaded, *crossOver);
    defaultCrossOverSlot().set(Ref<const VLDCrossOver>(loaded));
}

std::vector<std::string> VLDCrossOverPanel::styleMenuTitles() {
    std::vector<std::string> titles;
    for (const std::string& name : VLDCrossOver::allNamesStyleCrossOver()) {
        const std::int32_t code = VLDCrossOver::styleCrossOverFromName(name, true);
        // A separator goes in front of each of these three styles. Names in the order other,
        // jumper, dot thus give five items: other, empty, jumper, empty, dot. Menu indexes
        // therefore differ from positions in the list of names, and actions go by title instead.
        if (code == kCrossOverStyleJumper || code == kCrossOverStyleDot || code == kCrossOverStyleZBreak)
            titles.emplace_back();
        titles.push_back(name);
    }
    return titles;
}

Ref<const VLDCrossOver> VLDCrossOverPanel::crossOverPanelTarget() const {
    const Ref<VLDGraphic> lead = leadGraphic();
    const VLDBezier* path = crossOverPathOf(lead.get());
    // A path without a crossover falls through to the default, so the result can be read without
    // asking which case applied.
    if (path && path->crossOver())
        return path->crossOver();
    return defaultCrossOver();
}

void VLDCrossOverPanel::setDefaultCrossOverWithUndo(const Ref<const VLDCrossOver>& crossOver) {
    const Ref<const VLDCrossOver> old = defaultCrossOver();
    // The undo step calls this same method with the former default, which registers the opposite
    // step in turn and so provides redo. The closure holds a reference that keeps the former
    // object alive.
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this, [this, old] { setDefaultCrossOverWithUndo(old); });
    // The object is stored as it is, not copied, so a caller must hand over one that it will not
    // alter later.
    defaultCrossOverSlot().set(crossOver);
    if (windowHasLoaded())
        queueSyncPanel();
}

void VLDCrossOverPanel::applyCrossOverParameter(const Change& change, std::string_view undoName, bool flush) {
    // The flag is up while a refresh or another edit is running. A control that reports a change
    // because the panel has just set it ends here and does not become a user edit.
    if (holdoffSync())
        return;
    setHoldoffSync(true);
    platform::UndoManager* undo = undoManager();
    // The lead graphic decides the branch: without one, the edit goes to the default and the
    // selection is not looked at.
    if (!leadGraphic()) {
        Ref<VLDCrossOver> changed = defaultCrossOver()->copy();
        change(*changed);
        setDefaultCrossOverWithUndo(changed);
    } else {
        // Every path's change is one step of the user's.
        if (undo)
            undo->beginUndoGrouping();
        const Graphics graphics = graphicsForProcessing();
        for (const Ref<VLDGraphic>& graphic : graphics) {
            const VLDBezier* path = crossOverPathOf(graphic.get());
            // A path that never had a crossover keeps having none.
            if (!path || !path->crossOver())
                continue;
            // The change runs on a copy, because the path's present object is what undo has to
            // bring back. Starting from the path's own crossover also leaves its other settings as
            // they were, so paths that differ in style still differ after a change of length.
            Ref<VLDCrossOver> changed = path->crossOver()->copy();
            change(*changed);
            applyObject(changed, graphic, crossOverAccessors());
        }
        if (undo)
            undo->endUndoGrouping();
        if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView())) {
            // The on-screen crossover graphics are updated before the paths are marked for
            // redrawing.
            view->onScreen().updateOnScreenCrossOverGraphics();
            view->invalidateGraphics(graphics);
        }
    }
    // Must come before the refresh below: syncPanel() returns at once while the flag is up, so a
    // flush would leave the old values showing.
    setHoldoffSync(false);
    if (undo)
        undo->setActionName(localizedAppString(undoName));
    if (windowHasLoaded())
        queueSyncPanel();
    if (flush)
        flushDeferredPanelSync();
}

void VLDCrossOverPanel::activeCrossOverCheckboxAction(bool on) {
    applyCrossOverParameter([on](VLDCrossOver& c) { c.setActiveCrossOver(on); }, "Change Cross Over", false);
}

void VLDCrossOverPanel::includeOtherLayersCrossOverCheckboxAction(bool on) {
    applyCrossOverParameter([on](VLDCrossOver& c) { c.setIncludeOtherLayers(on); }, "Change Cross Over",
                            false);
}

void VLDCrossOverPanel::styleCrossOverPopupAction(std::string_view title) {
    const std::string name(title);
    applyCrossOverParameter([name](VLDCrossOver& c) { c.setStyleCrossOverWithName(name); },
                            "Change Style Cross Over", false);
}

void VLDCrossOverPanel::positionCrossOverPopupAction(std::string_view title) {
    const std::string name(title);
    applyCrossOverParameter([name](VLDCrossOver& c) { c.setPositionCrossOverWithName(name); },
                            "Change Position Cross Over", false);
}

void VLDCrossOverPanel::directionCrossOverPopupAction(std::string_view title) {
    const std::string name(title);
    applyCrossOverParameter([name](VLDCrossOver& c) { c.setDirectionCrossOverWithName(name); },
                            "Change Direction Cross Over", false);
}

void VLDCrossOverPanel::lengthSizeCrossOverValueAction(double value) {
    // The sign is dropped before conversion, so -3 is read as 3 in the panel's units. An entry
    // that yields no length in points ends here, without an undo step.
    const std::optional<double> points = typedLengthFromTargetUnits(std::fabs(value));
    if (!points)
        return;
    const double length = *points;
    applyCrossOverParameter(
        [length](VLDCrossOver& c) {
            // The height is read from the crossover being changed, not from the one shown, so each
            // path keeps its own.
            c.setSizeCrossOver({length, c.sizeCrossOver().height});
        },
        "Change Length Cross Over", true);
}

void VLDCrossOverPanel::heightSizeCrossOverValueAction(double value) {
    const std::optional<double> points = typedLengthFromTargetUnits(std::fabs(value));
    if (!points)
        return;
    const double height = *points;
    applyCrossOverParameter(
        [height](VLDCrossOver& c) {
            // As with the length, the other dimension comes from the crossover being changed.
            c.setSizeCrossOver({c.sizeCrossOver().width, height});
        },
        "Change Height Cross Over", true);
}

double VLDCrossOverPanel::keptNearBounds(double position, double lo, double hi) {
    // With bounds 100 to 200, 95 goes to 100 and 205 to 200, while 85 goes to 150. The comparison
    // is strict: 90 lies exactly 10 outside and so goes to the middle as well. Positions inside
    // the bounds, edges included, come back unchanged.
    const double middle = (lo + hi) / 2;
    if (position < lo)
        return lo - position < kKeepNearDistance ? lo : middle;
    if (position > hi)
        return position - hi < kKeepNearDistance ? hi : middle;
    return position;
}

const GraphicLayer* VLDCrossOverPanel::positionLayer(const VLDGraphic* lead) const {
    // A lead path without a layer gives null here; the active layer is a fallback just for the
    // case of no lead path.
    if (lead)
        return lead->graphicLayer();
    const VLDDocument* document = inspectingDocument();
    // With no inspected document, the main window's document supplies the active layer.
    if (!document)
        document = mainWindowDocument();
    return document ? document->activeLayer() : nullptr;
}

void VLDCrossOverPanel::applyFixedPosition(double typed) {
    if (!std::isfinite(typed))
        return;
    const Ref<VLDGraphic> lead = leadGraphic();
    // The mode of the crossover shown picks the axis for the whole edit. Whatever is not across is
    // handled as down, so callers must come here in one of those two modes.
    const std::int32_t mode = crossOverPanelTarget()->positionCrossOver();
    const bool across = mode == kCrossOverPositionAcross;
    double position = typed;
    if (const GraphicLayer* layer = positionLayer(lead.get())) {
        // Two conversions are needed: from document length to the layer's native length, then from
        // there to a canvas position. The bounds below are canvas values, so comparing before both
        // are done would mix units.
        const double native = layer->nativeLengthFromDocLength(typed);
        position = across ? layer->xScreenPositionFromXNativePosition(native)
                          : layer->yScreenPositionFromYNativePosition(native);
        // The lead path's bounds limit the position, and the one result then goes to all the paths
        // being changed. With no lead path there are no bounds to keep to.
        if (lead) {
            const platform::Rect bounds = lead->hiddenBounds();
            position = across ? keptNearBounds(position, platform::minX(bounds), platform::maxX(bounds))
                              : keptNearBounds(position, platform::minY(bounds), platform::maxY(bounds));
        }
    }
    // Tested again because the conversion can turn a finite entry into one that is not.
    if (!std::isfinite(position))
        return;
    if (across)
        applyCrossOverParameter([position](VLDCrossOver& c) { c.setAcrossCrossOver(position); },
                                "Change Position Cross Over", true);
    else
        applyCrossOverParameter([position](VLDCrossOver& c) { c.setDownCrossOver(position); },
                                "Change Position Cross Over", true);
}

void VLDCrossOverPanel::acrossPositionCrossOverValueAction(std::string_view entry) {
    // Text with no number in it would read as zero and move the cross-over: it changes nothing, and the
    // field shows the position again.
    if (!entryHasDigit(entry)) {
        syncPanel();
        return;
    }
    switch (crossOverPanelTarget()->positionCrossOver()) {
    case kCrossOverPositionPercent: {
        // The field holds a percentage and the crossover a fraction: "25" is stored as 0.25. "150"
        // becomes 1.5 and is then held to the allowed range.
        const double along =
            std::clamp(numericValueOfFieldText(entry) / 100, kCrossOverLowestAlong, kCrossOverHighestAlong);
        applyCrossOverParameter([along](VLDCrossOver& c) { c.setAlongCrossOver(along); },
                                "Change Position Cross Over", true);
        return;
    }
    case kCrossOverPositionAcross:
    case kCrossOverPositionDown: {
        const GraphicLayer* layer = positionLayer(leadGraphic().get());
        const VLDUnits* units = layer ? layer->layerUnits() : nullptr;
        // The entry is read in the layer's units, or in points if the layer names none. With no
        // layer at all it is a plain number, which applyFixedPosition() then uses unconverted.
        applyFixedPosition(layer ? lengthValueFromEntry(entry, units ? *units : *VLDUnits::points())
                                 : numericValueOfFieldText(entry));
        return;
    }
    default:
        // Automatic positions are found by the drawing, not typed.
        return;
    }
}

void VLDCrossOverPanel::acrossPositionCrossOverSliderAction(double value) {
    const std::int32_t mode = crossOverPanelTarget()->positionCrossOver();
    // A percentage is sent through the text route so that slider and field share one division and
    // clamp: 40 on the slider is stored as 0.4. Fixed positions skip the text, since the slider
    // already gives a length in the layer's units. In automatic modes the slider does nothing.
    if (mode == kCrossOverPositionPercent)
        acrossPositionCrossOverValueAction(fieldNumberText(value));
    else if (mode == kCrossOverPositionAcross || mode == kCrossOverPositionDown)
        applyFixedPosition(value);
}

void VLDCrossOverPanel::crossOverHelpAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

void VLDCrossOverPanel::applyCrossOver(const Ref<const VLDCrossOver>& crossOver) {
    if (!crossOver)
        return;
    const Graphics graphics = graphicsForProcessing();
    // Tests the list of graphics to process, not the lead graphic. With an empty list the settings
    // are merged into the default by loadDefaultPanelTarget(), which registers no undo.
    if (graphics.empty()) {
        loadDefaultPanelTarget(crossOver);
    } else {
        applyCrossOverToGraphics(graphics, crossOver);
        setPanelTarget(crossOver);
    }
    if (windowHasLoaded())
        queueSyncPanel();
}

void VLDCrossOverPanel::applyCrossOverToGraphics(const Graphics& graphics,
                                                 const Ref<const VLDCrossOver>& crossOver) {
    if (!crossOver)
        return;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (panelAccepts(*graphic))
            applyObject(crossOver, graphic, crossOverAccessors());
}

void VLDCrossOverPanel::showSizeRow(VLDCrossOverPanelState::Row& row, double points, bool enabled) const {
    row.enabled = enabled;
    // The limits are converted along with the value, so the slider covers the same real lengths in
    // any unit: 0.25 to 25 points is about 0.09 to 8.82 in millimetres. The value itself is not
    // clamped and can lie outside that range.
    row.low = scaleToTargetUnits(kSliderLowPoints);
    row.high = scaleToTargetUnits(kSliderHighPoints);
    row.value = scaleToTargetUnits(points);
    row.text = panelTargetFormatter().stringFromNumber(row.value);
}

void VLDCrossOverPanel::syncFixedPosition(const VLDCrossOver& shown, const VLDGraphic& lead, bool across) {
    state.acrossTitle = localizedAppString(across ? "Across" : "Down");
    const GraphicLayer* layer = lead.graphicLayer();
    // Without a layer there are no units to show, so the row stays as the reset in syncPanel()
    // left it, disabled.
    if (!layer)
        return;
    const platform::Rect bounds = lead.hiddenBounds();
    const double lo = across ? platform::minX(bounds) : platform::minY(bounds);
    const double hi = across ? platform::maxX(bounds) : platform::maxY(bounds);
    // Clamped for display alone: the crossover keeps its stored position even if the path has
    // since moved away from it.
    const double position = std::clamp(across ? shown.acrossCrossOver() : shown.downCrossOver(), lo, hi);
    const auto inLayer = [layer, across](double canvas) {
        return layer->docLengthFromNativeLength(across ? layer->xNativePositionFromXScreenPosition(canvas)
                                                       : layer->yNativePositionFromYScreenPosition(canvas));
    };
    VLDCrossOverPanelState::Row& row = state.across;
    // A layer's axis can run against the canvas's. If lo converts to 30 and hi to 10, the row
    // still gets low 10 and high 30.
    row.low = std::min(inLayer(lo), inLayer(hi));
    row.high = std::max(inLayer(lo), inLayer(hi));
    row.value = inLayer(position);
    row.enabled = true;
    std::optional<std::string> text;
    if (VLDDisplayDetails* details = displayDetailsOf(lead)) {
        // The dimensions are loaded before the details are asked for text. If they give none, or
        // the drawing has no details, the plain number is shown.
        details->checkLoadDisplayDimensions();
        text = across ? details->across(position, layer) : details->down(position, layer);
    }
    row.text = text.value_or(fieldNumberText(row.value));
}

void VLDCrossOverPanel::syncPositionRow(const VLDCrossOver& shown, const VLDGraphic* lead) {
    VLDCrossOverPanelState::Row& row = state.across;
    state.acrossTitle = localizedAppString("Along");
    // Takes a fraction. For 0.25 the slider gets 25 on its 0 to 100 range, while the percent
    // formatter is given 0.25 itself.
    const auto showPercent = [this, &row](double fraction, bool enabled) {
        row.low = 0;
        row.high = 100;
        row.value = 100 * fraction;
        row.text = panelTargetPercentFormatter().stringFromNumber(fraction);
        row.enabled = enabled;
    };
    switch (shown.positionCrossOver()) {
    case kCrossOverPositionPercent:
        showPercent(std::clamp(shown.alongCrossOver(), 0.0, 1.0), true);
        return;
    case kCrossOverPositionAcross:
    case kCrossOverPositionDown:
        // A fixed position needs a path's bounds and layer to be shown. For the default just the
        // title changes, and the row stays disabled.
        if (lead)
            syncFixedPosition(shown, *lead, shown.positionCrossOver() == kCrossOverPositionAcross);
        else
            state.acrossTitle =
                localizedAppString(shown.positionCrossOver() == kCrossOverPositionAcross ? "Across" : "Down");
        return;
    default: {
        // A single shown layer has no others to include.
        const bool others = !lead || shownLayerCount(*lead) >= 2;
        // When there are no other layers the box is shown as off, but the crossover's own setting
        // is left alone. In the percent and fixed modes this code is not reached, so the box stays
        // disabled.
        state.includeEnabled = others;
        state.include = others && shown.includeOtherLayers();
        const double first = shown.firstFractionAutoCrossOver();
        // Shows the first position found automatically, read-only. A value outside 0 to 1, or one
        // that is not a number, fails the test and the row shows 50 percent.
        showPercent(first >= 0 && first <= 1 ? first : 0.5, false);
        return;
    }
    }
}

void VLDCrossOverPanel::syncPanel() {
    if (holdoffSync())
        return;
    fineScale()->syncFormatters();
    // Raised before the controls are told of the new state, so that actions they send in response
    // are ignored by applyCrossOverParameter().
    setHoldoffSync(true);
    const Ref<VLDGraphic> lead = leadGraphic();
    VLDBezier* path = crossOverPathOf(lead.get());
    // A path that never had a crossover is given one like the default, so the panel edits its own.
    if (path && !path->crossOver())
        path->setCrossOver(VLDCrossOver::init());
    const Ref<const VLDCrossOver> shown =
        path ? Ref<const VLDCrossOver>(path->crossOver()) : defaultCrossOver();

    // Starting from a blank state means that whatever is not set below ends up disabled or off.
    // The row helpers rely on this when they return early.
    state = {};
    state.style = shown->styleCrossOverName();
    state.direction = shown->directionCrossOverName();
    state.position = shown->positionCrossOverName();
    // The check box also switches the default on, so it stays usable with nothing selected.
    state.activeEnabled = true;
    state.active = shown->activeCrossOver();
    if (state.active) {
        state.directionEnabled = shown->acceptsDirectionCrossOver();
        state.positionEnabled = true;
        syncPositionRow(*shown, lead.get());
        showSizeRow(state.length, shown->sizeCrossOver().width, true);
        // The height is shown even where it does not apply; it is then merely disabled.
        showSizeRow(state.height, shown->sizeCrossOver().height, shown->heightAppliesCrossOver());
    } else {
        state.acrossTitle = localizedAppString("Along");
    }
    // propertyDragData() reads this target, so what can be dragged is the crossover last shown.
    setPanelTarget(shown);
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

std::optional<platform::PlistValue> VLDCrossOverPanel::propertyDragData() const {
    const auto* shown = dynamic_cast<const VLDCrossOver*>(panelTarget().get());
    if (!shown || !shown->activeCrossOver())
        return std::nullopt;
    return shown->propertyListRepresentation();
}

Ref<VLDCrossOver> VLDCrossOverPanel::crossOverFromDragData(const std::vector<std::uint8_t>& data) {
    platform::PlistValue list;
    // Data that does not parse and a list that is not a dictionary both give null, before a
    // crossover is made.
    if (!platform::PropertyListSerialization::propertyListFromData(data, &list, nullptr, nullptr) ||
        !list.isDictionary())
        return nullptr;
    Ref<VLDCrossOver> crossOver = VLDCrossOver::init();
    crossOver->loadPropertyListRepresentation(list);
    return crossOver;
}

void VLDCrossOverPanel::useCurrentForNewItemsButtonAction(
    std::optional<platform::ModifierFlags> optionFlags) {
    // A copy is stored, so later changes to the path shown do not reach the default. The slot is
    // set directly, so unlike an edit of the default this registers no undo.
    defaultCrossOverSlot().set(Ref<const VLDCrossOver>(crossOverPanelTarget()->copy()));
    // Runs after the slot is set, because it saves what defaultCrossOver() returns at that point.
    if (isPermanentDefaultClick(optionFlags))
        platform::UserDefaults::standardUserDefaults().setObject(
            defaultCrossOver()->propertyListRepresentation(), kCrossOverDefaultsKey);
    queueSyncPanel();
}

void VLDCrossOverPanel::useDefaultForNewItemsButtonAction(
    std::optional<platform::ModifierFlags> optionFlags) {
    // The permanent flag is worked out from the click in the same way as above, so both buttons
    // answer to the same modifier.
    useStoredDefaultForNewItems(defaultCrossOverSlot(), kCrossOverDefaultsKey,
                                isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}
