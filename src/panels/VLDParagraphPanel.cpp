/*
 * Edits the paragraph attributes of the selected graphics or, with none selected, of the default
 * paragraph for new text. Most numeric actions convert the typed value to points, change a copy of
 * the panel's target and hand it to applyParagraph, which stores it and queues a refresh. Padding
 * and alignment take their own routes, since padding is set as a separate number and alignment
 * goes through the document view's text commands. The refresh, syncPanel, reads the lead graphic
 * or the default again and rebuilds the whole state the window shows.
 */
#include "panels/VLDParagraphPanel.h"

#include "attributes/VLDParagraph.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/TextPanelCommands.h"
#include "document/VLDDocument.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDTextTarget.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDParagraphMini.h"
#include "preferences/VLDAppHooks.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::Ref;

namespace {

// The sliders' ranges, in points.
constexpr double kLineSpacingMin = -15;
// These ranges bound only the sliders. A typed value may lie outside them, since changeParagraph
// clamps to the wider purpose of kTypedLengthLimit instead.
constexpr double kLineSpacingMax = 40;
constexpr double kSpacingMin = -5;
constexpr double kSpacingMax = 60;
constexpr double kIndentMax = 40;

// Read, write and copy functions that let the generic applyObject handle paragraphs as plain
// objects. The casts are unchecked, so these accessors may be used only with VLDParagraph values.
const VLDGraphicPanel::CopiedValueAccessors& paragraphAccessors() {
    static const VLDGraphicPanel::CopiedValueAccessors accessors{
        [](VLDGraphic& g) -> Ref<const platform::Object> { return g.graphicParagraph(); },
        [](VLDGraphic& g, const Ref<const platform::Object>& v) {
            g.setRespectingTabsGraphicParagraph(
                Ref<const VLDParagraph>::retaining(static_cast<const VLDParagraph*>(v.get())));
        },
        [](const platform::Object& v) -> Ref<const platform::Object> {
            return static_cast<const VLDParagraph&>(v).copy();
        }};
    return accessors;
}

// The padding travels as a number object, as the settings tables keep it.
class PaddingNumber : public platform::Object {
public:
    explicit PaddingNumber(double points) : value(points) {}
    double value;
};

const VLDGraphicPanel::CopiedValueAccessors& paddingAccessors() {
    static const VLDGraphicPanel::CopiedValueAccessors accessors{
        [](VLDGraphic& g) -> Ref<const platform::Object> {
            // A graphic without a padding of its own yields null here, not a zero.
            const std::optional<double> padding = g.lineFragmentPaddingNumber();
            return padding ? platform::make<PaddingNumber>(*padding) : nullptr;
        },
        [](VLDGraphic& g, const Ref<const platform::Object>& v) {
            g.setLineFragmentPaddingWithNumber(static_cast<const PaddingNumber&>(*v).value);
        },
        [](const platform::Object& v) -> Ref<const platform::Object> {
            return platform::make<PaddingNumber>(static_cast<const PaddingNumber&>(v).value);
        }};
    return accessors;
}

} // namespace

VLDParagraphPanel& VLDParagraphPanel::sharedPanelController() {
    return sharedPanelInstance<VLDParagraphPanel>();
}

// Reads the recorded form on every call, so a switch of form is followed the next time a caller
// asks. Callers should not hold on to the result across such a switch.
VLDParagraphPanel& VLDParagraphPanel::formController() {
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kParagraphPanel).form == kPanelFormMini)
        return VLDParagraphMini::sharedPanelController();
    return sharedPanelController();
}

VLDPanel* VLDParagraphPanel::otherController() const {
    return &VLDParagraphMini::sharedPanelController();
}

void VLDParagraphPanel::registerForm() {
    recordPanelForm("paragraphPanelForm");
}

bool VLDParagraphPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

// Formatters are synced last so that they take up the units and flags set just before.
VLDParagraphPanel::VLDParagraphPanel() {
    VLDFineScale& scale = *fineScale();
    useLocaleLengthUnits(2, 1);
    scale.setPercentUsed(false);
    scale.setAngleUsed(false);
    scale.syncFormatters();
}

std::string VLDParagraphPanel::panelNameForMenu() const {
    return localizedAppString("Form");
}

std::string_view VLDParagraphPanel::userDefaultKey() const {
    return kParagraphDefaultsKey;
}

bool VLDParagraphPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsParagraph();
}

Ref<const VLDParagraph> VLDParagraphPanel::defaultPanelTarget() const {
    return defaultParagraph();
}

// Stores a copy, so later changes to the caller's paragraph can't reach the default.
void VLDParagraphPanel::loadDefaultPanelTarget(const Ref<const VLDParagraph>& paragraph) {
    if (paragraph)
        defaultParagraphSlot().set(paragraph->copy());
}

Ref<const VLDParagraph> VLDParagraphPanel::defaultDefault() {
    return VLDParagraph::initDefaultDefault();
}

// Null when there is no target or it is not a paragraph; the actions then start from the default
// paragraph.
Ref<const VLDParagraph> VLDParagraphPanel::paragraphPanelTarget() const {
    return Ref<const VLDParagraph>::retaining(dynamic_cast<const VLDParagraph*>(panelTarget().get()));
}

// Each graphic receives the whole paragraph, not just the attribute that changed. After an edit to
// a mixed selection, the other attributes set this way match the panel's target too.
void VLDParagraphPanel::applyParagraph(const Ref<const VLDParagraph>& paragraph) {
    if (!paragraph)
        return;
    const Graphics graphics = graphicsForProcessing();
    for (const Ref<VLDGraphic>& graphic : graphics)
        applyObject(paragraph, graphic, paragraphAccessors());
    // The target is read back from the default after storing, so the panel holds the stored
    // paragraph and not the caller's object.
    if (graphics.empty()) {
        loadDefaultPanelTarget(paragraph);
        setPanelTarget(defaultPanelTarget());
    } else {
        setPanelTarget(paragraph);
    }
    // Before the window has loaded there are no controls to refresh.
    if (windowHasLoaded())
        queueSyncPanel();
}

// Shared path of the indent and spacing actions: set is the paragraph setter to call, and points
// is already converted from the panel's units.
void VLDParagraphPanel::changeParagraph(void (VLDParagraph::*set)(double), double points,
                                        std::string_view undoName) {
    // Needed ahead of the clamp, which would let a NaN through.
    if (!std::isfinite(points))
        return;
    points = std::clamp(points, -kTypedLengthLimit, kTypedLengthLimit);
    const Ref<const VLDParagraph> target = paragraphPanelTarget();
    // Works on a copy because the target may be the very paragraph a graphic or the default holds;
    // changing it in place would bypass applyParagraph.
    const Ref<VLDParagraph> changed = target ? target->copy() : defaultParagraph()->copy();
    ((*changed).*set)(points);
    applyParagraph(changed);
    // The name is set after the change so that it labels the undo step just registered.
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(undoName));
    // Runs the queued refresh now, so the controls show the applied value when the action returns.
    flushDeferredPanelSync();
}

// The sign is dropped, so typing -12 gives the same indent as 12.
void VLDParagraphPanel::firstLineHeadIndentFloatAction(double value) {
    changeParagraph(&VLDParagraph::setFirstLineHeadIndent, scaleFromTargetUnits(std::fabs(value)),
                    "Change First Indent");
}

void VLDParagraphPanel::headIndentFloatAction(double value) {
    changeParagraph(&VLDParagraph::setHeadIndent, scaleFromTargetUnits(std::fabs(value)),
                    "Change Body Indent");
}

// Drops the typed sign and then negates: with the panel in points, both 36 and -36 are stored as
// -36, which syncPanel shows as 36. A typed 0 may be stored as negative zero, which syncPanel
// shows as plain 0.
void VLDParagraphPanel::tailIndentFloatAction(double value) {
    changeParagraph(&VLDParagraph::setTailIndent, -scaleFromTargetUnits(std::fabs(value)),
                    "Change Right Indent");
}

// Keeps the sign, as negative spacing is within the slider's range.
void VLDParagraphPanel::paragraphSpacingAction(double value) {
    changeParagraph(&VLDParagraph::setParagraphSpacing, scaleFromTargetUnits(value), "Change Below Spacing");
}

void VLDParagraphPanel::paragraphSpacingBeforeAction(double value) {
    changeParagraph(&VLDParagraph::setParagraphSpacingBefore, scaleFromTargetUnits(value),
                    "Change Above Spacing");
}

void VLDParagraphPanel::lineSpacingAction(double value) {
    changeParagraph(&VLDParagraph::setLineSpacing, scaleFromTargetUnits(value), "Change Line Spacing");
}

// Differs from changeParagraph in that graphics receive only the padding number, so each keeps its
// other paragraph attributes. The changed paragraph serves as the new default or as the panel's
// target.
void VLDParagraphPanel::paddingAction(double value) {
    const Ref<const VLDParagraph> target = paragraphPanelTarget();
    const Ref<VLDParagraph> changed = target ? target->copy() : defaultParagraph()->copy();
    const std::optional<double> typed = typedLengthFromTargetUnits(value);
    // A value that can't be turned into a length ends the action before anything is stored.
    if (!typed)
        return;
    const double points = *typed;
    changed->setLineFragmentPadding(points);
    const Graphics graphics = graphicsForProcessing();
    if (graphics.empty()) {
        loadDefaultPanelTarget(changed);
        setPanelTarget(defaultPanelTarget());
    } else {
        const Ref<const platform::Object> padding = platform::make<PaddingNumber>(points);
        for (const Ref<VLDGraphic>& graphic : graphics)
            applyObject(padding, graphic, paddingAccessors());
        setPanelTarget(changed);
    }
    if (windowHasLoaded())
        queueSyncPanel();
}

void VLDParagraphPanel::textAlignementPopupAction(std::string_view title) {
    const std::uint32_t code = VLDParagraph::textAlignmentFromString(title, true);
    // With a selection, the change is made by the view's text command, and the default paragraph
    // is left alone even if there is no document view.
    if (leadGraphic()) {
        if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView()))
            TextPanelCommands(*view).callParagraphAlign(static_cast<std::int32_t>(code));
        queueSyncPanel();
        return;
    }
    // No selection: the default is replaced by a changed copy, and the panel refreshes at once
    // instead of through the queue.
    const Ref<VLDParagraph> changed = defaultParagraph()->copy();
    changed->setVLDTextAlignment(code);
    defaultParagraphSlot().set(changed);
    syncPanel();
}

void VLDParagraphPanel::flowParagraphAction() {
    if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView())) {
        TextPanelCommands(*view).flowAroundAction();
        queueSyncPanel();
    }
}

void VLDParagraphPanel::paragraphHelpAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

// Without application hooks, flow-around reads as off.
bool VLDParagraphPanel::appFlowAround() {
    const VLDAppHooks* app = appHooks();
    return app && app->flowAround();
}

void VLDParagraphPanel::setAppFlowAround(bool flow) {
    if (VLDAppHooks* app = appHooks())
        app->setFlowAround(flow);
}

void VLDParagraphPanel::useCurrentForNewItemsButtonAction(
    std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    // Stays null with nothing selected, and useCurrentForNewItems is still called.
    Ref<const VLDParagraph> current = lead ? Ref<const VLDParagraph>(lead->graphicParagraph()) : nullptr;
    useCurrentForNewItems(defaultParagraphSlot(), kParagraphDefaultsKey, current,
                          isPermanentDefaultClick(optionFlags));
    // Without flags only the paragraph default is handled; flow-around for new text stays as it
    // is.
    if (!optionFlags)
        return;
    const bool flow = lead && lead->flowAround();
    setAppFlowAround(flow);
    // Only a permanent click records the flag. Off is recorded as an empty value, which reads back
    // as off because only the string "YES" counts as on.
    if (VLDAppHooks* app = appHooks(); app && isPermanentDefaultClick(optionFlags))
        app->recordAppState(flow ? platform::PlistValue::string("YES") : platform::PlistValue(),
                            kFlowAroundStateKey);
}

void VLDParagraphPanel::useDefaultForNewItemsButtonAction(
    std::optional<platform::ModifierFlags> optionFlags) {
    // A permanent click clears the recorded flag and turns flow-around off; a plain click restores
    // what was recorded. Without flags neither happens.
    if (optionFlags) {
        if (isPermanentDefaultClick(optionFlags)) {
            if (VLDAppHooks* app = appHooks())
                app->recordAppState(platform::PlistValue(), kFlowAroundStateKey);
            setAppFlowAround(false);
        } else {
            const VLDAppHooks* app = appHooks();
            const platform::PlistValue stored =
                app ? app->appStateObjectForKey(kFlowAroundStateKey) : platform::PlistValue();
            setAppFlowAround(stored.isString() && stored.stringValue() == "YES");
        }
    }
    useStoredDefaultForNewItems(defaultParagraphSlot(), kParagraphDefaultsKey,
                                isPermanentDefaultClick(optionFlags));
    // Clearing the selection lets the queued refresh show the default just restored instead of a
    // graphic's paragraph.
    if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView()))
        view->clearSelectionAction();
    queueSyncPanel();
}

void VLDParagraphPanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultParagraphSlot(), kParagraphDefaultsKey);
}

void VLDParagraphPanel::syncPanel() {
    const Ref<VLDGraphic> lead = leadGraphic();
    fineScale()->syncFormatters();
    // Held until the last line of the method. An early return added in between would leave syncing
    // held off.
    setHoldoffSync(true);
    Ref<const VLDParagraph> target;
    VLDParagraphPanelState shown;
    if (lead) {
        shown.flow = lead->flowAround();
        target = lead->graphicParagraph();
    } else {
        shown.flow = appFlowAround();
    }
    // Covers both no selection and a lead graphic that has no paragraph of its own.
    if (!target)
        target = defaultPanelTarget();
    // The graphic's own padding wins over the paragraph's: with 5 on the graphic and 0 in the
    // paragraph, 5 is shown.
    const double padding = lead && lead->lineFragmentPaddingNumber() ? *lead->lineFragmentPaddingNumber()
                                                                     : target->lineFragmentPadding();
    setPanelTarget(target);

    // The paragraph's alignment is only a starting value; a text target that accepts paragraph
    // alignment replaces it with its own.
    std::int64_t alignment = target->vldTextAlignment();
    if (lead && lead->textTargetInterface() && lead->textTargetInterface()->acceptsParagraphAlignment())
        alignment = lead->textTargetInterface()->paragraphAlignment();
    // With no alignment, or a code without a listed name, alignmentItem stays empty and the pop-up
    // keeps its item.
    if (alignment != kNoParagraphAlignment && alignment >= 0) {
        const std::optional<std::string> name =
            VLDParagraph::textAlignmentName(static_cast<std::uint32_t>(alignment), true);
        const std::vector<std::string>& names = VLDParagraph::textAlignmentNameStrings();
        const auto found = name ? std::find(names.begin(), names.end(), *name) : names.end();
        if (found != names.end())
            shown.alignmentItem = static_cast<std::size_t>(found - names.begin());
    }
    // Converts the range along with the value, so slider and number share one unit: in plain
    // millimetres, the 40 point indent limit becomes about 14.1. The value is not clamped to the
    // range.
    const auto length = [this](double points, double minimum, double maximum) {
        return VLDParagraphPanelState::Length{scaleToTargetUnits(points), scaleToTargetUnits(minimum),
                                              scaleToTargetUnits(maximum)};
    };
    shown.lineSpacing = length(target->lineSpacing(), kLineSpacingMin, kLineSpacingMax);
    shown.spaceAbove = length(target->paragraphSpacingBefore(), kSpacingMin, kSpacingMax);
    shown.spaceBelow = length(target->paragraphSpacing(), kSpacingMin, kSpacingMax);
    // Stored negative, shown positive.
    shown.rightIndent = length(target->tailIndent() == 0 ? 0 : -target->tailIndent(), 0, kIndentMax);
    shown.firstIndent = length(target->firstLineHeadIndent(), 0, kIndentMax);
    shown.bodyIndent = length(target->headIndent(), 0, kIndentMax);
    shown.padding = scaleToTargetUnits(padding);
    if (shown.flow)
        shown.selectedItemImage = kFlowImageName;
    shown.unitName = fineScale()->unitsFineScale()->abbreviation().value_or(std::string());
    shown.precision = static_cast<int>(fineScale()->precisionFineScale());
    // Replaced in one step once everything is computed, and before the window is told, so controls
    // reading panelState see the new values.
    state = std::move(shown);
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}
