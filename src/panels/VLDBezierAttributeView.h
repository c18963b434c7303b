#pragma once

#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDAttributeView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class MenuItem;
} // namespace platform

// The attribute bar's view for one selected path graphic. Each control hands its change to the drawing
// view's own command, so validation, undo and its name are the command's. Built so far: the move lock, the
// interaction level, painting order, flip and quarter turns, and orient (four directions and the absolute
// angles).
class VLDBezierAttributeView : public VLDAttributeView {
public:
    explicit VLDBezierAttributeView(const platform::Rect& frame = {});

    void setController(VLDDocumentWindowController* controller, VLDDocument* document,
                       VLDDocumentView* view) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool isMain) override;
    void syncAttributesView() override;
    std::optional<std::vector<Group>> buildAttributeGroupViews() override;

    void lockAVBezierAction(VLDAttributedSegControl& control);
    void flipAVBezierAction(VLDAttributedSegControl& control);
    void sendAVBezierAction(VLDAttributedSegControl& control);
    virtual void interactionAVBezierAction(VLDAttributedSegControl& control);
    void orientAVBezierAction(const platform::MenuItem& item);
    void orientMenuPoppingUp();
    void buildOrientBezActionMenu();
    // The snap menu: "Snap", then the align-to-grid positions; the one of the focus graphic is checked,
    // and choosing one gives it to the selected graphics.
    virtual void buildSnapBezActionMenu();
    virtual void snapMenuPoppingUp();
    virtual void snapAVBezierAction(VLDPopupSegButton& popup);
    virtual void loadInteractionLevel();
    void loadSendButtons();

    VLDAttributedSegControl* lockAVButton() const { return lockControl.get(); }
    VLDAttributedSegControl* interactionAVSegControl() const { return interactionControl.get(); }
    VLDAttributedSegControl* sendAVSegControl() const { return sendControl.get(); }
    VLDAttributedSegControl* flipAVSegControl() const { return flipControl.get(); }
    VLDPopupSegButton* orientBezAVButton() const { return orientButton.get(); }
    VLDPopupSegButton* snapBezAVPopup() const { return snapButton.get(); }

protected:
    // Lays the controls out, with interactionLabels naming the interaction control's segments.
    VLDBezierAttributeView(const platform::Rect& frame, std::vector<std::string> interactionLabels);

    platform::Ref<VLDAttributeSpaceBar> lockSpaceBar;
    platform::Ref<VLDAttributeBarLabel> lockTitle;
    platform::Ref<VLDAttributedSegControl> lockControl;
    platform::Ref<VLDAttributedSegControl> interactionControl;
    platform::Ref<VLDAttributeSpaceBar> sendSpaceBar;
    platform::Ref<VLDAttributedSegControl> sendControl;
    platform::Ref<VLDAttributeSpaceBar> flipSpaceBar;
    platform::Ref<VLDAttributedSegControl> flipControl;
    platform::Ref<VLDPopupSegButton> orientButton;
    platform::Ref<VLDAttributeSpaceBar> snapSpaceBar;
    platform::Ref<VLDPopupSegButton> snapButton;

    // Fills the snap pop-up with "Snap", a separator and names; choosing one runs snapAVBezierAction.
    void fillSnapMenu(const std::vector<std::string>& names);
};

// Lines, one-segment paths and free walls: the interaction control holds three lock toggles (length,
// centre, angle).
class VLDLineAttributeView : public VLDBezierAttributeView {
public:
    // The line's names for three align-to-grid positions.
    static constexpr std::int32_t kSnapLineStart = 77991;
    static constexpr std::int32_t kSnapLineCenter = 77992;
    static constexpr std::int32_t kSnapLineEnd = 77993;

    explicit VLDLineAttributeView(const platform::Rect& frame = {});
    void interactionAVBezierAction(VLDAttributedSegControl& control) override;
    void loadInteractionLevel() override;
    void buildSnapBezActionMenu() override;
    void snapMenuPoppingUp() override;
    void snapAVBezierAction(VLDPopupSegButton& popup) override;

    // "Start", "Center" or "End" for the three line codes; nothing for another code.
    static std::optional<std::string> nameFromSnapLinePosition(std::int32_t code, bool localize);
    // The line code of a name: "Start", "End", and "Center" for any other name.
    static std::int32_t snapLinePositionFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& snapLinePositionsAttributeView();
    std::optional<std::vector<Group>> buildAttributeGroupViews() override;
};

// Rectangle-derived shapes: the centre lock comes in front of the interaction kinds.
class VLDRectShapeAttributeView : public VLDBezierAttributeView {
public:
    explicit VLDRectShapeAttributeView(const platform::Rect& frame = {});
    void interactionAVBezierAction(VLDAttributedSegControl& control) override;
    void loadInteractionLevel() override;
    std::optional<std::vector<Group>> buildAttributeGroupViews() override;
};

// Rectangles.
class VLDRectAttributeView : public VLDRectShapeAttributeView {
public:
    using VLDRectShapeAttributeView::VLDRectShapeAttributeView;
};
