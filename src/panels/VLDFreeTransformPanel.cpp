/*
 * Turns the panel's edits into transforms on the selected graphics and shows the lead graphic's
 * transform in the controls. The shared state is target: an edit changes a copy of it,
 * applyTransformAbsolute gives that copy to the graphics that accept one, and the copy becomes the
 * new target. Flips go through applyTransformDelta instead, which adds a step to what each graphic
 * already has. Both queue a sync, and syncPanel then reloads target from the lead graphic before
 * it fills the controls. Undo names are set after the change they describe.
 */
#include "panels/VLDFreeTransformPanel.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/FreeTransformApplyHooks.h"
#include "canvas/commands/InteractiveCommands.h"
#include "canvas/commands/TransformPasteHooks.h"
#include "document/VLDDocument.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGraphic.h"
#include "model/VLDPivotInteractive.h"
#include "panels/VLDMiniFreeTransform.h"
#include "panels/VLDPanelStates.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/NumberFormatter.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::Ref;

namespace {

// The rotation slider's stops in the order they are tested, so that 52.5 goes to 60 before 45.
constexpr double kRotationStops[] = {-90, -60, -45, -30, 0, 90, 60, 45, 30};

// A transform as a value the panel framework can copy into a graphic.
class FreeTransformValue : public platform::Object {
public:
    explicit FreeTransformValue(std::optional<VLDAffineTrans> value) : transform(std::move(value)) {}
    // Empty for a graphic that has no transform, so putting an old value back can also take a
    // transform away.
    std::optional<VLDAffineTrans> transform;
};

// The three functions read, write and copy a value, in that order. The casts hold because the
// values given to applyObject with these accessors are FreeTransformValue objects. The static
// object keeps the returned reference valid.
const VLDGraphicPanel::CopiedValueAccessors& freeTransformAccessors() {
    static const VLDGraphicPanel::CopiedValueAccessors accessors{
        [](VLDGraphic& graphic) -> Ref<const platform::Object> {
            return platform::make<FreeTransformValue>(graphic.graphicTransform());
        },
        [](VLDGraphic& graphic, const Ref<const platform::Object>& value) {
            // The bounds are dropped right after the write, since those worked out under the old
            // transform no longer fit.
            graphic.setGraphicTransform(static_cast<const FreeTransformValue&>(*value).transform);
            graphic.invalidateBounds();
        },
        [](const platform::Object& value) -> Ref<const platform::Object> {
            return platform::make<FreeTransformValue>(
                static_cast<const FreeTransformValue&>(value).transform);
        }};
    return accessors;
}

bool isFreeTransformGroup(const VLDGraphic& graphic) {
    return dynamic_cast<const VLDFreeTransformInteractive*>(&graphic) != nullptr;
}

double freeTransformRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The coefficient a shear angle gives, held short of the vertical.
double shearCoefficient(double radians) {
    // The tangent grows without limit towards 90 degrees, so the angle is clamped before it is
    // taken. The minus sign makes a positive angle a negative coefficient: 45 degrees gives -1,
    // which showValues turns back into 45.
    const double limit = freeTransformRadians(VLDFreeTransformPanel::kMaximumShearDegrees);
    return std::tan(-std::clamp(radians, -limit, limit));
}

// A distortion held away from zero, keeping its sign, so the matrix never turns singular by it alone.
double distortionCoefficient(double percent) {
    // 150 percent becomes 1.5. Exactly 0 percent is not below zero, so it becomes the positive
    // minimum.
    const double value = percent / 100;
    if (std::fabs(value) >= VLDFreeTransformPanel::kMinimumDistortion)
        return value;
    return value < 0 ? -VLDFreeTransformPanel::kMinimumDistortion : VLDFreeTransformPanel::kMinimumDistortion;
}

// What a free-transform group's knob drag asks of the panel: the form in use refreshes while it shows.
class FreeTransformKnobHook final : public GraphicFreeTransformPanel {
public:
    // The form is looked up at each call, because the user may have changed between the full and
    // the mini panel since the last one.
    bool sharedPanelVisible() const override { return VLDFreeTransformPanel::formController().windowShows(); }
    void syncPanel() override { VLDFreeTransformPanel::formController().syncPanel(); }
};

class FreeTransformPanelApply final : public FreeTransformApplyHooks {
public:
    void applyFreeTransform(VLDDocumentView& view, AppliedFreeTransforms* standing) override {
        VLDFreeTransformPanel::applyFreeTransformWithGraphicView(view, standing);
    }
};

// A pasted transform goes to the view's selection as the panel applies one, the panel keeping the
// drawing it inspects.
class FreeTransformPanelPaste final : public TransformPasteHooks {
public:
    void pasteTransform(VLDDocumentView& view, const VLDAffineTrans& transform) override {
        VLDFreeTransformPanel& panel = VLDFreeTransformPanel::formController();
        // externalCallApplyTransform works on the document the panel inspects, so that is switched
        // to the pasting view's document first. The old value is put back afterwards, null
        // included.
        VLDDocument* inspected = panel.inspectingDocument();
        panel.setInspectingDocument(view.document());
        panel.externalCallApplyTransform(transform);
        panel.setInspectingDocument(inspected);
    }
};

} // namespace

// The installers keep pointers, so the hook objects are static and outlive this call. A second
// call installs the same objects again.
void installFreeTransformPanelHooks() {
    static FreeTransformKnobHook knobHook;
    installFreeTransformPanel(&knobHook);
    static FreeTransformPanelApply apply;
    installFreeTransformApplyHooks(&apply);
    static FreeTransformPanelPaste paste;
    installTransformPasteHooks(&paste);
}

VLDFreeTransformPanel& VLDFreeTransformPanel::sharedPanelController() {
    return sharedPanelInstance<VLDFreeTransformPanel>();
}

// Reads the stored form at each call. The mini form is returned as this same class, so callers
// need not know which of the two they drive.
VLDFreeTransformPanel& VLDFreeTransformPanel::formController() {
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kFreeTransformPanel).form ==
        kPanelFormMini)
        return VLDMiniFreeTransform::sharedPanelController();
    return sharedPanelController();
}

VLDPanel* VLDFreeTransformPanel::otherController() const {
    return &VLDMiniFreeTransform::sharedPanelController();
}

void VLDFreeTransformPanel::registerForm() {
    recordPanelForm("freeTransformPanelForm");
}

// The formatters are synced last, once the scale's units, precision, percent and angle settings
// are in place.
VLDFreeTransformPanel::VLDFreeTransformPanel() {
    VLDFineScale& scale = *fineScale();
    useLocaleLengthUnits(2, 2);
    scale.setPrecisionUsed(true);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(true);
    scale.syncFormatters();
}

std::string VLDFreeTransformPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

// One transform, made on the first call and shared by all callers through the reference;
// restoreFactoryDefaults resets it by assignment.
VLDAffineTrans& VLDFreeTransformPanel::defaultPanelTarget() {
    static VLDAffineTrans shared;
    return shared;
}

// Tries the inspected view, then the inspected document's view, then that of the main window's
// document. The result is null when there is no document or its view is of another class, so
// callers test it.
VLDDocumentView* VLDFreeTransformPanel::drawingView() const {
    if (auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView()))
        return view;
    const VLDDocument* document = inspectingDocument() ? inspectingDocument() : mainWindowDocument();
    return document ? dynamic_cast<VLDDocumentView*>(document->graphicView()) : nullptr;
}

// ---- Values

double VLDFreeTransformPanel::definedScaleWithXScale(double a, double b) {
    // Reduces two axis scales to one size. Scales of a like kind are averaged: 1.2 and 1.4 give
    // 1.3. Otherwise the larger magnitude wins: 2 and 0.5 give 2. For a flip with 1 and -1 the
    // result is -1, whose magnitude is 1, where an average would give a size of 0.
    const bool close = std::fabs(a - b) < 0.1;
    const bool bothAbove = a > 1 && b > 1;
    const bool bothBelow = a < -1 && b < -1;
    const bool bothFraction = a > 0 && a < 1 && b > 0 && b < 1;
    const bool bothNegativeFraction = a < 0 && a > -1 && b < 0 && b > -1;
    if (close || bothAbove || bothBelow || bothFraction || bothNegativeFraction)
        return (a + b) / 2;
    return std::fabs(a) > std::fabs(b) ? a : b;
}

double VLDFreeTransformPanel::snappedRotationDegrees(double degrees) {
    // The first stop near enough wins, so the order of the table matters. The test is strict: an
    // angle exactly kRotationSnapDistance away from a stop is left alone.
    for (const double stop : kRotationStops)
        if (std::fabs(degrees - stop) < kRotationSnapDistance)
            return stop;
    return degrees;
}

std::pair<double, double> VLDFreeTransformPanel::shearSliderRange(double c) {
    if (std::fabs(c) <= 0.4)
        return {-30, 30};
    if (c < 0) {
        if (c >= -1.1)
            return {0, 50};
        if (c >= -1.65)
            return {30, 60};
        return {45, 85};
    }
    if (c <= 1.1)
        return {-50, 0};
    if (c <= 1.65)
        return {-60, -30};
    return {-80, -45};
}

// Fits the slider ranges to the present target, so target has to be up to date first. syncPanel
// calls this only when the lead graphic or the angle form changes, which keeps the ranges still
// while one graphic is edited.
void VLDFreeTransformPanel::setSliderLimits() {
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
    transformRotationAndScale(target.affineTransform(), &xScale, &yScale, &rotation);
    const platform::AffineTransformStruct& m = target.transformStruct();
    const VLDAngleFormat& angles = *fineScale()->angleFormat();
    const auto angleRange = [&angles](VLDFreeTransformPanelState::Control& control, double low, double high) {
        // In the angle form in use the scaled values may run the other way, so the two ends are
        // sorted after conversion.
        const double a = angles.scaledAngleWithDegrees(low);
        const double b = angles.scaledAngleWithDegrees(high);
        control.low = std::min(a, b);
        control.high = std::max(a, b);
    };
    const double s = std::fabs(definedScaleWithXScale(xScale, yScale));
    // A size of 2 gives a slider from 50 to 500 percent; a size of 0.8 gives 1 to 150.
    state.size.low = s > 1 ? 50 : 1;
    state.size.high = s > 1 ? 250 * s : 150;
    angleRange(state.rotation, rotation - 90, rotation + 90);
    const auto distortionRange = [](VLDFreeTransformPanelState::Control& control, double c) {
        // A coefficient of 1 gives -150 to 150 percent and 2 gives -300 to 300. At 0.2 or below
        // the range stays at 130 either way, so it does not shrink to nothing.
        const double h = c > 0.2 ? 1.5 * c : 1.3;
        control.low = -100 * h;
        control.high = 100 * h;
    };
    distortionRange(state.m11, m.m11);
    distortionRange(state.m22, m.m22);
    const auto [m12Low, m12High] = shearSliderRange(m.m12);
    angleRange(state.m12, m12Low, m12High);
    const auto [m21Low, m21High] = shearSliderRange(m.m21);
    angleRange(state.m21, m21Low, m21High);
}

// Takes the unlocalized name and looks it up here. Without an undo manager nothing happens.
void VLDFreeTransformPanel::nameUndo(std::string_view name) const {
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(name));
}

// The common end of the single-value edits. With flush the queued refresh runs before this
// returns; without it the controls follow when the queue is served.
void VLDFreeTransformPanel::applyEdit(VLDAffineTrans copy, std::string_view undoName, bool flush) {
    applyTransformAbsolute(copy);
    nameUndo(undoName);
    queueSyncPanel();
    if (flush)
        flushDeferredPanelSync();
}

void VLDFreeTransformPanel::scaleTransformAction(double percent) {
    if (!windowShows() || !std::isfinite(percent))
        return;
    // The sign is dropped and the size held above a minimum, so no entry can scale the graphic to
    // nothing. Mirroring is left to the flips.
    const double s = std::max(kMinimumSizeFraction, std::fabs(percent) / 100);
    double xScale = 1;
    double yScale = 1;
    transformRotationAndScale(target.affineTransform(), &xScale, &yScale, nullptr);
    const double d = std::fabs(definedScaleWithXScale(xScale, yScale));
    // The factor leads from the present size to the wanted one: from 80 to 120 percent it is 1.5.
    // At a size of 0.01 or less the quotient would be huge or undefined, so the size moves by 5
    // percent towards the goal instead.
    const double f = d > 0.01 ? s / d : (s > d ? 1.05 : 0.95);
    VLDAffineTrans copy = target;
    // Prepended, the scaling acts before the transform already there and leaves its tX and tY as
    // they are.
    copy.affineTransform().prependTransform(AffineTransform::scaling(f, f));
    applyEdit(copy, "Change Size", true);
}

void VLDFreeTransformPanel::rotateTransformAction(double angle) {
    if (!windowShows() || !std::isfinite(angle))
        return;
    double rotation = 0;
    transformRotationAndScale(target.affineTransform(), nullptr, nullptr, &rotation);
    const double degrees = fineScale()->angleFormat()->degreesFromScaledAngle(angle);
    VLDAffineTrans copy = target;
    // Only the difference is added: from 30 to 45 degrees the matrix turns by 15, and its scale
    // and shear are kept.
    copy.affineTransform().appendTransform(AffineTransform::rotationByDegrees(degrees - rotation));
    platform::AffineTransformStruct m = copy.transformStruct();
    // An appended rotation also swings the offset about the origin, so the old offset is put back.
    m.tX = target.transformStruct().tX;
    m.tY = target.transformStruct().tY;
    copy.setTransformStruct(m);
    // A typed angle is one edit among others of the same field; the refresh comes with the queue.
    applyEdit(copy, "Change Rotation", false);
}

void VLDFreeTransformPanel::rotateSliderTransformAction(double angle) {
    if (!std::isfinite(angle))
        return;
    // The stops are in degrees while the slider and rotateTransformAction use the scaled angle, so
    // the value is converted, snapped and converted back.
    const VLDAngleFormat& angles = *fineScale()->angleFormat();
    rotateTransformAction(
        angles.scaledAngleWithDegrees(snappedRotationDegrees(angles.degreesFromScaledAngle(angle))));
    // rotateTransformAction only queues its refresh. Flushing here lets the slider show the
    // snapped angle at once.
    flushDeferredPanelSync();
}

// The member pointer lets the four distortion and shear actions share this code. The other five
// coefficients are carried over from target unchanged.
void VLDFreeTransformPanel::setCoefficient(double platform::AffineTransformStruct::*coefficient, double value,
                                           std::string_view undoName) {
    VLDAffineTrans copy = target;
    platform::AffineTransformStruct m = copy.transformStruct();
    m.*coefficient = value;
    copy.setTransformStruct(m);
    applyEdit(copy, undoName, true);
}

// A hidden panel, a NaN or an infinite value changes nothing and leaves no undo step.
void VLDFreeTransformPanel::m11TransformAction(double percent) {
    if (windowShows() && std::isfinite(percent))
        setCoefficient(&platform::AffineTransformStruct::m11, distortionCoefficient(percent),
                       "Change Across Distortion");
}

void VLDFreeTransformPanel::m22TransformAction(double percent) {
    if (windowShows() && std::isfinite(percent))
        setCoefficient(&platform::AffineTransformStruct::m22, distortionCoefficient(percent),
                       "Change Down Distortion");
}

// The angle arrives in the form the user has chosen and is turned into radians before the tangent
// is taken.
void VLDFreeTransformPanel::m12TransformAction(double angle) {
    if (windowShows() && std::isfinite(angle))
        setCoefficient(&platform::AffineTransformStruct::m12,
                       shearCoefficient(fineScale()->angleFormat()->radiansFromScaledAngle(angle)),
                       "Change Pitch Shear");
}

void VLDFreeTransformPanel::m21TransformAction(double angle) {
    if (windowShows() && std::isfinite(angle))
        setCoefficient(&platform::AffineTransformStruct::m21,
                       shearCoefficient(fineScale()->angleFormat()->radiansFromScaledAngle(angle)),
                       "Change Tilt");
}

// ---- Applying

void VLDFreeTransformPanel::applyTransformAbsolute(const VLDAffineTrans& transform) {
    // Each graphic gets its own value object and loses whatever transform it had. Graphics that do
    // not accept one are skipped, yet target changes even if none did.
    for (const Ref<VLDGraphic>& graphic : graphicsForProcessing())
        if (graphic->acceptsFreeTransform())
            applyObject(platform::make<FreeTransformValue>(transform), graphic, freeTransformAccessors());
    target = transform;
    queueSyncPanel();
}

void VLDFreeTransformPanel::applyTransformDelta(const VLDAffineTrans& transform) {
    for (const Ref<VLDGraphic>& graphic : graphicsForProcessing()) {
        if (!graphic->acceptsFreeTransform())
            continue;
        // The step is added to the graphic's own transform, so graphics with different transforms
        // stay different. One without a transform starts from the default.
        VLDAffineTrans own = graphic->graphicTransform().value_or(VLDAffineTrans());
        if (graphic->isImage()) {
            // An image's transform places it on the page: the step turns it where it stands.
            const platform::Rect bounds = graphic->hiddenBounds();
            own.affineTransform().appendTransform(AffineTransform::about(
                {platform::midX(bounds), platform::midY(bounds)}, transform.affineTransform()));
        } else {
            own.affineTransform().appendTransform(transform.affineTransform());
        }
        applyObject(platform::make<FreeTransformValue>(own), graphic, freeTransformAccessors());
    }
    // Until the queued sync reloads it from the lead graphic, target holds the step and not the
    // combined result.
    target = transform;
    queueSyncPanel();
}

void VLDFreeTransformPanel::externalCallApplyTransform(const VLDAffineTrans& transform) {
    const Graphics graphics = graphicsForProcessing();
    if (graphics.empty())
        return;
    // A single graphic that cannot take a transform, or has none yet, is enough for the selection
    // to be wrapped in a free-transform group.
    const bool wrap = std::any_of(graphics.begin(), graphics.end(), [](const Ref<VLDGraphic>& graphic) {
        return !graphic->acceptsFreeTransform() || !graphic->graphicTransform();
    });
    if (VLDDocumentView* view = drawingView(); wrap && view)
        InteractiveCommands(*view).buildInteractiveGraphicWithInteractive(
            VLDFreeTransformInteractive::kClassName);
    // This asks for the graphics afresh, so the wrapping has to come first. Without a view nothing
    // is wrapped, and only graphics that accept a transform get one.
    applyTransformAbsolute(transform);
}

VLDAffineTrans VLDFreeTransformPanel::flipTransform(Flip flip) {
    VLDAffineTrans transform;
    switch (flip) {
    case kFlipHorizontal:
        transform.affineTransform() = AffineTransform::scaling(-1, 1);
        break;
    case kFlipVertical:
        transform.affineTransform() = AffineTransform::scaling(1, -1);
        break;
    case kFlipPlus90:
        transform.affineTransform() = AffineTransform::rotationByDegrees(90);
        break;
    case kFlipMinus90:
        transform.affineTransform() = AffineTransform::rotationByDegrees(-90);
        break;
    default:
        // Any remaining value mirrors both axes, which is the same as a half turn.
        transform.affineTransform() = AffineTransform::scaling(-1, -1);
        break;
    }
    return transform;
}

std::string VLDFreeTransformPanel::flipUndoName(Flip flip) {
    // Indexed by Flip, so the names must keep the order of that enumeration. A number outside it
    // is clamped: -1 gives the first name.
    static constexpr std::string_view kNames[] = {"Flip Horizontal", "Flip Vertical", "Rotate 90 degrees CW",
                                                  "Rotate 90 degrees CCW", "Mirror"};
    return std::string(kNames[std::clamp<int>(flip, 0, kFlipCount - 1)]);
}

void VLDFreeTransformPanel::flipFreeTransformAction(Flip flip) {
    // Applied as a step, so a second horizontal flip undoes the first, -1 times -1 being 1.
    applyTransformDelta(flipTransform(flip));
    nameUndo(flipUndoName(flip));
    queueSyncPanel();
}

// ---- Buttons

void VLDFreeTransformPanel::addButtonAction() {
    VLDDocumentView* view = drawingView();
    if (!view || view->selectedGraphics().empty())
        return;
    // Decided before the command runs, because the command changes what is selected. A pivot is
    // excluded by name, as the cast in isFreeTransformGroup also accepts subclasses.
    const bool removing = isFreeTransformGroup(*view->selectedGraphics().front()) &&
                          !dynamic_cast<const VLDPivotInteractive*>(view->selectedGraphics().front().get());
    InteractiveCommands(*view).interactiveFreeTransformAction();
    nameUndo(removing ? "Remove Free Transform" : "Add Free Transform");
    queueSyncPanel();
}

void VLDFreeTransformPanel::removeButtonAction() {
    // The command behind the Add button toggles, so both buttons share it and the undo name tells
    // which way it went.
    addButtonAction();
}

void VLDFreeTransformPanel::onOffFreeTransformButtonAction() {
    if (VLDDocumentView* view = drawingView())
        InteractiveCommands(*view).interactiveFreeTransformOnOffAction();
    queueSyncPanel();
}

void VLDFreeTransformPanel::clearButtonAction() {
    if (!windowShows())
        return;
    applyTransformAbsolute(VLDAffineTrans());
    nameUndo("Change Clear Free Transform");
    // The lead graphic is still the same one, so syncPanel would keep the old ranges; they are
    // fitted to the cleared transform here.
    setSliderLimits();
    queueSyncPanel();
}

void VLDFreeTransformPanel::applyButtonAction() {
    VLDDocumentView* view = drawingView();
    if (!view)
        return;
    applyFreeTransformWithGraphicView(*view);
    nameUndo("Apply Free Transform");
    queueSyncPanel();
}

void VLDFreeTransformPanel::rescaleSlidersTransformAction() {
    if (!windowShows())
        return;
    // Lets the user fit the ranges around the current values after edits have moved them towards
    // an end.
    setSliderLimits();
    queueSyncPanel();
}

void VLDFreeTransformPanel::helpFreeTransformAction() {
    openHelpAnchor(std::string(kHelpAnchor));
}

void VLDFreeTransformPanel::restoreFactoryDefaults() {
    // Only the panel's own default is reset. The selection is cleared, and no graphic is given the
    // default transform.
    defaultPanelTarget() = VLDAffineTrans();
    if (VLDDocumentView* view = drawingView())
        view->clearSelection();
    queueSyncPanel();
}

// The lead graphic must either take a scaling itself or name a class it can be converted to for
// it.
bool VLDFreeTransformPanel::canApplyFreeTransformWithLeadGraphic(const VLDGraphic& graphic) {
    return graphic.acceptsScalingTransform() || !graphic.conversionClassForScaling().empty();
}

// ---- Synchronising

void VLDFreeTransformPanel::windowDidLoad() {
    // The list must be read before the menu is built, since the submenus are made from it.
    setSliderLimits();
    readNamedTransforms();
    buildStandardTransformsPopUp();
    VLDGraphicPanel::windowDidLoad();
}

void VLDFreeTransformPanel::syncPanel() {
    const Ref<VLDGraphic> lead = leadGraphic();
    fineScale()->syncFormatters();
    // With no lead graphic, or one without a transform, the controls show the default transform.
    // All the steps below read target, so it is set first.
    target = lead && lead->graphicTransform() ? *lead->graphicTransform() : VLDAffineTrans();
    const std::int32_t form = fineScale()->angleFormat()->angleForm();
    // The angle form counts too, because the ranges are kept in scaled units. With no lead graphic
    // the remembered tag stays, so choosing the same graphic again keeps its ranges.
    if (lead && (lead->graphicTag() != lastGraphicTag || form != lastAngleForm)) {
        setSliderLimits();
        lastGraphicTag = lead->graphicTag();
        lastAngleForm = form;
    }
    syncNamedTransformsMenu();
    showValues();
    showEnabling(lead.get());
    if (window())
        window()->controlsDidChange();
}

void VLDFreeTransformPanel::showValues() {
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
    transformRotationAndScale(target.affineTransform(), &xScale, &yScale, &rotation);
    const platform::AffineTransformStruct& m = target.transformStruct();
    const VLDAngleFormat& angles = *fineScale()->angleFormat();
    const platform::NumberFormatter& percent = fineScale()->percentFormatter();
    const platform::NumberFormatter& angle = fineScale()->angleFormatter();
    const auto show = [](VLDFreeTransformPanelState::Control& control, double value, std::string text) {
        control.value = value;
        control.text = std::move(text);
    };
    const double size = std::fabs(definedScaleWithXScale(xScale, yScale));
    // The slider works in percent and the formatter takes the fraction: a size of 1.5 sets the
    // value 150 and formats 1.5.
    show(state.size, size * 100, percent.stringFromNumber(size));
    const double turned = angles.scaledAngleWithDegrees(rotation);
    show(state.rotation, turned, angle.stringFromNumber(turned));
    show(state.m11, m.m11 * 100, percent.stringFromNumber(m.m11));
    show(state.m22, m.m22 * 100, percent.stringFromNumber(m.m22));
    // The inverse of shearCoefficient. The arctangent stays within 90 degrees either way, so any
    // finite coefficient gives an angle that can be shown.
    const double pitch = angles.scaledAngleWithRadians(std::atan(-m.m12));
    show(state.m12, pitch, angle.stringFromNumber(pitch));
    const double tilt = angles.scaledAngleWithRadians(std::atan(-m.m21));
    show(state.m21, tilt, angle.stringFromNumber(tilt));
}

// There are three cases. Without a lead graphic everything is off; a plain graphic can at most be
// given a transform or have a held one switched on; a free-transform group or an image gets the
// full set of controls.
void VLDFreeTransformPanel::showEnabling(const VLDGraphic* lead) {
    const bool group = lead && isFreeTransformGroup(*lead);
    const bool transformable = lead && (group || lead->isImage());
    bool on = false;
    state.addEnabled = state.removeEnabled = state.clearEnabled = state.applyEnabled = false;
    state.onOffEnabled = false;
    state.onOffTitle = holdTransformButtonOnTitle();
    if (lead && !transformable) {
        const VLDDocumentView* view = drawingView();
        state.addEnabled = view && InteractiveCommands::graphicCanGoInteractiveFreeTransform(*view, *lead);
        // Switching on makes sense only if the graphic holds a transform that would change
        // something, so a held identity leaves the button off.
        const std::optional<VLDAffineTrans>& held = lead->holdGraphicTransform();
        state.onOffEnabled = held && transformIsNotIdentity(held->transformStruct());
    } else if (transformable) {
        on = true;
        // An image takes a transform by itself and can still be put in a group, so Add stays on
        // for it, while Remove needs a group.
        state.addEnabled = lead->isImage();
        state.removeEnabled = group;
        state.onOffTitle = holdTransformButtonOffTitle();
        // An identity transform leaves nothing to clear, apply or switch off. Apply and the on/off
        // button also need a lead graphic that can be scaled.
        if (transformIsNotIdentity(target.transformStruct())) {
            state.clearEnabled = true;
            state.applyEnabled = state.onOffEnabled = canApplyFreeTransformWithLeadGraphic(*lead);
        }
    }
    // The menu and the six value controls go on and off together, so values can be edited only
    // when the lead graphic is a group or an image.
    state.popUpEnabled = on;
    for (VLDFreeTransformPanelState::Control* control :
         {&state.size, &state.rotation, &state.m11, &state.m12, &state.m21, &state.m22})
        control->enabled = on;
}
