#pragma once

#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDAttributeView.h"

#include <vector>

class VLDGraphic;

// The attribute bar's view for one selected image or group: the move lock, the group's interactive kind,
// painting order, flips and turns, and the grid-reference position. The drawing view's commands and the
// align-to-grid panel carry the changes out.
class VLDImageAttributeView : public VLDAttributeView {
public:
    explicit VLDImageAttributeView(const platform::Rect& frame = {});
    ~VLDImageAttributeView() override;

    void setController(VLDDocumentWindowController* controller, VLDDocument* document,
                       VLDDocumentView* view) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool isMain) override;
    void syncAttributesView() override;
    std::optional<std::vector<Group>> buildAttributeGroupViews() override;

    void lockAVImgierAction(VLDAttributedSegControl& control);
    void interactionAVImgierAction(VLDAttributedSegControl& control);
    void sendAVImgierAction(VLDAttributedSegControl& control);
    void flipAVImgierAction(VLDAttributedSegControl& control);
    void snapAVImgierAction(VLDPopupSegButton& popup);
    // "Snap", a separator and the eleven grid-reference positions.
    void buildSnapImgActionMenu();
    // In italics while no grid snaps; the focus graphic's position checked.
    void snapMenuPoppingUp();
    void loadInteractionLevel();
    void loadSendButtons();

    VLDAttributedSegControl* lockAVButton() const { return lockControl.get(); }
    VLDAttributedSegControl* interactionAVSegControl() const { return interactionControl.get(); }
    VLDAttributedSegControl* sendAVSegControl() const { return sendControl.get(); }
    VLDAttributedSegControl* flipAVSegControl() const { return flipControl.get(); }
    VLDPopupSegButton* snapImgAVPopup() const { return snapButton.get(); }
    bool snapMenuIsInItalic() const { return snapItalic; }

private:
    // The drawing view's focus graphic as it is (a group is not looked into).
    VLDGraphic* focusGraphic() const;
    std::vector<VLDAttributedSegControl*> segmentedControls() const;

    platform::Ref<VLDAttributedSegControl> lockControl;
    platform::Ref<VLDAttributeBarLabel> lockTitle;
    platform::Ref<VLDAttributedSegControl> interactionControl;
    platform::Ref<VLDAttributedSegControl> sendControl;
    platform::Ref<VLDAttributeSpaceBar> flipSpaceBar;
    platform::Ref<VLDAttributedSegControl> flipControl;
    platform::Ref<VLDAttributeSpaceBar> snapSpaceBar;
    platform::Ref<VLDPopupSegButton> snapButton;
    bool snapItalic = false;
};
