#pragma once

#include "window/VLDGDetailsShapeTab.h"

#include <string>
#include <string_view>
#include <vector>

// The details drawer's "Interactive" tab: an interactive group's size about its numeric pin, with the
// pin's point and the opposite one shown. A typed width or height scales the group's graphic to size
// about the pin's column or row (the middle with the centre lock), both axes for a uniform-scale group;
// a large negative size mirrors it. A group too small to grab beeps. Main thread only.
class VLDGDetailsInteractiveTab : public VLDGDetailsShapeTab {
public:
    // The least size, in half-handle widths, a group is sized from and to.
    static constexpr double kLeastSizeInHalfHandles = 4;

    explicit VLDGDetailsInteractiveTab(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    void interactiveWidthTextFieldAction(const VLDFieldEntry& entry);
    void interactiveHeightTextFieldAction(const VLDFieldEntry& entry);

    platform::TextField& interactiveTitleTextField() const { return *title; }
    platform::TextField& interactiveWidthTextField() const { return *width; }
    platform::TextField& interactiveHeightTextField() const { return *height; }
    platform::TextField& interactiveXTextField() const { return *x; }
    platform::TextField& interactiveYTextField() const { return *y; }
    platform::TextField& interactiveXLowerRightTextField() const { return *xLowerRight; }
    platform::TextField& interactiveYLowerRightTextField() const { return *yLowerRight; }
    platform::PopUpButton& interactivePinPopUpButton() const { return *pin; }
    const std::string& interactiveOppositeLabel() const { return opposite; }

private:
    void sizeAction(const VLDFieldEntry& entry, bool horizontal);
    // Scales the focus group's graphic to size by factors about fixed, as one undo step named undoName
    // whose undo scales it back.
    void scaleGroup(double xFactor, double yFactor, platform::Point fixed, std::string_view undoName);

    Field title = makeField();
    Field width = makeField();
    Field height = makeField();
    Field x = makeField();
    Field y = makeField();
    Field xLowerRight = makeField();
    Field yLowerRight = makeField();
    platform::Ref<platform::PopUpButton> pin = platform::make<platform::PopUpButton>();
    std::string opposite;
};
