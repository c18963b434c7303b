/*
 * Edits the tablet settings of the drawing in front, or the default settings when there is none.
 * An action turns the user's value into points where it is a length, limits it and passes a change
 * to changeTablet, which applies it to a copy of the settings shown. Applying registers undo,
 * hands the copy to the drawing or the default, and queues a refresh. The refresh, syncPanel,
 * picks the settings to show again and fills the state that the window displays; edits arriving
 * while it runs are dropped.
 */
#include "panels/VLDTabletPanel.h"

#include "attributes/VLDTablet.h"
#include "document/VLDDocument.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDPanelDefaults.h"
#include "preferences/VLDMenuTags.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

VLDTabletPanel& VLDTabletPanel::sharedPanelController() {
    return sharedPanelInstance<VLDTabletPanel>();
}

// Percent and angle are switched off because the panel converts only lengths; the pressure factor
// is passed through as a plain number.
VLDTabletPanel::VLDTabletPanel() {
    useLocaleLengthUnits(1, 1);
    VLDFineScale& scale = *fineScale();
    scale.setPercentUsed(false);
    scale.setAngleUsed(false);
    scale.syncFormatters();
}

std::string VLDTabletPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDTabletPanel::userDefaultKey() const {
    return kTabletDefaultsKey;
}

std::int64_t VLDTabletPanel::panelMenuTopTag() const {
    return kFormatMenuTag;
}

Ref<const VLDTablet> VLDTabletPanel::defaultPanelTarget() {
    return defaultTablet();
}

void VLDTabletPanel::loadDefaultPanelTarget(const Ref<const VLDTablet>& tablet) {
    if (!tablet)
        return;
    // The default keeps a copy of its own, so later edits of the given settings do not reach it.
    defaultTabletSlot().set(Ref<const VLDTablet>(tablet->copy()));
}

// Null before the first refresh has set a target, which changeTablet relies on to refuse edits.
const VLDTablet* VLDTabletPanel::tabletPanelTarget() const {
    return dynamic_cast<const VLDTablet*>(panelTarget().get());
}

void VLDTabletPanel::applyTablet(const Ref<VLDTablet>& tablet) {
    applyTabletTo(tabletDocument(), tablet);
}

// Takes the given object itself rather than a copy, so callers pass one that nobody else edits. An
// undo step comes back through here and thereby registers the opposite step, which gives redo.
void VLDTabletPanel::applyTabletTo(VLDDocument* document, const Ref<VLDTablet>& tablet) {
    if (!tablet)
        return;
    if (document) {
        // Undo gives the settings back to the drawing they were taken from, whichever drawing is in front
        // by then; the undo manager goes with its drawing, so the drawing outlives the step.
        if (platform::UndoManager* undo = document->undoManager()) {
            // Must be read before the new settings go in. A drawing without settings gets a fresh
            // set to return to, since a null would be ignored above and the undo would do nothing.
            const Ref<VLDTablet>& old = document->vldTabletSettings();
            Ref<VLDTablet> previous = old ? old->copy() : VLDTablet::initDefaultDefault();
            undo->registerUndo(this, [this, document, previous] { applyTabletTo(document, previous); });
        }
        document->setVLDTabletSettings(tablet);
        // An undo step may concern a drawing that is no longer in front; the settings shown then
        // stay as they are.
        if (document == tabletDocument())
            setPanelTarget(Ref<const platform::Object>(tablet));
    } else {
        loadDefaultPanelTarget(Ref<const VLDTablet>(tablet));
    }
    queueSyncPanel();
}

template <typename Change>
void VLDTabletPanel::changeTablet(const Change& change, std::string_view undoName, bool flush) {
    // The settings shown are the very object the drawing or the default holds, so they are copied
    // and not edited in place; otherwise the undo step would record values already changed.
    const VLDTablet* shown = tabletPanelTarget();
    if (!windowHasLoaded() || holdoffSync() || !shown)
        return;
    Ref<VLDTablet> copy = shown->copy();
    change(*copy);
    applyTablet(copy);
    // Named after applying, because the name belongs to the step that applying has just
    // registered.
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(undoName));
    if (flush)
        flushDeferredPanelSync();
}

// Titles are looked up with the same flag that syncPanel uses to produce the shown name, so both
// are in the same form.
void VLDTabletPanel::penActionPopUpAction(std::string_view title) {
    const std::int32_t action = VLDTablet::penActionFromString(title, true);
    changeTablet([action](VLDTablet& t) { t.setPenAction(action); }, "Change Pen Action", false);
}

void VLDTabletPanel::penMinAction(double value) {
    // The limits below would let a NaN through: comparisons with it are false, and std::max then
    // returns its first argument.
    if (!std::isfinite(value))
        return;
    const double points = scaleFromTargetUnits(value);
    // With a maximum of 10, typing 12 or 9.95 gives 9.9, and typing 0 gives 0.001. The maximum
    // itself does not move.
    changeTablet(
        [points](VLDTablet& t) {
            // The limits are those before the change.
            if (points > t.penMax() - kPenLimitGap)
                t.setPenMin(t.penMax() - kPenLimitGap);
            else
                t.setPenMin(std::max(points, kSmallestPenMin));
        },
        "Change Pen Min", true);
}

void VLDTabletPanel::penMaxAction(double value) {
    if (!std::isfinite(value))
        return;
    const double points = scaleFromTargetUnits(value);
    changeTablet(
        [points](VLDTablet& t) {
            // With a minimum of 2, typing 1 gives 2.1, and typing 250 gives 100.
            if (points < t.penMin() + kPenLimitGap)
                t.setPenMax(t.penMin() + kPenLimitGap);
            else
                t.setPenMax(std::min(points, kLargestPenMax));
        },
        "Change Pen Max", true);
}

void VLDTabletPanel::penPressureAction(double value) {
    if (!std::isfinite(value))
        return;
    // Limited as a double and narrowed afterwards: 1.7 becomes 1 and 0 becomes 0.1.
    const float factor = static_cast<float>(
        std::clamp(value, double{kSmallestPressureFactor}, double{kLargestPressureFactor}));
    changeTablet([factor](VLDTablet& t) { t.setPenPressureFactor(factor); }, "Change Pen Pressure", true);
}

namespace {

// A fit too small to mean anything falls back to a useful one; one beyond what a stored tablet may hold
// is held there.
double typedFit(double points) {
    // In points, 0.03 or a negative number becomes 1, not 0.05, while 0.05 itself is kept.
    if (points < VLDTabletPanel::kSmallestFit)
        return VLDTabletPanel::kFitReplacement;
    return std::min(points, VLDTablet::kMaxFit);
}

} // namespace

void VLDTabletPanel::pencilFitAction(double value) {
    if (!std::isfinite(value))
        return;
    // Converted first, because the limits of a fit are in points.
    const double fit = typedFit(scaleFromTargetUnits(value));
    changeTablet([fit](VLDTablet& t) { t.setPencilFit(fit); }, "Change Pencil Fit", true);
}

void VLDTabletPanel::brushFitAction(double value) {
    if (!std::isfinite(value))
        return;
    const double fit = typedFit(scaleFromTargetUnits(value));
    changeTablet([fit](VLDTablet& t) { t.setBrushFit(fit); }, "Change Brush Fit", true);
}

void VLDTabletPanel::pencilDynamicAction(bool on) {
    changeTablet([on](VLDTablet& t) { t.setPencilDynamic(on); }, "Change Pencil Dynamic", true);
}

void VLDTabletPanel::brushDynamicAction(bool on) {
    changeTablet([on](VLDTablet& t) { t.setBrushDynamic(on); }, "Change Brush Dynamic", true);
}

void VLDTabletPanel::syncPanel() {
    // Makes changeTablet ignore whatever the controls send while they are being updated. It is
    // released last, after the window has been told.
    setHoldoffSync(true);
    VLDDocument* document = tabletDocument();
    Ref<const VLDTablet> shown;
    // A drawing without settings shows the default; the drawing gets settings of its own with the
    // first edit.
    if (document && document->vldTabletSettings())
        shown = Ref<const VLDTablet>(document->vldTabletSettings());
    else
        shown = defaultPanelTarget();
    setPanelTarget(Ref<const platform::Object>(shown));
    fineScale()->syncFormatters();
    state.penAction = VLDTablet::penActionName(shown->penAction(), true).value_or(std::string());
    // The slider ends are converted at each refresh along with the values, so they follow a change
    // of the panel's unit.
    state.penMinSliderMin = scaleToTargetUnits(0);
    state.penMinSliderMax = scaleToTargetUnits(kPenMinSliderMax);
    state.penMin = scaleToTargetUnits(shown->penMin());
    state.penMaxSliderMin = scaleToTargetUnits(kPenMaxSliderMin);
    state.penMaxSliderMax = scaleToTargetUnits(kPenMaxSliderMax);
    state.penMax = scaleToTargetUnits(shown->penMax());
    state.penPressure = shown->penPressureFactor();
    state.fitSliderMin = scaleToTargetUnits(kFitSliderMin);
    state.fitSliderMax = scaleToTargetUnits(kFitSliderMax);
    state.pencilFit = scaleToTargetUnits(shown->pencilFit());
    state.brushFit = scaleToTargetUnits(shown->brushFit());
    state.pencilDynamic = shown->pencilDynamic();
    state.brushDynamic = shown->brushDynamic();
    state.unitName = fineScale()->unitsFineScale()->abbreviation().value_or(std::string());
    state.precision = static_cast<int>(fineScale()->precisionFineScale());
    // The state is filled even without a window, so it can be read before one is loaded.
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

// Without settings from a drawing, the default stays as it is, and a permanent click stores that.
void VLDTabletPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    VLDDocument* document = tabletDocument();
    if (document && document->vldTabletSettings())
        loadDefaultPanelTarget(Ref<const VLDTablet>(document->vldTabletSettings()));
    if (isPermanentDefaultClick(optionFlags))
        platform::UserDefaults::standardUserDefaults().setObject(
            defaultTablet()->propertyListRepresentation(), kTabletDefaultsKey);
}

void VLDTabletPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultTabletSlot(), kTabletDefaultsKey,
                                isPermanentDefaultClick(optionFlags));
    // The default may be what the panel is showing, so it is refreshed.
    queueSyncPanel();
}
