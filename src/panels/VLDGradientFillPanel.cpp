/*
 * Turns what the gradient controls report into new immutable gradients, and turns the gradient in
 * force back into what the controls show. An edit copies a gradient into a mutable one, changes
 * and freezes it, then swaps it into the graphics, or into the default for new items when there is
 * no graphic to change. applyGradientFill gives one gradient to all the graphics, while
 * applyGradientFillParameter alters one value in each graphic's own gradient. The refresh in
 * doSyncPanel then builds a complete new state and publishes it in one step. The holdoff flag is
 * up meanwhile, so controls set by a refresh do not act as if the user had moved them.
 */
#include "panels/VLDGradientFillPanel.h"

#include "attributes/VLDGradientAdjuster.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/GraphicController.h"
#include "model/GraphicView.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "panels/VLDBurstShapeView.h"
#include "panels/VLDGFMini.h"
#include "panels/VLDPanelDefaults.h"
#include "panels/VLDPanelStates.h"
#include "shapes/VLDRectangle.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Color.h"
#include "platform/NotificationCenter.h"
#include "platform/NumberFormatter.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

using platform::Ref;

namespace {

// The getter and setter that swapImmutableObject is given wherever this panel replaces a graphic's
// gradient.
constexpr VLDGraphicPanel::Accessors<VLDGradientFill> kGradientAccessors{&VLDGraphic::gradientFill,
                                                                         &VLDGraphic::setGradientFill};
constexpr std::string_view kToBitmapTitle = "To Bitmap";
constexpr std::string_view kToVectorTitle = "To Vector";
constexpr std::string_view kEffectsHelpAnchor = "gradientFillPanelVelonmarA";
constexpr std::string_view kGeometryHelpAnchor = "gradientFillOrientationVelonmarA";
// The type menu's order: the bitmap types run horizontal before vertical, as their drawing menus do.
constexpr std::int32_t kTypeMenuGroups[][15] = {
    {kGradientNone},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {kGradientBitmapHorizontal, kGradientBitmapVertical, kGradientBitmapLinear, kGradientBitmapRadial},
};
// The used length of each row above. Shorter rows are filled up with zeros to 15 entries, so the
// loops must stop at these counts: the third row has 4 types and 11 fillers. A type added to a row
// needs its count raised here as well.
constexpr std::size_t kTypeMenuGroupSizes[] = {1, 15, 4};
// The burst editor's size as the geometry tab lays it out.
constexpr double kBurstViewWidth = 180;
constexpr double kBurstViewHeight = 110;

// Ends an edit. Graphics, the default slot and undo steps refer to const gradients, so a change is
// made on a mutable copy and handed on only in this form.
Ref<const VLDGradientFill> frozen(const VLDMutableGradientFill& gradient) {
    return VLDGradientFill::withGradientFill(gradient);
}

// The value is in the slider's units and the text is made separately, since the two often start
// from different scales: an overlap of 0.25 has the value 25, but its text is formatted from 0.25.
VLDGradientFillPanelState::Field field(double value, bool enabled, double low, double high,
                                       std::string text) {
    return {value, enabled, low, high, std::move(text)};
}

} // namespace

VLDGradientFillPanel& VLDGradientFillPanel::sharedPanelController() {
    return sharedPanelInstance<VLDGradientFillPanel>();
}

// The mini panel and this one are two forms for the same attribute. The stored panel record
// decides which one is in use; any form other than mini gives the full panel.
VLDGradientFillPanel& VLDGradientFillPanel::formController() {
    if (VLDPanelStates::storedRecord()->panelState(VLDPanelStates::kGradientFillPanel).form == kPanelFormMini)
        return VLDGFMini::sharedPanelController();
    return sharedPanelController();
}

VLDPanel* VLDGradientFillPanel::otherController() const {
    return &VLDGFMini::sharedPanelController();
}

bool VLDGradientFillPanel::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

// Both objects were given a pointer back to this panel, so it is cleared before the panel goes
// away. The sheet may never have been made and is checked; the burst view exists from the
// constructor on.
VLDGradientFillPanel::~VLDGradientFillPanel() {
    if (saveNamedSheet)
        saveNamedSheet->setHostDashesPanel(nullptr);
    burstView->setGradientFillPanel(nullptr);
}

void VLDGradientFillPanel::windowDidLoad() {
    // Done ahead of the base class's loading, so that a refresh during loading does not rely on an
    // earlier burst name menu.
    invalidateBurstNamePopup();
    VLDGraphicPanel::windowDidLoad();
    buildNamedGradients();
    // The first refresh ran before the list was read; the named menu shows the match at once.
    if (tabIndex == 0)
        doSyncPanel();
}

VLDGradientFillPanel::VLDGradientFillPanel()
    : burstView(
          platform::make<VLDBurstShapeView>(platform::makeRect(0, 0, kBurstViewWidth, kBurstViewHeight))) {
    burstView->setGradientFillPanel(this);
    VLDFineScale& scale = *fineScale();
    // The unit, percent and angle settings all come before syncFormatters, which brings the
    // formatters in line with them. A setting added after that call would have to wait for the
    // next refresh, where doSyncPanel syncs them again.
    useLocaleLengthUnits(2, 1);
    scale.setPercentUsed(true);
    scale.setPrecisionPercent(0);
    scale.setAngleUsed(true);
    scale.angleFormat()->setPrecisionAngle(0);
    scale.syncFormatters();
}

std::string VLDGradientFillPanel::panelNameForMenu() const {
    return localizedAppString(kPanelName);
}

std::string_view VLDGradientFillPanel::userDefaultKey() const {
    return kGradientFillDefaultsKey;
}

void VLDGradientFillPanel::registerForm() {
    recordPanelForm("gradientFillPanelForm");
}

bool VLDGradientFillPanel::panelAccepts(const VLDGraphic& graphic) const {
    return graphic.acceptsGradientFill();
}

Ref<const VLDGradientFill> VLDGradientFillPanel::defaultPanelTarget() const {
    return defaultGradientFillSlot().value();
}

void VLDGradientFillPanel::loadDefaultPanelTarget(const Ref<const VLDGradientFill>& gradient) {
    defaultGradientFillSlot().set(gradient);
}

// The panel target can be empty or hold another kind of object; the cast then gives null and the
// default for new items is used. Callers dereference the result without a check, so the default
// slot must hold a gradient.
Ref<const VLDGradientFill> VLDGradientFillPanel::gradientPanelTarget() const {
    if (const auto* shown = dynamic_cast<const VLDGradientFill*>(panelTarget().get()))
        return Ref<const VLDGradientFill>::retaining(shown);
    return defaultPanelTarget();
}

// ---- Applying

void VLDGradientFillPanel::applyGradientFill(const Ref<const VLDGradientFill>& gradient) {
    // Null means no change here, not the removal of a gradient. Removing one is done with a
    // gradient of type None, as in turnOffGradientFill.
    if (!gradient)
        return;
    // All graphics receive the same gradient object, so whatever differed between their gradients
    // before is gone afterwards. The default for new items is touched only when the list is empty.
    const Graphics graphics = graphicsForProcessing();
    for (const Ref<VLDGraphic>& graphic : graphics)
        swapImmutableObject(gradient, graphic, kGradientAccessors);
    if (graphics.empty())
        setDefaultWithUndo(gradient);
    // The next change starts from the value applied also before a refresh shows it.
    setPanelTarget(gradient);
    if (windowHasLoaded())
        queueSyncPanel();
}

void VLDGradientFillPanel::applyGradientFillToSelection(const Graphics& selection,
                                                        const Ref<const VLDGradientFill>& gradient) {
    // While handedSelection is set, selectedGraphicsOfDrawing returns it in place of the drawing's
    // own selection, even if it is an empty list. The previous value is put back afterwards rather
    // than cleared, so a call made inside another one leaves the outer selection in force.
    std::optional<Graphics> kept = std::move(handedSelection);
    handedSelection = selection;
    applyGradientFill(gradient);
    handedSelection = std::move(kept);
}

VLDGraphicPanel::Graphics VLDGradientFillPanel::selectedGraphicsOfDrawing() const {
    return handedSelection ? *handedSelection : VLDGraphicPanel::selectedGraphicsOfDrawing();
}

void VLDGradientFillPanel::applyNewGradientFill(const Ref<const VLDGradientFill>& gradient) {
    applyGradientFill(gradient);
    // applyGradientFill returns at once for null and queues nothing, so the refresh is queued here
    // and the controls go back to the gradient in force.
    if (!gradient && windowHasLoaded())
        queueSyncPanel();
}

void VLDGradientFillPanel::setDefaultWithUndo(const Ref<const VLDGradientFill>& gradient) {
    const Ref<const VLDGradientFill> old = defaultPanelTarget();
    // Compares the objects, not their contents: an equal gradient in a new object still counts as
    // a change and gets its own undo step.
    if (!gradient || gradient == old)
        return;
    // Undoing runs this same method with the old gradient, which registers the opposite step in
    // turn, and that is what makes redo work. The old value has to be read before the slot is
    // overwritten. Without an undo manager the default still changes.
    if (platform::UndoManager* undo = undoManager())
        undo->registerUndo(this, [this, old] {
            setDefaultWithUndo(old);
            setPanelTarget(old);
            if (windowHasLoaded())
                queueSyncPanel();
        });
    loadDefaultPanelTarget(gradient);
}

// Replaces each group by the graphics inside it that it reports as having an active gradient.
// Graphics outside groups are added unchecked, so callers must expect a null gradient. The groups
// themselves go into the optional list, because they need a redraw after their members change.
VLDGraphicPanel::Graphics VLDGradientFillPanel::activeGradientGraphics(Graphics* groups) const {
    Graphics active;
    for (const Ref<VLDGraphic>& graphic : graphicsForProcessing()) {
        if (dynamic_cast<const VLDGroup*>(graphic.get())) {
            graphic->expandedActiveGradientFillGraphics(&active);
            if (groups)
                groups->push_back(graphic);
        } else {
            active.push_back(graphic);
        }
    }
    return active;
}

void VLDGradientFillPanel::applyGradientFillParameter(
    const std::function<void(VLDMutableGradientFill&)>& change) {
    // With no lead graphic the change goes to the default for new items. The panel target is then
    // read back from the slot, so the next edit builds on the new default even before the queued
    // refresh has run.
    if (!leadGraphic()) {
        const Ref<VLDMutableGradientFill> changed =
            VLDMutableGradientFill::withGradientFill(*defaultPanelTarget());
        change(*changed);
        setDefaultWithUndo(frozen(*changed));
        setPanelTarget(defaultPanelTarget());
        // The controls show the new default too.
        if (windowHasLoaded())
            queueSyncPanel();
        return;
    }
    // Each graphic's own gradient is the starting point. If two graphics have overlaps of 10% and
    // 30% and the level count is set to 20, both get 20 levels and keep their different overlaps.
    // Graphics without a gradient are skipped and do not gain one.
    Graphics groups;
    for (const Ref<VLDGraphic>& graphic : activeGradientGraphics(&groups)) {
        const Ref<const VLDGradientFill> own = graphic->gradientFill();
        if (!own)
            continue;
        const Ref<VLDMutableGradientFill> changed = VLDMutableGradientFill::withGradientFill(*own);
        change(*changed);
        swapImmutableObject(frozen(*changed), graphic, kGradientAccessors);
    }
    // The swaps above were made on the members, so each group is invalidated separately to have it
    // drawn again as a whole. A group that is in no view has nothing to redraw.
    for (const Ref<VLDGraphic>& group : groups)
        if (GraphicView* view = group->graphicView())
            view->invalidateGraphic(*group);
    syncPanel();
}

// Changes a copy of the shown gradient and gives the result to all the graphics, so they end up
// alike in every setting. changeParameter is the one to use when the other settings of each
// graphic must survive.
void VLDGradientFillPanel::changeWhole(const std::function<void(VLDMutableGradientFill&)>& change,
                                       std::string_view undoName) {
    const Ref<VLDMutableGradientFill> changed =
        VLDMutableGradientFill::withGradientFill(*gradientPanelTarget());
    change(*changed);
    applyGradientFill(frozen(*changed));
    nameUndoStep(undoName);
}

void VLDGradientFillPanel::changeParameter(const std::function<void(VLDMutableGradientFill&)>& change,
                                           std::string_view undoName) {
    applyGradientFillParameter(change);
    nameUndoStep(undoName);
}

void VLDGradientFillPanel::nameUndoStep(std::string_view name) const {
    if (platform::UndoManager* undo = undoManager())
        undo->setActionName(localizedAppString(name));
}

void VLDGradientFillPanel::postColorSpaceChange() const {
    platform::NotificationCenter::defaultCenter().postNotificationName(kColorSpaceChangeNotification,
                                                                       inspectingDocument());
}

// Gradients store angles in radians, while the controls use the unit set in the fine scale's angle
// format and the target's scale. The angle actions convert with this method and syncGeometry
// converts back with valueFromAngle; both must use the same format and scale, or a refresh would
// show a different number than the one typed.
double VLDGradientFillPanel::angleFromValue(double value) const {
    return fineScale()->angleFormat()->angleWithValue(value, *panelTargetScale());
}

double VLDGradientFillPanel::valueFromAngle(double radians) const {
    return fineScale()->angleFormat()->valueWithAngle(radians, *panelTargetScale());
}

// ---- Refresh

void VLDGradientFillPanel::syncPanel() {
    // Two things can hold a refresh back: this panel's own flag, raised while doSyncPanel runs,
    // and the graphic controller of the inspected window. With no window there is no controller to
    // ask, and the refresh goes ahead.
    if (holdoffSync())
        return;
    const DocumentWindow* window = inspectingController();
    const GraphicController* controller = window ? window->graphicController() : nullptr;
    if (controller && controller->attributesHoldOffSync())
        return;
    doSyncPanel();
}

// Separators take up places in the menu, so an index is not a type number. None is at 0 with a
// separator at 1, types 1 to 15 are at 2 to 16, the bitmap types at 18 to 21, and the two
// conversions at 23 and 24 behind the last separator.
std::vector<VLDGradientFillPanelState::Item>
VLDGradientFillPanel::gradientPopupMenu(const VLDGraphic* lead) const {
    std::vector<VLDGradientFillPanelState::Item> menu;
    const Ref<const VLDGradientFill> base = gradientPanelTarget();
    for (std::size_t group = 0; group < std::size(kTypeMenuGroups); ++group) {
        for (std::size_t i = 0; i < kTypeMenuGroupSizes[group]; ++i) {
            const std::int32_t type = kTypeMenuGroups[group][i];
            VLDGradientFillPanelState::Item item;
            item.title = gradientTypeName(type, true).value_or(std::string());
            // A lead graphic is asked about a gradient of the very type the item would give it.
            if (lead)
                item.enabled =
                    lead->acceptsGradient(*frozen(*VLDMutableGradientFill::withGradientFill(*base, type)));
            menu.push_back(std::move(item));
        }
        menu.push_back({{}, false, true, nullptr});
    }
    menu.push_back({localizedAppString(kToBitmapTitle), true, false, nullptr});
    menu.push_back({localizedAppString(kToVectorTitle), true, false, nullptr});
    return menu;
}

// Takes a fraction, so values kept as percentages, such as the radius, are divided by 100 before
// they are passed in.
std::string VLDGradientFillPanel::percentText(double fraction) const {
    return panelTargetPercentFormatter().stringFromNumber(fraction);
}

void VLDGradientFillPanel::doSyncPanel() {
    // Comes first, because the texts made further down are written with these formatters.
    fineScale()->syncFormatters();
    setHoldoffSync(true);
    const Ref<VLDGraphic> lead = leadGraphic();
    // The lead graphic may have no gradient, and then the default is shown, just as when nothing
    // is selected. From here on the target is never taken from an earlier refresh.
    Ref<const VLDGradientFill> target = lead ? lead->gradientFill() : nullptr;
    if (!target)
        target = defaultPanelTarget();
    setPanelTarget(target);

    // The named menu is rebuilt only when the list changes; a refresh only selects in it.
    if (namedGradientsBuilt)
        syncNamedGradientsMenu(*target);
    // The new state is filled apart from the current one and moved over it at the end. The named
    // menu is moved out of the old state, so syncNamedGradientsMenu has to run before this point.
    // The type menu must be in place before syncEffects, which looks for the selected title in it.
    VLDGradientFillPanelState shown;
    shown.namedMenu = std::move(state.namedMenu);
    shown.namedSelection = state.namedSelection;
    shown.namedMenuGeneration = state.namedMenuGeneration;
    shown.typeMenu = gradientPopupMenu(lead.get());
    // Colours a gradient lacks leave the wells as they were.
    shown.startColor = state.startColor;
    shown.endColor = state.endColor;
    syncEffects(*target, shown);
    syncStops(*target, shown);
    syncGeometry(*target, shown);
    loadBurstNamePopupWithGradientFill(*target, shown);
    burstView->setNeedsDisplay(true);
    syncColorSpace(*target, shown);
    // The window is told only now, when the state is complete, so it does not read a mixture of
    // old and new values.
    state = std::move(shown);
    if (window())
        window()->controlsDidChange();
    setHoldoffSync(false);
}

void VLDGradientFillPanel::syncEffects(const VLDGradientFill& gradient,
                                       VLDGradientFillPanelState& shown) const {
    const std::string typeTitle = gradientTypeName(gradient.gradientFillType(), true).value_or(std::string());
    // Stays at -1 when no title in the menu matches, which means that no item is selected.
    shown.typeSelection = -1;
    for (std::size_t i = 0; i < shown.typeMenu.size(); ++i)
        if (!shown.typeMenu[i].separator && shown.typeMenu[i].title == typeTitle)
            shown.typeSelection = static_cast<std::int64_t>(i);
    shown.colorWellsEnabled = true;
    if (gradient.startGradientColor())
        shown.startColor = copyOfColor(gradient.startGradientColor().get());
    if (gradient.endGradientColor())
        shown.endColor = copyOfColor(gradient.endGradientColor().get());
    // Bitmap types use neither a level count nor an overlap. Both fields are disabled with a text
    // saying so, but keep their slider ranges.
    if (isBitmapGradientType(gradient.gradientFillType())) {
        const std::string notApplicable = localizedAppString("NA");
        shown.levels = field(100, false, 0, kLevelsSliderMax, notApplicable);
        shown.overlap = field(0, false, kOverlapSliderMin, kOverlapSliderMax, notApplicable);
        return;
    }
    shown.levels = field(static_cast<double>(gradient.levelsOfGradient()), true, 0, kLevelsSliderMax,
                         std::to_string(gradient.levelsOfGradient()));
    shown.overlap = field(gradient.overlap() * 100, true, kOverlapSliderMin, kOverlapSliderMax,
                          percentText(gradient.overlap()));
}

void VLDGradientFillPanel::syncGeometry(const VLDGradientFill& gradient,
                                        VLDGradientFillPanelState& shown) const {
    const std::int32_t type = gradient.gradientFillType();
    const VLDAngleFormat& angles = *fineScale()->angleFormat();
    // The ends of the angle sliders, converted to the unit on show. The upper end is 359 degrees
    // because 360 would be the same direction as 0.
    const double angleLow = angles.scaledAngleWithDegrees(0);
    const double angleHigh = angles.scaledAngleWithDegrees(359);
    const platform::NumberFormatter& angleText = panelTargetAngleFormatter();
    shown.onScreenAdjustEnabled = gradientTypeAllowsOnScreenAdjust(type);
    // Shown as off for a type that does not allow it, even if the gradient has the setting on. The
    // gradient itself is not changed.
    shown.onScreenAdjust = shown.onScreenAdjustEnabled && gradient.onScreenAdjust();

    // A burst without a radius has its centre in the middle, where no direction can be set.
    const bool angleEnabled =
        gradientTypeUsesAngle(type) && !(gradientTypeUsesRadius(type) && gradient.gradientRadius() == 0);
    const double angle = valueFromAngle(gradient.gradientAngle());
    shown.angle = field(angle, angleEnabled, angleLow, angleHigh, angleText.stringFromNumber(angle));
    const double radiusHigh = isBurstGradientType(type) ? kBurstRadiusSliderMax : kRadiusSliderMax;
    if (gradientTypeUsesRadius(type))
        shown.radius = field(gradient.gradientRadius(), true, 0, radiusHigh,
                             percentText(gradient.gradientRadius() / 100));
    else
        shown.radius = field(0, false, 0, radiusHigh, localizedAppString("NA"));
    const double symmetry = valueFromAngle(gradient.symmetryAngle());
    shown.symmetry = field(symmetry, gradientTypeUsesSymmetry(type), angleLow, angleHigh,
                           angleText.stringFromNumber(symmetry));
    const bool burst = isBurstGradientType(type);
    // The burst rectangle is kept in fractions of the whole, so an x of 0.25 gives the slider 25.
    // The radius above is already a percentage: 50 goes to the slider as it is and to percentText
    // as 0.5.
    const platform::Rect& r = gradient.burstRect();
    shown.burstX = field(r.origin.x * 100, burst, 0, 100, percentText(r.origin.x));
    shown.burstY = field(r.origin.y * 100, burst, 0, 100, percentText(r.origin.y));
    shown.burstWidth = field(r.size.width * 100, burst, 0, 100, percentText(r.size.width));
    shown.burstHeight = field(r.size.height * 100, burst, 0, 100, percentText(r.size.height));
}

void VLDGradientFillPanel::syncColorSpace(const VLDGradientFill& gradient,
                                          VLDGradientFillPanelState& shown) const {
    for (const std::string& title : colorSpacePopupTitles())
        shown.colorSpaceMenu.push_back(localizedAppString(title));
    shown.colorSpace = localizedAppString(gradient.vldColorSpaceName());
    shown.convergenceMenu = gradientTransitionNames();
    shown.convergenceEnabled = !gradient.isBitmapGradient();
    shown.convergence = gradientTransitionName(gradient.gradientConvergence(), true);
    // A bitmap gradient has no adjustable ends, so the full span from 0 to 100 is shown and both
    // fields are disabled.
    if (isBitmapGradientType(gradient.gradientFillType())) {
        shown.start = field(0, false, kStartSliderMin, kStartSliderMax, percentText(0));
        shown.finish = field(100, false, kFinishSliderMin, kFinishSliderMax, percentText(1));
        return;
    }
    shown.start = field(gradient.startGradient(), true, kStartSliderMin, kStartSliderMax,
                        percentText(gradient.startGradient() / 100));
    // Only the slider value is rounded. A finish of 66.6 puts the slider at 67, while the text is
    // made from 0.666.
    shown.finish = field(std::round(gradient.finishGradient()), true, kFinishSliderMin, kFinishSliderMax,
                         percentText(gradient.finishGradient() / 100));
}

void VLDGradientFillPanel::setPanelTabSelection(std::uint64_t index) {
    // The index is unsigned, so a negative number passed by a caller arrives as a huge one and
    // also falls back to the first tab.
    if (index >= static_cast<std::uint64_t>(kTabCount)) {
        tabIndex = 0;
        return;
    }
    tabIndex = index;
    if (window())
        window()->controlsDidChange();
}

void VLDGradientFillPanel::tabViewDidSelectTabViewItem(std::uint64_t index) {
    if (index < static_cast<std::uint64_t>(kTabCount))
        tabIndex = index;
    queueSyncPanel();
}

// ---- Single-value actions

void VLDGradientFillPanel::gradientPopupAction(std::string_view title) {
    // The two conversions share the menu with the types but name no type, so they are picked out
    // before the title is looked up.
    if (title == localizedAppString(kToBitmapTitle)) {
        toBitmapGradientAction();
        return;
    }
    if (title == localizedAppString(kToVectorTitle)) {
        toVectorGradientAction();
        return;
    }
    const std::int32_t type = gradientTypeFromName(title, true);
    // A title that names no type is not taken for None.
    if (type == kGradientNone && title != gradientTypeName(kGradientNone, true))
        return;
    // Only the type is replaced; the other settings are taken from the shown gradient, and the
    // result goes to all the graphics.
    applyGradientFill(frozen(*VLDMutableGradientFill::withGradientFill(*gradientPanelTarget(), type)));
    nameUndoStep("Change Gradient Fill");
}

void VLDGradientFillPanel::turnOffGradientFill() {
    applyGradientFill(
        frozen(*VLDMutableGradientFill::withGradientFill(*gradientPanelTarget(), kGradientNone)));
    nameUndoStep("Turn off Gradient");
}

void VLDGradientFillPanel::setGradientAndColors(const Ref<const platform::Color>& start,
                                                const Ref<const platform::Color>& end,
                                                std::string_view shortCode) {
    // Both colours must be accepted or nothing changes: a missing or refused one gives a beep and
    // leaves the other unused as well. The short code matters only while the gradient is of type
    // None; otherwise the present type stays.
    const Ref<const VLDGradientFill> target = gradientPanelTarget();
    const Ref<const platform::Color> vettedStart = start ? target->vettedGradientColor(*start) : nullptr;
    const Ref<const platform::Color> vettedEnd = end ? target->vettedGradientColor(*end) : nullptr;
    if (!vettedStart || !vettedEnd) {
        platform::Sound::beep();
    } else {
        const std::int32_t type = target->gradientFillType() != kGradientNone
                                      ? target->gradientFillType()
                                      : gradientTypeFromShortCode(shortCode);
        const Ref<VLDMutableGradientFill> changed = VLDMutableGradientFill::withGradientFill(*target, type);
        changed->setStartGradientColor(vettedStart);
        changed->setEndGradientColor(vettedEnd);
        applyGradientFill(frozen(*changed));
        nameUndoStep("Change Gradient Colors");
    }
    // Sent after a refused colour too, so observers must not take it as proof that a colour has
    // changed.
    postColorSpaceChange();
}

void VLDGradientFillPanel::convergencePopupAction(std::string_view title) {
    if (holdoffSync())
        return;
    const std::string name(title);
    changeParameter([name](VLDMutableGradientFill& g) { g.setGradientConvergenceWithName(name); },
                    "Change Gradient Convergence");
}

void VLDGradientFillPanel::setStartGradientColor(const Ref<const platform::Color>& color) {
    // The colour is vetted once, against the shown gradient, and the accepted result is then set
    // in each graphic's gradient.
    const Ref<const platform::Color> vetted =
        color ? gradientPanelTarget()->vettedGradientColor(*color) : nullptr;
    if (!vetted)
        platform::Sound::beep();
    else
        changeParameter([vetted](VLDMutableGradientFill& g) { g.setStartGradientColor(vetted); },
                        "Change Start Gradient Color");
    postColorSpaceChange();
}

void VLDGradientFillPanel::setEndGradientColor(const Ref<const platform::Color>& color) {
    const Ref<const platform::Color> vetted =
        color ? gradientPanelTarget()->vettedGradientColor(*color) : nullptr;
    if (!vetted)
        platform::Sound::beep();
    else
        changeParameter([vetted](VLDMutableGradientFill& g) { g.setEndGradientColor(vetted); },
                        "Change End Gradient Color");
    postColorSpaceChange();
}

void VLDGradientFillPanel::startGradientColorWellAction(const Ref<const platform::Color>& color) {
    // A refresh can set the well and so trigger this action; without the check it would write the
    // lead graphic's colour into the other graphics. setStartGradientColor itself has no such
    // check and works at any time.
    if (!holdoffSync())
        setStartGradientColor(color);
}

void VLDGradientFillPanel::endGradientColorWellAction(const Ref<const platform::Color>& color) {
    if (!holdoffSync())
        setEndGradientColor(color);
}

void VLDGradientFillPanel::startGradientAction(double percent) {
    // Text that is not a number can arrive as NaN, which would pass through later arithmetic into
    // the stored gradient. Infinite values are dropped as well.
    if (!std::isfinite(percent))
        return;
    changeParameter([percent](VLDMutableGradientFill& g) { g.setStartGradient(percent); },
                    "Change Start Gradient");
}

void VLDGradientFillPanel::finishGradientAction(double percent) {
    if (!std::isfinite(percent))
        return;
    changeParameter([percent](VLDMutableGradientFill& g) { g.setFinishGradient(percent); },
                    "Change End Gradient");
}

void VLDGradientFillPanel::levelsOfGradientAction(double typed) {
    // Only NaN is refused, since the clamp below deals with infinite values. It must come before
    // the conversion to an integer, because converting a double outside the integer's range is
    // undefined. 12.9 becomes 12, -3 becomes 0, and infinity becomes kMaxLevels.
    if (std::isnan(typed))
        return;
    // Held to what a stored gradient may ask of the renderer; the setter raises small counts itself.
    const double held = std::clamp(std::trunc(typed), 0.0, static_cast<double>(VLDGradientFill::kMaxLevels));
    const auto levels = static_cast<std::int64_t>(held);
    changeParameter([levels](VLDMutableGradientFill& g) { g.setLevelsOfGradient(levels); },
                    "Change gradient steps");
}

void VLDGradientFillPanel::overlapPercentAction(double percent) {
    // A value as good as equal to the one shown is ignored, so leaving the field untouched creates
    // no undo step.
    if (!std::isfinite(percent) ||
        std::fabs(percent - gradientPanelTarget()->overlap() * 100) <= kOverlapSameTolerance)
        return;
    // All negative entries become one fixed fraction: -5 and -80 store the same overlap. Other
    // entries are divided by 100, so 25 is stored as 0.25.
    const double overlap = percent < 0 ? kNegativeOverlapFraction : percent / 100;
    changeParameter([overlap](VLDMutableGradientFill& g) { g.setOverlap(overlap); },
                    "Change Gradient Overlap");
}

void VLDGradientFillPanel::angleGradientAction(double value) {
    if (std::isfinite(value)) {
        const double angle = angleFromValue(value);
        // For a burst, angle and radius describe the same position as its rectangle, so the
        // rectangle is worked out again after the new angle is set. In the other order it would
        // still follow the old angle. The result is applied whole, so all the graphics share one
        // burst.
        if (isBurstGradientType(gradientPanelTarget()->gradientFillType()))
            changeWhole(
                [angle](VLDMutableGradientFill& g) {
                    g.setGradientAngle(angle);
                    g.setBurstRectFromRadiusAngle();
                },
                "Change Gradient Angle");
        else
            changeParameter([angle](VLDMutableGradientFill& g) { g.setGradientAngle(angle); },
                            "Change Gradient Angle");
    }
    flushDeferredPanelSync();
}

void VLDGradientFillPanel::symmetryGradientAction(double value) {
    if (std::isfinite(value)) {
        const double angle = angleFromValue(value);
        if (isBurstGradientType(gradientPanelTarget()->gradientFillType()))
            changeWhole(
                [angle](VLDMutableGradientFill& g) {
                    g.setSymmetryAngle(angle);
                    g.setBurstRectFromRadiusAngle();
                },
                "Change Gradient Symmetry");
        else
            changeParameter([angle](VLDMutableGradientFill& g) { g.setSymmetryAngle(angle); },
                            "Change Gradient Symmetry");
    }
    flushDeferredPanelSync();
}

void VLDGradientFillPanel::radiusGradientAction(double percent) {
    if (!std::isfinite(percent))
        return;
    // The sign is dropped, so -30 gives a radius of 30. The direction is held by the angle alone.
    const double radius = std::fabs(percent);
    if (isBurstGradientType(gradientPanelTarget()->gradientFillType())) {
        changeWhole(
            [radius](VLDMutableGradientFill& g) {
                g.setGradientRadius(radius);
                g.setBurstRectFromRadiusAngle();
            },
            "Change Gradient Radius");
        // changeWhole only queues a refresh; this one shows the new radius and the rectangle
        // derived from it without waiting.
        syncPanel();
        return;
    }
    changeParameter([radius](VLDMutableGradientFill& g) { g.setGradientRadius(radius); },
                    "Change Gradient Radius");
}

void VLDGradientFillPanel::onScreenAdjustAction(bool on) {
    changeParameter([on](VLDMutableGradientFill& g) { g.setOnScreenAdjust(on); }, "Change On Screen Adjust");
    flushDeferredPanelSync();
}

void VLDGradientFillPanel::colorSpaceGradientFillAction(std::string_view title) {
    const Ref<const VLDGradientFill> target = gradientPanelTarget();
    std::optional<std::string> space;
    // The menu shows translated titles, so the chosen one is traced back to the entry it was made
    // from. The title for mixed values, the present colour space and unknown titles find nothing,
    // and then only a refresh runs to put the menu back.
    if (title != localizedAppString(kVariousTitle) &&
        title != localizedAppString(target->vldColorSpaceName()))
        for (const std::string& entry : colorSpacePopupTitles())
            if (localizedAppString(entry) == title)
                space = entry;
    if (!space) {
        syncPanel();
        return;
    }
    // Each graphic's own gradient is mapped, so graphics with different gradients stay different.
    // Without a lead graphic the default is mapped instead.
    if (leadGraphic()) {
        Graphics groups;
        for (const Ref<VLDGraphic>& graphic : activeGradientGraphics(&groups))
            if (const Ref<const VLDGradientFill> own = graphic->gradientFill())
                swapImmutableObject(own->mapToColorSpace(*space), graphic, kGradientAccessors);
        for (const Ref<VLDGraphic>& group : groups)
            if (GraphicView* view = group->graphicView())
                view->invalidateGraphic(*group);
    } else {
        setDefaultWithUndo(defaultPanelTarget()->mapToColorSpace(*space));
    }
    postColorSpaceChange();
    syncPanel();
}

void VLDGradientFillPanel::convertGradients(
    const std::function<Ref<const VLDGradientFill>(const VLDGradientFill&)>& convert,
    std::string_view undoName) {
    Graphics active;
    // Expands every graphic, not just groups, and works only on gradients already in the drawing.
    // When nothing is selected the default is left as it is and only the refresh takes place.
    for (const Ref<VLDGraphic>& graphic : graphicsForProcessing())
        graphic->expandedActiveGradientFillGraphics(&active);
    bool changed = false;
    for (const Ref<VLDGraphic>& graphic : active) {
        const Ref<const VLDGradientFill> own = graphic->gradientFill();
        const Ref<const VLDGradientFill> converted = own ? convert(*own) : nullptr;
        // A gradient without a counterpart comes back as itself and is left alone.
        if (!converted || converted == own)
            continue;
        swapImmutableObject(converted, graphic, kGradientAccessors);
        changed = true;
    }
    // If no gradient was converted there is no step to name, and naming one anyway could relabel
    // an earlier action.
    if (changed)
        nameUndoStep(undoName);
    if (windowHasLoaded())
        queueSyncPanel();
}

void VLDGradientFillPanel::toBitmapGradientAction() {
    convertGradients([](const VLDGradientFill& g) { return g.convertGradientToBitmap(); }, kToBitmapTitle);
}

void VLDGradientFillPanel::toVectorGradientAction() {
    convertGradients([](const VLDGradientFill& g) { return g.convertGradientToVector(); }, kToVectorTitle);
}

void VLDGradientFillPanel::setBurstRect(const platform::Rect& rect) {
    const platform::Rect clamped = clampBurstRect(rect);
    const platform::Point middle{0.5, 0.5};
    const platform::Point center{platform::midX(clamped), platform::midY(clamped)};
    // Angle and radius are derived from the rectangle here, the reverse of what
    // angleGradientAction does, so that the two descriptions agree. A centre at (0.75, 0.5) is
    // 0.25 from the middle and gives a radius of 50; a centre in the middle of an edge gives 100.
    // With the centre exactly in the middle the radius is 0, and syncGeometry then disables the
    // angle.
    const Ref<VLDMutableGradientFill> changed =
        VLDMutableGradientFill::withGradientFill(*gradientPanelTarget());
    changed->setGradientAngle(angleFromPointToPoint(middle, center));
    changed->setGradientRadius(2 * distanceBetweenPoints(middle, center) * 100);
    changed->setBurstRect(clamped);
    applyGradientFill(frozen(*changed));
}

void VLDGradientFillPanel::burstXAction(double percent) {
    if (!std::isfinite(percent))
        return;
    // Starts from the present rectangle so that the other three values are kept. The entry is not
    // limited here: 150 becomes 1.5 and is left to clampBurstRect. The other three burst actions
    // work the same way.
    platform::Rect rect = gradientPanelTarget()->burstRect();
    rect.origin.x = percent / 100;
    setBurstRect(rect);
    nameUndoStep("Change Burst X");
}

void VLDGradientFillPanel::burstYAction(double percent) {
    if (!std::isfinite(percent))
        return;
    platform::Rect rect = gradientPanelTarget()->burstRect();
    rect.origin.y = percent / 100;
    setBurstRect(rect);
    nameUndoStep("Change Burst y");
}

void VLDGradientFillPanel::burstWidthAction(double percent) {
    if (!std::isfinite(percent))
        return;
    platform::Rect rect = gradientPanelTarget()->burstRect();
    rect.size.width = percent / 100;
    setBurstRect(rect);
    nameUndoStep("Change Burst Width");
}

void VLDGradientFillPanel::burstHeightAction(double percent) {
    if (!std::isfinite(percent))
        return;
    platform::Rect rect = gradientPanelTarget()->burstRect();
    rect.size.height = percent / 100;
    setBurstRect(rect);
    nameUndoStep("Change Burst Height");
}

void VLDGradientFillPanel::helpEffectsGradientFillAction() const {
    openHelpAnchor(std::string(kEffectsHelpAnchor));
}

void VLDGradientFillPanel::helpGeometryGradientFillAction() const {
    openHelpAnchor(std::string(kGeometryHelpAnchor));
}

// ---- Defaults and drag

std::optional<platform::PlistValue> VLDGradientFillPanel::propertyDragData() const {
    const Ref<const VLDGradientFill> target = gradientPanelTarget();
    const VLDGradientFill& exact = *target;
    // Only a plain gradient can be dragged: the typeid test compares the exact class, so an object
    // of a derived class is turned down, which a dynamic_cast would let through. Type None gives
    // no drag data either.
    if (typeid(exact) != typeid(VLDGradientFill) || target->gradientFillType() == kGradientNone)
        return std::nullopt;
    return target->propertyListRepresentation();
}

void VLDGradientFillPanel::useCurrentForNewItemsButtonAction(
    std::optional<platform::ModifierFlags> optionFlags) {
    // Without a lead graphic, or with one that has no gradient, null is passed on as the current
    // gradient. The modifier keys of the click decide whether the choice is permanent.
    const Ref<VLDGraphic> lead = leadGraphic();
    useCurrentForNewItems(defaultGradientFillSlot(), kGradientFillDefaultsKey,
                          lead ? lead->gradientFill() : nullptr, isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}

void VLDGradientFillPanel::useDefaultForNewItemsButtonAction(
    std::optional<platform::ModifierFlags> optionFlags) {
    useStoredDefaultForNewItems(defaultGradientFillSlot(), kGradientFillDefaultsKey,
                                isPermanentDefaultClick(optionFlags));
    queueSyncPanel();
}

void VLDGradientFillPanel::restoreFactoryDefaults() {
    restoreFactoryDefaultForNewItems(defaultGradientFillSlot(), kGradientFillDefaultsKey);
}
