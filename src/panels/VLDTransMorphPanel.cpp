#include "panels/VLDTransMorphPanel.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/MorphCommands.h"
#include "canvas/commands/RotationCommands.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDGraphic.h"
#include "panels/VLDPanel.h"
#include "preferences/VLDMenuTags.h"
#include "tools/ToolPaletteHooks.h"

#include "platform/Menu.h"
#include "platform/Sound.h"

#include <cmath>

using platform::AffineTransform;

VLDTransMorphPanel& VLDTransMorphPanel::sharedPanelController() {
    // Kept for the run, as every shared panel is.
    static VLDTransMorphPanel* shared = platform::make<VLDTransMorphPanel>().leak();
    return *shared;
}

void VLDTransMorphPanel::performRequiredRotationConversionsWithGraphicView(VLDDocumentView& view) {
    const VLDDocumentView::Graphics graphics = view.selectedGraphics();
    view.clearSelection();
    RotationCommands(view).performRequiredRotationConversionsWithGraphics(graphics);
}

namespace {

// Factors this close to 1 leave a graphic as it is, this close to 0 would flatten it, and two this close
// scale uniformly.
constexpr double kFactorTolerance = 0.0005;

bool near(double a, double b) {
    return std::abs(a - b) < kFactorTolerance;
}

bool uniformFactors(const VLDTransMorphMethod& settings) {
    const platform::Size factor = settings.scaleFactorMorphMethod();
    return settings.uniformMorphMethod() || near(factor.width, factor.height);
}

} // namespace

std::optional<VLDAffineTrans>
VLDTransMorphPanel::scalingWithMorphMethod(const VLDTransMorphMethod& settings) {
    const platform::Size factor = settings.scaleFactorMorphMethod();
    if (!settings.scaleMorphMethod() || (near(factor.width, 1) && near(factor.height, 1)) ||
        near(factor.width, 0) || near(factor.height, 0))
        return std::nullopt;
    VLDAffineTrans transform;
    transform.affineTransform().scaleBy(factor.width,
                                        uniformFactors(settings) ? factor.width : factor.height);
    transform.setPureScaling(true);
    return transform;
}

std::optional<VLDAffineTrans> VLDTransMorphPanel::turnWithMorphMethod(const VLDTransMorphMethod& settings) {
    const double degrees = settings.rotateDegreesMorphMethod();
    if (!settings.rotateMorphMethod() || degrees == 0 || !std::isfinite(degrees))
        return std::nullopt;
    VLDAffineTrans transform;
    // The drawing's y axis points down: a turn counter-clockwise as seen is a negative angle there.
    transform.affineTransform() = AffineTransform::rotationByDegrees(-degrees);
    transform.setPureRotation(true);
    return transform;
}

void VLDTransMorphPanel::doMorphAction() {
    auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView());
    if (view == nullptr || view->selectedGraphics().empty())
        return;
    if (const std::optional<VLDAffineTrans> scaling = scalingWithMorphMethod(target)) {
        if (!uniformFactors(target)) {
            const VLDDocumentView::Graphics graphics = view->selectedGraphics();
            view->clearSelection();
            RotationCommands(*view).performRequiredScalingConversionsWithGraphics(graphics);
        }
        MorphCommands(*view).morphSelectedGraphicsWithTransform(*scaling, true);
    }
    if (const std::optional<VLDAffineTrans> turn = turnWithMorphMethod(target)) {
        performRequiredRotationConversionsWithGraphicView(*view);
        MorphCommands(*view).morphSelectedGraphicsWithTransform(*turn, true);
    }
}

void VLDTransMorphPanel::windowDidLoad() {
    VLDWindowController::windowDidLoad();
    positionPanel();
}

void VLDTransMorphPanel::showWindow(const void* sender) {
    VLDWindowController::showWindow(sender);
    setMenuItemState(isWindowVisible());
}

void VLDTransMorphPanel::closeWindow() {
    if (VLDPaletteWindow* shown = window())
        shown->orderOut();
    setMenuItemState(false);
}

void VLDTransMorphPanel::scaleXAction(double factor) {
    platform::Size factors = target.scaleFactorMorphMethod();
    if (std::abs(factor - factors.width) <= kFactorTolerance)
        return;
    factors.width = factor;
    if (target.uniformMorphMethod())
        factors.height = factor;
    target.setScaleFactorMorphMethod(factors);
}

void VLDTransMorphPanel::scaleYAction(double factor) {
    platform::Size factors = target.scaleFactorMorphMethod();
    // The vertical field is off while the factors are locked.
    if (target.uniformMorphMethod() || std::abs(factor - factors.height) <= kFactorTolerance)
        return;
    factors.height = factor;
    target.setScaleFactorMorphMethod(factors);
}

void VLDTransMorphPanel::rotateDegreesAction(double degrees) {
    if (std::abs(degrees - target.rotateDegreesMorphMethod()) <= kAngleToleranceDegrees)
        return;
    target.setRotateDegreesMorphMethod(degrees);
}

void VLDTransMorphPanel::uniformLockClicked() {
    if (!target.scaleMorphMethod())
        return;
    const bool locking = !target.uniformMorphMethod();
    target.setUniformMorphMethod(locking);
    if (locking) {
        platform::Size factors = target.scaleFactorMorphMethod();
        factors.height = factors.width;
        target.setScaleFactorMorphMethod(factors);
    }
}

void VLDTransMorphPanel::applyAction() {
    if (VLDDocument* front = VLDPanel::mainWindowDocument())
        setInspectingDocument(front);
    auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView());
    if (view == nullptr || view->selectedGraphics().empty()) {
        platform::Sound::beep();
        return;
    }
    doMorphAction();
}

void VLDTransMorphPanel::setMenuItemState(bool on) {
    const platform::Ref<platform::Menu>& bar = platform::Menu::mainMenu();
    platform::MenuItem* item = bar ? bar->itemWithTag(kToolsMenuTag) : nullptr;
    for (const std::int64_t tag : {kTransformSubmenuTag, kTransMorphPanelItemTag})
        item = item && item->submenu() ? item->submenu()->itemWithTag(tag) : nullptr;
    if (item)
        item->setState(on ? platform::ControlState::on : platform::ControlState::off);
}
