/*
 * Declares a window's answers to its drawing view, given through the CanvasViewHooks interface.
 * The object keeps nothing but a reference to the window controller, and its methods reach the
 * current view through it when they need one. Queries such as abstractFillActive() tell whether a
 * mode is on, and a separate method then takes the event.
 */
#pragma once

#include "canvas/CanvasHooks.h"

// A declaration is enough here, because the header uses the controller only by reference.
class VLDDocumentWindowController;

// The tools, modes and commands the drawing view hands to its window, answered for the view that the
// window controller holds. Those built above the window are the optional handlers of windowCanvasHooks():
// one that is not installed takes nothing (a press or key falls through to the view's own handling), and
// its tool is shown disabled.
class VLDWindowCanvasViewHooks : public CanvasViewHooks {
public:
    // The controller is bound by reference and not owned, so it has to outlive this object. No
    // view is needed at this point, since the methods ask for it when they are called.
    explicit VLDWindowCanvasViewHooks(VLDDocumentWindowController& controller) : controller(controller) {}

    bool abstractFillActive() const override;
    void abstractFillWithEvent(const platform::Event& event) override;
    bool instantAlphaActive() const override;
    void instantAlphaWithEvent(const platform::Event& event) override;
    bool checkTextHandlesWithEvent(VLDGraphic& editing, const platform::Event& event) override;

    void rubberbandZoomWithEvent(const platform::Event& event) override;
    void interactiveZoomWithEvent(const platform::Event& event) override;
    void vldRotateWithEvent(const platform::Event& event) override;
    void tapeToolSelectAndTrackMouseWithEvent(const platform::Event& event) override;
    void knifeWithEvent(const platform::Event& event) override;
    void bezInsertPointWithEvent(const platform::Event& event) override;
    void nodeEditAndTrackMouseWithEvent(const platform::Event& event) override;
    void panWithEvent(const platform::Event& event) override;
    // False when the knob was not tracked, and also when the controller has no view.
    bool trackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event) override;
    bool tapeCursorActive() const override;
    void tapeMouseMovedWithEvent(const platform::Event& event) override;

    void popUpContextMenuWithEvent(const platform::Event& event) override;

    // Null when there is no view, and clippedOffset is then left unwritten.
    platform::Ref<platform::Image>
    buildDragImageWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                               const platform::Rect& visibleBounds, const platform::Rect& hiddenBounds,
                               platform::Point* clippedOffset) override;
    void duplicateDragWithEvent(const platform::Event& event, const platform::Event& initialEvent) override;

    void deselectAll() override;
    void startEditingGraphic(VLDGraphic& graphic, const platform::Event* event) override;
    void convertToClosed() override;
    void trimKnobAtPoint(VLDGraphic& graphic, platform::Point point) override;
    void extendKnobAtPoint(VLDGraphic& graphic, platform::Point point) override;
    // Gives 0 for a graphic of the wrong kind: here one that is not a VLDBezier, in the next
    // method one that is not a VLDTextArea.
    std::int64_t openEndKnobAtPoint(VLDGraphic& graphic, platform::Point point) override;
    std::int64_t doubleClickClearStretchWithHitPoint(VLDGraphic& text, platform::Point point) override;
    void clearStretchOrRotation(std::int64_t knob) override;
    void insertTextMenuAction(bool centered) override;
    platform::Ref<VLDGraphic> newTextArea() override;
    void setSizeToFitUponEditComplete(VLDGraphic& text) override;
    void setTextFrame(VLDGraphic& text, const platform::Rect& frame) override;
    void prepareValidateText() override;
    void beginTypingIntoText(VLDGraphic& text, const std::string& characters) override;
    void dumpGraphicsLongForm(bool longForm) override;

    bool checkForSpacePan(const platform::Event& event) override;
    bool checkQuickKeys(const platform::Event& event) override;
    bool checkDropTangent() override;
    bool checkDropNormal() override;
    void clearSnaps() override;

private:
    // A reference cannot be rebound, so this object serves one controller for life; what may
    // change or be missing between calls is the view, which is why the methods test that instead.
    VLDDocumentWindowController& controller;
};
