#pragma once

#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDAttributeView.h"

#include <cstdint>

namespace platform {
class MenuItem;
} // namespace platform

// The attribute bar's view for one selected path graphic. Each control hands its change to the drawing
// view's own command, so validation, undo and its name are the command's. Built so far: painting order,
// flip and quarter turns, and orient (four directions and the absolute angles).
class VLDBezierAttributeView : public VLDAttributeView {
public:
    explicit VLDBezierAttributeView(const platform::Rect& frame = {});

    void initAttributeView() override;
    void setController(VLDDocumentWindowController* controller, VLDDocument* document,
                       VLDDocumentView* view) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool isMain) override;
    void syncAttributesView() override;
    std::optional<std::vector<Group>> buildAttributeGroupViews() override;

    void flipAVBezierAction(VLDAttributedSegControl& control);
    void sendAVBezierAction(VLDAttributedSegControl& control);
    void orientAVBezierAction(const platform::MenuItem& item);
    void orientMenuPoppingUp();
    void buildOrientBezActionMenu();
    void loadSendButtons();

    VLDAttributedSegControl* sendAVSegControl() const { return sendControl.get(); }
    VLDAttributedSegControl* flipAVSegControl() const { return flipControl.get(); }
    VLDPopupSegButton* orientBezAVButton() const { return orientButton.get(); }

private:
    platform::Ref<VLDAttributeSpaceBar> sendSpaceBar;
    platform::Ref<VLDAttributedSegControl> sendControl;
    platform::Ref<VLDAttributeSpaceBar> flipSpaceBar;
    platform::Ref<VLDAttributedSegControl> flipControl;
    platform::Ref<VLDPopupSegButton> orientButton;
};

// Lines, one-segment paths and free walls.
class VLDLineAttributeView : public VLDBezierAttributeView {
public:
    using VLDBezierAttributeView::VLDBezierAttributeView;
};

// Rectangle-derived shapes.
class VLDRectShapeAttributeView : public VLDBezierAttributeView {
public:
    using VLDBezierAttributeView::VLDBezierAttributeView;
};

// Rectangles.
class VLDRectAttributeView : public VLDRectShapeAttributeView {
public:
    using VLDRectShapeAttributeView::VLDRectShapeAttributeView;
};
