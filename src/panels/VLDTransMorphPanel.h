#pragma once

#include <optional>

#include "attributes/VLDTransMorphMethod.h"
#include "canvas/CanvasTransMorphHooks.h"
#include "tools/VLDWindowController.h"

#include <numbers>

class VLDAffineTrans;

// The transform/morph panel: the one live set of transform/morph settings of the program, which it applies
// to the selection of the drawing it inspects. Its window edits the scaling and the turn and applies them;
// the trackpad's scale and rotate gestures on a selection drive it through its hooks. Main thread only.
class VLDTransMorphPanel : public VLDWindowController, public CanvasTransMorphHooks {
public:
    // The one shared controller, made on the first call.
    static VLDTransMorphPanel& sharedPanelController();

    std::string_view controllerClassName() const override { return "VLDTransMorphPanel"; }
    std::string panelName() const override { return "Morph"; }

    // Shows the window and checks the panel's menu item; closing takes the window away and unchecks it.
    void showWindow(const void* sender) override;
    void closeWindow();
    void windowWillClose() override { setMenuItemState(false); }

    // The window's edits. Factors are fractions (1.5 for 150 %); an entry within kFactorTolerance of the
    // kept factor, or kAngleToleranceDegrees of the kept angle, changes nothing. While the factors are
    // locked the horizontal one sets both.
    static constexpr double kFactorTolerance = 0.001;
    static constexpr double kAngleToleranceDegrees = 0.001 * 180 / std::numbers::pi;
    void scaleSwitchAction(bool on) { target.setScaleMorphMethod(on); }
    void rotateSwitchAction(bool on) { target.setRotateMorphMethod(on); }
    void scaleXAction(double factor);
    void scaleYAction(double factor);
    void rotateDegreesAction(double degrees);
    // Locks or frees the two factors; locking makes the vertical factor the horizontal one. Only while
    // scaling is switched on.
    void uniformLockClicked();
    // Applies the settings to the selection of the main window's drawing; beeps and changes nothing
    // without a drawing or a selection.
    void applyAction();

    using VLDWindowController::setInspectingDocument;
    void setInspectingDocument(VLDDocument& document) override { setInspectingDocument(&document); }
    VLDTransMorphMethod& panelTarget() override { return target; }
    void setPanelTarget(const VLDTransMorphMethod& settings) override { target = settings; }
    // Replaces the selected graphics that cannot take a turn by their rotation-ready forms, selected.
    void performRequiredRotationConversionsWithGraphicView(VLDDocumentView& view) override;
    // Scales (uniformly when locked) and then turns each selected graphic of the inspected drawing about its
    // own centre, as one undo step; nothing without a drawing, a selection or a part switched on. A
    // graphic that cannot take a non-uniform scaling or a turn as it is (a rectangle turned stays no
    // rectangle) is converted for it first.
    void doMorphAction() override;

    // The scaling the settings describe, none when it is off or has factors of about 1 or about 0; and the
    // turn, a positive turn counter-clockwise as seen, none when it is off or zero.
    static std::optional<VLDAffineTrans> scalingWithMorphMethod(const VLDTransMorphMethod& settings);
    static std::optional<VLDAffineTrans> turnWithMorphMethod(const VLDTransMorphMethod& settings);

protected:
    // Placed where it was last, or beside the tool palette and the main window, when the window is made.
    void windowDidLoad() override;

private:
    VLDTransMorphMethod target;

    static void setMenuItemState(bool on);
};
