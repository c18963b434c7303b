/*
 * Keeps the transform settings in target and applies them to the selected graphics as a move, a
 * scaling and a turn, in that order. An edit is read and checked, stored in target, and then shown
 * by syncPanel(), which rewrites the fields, lays out the window and sets the lock view from
 * target; the controls themselves hold no settings. Changes of the selection, graphics or display
 * details lead to syncPanel() too. Fields are read and written through the scale and units of one
 * layer, chosen by fieldLayer().
 */
#include "panels/VLDTransMorphPanel.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/MorphCommands.h"
#include "canvas/commands/RotationCommands.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumericEntry.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "panels/VLDPanel.h"
#include "panels/VLDTransMorphLockView.h"
#include "preferences/VLDMenuTags.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/Sound.h"

#include <cmath>

using platform::AffineTransform;

VLDTransMorphPanel& VLDTransMorphPanel::sharedPanelController() {
    // Kept for the run, as every shared panel is.
    static VLDTransMorphPanel* shared = platform::make<VLDTransMorphPanel>().leak();
    return *shared;
}

// The lock view holds a plain pointer back to the panel, which the destructor has to clear.
VLDTransMorphPanel::VLDTransMorphPanel()
    : lockView(platform::make<VLDTransMorphLockView>(platform::makeRect(0, 0, 34, 64))) {
    lockView->setHostTransMorphPanelRef(this);
    observeDrawing();
}

VLDTransMorphPanel::~VLDTransMorphPanel() {
    lockView->setHostTransMorphPanelRef(nullptr);
    // The observer blocks capture this, so none may remain registered after the panel is
    // destroyed.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void VLDTransMorphPanel::observeDrawing() {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // The lead graphic and its layer decide what the fields show and whether Apply is on.
    for (const std::string_view name :
         {kGraphicViewSelectionDidChangeNotification, kGraphicDidChangeNotification,
          kGraphicAttributeDidChangeNotification, kDisplayDetailsChangeNotification})
        center.addObserver(this, name, nullptr, [this](const platform::Notification&) {
            // Notifications can arrive before the window is loaded; windowDidLoad() does the first
            // sync, so nothing is lost by ignoring them.
            if (windowHasLoaded())
                syncPanel();
        });
}

void VLDTransMorphPanel::performRequiredRotationConversionsWithGraphicView(VLDDocumentView& view) {
    // The list is taken before the selection is cleared, because the view's own selection is empty
    // after that. doMorphAction() then morphs whatever is selected once the conversion returns.
    const VLDDocumentView::Graphics graphics = view.selectedGraphics();
    view.clearSelection();
    RotationCommands(view).performRequiredRotationConversionsWithGraphics(graphics);
}

// Same order as for rotation: take the list, clear the selection, convert. Does nothing when the
// inspected view is not a document view.
void VLDTransMorphPanel::performRequiredScalingConversions() {
    auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView());
    if (view == nullptr)
        return;
    const VLDDocumentView::Graphics graphics = view->selectedGraphics();
    view->clearSelection();
    RotationCommands(*view).performRequiredScalingConversionsWithGraphics(graphics);
}

namespace {

// Factors this close to 1 leave a graphic as it is, this close to 0 would flatten it, and two this close
// scale uniformly.
constexpr double kMorphFactorTolerance = 0.0005;

// The comparison is strict: 1.0004 counts as 1, while 1.0006 is a real scaling.
bool nearFactor(double a, double b) {
    return std::abs(a - b) < kMorphFactorTolerance;
}

// Locked factors count as uniform whatever the stored height is, so the height is ignored while
// the lock is on.
bool uniformFactors(const VLDTransMorphMethod& settings) {
    const platform::Size factor = settings.scaleFactorMorphMethod();
    return settings.uniformMorphMethod() || nearFactor(factor.width, factor.height);
}

// A factor that would flatten the graphics, or is no number, is no entry.
bool usableFactor(double factor) {
    // Negative factors pass, since only the distance from 0 is tested.
    return std::isfinite(factor) && !nearFactor(factor, 0);
}

} // namespace

// Gives no transform when scaling is off, when either factor is not finite or is near 0, or when
// both are near 1. So 1 by 1.5 scales, 1 by 1.0003 gives none, and 2 by 0 gives none.
// doMorphAction() relies on the empty result to skip its scaling steps.
std::optional<VLDAffineTrans>
VLDTransMorphPanel::scalingWithMorphMethod(const VLDTransMorphMethod& settings) {
    const platform::Size factor = settings.scaleFactorMorphMethod();
    if (!settings.scaleMorphMethod() || !std::isfinite(factor.width) || !std::isfinite(factor.height) ||
        (nearFactor(factor.width, 1) && nearFactor(factor.height, 1)) || nearFactor(factor.width, 0) ||
        nearFactor(factor.height, 0))
        return std::nullopt;
    VLDAffineTrans transform;
    // Nearly equal factors become exactly equal here: 1.5 by 1.5003 scales by 1.5 both ways. That
    // matches doMorphAction(), which skips the conversions for unequal scaling on the same test.
    transform.affineTransform().scaleBy(factor.width,
                                        uniformFactors(settings) ? factor.width : factor.height);
    transform.setPureScaling(true);
    // The chosen text method goes along only while text scaling is on; otherwise the transform
    // keeps the one it was made with.
    if (settings.scaleTextMorphMethod())
        transform.setTextMorphMethod(settings.textMorphMethod());
    return transform;
}

std::optional<VLDAffineTrans> VLDTransMorphPanel::turnWithMorphMethod(const VLDTransMorphMethod& settings) {
    const double degrees = settings.rotateDegreesMorphMethod();
    // Only an exact 0 counts as no turn; there is no tolerance as there is for factors, and 360
    // degrees still gives a transform.
    if (!settings.rotateMorphMethod() || degrees == 0 || !std::isfinite(degrees))
        return std::nullopt;
    VLDAffineTrans transform;
    // The drawing's y axis points down: a turn counter-clockwise as seen is a negative angle there.
    transform.affineTransform() = AffineTransform::rotationByDegrees(-degrees);
    transform.setPureRotation(true);
    return transform;
}

// The first selected graphic, or null without a document view or a selection. The pointer is not
// owned, so use it at once and do not store it.
VLDGraphic* VLDTransMorphPanel::leadGraphic() const {
    auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView());
    if (view == nullptr || view->selectedGraphics().empty())
        return nullptr;
    return view->selectedGraphics().front().get();
}

// Prefers the lead graphic's layer, so that values appear in the scale of what will be changed,
// then falls back to the document's active layer. Null when there is no document.
const GraphicLayer* VLDTransMorphPanel::fieldLayer() const {
    if (const VLDGraphic* lead = leadGraphic())
        if (const GraphicLayer* layer = lead->graphicLayer())
            return layer;
    return inspectingDocument() ? inspectingDocument()->activeLayer() : nullptr;
}

VLDDisplayDetails* VLDTransMorphPanel::displayDetails() const {
    return inspectingDocument() ? inspectingDocument()->displayDetails().get() : nullptr;
}

// The order matters, as each step works on the selection the step before it left, and a conversion
// may change that selection. The move comes first, so its vector is neither scaled nor turned by
// the later steps.
void VLDTransMorphPanel::doMorphAction() {
    auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView());
    if (view == nullptr || view->selectedGraphics().empty())
        return;
    if (target.translateMorphMethod()) {
        // A vector with an infinite or NaN part skips the move only; scaling and turning still go
        // ahead.
        const platform::Point vector = target.translateVectorMorphMethod();
        if (platform::isFinite(vector))
            for (const platform::Ref<VLDGraphic>& graphic : view->selectedGraphics())
                view->moveGraphic(*graphic, {0, 0}, vector);
    }
    const std::optional<VLDAffineTrans> scaling = scalingWithMorphMethod(target);
    if (scaling) {
        // Only unequal factors call for the conversions, and these must come before the morph,
        // which acts on what is then selected.
        if (!uniformFactors(target))
            performRequiredScalingConversions();
        MorphCommands(*view).morphSelectedGraphicsWithTransform(*scaling, target.scaleTextMorphMethod());
    }
    // The scaling hands on the text setting as its second argument; the turn passes true whatever
    // that setting is.
    if (const std::optional<VLDAffineTrans> turn = turnWithMorphMethod(target)) {
        performRequiredRotationConversionsWithGraphicView(*view);
        MorphCommands(*view).morphSelectedGraphicsWithTransform(*turn, true);
    }
    // Depends on a scaling having been made: with both factors at 1 nothing happens here, even
    // when the annotation switch is on. It comes after the turn and takes the whole of the
    // settings.
    if (scaling && (target.scalingRequired() || target.scaleAnnotationMorphMethod()))
        MorphCommands(*view).applyMorphMethod(target);
}

void VLDTransMorphPanel::windowDidLoad() {
    // The base class goes first, then the panel gets its position, then the sync, which keeps the
    // top edge of the frame it finds.
    VLDWindowController::windowDidLoad();
    positionPanel();
    syncPanel();
}

void VLDTransMorphPanel::showWindow(const void* sender) {
    // With no front document the panel goes on with the one it already inspects.
    if (VLDDocument* front = VLDPanel::mainWindowDocument())
        setInspectingDocument(front);
    VLDWindowController::showWindow(sender);
    // Visibility is asked after showing, so the setting and the menu's check mark report what
    // really happened.
    target.setMorphPanelOnScreen(isWindowVisible());
    setMenuItemState(isWindowVisible());
    syncPanel();
}

void VLDTransMorphPanel::closeWindow() {
    // There may be no window yet; the setting and the menu item are cleared all the same.
    if (VLDPaletteWindow* shown = window())
        shown->orderOut();
    target.setMorphPanelOnScreen(false);
    setMenuItemState(false);
}

// ---- Showing the settings

void VLDTransMorphPanel::fillFields() {
    const GraphicLayer* layer = fieldLayer();
    VLDDisplayDetails* details = displayDetails();
    platform::TextField* fields[] = {xScaling.get(), yScaling.get(), xTranslate.get(), yTranslate.get(),
                                     rotateDegrees.get()};
    // Without a layer or display details no value can be formatted, so every field is disabled and
    // reads NA. NA has no digit, so the actions do not take it for a value.
    if (layer == nullptr || details == nullptr) {
        for (platform::TextField* field : fields) {
            field->setEnabled(false);
            field->setStringValue(localizedAppString("NA"));
        }
        return;
    }
    // All fields are enabled here, the vertical factor too; syncPanel() disables that one again
    // afterwards when the factors are locked.
    for (platform::TextField* field : fields)
        field->setEnabled(true);
    details->checkLoadDisplayDimensions();
    const platform::Size factor = target.scaleFactorMorphMethod();
    details->reportRatio(xScaling.get(), factor.width, layer, true);
    details->reportRatio(yScaling.get(), factor.height, layer, true);
    details->reportXLength(xTranslate.get(), target.translateVectorMorphMethod().x, layer, true);
    details->reportYLength(yTranslate.get(), target.translateVectorMorphMethod().y, layer, true);
    // The settings hold degrees while the report takes radians, so 90 is passed as about 1.5708.
    details->reportAngle(rotateDegrees.get(), degreesToRadians(target.rotateDegreesMorphMethod()), layer,
                         true);
}

void VLDTransMorphPanel::syncPanel() {
    // Has to come before the lock is applied below, because it enables every field.
    fillFields();
    const VLDTransMorphLayout::Sections open{target.scaleDisclosed(), target.augmentationDisclosed(),
                                             target.rotateDisclosed(), target.translateDisclosed(),
                                             target.textScalingDisclosed()};
    // The user may have moved the window since the last layout, so its present frame is the
    // starting point. Without a window the last computed frame serves, and as the layout keeps the
    // top edge, repeated syncs do not make it drift.
    if (VLDPaletteWindow* shown = window())
        windowFrame = shown->frame();
    windowFrame = laidOut.positionForDisclosureSettings(open, windowFrame);
    lockView->setIndicateLocked(target.uniformMorphMethod());
    lockView->setScaleDisclosed(target.scaleDisclosed());
    lockView->setScaleActive(target.scaleMorphMethod());
    // Apply needs a selected graphic and at least one of scaling, moving and turning switched on.
    // The switches for line widths, dashes, arrows, text and annotations do not turn it on by
    // themselves.
    applyEnabled = leadGraphic() != nullptr &&
                   (target.scaleMorphMethod() || target.translateMorphMethod() || target.rotateMorphMethod());
    // The vertical factor follows the horizontal one while they are locked.
    if (target.uniformMorphMethod())
        yScaling->setEnabled(false);
    lockView->setNeedsDisplay(true);
    if (VLDPaletteWindow* shown = window())
        shown->controlsDidChange();
}

// ---- Edits

void VLDTransMorphPanel::scaleDisclosureAction() {
    // Opening or closing a section changes only the layout; whether scaling is applied is a
    // separate setting.
    target.setScaleDisclosed(!target.scaleDisclosed());
    syncPanel();
}

void VLDTransMorphPanel::scaleMorphCheckBoxAction() {
    // Switching scaling on also opens its section so the factors can be seen; switching it off
    // leaves the section as it is. Rotation and translation work the same way.
    target.setScaleMorphMethod(!target.scaleMorphMethod());
    if (target.scaleMorphMethod())
        target.setScaleDisclosed(true);
    syncPanel();
}

// An entry without a digit returns before anything is changed or refilled. One that reads as 0 or
// as no finite number leaves the factor alone, and syncPanel() then writes the old value back.
void VLDTransMorphPanel::xScalingMorphAction(std::string_view entry) {
    VLDDisplayDetails* details = displayDetails();
    if (details == nullptr || fieldLayer() == nullptr || !entryHasDigit(entry))
        return;
    const double ratio = details->percentFormat().ratioWithValue(entry);
    const platform::Size factors = target.scaleFactorMorphMethod();
    // A factor within kFactorTolerance of the stored one is not taken, so the stored value, which
    // may have more digits than the text, survives. With factors 1 by 2, entering 1.5 gives 1.5 by
    // 1.5 when locked and 1.5 by 2 when not.
    if (usableFactor(ratio) && std::abs(ratio - factors.width) > kFactorTolerance)
        target.setScaleFactorMorphMethod(target.uniformMorphMethod() ? platform::Size{ratio, ratio}
                                                                     : platform::Size{ratio, factors.height});
    syncPanel();
}

// Writes the height alone and does not look at the lock, relying on syncPanel() to keep this field
// disabled while the factors are locked.
void VLDTransMorphPanel::yScalingMorphAction(std::string_view entry) {
    VLDDisplayDetails* details = displayDetails();
    if (details == nullptr || fieldLayer() == nullptr || !entryHasDigit(entry))
        return;
    const double ratio = details->percentFormat().ratioWithValue(entry);
    const platform::Size factors = target.scaleFactorMorphMethod();
    if (usableFactor(ratio) && std::abs(ratio - factors.height) > kFactorTolerance)
        target.setScaleFactorMorphMethod({factors.width, ratio});
    syncPanel();
}

void VLDTransMorphPanel::augmentationDisclosureAction() {
    // The flag is kept while the scale section is closed, though the layout shows it only when
    // that section is open.
    target.setAugmentationDisclosed(!target.augmentationDisclosed());
    syncPanel();
}

// Stored only; the line widths, like dashes and arrows, can change when Apply makes a scaling.
void VLDTransMorphPanel::scaleLineWidthsCheckBoxAction() {
    target.setScaleLineWidthMorphMethod(!target.scaleLineWidthMorphMethod());
    syncPanel();
}

void VLDTransMorphPanel::scaleDashesCheckBoxAction() {
    target.setScaleDashesMorphMethod(!target.scaleDashesMorphMethod());
    syncPanel();
}

void VLDTransMorphPanel::scaleArrowsCheckBoxAction() {
    target.setScaleArrowsMorphMethod(!target.scaleArrowsMorphMethod());
    syncPanel();
}

void VLDTransMorphPanel::rotateDisclosureAction() {
    target.setRotateDisclosed(!target.rotateDisclosed());
    syncPanel();
}

void VLDTransMorphPanel::rotateMorphCheckboxAction() {
    target.setRotateMorphMethod(!target.rotateMorphMethod());
    if (target.rotateMorphMethod())
        target.setRotateDisclosed(true);
    syncPanel();
}

// Needs the layer's scale as well as the layer, since the angle format converts through it.
void VLDTransMorphPanel::rotateAngleTextAction(std::string_view entry) {
    VLDDisplayDetails* details = displayDetails();
    const GraphicLayer* layer = fieldLayer();
    const VLDScale* scale = layer ? layer->layerScale() : nullptr;
    if (details == nullptr || scale == nullptr || !entryHasDigit(entry))
        return;
    // The entry may be a sum or other arithmetic; its result is in the angle format's terms and
    // becomes radians in the next step.
    const double value = evaluateArithmeticEntry(entry);
    const double radians = details->angleFormat().angleWithValue(value, *scale);
    // The comparison is made in radians and the result stored in degrees, so a stored 90 is
    // compared as about 1.5708. A small difference keeps the stored angle as it is.
    if (std::isfinite(radians) &&
        std::abs(radians - degreesToRadians(target.rotateDegreesMorphMethod())) > kAngleToleranceRadians)
        target.setRotateDegreesMorphMethod(radiansToDegrees(radians));
    syncPanel();
}

void VLDTransMorphPanel::translateDisclosureAction() {
    target.setTranslateDisclosed(!target.translateDisclosed());
    syncPanel();
}

void VLDTransMorphPanel::translateMorphCheckboxAction() {
    target.setTranslateMorphMethod(!target.translateMorphMethod());
    if (target.translateMorphMethod())
        target.setTranslateDisclosed(true);
    syncPanel();
}

namespace {

// A typed length in points through the layer's scale; none for text that reads as no finite number.
std::optional<double> typedNativeLength(std::string_view entry, const GraphicLayer& layer) {
    // Parsing alone could not tell text without digits from a length, so it is turned away first.
    if (!entryHasDigit(entry))
        return std::nullopt;
    // With units the entry is read against them; without, it is plain arithmetic. Either result is
    // a length in the layer's document scale, which is then converted to points.
    const VLDUnits* units = layer.layerUnits();
    const double shown = units ? lengthValueFromEntry(entry, *units) : evaluateArithmeticEntry(entry);
    const double native = layer.nativeLengthFromDocLength(shown);
    return std::isfinite(native) ? std::optional<double>(native) : std::nullopt;
}

// The scale gives its limit as a document length, while the translation is stored in points, so
// the limit is converted before it is compared. Without a scale it is 0, and any difference counts
// as a change.
double changeLimitOfLayer(const GraphicLayer& layer) {
    const VLDScale* scale = layer.layerScale();
    return scale ? layer.nativeLengthFromDocLength(scale->inputChangeLimit()) : 0;
}

} // namespace

// Replaces x and keeps y: with a vector of 10, 20 an entry worth 36 points gives 36, 20. Unlike
// the factor and angle fields, an unreadable entry still reaches syncPanel(), which restores the
// text.
void VLDTransMorphPanel::xTranslateMorphAction(std::string_view entry) {
    const GraphicLayer* layer = fieldLayer();
    if (layer == nullptr || displayDetails() == nullptr)
        return;
    const platform::Point vector = target.translateVectorMorphMethod();
    if (const std::optional<double> x = typedNativeLength(entry, *layer);
        x && std::abs(*x - vector.x) > changeLimitOfLayer(*layer))
        target.setTranslateVectorMorphMethod({*x, vector.y});
    syncPanel();
}

// Mirrors the horizontal action, with x kept and the same limit for a change.
void VLDTransMorphPanel::yTranslateMorphAction(std::string_view entry) {
    const GraphicLayer* layer = fieldLayer();
    if (layer == nullptr || displayDetails() == nullptr)
        return;
    const platform::Point vector = target.translateVectorMorphMethod();
    if (const std::optional<double> y = typedNativeLength(entry, *layer);
        y && std::abs(*y - vector.y) > changeLimitOfLayer(*layer))
        target.setTranslateVectorMorphMethod({vector.x, *y});
    syncPanel();
}

void VLDTransMorphPanel::textScalingDisclosureAction() {
    target.setTextScalingDisclosed(!target.textScalingDisclosed());
    syncPanel();
}

void VLDTransMorphPanel::scaleTextTransformCheckboxAction() {
    target.setScaleTextMorphMethod(!target.scaleTextMorphMethod());
    syncPanel();
}

void VLDTransMorphPanel::scaleTextMethodPopupAction(std::string_view title) {
    // The choice is stored even while text scaling is off, and scalingWithMorphMethod() uses it
    // once that is on.
    target.setTextMorphMethod(VLDTransMorphMethod::textMorphMethodWithName(title, true));
    syncPanel();
}

void VLDTransMorphPanel::scaleAnnotateCheckboxAction() {
    // This switch alone is enough to make doMorphAction() run its last step, provided a scaling
    // was made.
    target.setScaleAnnotationMorphMethod(!target.scaleAnnotationMorphMethod());
    syncPanel();
}

void VLDTransMorphPanel::scaleAnnotatePopupAction(std::string_view title) {
    target.setAnnotationMorphMethod(VLDTransMorphMethod::annotationMorphMethodWithName(title, true));
    syncPanel();
}

void VLDTransMorphPanel::uniformLockClicked() {
    // The lock view ignores clicks while scaling is off; the test here covers any other caller.
    if (!target.scaleMorphMethod())
        return;
    const bool locking = !target.uniformMorphMethod();
    target.setUniformMorphMethod(locking);
    // Locking copies the width into the height, so 1.5 by 2 becomes 1.5 by 1.5. Unlocking leaves
    // both as they are and does not bring the 2 back.
    if (locking) {
        platform::Size factors = target.scaleFactorMorphMethod();
        factors.height = factors.width;
        target.setScaleFactorMorphMethod(factors);
    }
    syncPanel();
}

void VLDTransMorphPanel::applyAction() {
    // The front document may have changed since the panel was shown, so it is taken up again
    // before the selection is read.
    if (VLDDocument* front = VLDPanel::mainWindowDocument())
        setInspectingDocument(front);
    auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView());
    if (view == nullptr || view->selectedGraphics().empty()) {
        platform::Sound::beep();
        return;
    }
    doMorphAction();
    // The selection and its layer may differ after the morph, so the fields and the Apply state
    // are worked out again.
    syncPanel();
}

// ---- Open sections

std::int32_t VLDTransMorphPanel::disclosureState() const {
    return (target.scaleDisclosed() ? kScaleSectionBit : 0) |
           (target.augmentationDisclosed() ? kAugmentationSectionBit : 0) |
           (target.rotateDisclosed() ? kRotateSectionBit : 0) |
           (target.translateDisclosed() ? kTranslateSectionBit : 0) |
           (target.textScalingDisclosed() ? kTextScalingSectionBit : 0);
}

void VLDTransMorphPanel::setDisclosureState(std::int32_t mask) {
    // Any mask other than 0 opens the scale section, whether or not its own bit is set:
    // kRotateSectionBit alone opens both scale and rotate.
    if (mask == 0) {
        target.setScaleDisclosed(false);
        target.setAugmentationDisclosed(false);
    } else {
        target.setScaleDisclosed(true);
        target.setAugmentationDisclosed((mask & kAugmentationSectionBit) != 0);
    }
    target.setRotateDisclosed((mask & kRotateSectionBit) != 0);
    target.setTranslateDisclosed((mask & kTranslateSectionBit) != 0);
    target.setTextScalingDisclosed((mask & kTextScalingSectionBit) != 0);
    // Before the window is loaded the flags are only stored, and windowDidLoad() lays them out.
    if (windowHasLoaded())
        syncPanel();
}

void VLDTransMorphPanel::setMenuItemState(bool on) {
    const platform::Ref<platform::Menu>& bar = platform::Menu::mainMenu();
    platform::MenuItem* item = bar ? bar->itemWithTag(kToolsMenuTag) : nullptr;
    // Goes down one submenu per tag, from the tools menu to the transform submenu to the panel's
    // item. A missing level makes item null, which carries through to the end, and then no state
    // is set.
    for (const std::int64_t tag : {kTransformSubmenuTag, kTransMorphPanelItemTag})
        item = item && item->submenu() ? item->submenu()->itemWithTag(tag) : nullptr;
    if (item)
        item->setState(on ? platform::ControlState::on : platform::ControlState::off);
}
