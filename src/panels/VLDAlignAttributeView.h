#pragma once

#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDAttributeView.h"

#include <cstdint>
#include <vector>

namespace platform {
class MenuItem;
} // namespace platform

// The attribute bar's view while several graphics are selected: align, distribute, edge spacing, same
// size, orient and group. The segments run the drawing view's arrange commands; the pop-ups hold copies of
// the main menu's items (found by tag each time a menu is built) and perform those items, so their
// validation and undo stay the main menu's.
class VLDAlignAttributeView : public VLDAttributeView {
public:
    explicit VLDAlignAttributeView(const platform::Rect& frame = {});
    ~VLDAlignAttributeView() override;

    void setController(VLDDocumentWindowController* controller, VLDDocument* document,
                       VLDDocumentView* view) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool isMain) override;
    void syncAttributesView() override;
    std::optional<std::vector<Group>> buildAttributeGroupViews() override;

    void alignAVAlignAction(VLDAttributedSegControl& control);
    void distributeAVAlignAction(VLDAttributedSegControl& control);
    void spaceEdgesAVAction(VLDAttributedSegControl& control);
    void sameSizeVAlignAction(VLDAttributedSegControl& control);
    void orientAVAction(VLDAttributedSegControl& control);
    void groupAVAlignAction(VLDAttributedSegControl& control);
    void groupPopupAVAlignAction(const platform::MenuItem& item);
    void nullDistributeAVAction(const platform::MenuItem& item);
    void orientPopupAVAlignAction(const platform::MenuItem& item);

    void buildDistributeMenu();
    void buildGroupMenu();
    void buildOrientMenu();
    // Mark and enable the items just before each menu opens.
    void distributeAlongMenuPoppingUp();
    void groupingMenuPoppingUp();
    void orientMenuPoppingUp();

    VLDAttributedSegControl* groupAVButton() const { return groupButton.get(); }
    VLDPopupSegButton* groupAVPopup() const { return groupPopup.get(); }
    VLDAttributedSegControl* alignAlignAVButton() const { return alignControl.get(); }
    VLDAttributedSegControl* spaceEdgesAlignAVButton() const { return spaceEdgesControl.get(); }
    VLDAttributedSegControl* sameSizeAlignAVButton() const { return sameSizeControl.get(); }
    VLDAttributedSegControl* orientAlignAVButton() const { return orientControl.get(); }
    VLDPopupSegButton* distributeAVButton() const { return distributePopup.get(); }
    VLDAttributedSegControl* distributeAlignAVButton() const { return distributeControl.get(); }
    VLDPopupSegButton* orientAVPopup() const { return orientPopup.get(); }

private:
    std::vector<VLDAttributedSegControl*> segmentedControls() const;
    std::vector<VLDPopupSegButton*> popUpButtons() const;
    platform::Ref<platform::MenuItem>
    copyOfMainItem(std::int64_t tag, const char* fallbackTitle,
                   void (VLDAlignAttributeView::*action)(const platform::MenuItem&));

    platform::Ref<VLDAttributedSegControl> groupButton;
    platform::Ref<VLDPopupSegButton> groupPopup;
    platform::Ref<VLDAttributeSpaceBar> alignSpaceBar;
    platform::Ref<VLDAttributedSegControl> alignControl;
    platform::Ref<VLDAttributeSpaceBar> spaceEdgesSpaceBar;
    platform::Ref<VLDAttributedSegControl> spaceEdgesControl;
    platform::Ref<VLDAttributedSegControl> sameSizeControl;
    platform::Ref<VLDAttributedSegControl> orientControl;
    platform::Ref<VLDAttributeSpaceBar> distributeSpaceBar;
    platform::Ref<VLDPopupSegButton> distributePopup;
    platform::Ref<VLDAttributedSegControl> distributeControl;
    platform::Ref<VLDPopupSegButton> orientPopup;
};
