#pragma once

#include "window/VLDGDetailsShapeTab.h"

// The details drawer's "Interactive" tab, for the interactive groups other than pivot groups: the name
// the group gives itself, its numeric pin and the opposite point over its own bounds, and the size of
// the graphic it is sized by. A frozen group's size is shown in red and cannot be typed. The pin and the
// position fields send the rectangle tab's actions. Main thread only.
class VLDGDetailsInteractiveTab : public VLDGDetailsShapeTab {
public:
    explicit VLDGDetailsInteractiveTab(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    // What a frozen group's size is drawn in.
    static platform::Ref<const platform::Color> frozenSizeColor();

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
