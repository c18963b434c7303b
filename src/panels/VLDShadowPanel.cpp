/*
 * Shows and edits the shadow of the lead graphic, or of its annotation, and falls back to the
 * default shadow when there is none to show. A refresh copies that shadow into a state record in
 * display units. A control action converts its value back, changes a mutable copy of the shown
 * shadow and hands an immutable result to the base panel, which reaches the graphics through
 * putValue. The target recorded by the last refresh decides whether putValue writes the graphic's
 * own shadow or the annotation's. A list of named shadows, kept in a file, feeds a pop-up whose
 * positions are reset on each rebuild and matched again on each refresh.
 */
#include "panels/VLDShadowPanel.h"

#include "attributes/VLDNewGraphicDefaults.h"
#include "attributes/VLDShadow.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicAnnotation.h"
#include "model/VLDGroup.h"
#include "panels/VLDAttributePanelHooks.h"
#include "panels/VLDMiniFormRows.h"
#include "panels/VLDNamedListFiles.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDShadowMini.h"
#include "preferences/VLDAppHooks.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

using platform::Ref;

namespace {

// The getter and setter pair putValue uses to swap a graphic's own shadow; the annotation's shadow
// goes through a pair of lambdas there instead.
constexpr VLDGraphicPanel::Accessors<VLDShadow> kShadowAccessors{&VLDGraphic::graphicShadow,
                                                                 &VLDGraphic::setGraphicShadow};
// Unlocalized names, indexed 0 for the graphic and 1 for the annotation; shadowTargetName depends
// on this order.
constexpr std::string_view kTargetNames[] = {"Graphic", "Annotation"};
// Typed values this close to the present one change nothing: blur in points, fractions in percent,
// transform coefficients as they are.
constexpr double kBlurSameTolerance = 0.0001;
constexpr double kPercentSameTolerance = 0.01;
constexpr double kCoefficientSameTolerance = 0.001;
// Bounds of typed fractions.
constexpr double kMinBloomFraction = 0.05;
// As a fraction of 1, so the field accepts up to 500 percent.
constexpr double kMaxPivotRadiusFraction = 5;

// Returns a reference, so coefficientAction can both compare and overwrite an entry through it.
// Any index other than 0, 1 or 2 gives m22, which is why the caller clamps first.
double& coefficient(platform::AffineTransformStruct& matrix, int index) {
    switch (index) {
    case 0:
        return matrix.m11;
    case 1:
        return matrix.m12;
    case 2:
        return matrix.m21;
    default:
        return matrix.m22;
    }
}

} // namespace

VLDShadowPanel& VLDShadowPanel::sharedPanelController() {
    return sharedPanelInstance<VLDShadowPanel>();
}

// Picks the form by the stored panel record, not by which window is open; any form value other
// than the mini one gives the full form.
VLDShadowPanel& VLDShadowPanel::formController() {
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kShadowPanel).form == kPanelFormMini)
        return VLDShadowMini::sharedPanelController();
    return sharedPanelController();
}

VLDPanel* VLDShadowPanel::otherController() const {
    return &VLDShadowMini::sharedPanelController();
}

void VLDShadowPanel::registerForm() {
    recordPanelForm("shadowPanelForm");
}

bool VLDShadowPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

// The units, percent and angle settings are all made before syncFormatters runs, so the formatters
// are brought up to date once, with the complete setup.
VLDShadowPanel::VLDShadowPanel() {
    VLDFineScale& scale = *fineScale();
    useLocaleLengthUnits(2, 1);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(1);
    scale.setAngleUsed(true);
    scale.syncFormatters();
}

std::string VLDShadowPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDShadowPanel::userDefaultKey() const {
    return kShadowDefaultsKey;
}

bool VLDShadowPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsShadow();
}

Ref<const VLDShadow> VLDShadowPanel::defaultPanelTarget() const {
    return defaultShadow();
}

void VLDShadowPanel::loadDefaultPanelTarget(const Ref<const VLDShadow>& shadow) {
    defaultShadowSlot().set(shadow);
}

Ref<const VLDShadow> VLDShadowPanel::shadowPanelTarget() const {
    return shownValue<VLDShadow>();
}

// Any target other than the annotation's yields "Graphic", so an unknown value cannot index past
// the two names.
std::string VLDShadowPanel::shadowTargetName(std::int32_t target, bool localize) {
    const std::string_view name = kTargetNames[target == kShadowTargetAnnotation ? 1 : 0];
    return localize ? localizedAppString(name) : std::string(name);
}

// Compares with the annotation's name in the same form, localized or not, that the caller says it
// holds. Everything else, an empty or unknown title included, counts as the graphic.
std::int32_t VLDShadowPanel::shadowTargetFromString(std::string_view name, bool localize) {
    return name == shadowTargetName(kShadowTargetAnnotation, localize) ? kShadowTargetAnnotation
                                                                       : kShadowTargetGraphic;
}

// Chooses slider ends that contain the present value and leave room to move: 0.3 gives -1 to 1,
// 1.5 gives -2 to 2, -3 gives -5 to -1, and 7 gives 2 to 12. From a size of 2 up to 4 the range
// stays on the value's own side of zero; from 4 on it is centred on the value.
std::pair<double, double> VLDShadowPanel::coefficientSliderRange(double value) {
    const double size = std::fabs(value);
    if (size < 0.5)
        return {-1, 1};
    if (size < 2)
        return {-2, 2};
    if (size < 4)
        return value >= 0 ? std::pair<double, double>{1, 5} : std::pair<double, double>{-5, -1};
    return {value - 5, value + 5};
}

void VLDShadowPanel::applyShadow(const Ref<const VLDShadow>& shadow) {
    applyValue(shadow);
}

// Writes one graphic. The choice between its own shadow and the annotation's comes from
// state.target, as the last syncPanel left it, so an edit goes to the shadow the user was being
// shown.
void VLDShadowPanel::putValue(const Ref<const platform::Object>& value, const Ref<VLDGraphic>& graphic) {
    if (state.target != kShadowTargetAnnotation) {
        swapImmutableObject(platform::refCast<const VLDShadow>(value), graphic, kShadowAccessors);
        graphic->didChange();
        return;
    }
    // The annotation's shadow, of paths only; other graphics keep theirs.
    if (!dynamic_cast<VLDBezier*>(graphic.get()))
        return;
    // The static casts in both lambdas rely on the path check just above; without it they would be
    // undefined for other graphics.
    swapImmutableValue(
        value, graphic,
        [](const VLDGraphic& g) -> Ref<const platform::Object> {
            return static_cast<const VLDBezier&>(g).annotationShadow();
        },
        [](VLDGraphic& g, const Ref<const platform::Object>& shadow) {
            static_cast<VLDBezier&>(g).setAnnotationShadow(platform::refCast<const VLDShadow>(shadow));
        });
    // The annotation panel is refreshed just for the lead graphic, and not at all when no hooks
    // are installed or that panel is hidden.
    VLDAttributePanelHooks* hooks = attributePanelHooks();
    if (graphic == leadGraphic() && hooks && hooks->annotatePanelVisible())
        hooks->syncAnnotatePanel();
}

// Installs the value as the default for new graphics and hands it back unchanged.
Ref<const platform::Object> VLDShadowPanel::makeDefaultValue(const Ref<const platform::Object>& value) {
    loadDefaultPanelTarget(platform::refCast<const VLDShadow>(value));
    return value;
}

// Common route of the control actions. The shown shadow is immutable and may be held elsewhere, so
// the change is made on a mutable copy, which is then turned into a new immutable shadow. The
// pending panel refresh is flushed afterwards so the controls show the result at once.
void VLDShadowPanel::changeShadow(const std::function<void(VLDMutableShadow&)>& change,
                                  std::string_view undoName) {
    changeShownValue<VLDShadow>(
        [&change](const VLDShadow& shown) {
            Ref<VLDMutableShadow> copy = VLDMutableShadow::withShadow(shown);
            change(*copy);
            return VLDShadow::withShadow(*copy);
        },
        undoName);
    flushDeferredPanelSync();
}

// The value is in percent but current is a fraction, hence the factor of 100. With current at
// 0.25, typing 25 changes nothing and creates no undo step, while 25.02 is 0.02 away, beyond the
// tolerance, and goes on to changeShadow.
void VLDShadowPanel::changePercent(double value, double current,
                                   const std::function<void(VLDMutableShadow&)>& change,
                                   std::string_view undoName) {
    if (std::fabs(value - current * 100) <= kPercentSameTolerance) {
        // Flushed even though nothing changes, so a refresh that was put off does not stay
        // pending.
        flushDeferredPanelSync();
        return;
    }
    changeShadow(change, undoName);
}

void VLDShadowPanel::shadowOnAction(bool on) {
    changeShadow([on](VLDMutableShadow& shadow) { shadow.setShadowOn(on); }, "Change Shadow On");
}

void VLDShadowPanel::shadowAffineMatrixAction(bool on) {
    changeShadow([on](VLDMutableShadow& shadow) { shadow.setShadowAffineMatrixOn(on); },
                 "Change Shadow Affine");
}

void VLDShadowPanel::shadowColorAction(const Ref<const platform::Color>& color) {
    // syncPanel raises the holdoff while it refreshes, so a color arriving in that time is not
    // taken for an edit by the user. A null color is dropped in the same way.
    if (holdoffSync() || !color) {
        flushDeferredPanelSync();
        return;
    }
    changeShadow([&color](VLDMutableShadow& shadow) { shadow.setShadowColor(color); }, "Change Shadow Color");
}

void VLDShadowPanel::shadowMethodAction(std::string_view title) {
    if (holdoffSync()) {
        flushDeferredPanelSync();
        return;
    }
    // The pop-up shows localized titles, so the lookup has to be told to compare in localized
    // form.
    const std::int32_t method = VLDShadow::shadowMethodFromString(title, true);
    changeShadow([method](VLDMutableShadow& shadow) { shadow.setShadowMethod(method); },
                 "Change Shadow Method");
}

// The number is in the panel's length units and is converted before it is stored as the drop;
// syncPanel makes the opposite conversion for display.
void VLDShadowPanel::shadowHeightAction(double value) {
    const double drop = scaleFromTargetUnits(value);
    changeShadow([drop](VLDMutableShadow& shadow) { shadow.setShadowDrop(drop); }, "Change Shadow Height");
}

// The field holds an angle in the panel's chosen angle format, whereas the shadow stores degrees,
// so the format object converts first.
void VLDShadowPanel::shadowAngleAction(double value) {
    const double degrees = fineScale()->angleFormat()->degreesFromScaledAngle(value);
    changeShadow([degrees](VLDMutableShadow& shadow) { shadow.setShadowAngleDegrees(degrees); },
                 "Change Shadow Angle");
}

void VLDShadowPanel::pivotAngleAction(double value) {
    const double degrees = fineScale()->angleFormat()->degreesFromScaledAngle(value);
    changeShadow([degrees](VLDMutableShadow& shadow) { shadow.setShadowPivotAngleDegrees(degrees); },
                 "Change Shadow Pivot Angle");
}

// The value is converted and held at zero or above before it is compared. Typing -3 where the blur
// is already 0 therefore gives 0 and ends without a change. Without a target there is nothing to
// compare or copy, so just the pending refresh is flushed.
void VLDShadowPanel::shadowBlurRadiusAction(double value) {
    const Ref<const VLDShadow> target = shadowPanelTarget();
    const double blur = std::max(0.0, scaleFromTargetUnits(value));
    if (!target || std::fabs(blur - target->shadowBlurRadius()) <= kBlurSameTolerance) {
        flushDeferredPanelSync();
        return;
    }
    changeShadow([blur](VLDMutableShadow& shadow) { shadow.setShadowBlurRadius(blur); }, "Change Blur");
}

// A lower bound applies but no upper one: 2 percent is stored as 0.05, and 300 percent as 3.
void VLDShadowPanel::bloomPercentAction(double value) {
    const Ref<const VLDShadow> target = shadowPanelTarget();
    const double fraction = std::max(kMinBloomFraction, value / 100);
    changePercent(
        value, target ? target->bloomFraction() : 0,
        [fraction](VLDMutableShadow& shadow) { shadow.setBloomFraction(fraction); }, "Change Bloom Percent");
}

// Held to 0 through 1, so 140 percent is stored as 1 and a negative entry as 0.
void VLDShadowPanel::edgePercentAction(double value) {
    const Ref<const VLDShadow> target = shadowPanelTarget();
    const double fraction = std::clamp(value / 100, 0.0, 1.0);
    changePercent(
        value, target ? target->edgeFraction() : 0,
        [fraction](VLDMutableShadow& shadow) { shadow.setEdgeFraction(fraction); }, "Change Edge Percent");
}

// Negative overlap becomes 0, with no upper bound: 250 percent is stored as 2.5.
void VLDShadowPanel::linewidthOverlapAction(double value) {
    const Ref<const VLDShadow> target = shadowPanelTarget();
    const double fraction = std::max(0.0, value / 100);
    changePercent(
        value, target ? target->shadowLinewidthOverlap() : 0,
        [fraction](VLDMutableShadow& shadow) { shadow.setShadowLinewidthOverlap(fraction); },
        "Change Shadow Overlap");
}

// Held to 0 through kMaxPivotRadiusFraction: an entry of 700 percent is stored as 5, which the
// next refresh shows as 500.
void VLDShadowPanel::pivotRadiusPercentAction(double value) {
    const Ref<const VLDShadow> target = shadowPanelTarget();
    const double fraction = std::clamp(value / 100, 0.0, kMaxPivotRadiusFraction);
    changePercent(
        value, target ? target->shadowPivotRadiusFraction() : 0,
        [fraction](VLDMutableShadow& shadow) { shadow.setShadowPivotRadiusFraction(fraction); },
        "Change Shadow Pivot Radius");
}

void VLDShadowPanel::coefficientAction(int index, double value) {
    constexpr std::string_view kNames[] = {
        "Change Shadow Transform Coef 1,1", "Change Shadow Transform Coef 1,2",
        "Change Shadow Transform Coef 2,1", "Change Shadow Transform Coef 2,2"};
    const Ref<const VLDShadow> target = shadowPanelTarget();
    // Clamped before it is used for both the matrix entry and the undo name, so an index of 7
    // edits m22 and is named as coefficient 2,2.
    index = std::clamp(index, 0, 3);
    platform::AffineTransformStruct matrix =
        target ? target->shadowTransformStruct() : platform::AffineTransformStruct();
    if (!target || std::fabs(coefficient(matrix, index) - value) <= kCoefficientSameTolerance) {
        flushDeferredPanelSync();
        return;
    }
    // Changes a local copy of the target's matrix. The lambda captures that copy whole, so the
    // other three coefficients are written back as they were.
    coefficient(matrix, index) = value;
    changeShadow([matrix](VLDMutableShadow& shadow) { shadow.setShadowTransformStruct(matrix); },
                 kNames[index]);
}

// A shadow that is switched off offers no drag data, the same as no shadow at all.
std::optional<platform::PlistValue> VLDShadowPanel::propertyDragData() const {
    const Ref<const VLDShadow> target = shadowPanelTarget();
    if (!target || !target->shadowOn())
        return std::nullopt;
    return target->propertyListRepresentation();
}

// Takes the lead graphic's own shadow, even while the panel shows the annotation's, and passes
// null when nothing is selected. The modifier keys decide whether the click counts as a permanent
// default.
void VLDShadowPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    useCurrentForNewItems(defaultShadowSlot(), kShadowDefaultsKey, lead ? lead->graphicShadow() : nullptr,
                          isPermanentDefaultClick(optionFlags));
}

void VLDShadowPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultShadowSlot(), kShadowDefaultsKey,
                                isPermanentDefaultClick(optionFlags));
}

void VLDShadowPanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultShadowSlot(), kShadowDefaultsKey);
}

// Rebuilds the whole state from the lead's shadow. The formatters come first because the
// conversions below use the scale, and the holdoff stays up until the controls have been told of
// the change.
void VLDShadowPanel::syncPanel() {
    VLDFineScale& scale = *fineScale();
    scale.syncFormatters();
    setHoldoffSync(true);
    const Ref<VLDGraphic> lead = leadGraphic();
    const LeadShadow shownLead = leadShadow();
    Ref<const VLDShadow> shadow = shownLead.shadow;
    const bool textLike = shownLead.textLike;
    // No selection, a graphic of an unsupported kind and one without a shadow all end up here, so
    // the code below can count on a shadow as long as a default exists.
    if (!shadow)
        shadow = defaultPanelTarget();
    setPanelTarget(shadow);

    const VLDAngleFormat& angles = *scale.angleFormat();
    VLDShadowPanelState shown;
    shown.target = shownLead.annotation ? kShadowTargetAnnotation : kShadowTargetGraphic;
    shown.targetEnabled = shownLead.annotationInUse;
    // The rest of the state starts afresh, so nothing lingers from the previous target. The named
    // menu and its generation are carried over because buildNamedShadowsPopUp makes them, not the
    // refresh.
    shown.namedMenu = std::move(state.namedMenu);
    shown.namedMenuGeneration = state.namedMenuGeneration;
    shown.on = shadow->shadowOn();
    shown.method = shadow->shadowMethod();
    shown.affineOn = shadow->shadowAffineMatrixOn();
    shown.color = copyOfColorOrGray(shadow->shadowColor().get());
    const bool bitmap = shadow->shadowMethod() == kShadowMethodBitmap;
    shown.height.value = scaleToTargetUnits(shadow->shadowDrop());
    shown.angle.value = angles.scaledAngleWithDegrees(shadow->shadowAngleDegrees());
    shown.pivotAngle.value = angles.scaledAngleWithDegrees(shadow->shadowPivotAngleDegrees());
    // Blur applies to the bitmap method alone, so other methods show 0 although the shadow keeps
    // its stored radius.
    shown.blur.value = bitmap ? scaleToTargetUnits(shadow->shadowBlurRadius()) : 0;
    shown.bloom.value = shadow->bloomFraction() * 100;
    shown.edge.value = shadow->edgeFraction() * 100;
    shown.overlap.value = shadow->shadowLinewidthOverlap() * 100;
    shown.pivotRadius.value = shadow->shadowPivotRadiusFraction() * 100;
    const platform::AffineTransformStruct& matrix = shadow->shadowTransformStruct();
    shown.m11.value = matrix.m11;
    shown.m12.value = matrix.m12;
    shown.m21.value = matrix.m21;
    shown.m22.value = matrix.m22;
    // The slider limits are fixed in points and so must be converted again whenever the units
    // change.
    shown.heightMax = scaleToTargetUnits(kHeightSliderMaxPoints);
    shown.blurMax = scaleToTargetUnits(kBlurSliderMaxPoints);

    if (shadow->shadowOn()) {
        shown.methodEnabled = true;
        shown.blur.enabled = bitmap;
        shown.colorEnabled = true;
        shown.height.enabled = true;
        // With almost no drop the direction makes no visible difference, so the angle is enabled
        // only above the threshold. The pivot angle below depends on the pivot radius for the same
        // reason.
        shown.angle.enabled = shadow->shadowDrop() > kAngleDropThreshold;
        if (!bitmap) {
            const bool group = dynamic_cast<const VLDGroup*>(lead.get()) != nullptr;
            // Bloom and overlap are offered for anything that is not text-like; edge also excludes
            // groups. An inspected annotation counts as text-like.
            shown.bloom.enabled = shown.overlap.enabled = !textLike;
            shown.edge.enabled = !textLike && !group;
            shown.affineEnabled = true;
            if (shadow->shadowAffineMatrixOn()) {
                shown.m11.enabled = shown.m12.enabled = shown.m21.enabled = shown.m22.enabled = true;
                shown.pivotRadius.enabled = true;
                shown.pivotAngle.enabled = shadow->shadowPivotRadiusFraction() > kPivotAngleRadiusThreshold;
            }
        }
    }
    // Replaces the number by a marker such as "--NA--" for text and annotations, whether or not
    // the shadow is on.
    if (textLike) {
        const std::string notApplicable = "--" + localizedAppString("NA") + "--";
        shown.bloom.text = shown.edge.text = shown.overlap.text = notApplicable;
    }
    shown.unitName = scale.unitsFineScale()->abbreviation().value_or(std::string());
    shown.precision = static_cast<int>(scale.precisionFineScale());
    // The new state must be in place before the named pop-up is matched, since that step edits the
    // menu and selection inside state; done earlier, its selection would be overwritten here.
    state = std::move(shown);
    syncNamedShadowsPopupWithShadow(*shadow);
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

// Reports which shadow the panel deals with and how to treat it. A graphic that is neither text,
// image, group nor path returns the initial record, as no selection does, and syncPanel then shows
// the default.
VLDShadowPanel::LeadShadow VLDShadowPanel::leadShadow() const {
    LeadShadow lead;
    const Ref<VLDGraphic> graphic = leadGraphic();
    if (!graphic)
        return lead;
    if (graphic->isTextArea()) {
        lead = {graphic->graphicShadow(), false, false, true, true};
    } else if (graphic->isImage() || dynamic_cast<const VLDGroup*>(graphic.get())) {
        lead = {graphic->graphicShadow(), false, false, false, true};
    } else if (auto* path = dynamic_cast<VLDBezier*>(graphic.get())) {
        lead = {path->graphicShadow(), false, false, false, true};
        if (VLDGraphicAnnotation* annotation = path->graphicAnnotation()) {
            // An annotation that draws nothing cannot stay inspected.
            lead.annotationInUse = annotation->annotationInUse();
            // Cleared before the flag is read below, so an unused annotation falls back to the
            // path's own shadow in this same call. The method is const, yet it writes to the
            // annotation.
            if (!lead.annotationInUse)
                annotation->setShadowPaletteInspectingAnnotation(false);
            if (annotation->shadowPaletteInspectingAnnotation())
                lead = {annotation->annotationShadow(), true, lead.annotationInUse, true, true};
        }
    }
    return lead;
}

// The choice is stored on the lead path's annotation, not in the panel; the queued refresh reads
// it back through leadShadow. For a lead without an annotation nothing is stored, and the refresh
// puts the pop-up back to the graphic.
void VLDShadowPanel::shadowTargetAction(std::string_view title) {
    const Ref<VLDGraphic> lead = leadGraphic();
    if (auto* path = dynamic_cast<VLDBezier*>(lead.get()))
        if (VLDGraphicAnnotation* annotation = path->graphicAnnotation())
            annotation->setShadowPaletteInspectingAnnotation(shadowTargetFromString(title, true) ==
                                                             kShadowTargetAnnotation);
    queueSyncPanel();
}

// Tabs 0 and 1 exist; any larger value is recorded as kNotFound, meaning no tab.
void VLDShadowPanel::setPanelTabSelection(std::uint64_t selection) {
    tabSelection = selection <= 1 ? selection : kNotFound;
    if (window())
        window()->controlsDidChange();
}

void VLDShadowPanel::windowDidLoad() {
    VLDValuePanel::windowDidLoad();
    buildNamedShadowsPopUp();
}

// ---- Named shadows

std::optional<std::filesystem::path> VLDShadowPanel::namedShadowsFileName() const {
    const VLDAttributePanelHooks* hooks = attributePanelHooks();
    return hooks ? hooks->applicationSupportFilePath(kNamedShadowsFileName) : std::nullopt;
}

// Turns a seed drawing into list entries: on its "Paper" layer each group pairs a path, which
// carries the shadow, with a text, which gives the name. Pairs lacking either the shadow or the
// text contents are skipped.
platform::PlistArray VLDShadowPanel::namedShadowsWithDrawingDictionary(const platform::PlistValue& drawing) {
    platform::PlistArray named;
    for (const VLDSeedGroup& group : seedGroupsOfLayer(drawing, "Paper")) {
        const Ref<const VLDShadow> shadow = group.path->graphicShadow();
        const Ref<const platform::AttributedString> contents = group.text->vldContents();
        if (!shadow || !contents)
            continue;
        platform::PlistValue entry = platform::PlistValue::dictionary();
        entry.set(platform::PlistKey::constant(kNamedShadowNameKey),
                  platform::PlistValue::string(contents->utf8String()));
        entry.set(platform::PlistKey::constant(kNamedShadowShadowKey), shadow->immutablePropertyList());
        named.push_back(std::move(entry));
    }
    return named;
}

// Gives nullopt when the seed drawing cannot be read, when it yields no entries or when
// serialization fails, so an empty list is not passed on as valid seed data.
std::optional<platform::PlistData> VLDShadowPanel::defaultNamedShadowsArrayData() {
    const std::optional<platform::PlistValue> drawing = readSeedDrawing(kNamedShadowsSeedResource);
    if (!drawing)
        return std::nullopt;
    const platform::PlistArray named = namedShadowsWithDrawingDictionary(*drawing);
    platform::PlistData xml;
    if (named.empty() ||
        !platform::PropertyListSerialization::dataFromPropertyList(
            platform::PlistValue::array(named), platform::PropertyListFormat::xml, &xml, nullptr))
        return std::nullopt;
    return xml;
}

// Drops entries that are not dictionaries, so the code that looks up a name or shadow by key in
// namedList can rely on the type.
platform::PlistArray VLDShadowPanel::namedShadowEntries(const platform::PlistValue& root) {
    platform::PlistArray entries = namedListEntries(root);
    std::erase_if(entries, [](const platform::PlistValue& entry) { return !entry.isDictionary(); });
    return entries;
}

void VLDShadowPanel::readNamedShadows() {
    namedList = namedShadowEntries(platform::PlistValue::array(
        readOrSeedNamedList(kNamedShadowsFileName, 0, &VLDShadowPanel::defaultNamedShadowsArrayData)));
}

bool VLDShadowPanel::saveNamedShadows() {
    return writeNamedListFile(kNamedShadowsFileName, namedList);
}

// Builds the menu as Select, a blank item, the names, another blank item, Save and Remove. With
// two named entries the names stand at 2 and 3, Save at 5 and Remove at 6. The generation count
// rises on each call, even when the list turns out empty.
void VLDShadowPanel::buildNamedShadowsPopUp() {
    using Item = VLDShadowPanelState::NamedItem;
    std::vector<Item>& menu = state.namedMenu;
    menu.clear();
    ++state.namedMenuGeneration;
    // Positions in the old menu mean nothing in the new one. With an empty list they stay at -1,
    // which makes syncNamedShadowsPopupWithShadow stop before it touches the menu.
    lastUsedIndex = selectIndex = saveIndex = removeIndex = -1;
    state.namedSelection = -1;
    if (namedList.empty())
        readNamedShadows();
    if (namedList.empty()) {
        if (window())
            window()->controlsDidChange();
        return;
    }
    selectIndex = 0;
    menu.push_back({Item::Kind::select, localizedAppString("Select"), kNamedShadowCommandTag, true});
    menu.push_back({});
    for (std::size_t i = 0; i < namedList.size(); ++i) {
        // An entry without a name gets no item, so the tag holds the index in namedList rather
        // than the menu position. If the second of three entries is nameless, the two items carry
        // the tags 0 and 2.
        const std::string* name = namedList[i][kNamedShadowNameKey].asString();
        if (name)
            menu.push_back(
                {Item::Kind::named, localizedAppString(*name), static_cast<std::int64_t>(i), true});
    }
    menu.push_back({});
    saveIndex = static_cast<std::int64_t>(menu.size());
    menu.push_back({Item::Kind::save, localizedAppString("Save"), kNamedShadowCommandTag, true});
    removeIndex = static_cast<std::int64_t>(menu.size());
    menu.push_back({Item::Kind::remove, localizedAppString("Remove"), kNamedShadowCommandTag, true});
    if (window())
        window()->controlsDidChange();
}

// Finds the stored shadow equal to the shown one and selects its item. The result in lastUsedIndex
// is a menu position and is also what removeNamedShadowAction acts on.
void VLDShadowPanel::syncNamedShadowsPopupWithShadow(const VLDShadow& shadow) {
    lastUsedIndex = -1;
    std::optional<std::size_t> found;
    // Stops at the first match, so of two entries with equal shadows the earlier one is selected.
    for (std::size_t i = 0; i < namedList.size() && !found; ++i) {
        const platform::PlistValue& stored = namedList[i][kNamedShadowShadowKey];
        if (stored.isDictionary() && shadow.shadowMatches(stored))
            found = i;
    }
    std::vector<VLDShadowPanelState::NamedItem>& menu = state.namedMenu;
    if (found && menu.size() > 2) {
        // Starts at 2 to pass over Select and the blank item. The kind is checked as well as the
        // tag because the command items carry a tag of their own.
        for (std::size_t item = 2; item < menu.size(); ++item) {
            if (menu[item].kind == VLDShadowPanelState::NamedItem::Kind::named &&
                menu[item].tag == static_cast<std::int64_t>(*found)) {
                lastUsedIndex = static_cast<std::int64_t>(item);
                break;
            }
        }
    }
    if (saveIndex < 0 || removeIndex < 0 || menu.empty())
        return;
    const bool matched = lastUsedIndex >= 0;
    // A shadow already in the list can be removed but not saved again; one that is not in it can
    // be saved but not removed.
    menu[static_cast<std::size_t>(saveIndex)].enabled = !matched;
    menu[static_cast<std::size_t>(removeIndex)].enabled = matched;
    state.namedSelection = matched ? lastUsedIndex : selectIndex;
}

// The tag is an index into namedList; one outside the list, or an entry whose shadow is not a
// dictionary, is ignored without a sound.
void VLDShadowPanel::namedShadowAction(std::int64_t tag) {
    if (tag < 0 || tag >= static_cast<std::int64_t>(namedList.size()))
        return;
    const platform::PlistValue& stored = namedList[static_cast<std::size_t>(tag)][kNamedShadowShadowKey];
    if (!stored.isDictionary())
        return;
    applyShadow(VLDShadow::withImmutablePropertyList(stored));
    platform::NotificationCenter::defaultCenter().postNotificationName(kColorSpaceChangeNotification,
                                                                       inspectingDocument());
}

void VLDShadowPanel::saveNamedShadowAction() {
    // The sheet is made on first use and kept for later ones, with this panel as its host.
    if (!saveNamedSheet) {
        saveNamedSheet = platform::make<VLDDashSaveNamed>();
        saveNamedSheet->setHostDashesPanel(this);
    }
    saveNamedSheet->runSaveNamedDashWithTitle(localizedAppString("Shadow Name:"));
}

// Returns the names as stored, while the menu shows them localized. Entries without a name are
// left out, so positions here need not match those in namedList.
std::vector<std::string> VLDShadowPanel::currentArrowNames() const {
    std::vector<std::string> names;
    for (const platform::PlistValue& entry : namedList)
        if (const std::string* name = entry[kNamedShadowNameKey].asString())
            names.push_back(*name);
    return names;
}

// Stores the shadow leadShadow reports, which is the annotation's while that is being inspected.
// The name is appended as given, with no check here for one already in the list.
void VLDShadowPanel::addCurrentArrowShapeWithName(const std::string& name) {
    const LeadShadow lead = leadShadow();
    // Only a text, a group or a path lends its shadow; an image or no selection stores nothing.
    const Ref<VLDGraphic> graphic = leadGraphic();
    if (!lead.known || !lead.shadow || (graphic && graphic->isImage()))
        return;
    const platform::PlistValue stored = lead.shadow->immutablePropertyList();
    if (stored.isNull())
        return;
    platform::PlistValue entry = platform::PlistValue::dictionary();
    entry.set(platform::PlistKey::constant(kNamedShadowNameKey), platform::PlistValue::string(name));
    entry.set(platform::PlistKey::constant(kNamedShadowShadowKey), stored);
    namedList.push_back(std::move(entry));
    namedShadowsChanged();
}

void VLDShadowPanel::removeNamedShadowAction() {
    // Without a match to the shown shadow there is no entry to remove, so the user hears a beep.
    if (lastUsedIndex < 0 || lastUsedIndex >= static_cast<std::int64_t>(state.namedMenu.size())) {
        platform::Sound::beep();
        return;
    }
    const std::int64_t tag = state.namedMenu[static_cast<std::size_t>(lastUsedIndex)].tag;
    if (tag < 0 || tag >= static_cast<std::int64_t>(namedList.size()))
        return;
    // Erasing shifts the later entries down by one, which leaves the tags in the present menu out
    // of step until namedShadowsChanged rebuilds it.
    namedList.erase(namedList.begin() + tag);
    namedShadowsChanged();
}

// The rebuild clears the match and the selection, so a refresh must follow it to find the shown
// shadow again and to set Save and Remove.
void VLDShadowPanel::namedShadowsChanged() {
    // A list that could not be written stays as changed in memory; read back, it would lose the change.
    if (saveNamedShadows())
        readNamedShadows();
    buildNamedShadowsPopUp();
    queueSyncPanel();
}

void VLDShadowPanel::affineHelpShadowAction() {
    openHelpAnchor("shadowAffineVelonmarA");
}
