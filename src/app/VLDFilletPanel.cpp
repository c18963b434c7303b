/*
 * Runs the fillet and chamfer sheet on a remembered setting that every panel shares. A run picks
 * the setting for the requested type, captures the selection and fills the sheet; the field and
 * box actions then change the setting or the sheet state and sync again. OK reads the field once
 * more, closes the sheet and applies the setting through PathCommands. A change to the setting
 * goes through a mutable copy that replaces the remembered object. The radius is kept in native
 * length and converted to the layer's units for display, so a change of scale alters the text and
 * not the setting.
 */
#include "app/VLDFilletPanel.h"

#include "attributes/VLDFillet.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PathCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"

#include "platform/NotificationCenter.h"
#include "platform/NumberFormatter.h"
#include "platform/Sound.h"

#include <cmath>

using platform::Ref;

namespace {

// Smaller changes of the radius than this are typing noise, not a new setting.
constexpr double kRadiusChangeLimit = 0.005;

// The settings the sheets start from, kept for the whole run: the sheet's own, the last fillet and the
// last chamfer.
struct RememberedFillets {
    // May be of either type, and is null until a run has chosen a setting.
    Ref<const VLDFillet> current;
    // This and the chamfer below are written only when a run switches type, so they can lag behind
    // current while the same type stays in use.
    Ref<const VLDFillet> fillet;
    Ref<const VLDFillet> chamfer;
};

RememberedFillets& remembered() {
    static RememberedFillets fillets;
    return fillets;
}

// The given fillet stays untouched. A false clearCircles keeps the circles flag as it was; it does
// not turn it on.
Ref<const VLDFillet> withType(const VLDFillet& fillet, int type, bool clearCircles) {
    const Ref<VLDMutableFillet> changed = VLDMutableFillet::withFillet(fillet);
    changed->setFilletType(type);
    if (clearCircles)
        changed->setAddCircles(false);
    return VLDFillet::withFillet(*changed);
}

} // namespace

VLDFilletPanel::VLDFilletPanel(VLDDocumentView& view, std::unique_ptr<VLDFilletSheetHooks> recent)
    : documentView(view), recentFillets(std::move(recent)) {}

VLDFilletPanel::~VLDFilletPanel() {
    // The scale observer captures this, so it must not stay registered after a panel is destroyed
    // with its sheet still up.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// The reference is to the shared slot and follows later changes made by any panel; copy the Ref to
// hold on to one setting.
const Ref<const VLDFillet>& VLDFilletPanel::setting() const {
    return remembered().current;
}

void VLDFilletPanel::forgetRunState() {
    remembered() = RememberedFillets{};
}

bool VLDFilletPanel::runFilletSheet() {
    return runSheetOfType(kFilletTypeFillet);
}

bool VLDFilletPanel::runChamferSheet() {
    return runSheetOfType(kFilletTypeChamfer);
}

// Chooses the setting before looking at the selection, so a run refused for an empty selection has
// still switched the type. For example, with a fillet as current and a chamfer requested, the
// fillet is put aside and the last chamfer becomes current; if there is none, the fillet is copied
// as a chamfer with circles off.
bool VLDFilletPanel::runSheetOfType(int type) {
    RememberedFillets& kept = remembered();
    const int other = type == kFilletTypeFillet ? kFilletTypeChamfer : kFilletTypeFillet;
    Ref<const VLDFillet>& lastOfType = type == kFilletTypeFillet ? kept.fillet : kept.chamfer;
    Ref<const VLDFillet>& lastOfOther = type == kFilletTypeFillet ? kept.chamfer : kept.fillet;
    if (kept.current) {
        // Has to come before the switch below, which overwrites current and would lose the
        // outgoing setting.
        if (kept.current->filletType() == other)
            lastOfOther = kept.current;
        if (kept.current->filletType() != type)
            kept.current =
                lastOfType ? lastOfType : withType(*kept.current, type, type == kFilletTypeChamfer);
    } else if (lastOfType) {
        kept.current = lastOfType;
    } else {
        const std::vector<Ref<const VLDFillet>> history =
            recentFillets ? recentFillets->history() : std::vector<Ref<const VLDFillet>>{};
        // The first entry of the right type wins; null entries are skipped. If none fits, a newly
        // made fillet with its type set is used.
        for (const Ref<const VLDFillet>& entry : history)
            if (entry && entry->filletType() == type) {
                kept.current = entry;
                break;
            }
        if (!kept.current)
            kept.current = withType(*platform::make<VLDMutableFillet>(), type, type == kFilletTypeChamfer);
    }
    // The captured graphics serve to find the layer whose units the radius is shown in.
    actionGraphics = documentView.selectedGraphics();
    if (actionGraphics.empty()) {
        platform::Sound::beep();
        return false;
    }
    // Filled before showSheet, so the sheet opens with its values in place.
    syncFilletSheet();
    // A change of the drawing scale while the sheet is up rewrites the radius in the new units.
    if (auto* document = dynamic_cast<VLDDocument*>(documentView.graphicDocument());
        document && document->activeLayer()) {
        platform::NotificationCenter::defaultCenter().addObserver(
            this, kVLDScaleChangedNotification, document->activeLayer(),
            [this](const platform::Notification&) { syncFilletSheet(); });
        observing = true;
    }
    if (view)
        view->showSheet();
    return true;
}

// Null before a successful run, and also when the first graphic's layer is not a VLDLayer. Syncing
// then leaves the radius text alone, and OK only closes the sheet.
VLDLayer* VLDFilletPanel::scaleLayer() const {
    return actionGraphics.empty() ? nullptr : dynamic_cast<VLDLayer*>(actionGraphics.front()->graphicLayer());
}

void VLDFilletPanel::syncFilletSheet() {
    const Ref<const VLDFillet>& fillet = remembered().current;
    if (!fillet)
        return;
    const bool chamfer = fillet->filletType() == kFilletTypeChamfer;
    const std::string typeName = filletTypeName(fillet->filletType(), true).value_or(std::string());
    const std::string label = localizedAppString(chamfer ? "Length" : "Radius");
    sheet.okTitle = typeName;
    sheet.title = typeName + " ";
    sheet.label = label + ": ";
    // A chamfer shows the box cleared and disabled whatever its setting holds.
    sheet.addCircles = !chamfer && fillet->addCircles();
    sheet.addCirclesEnabled = !chamfer;
    // Freezing clears the tick as well as disabling it, so the tick does not return by itself when
    // the menu is unfrozen.
    const bool frozen = recentFillets && recentFillets->frozen();
    sheet.addToMenuEnabled = !frozen;
    if (frozen)
        sheet.addToMenu = false;
    if (const VLDLayer* layer = scaleLayer()) {
        if (const VLDUnits* units = layer->layerUnits()) {
            platform::NumberFormatter format;
            units->updateFormatter(format);
            // If 10 native units make one document unit, a stored radius of 50 is shown as 5.
            sheet.radius = format.stringFromNumber(layer->docLengthFromNativeLength(fillet->radiusFillet()));
        }
    }
    if (view)
        view->sheetChanged();
}

void VLDFilletPanel::readCurrentRadii() {
    const VLDLayer* layer = scaleLayer();
    const Ref<const VLDFillet>& fillet = remembered().current;
    if (!layer || !fillet || !layer->layerUnits())
        return;
    // Takes text that was typed but not confirmed; without a view, the text already in the state
    // is read.
    if (view)
        sheet.radius = view->radiusText();
    const double entered = lengthValueFromEntry(sheet.radius, *layer->layerUnits());
    // The limit is compared in native length. It also protects digits the field rounds away: at
    // equal units, a setting of 3.14159 shown as 3.14 reads back 0.00159 off, below 0.005, and
    // stays exact.
    const double radius = layer->nativeLengthFromDocLength(entered);
    // What cannot be read comes back as 0: no corner has a radius of nothing.
    if (!(entered > 0) || !std::isfinite(radius) ||
        std::fabs(radius - fillet->radiusFillet()) <= kRadiusChangeLimit)
        return;
    const Ref<VLDMutableFillet> changed = VLDMutableFillet::withFillet(*fillet);
    changed->setRadiusFillet(radius);
    remembered().current = VLDFillet::withFillet(*changed);
}

void VLDFilletPanel::okFilletAction() {
    if (scaleLayer()) {
        // Picks up a radius still being typed when OK is pressed.
        readCurrentRadii();
        // Holds its own Ref, so the fillet that is remembered and applied stays the same object
        // even if the shared slot changes meanwhile.
        const Ref<const VLDFillet> fillet = remembered().current;
        const bool frozen = recentFillets && recentFillets->frozen();
        if (sheet.addToMenu && !frozen && recentFillets)
            recentFillets->remember(*fillet);
        endSheet();
        PathCommands(documentView).performFillet(*fillet);
        return;
    }
    endSheet();
}

void VLDFilletPanel::cancelFilletAction() {
    endSheet();
}

void VLDFilletPanel::filletHelpAction() {
    openHelpAnchor("filletChamferVelonmarA");
}

void VLDFilletPanel::endSheet() {
    // Only a run that registered an observer has one to remove; clearing the flag makes a second
    // call skip this step.
    if (observing)
        platform::NotificationCenter::defaultCenter().removeObserver(this);
    observing = false;
    if (view)
        view->closeSheet();
}

void VLDFilletPanel::radiusFilletTextFieldAction() {
    // Reading comes before syncing, so an unreadable entry is replaced by the radius of the
    // unchanged setting.
    readCurrentRadii();
    syncFilletSheet();
}

void VLDFilletPanel::addToMenuFilletAction() {
    sheet.addToMenu = !sheet.addToMenu;
    // While the menu is frozen this sync clears the tick that was just set.
    syncFilletSheet();
}

void VLDFilletPanel::addCirclesFilletAction() {
    const Ref<const VLDFillet>& fillet = remembered().current;
    if (!fillet)
        return;
    // The flag lives in the setting and not just in the sheet, so it carries over to the next run;
    // the sync copies it back to the box.
    const Ref<VLDMutableFillet> changed = VLDMutableFillet::withFillet(*fillet);
    changed->setAddCircles(!fillet->addCircles());
    remembered().current = VLDFillet::withFillet(*changed);
    syncFilletSheet();
}
