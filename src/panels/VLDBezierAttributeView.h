#pragma once

#include "panels/VLDAttributeBarCells.h"
#include "panels/VLDAttributeView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDArrowPanel;
class VLDDashesPanel;
class VLDGraphic;
class VLDStylePanel;
namespace platform {
class MenuItem;
} // namespace platform

// The attribute bar's view for one selected path graphic. Each control hands its change to its owner: the
// stroke, dash, arrow and width menus to the shared style, dashes and arrows panels, lock, smoothing, flip,
// painting order and interaction to the drawing view's commands, convert to the main menu's items, the
// snap position to the align-to-grid panel, so validation, undo and its name are the owner's.
class VLDBezierAttributeView : public VLDAttributeView {
public:
    // The notification the dashes panel posts when its list of named patterns changed.
    static constexpr std::string_view kNamedDashesChangedNotification = "NamedDashesChanged";

    // Tags of the stroke menu: none, solid, dashed, then named pattern i as kFirstNamedDashTag + i.
    static constexpr std::int64_t kNoStrokeTag = 997;
    static constexpr std::int64_t kSolidStrokeTag = 998;
    static constexpr std::int64_t kDashStrokeTag = 999;
    static constexpr std::int64_t kFirstNamedDashTag = 1000;
    // Tags of the arrow menu: none, at the end, at the start, at both ends, and another arrow.
    static constexpr std::int64_t kNoArrowsTag = 897;
    static constexpr std::int64_t kEndArrowTag = 898;
    static constexpr std::int64_t kStartArrowTag = 899;
    static constexpr std::int64_t kBothArrowsTag = 900;
    static constexpr std::int64_t kOtherArrowTag = 901;
    // Tags of the line-weight menu: width i as kFirstLineWeightTag + i, "Other", the units and "more".
    static constexpr std::int64_t kOtherLineWeightTag = 1145;
    static constexpr std::int64_t kPointsLineWeightTag = 1146;
    static constexpr std::int64_t kInchesLineWeightTag = 1147;
    static constexpr std::int64_t kMmLineWeightTag = 1148;
    static constexpr std::int64_t kMoreLineWeightTag = 1149;
    static constexpr std::int64_t kFirstLineWeightTag = 1150;

    explicit VLDBezierAttributeView(const platform::Rect& frame = {});
    ~VLDBezierAttributeView() override;

    void initAttributeView() override;
    void setController(VLDDocumentWindowController* controller, VLDDocument* document,
                       VLDDocumentView* view) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool isMain) override;
    void syncAttributesView() override;
    std::optional<std::vector<Group>> buildAttributeGroupViews() override;

    // Points a shared panel that does not show at the focus graphic's value, so its commands act on it.
    void prepArrowPanel(VLDArrowPanel& panel) const;
    void prepDashesPanel(VLDDashesPanel& panel) const;
    void prepStylePanel(VLDStylePanel& panel) const;

    void lockAVBezierAction(VLDAttributedSegControl& control);
    void smoothAVBezierAction(VLDAttributedSegControl& control);
    void flipAVBezierAction(VLDAttributedSegControl& control);
    void sendAVBezierAction(VLDAttributedSegControl& control);
    virtual void interactionAVBezierAction(VLDAttributedSegControl& control);

    // The stroke menu: none, solid, dashed, the named patterns and the dashes panel's toggle.
    void buildStrokeActionMenu();
    void noneStrokeAction();
    void solidStrokeAction();
    void dashStrokeAction();
    void namedDashStrokeAction(const platform::MenuItem& item);
    void showMoreStrokeAction(platform::MenuItem& item);

    // The arrow menu, built into any pop-up (the dimension view lends its own); its items act through
    // this view.
    void buildArrowActionMenuWithPopupButton(VLDPopupSegButton& popup);
    void buildArrowActionMenu();
    void noArrowsAction();
    void startArrowsAction();
    void endArrowsAction();
    void bothArrowsAction();
    void namedArrowsAction(const platform::MenuItem& item);
    void biggerArrowsAction();
    void smallerArrowsAction();
    void fatterArrowsAction();
    void thinnerArrowsAction();
    void showMoreArrowsAction(platform::MenuItem& item);

    // The line-weight menu, in the style panel's units.
    void buildLineWeightActionMenu();
    void lineWeightAction(const platform::MenuItem& item);
    void inchesLineWeightAction();
    void mmLineWeightAction();
    void pointsLineWeightAction();
    void moreLineWeightsAction();

    // The convert menu repeats the main menu's conversions that the focus graphic takes; it is rebuilt
    // every time it opens.
    void initConvertToMenu();
    void convertMenuPoppingUp();
    void convertAVBezierAction(VLDPopupSegButton& popup);

    void orientAVBezierAction(const platform::MenuItem& item);
    void orientMenuPoppingUp();
    void buildOrientBezActionMenu();
    // The snap menu: "Snap", then the align-to-grid positions; the one of the focus graphic is checked,
    // and choosing one gives it to the selected graphics. The positions are in italics while neither grid
    // snaps.
    virtual void buildSnapBezActionMenu();
    virtual void snapMenuPoppingUp();
    virtual void snapAVBezierAction(VLDPopupSegButton& popup);

    void loadStrokeStyle(const VLDGraphic& graphic);
    void loadArrowAttrBar(const VLDGraphic& graphic);
    // The same into another view's arrow pop-up built by buildArrowActionMenuWithPopupButton.
    void loadArrowAttrBar(const VLDGraphic& graphic, VLDPopupSegButton& popup);
    void loadLineWeightAttrBar(const VLDGraphic& graphic);
    virtual void loadInteractionLevel();
    void loadSendButtons();

    VLDPopupSegButton* strokAVButton() const { return strokeButton.get(); }
    VLDPopupSegButton* arrowAVButton() const { return arrowButton.get(); }
    VLDPopupSegButton* lineWeightAVButton() const { return lineWeightButton.get(); }
    VLDAttributedSegControl* lockAVButton() const { return lockControl.get(); }
    VLDAttributedSegControl* interactionAVSegControl() const { return interactionControl.get(); }
    VLDAttributedSegControl* sendAVSegControl() const { return sendControl.get(); }
    VLDPopupSegButton* convertAVButton() const { return convertButton.get(); }
    VLDAttributedSegControl* smoothAVSegControl() const { return smoothControl.get(); }
    VLDAttributedSegControl* flipAVSegControl() const { return flipControl.get(); }
    VLDPopupSegButton* orientBezAVButton() const { return orientButton.get(); }
    VLDPopupSegButton* snapBezAVPopup() const { return snapButton.get(); }
    // The largest total length of the named patterns when the stroke menu was built; 0 with none.
    double longestDashLength() const { return longestDash; }
    // The units index of the style panel's fine scale when the line-weight menu was built.
    std::int32_t menuBuiltWithUnits() const { return lineWeightUnits; }
    bool snapMenuIsInItalic() const { return snapItalic; }

protected:
    // Which controls a view of the family shows besides those all of them have.
    struct Layout {
        std::vector<std::string> interactionLabels;
        bool arrows = true;
        bool smoothing = true;
    };
    explicit VLDBezierAttributeView(const platform::Rect& frame, Layout layout);

    // The focus graphic, and the graphic inside it that a group of one wraps; null without one.
    VLDGraphic* focusGraphic() const;
    VLDGraphic* unwrappedFocusGraphic() const;

    platform::Ref<VLDPopupSegButton> strokeButton;
    platform::Ref<VLDPopupSegButton> arrowButton;
    platform::Ref<VLDPopupSegButton> lineWeightButton;
    platform::Ref<VLDAttributeSpaceBar> lockSpaceBar;
    platform::Ref<VLDAttributedSegControl> lockControl;
    platform::Ref<VLDAttributeBarLabel> lockTitle;
    platform::Ref<VLDAttributedSegControl> interactionControl;
    platform::Ref<VLDAttributeSpaceBar> sendSpaceBar;
    platform::Ref<VLDAttributedSegControl> sendControl;
    platform::Ref<VLDAttributeSpaceBar> flipSpaceBar;
    platform::Ref<VLDAttributedSegControl> flipControl;
    platform::Ref<VLDPopupSegButton> orientButton;
    platform::Ref<VLDAttributeSpaceBar> convertSpaceBar;
    platform::Ref<VLDPopupSegButton> convertButton;
    platform::Ref<VLDAttributedSegControl> smoothControl;
    platform::Ref<VLDAttributeSpaceBar> snapSpaceBar;
    platform::Ref<VLDPopupSegButton> snapButton;

    // Fills the snap pop-up with "Snap", a separator and names; choosing one runs snapAVBezierAction.
    void fillSnapMenu(const std::vector<std::string>& names);
    // Sets the position items in italics, or plain again, as the grids snap.
    void italicizeSnapItems();

private:
    // The controls of every view of the family, in the order they send the window's state to.
    std::vector<VLDAttributedSegControl*> segmentedControls() const;
    std::vector<VLDPopupSegButton*> popUpButtons() const;
    void layOutControls(const Layout& layout);
    void performConvertItem(std::int64_t tag);

    double longestDash = 0;
    std::int32_t lineWeightUnits = 0;
    bool snapItalic = false;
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
