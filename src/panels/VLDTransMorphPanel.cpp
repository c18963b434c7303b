#include "panels/VLDTransMorphPanel.h"

#include "canvas/VLDDocumentView.h"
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
    view.performRequiredRotationConversionsWithGraphics(graphics);
}

VLDAffineTrans VLDTransMorphPanel::transformWithMorphMethod(const VLDTransMorphMethod& settings) {
    VLDAffineTrans transform;
    AffineTransform& matrix = transform.affineTransform();
    const bool scaling = settings.scaleMorphMethod();
    const bool turning = settings.rotateMorphMethod();
    if (scaling) {
        const platform::Size factor = settings.scaleFactorMorphMethod();
        matrix.scaleBy(factor.width, settings.uniformMorphMethod() ? factor.width : factor.height);
    }
    // The drawing's y axis points down: a turn counter-clockwise as seen is a negative angle there.
    if (turning)
        matrix.appendTransform(AffineTransform::rotationByDegrees(-settings.rotateDegreesMorphMethod()));
    transform.setPureScaling(scaling && !turning);
    transform.setPureRotation(turning && !scaling);
    return transform;
}

void VLDTransMorphPanel::doMorphAction() {
    auto* view = dynamic_cast<VLDDocumentView*>(inspectingGraphicView());
    if (view == nullptr || view->selectedGraphics().empty())
        return;
    const VLDAffineTrans transform = transformWithMorphMethod(target);
    if (transform.affineTransform().isIdentity())
        return;
    view->morphSelectedGraphicsWithTransform(transform, true);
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
