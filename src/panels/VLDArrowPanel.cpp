/*
 * Edits the arrow of the selected graphics, or the default for new ones when none are selected,
 * and shows the lead graphic's arrow. A control action changes a copy of the shown arrow and
 * passes it on with a small ArrowParameter; applyArrow then chooses between putting the whole
 * arrow on a graphic and changing just one part of each graphic's own arrow. The menu commands go
 * through commandArrow, which uses the whole arrow. Each change becomes the panel target at once,
 * while the controls follow in a queued syncPanel, which builds a new state and swaps it in.
 * Values are edited as mutable copies and stored as immutable ones.
 */
#include "panels/VLDArrowPanel.h"

#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "model/GraphicController.h"
#include "model/GraphicView.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "panels/VLDArrowMini.h"
#include "panels/VLDArrowShapeView.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDTransformPanel.h"
#include "shapes/VLDBezier.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/NotificationCenter.h"
#include "platform/NumberFormatter.h"
#include "platform/Stepper.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

using platform::Ref;

namespace {

// The getter and setter that putValue hands to swapImmutableObject, so the shared code can replace
// a graphic's arrow without knowing its type.
constexpr VLDGraphicPanel::Accessors<VLDArrow> kArrowAccessors{&VLDGraphic::arrow, &VLDGraphic::setArrow};
// Hold back both attribute and size syncing while many graphics change.
constexpr std::int64_t kArrowHoldOffLevel = 3;
// Slider ranges: the size up to 50 line widths, the width from a quarter to 20 line widths, the pitch in
// plain degrees, the width fraction in percent.
constexpr double kSizeSliderLineWidths = 50;
// The upper end of the size slider when no lead graphic supplies a line width to scale by.
constexpr double kSizeSliderMaxPoints = 100;
constexpr double kWidthSliderMinLineWidths = 0.25;
constexpr double kWidthSliderMaxLineWidths = 20;
constexpr double kAngleSliderMin = 100;
constexpr double kAngleSliderMax = 175;
constexpr double kPercentSliderMin = 5;
constexpr double kPercentSliderMax = 75;
// The width slider's range while the arrow has its own line width. syncPanel sets it after
// setupSlidersAndText, so it replaces the range computed there.
constexpr double kOwnWidthSliderMin = 0.1;
constexpr double kOwnWidthSliderMax = 3;
constexpr double kMiterSliderMin = 1;
constexpr double kMiterSliderMax = 10;
// Fatter and thinner move the pitch 30 % of the way to 90° and to 180°; bigger and smaller scale by 1.35.
constexpr double kPitchStep = 0.7;
// Bigger multiplies and smaller divides by the same factor, so one undoes the other: 10 becomes
// 13.5 and then 10 again.
constexpr double kSizeStep = 1.35;
// Typed lengths beyond this many points are held there.
constexpr double kMaxTypedPoints = 10000;
// Typed pitches are held within one turn.
constexpr double kMaxTypedPitch = 360;

Ref<const VLDArrowShape> onShape(const Ref<const VLDArrowShape>& shape) {
    // Callers can treat a missing shape and one that is switched off alike: both come back as
    // null.
    return shape && shape->onArrowShape() ? shape : nullptr;
}

// The shape switched off, or null without one.
Ref<const VLDArrowShape> switchedOff(const Ref<const VLDArrowShape>& shape) {
    if (!shape)
        return nullptr;
    // The change is made on a copy because the given shape is immutable and may be shared with
    // other arrows.
    Ref<VLDMutableArrowShape> off = VLDMutableArrowShape::withArrowShape(*shape);
    off->setOnArrowShapeParameter(platform::PlistValue::boolean(false));
    return VLDArrowShape::withArrowShape(*off);
}

} // namespace

// Tells whether the parameter carries the part that the target needs. applyArrow asks this first,
// because applyParameterToOne calls the function or reads shapeOn without another test, and an
// empty one must not be used there.
bool VLDArrowPanel::ArrowParameter::holdsFor(int target) const {
    switch (target) {
    case kTargetArrow:
        return static_cast<bool>(arrow);
    case kTargetArrowStyle:
        return static_cast<bool>(style);
    case kTargetStartShape:
    case kTargetEndShape:
        return shapeOn.has_value();
    default:
        return false;
    }
}

VLDArrowPanel& VLDArrowPanel::sharedPanelController() {
    return sharedPanelInstance<VLDArrowPanel>();
}

bool VLDArrowPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

// Picks the form from the stored panel record at each call, so a changed record takes effect
// without anything else being updated.
VLDArrowPanel& VLDArrowPanel::formController() {
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kArrowsPanel).form == kPanelFormMini)
        return VLDArrowMini::sharedPanelController();
    return sharedPanelController();
}

VLDPanel* VLDArrowPanel::otherController() const {
    return &VLDArrowMini::sharedPanelController();
}

void VLDArrowPanel::registerForm() {
    recordPanelForm("arrowPanelForm");
}

VLDArrowPanel::VLDArrowPanel() {
    VLDFineScale& scale = *fineScale();
    useLocaleLengthUnits(2, 2);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(true);
    scale.angleFormat()->setPrecisionAngle(0);
    // Comes after the percent and angle settings so that the formatters are brought in line with
    // them.
    scale.syncFormatters();
    // Two items stand in until syncArrowFormPopup first meets a standard head and has the real
    // menus built. formItems and formItemsEnabled are read by the same index and must keep the
    // same length.
    state.formItems = {localizedAppString("None"), localizedAppString("Custom")};
    state.formItemsEnabled = {true, true};
    state.form = state.formItems.front();
    state.shapeNameItems = {
        {localizedAppString("Standard")}, {localizedAppString("None")}, {localizedAppString("Custom")}};
}

// The sheets and shape views are reference counted and may outlive the panel, so their pointers
// back to it are cleared here; otherwise they could call a destroyed host.
VLDArrowPanel::~VLDArrowPanel() {
    if (sheet)
        sheet->setHostPanel(nullptr);
    if (saveSheet)
        saveSheet->setHostDashesPanel(nullptr);
    for (const Ref<VLDArrowShapeView>& view : views)
        if (view)
            view->setArrowPanel(nullptr);
}

std::string VLDArrowPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDArrowPanel::userDefaultKey() const {
    return kArrowDefaultsKey;
}

bool VLDArrowPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsArrow();
}

Ref<const VLDArrow> VLDArrowPanel::defaultPanelTarget() const {
    return defaultArrow();
}

void VLDArrowPanel::loadDefaultPanelTarget(const Ref<const VLDArrow>& arrow) {
    defaultArrowSlot().set(arrow);
}

// The factory value is whatever a newly made mutable arrow holds, turned into its immutable form.
Ref<const VLDArrow> VLDArrowPanel::defaultDefault() {
    return VLDArrow::withArrow(*platform::make<VLDMutableArrow>());
}

Ref<const VLDArrow> VLDArrowPanel::arrowPanelTarget() const {
    return shownValue<VLDArrow>();
}

void VLDArrowPanel::windowDidLoad() {
    VLDValuePanel::windowDidLoad();
    // A tab chosen before the window loaded was kept in panelTabIndex alone; this is where it
    // reaches the state that the controls show.
    if (panelTabIndex <= kShapesTab)
        state.panelTab = panelTabIndex;
}

// ---- Applying

void VLDArrowPanel::putValue(const Ref<const platform::Object>& value, const Ref<VLDGraphic>& graphic) {
    swapImmutableObject(platform::refCast<const VLDArrow>(value), graphic, kArrowAccessors);
}

// Without a selection, the value becomes the default arrow for new graphics and is returned
// unchanged.
Ref<const platform::Object> VLDArrowPanel::makeDefaultValue(const Ref<const platform::Object>& value) {
    loadDefaultPanelTarget(platform::refCast<const VLDArrow>(value));
    return value;
}

// Puts one whole arrow on the graphics being processed, so differences between their arrows are
// lost. With no graphics it becomes the default for new ones. A null arrow changes nothing.
void VLDArrowPanel::applyArrow(const Ref<const VLDArrow>& arrow, bool tweak) {
    if (!arrow)
        return;
    const Graphics graphics = graphicsForProcessing();
    // A relief arrow's tip sits on the path end whatever the cap, so it is never moved out.
    const bool adjust = tweak && arrow->referenceArrow() != kReferenceArrowRelief;
    // The line-end adjustment is worked out per path from the same starting arrow, so one path's
    // result does not carry over to the next. Graphics that are not VLDBezier get the arrow
    // unadjusted.
    for (const Ref<VLDGraphic>& graphic : graphics) {
        Ref<const VLDArrow> value = arrow;
        if (adjust)
            if (const auto* path = dynamic_cast<const VLDBezier*>(graphic.get()))
                value = path->adjustArrowForLineEnd(arrow);
        putValue(value, graphic);
    }
    if (graphics.empty())
        loadDefaultPanelTarget(arrow);
    // The target is set at once, not at the queued refresh, so a second action arriving before
    // that refresh builds on this change. It is the unadjusted arrow until syncPanel reads the
    // lead again.
    setPanelTarget(arrow);
    if (windowHasLoaded())
        queueSyncPanel();
}

// Chooses how far a change reaches. With no graphics the whole arrow becomes the default; a single
// graphic that is no group gets the whole arrow, unless the target is the style; several graphics,
// a group or a style change get just the parameter. With three lines of sizes 5, 10 and 20
// selected, a new pitch is set on each while the three sizes stay.
void VLDArrowPanel::applyArrow(const Ref<const VLDArrow>& whole, bool tweak, const ArrowParameter& parameter,
                               bool settingShow, int target) {
    if (!whole || !parameter.holdsFor(target))
        return;
    const Graphics graphics = graphicsForProcessing();
    if (graphics.empty()) {
        applyArrow(whole, tweak);
        return;
    }
    const DocumentWindow* window = inspectingController();
    GraphicController* controller = window ? window->graphicController() : nullptr;
    // The hold has to be released by the matching pop at the end, so no return may be added
    // between the two. Without a controller neither call is made.
    if (controller)
        controller->pushWithUndoHoldOffSync(kArrowHoldOffLevel);
    // A style change takes this way even for one graphic, so it is applied to that graphic's own
    // style and not to a copy of the shown one.
    if (target == kTargetArrowStyle || graphics.size() != 1) {
        for (const Ref<VLDGraphic>& graphic : graphics)
            applyArrowToGraphic(graphic, parameter, settingShow, target);
        // The next change starts from the lead's new arrow also before a refresh shows it.
        if (Ref<const VLDArrow> lead = graphics.front()->arrow())
            setPanelTarget(lead);
    } else if (dynamic_cast<VLDGroup*>(graphics.front().get())) {
        // A group is changed through its members, so the whole arrow is not put on the group
        // itself.
        applyArrowToGraphic(graphics.front(), parameter, settingShow, target);
    } else {
        applyArrow(whole, tweak);
    }
    if (windowHasLoaded())
        queueSyncPanel();
    if (controller)
        controller->popWithUndoHoldOffSync();
}

void VLDArrowPanel::applyArrowToGraphic(const Ref<VLDGraphic>& graphic, const ArrowParameter& parameter,
                                        bool settingShow, int target) {
    auto* group = dynamic_cast<VLDGroup*>(graphic.get());
    if (!group) {
        applyParameterToOne(graphic, parameter, settingShow, target);
        return;
    }
    // The members come from the group as an expanded list, and each is changed on its own arrow;
    // settingShow and the target mean the same as for a single graphic.
    for (const Ref<VLDGraphic>& member : group->expandedAnnotationGraphics())
        applyParameterToOne(member, parameter, settingShow, target);
    // The members were changed one by one, so the group is also marked for redrawing as a whole. A
    // group that is in no view needs none.
    if (GraphicView* view = group->graphicView())
        view->invalidateGraphic(*group);
}

void VLDArrowPanel::applyParameterToOne(const Ref<VLDGraphic>& graphic, const ArrowParameter& parameter,
                                        bool settingShow, int target) {
    const Ref<const VLDArrow> arrow = graphic->arrow();
    // With settingShow false, a graphic whose arrow is off is left alone, so changing a size or
    // colour has no effect on it. The start and end checkboxes pass true when ticked, which lets
    // them put a head on a line that had none.
    if (!arrow || (!settingShow && !arrow->arrowIsOn()))
        return;
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(*arrow);
    switch (target) {
    case kTargetArrow:
        parameter.arrow(*copy);
        break;
    case kTargetArrowStyle: {
        // The style is immutable too, so it is copied, changed and put back as a new value; the
        // old one stays intact for others that hold it.
        Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*arrow->arrowGraphicStyle());
        parameter.style(*style);
        copy->setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        break;
    }
    case kTargetStartShape:
    case kTargetEndShape: {
        const bool start = target == kTargetStartShape;
        const Ref<const VLDArrowShape>& shape = start ? arrow->startArrowShape() : arrow->endArrowShape();
        // A graphic without a shape at that end is left untouched: no new arrow is stored for it.
        if (!shape)
            return;
        Ref<VLDMutableArrowShape> changed = VLDMutableArrowShape::withArrowShape(*shape);
        // Reading shapeOn without a test relies on holdsFor having been asked in applyArrow.
        changed->setOnArrowShapeParameter(platform::PlistValue::boolean(*parameter.shapeOn));
        if (start)
            copy->setStartArrowShape(VLDArrowShape::withArrowShape(*changed));
        else
            copy->setEndArrowShape(VLDArrowShape::withArrowShape(*changed));
        break;
    }
    default:
        return;
    }
    // The arrow is stored once, after the change is complete, so the graphic never holds a
    // half-edited one.
    putValue(VLDArrow::withArrow(*copy), graphic);
}

// Shared path of the control actions. The change is made on a copy of the shown arrow, giving the
// whole value for a single graphic or the default, while parameter carries the same change for use
// on other arrows. Both must describe the same edit, or the result would depend on how many
// graphics are selected. Without a shown arrow nothing happens.
void VLDArrowPanel::changeArrow(const std::function<void(VLDMutableArrow&)>& change,
                                const ArrowParameter& parameter, bool tweak, bool settingShow, int target,
                                std::string_view undoName, bool flush) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown)
        return;
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(*shown);
    change(*copy);
    applyArrow(VLDArrow::withArrow(*copy), tweak, parameter, settingShow, target);
    // The step is named after the change has been applied, so the name belongs to the edit just
    // made.
    nameUndoStep(undoName);
    // Text fields ask for an immediate refresh so that the field shows the value as stored, for
    // example after a typed length was held at its limit.
    if (flush)
        flushDeferredPanelSync();
}

// Shared path of the menu commands. No parameter is passed, so with several graphics selected they
// end up with the same arrow, the shown one with the change in it. Use changeArrow where the
// graphics' other settings have to survive.
void VLDArrowPanel::commandArrow(const std::function<void(VLDMutableArrow&)>& change,
                                 std::string_view undoName) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown)
        return;
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(*shown);
    change(*copy);
    applyArrow(VLDArrow::withArrow(*copy), false);
    nameUndoStep(undoName);
}

// Uses one style change twice: as the parameter for the graphics' own styles, and inside the shown
// arrow's style for the case without a selection. It passes settingShow as false, so graphics
// whose arrow is off keep their style.
void VLDArrowPanel::styleChange(const std::function<void(VLDMutableGraphicStyle&)>& change,
                                std::string_view undoName, bool flush) {
    ArrowParameter parameter;
    parameter.style = change;
    // Capturing change by reference is enough here, because changeArrow calls this function before
    // it returns and does not keep it.
    changeArrow(
        [&change](VLDMutableArrow& arrow) {
            Ref<VLDMutableGraphicStyle> style =
                VLDMutableGraphicStyle::withGraphicStyle(*arrow.arrowGraphicStyle());
            change(*style);
            arrow.setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        },
        parameter, false, false, kTargetArrowStyle, undoName, flush);
}

void VLDArrowPanel::postColorSpaceChange() const {
    platform::NotificationCenter::defaultCenter().postNotificationName(kColorSpaceChangeNotification,
                                                                       inspectingDocument());
}

// ---- Forms

Ref<VLDMutableArrow> VLDArrowPanel::arrowWithForm(std::int32_t form) {
    // The shown arrow is used without a test, so callers must have checked that there is one, as
    // both of them do.
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(*shown);
    const Ref<const VLDArrowShape> start = onShape(shown->startArrowShape());
    const Ref<const VLDArrowShape> end = onShape(shown->endArrowShape());
    const bool s = start != nullptr, e = end != nullptr;
    const bool f = shown->arrowAtFrontEnd(), b = shown->arrowAtBackEnd();
    // A custom head at one end with a standard head at the other: the form is for the standard head.
    const bool keepCustom = (s && f && b && !e) || (f && e && b && !s);
    // With a custom shape on at the start and a plain head at the end, both are kept and the new
    // form goes to the plain head. With custom shapes on at both ends, neither is kept, since the
    // form would otherwise have no head to appear on. The path of a shape taken off is first
    // handed to setCustomPath.
    if (!keepCustom) {
        if (s && f) {
            setCustomPath(start->arrowShapePath(), true);
            copy->setStartArrowShape(nullptr);
        }
        if (e && b) {
            setCustomPath(end->arrowShapePath(), true);
            copy->setEndArrowShape(switchedOff(end));
        }
    }
    copy->setArrowForm(form);
    // Choosing a form on an arrow without heads would show nothing, so a head is put at the end.
    if (!f && !b)
        copy->setArrowAtBackEnd(true);
    return copy;
}

void VLDArrowPanel::arrowFormPopupAction(std::string_view title) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown)
        return;
    if (title == localizedAppString("Custom")) {
        // Its submenu puts named shapes on; the item itself changes nothing.
        nameUndoStep("Change Arrow Style");
        return;
    }
    // Choosing no form clears both head flags and switches off the shapes at both ends. The shapes
    // are switched off, not removed, so they stay stored with the arrow.
    if (title == localizedAppString("None")) {
        Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(*shown);
        copy->setArrowAtFrontEnd(false);
        copy->setArrowAtBackEnd(false);
        copy->setStartArrowShape(switchedOff(shown->startArrowShape()));
        copy->setEndArrowShape(switchedOff(shown->endArrowShape()));
        // The whole arrow serves an empty selection or a single graphic that is no group. The
        // parameters serve several graphics or a group, and since one parameter reaches one
        // target, the change is split over four calls.
        const Ref<const VLDArrow> whole = VLDArrow::withArrow(*copy);
        ArrowParameter front, back, shapeOff;
        front.arrow = [](VLDMutableArrow& arrow) { arrow.setArrowAtFrontEnd(false); };
        back.arrow = [](VLDMutableArrow& arrow) { arrow.setArrowAtBackEnd(false); };
        shapeOff.shapeOn = false;
        applyArrow(whole, false, front, false, kTargetArrow);
        applyArrow(whole, false, back, false, kTargetArrow);
        applyArrow(whole, false, shapeOff, false, kTargetStartShape);
        applyArrow(whole, false, shapeOff, false, kTargetEndShape);
        nameUndoStep("Change Arrow Style");
        return;
    }
    const std::int32_t form = VLDArrow::arrowFormFromString(title, true);
    // With several graphics selected, the parameter changes just the form in each, so their custom
    // shapes stay. The shape handling in arrowWithForm takes effect where the whole arrow is used:
    // for a single graphic that is no group, or for the default.
    const Ref<VLDMutableArrow> copy = arrowWithForm(form);
    ArrowParameter parameter;
    parameter.arrow = [form](VLDMutableArrow& arrow) { arrow.setArrowForm(form); };
    applyArrow(VLDArrow::withArrow(*copy), false, parameter, false, kTargetArrow);
    nameUndoStep("Change Arrow Style");
}

// Unlike the popup, this passes no parameter, so the selected graphics take the whole shown arrow
// along with the new form.
void VLDArrowPanel::setArrowToForm(std::int32_t form) {
    if (!arrowPanelTarget())
        return;
    applyArrow(VLDArrow::withArrow(*arrowWithForm(form)), false);
    nameUndoStep("Change Arrow");
}

void VLDArrowPanel::referenceArrowPopupAction(std::string_view title) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown)
        return;
    const std::int32_t reference = VLDArrow::referenceArrowFromString(title, true);
    // Choosing the reference that is already set ends here, so it neither touches the graphics nor
    // names an undo step.
    if (reference == shown->referenceArrow())
        return;
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(*shown);
    copy->setReferenceArrow(reference);
    applyArrow(VLDArrow::withArrow(*copy), false);
    nameUndoStep("Change Arrow Along Reference Point");
}

// ---- Controls

void VLDArrowPanel::arrowAtStartCheckboxAction(bool on) {
    // The value of the checkbox is also passed as settingShow: ticking reaches graphics whose
    // arrow is off, while unticking skips them, as they have nothing to remove. The line-end
    // adjustment is asked for because a new head changes how the path's end has to look.
    ArrowParameter parameter;
    parameter.arrow = [on](VLDMutableArrow& arrow) { arrow.setArrowAtFrontEnd(on); };
    changeArrow(parameter.arrow, parameter, true, on, kTargetArrow, "Change Arrow At Start", false);
}

void VLDArrowPanel::arrowAtEndCheckboxAction(bool on) {
    ArrowParameter parameter;
    parameter.arrow = [on](VLDMutableArrow& arrow) { arrow.setArrowAtBackEnd(on); };
    changeArrow(parameter.arrow, parameter, true, on, kTargetArrow, "Change Arrow At End", false);
}

void VLDArrowPanel::arrowForEachSegmentCheckboxAction(bool on) {
    // settingShow stays false here, so choosing heads on each segment does not turn on an arrow
    // that is off.
    ArrowParameter parameter;
    parameter.arrow = [on](VLDMutableArrow& arrow) { arrow.setArrowForEachSegment(on); };
    changeArrow(parameter.arrow, parameter, false, false, kTargetArrow, "Change Arrow Each Segment", false);
}

void VLDArrowPanel::arrowUseCurveColorsCheckBoxAction(bool on) {
    ArrowParameter parameter;
    parameter.arrow = [on](VLDMutableArrow& arrow) { arrow.setUseCurveFillAndStrokeColor(on); };
    changeArrow(parameter.arrow, parameter, false, false, kTargetArrow, "Change Arrow Use Curve Color",
                false);
    // Switching between the curve's colours and the arrow's own can change which colours the
    // drawing uses, so listeners are told just as after a colour edit.
    postColorSpaceChange();
}

void VLDArrowPanel::arrowSizeTextFieldAction(double value) {
    // Text that is no finite number changes nothing; the refresh puts the stored value back into
    // the field.
    if (!arrowPanelTarget() || !std::isfinite(value))
        return flushDeferredPanelSync();
    // The typed number is first converted from the panel's units, so the limits apply in points
    // whatever unit is shown.
    const double size = std::clamp(scaleFromTargetUnits(value), 0.0, kMaxTypedPoints);
    ArrowParameter parameter;
    parameter.arrow = [size](VLDMutableArrow& arrow) { arrow.setArrowSize(size); };
    changeArrow(parameter.arrow, parameter, false, false, kTargetArrow, "Change Arrow Size", true);
}

void VLDArrowPanel::arrowAngleTextFieldAction(double value) {
    if (!arrowPanelTarget() || !std::isfinite(value))
        return flushDeferredPanelSync();
    // The number is turned into degrees before it is held in range, because the scale may show
    // angles in another unit and the limit is one turn in degrees.
    const double pitch =
        std::clamp(fineScale()->angleFormat()->degreesFromScaledAngle(value), 0.0, kMaxTypedPitch);
    ArrowParameter parameter;
    parameter.arrow = [pitch](VLDMutableArrow& arrow) { arrow.setArrowPitchInDegrees(pitch); };
    changeArrow(parameter.arrow, parameter, false, false, kTargetArrow, "Change Arrow Angle", true);
}

void VLDArrowPanel::arrowOffsetAction(double value) {
    if (!arrowPanelTarget() || !std::isfinite(value))
        return flushDeferredPanelSync();
    // An offset may be negative, so it is held within the same distance on both sides of zero.
    const double offset = std::clamp(scaleFromTargetUnits(value), -kMaxTypedPoints, kMaxTypedPoints);
    ArrowParameter parameter;
    parameter.arrow = [offset](VLDMutableArrow& arrow) { arrow.setArrowOffset(offset); };
    changeArrow(parameter.arrow, parameter, false, false, kTargetArrow, "Change Arrow Offset", true);
}

void VLDArrowPanel::arrowStrokeWidthTextFieldAction(double value) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown || !std::isfinite(value))
        return flushDeferredPanelSync();
    // The field has two meanings. While the arrow follows the curve, the number is a percentage of
    // width, so 25 is stored as the fraction 0.25 in the arrow; otherwise it is a length that goes
    // into the arrow's own style.
    if (shown->useCurveFillAndStrokeColor()) {
        double fraction = value * 0.01;
        // A negative entry becomes kMinWidthFraction and not zero; an entry of 0 passes this test
        // as it is. The upper limit is applied afterwards.
        if (fraction < 0)
            fraction = kMinWidthFraction;
        fraction = std::min(fraction, kMaxWidthFraction);
        ArrowParameter parameter;
        parameter.arrow = [fraction](VLDMutableArrow& arrow) { arrow.setArrowLineWidthFraction(fraction); };
        changeArrow(parameter.arrow, parameter, false, false, kTargetArrow, "Change Arrow Line Width", true);
        return;
    }
    const double width = std::clamp(scaleFromTargetUnits(value), 0.0, kMaxTypedPoints);
    styleChange([width](VLDMutableGraphicStyle& style) { style.setLineWidth(width); },
                "Change Arrow Line Width", true);
}

void VLDArrowPanel::miterLimitTextFieldAction(double value) {
    if (!arrowPanelTarget() || !std::isfinite(value))
        return flushDeferredPanelSync();
    // The fraction is dropped before the limits are applied, so 4.8 is stored as 4.
    const double limit = std::clamp(std::floor(value), kMinMiterLimit, kMaxMiterLimit);
    styleChange([limit](VLDMutableGraphicStyle& style) { style.setMiterLimit(limit); },
                "Change Arrow Miter Limit", true);
}

void VLDArrowPanel::arrowJoinPopupAction(std::string_view title) {
    // The title is a view of the caller's text, so the function keeps its own string and does not
    // depend on how long that text lives.
    const std::string name(title);
    styleChange([name](VLDMutableGraphicStyle& style) { style.setLineJoinStyleWithName(name); },
                "Change Arrow Join Style", false);
}

void VLDArrowPanel::arrowFillCheckboxAction(bool on) {
    styleChange([on](VLDMutableGraphicStyle& style) { style.setDrawsFill(on); }, "Change Arrow Draws Fill",
                false);
}

void VLDArrowPanel::arrowOutlineCheckboxAction(bool on) {
    styleChange([on](VLDMutableGraphicStyle& style) { style.setDrawsLine(on); }, "Change Arrow Draws Outline",
                false);
}

void VLDArrowPanel::arrowFillColorWellAction(const Ref<const platform::Color>& color) {
    // syncPanel sets the holdoff while it fills the controls. A colour that a well reports during
    // that time comes from the refresh, and applying it would turn a mere display update into an
    // edit.
    if (holdoffSync() || !color)
        return;
    styleChange([color](VLDMutableGraphicStyle& style) { style.setFillColor(color); },
                "Change Arrow Fill Color", false);
    // Posted after the change, so that listeners reading the document find the new colour.
    postColorSpaceChange();
}

void VLDArrowPanel::arrowOutlineColorWellAction(const Ref<const platform::Color>& color) {
    // The same guard as for the fill colour: reports during a refresh and a missing colour are
    // ignored.
    if (holdoffSync() || !color)
        return;
    styleChange([color](VLDMutableGraphicStyle& style) { style.setLineColor(color); },
                "Change Arrow Stroke Color", false);
    postColorSpaceChange();
}

// ---- Commands

void VLDArrowPanel::setArrowFatter() {
    commandArrow(
        [](VLDMutableArrow& arrow) {
            // A pitch of 150 becomes 90 + 0.7 * 60 = 132. Repeating the command comes ever closer
            // to 90 without crossing it.
            arrow.setArrowPitchInDegrees(90 + kPitchStep * (arrow.arrowPitchInDegrees() - 90));
        },
        "Fatter");
}

void VLDArrowPanel::setArrowThinner() {
    commandArrow(
        [](VLDMutableArrow& arrow) {
            // A pitch of 150 becomes 180 - 0.7 * 30 = 159. This does not reverse the fatter
            // command: 150 goes to 132 there and comes back as 180 - 0.7 * 48 = 146.4.
            arrow.setArrowPitchInDegrees(180 - kPitchStep * (180 - arrow.arrowPitchInDegrees()));
        },
        "Thinner");
}

void VLDArrowPanel::setArrowBigger() {
    commandArrow([](VLDMutableArrow& arrow) { arrow.setArrowSize(arrow.arrowSize() * kSizeStep); }, "Bigger");
}

void VLDArrowPanel::setArrowSmaller() {
    commandArrow([](VLDMutableArrow& arrow) { arrow.setArrowSize(arrow.arrowSize() / kSizeStep); },
                 "Smaller");
}

void VLDArrowPanel::arrowOnStartAction() {
    commandArrow(
        [](VLDMutableArrow& arrow) {
            // Both flags are written, so a head at the other end goes away whatever the arrow had
            // before.
            arrow.setArrowAtFrontEnd(true);
            arrow.setArrowAtBackEnd(false);
        },
        "Arrow At Start");
}

void VLDArrowPanel::arrowOnEndAction() {
    commandArrow(
        [](VLDMutableArrow& arrow) {
            arrow.setArrowAtFrontEnd(false);
            arrow.setArrowAtBackEnd(true);
        },
        "Arrow At End");
}

void VLDArrowPanel::arrowOnBothAction() {
    commandArrow(
        [](VLDMutableArrow& arrow) {
            arrow.setArrowAtFrontEnd(true);
            arrow.setArrowAtBackEnd(true);
        },
        "Arrow At End");
}

void VLDArrowPanel::arrowOffBothAction() {
    commandArrow(
        [](VLDMutableArrow& arrow) {
            // Clears the two head flags and nothing more; custom shapes keep their own on state,
            // unlike with the "None" item of the form popup.
            arrow.setArrowAtFrontEnd(false);
            arrow.setArrowAtBackEnd(false);
        },
        "Arrow At End");
}

// ---- Tabs

void VLDArrowPanel::setPanelTabSelection(std::uint64_t index) {
    // An index past the last tab stores the first one for later, but leaves the tab now showing as
    // it is.
    if (index > kShapesTab) {
        panelTabIndex = 0;
        return;
    }
    panelTabIndex = index;
    // Before the window has loaded there are no controls to tell; windowDidLoad copies the kept
    // index into the state.
    if (windowHasLoaded()) {
        state.panelTab = index;
        window()->controlsDidChange();
    }
}

std::uint64_t VLDArrowPanel::panelTabSelection() const {
    // Reports the tab in the shown state, which can differ from panelTabIndex until the window has
    // loaded.
    return state.panelTab;
}

void VLDArrowPanel::tabViewDidSelectPanelTab(std::uint64_t index) {
    // An index past the last tab is ignored here, while setPanelTabSelection falls back to the
    // first.
    if (index > kShapesTab)
        return;
    panelTabIndex = index;
    state.panelTab = index;
    // A refresh is needed and not just a redraw, because syncPanel fills the shape views only
    // while the shapes tab is chosen.
    queueSyncPanel();
}

void VLDArrowPanel::selectShapeViewTab(std::int32_t index) {
    // An index outside the range is moved to the nearest shape tab, so transformCustomAction and
    // applyTransform can compare shapeTab with the known ones.
    shapeTab = std::clamp(index, kStartShapeTab, kCustomShapeTab);
    queueSyncPanel();
}

// ---- The transform sheet

void VLDArrowPanel::transformCustomAction() {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown)
        return;
    // A plain pointer is enough, because shown keeps the arrow, and with it the shape, alive to
    // the end of the method.
    const VLDArrowShape* shape = nullptr;
    if (shapeTab == kStartShapeTab)
        shape = shown->startArrowShape().get();
    else if (shapeTab == kAlongShapeTab)
        shape = shown->alongArrowShape().get();
    else if (shapeTab == kEndShapeTab)
        shape = shown->endArrowShape().get();
    // Reached on the custom tab, which has no case above, and on a tab whose end has no shape;
    // there is nothing to transform then.
    if (!shape)
        return;
    // The sheet is made at first use and kept. Its pointer to this panel is cleared in the
    // destructor.
    if (!sheet) {
        sheet = platform::make<VLDTransformPanel>();
        sheet->setHostPanel(this);
    }
    // The sheet starts from the shape's present transform, so the user goes on from there. This
    // has to be set before the sheet runs.
    sheet->setTransformTransform(shape->arrowShapeTransform().value_or(platform::AffineTransformStruct()));
    // Each run begins by editing the shape's own transform. A value left over from an earlier run
    // would send the edit to the step between copies instead.
    runningSequence = false;
    sheet->setFineSliderLimits(false);
    sheet->setEnableAlong(true);
    sheet->runTransformPanel();
}

// Takes the transform from the sheet and puts it on the shape of the chosen tab. The tab is read
// at the time of the call, not remembered from when the sheet opened.
void VLDArrowPanel::applyTransform(const platform::AffineTransformStruct& transform) {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    if (!shown)
        return;
    Ref<VLDMutableArrow> copy = VLDMutableArrow::withArrow(*shown);
    const auto transformed = [&transform](const VLDArrowShape& shape) {
        Ref<VLDMutableArrowShape> changed = VLDMutableArrowShape::withArrowShape(shape);
        // The transform replaces the stored one and is not multiplied onto it, which fits a sheet
        // that was opened with the stored transform.
        changed->setArrowShapeTransform(transform);
        return VLDArrowShape::withArrowShape(*changed);
    };
    if (shapeTab == kStartShapeTab && shown->startArrowShape()) {
        copy->setStartArrowShape(transformed(*shown->startArrowShape()));
    } else if (shapeTab == kEndShapeTab && shown->endArrowShape()) {
        copy->setEndArrowShape(transformed(*shown->endArrowShape()));
    } else if (shapeTab == kAlongShapeTab && shown->alongArrowShape()) {
        // The along shape needs its own mutable type, because it also holds the transform from
        // copy to copy, which a plain arrow shape copy could not take.
        Ref<VLDMutableAlongArrowShape> along =
            VLDMutableAlongArrowShape::withAlongArrowShape(*shown->alongArrowShape());
        // The open sheet edits either the shape's own transform or the step from copy to copy.
        if (runningSequence)
            along->setSequenceAlongTransform(transform);
        else
            along->setArrowShapeTransform(transform);
        copy->setAlongArrowShape(VLDAlongArrowShape::withAlongArrowShape(*along));
    }
    applyArrow(VLDArrow::withArrow(*copy), false);
}

void VLDArrowPanel::selectionChanged(const platform::Object* view) {
    // Both sides are brought to the same base type so that the pointers can be compared. The cast
    // also copes with there being no inspected view.
    const auto* inspected = dynamic_cast<const platform::Object*>(inspectingGraphicView());
    // An open sheet is working on the arrow of the old selection, so it is closed before the base
    // class handles the new one. A change in a view that this panel does not inspect leaves it
    // open.
    if (sheet && sheet->isSheetOpen() && view && view == inspected)
        sheet->doneTransformPanelAction();
    VLDValuePanel::selectionChanged(view);
}

// ---- Defaults and drag

std::optional<platform::PlistValue> VLDArrowPanel::propertyDragData() const {
    const Ref<const VLDArrow> shown = arrowPanelTarget();
    // An arrow that is off gives no drag data, so it cannot be dragged out of the panel.
    if (!shown || !shown->arrowIsOn())
        return std::nullopt;
    return shown->propertyListRepresentation();
}

void VLDArrowPanel::useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    const Ref<VLDGraphic> lead = leadGraphic();
    Ref<const VLDArrow> current;
    // Just a VLDBezier as the lead supplies its arrow as the new default; for other graphics
    // current stays null when it is passed on.
    if (dynamic_cast<const VLDBezier*>(lead.get()))
        current = lead->arrow();
    useCurrentForNewItems(defaultArrowSlot(), kArrowDefaultsKey, current,
                          isPermanentDefaultClick(optionFlags));
}

void VLDArrowPanel::useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultArrowSlot(), kArrowDefaultsKey, isPermanentDefaultClick(optionFlags));
}

void VLDArrowPanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultArrowSlot(), kArrowDefaultsKey);
}

// ---- Refresh

void VLDArrowPanel::syncArrowFormPopup(VLDArrowPanelState& shown, const VLDGraphic* lead,
                                       const VLDArrow& arrow) {
    shown.formEnabled = true;
    // A custom shape counts when it is switched on and its end has a head; a shape stored at an
    // end without a head is passed over.
    const bool startCustom = onShape(arrow.startArrowShape()) && arrow.arrowAtFrontEnd();
    const bool endCustom = onShape(arrow.endArrowShape()) && arrow.arrowAtBackEnd();
    const bool standardHead =
        (arrow.arrowAtFrontEnd() && !startCustom) || (arrow.arrowAtBackEnd() && !endCustom);
    // A standard head at either end decides the popup. With a custom shape at the start and a
    // plain head at the end, the popup names the form of the plain head and not "Custom".
    if (standardHead) {
        // The menus are built when a standard head is first shown. The state being prepared had
        // copied the items before that, so it has to fetch them again or it would keep the two
        // initial ones.
        if (!menusBuilt) {
            buildArrowMenus();
            shown.formItems = state.formItems;
        }
        // The list is resized with the items, since both are read by the same index. Without a
        // lead graphic, and for items without a title, the entries stay enabled.
        shown.formItemsEnabled.assign(shown.formItems.size(), true);
        for (std::size_t i = 0; i < shown.formItems.size(); ++i)
            if (lead && !shown.formItems[i].empty())
                shown.formItemsEnabled[i] =
                    lead->acceptsArrowForm(VLDArrow::arrowFormFromString(shown.formItems[i], true));
        shown.form = VLDArrow::arrowFormName(arrow.arrowForm(), true).value_or(std::string());
        return;
    }
    shown.form = localizedAppString(startCustom || endCustom ? "Custom" : "None");
}

void VLDArrowPanel::setupSlidersAndText(VLDArrowPanelState& shown, const VLDArrow& arrow) const {
    (void)arrow;
    const Ref<VLDGraphic> lead = leadGraphic();
    const Ref<const VLDGraphicStyle> leadStyle = lead ? lead->graphicStyle() : nullptr;
    // The ranges follow the lead's line width so that the sliders suit thin and thick lines alike.
    // A width of 2 points gives sizes from 2 to 100 points, before conversion to the shown units.
    // syncPanel later sets its own range for the width slider.
    if (leadStyle) {
        const double width = leadStyle->lineWidth();
        shown.size.min = scaleToTargetUnits(width);
        shown.size.max = scaleToTargetUnits(kSizeSliderLineWidths * width);
        shown.width.min = scaleToTargetUnits(kWidthSliderMinLineWidths * width);
        shown.width.max = scaleToTargetUnits(kWidthSliderMaxLineWidths * width);
    } else {
        shown.size.min = 0;
        shown.size.max = scaleToTargetUnits(kSizeSliderMaxPoints);
        shown.width.min = 0;
        shown.width.max = scaleToTargetUnits(kWidthSliderMaxLineWidths);
    }
    shown.angle.min = kAngleSliderMin;
    shown.angle.max = kAngleSliderMax;
}

void VLDArrowPanel::setupOffsetSliderAndText(VLDArrowPanelState& shown, const VLDArrow& arrow) const {
    // Works out a range that always grows with large offsets. Size 10 gives s = 50; an offset of
    // 48 exceeds 0.9 * 50 = 45, so b becomes 96 and leaves room to drag further. A lead with
    // bounds of 200 by 100 gives a = 150, and the smaller of the two, 96, becomes the limit on
    // both sides. Without a lead, a is s and the limit is at most 50.
    const double s = 5 * arrow.arrowSize();
    const Ref<VLDGraphic> lead = leadGraphic();
    double a = s;
    if (lead) {
        const platform::Rect bounds = lead->hiddenBounds();
        a = (bounds.size.width + bounds.size.height) / 2;
    }
    const double offset = std::fabs(arrow.arrowOffset());
    const double b = 0.9 * s < offset ? 2 * offset : s;
    const double limit = scaleToTargetUnits(std::min(a, b));
    shown.offset.min = -limit;
    shown.offset.max = limit;
    shown.offset.value = scaleToTargetUnits(arrow.arrowOffset());
    shown.offset.text = panelTargetFormatter().stringFromNumber(shown.offset.value);
}

void VLDArrowPanel::syncPanel() {
    const Ref<VLDGraphic> lead = leadGraphic();
    VLDFineScale& scale = *fineScale();
    scale.syncFormatters();
    // Held until the end of the method, so that controls changing during the refresh do not act as
    // if the user had changed them. A return added in between would leave the panel ignoring
    // colour edits.
    setHoldoffSync(true);
    Ref<const VLDArrow> arrow = lead ? lead->arrow() : nullptr;
    // With no lead, or a lead without an arrow, the default for new graphics is shown. It must
    // exist, as it is used below without a test.
    if (!arrow)
        arrow = defaultPanelTarget();
    setPanelTarget(arrow);
    // This reference lives as long as the arrow does, so arrow must not be given another value
    // below.
    const VLDGraphicStyle& style = *arrow->arrowGraphicStyle();

    // The new state is built apart from the old one and swapped in when complete. It starts empty,
    // so whatever a refresh does not compute, such as the menu items, the tab and the shape views,
    // has to be copied over from the old state or it would be lost.
    VLDArrowPanelState shown;
    shown.formItems = state.formItems;
    shown.formItemsEnabled = state.formItemsEnabled;
    shown.panelTab = state.panelTab;
    setupSlidersAndText(shown, *arrow);

    if (const std::optional<std::string> join = VLDGraphicStyle::lineJoinName(style.lineJoinStyle(), true))
        shown.join = *join;
    shown.joinEnabled = true;
    const bool anEnd = arrow->arrowAtFrontEnd() || arrow->arrowAtBackEnd();
    shown.eachSegmentEnabled = anEnd;
    // Without a head at either end the box shows unticked and disabled, even if the arrow still
    // has the setting stored.
    shown.eachSegment = anEnd && arrow->arrowForEachSegment();
    shown.startEnabled = shown.endEnabled = true;
    shown.start = arrow->arrowAtFrontEnd();
    shown.end = arrow->arrowAtBackEnd();
    shown.fromCurve = arrow->useCurveFillAndStrokeColor();
    syncArrowFormPopup(shown, lead.get(), *arrow);
    shown.reference = VLDArrow::referenceArrowName(arrow->referenceArrow(), true).value_or(std::string());

    shown.angle.value = scale.angleFormat()->scaledAngleWithDegrees(arrow->arrowPitchInDegrees());
    shown.angle.text = panelTargetAngleFormatter().stringFromNumber(shown.angle.value);
    shown.size.value = scaleToTargetUnits(arrow->arrowSize());
    shown.size.text = panelTargetFormatter().stringFromNumber(shown.size.value);
    // The text is made from the fraction and the slider from the percentage: a fraction of 0.4
    // goes to the percent formatter as 0.4 and to the slider as 40.
    if (arrow->useCurveFillAndStrokeColor()) {
        shown.width.text = panelTargetPercentFormatter().stringFromNumber(arrow->arrowLineWidthFraction());
        shown.width.min = kPercentSliderMin;
        shown.width.max = kPercentSliderMax;
        shown.width.value = arrow->arrowLineWidthFraction() * 100;
        shown.widthLabel = localizedAppString("Percent") + ":";
    } else {
        shown.width.value = scaleToTargetUnits(style.lineWidth());
        shown.width.text = panelTargetFormatter().stringFromNumber(shown.width.value);
        shown.width.min = kOwnWidthSliderMin;
        shown.width.max = kOwnWidthSliderMax;
        shown.widthLabel = localizedAppString("Width") + ":";
    }
    setupOffsetSliderAndText(shown, *arrow);

    const Ref<const VLDAlongArrowShape>& along = arrow->alongArrowShape();
    // A shape along the path counts as an arrow even when neither end has a head, so size, width
    // and offset can be edited for it. The angle depends on a head at an end and stays disabled.
    const bool on = anEnd || (along && along->onArrowShape());
    const Ref<const platform::Color> white = platform::Color::calibratedWhite(1);
    shown.fillWell = {false, white, " "};
    shown.lineWell = {false, white, " "};
    if (on) {
        shown.size.enabled = true;
        shown.formEnabled = shown.startEnabled = shown.endEnabled = true;
        shown.width.enabled = shown.offset.enabled = shown.fromCurveEnabled = true;
        shown.angle.enabled = anEnd;
        // While the arrow takes its colours from the curve, its own fill and line controls keep
        // their disabled defaults, as they would have no effect.
        if (!arrow->useCurveFillAndStrokeColor()) {
            shown.fillEnabled = shown.lineEnabled = true;
            shown.fill = style.drawsFill();
            shown.line = style.drawsLine();
            // A form that has no fill gets a disabled well with a fully transparent colour. For a
            // form with one, a missing fill colour leaves the well enabled and white.
            if (arrow->arrowHasFill()) {
                shown.fillWell.enabled = true;
                if (style.fillColor())
                    shown.fillWell = {true, copyOfColor(style.fillColor().get()),
                                      colorDescription(style.fillColor().get())};
            } else {
                shown.fillWell = {false, copyOfColor(platform::Color::calibratedWhite(0, 0).get()), " "};
            }
            shown.lineWell.enabled = true;
            if (style.lineColor())
                shown.lineWell = {true, copyOfColor(style.lineColor().get()),
                                  colorDescription(style.lineColor().get())};
        }
    }
    shown.miter.min = kMiterSliderMin;
    shown.miter.max = kMiterSliderMax;
    // The miter limit matters for a miter join alone. For other joins the slider rests in the
    // middle, at (1 + 10) / 2 = 5.5, and the text says it does not apply.
    if (style.lineJoinStyle() != kLineJoinMiter) {
        shown.miter.value = (kMiterSliderMin + kMiterSliderMax) / 2;
        shown.miter.text = localizedAppString("NA");
        shown.miter.enabled = false;
    } else {
        shown.miter.value = style.miterLimit();
        shown.miter.text = panelTargetFormatter().stringFromNumber(style.miterLimit());
        shown.miter.enabled = true;
    }
    shown.unitName = scale.unitsFineScale()->abbreviation().value_or(std::string());
    shown.shapeNameItems = state.shapeNameItems;
    shown.shapeNameSelection = state.shapeNameSelection;
    shown.customSubmenu = state.customSubmenu;
    shown.shapes = state.shapes;
    // The shape views are filled just while their tab is chosen, which spares the work otherwise;
    // the views keep what was copied from the old state until then.
    if (shown.panelTab == kShapesTab)
        syncArrowShapeViewWithArrow(shown, *arrow);
    state = std::move(shown);
    // A refresh may run before there is a window; the state is still brought up to date and is
    // ready when one appears.
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

void VLDArrowPanel::styleArrowCallHelpAction() {
    openHelpAnchor(std::string(kStyleHelpAnchor));
}
