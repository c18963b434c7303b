/*
 * Edits the fine scale of a focus panel, the palette itself by default, and copies that scale to
 * other panels. Actions that change a value write straight into the focus panel's scale and end in
 * edited, which renews the formatters, queues a refresh and records the panel states. syncPanel
 * goes the other way and fills the state struct the controls show from the scale. Units, angle
 * forms and target panels are identified by their displayed titles, so a popup choice comes back
 * as a title and is looked up again.
 */
#include "panels/VLDFineScalePalette.h"

#include "foundation/SystemHelpers.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDFineScaleView.h"
#include "panels/VLDPanelStates.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"

#include "platform/NotificationCenter.h"
#include "platform/Sound.h"

#include <algorithm>
#include <string>

using platform::Ref;

namespace {

std::string precisionFieldText(std::int64_t value) {
    return std::to_string(value);
}

} // namespace

VLDFineScalePalette& VLDFineScalePalette::sharedPanelController() {
    return sharedPanelInstance<VLDFineScalePalette>();
}

bool VLDFineScalePalette::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDFineScalePalette::VLDFineScalePalette() {
    // One title per allowed unit, in the same order; a unit without a name still gets an empty
    // entry. The action for the units popup accepts only titles from this list.
    state.unitTitles.clear();
    for (const Ref<const VLDUnits>& units : VLDFineScale::allowedUnitsFineScale())
        state.unitTitles.push_back(VLDUnits::unitNameFromIndex(units->units(), true).value_or(std::string()));
    state.angleFormTitles = VLDAngleFormat::angleFormNames();
}

std::string VLDFineScalePalette::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::vector<VLDPanel*> VLDFineScalePalette::servedPanels() {
    return VLDPanelStates::allParameterPanels();
}

void VLDFineScalePalette::addObservers() {
    // Read before the base call, because afterwards the flag could no longer tell a first call
    // from a repeated one. A repeated call must not register the handler a second time.
    const bool wasObserving = isObserving();
    VLDPanel::addObservers();
    if (wasObserving)
        return;
    // A panel's units cycled in its own view show here, whichever panel it was.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, VLDFineScaleView::kFineScaleChangeNotification, nullptr,
        [this](const platform::Notification&) { syncPanel(); });
}

void VLDFineScalePalette::removeObservers() {
    VLDPanel::removeObservers();
    platform::NotificationCenter::defaultCenter().removeObserver(
        this, VLDFineScaleView::kFineScaleChangeNotification, nullptr);
}

void VLDFineScalePalette::syncPanel() {
    VLDPanel* panel = focusFineScalePanel();
    setPanelTarget(panel->fineScale());
    // The holdoff spans the whole rebuild and is lifted by the last statement; an early return
    // added in between would leave it set.
    setHoldoffSync(true);
    state.targetTitles = {panelNameForMenu(), std::string()};
    // The palette is one of the served panels but already heads the list, so it is skipped here to
    // avoid a second entry.
    for (VLDPanel* served : servedPanels())
        if (served != this)
            state.targetTitles.push_back(served->panelNameForMenu());
    // A focus panel may have no fine scale. The controls are then disabled and the three precision
    // texts read as the localized NA instead of a number.
    const VLDFineScale* scale = panel->fineScale().get();
    state.enabled = scale != nullptr;
    if (scale) {
        state.targetTitle = panel->panelNameForMenu();
        state.locked = scale->lockedFineScale();
        state.unitTitle =
            VLDUnits::unitNameFromIndex(scale->unitsFineScale()->units(), true).value_or(std::string());
        state.lengthPrecisionText = precisionFieldText(scale->precisionFineScale());
        state.percentPrecisionText = precisionFieldText(scale->precisionPercent());
        state.angleFormTitle = VLDAngleFormat::nameWithAngleForm(scale->angleFormat()->angleForm(), true)
                                   .value_or(std::string());
        state.anglePrecisionText = precisionFieldText(scale->angleFormat()->precisionAngle());
    } else {
        const std::string na = localizedAppString("NA");
        state.locked = false;
        state.lengthPrecisionText = state.percentPrecisionText = state.anglePrecisionText = na;
    }
    // The state is filled even when there is no window yet, so panelState can be read either way.
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

void VLDFineScalePalette::edited(bool invalidateView) {
    VLDPanel* panel = focusFineScalePanel();
    // The formatters come first, so that whatever is redrawn or synced below already uses the new
    // units and precision.
    panel->fineScale()->syncFormatters();
    if (invalidateView && windowShows())
        if (VLDFineScaleView* view = panel->fineScaleView())
            view->invalidate();
    // Redrawing the view queues a sync of the focus panel only; this one refreshes the palette's
    // own controls, which is needed when the focus is another panel or has no units view.
    queueSyncPanel();
    VLDToolPalettes::recordPanelStates();
}

void VLDFineScalePalette::targetPopupAction(std::string_view title) {
    // Cleared first, so a title that no served panel carries falls back to the palette itself.
    // Choosing a target changes no scale, hence no states are recorded here.
    focus = nullptr;
    for (VLDPanel* served : servedPanels())
        if (served->panelNameForMenu() == title) {
            focus = served;
            break;
        }
    queueSyncPanel();
}

void VLDFineScalePalette::lockFineScaleCheckboxAction() {
    VLDFineScale& scale = *focusFineScalePanel()->fineScale();
    scale.setLockedFineScale(!scale.lockedFineScale());
    edited(true);
}

void VLDFineScalePalette::unitsFineScalePopupAction(std::string_view title) {
    const auto found = std::find(state.unitTitles.begin(), state.unitTitles.end(), title);
    // A title outside the offered units leaves the scale untouched and triggers no refresh.
    if (found == state.unitTitles.end())
        return;
    VLDFineScale& scale = *focusFineScalePanel()->fineScale();
    // The palette sets the units alone; the precision stays as typed.
    scale.unitsFineScale()->setUnits(VLDUnits::unitsIndexFromString(title, true));
    edited(true);
}

namespace {

// A precision the fields take: 0 up to below the fine scale's limit.
bool acceptablePrecision(std::int64_t value) {
    return value >= 0 && value < VLDFineScale::kMaxPrecision;
}

} // namespace

void VLDFineScalePalette::fineElementsPrecisionTextAction(std::int64_t value) {
    // A refused value, such as -1 or the limit itself, never reaches the scale. The immediate
    // syncPanel puts the stored number back into the field in place of the one typed.
    if (!acceptablePrecision(value)) {
        platform::Sound::beep();
        return syncPanel();
    }
    focusFineScalePanel()->fineScale()->setPrecisionFineScale(value);
    edited(true);
}

void VLDFineScalePalette::percentagePrecisionText(std::int64_t value) {
    if (!acceptablePrecision(value)) {
        platform::Sound::beep();
        return syncPanel();
    }
    focusFineScalePanel()->fineScale()->setPrecisionPercent(value);
    edited(true);
}

void VLDFineScalePalette::anglesPrecisionTextAction(std::int64_t value) {
    if (!acceptablePrecision(value)) {
        platform::Sound::beep();
        return syncPanel();
    }
    // Angle precision belongs to the scale's angle format rather than to the scale itself, but
    // shares the range of the other two precisions.
    focusFineScalePanel()->fineScale()->angleFormat()->setPrecisionAngle(value);
    edited(true);
}

void VLDFineScalePalette::angleFormatPopupAction(std::string_view title) {
    focusFineScalePanel()->fineScale()->angleFormat()->changeAngleForm(
        VLDAngleFormat::angleFormWithName(title, true));
    edited(true);
}

void VLDFineScalePalette::helpFineScaleAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

void VLDFineScalePalette::applyFineScale(const VLDFineScale& scale, const std::vector<VLDPanel*>& panels) {
    for (VLDPanel* panel : panels) {
        // Copied inside the loop on purpose: one object shared by several panels would make a
        // later edit in one of them change the others too. Its formatters are renewed before the
        // panel takes it over.
        Ref<VLDFineScale> own = scale.copy();
        own->syncFormatters();
        panel->setFineScale(own);
        // A hidden panel redraws its units view when it next shows.
        if (panel->windowShows())
            if (VLDFineScaleView* view = panel->fineScaleView())
                view->invalidate();
    }
    // Recorded once, after the last panel has its copy, so the saved states include the whole
    // change.
    VLDToolPalettes::recordPanelStates();
}

template <typename Filter> void VLDFineScalePalette::applyToServed(Filter filter) {
    // Held, as the focus panel itself may receive a fresh copy.
    const Ref<VLDFineScale> source = focusFineScalePanel()->fineScale();
    if (!source)
        return;
    // The receivers are all chosen before the first scale is replaced, so the filters judge each
    // panel by its lock and visibility as they were when the button was pressed.
    std::vector<VLDPanel*> receivers;
    for (VLDPanel* panel : servedPanels())
        if (filter(*panel))
            receivers.push_back(panel);
    applyFineScale(*source, receivers);
    queueSyncPanel();
}

void VLDFineScalePalette::allApplyButtonAction() {
    // Locks are ignored here: a locked panel receives the scale as well.
    applyToServed([](const VLDPanel&) { return true; });
}

void VLDFineScalePalette::unlockedApplyButtonAction() {
    // The lock only keeps a panel from receiving. A locked focus panel still serves as the source,
    // since applyToServed does not look at its lock.
    applyToServed([](const VLDPanel& panel) { return !panel.fineScale()->lockedFineScale(); });
}

void VLDFineScalePalette::visibleApplyButtonAction() {
    applyToServed([](const VLDPanel& panel) { return panel.windowShows(); });
}

void VLDFineScalePalette::visibleAndUnlockedApplyButtonAction() {
    applyToServed(
        [](const VLDPanel& panel) { return panel.windowShows() && !panel.fineScale()->lockedFineScale(); });
}
