#pragma once

#include "platform/Controls.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDGDetailsDrawer;
class VLDGDetailsPathEdits;
class VLDGraphic;
class VLDWallPath;
class VLDWallSpec;
struct VLDFieldEntry;

// The fields of one of the wall tabs; each uses those its graphic has (only the wall a direction, only the
// openings their fractions, only the door its angles and hinge).
struct VLDWallTabFields {
    platform::Ref<platform::TextField> xStart = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yStart = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> length = platform::make<platform::TextField>();
    platform::Ref<platform::PopUpButton> direction = platform::make<platform::PopUpButton>();
    platform::Ref<platform::TextField> thickness = platform::make<platform::TextField>();
    platform::Ref<platform::PopUpButton> dimension = platform::make<platform::PopUpButton>();
    bool automate = false;
    // The approach share; the thickness fraction (window and door) or the bay's projection; the bay's
    // middle share.
    platform::Ref<platform::TextField> approach = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> extend = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> middle = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> doorAngle = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> doorSweep = platform::make<platform::TextField>();
    bool hingeRight = false;
};

// The "Wall", "Window", "BayWindow" and "Door" tabs: the start, length, direction, thickness, dimension
// reference and auto-mate flag of a straight wall or an opening's centre line, and the shares and angles
// of the opening's wall spec, each typed value one undo step. Typed starts translate the whole wall and
// typed lengths move the end along it, so a slanted wall keeps its direction. Main thread only.
class VLDGDetailsWallTabs {
public:
    enum WallDirection : std::int32_t { kHorizontalPlus = 0, kHorizontalMinus = 1, kVerticalPlus = 2,
                                        kVerticalMinus = 3 };

    static std::optional<std::string> wallDirectionName(std::int32_t code, bool localize);
    // A name it does not know reads as "H+".
    static std::int32_t wallDirectionFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& wallDirectionNames();
    // The direction of the centre line from p0 to p1: level when |dx| > |dy|, upright otherwise.
    static std::int32_t wallDirectionOf(double dx, double dy);

    VLDGDetailsWallTabs(VLDGDetailsDrawer& drawer, VLDGDetailsPathEdits& edits);

    VLDWallTabFields& fields(std::string_view identifier);
    const VLDWallTabFields& fields(std::string_view identifier) const;
    // Fills the tab of identifier for graphic; false for another tab or graphic.
    bool loadTab(std::string_view identifier, VLDGraphic& graphic);

    void wallSpecXStartTextFieldAction(const VLDFieldEntry& entry);
    void wallSpecYStartTextFieldAction(const VLDFieldEntry& entry);
    void wallSpecLengthTextFieldAction(const VLDFieldEntry& entry);
    void wallSpecDirectionPopupAction(std::size_t index);
    void changeWallDirectionWithNumber(std::int32_t code);
    // Thickness 0 or below beeps and shows the current one again.
    void wallSpecThicknessTextFieldAction(const VLDFieldEntry& entry);
    void wallSpecWallDimensionPopupAction(const std::string& title);
    void setWallSpecWallDimensionWithString(const std::string& name);
    void wallSpecAutomateButtonAction(bool on);
    // Shares that would leave a negative clear width, bay middle or extension beep and change nothing.
    void windowThicknessFractionTextFieldAction(const VLDFieldEntry& entry);
    void windowApproachFractionTextFieldAction(const VLDFieldEntry& entry);
    void bayWindowExtendTextFieldAction(const VLDFieldEntry& entry);
    void bayWindowMiddleTextFieldAction(const VLDFieldEntry& entry);
    void doorAngleTextFieldAction(const VLDFieldEntry& entry);
    void doorSweepTextFieldAction(const VLDFieldEntry& entry);
    void doorHingeRightButtonAction();
    void doorHingeLeftButtonAction();

private:
    enum class Share { thickness, approach, bayOut, bayAlong };
    enum class DoorAngle { opening, sweep };
    void loadCentreLine(VLDWallTabFields& tab, VLDWallPath& wall, bool withDirection);
    void startAction(const VLDFieldEntry& entry, bool x);
    void shareAction(const VLDFieldEntry& entry, Share share);
    void doorAngleAction(const VLDFieldEntry& entry, DoorAngle which);
    void setHinge(bool right);
    // Whether a share leaves the opening drawable: a clear width and a bay middle of no less than 0.
    static bool shareFits(const VLDWallPath& wall, Share share, double value);
    // The focus wall and its centre line's ends, when the path starts with a move-to and a line-to.
    VLDWallPath* focusWall() const;
    bool centreLine(const VLDWallPath& wall, platform::Point& p0, platform::Point& p1) const;
    void storeCentreLine(VLDWallPath& wall, platform::Point p0, platform::Point p1) const;
    // The change between invalidating and announcing it.
    void changeSpec(VLDWallPath& wall, const std::function<void(VLDWallSpec&)>& change) const;

    VLDGDetailsDrawer& drawer;
    VLDGDetailsPathEdits& edits;
    VLDWallTabFields wall;
    VLDWallTabFields window;
    VLDWallTabFields bayWindow;
    VLDWallTabFields door;
};
