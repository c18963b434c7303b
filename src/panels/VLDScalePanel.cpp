/*
 * Edits the scale of the inspected drawing's layers, or the shared default scale when no drawing
 * is inspected. Most setting controls change a copy of the current scale in changeScale; the
 * one-argument applyScale asks about the graphics when they could move, and the two-argument form
 * writes the result into the layers. A queued syncPanel then reloads the shown state from the
 * scale in force. Layer independence and the inspected layer's name live in the document, and
 * their undo steps are registered on that document's own undo manager.
 */
#include "panels/VLDScalePanel.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDScaleOtherSheet.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Alert.h"
#include "platform/NotificationCenter.h"
#include "platform/NumberFormatter.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Ref;

namespace {

// Sets every setting of source on destination, units first, as the default scale is shared by reference.
void copyScaleSettings(VLDScale& destination, const VLDScale& source) {
    // The units object is copied, so destination and source do not share one that a later change
    // could alter for both.
    destination.setUnits(source.units()->copy());
    destination.setOrigin(source.origin());
    destination.setScaleScale(source.scaleScale());
    destination.setPlusToRight(source.plusToRight());
    destination.setPlusDown(source.plusDown());
    destination.setArchivePrecision(source.archivePrecision());
}

// The tolerance is an absolute difference, not a relative one, and serves factors and origin
// coordinates alike.
bool scaleValuesDiffer(double a, double b) {
    return std::fabs(a - b) > VLDScalePanel::kRescaleTolerance;
}

// Whether going from one scale to the other could move graphics: factor, origin or axis directions.
bool movesGraphics(const VLDScale& from, const VLDScale& to) {
    // Units and archive precision are left out on purpose of the test: changing just those gives
    // false, and applyScale then asks nothing.
    return scaleValuesDiffer(from.scaleScale(), to.scaleScale()) ||
           scaleValuesDiffer(from.origin().x, to.origin().x) ||
           scaleValuesDiffer(from.origin().y, to.origin().y) || from.plusToRight() != to.plusToRight() ||
           from.plusDown() != to.plusDown();
}

// Keeps the size of a ratio entry and drops its sign, so -48 counts as 48 when that lies within
// the limits. NaN, infinity and sizes outside the limits become 1, not the nearest limit.
double heldRatioEntry(double value) {
    const double magnitude = std::fabs(value);
    return std::isfinite(magnitude) && magnitude >= VLDScalePanel::kSmallestRatioEntry &&
                   magnitude <= VLDScalePanel::kLargestRatioEntry
               ? magnitude
               : 1;
}

// Small factors need more decimals to show any digit at all.
int afterFieldDecimals(double factor) {
    // The limits themselves belong to the next group: 0.0001 gets 9 decimals, while 0.01 and 10000
    // get 8. A factor of 1/48 shows as 0.02083333.
    if (factor < 0.0001)
        return 11;
    if (factor < 0.01)
        return 9;
    if (factor > 10000)
        return 6;
    return 8;
}

// snprintf cuts a text longer than 63 characters instead of writing past the buffer. The decimal
// separator is adapted afterwards, on the finished text.
std::string ratioText(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return localizeDecimalSeparator(text);
}

} // namespace

VLDScalePanel& VLDScalePanel::sharedPanelController() {
    return sharedPanelInstance<VLDScalePanel>();
}

bool VLDScalePanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

Ref<VLDScale> VLDScalePanel::defaultDefault() {
    return VLDScale::initDefaultDefault();
}

// Gives out the shared default itself, not a copy, so code that wants to try out settings has to
// copy it first.
Ref<VLDScale> VLDScalePanel::defaultPanelTarget() {
    return defaultScale();
}

// Writes into the existing default object, so whoever holds a reference to it sees the new
// settings; swapping the object would leave them with the old one. Null leaves the default as it
// is.
void VLDScalePanel::loadDefaultPanelTarget(const VLDScale* scale) {
    if (scale)
        copyScaleSettings(*defaultScale(), *scale);
}

// A title's position is the number of digits it stands for: "None" is 0, ".000" is 3 and
// ".00-14-00" is 14. syncPanel and archivePrecisionPopUpAction rely on this, so a title cannot be
// moved, dropped or inserted in between.
const std::vector<std::string>& VLDScalePanel::decimalArchivePrecisionNameStrings() {
    static const std::vector<std::string> titles = {
        localizedAppString("None"),
        ".0",
        ".00",
        ".000",
        ".0000",
        ".00000",
        ".000000",
        ".00-7-00",
        ".00-8-00",
        ".00-9-00",
        ".00-10-00",
        ".00-11-00",
        ".00-12-00",
        ".00-13-00",
        ".00-14-00",
    };
    return titles;
}

// The text mentions the "Change Scale Only" and "Cancel" buttons that askRescale adds, so a new
// button title has to be carried over here.
std::string VLDScalePanel::scalingInstructions() {
    return "Should we simply change the scale of the document, or change the scale and apply the new scale "
           "to all graphics?\n\n"
           "If we simply change the scale,  graphics will remain the same size (as drawn on the paper) and "
           "their corresponding represented size (as reported by Graphic Details or a Dimension) will "
           "change.\n\n"
           "If we apply the new scale, the drawing graphics will resize (as drawn on the paper, or screen) "
           "and their corresponding represented and reported size will remain the same.\n\n"
           "If you are importing a drawing and adjusting the scale to match the original, choose Change "
           "Scale Only.\n\n"
           " If you have inserted an image, eg an aerial photo, and are matching the drawing scale choose "
           "Change Scale Only.\n\n"
           "We would also strongly recommend a Save As before any scale change, if you have not backed up "
           "the file - click Cancel";
}

VLDScalePanel::VLDScalePanel() {
    useLocaleLengthUnits(2, 2);
    VLDFineScale& scale = *fineScale();
    scale.setPercentUsed(false);
    scale.setAngleUsed(false);
    scale.syncFormatters();

    state.scaleTitles = VLDScale::namesOfAllScales();
    // "Other" is second; a separator keeps it apart from the standard scales.
    if (state.scaleTitles.size() > 2)
        state.scaleTitles.insert(state.scaleTitles.begin() + 2, std::string());
    // Kept in the order of namesOfAllUnits without a separator, because unitsPopUpAction takes a
    // title's position as the unit index.
    state.unitTitles = VLDUnits::namesOfAllUnits();
    state.precisionTitles = decimalArchivePrecisionNameStrings();
}

std::string VLDScalePanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDScalePanel::userDefaultKey() const {
    return kDefaultScaleKey;
}

// The stored layer name counts while layers have scales of their own; otherwise the active layer
// stands for the drawing. Callers must expect null, when there is no drawing or when the stored
// name no longer matches a layer.
VLDLayer* VLDScalePanel::editedLayer() const {
    VLDDocument* document = inspectingDocument();
    if (!document)
        return nullptr;
    if (document->independentLayerScales() && document->scalePanelInspectingLayerName())
        return document->layerWithName(document->scalePanelInspectingLayerName());
    return document->activeLayer();
}

// Falls back in steps: the edited layer's scale, the active layer's scale, and without a drawing
// the shared default. The result is the live object, so code that alters settings works on a copy
// of it.
Ref<VLDScale> VLDScalePanel::scaleTarget() const {
    if (VLDLayer* layer = editedLayer(); layer && layer->vldScale())
        return layer->vldScale();
    if (VLDDocument* document = inspectingDocument(); document && document->activeLayer())
        return document->activeLayer()->vldScale();
    return defaultPanelTarget();
}

// Offers a real choice when scales are independent and there are at least two layers. Otherwise
// the popup holds a single "not applicable" entry, which targetLayerAction ignores.
void VLDScalePanel::buildTargetLayerPopup() {
    state.targetLayerTitles.clear();
    VLDDocument* document = inspectingDocument();
    if (document && document->independentLayerScales() && document->layers().size() > 1) {
        for (const Ref<VLDLayer>& layer : document->layers())
            state.targetLayerTitles.push_back(layer->layerName().value_or(std::string()));
        // A stored name that is not among the titles gives way to the active layer's name. A layer
        // without a name is listed as empty text.
        const std::optional<std::string>& named = document->scalePanelInspectingLayerName();
        const bool matches =
            named && std::find(state.targetLayerTitles.begin(), state.targetLayerTitles.end(), *named) !=
                         state.targetLayerTitles.end();
        VLDLayer* active = document->activeLayer();
        state.targetLayerTitle =
            matches ? *named : (active ? active->layerName().value_or(std::string()) : std::string());
        return;
    }
    state.targetLayerTitles.push_back(localizedAppString(kNotApplicable));
    state.targetLayerTitle = state.targetLayerTitles.front();
}

// The numbers are kept beside their texts because the action of one ratio field reads the other
// field's value, and the rounded text would lose digits.
void VLDScalePanel::showRatio(double before, double after) {
    state.beforeValue = before;
    state.afterValue = after;
    state.beforeText = ratioText(before, 1);
    state.afterText = ratioText(after, afterFieldDecimals(after));
}

void VLDScalePanel::syncPanel() {
    // Raised until the controls are filled. The origin and ratio actions return at once while it
    // is set, so filling a field is not taken for typing and does not apply a scale.
    setHoldoffSync(true);
    fineScale()->syncFormatters();
    if (VLDDocument* document = inspectingDocument()) {
        // A layer of that name may have been renamed or removed since it was chosen.
        if (document->independentLayerScales() && document->scalePanelInspectingLayerName() &&
            !document->layerWithName(document->scalePanelInspectingLayerName()))
            document->setScalePanelInspectingLayerName(std::nullopt);
        // A single layer has nothing to be independent of, so the flag is cleared in the document
        // too, not just in the shown state. This comes before the popup and scaleTarget, which
        // both read it.
        if (document->layers().size() < 2) {
            document->setIndependentLayerScales(false);
            state.independentLayersEnabled = false;
        } else {
            state.independentLayersEnabled = true;
        }
        state.independentLayers = document->independentLayerScales();
    } else {
        state.independentLayers = false;
        state.independentLayersEnabled = false;
    }
    buildTargetLayerPopup();
    const Ref<VLDScale> scale = scaleTarget();
    // Set before the origin texts are made, as the formatter and the unit conversion used for them
    // work for the panel target.
    setPanelTarget(scale);

    // The ratio is reduced to 1 : factor, so an applied 2 : 96 comes back as 1.0 and 48.00000000.
    showRatio(1, scale->scaleScale());
    state.unitTitle = VLDUnits::unitNameFromIndex(scale->units()->units(), true).value_or(std::string());
    state.scaleTitle = VLDScale::nameFromScale(scale->scaleScale());
    const platform::NumberFormatter& lengths = panelTargetFormatter();
    state.originXText = lengths.stringFromNumber(scaleToTargetUnits(scale->origin().x));
    state.originYText = lengths.stringFromNumber(scaleToTargetUnits(scale->origin().y));
    state.plusToRight = scale->plusToRight();
    state.plusDown = scale->plusDown();
    // Held to the last title: a precision of 20 would show as ".00-14-00" instead of reading past
    // the list.
    const std::size_t digits =
        std::min<std::size_t>(scale->archivePrecision(), state.precisionTitles.size() - 1);
    state.precisionTitle = state.precisionTitles[digits];

    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

// The return codes follow the order in which the buttons are added, so the two must change
// together. A result other than the first two counts as Cancel.
VLDScalePanel::Rescale VLDScalePanel::askRescale() const {
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::informational);
    alert->setMessageText(localizedAppString("Scaling Instructions"));
    alert->setInformativeText(localizedAppString(scalingInstructions()));
    alert->addButtonWithTitle(localizedAppString("Change Scale Only"));
    alert->addButtonWithTitle(localizedAppString("Apply New Scale To Graphics"));
    alert->addButtonWithTitle(localizedAppString("Cancel"));
    switch (alert->runModal()) {
    case platform::kAlertFirstButtonReturn:
        return Rescale::changeScaleOnly;
    case platform::kAlertSecondButtonReturn:
        return Rescale::applyToGraphics;
    default:
        return Rescale::cancel;
    }
}

// The form that asks before graphics could move. Without a drawing the settings go straight into
// the shared default. The display details check and the sync run after a Cancel as well.
void VLDScalePanel::applyScale(const Ref<VLDScale>& scale) {
    if (!scale)
        return;
    VLDDocument* document = inspectingDocument();
    if (!document) {
        loadDefaultPanelTarget(scale.get());
        queueSyncPanel();
        return;
    }
    bool applied = true;
    // The new scale is compared with the one in force before that is replaced. Going from 48 to 96
    // asks, while a change of units alone goes on with the graphics left as they are.
    if (movesGraphics(*scaleTarget(), *scale)) {
        switch (askRescale()) {
        case Rescale::changeScaleOnly:
            applyScale(scale, false);
            break;
        case Rescale::applyToGraphics:
            applyScale(scale, true);
            break;
        case Rescale::cancel:
            applied = false;
            break;
        }
    } else {
        applyScale(scale, false);
    }
    document->checkDisplayDetailsSettings();
    // Every replaced layer has announced itself; a refused change is still told, so views showing the
    // typed value return to the scale in force.
    if (!applied)
        platform::NotificationCenter::defaultCenter().postNotificationName(kVLDScaleChangedNotification,
                                                                           document->activeLayer());
    // After a Cancel this is what takes the refused entry out of the panel's own controls.
    queueSyncPanel();
}

// Applies without asking. With independent scales and several layers one layer changes, the named
// one or else the active one; otherwise every layer of the drawing takes the new scale.
void VLDScalePanel::applyScale(const Ref<VLDScale>& scale, bool scaleGraphics) {
    if (!scale)
        return;
    VLDDocument* document = inspectingDocument();
    if (!document) {
        loadDefaultPanelTarget(scale.get());
        queueSyncPanel();
        return;
    }
    // Copied before the loop, because scaleTarget returns the live scale of a layer whose scale is
    // about to be replaced, and setVLDScale is given these former settings for each changed layer.
    const Ref<VLDScale> old = scaleTarget()->copy();
    std::vector<VLDLayer*> changed;
    const auto& layers = document->layers();
    if (layers.size() > 1 && document->independentLayerScales()) {
        VLDLayer* layer = document->scalePanelInspectingLayerName()
                              ? document->layerWithName(document->scalePanelInspectingLayerName())
                              : document->activeLayer();
        // The named layer has gone, or there is no active one. Nothing is changed, and clearing
        // the name lets the next sync fall back to the active layer.
        if (!layer) {
            document->setScalePanelInspectingLayerName(std::nullopt);
            platform::Sound::beep();
            queueSyncPanel();
            return;
        }
        changed.push_back(layer);
    } else {
        for (const Ref<VLDLayer>& layer : layers)
            changed.push_back(layer.get());
    }
    platform::UndoManager* undo = document->undoManager();
    // All layers of one change are one step for the user.
    if (undo)
        undo->beginUndoGrouping();
    // Each layer receives a copy of its own, so a later edit of one layer's scale object does not
    // reach the others or the caller's scale.
    for (VLDLayer* layer : changed)
        layer->setVLDScale(scale->copy(), *old, scaleGraphics);
    if (undo)
        undo->endUndoGrouping();
    // A stopgap until the queued sync runs, which sets the target to the scale the layer now
    // holds.
    setPanelTarget(scale);
    queueSyncPanel();
}

void VLDScalePanel::nameUndo(std::string_view name) const {
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(name));
}

// The callback edits a copy, so the scale in force stays intact for applyScale to compare with,
// and a cancelled question leaves the layers as they were.
void VLDScalePanel::changeScale(const std::function<void(VLDScale&)>& change, std::string_view undoName) {
    const Ref<VLDScale> changed = scaleTarget()->copy();
    change(*changed);
    applyScale(changed);
    nameUndo(undoName);
}

// The unnamed and worksheet entries open the drawing's scale design sheet and apply nothing here;
// another title is turned into a factor and applied at once.
void VLDScalePanel::scalePopUpAction(std::string_view title) {
    if (title == VLDScale::nameForUnnamedScale() || title == VLDScale::nameForWorksheetScale()) {
        VLDDocument* document = inspectingDocument();
        if (!document)
            return;
        // Without a window system the sheet cannot show.
        if (!VLDScaleOtherSheet::sheetForDocument(*document).runScaleOther())
            platform::Sound::beep();
        // The picked entry does not describe the scale in force, so the sync puts the right name
        // back in the popup.
        queueSyncPanel();
        return;
    }
    const double factor = VLDScale::scaleFromName(title);
    changeScale([factor](VLDScale& s) { s.setScaleScale(factor); }, "Change Scale");
}

// The position in the title list is the unit index, and an unknown title is ignored. Units play no
// part in movesGraphics, so this change brings up no question.
void VLDScalePanel::unitsPopUpAction(std::string_view title) {
    const auto& titles = state.unitTitles;
    const auto found = std::find(titles.begin(), titles.end(), title);
    if (found == titles.end())
        return;
    const auto index = static_cast<std::int32_t>(found - titles.begin());
    changeScale([index](VLDScale& s) { s.setUnits(VLDUnits::unitsFromIndex(index)); }, "Change Units");
}

void VLDScalePanel::originXAction(double value) {
    if (holdoffSync())
        return;
    // An empty result means the entry was refused; the sync then shows the origin in force again.
    const std::optional<double> x = typedLengthFromTargetUnits(value);
    if (!x) {
        queueSyncPanel();
        return;
    }
    // Replaces x and keeps the y of the copied scale. A shift beyond the tolerance makes
    // applyScale ask about the graphics.
    changeScale([x](VLDScale& s) { s.setOrigin({*x, s.origin().y}); }, "Change X origin");
}

void VLDScalePanel::originYAction(double value) {
    if (holdoffSync())
        return;
    const std::optional<double> y = typedLengthFromTargetUnits(value);
    if (!y) {
        queueSyncPanel();
        return;
    }
    changeScale([y](VLDScale& s) { s.setOrigin({s.origin().x, *y}); }, "Change Y origin");
}

// The typed pair is shown at once and reduced by the later sync: 2 and 96 give the factor 48 and
// end as 1 : 48. before is the divisor, which is why callers pass both numbers through
// heldRatioEntry.
void VLDScalePanel::applyRatio(double before, double after, std::string_view undoName) {
    showRatio(before, after);
    if (window())
        window()->controlsDidChange();
    const double factor = after / before;
    changeScale([factor](VLDScale& s) { s.setScaleScale(factor); }, undoName);
}

// The second number comes from the kept state: with 48 after, typing 2 before gives the factor 24.
void VLDScalePanel::scaleBeforeToAction(double value) {
    if (holdoffSync())
        return;
    applyRatio(heldRatioEntry(value), heldRatioEntry(state.afterValue), "Change Scale-Before");
}

void VLDScalePanel::scaleAfterToAction(double value) {
    if (holdoffSync())
        return;
    applyRatio(heldRatioEntry(state.beforeValue), heldRatioEntry(value), "Change Scale-After");
    // Comes after applyRatio, so the view menu is refreshed once the new factor has been dealt
    // with.
    if (DocumentWindow* controller = inspectingController())
        controller->refreshViewMenuAction();
}

// An axis direction counts as moving graphics, so a real flip brings up the question, while
// setting the present direction again does not.
void VLDScalePanel::plusToRightAction(bool on) {
    changeScale([on](VLDScale& s) { s.setPlusToRight(on); }, "Change plus to right");
}

void VLDScalePanel::plusDownAction(bool on) {
    changeScale([on](VLDScale& s) { s.setPlusDown(on); }, "Change plus down");
}

// Informs without offering a way back: there is one button, and the caller goes on to apply the
// chosen precision.
void VLDScalePanel::warnLowArchivePrecision() const {
    const Ref<platform::Alert> alert = platform::make<platform::Alert>();
    alert->setAlertStyle(platform::AlertStyle::critical);
    alert->setMessageText(localizedAppString("Low Accuracy Warning"));
    alert->setInformativeText(localizedAppString(
        "This is a low precision (accuracy) for drawing files. 12 digits of precision is recommended. "
        "Drawing details may shift small amounts when the drawing is saved and reopened."));
    alert->addButtonWithTitle(localizedAppString("OK"));
    alert->runModal();
}

// The title's position is the digit count. Counts above kHighestArchivePrecision are turned down
// and the sync restores the popup; counts up to kLowArchivePrecision bring a warning first and are
// then applied.
void VLDScalePanel::archivePrecisionPopUpAction(std::string_view title) {
    const auto& titles = state.precisionTitles;
    const auto found = std::find(titles.begin(), titles.end(), title);
    if (found == titles.end())
        return;
    const auto digits = static_cast<std::uint32_t>(found - titles.begin());
    if (digits > kHighestArchivePrecision) {
        queueSyncPanel();
        return;
    }
    if (digits <= kLowArchivePrecision)
        warnLowArchivePrecision();
    changeScale([digits](VLDScale& s) { s.setArchivePrecision(digits); }, "Change Scale");
}

namespace {

// Flips the flag of that document, with the flip back registered on its own undo manager, so an undo
// reaches the drawing it was made in whatever the panel inspects by then. The document owns that undo
// manager, so the steps hold it by a plain pointer.
void toggleIndependentScales(VLDDocument& document) {
    // The undo step calls this same function, which flips the flag again and registers the next
    // flip. Registering during an undo is what makes redo work.
    document.setIndependentLayerScales(!document.independentLayerScales());
    if (platform::UndoManager* undo = document.undoManager())
        undo->registerUndo(&document, [doc = &document] { toggleIndependentScales(*doc); });
    VLDScalePanel::sharedPanelController().queueSyncPanel();
}

// The undo step calls the function with the two names exchanged: a change from A to B registers
// one from B to A, and undoing that registers A to B again. An empty optional means that no layer
// has been picked.
void swapScaleLayerName(VLDDocument& document, std::optional<std::string> name,
                        std::optional<std::string> oldName) {
    document.setScalePanelInspectingLayerName(name);
    if (platform::UndoManager* undo = document.undoManager())
        undo->registerUndo(&document,
                           [doc = &document, name, oldName] { swapScaleLayerName(*doc, oldName, name); });
    VLDScalePanel::sharedPanelController().queueSyncPanel();
}

} // namespace

void VLDScalePanel::toggleIndependentLayerScales() {
    if (VLDDocument* document = inspectingDocument())
        toggleIndependentScales(*document);
    queueSyncPanel();
}

// Flips the independence flag and, when scales become shared again, evens out the layers in the
// same undo group, so one undo brings back the flag and the scales together.
void VLDScalePanel::independantLayersAction() {
    VLDDocument* document = inspectingDocument();
    if (!document)
        return;
    platform::UndoManager* undo = document->undoManager();
    if (undo)
        undo->beginUndoGrouping();
    toggleIndependentLayerScales();
    VLDLayer* active = document->activeLayer();
    if (!document->independentLayerScales() && active && active->vldScale()) {
        // Shared again: every layer takes the active layer's scale, and no graphic moves.
        const Ref<VLDScale> shared = active->vldScale()->copy();
        // The shared scale is copied before this loop because the active layer is among the layers
        // and has its scale replaced too.
        for (const Ref<VLDLayer>& layer : document->layers()) {
            // Each layer's own former settings are handed over, since independent layers may
            // differ. A layer without a scale passes the shared one, so old and new agree.
            const Ref<VLDScale> own = layer->vldScale() ? layer->vldScale()->copy() : shared->copy();
            layer->setVLDScale(shared->copy(), *own, false);
        }
    }
    if (undo) {
        undo->endUndoGrouping();
        undo->setActionName(localizedAppString("Change independent layers"));
    }
}

// Stores the layer's name, not the layer itself, so a later rename or removal leaves a name
// without a match; syncPanel then drops it.
void VLDScalePanel::targetLayerAction(std::string_view title) {
    VLDDocument* document = inspectingDocument();
    if (!document || title == localizedAppString(kNotApplicable))
        return;
    swapTargetLayerName(std::string(title), document->scalePanelInspectingLayerName());
    nameUndo("Change scale layer");
}

void VLDScalePanel::swapTargetLayerName(std::optional<std::string> name, std::optional<std::string> oldName) {
    if (VLDDocument* document = inspectingDocument())
        swapScaleLayerName(*document, std::move(name), std::move(oldName));
}

void VLDScalePanel::helpScaleAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

void VLDScalePanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    // The drawing's active-layer scale, not the inspected layer's, stands for the drawing.
    VLDDocument* document = inspectingDocument();
    VLDLayer* active = document ? document->activeLayer() : nullptr;
    const Ref<VLDScale> current = active && active->vldScale() ? active->vldScale() : defaultPanelTarget();
    // A permanent click also writes the settings to the user defaults under kDefaultScaleKey. A
    // plain click changes just the shared default in memory.
    if (isPermanentDefaultClick(optionFlags))
        platform::UserDefaults::standardUserDefaults().setObject(current->propertyListRepresentation(),
                                                                 kDefaultScaleKey);
    loadDefaultPanelTarget(current.get());
    queueSyncPanel();
}

void VLDScalePanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // Removed before the read that follows, so a permanent click finds no stored settings and ends
    // with the scale from defaultDefault.
    if (isPermanentDefaultClick(optionFlags))
        defaults.removeObjectForKey(kDefaultScaleKey);
    const Ref<VLDScale> stored = defaultDefault();
    // Stored settings are loaded over a scale fresh from defaultDefault. A missing entry, or one
    // that is not a dictionary, leaves that scale as it is.
    if (const platform::PlistValue list = defaults.objectForKey(kDefaultScaleKey); list.isDictionary())
        stored->loadPropertyListRepresentation(list);
    loadDefaultPanelTarget(stored.get());
    queueSyncPanel();
}
