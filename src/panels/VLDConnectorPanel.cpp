/*
 * Shows the settings of the lead connector, or the defaults for new ones, and applies the user's
 * changes to the connectors being processed. An action goes through changeSpec, which edits a copy
 * of the shown spec and passes it to applyConnectorSpec; that updates the graphics or, when there
 * are none, the default. A queued sync then fills `state` from the spec that now applies. Specs
 * are copied at each of these steps, so an edit does not reach a connector before it is applied.
 */
#include "panels/VLDConnectorPanel.h"

#include "annotations/VLDConnector.h"
#include "annotations/VLDOrthConnector.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "panels/VLDPanelDefaults.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/NumberFormatter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Ref;

namespace {

// The connector's own spec goes in and out as a copy, so an undo puts back exactly what was there.
const VLDGraphicPanel::CopiedValueAccessors& specAccessors() {
    // Holds, in order, how to read a spec from a graphic, how to set one, and how to copy one.
    // Reading gives null for a graphic that is no connector, and setting ignores it. Setting
    // copies again, so several connectors given the same value do not share one object. The last
    // function casts without a check and must be given nothing but connector specs.
    static const VLDGraphicPanel::CopiedValueAccessors accessors{
        [](VLDGraphic& g) -> Ref<const platform::Object> {
            const auto* connector = dynamic_cast<const VLDConnector*>(&g);
            return connector ? Ref<const platform::Object>(connector->connectorSpec().copy()) : nullptr;
        },
        [](VLDGraphic& g, const Ref<const platform::Object>& value) {
            auto* connector = dynamic_cast<VLDConnector*>(&g);
            const auto* spec = dynamic_cast<const VLDConnectorSpec*>(value.get());
            if (connector && spec)
                connector->setConnectorSpec(spec->copy());
        },
        [](const platform::Object& value) -> Ref<const platform::Object> {
            return static_cast<const VLDConnectorSpec&>(value).copy();
        },
    };
    return accessors;
}

// Leaves the field's enabled flag alone; syncPanel sets that separately.
void fill(VLDConnectorPanelState::Field& field, double value, double low, double high, std::string text) {
    field.value = value;
    field.low = low;
    field.high = high;
    field.text = std::move(text);
}

} // namespace

VLDConnectorPanel& VLDConnectorPanel::sharedPanelController() {
    return sharedPanelInstance<VLDConnectorPanel>();
}

bool VLDConnectorPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDConnectorPanel::VLDConnectorPanel() {
    useLocaleLengthUnits(2, 2);
    VLDFineScale& scale = *fineScale();
    // The panel shows lengths, so angles and percentages are switched off before the formatters
    // are brought up to date.
    scale.setAngleUsed(false);
    scale.setPercentUsed(false);
    scale.syncFormatters();
}

void VLDConnectorPanel::connectorHelpAction() const {
    openHelpAnchor(std::string(kHelpAnchor));
}

std::string VLDConnectorPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

bool VLDConnectorPanel::panelAccepts(const VLDGraphic& graphic) const {
    return dynamic_cast<const VLDConnector*>(&graphic) != nullptr;
}

void VLDConnectorPanel::loadDefaultPanelTarget(const Ref<const VLDConnectorSpec>& spec) {
    if (!spec)
        return;
    // Starts from a copy of the present default, so whatever the settings copy does not carry over
    // keeps its default value. The slot then gets a new object, and the old default is not
    // altered.
    Ref<VLDConnectorSpec> loaded = defaultConnectorSpec()->copy();
    copyConnectorSpecSettings(*loaded, *spec);
    defaultConnectorSpecSlot().set(Ref<const VLDConnectorSpec>(loaded));
}

// A lead graphic that is no connector counts like none: the default is shown.
Ref<const VLDConnectorSpec> VLDConnectorPanel::shownSpec() const {
    const Ref<VLDGraphic> lead = leadGraphic();
    if (const auto* connector = dynamic_cast<const VLDConnector*>(lead.get()))
        return connector->connectorSpec().copy();
    return defaultPanelTarget();
}

// Fills `state` from the shown spec and then tells the window. The formatters are synced first
// because the texts below are made with them, and the holdoff spans the whole update, so an early
// return added here would have to end it.
void VLDConnectorPanel::syncPanel() {
    const Ref<VLDGraphic> lead = leadGraphic();
    fineScale()->syncFormatters();
    setHoldoffSync(true);
    const Ref<const VLDConnectorSpec> spec = shownSpec();
    setPanelTarget(spec);
    const platform::NumberFormatter& lengths = panelTargetFormatter();

    // A dynamic distance is not a length: it is shown without unit conversion, with one decimal,
    // so 2.5 reads "2.5" or, with a decimal comma, "2,5". A fixed distance is converted to the
    // user's units together with its limits.
    if (spec->dynamicSnapDistance()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", spec->snapDistance());
        fill(state.range, spec->snapDistance(), kDynamicRangeLow, kDynamicRangeHigh,
             localizeDecimalSeparator(text));
    } else {
        const double range = scaleToTargetUnits(spec->snapDistance());
        fill(state.range, range, scaleToTargetUnits(kNativeLow), scaleToTargetUnits(kNativeHigh),
             lengths.stringFromNumber(range));
    }
    state.range.enabled = true;

    // A plain connector keeps the corner controls' last values, greyed.
    const auto* orthogonal = dynamic_cast<const VLDOrthConnector*>(lead.get());
    // With no lead graphic the defaults are being edited, and the corner controls stay usable.
    // Otherwise the lead must be an orthogonal connector that accepts a join.
    state.joinEnabled = !lead || (orthogonal && orthogonal->acceptsOrthogonalJoin());
    state.joinRadius.enabled = state.joinEnabled;
    if (state.joinEnabled) {
        const double radius = scaleToTargetUnits(spec->orthogonalJoinRadius());
        fill(state.joinRadius, radius, scaleToTargetUnits(kNativeLow), scaleToTargetUnits(kNativeHigh),
             lengths.stringFromNumber(radius));
        state.orthogonalJoin =
            VLDConnectorSpec::nameFromOrthogonalJoin(spec->orthogonalJoin(), true).value_or(std::string());
    }

    state.resolution = VLDConnectorSpec::nameFromConnectorResolution(spec->connectorResolution(), true)
                           .value_or(std::string());
    state.dynamicTarget = spec->dynamicSnapDistance();
    // Ends that catch only the centre have it whatever the flag says.
    state.connectCenterEnabled = spec->connectorResolution() != kConnectorResolutionCenter;
    state.connectCenter = state.connectCenterEnabled ? spec->connectCenter() : true;

    // The state is filled even before a window exists; there is just nothing to notify.
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

// With graphics to process the default is left alone; without any, the spec becomes the new
// default. The sync is queued in both cases.
void VLDConnectorPanel::applyConnectorSpec(const Ref<const VLDConnectorSpec>& spec) {
    if (!spec)
        return;
    const Graphics graphics = graphicsForProcessing();
    if (!graphics.empty()) {
        platform::UndoManager* undo = undoManager();
        // Every connector's change is one step of the user's.
        if (undo)
            undo->beginUndoGrouping();
        for (const Ref<VLDGraphic>& graphic : graphics)
            applyObject(spec, graphic, specAccessors());
        if (undo)
            undo->endUndoGrouping();
        // Set right away because the queued sync that would do it comes later.
        setPanelTarget(spec);
    } else {
        loadDefaultPanelTarget(spec);
    }
    queueSyncPanel();
}

// The copy starts from the lead's spec and is applied whole, so other connectors in the selection
// take over its remaining settings along with the changed one. The undo name is set last, when the
// group it describes has been closed.
void VLDConnectorPanel::changeSpec(const std::function<void(VLDConnectorSpec&)>& change,
                                   std::string_view undoName) {
    const Ref<VLDConnectorSpec> changed = shownSpec()->copy();
    change(*changed);
    applyConnectorSpec(changed);
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(undoName));
}

void VLDConnectorPanel::connectorRangeAction(double value) {
    // The same number means different things: a dynamic range is taken as it is, a fixed one is
    // converted back from the user's units.
    const bool dynamic = shownSpec()->dynamicSnapDistance();
    const double distance = dynamic ? value : scaleFromTargetUnits(value);
    // Checked before clamping, since clamping would let a value that is not a number through.
    // Finite values are held in range: -3 becomes 0.
    if (std::isfinite(distance)) {
        const double held = std::clamp(distance, 0.0, VLDConnectorSpec::kMaxSnapDistance);
        changeSpec([held](VLDConnectorSpec& s) { s.setSnapDistance(held); }, "Change Connector Range");
    }
    // The slider and the field agree while the user drags.
    flushDeferredPanelSync();
}

void VLDConnectorPanel::connectorResolutionPopupAction(std::string_view title) {
    // The title is translated back with the same second argument that syncPanel uses to make it;
    // the two must stay matched.
    const std::int32_t resolution = VLDConnectorSpec::connectorResolutionFromName(title, true);
    changeSpec([resolution](VLDConnectorSpec& s) { s.setConnectorResolution(resolution); },
               "Change Connector Resolution");
}

void VLDConnectorPanel::connectCenterAction(bool on) {
    changeSpec([on](VLDConnectorSpec& s) { s.setConnectCenter(on); }, "Change Connect Center");
}

void VLDConnectorPanel::orthogonalJoinPopupAction(std::string_view title) {
    const std::int32_t join = VLDConnectorSpec::orthogonalJoinFromName(title, true);
    changeSpec([join](VLDConnectorSpec& s) { s.setOrthogonalJoin(join); }, "Change Connector Corner Shape");
}

void VLDConnectorPanel::joinRadiusAction(double value) {
    // The radius is a length in either mode, so it is always converted, unlike the range.
    const double radius = scaleFromTargetUnits(value);
    if (std::isfinite(radius)) {
        const double held = std::clamp(radius, 0.0, VLDConnectorSpec::kMaxOrthogonalJoinRadius);
        changeSpec([held](VLDConnectorSpec& s) { s.setOrthogonalJoinRadius(held); },
                   "Change Connector Corner Radius");
    }
    flushDeferredPanelSync();
}

// The two modes measure the distance on different scales, so the old number is not carried over:
// the default of the new mode replaces it. Both settings change within one spec, which makes the
// switch a single undo step.
void VLDConnectorPanel::dynamicTargetAction(bool on) {
    changeSpec(
        [on](VLDConnectorSpec& s) {
            s.setDynamicSnapDistance(on);
            s.setSnapDistance(on ? VLDConnectorSpec::defaultDynamicTargetRange()
                                 : VLDConnectorSpec::defaultNativeTargetRange());
        },
        "Change Dynamic Target");
}

// Takes the spec on show, which is the lead connector's if there is one, as the default for new
// items. The modifier keys decide whether the click counts as permanent.
void VLDConnectorPanel::useCurrentForNewItemsButtonAction(
    std::optional<platform::ModifierFlags> optionFlags) {
    useCurrentForNewItems(defaultConnectorSpecSlot(), kConnectorSpecDefaultsKey, shownSpec(),
                          isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}

// Goes the other way and brings the stored default back into the slot. The sync matters when no
// connector is selected, as the panel is then showing that default.
void VLDConnectorPanel::useDefaultForNewItemsButtonAction(
    std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultConnectorSpecSlot(), kConnectorSpecDefaultsKey,
                                isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}
