#pragma once

#include "window/VLDGDetailsShapeTab.h"

// The details drawer's "Circle" tab: a circle's circumference, diameter and radius, and the point its
// numeric pin keeps. A typed circumference or diameter keeps the centre; a typed radius keeps the pin's
// point (the centre with the centre lock); the pin and the position fields send the rectangle tab's
// actions. Main thread only.
class VLDGDetailsCircleTab : public VLDGDetailsShapeTab {
public:
    explicit VLDGDetailsCircleTab(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    void circleCircumferenceTextFieldAction(const VLDFieldEntry& entry);
    void circleDiameterTextFieldAction(const VLDFieldEntry& entry);
    void circleRadiusTextFieldAction(const VLDFieldEntry& entry);
    // The side of a square (whose tab is the rectangle family's), keeping the pin's point.
    void squareSideTextFieldAction(const VLDFieldEntry& entry);

    platform::TextField& circumferenceField() const { return *circumference; }
    platform::TextField& diameterField() const { return *diameter; }
    platform::TextField& radiusField() const { return *radius; }
    platform::TextField& xField() const { return *x; }
    platform::TextField& yField() const { return *y; }
    platform::PopUpButton& pinPopUpButton() const { return *pin; }

private:
    // A new diameter about the circle's centre.
    void diameterAction(const VLDFieldEntry& entry, bool circumference);

    Field circumference = makeField();
    Field diameter = makeField();
    Field radius = makeField();
    Field x = makeField();
    Field y = makeField();
    platform::Ref<platform::PopUpButton> pin = platform::make<platform::PopUpButton>();
};
