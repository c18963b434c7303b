#pragma once

#include "window/VLDGDetailsShapeTab.h"

#include <string_view>

// The details drawer's "Interactive" tab, for the interactive groups other than pivot groups: the name
// the group gives itself, its numeric pin and the opposite point over its own bounds, and the size of
// the graphic it is sized by. A frozen group's size is shown in red and cannot be typed. The pin and the
// position fields send the rectangle tab's actions. A typed width or height scales the graphic to size
// about the pin's column or row (the middle with the centre lock), both axes for a uniform-scale group; a
// large negative size mirrors it, and a group too small to grab beeps. Main thread only.
class VLDGDetailsInteractiveTab : public VLDGDetailsShapeTab {
public:
    explicit VLDGDetailsInteractiveTab(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    // The least size, in half-handle widths, a group is sized from and to.
    static constexpr double kLeastSizeInHalfHandles = 4;

    // What a frozen group's size is drawn in.
    static platform::Ref<const platform::Color> frozenSizeColor();

    void interactiveWidthTextFieldAction(const VLDFieldEntry& entry);
    void interactiveHeightTextFieldAction(const VLDFieldEntry& entry);

    platform::TextField& titleField() const { return *title; }
    platform::PopUpButton& pinPopUpButton() const { return *pin; }
    platform::TextField& oppositeLabel() const { return *opposite; }
    platform::TextField& widthField() const { return *width; }
    platform::TextField& heightField() const { return *height; }
    platform::TextField& xField() const { return *x; }
    platform::TextField& yField() const { return *y; }
    platform::TextField& xLowerRightField() const { return *xLowerRight; }
    platform::TextField& yLowerRightField() const { return *yLowerRight; }

private:
    void sizeAction(const VLDFieldEntry& entry, bool horizontal);
    // Scales the focus group's graphic to size by factors about fixed, as one undo step named undoName
    // whose undo scales it back.
    void scaleGroup(double xFactor, double yFactor, platform::Point fixed, std::string_view undoName);

    Field title = makeField();
    platform::Ref<platform::PopUpButton> pin = platform::make<platform::PopUpButton>();
    Field opposite = makeField();
    Field width = makeField();
    Field height = makeField();
    Field x = makeField();
    Field y = makeField();
    Field xLowerRight = makeField();
    Field yLowerRight = makeField();
};
