#pragma once

#include "attributes/VLDTransMorphMethod.h"
#include "canvas/CanvasTransMorphHooks.h"
#include "panels/VLDTransMorphLayout.h"
#include "tools/VLDWindowController.h"

#include "platform/Controls.h"

#include <numbers>
#include <optional>
#include <string_view>

class GraphicLayer;
class VLDAffineTrans;
class VLDDisplayDetails;
class VLDGraphic;
class VLDTransMorphLockView;

// The transform/morph panel: the one live set of transform/morph settings of the program, which it applies
// to the selection of the drawing it inspects: a translation, a scaling (converting first what cannot take
// it) and a turn, then the scaling of line widths, dashes, arrows, text and annotations, all one undo step.
// Its five sections open and close, and the window lays itself out for what is open. Numbers are written
// and read through the inspected drawing's display details, lengths in the units of the lead graphic's
// layer. The trackpad's scale and rotate gestures on a selection drive it through its hooks. Main thread
// only.
class VLDTransMorphPanel : public VLDWindowController, public CanvasTransMorphHooks {
public:
    // Posted by the details drawer after a change of its display formats; the panel re-syncs at once.
    static constexpr std::string_view kDisplayDetailsChangeNotification = "DisplayDetailsChange";
    // A factor entry within this of the kept factor, or an angle within this many radians of the kept
    // angle, changes nothing.
    static constexpr double kFactorTolerance = 0.001;
    static constexpr double kAngleToleranceRadians = 0.001;
    // The open sections as a mask: 1 scale, 2 augmentation, 4 rotate, 8 translate, 16 text scaling.
    enum : std::int32_t {
        kScaleSectionBit = 1,
        kAugmentationSectionBit = 2,
        kRotateSectionBit = 4,
        kTranslateSectionBit = 8,
        kTextScalingSectionBit = 16,
    };

    // The one shared controller, made on the first call.
    static VLDTransMorphPanel& sharedPanelController();
    VLDTransMorphPanel();
    ~VLDTransMorphPanel() override;

    std::string_view controllerClassName() const override { return "VLDTransMorphPanel"; }
    std::string panelName() const override { return "Morph"; }

    // Shows the window and checks the panel's menu item; closing takes the window away and unchecks it.
    void showWindow(const void* sender) override;
    void closeWindow();
    void windowWillClose() override { setMenuItemState(false); }

    // Refreshes the fields, the open sections and the window's layout from the settings and the drawing.
    void syncPanel();
    // The fields the window shows: factors as ratios, the vector as lengths of the layer, the angle.
    platform::TextField& xScalingText() { return *xScaling; }
    platform::TextField& yScalingText() { return *yScaling; }
    platform::TextField& xTranslateText() { return *xTranslate; }
    platform::TextField& yTranslateText() { return *yTranslate; }
    platform::TextField& rotateDegreesText() { return *rotateDegrees; }
    bool applyButtonEnabled() const { return applyEnabled; }
    VLDTransMorphLockView& transMorphLockView() { return *lockView; }
    // The controls' places for the open sections, as the last sync laid them out, and the window's frame.
    const VLDTransMorphLayout& layout() const { return laidOut; }
    platform::Rect laidOutWindowFrame() const { return windowFrame; }

    // The window's edits; each that changes the settings refreshes the panel at once.
    void scaleDisclosureAction();
    void scaleMorphCheckBoxAction();
    // Ratios and angles as typed; text that reads as no number changes nothing.
    void xScalingMorphAction(std::string_view entry);
    void yScalingMorphAction(std::string_view entry);
    void augmentationDisclosureAction();
    void scaleLineWidthsCheckBoxAction();
    void scaleDashesCheckBoxAction();
    void scaleArrowsCheckBoxAction();
    void rotateDisclosureAction();
    void rotateMorphCheckboxAction();
    void rotateAngleTextAction(std::string_view entry);
    void translateDisclosureAction();
    void translateMorphCheckboxAction();
    void xTranslateMorphAction(std::string_view entry);
    void yTranslateMorphAction(std::string_view entry);
    void textScalingDisclosureAction();
    void scaleTextTransformCheckboxAction();
    void scaleTextMethodPopupAction(std::string_view title);
    void scaleAnnotateCheckboxAction();
    void scaleAnnotatePopupAction(std::string_view title);
    // Locks or frees the two factors; locking makes the vertical factor the horizontal one. Only while
    // scaling is switched on.
    void uniformLockClicked();
    // Applies the settings to the selection of the main window's drawing; beeps and changes nothing
    // without a drawing or a selection.
    void applyAction();

    // The open sections as a mask, for the panel states; a mask of 0 closes scale and augmentation, any
    // other opens scale and takes the rest from its bits.
    std::int32_t disclosureState() const;
    void setDisclosureState(std::int32_t mask);

    using VLDWindowController::setInspectingDocument;
    void setInspectingDocument(VLDDocument& document) override { setInspectingDocument(&document); }
    VLDTransMorphMethod& panelTarget() override { return target; }
    void setPanelTarget(const VLDTransMorphMethod& settings) override { target = settings; }
    // The first selected graphic of the inspected drawing; null without one.
    VLDGraphic* leadGraphic() const;
    // Replaces the selected graphics that cannot take a turn, or a non-uniform scaling, by their converted
    // forms, selected.
    void performRequiredRotationConversionsWithGraphicView(VLDDocumentView& view) override;
    void performRequiredScalingConversions();
    // Moves, scales (uniformly when locked) and turns each selected graphic of the inspected drawing about
    // its own centre, then scales the attributes when asked, as one undo step ("Scale Attributes" when
    // attributes were scaled, else "Transform"); nothing without a drawing or a selection.
    void doMorphAction() override;

    // The scaling the settings describe, none when it is off or has factors of about 1 or about 0; and the
    // turn, a positive turn counter-clockwise as seen, none when it is off or zero.
    static std::optional<VLDAffineTrans> scalingWithMorphMethod(const VLDTransMorphMethod& settings);
    static std::optional<VLDAffineTrans> turnWithMorphMethod(const VLDTransMorphMethod& settings);

protected:
    // Placed where it was last, or beside the tool palette and the main window, when the window is made.
    void windowDidLoad() override;

private:
    // The layer numbers are read and written for: the lead graphic's, else the active one.
    const GraphicLayer* fieldLayer() const;
    VLDDisplayDetails* displayDetails() const;
    void fillFields();
    void observeDrawing();
    static void setMenuItemState(bool on);

    VLDTransMorphMethod target;
    platform::Ref<platform::TextField> xScaling = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yScaling = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> xTranslate = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yTranslate = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> rotateDegrees = platform::make<platform::TextField>();
    platform::Ref<VLDTransMorphLockView> lockView;
    VLDTransMorphLayout laidOut = VLDTransMorphLayout::described();
    platform::Rect windowFrame = platform::makeRect(100, 400, 200, 300);
    bool applyEnabled = false;
};
