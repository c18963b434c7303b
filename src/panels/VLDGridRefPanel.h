#pragma once

#include "panels/VLDValuePanel.h"
#include "preferences/VLDMenuTags.h"

#include "attributes/VLDGridRef.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGridRefPanel;

// What the align-to-grid panel's controls show: the position's name, the user-defined point in percent.
struct VLDGridRefPanelState {
    std::string positionName;
    double acrossPercent = 0;
    double downPercent = 0;
    // The sliders and fields, for the user-defined position only.
    bool pointEnabled = false;
    // "First Point" and "Last Point" of the pop-up.
    bool pathPositionsEnabled = false;
};

// The picker: the lead graphic's outline fitted into a small frame, nine position buttons, a marker on the
// reference point and grid ticks laid so that a node falls on it. It computes what to draw and answers
// clicks; the window paints what it computed. View coordinates, y growing downward.
class VLDGridRefView {
public:
    static constexpr platform::Rect kGraphicRect{{23, 23}, {100, 60}};
    static constexpr double kBorderWidth = 3;
    static constexpr double kTickSpace = 20;
    static constexpr double kTickLength = 3;
    static constexpr int kTicksAcross = 9;
    static constexpr int kTicksDown = 7;
    // Outlines of this many elements or more are not drawn.
    static constexpr int kMostOutlineElements = 30;
    static constexpr double kButtonBox = 12;

    struct Layout {
        // The graphic frame D and the button frame B (D grown by 2).
        platform::Rect frame;
        platform::Rect buttonFrame;
        platform::Ref<platform::BezierPath> outline;
        platform::Point snapPosition;
        platform::Point firstTick;
        bool buttonsEnabled = true;
        // The centres of the buttons drawn (all but the current position's).
        std::vector<platform::Point> buttonCenters;
        bool marker = true;
    };

    explicit VLDGridRefView(VLDGridRefPanel& panel) : panel(panel) {}

    // Works out the drawing for buttons of imageSize and keeps the button frame for clicks.
    const Layout& layoutWithButtonSize(platform::Size imageSize);
    const Layout& layout() const { return last; }
    // A click in view coordinates: sets the panel's position (or user-defined point).
    void mouseDown(platform::Point point);

    // Whether the nine buttons act for a position: not for the path, mouse and user-defined ones.
    static bool standardButtonsEnabled(std::int32_t position);
    struct Pick {
        std::int32_t position;
        std::optional<platform::Point> point;
    };
    // What a click at point picks in button frame frame.
    static std::optional<Pick> pickAtPoint(platform::Point point, const platform::Rect& frame,
                                           bool buttonsEnabled);

private:
    VLDGridRefPanel& panel;
    Layout last;
};

// The align-to-grid panel: sets the grid reference of the selected graphics, or of new graphics when none
// is selected. A change replaces the graphics' reference, with undo. Main thread only.
class VLDGridRefPanel : public VLDValuePanel {
public:
    static constexpr std::string_view kPanelName = "Align to Grid";
    static constexpr std::int64_t kPanelMenuItemTag = kAlignToGridPanelItemTag;
    // Percent changes this small change nothing.
    static constexpr double kSameFraction = 0.0005;

    static VLDGridRefPanel& sharedPanelController();
    // The shared controller of the form the panel states hold: the compact one when they hold it.
    static VLDGridRefPanel& formController();
    static bool sharedPanelVisible();

    std::string panelName() const override { return std::string(kPanelName); }
    std::string panelNameForMenu() const override;
    std::string_view controllerClassName() const override { return "VLDGridRefPanel"; }
    std::string_view headerHelpAnchor() const override { return "alignToGridPanelVelonmarA"; }
    std::string_view userDefaultKey() const override { return kGridRefDefaultsKey; }
    std::int64_t panelMenuItemTag() const override { return kPanelMenuItemTag; }
    bool panelAccepts(const VLDGraphic& graphic) const override;
    VLDPanel* otherController() const override;
    void registerForm() override;
    double rollupMidHeight() const override { return titleBarHeight() + 170; }
    double rollupMaxHeight() const override { return titleBarHeight() + 240; }

    platform::Ref<const VLDGridRef> defaultPanelTarget() const;
    void loadDefaultPanelTarget(const platform::Ref<const VLDGridRef>& gridRef);
    platform::Ref<const VLDGridRef> gridRefPanelTarget() const;

    // Gives the reference to every graphic the panel acts on (with undo), or with none makes it the
    // default for new graphics; null does nothing.
    void applyGridRef(const platform::Ref<const VLDGridRef>& gridRef);

    void syncPanel() override;
    const VLDGridRefPanelState& panelState() const { return state; }
    VLDGridRefView& gridRefView() { return picker; }

    // Percent of the width (across) or height (down); values that are not finite change nothing and
    // others are kept within 0 to 100.
    void xGridRefPercentAction(double value);
    void yGridRefPercentAction(double value);
    // A localised position name of the pop-up.
    void gridRefPositionAction(std::string_view title);
    void setGridRefPosition(std::int32_t code);
    void setGridRefPosition(std::int32_t code, platform::Point definedPoint);

    void useCurrentForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void useDefaultForNewItemsButtonAction(std::optional<platform::ModifierFlags> optionFlags) override;
    void restoreFactoryDefaults();

    VLDGridRefPanel();

private:
    void putValue(const platform::Ref<const platform::Object>& value,
                  const platform::Ref<VLDGraphic>& graphic) override;
    platform::Ref<const platform::Object>
    makeDefaultValue(const platform::Ref<const platform::Object>& value) override;
    void putGridRef(const platform::Ref<const VLDGridRef>& gridRef, const platform::Ref<VLDGraphic>& graphic);
    template <typename Change> void changeGridRef(const Change& change, std::string_view undoName);
    void percentChange(double value, bool across);

    VLDGridRefPanelState state;
    VLDGridRefView picker{*this};
};
