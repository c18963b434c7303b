/*
 * Lets the user edit a wall spec one setting at a time, either on the selected walls or on the
 * default for new walls. An action turns a title or number into a field value and passes it with a
 * member pointer to applyWallSpecParameter, which picks the target, records undo and queues a
 * refresh. syncPanel runs the other way and fills the panel state from the lead wall's spec or the
 * default. Specs are replaced by changed copies, and lengths are stored in native units but typed
 * and shown in those of the resolved layer.
 */
#include "panels/VLDWallSpecPanel.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicLayer.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDWallMini.h"
#include "preferences/VLDAppHooks.h"
#include "shapes/VLDWallPath.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::Ref;
using WallSettings = VLDWallSpec::Settings;

namespace {

constexpr std::string_view kWallsFormKey = "wallsPanelForm";

// Null for a graphic that is not a wall, so callers must test the result.
VLDWallPath* wallOf(VLDGraphic& graphic) {
    return dynamic_cast<VLDWallPath*>(&graphic);
}

// A spec that carries one setting to the walls: the parameter of the graphic panel's parameter change.
template <typename Field> Ref<const platform::Object> carrierWith(Field WallSettings::*field, Field value) {
    // The carrier's other settings stay at factory values and do not matter: the accessors below
    // take only the one field from it.
    Ref<VLDWallSpec> carrier = VLDWallSpec::initDefaultDefault();
    WallSettings settings = carrier->settings();
    settings.*field = value;
    carrier->setSettings(settings);
    return carrier;
}

// How one setting of a wall's spec is read and changed: the wall's spec is copied, the setting taken
// from the carrier, and the copy installed through the wall's check of its mated ends.
template <typename Field>
VLDGraphicPanel::ParameterAccessors wallParameterAccessors(Field WallSettings::*field) {
    // Merging a single field lets walls that differ keep their differences. Setting the miter
    // limit to 12 on walls 4 and 6 thick gives both a limit of 12 and leaves the thicknesses at 4
    // and 6; installing the carrier itself would reset the rest to factory values.
    return {
        [](VLDGraphic& g) -> Ref<const platform::Object> {
            VLDWallPath* wall = wallOf(g);
            return wall ? Ref<const platform::Object>(wall->wallSpec()) : nullptr;
        },
        [](VLDGraphic& g, const Ref<const platform::Object>& value) {
            const auto* spec = dynamic_cast<const VLDWallSpec*>(value.get());
            if (VLDWallPath* wall = wallOf(g); wall && spec)
                wall->setAndCheckEndsWithWallSpec(spec->copy());
        },
        [](const platform::Object& value) -> Ref<const platform::Object> {
            return static_cast<const VLDWallSpec&>(value).copy();
        },
        [field](const platform::Object& value,
                const Ref<const platform::Object>& parameter) -> Ref<const platform::Object> {
            // The casts are unchecked: value and parameter must both be wall specs, as those from
            // the reader above and from carrierWith are. The spec passed in is left unchanged.
            Ref<VLDWallSpec> changed = static_cast<const VLDWallSpec&>(value).copy();
            WallSettings settings = changed->settings();
            settings.*field = static_cast<const VLDWallSpec&>(*parameter).settings().*field;
            changed->setSettings(settings);
            return changed;
        },
    };
}

std::string cornerName(std::int32_t code) {
    return VLDWallSpec::WallCornerShapeName(code, true).value_or(std::string());
}

std::string matchName(std::int32_t code) {
    return VLDWallSpec::wallMatchStyleName(code, true).value_or(std::string());
}

} // namespace

VLDWallSpecPanel& VLDWallSpecPanel::sharedPanelController() {
    return sharedPanelInstance<VLDWallSpecPanel>();
}

// The compact form derives from the full one, so callers can drive either through this reference.
// A recorded form other than the mini one gives the full panel.
VLDWallSpecPanel& VLDWallSpecPanel::formController() {
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kWallsPanel).form == kPanelFormMini)
        return VLDWallMini::sharedPanelController();
    return sharedPanelController();
}

VLDWallSpecPanel::VLDWallSpecPanel() {
    useLocaleLengthUnits(2, 1);
    VLDFineScale& scale = *fineScale();
    scale.setAngleUsed(false);
    scale.setPrecisionUsed(false);
    scale.setPercentUsed(false);
    scale.syncFormatters();
}

VLDWallSpecPanel::~VLDWallSpecPanel() = default;

bool VLDWallSpecPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsWallSpec();
}

std::string VLDWallSpecPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

VLDPanel* VLDWallSpecPanel::otherController() const {
    return &VLDWallMini::sharedPanelController();
}

void VLDWallSpecPanel::registerForm() {
    recordPanelForm(kWallsFormKey);
}

void VLDWallSpecPanel::loadDefaultPanelTarget(const Ref<const VLDWallSpec>& spec) {
    if (!spec)
        return;
    // The default is replaced, not edited in place, so a holder of the old one sees no change, and
    // spec itself is not kept. Unlike setDefaultParameter, this records no undo and queues no
    // refresh.
    Ref<VLDWallSpec> loaded = defaultWallSpec()->copy();
    copyWallSpecSettings(*loaded, *spec);
    defaultWallSpecSlot().set(Ref<const VLDWallSpec>(loaded));
}

void VLDWallSpecPanel::setPanelTabSelection(std::uint64_t index) {
    // Indexes 0 and 1 are kept; 2 or more becomes kNotFound.
    tabIndex = index <= 1 ? index : kNotFound;
    if (window())
        window()->controlsDidChange();
}

void VLDWallSpecPanel::tabViewDidSelectTabViewItem(std::uint64_t index) {
    tabIndex = index <= 1 ? index : kNotFound;
    queueSyncPanel();
}

const GraphicLayer& VLDWallSpecPanel::resolvedLayer(const VLDGraphic* lead) const {
    if (lead && lead->graphicLayer())
        return *lead->graphicLayer();
    if (const VLDDocument* document = inspectingDocument(); document && document->activeLayer())
        return *document->activeLayer();
    // Made on first need and kept by the panel, so that the reference returned stays valid after
    // the call.
    if (!dummyLayer)
        dummyLayer = platform::make<VLDLayer>();
    return *dummyLayer;
}

template <typename Field>
void VLDWallSpecPanel::setDefaultParameter(Field WallSettings::*field, Field value) {
    const Ref<const VLDWallSpec> current = defaultWallSpec();
    const Field old = current->settings().*field;
    // Undo calls this method again with the old value, and that call registers the value it
    // replaces, which gives redo. For a default going from 4 to 6, undo sets 4 and registers 6.
    // Only the one field is put back, so the default's other settings stay as they are at that
    // moment.
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this, [this, field, old] { setDefaultParameter(field, old); });
    Ref<VLDWallSpec> changed = current->copy();
    WallSettings settings = changed->settings();
    settings.*field = value;
    changed->setSettings(settings);
    defaultWallSpecSlot().set(Ref<const VLDWallSpec>(changed));
    if (windowHasLoaded())
        queueSyncPanel();
}

template <typename Field>
void VLDWallSpecPanel::applyWallSpecParameter(Field WallSettings::*field, Field value,
                                              std::string_view undoName, bool flush) {
    // May be null: the change is then still made, but without a group or a name.
    platform::UndoManager* undo = undoManager();
    if (!leadGraphic()) {
        setDefaultParameter(field, value);
    } else {
        // Every wall's change is one step of the user's.
        if (undo)
            undo->beginUndoGrouping();
        const Ref<const platform::Object> carrier = carrierWith(field, value);
        const ParameterAccessors accessors = wallParameterAccessors(field);
        for (const Ref<VLDGraphic>& graphic : graphicsForProcessing())
            applyParameter(carrier, graphic, accessors);
        if (undo)
            undo->endUndoGrouping();
        if (windowHasLoaded())
            queueSyncPanel();
    }
    if (undo)
        undo->setActionName(localizedAppString(undoName));
    // The numeric edits ask for this: a value may have been limited, and the field should show at
    // once what was stored, such as 30 for a typed 45.
    if (flush)
        flushDeferredPanelSync();
}

// Both kinds of thickness entry end here, in native units. The sign is dropped before the upper
// limit is applied, so -3 becomes 3 and a large negative entry is limited too. The finite test
// must come first, since NaN would pass through std::min and reach the spec.
void VLDWallSpecPanel::applyThickness(double native) {
    if (!std::isfinite(native))
        return;
    const double thickness = std::min(std::fabs(native), VLDWallSpec::kMaxWallThickness);
    applyWallSpecParameter(&WallSettings::wallThickness, thickness, "Change Wall Thickness", true);
}

void VLDWallSpecPanel::wallThicknessAction(std::string_view entry) {
    // Text with no number in it (blank, or letters alone) would read as zero: it changes nothing, and the
    // field shows the thickness again.
    if (!entryHasDigit(entry)) {
        syncPanel();
        return;
    }
    // The number is read in the layer's units, or in points if it has none, just as syncPanel
    // shows it, and then converted. The limit in applyThickness therefore applies to the native
    // length, not to the number typed.
    const GraphicLayer& layer = resolvedLayer(leadGraphic().get());
    const VLDUnits* units = layer.layerUnits();
    const double typed = lengthValueFromEntry(entry, units ? *units : *VLDUnits::points());
    applyThickness(layer.nativeLengthFromDocLength(typed));
}

void VLDWallSpecPanel::wallThicknessAction(double entry) {
    if (!std::isfinite(entry))
        return;
    applyThickness(resolvedLayer(leadGraphic().get()).nativeLengthFromDocLength(entry));
}

// Titles are read back with the same flag that matchName passes when it produces them, so a title
// taken from the panel state finds its style again.
void VLDWallSpecPanel::startWallMatchAction(std::string_view title) {
    applyWallSpecParameter(&WallSettings::startWallJoinStyle,
                           VLDWallSpec::wallMatchStyleFromString(title, true), "Change Start Wall Geometry",
                           false);
}

void VLDWallSpecPanel::endWallMatchAction(std::string_view title) {
    applyWallSpecParameter(&WallSettings::endWallJoinStyle,
                           VLDWallSpec::wallMatchStyleFromString(title, true), "Change End Wall Geometry",
                           false);
}

void VLDWallSpecPanel::nodesWallMatchAction(std::string_view title) {
    applyWallSpecParameter(&WallSettings::nodesWallJoinStyle,
                           VLDWallSpec::wallMatchStyleFromString(title, true),
                           "Change Wall Geometry of Nodes", false);
}

void VLDWallSpecPanel::miterLimitAction(double entry) {
    if (!std::isfinite(entry))
        return;
    // Rounded down before it is limited: 4.7 gives 4, 0.5 gives 0 and then 1, and 45 gives 30. NaN
    // has to be refused above, as floor and clamp would let it through.
    const double limit = std::clamp(std::floor(entry), kMinMiterLimit, kMaxMiterLimit);
    applyWallSpecParameter(&WallSettings::miterLimit, limit, "Change Wall Miter Limit", true);
}

void VLDWallSpecPanel::dimensionWallAction(std::string_view title) {
    applyWallSpecParameter(&WallSettings::wallDimension, VLDWallSpec::wallDimensionFromString(title, true),
                           "Change Wall Dimension", false);
}

void VLDWallSpecPanel::autoMateAction(bool on) {
    applyWallSpecParameter(&WallSettings::autoMate, on, "Change Wall Auto-Mate", false);
}

// In the names the user reads, left corners are the outside ones and right corners the inside
// ones.
void VLDWallSpecPanel::startLeftWallMateAction(std::string_view title) {
    applyWallSpecParameter(&WallSettings::startLeftWallCornerShape,
                           VLDWallSpec::WallCornerShapeFromString(title, true),
                           "Change Start Outside Wall-Mate", false);
}

void VLDWallSpecPanel::endLeftWallMateAction(std::string_view title) {
    applyWallSpecParameter(&WallSettings::endLeftWallCornerShape,
                           VLDWallSpec::WallCornerShapeFromString(title, true),
                           "Change End Outside Wall-Mate", false);
}

void VLDWallSpecPanel::endRightWallMateAction(std::string_view title) {
    applyWallSpecParameter(&WallSettings::endRightWallCornerShape,
                           VLDWallSpec::WallCornerShapeFromString(title, true), "Change End Inside Wall-Mate",
                           false);
}

void VLDWallSpecPanel::startRightWallMateAction(std::string_view title) {
    applyWallSpecParameter(&WallSettings::startRightWallCornerShape,
                           VLDWallSpec::WallCornerShapeFromString(title, true),
                           "Change Start Inside Wall-Mate", false);
}

void VLDWallSpecPanel::syncPanel() {
    fineScale()->syncFormatters();
    setHoldoffSync(true);
    const Ref<VLDGraphic> lead = leadGraphic();
    VLDWallPath* wall = lead ? wallOf(*lead) : nullptr;
    const Ref<const VLDWallSpec> shown =
        wall ? Ref<const VLDWallSpec>(wall->wallSpec()) : defaultPanelTarget();
    setPanelTarget(shown);
    const WallSettings& s = shown->settings();
    const GraphicLayer& layer = resolvedLayer(lead.get());

    state.autoMate = s.autoMate;
    state.matedStartText = localizedAppString(s.startMated ? "Joined Start" : "Free Start");
    state.matedEndText = localizedAppString(s.endMated ? "Joined End" : "Free End");
    // The inverse of the conversion in wallThicknessAction, through the same choice of layer, so
    // entering the shown number again keeps the thickness apart from rounding.
    state.wallThickness = layer.docLengthFromNativeLength(s.wallThickness);
    const VLDUnits* units = layer.layerUnits();
    state.thicknessUnitName =
        (units ? units->abbreviation() : VLDUnits::points()->abbreviation()).value_or(std::string());
    // The slider ends at 25 but a typed limit may reach 30, so miterLimit can lie beyond
    // miterSliderMax.
    state.miterSliderMin = kMinMiterLimit;
    state.miterSliderMax = kMiterSliderMax;
    state.miterLimit = s.miterLimit;
    state.startMatch = matchName(s.startWallJoinStyle);
    state.endMatch = matchName(s.endWallJoinStyle);
    state.nodesMatch = matchName(s.nodesWallJoinStyle);
    state.startLeftCorner = cornerName(s.startLeftWallCornerShape);
    state.endLeftCorner = cornerName(s.endLeftWallCornerShape);
    state.startRightCorner = cornerName(s.startRightWallCornerShape);
    state.endRightCorner = cornerName(s.endRightWallCornerShape);
    state.dimension = VLDWallSpec::wallDimensionName(s.wallDimension, true).value_or(std::string());
    // With the start joined and the end free, the start's match and the end's corners are enabled,
    // while the end's match and the start's corners are not. A wall that does not accept end joins
    // has both end matches disabled, even when it is mated.
    if (wall) {
        // A mated end takes its join from the spec and its corners from the mate; a free end the reverse.
        state.startMatchEnabled = wall->acceptsEndsWallJoinStyle() && s.startMated;
        state.endMatchEnabled = wall->acceptsEndsWallJoinStyle() && s.endMated;
        state.nodesMatchEnabled = wall->acceptsNodesWallJoinStyle();
        state.startCornersEnabled = !s.startMated;
        state.endCornersEnabled = !s.endMated;
    } else {
        // There is no wall whose mates could rule a setting out, so the default can be edited in
        // full.
        state.startMatchEnabled = state.endMatchEnabled = state.nodesMatchEnabled = true;
        state.startCornersEnabled = state.endCornersEnabled = true;
    }
    if (window())
        window()->controlsDidChange();
    // Left set, the inspected drawing view would keep colouring the selection itself while this panel
    // shows.
    setHoldoffSync(false);
}

void VLDWallSpecPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    VLDWallPath* wall = lead ? wallOf(*lead) : nullptr;
    Ref<const VLDWallSpec> current;
    if (wall) {
        // The wall keeps its mates; the default for new walls has none.
        Ref<VLDWallSpec> unmated = wall->wallSpec()->copy();
        clearWallSpecMates(*unmated);
        current = unmated;
    } else {
        current = defaultWallSpec();
    }
    useCurrentForNewItems(defaultWallSpecSlot(), kWallSpecDefaultsKey, current,
                          isPermanentDefaultClick(optionFlags));
}

void VLDWallSpecPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultWallSpecSlot(), kWallSpecDefaultsKey,
                                isPermanentDefaultClick(optionFlags));
    // The default may be the very spec the panel is showing, so the controls have to be filled
    // again.
    queueSyncPanel();
}
