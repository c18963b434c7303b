#pragma once

#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDAttributeView.h"

#include <vector>

class VLDGridPair;

// The attribute bar's view while nothing is selected: the drawing's rulers, grids, snapping, snap sound
// and the active layer's scale and units. Grid and snap switches change the document's grid pair as the
// drawing view's menu items do (not undoable) and keep the snapping switches as the defaults of new
// drawings; the scale and units go through the scale panel, which names and undoes them.
class VLDDrawingAttributeView : public VLDAttributeView {
public:
    // The segments of the snap control.
    enum SnapSegment { snapMajor, snapMinor, snapVertices, snapGuidelines, snapSoft, snapDrawing };

    explicit VLDDrawingAttributeView(const platform::Rect& frame = {});
    ~VLDDrawingAttributeView() override;

    void initAttributeView() override;
    void setController(VLDDocumentWindowController* controller, VLDDocument* document,
                       VLDDocumentView* view) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool isMain) override;
    void syncAttributesView() override;
    std::optional<std::vector<Group>> buildAttributeGroupViews() override;

    // Queues a sync of the view.
    void updateDrawingAttributeView();
    void scaleAVAction(VLDPopupSegButton& popup);
    void unitsAVAction(VLDPopupSegButton& popup);
    void snapSoundAVAction(VLDPopupSegButton& popup);
    void snapDrawingAVAction(VLDAttributedSegControl& control);
    void gridAboveDrawingAction(VLDAttributedSegControl& control);
    void linkRulersAVBezierAction(VLDAttributedSegControl& control);
    void showRulersAVBezierAction(VLDAttributedSegControl& control);
    void gridsShowAVDrawingAction(VLDAttributedSegControl& control);

    // The sound pop-up: the localised "None", a separator and the sounds of the system and user folders.
    void fillSoundsMenu();

    VLDAttributedSegControl* showRulersAVButton() const { return showRulers.get(); }
    VLDAttributedSegControl* gridsShowAVSegControl() const { return gridsShow.get(); }
    VLDAttributedSegControl* gridAboveAVButton() const { return gridAbove.get(); }
    VLDAttributedSegControl* linkRulersAVButton() const { return linkRulers.get(); }
    VLDAttributedSegControl* snapAVButton() const { return snap.get(); }
    VLDPopupSegButton* snapSoundAVButton() const { return snapSound.get(); }
    VLDPopupSegButton* scaleAVButton() const { return scale.get(); }
    VLDPopupSegButton* unitsAVButton() const { return units.get(); }

private:
    VLDGridPair* gridPair() const;
    // Posts "GridDidChange" for the document, flushes the queue and redraws the drawing.
    void gridDidChange();
    void fillScaleMenus();
    std::vector<VLDAttributedSegControl*> segmentedControls() const;
    std::vector<VLDPopupSegButton*> popUpButtons() const;

    platform::Ref<VLDAttributedSegControl> showRulers;
    platform::Ref<VLDAttributeBarLabel> rulersTitle;
    platform::Ref<VLDAttributeSpaceBar> gridsSpaceBar;
    platform::Ref<VLDAttributeBarLabel> gridsTitle;
    platform::Ref<VLDAttributedSegControl> gridsShow;
    platform::Ref<VLDAttributedSegControl> gridAbove;
    platform::Ref<VLDAttributeBarLabel> gridsAboveTitle;
    platform::Ref<VLDAttributedSegControl> linkRulers;
    platform::Ref<VLDAttributeBarLabel> gridsLinkTitle;
    platform::Ref<VLDAttributeSpaceBar> snapSpaceBar;
    platform::Ref<VLDAttributeBarLabel> snapTitle;
    platform::Ref<VLDAttributedSegControl> snap;
    platform::Ref<VLDPopupSegButton> snapSound;
    platform::Ref<VLDAttributeSpaceBar> scaleSpaceBar;
    platform::Ref<VLDAttributeBarLabel> scaleTitle;
    platform::Ref<VLDPopupSegButton> scale;
    platform::Ref<VLDPopupSegButton> units;
};
