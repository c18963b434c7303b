#pragma once

#include "window/VLDGDetailsShapeTab.h"

// The details drawer's "Cog" tab (cog and key circles) and "FlatCircle" tab (flat and double flat
// circles): the main radius, centre, tip or flat radii and the angles of a modified circle. The shape
// grows about its centre; a second radius never passes the main one. Each change is one undo step.
// Main thread only.
class VLDGDetailsModifiedCircleTabs : public VLDGDetailsShapeTab {
public:
    explicit VLDGDetailsModifiedCircleTabs(VLDGDetailsDrawer& drawer) : VLDGDetailsShapeTab(drawer) {}

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    void modifiedCircleRadiusTextFieldAction(const VLDFieldEntry& entry);
    void modifiedCircleXCenterTextFieldAction(const VLDFieldEntry& entry);
    void modifiedCircleYCenterTextFieldAction(const VLDFieldEntry& entry);
    void modifiedCircleSecondRadiusTextFieldAction(const VLDFieldEntry& entry);
    // The second flat side of a double flat circle.
    void flatCircleSecondRadiusTextFieldAction(const VLDFieldEntry& entry);
    void cogStartAngleTextFieldAction(const VLDFieldEntry& entry);
    void cogEndAngleTextFieldAction(const VLDFieldEntry& entry);
    void flatCircleAngleTextFieldAction(const VLDFieldEntry& entry);
    void flatCircleMajorArcCheckboxAction(bool on);

    // The cog tab's fields, then the flat circle tab's.
    platform::TextField& cogTitle() const { return *cogKeyTitle; }
    platform::TextField& cogTipRadius() const { return *cogKeyTip; }
    platform::TextField& flatTitle() const { return *flatCircleTitle; }
    platform::TextField& flatSide1() const { return *flatSide1Radius; }
    platform::TextField& flatSide2() const { return *flatSide2Radius; }
    const VLDDrawerControl& flatMajorArc() const { return majorArc; }

private:
    void centreAction(const VLDFieldEntry& entry, bool across);
    void secondRadiusAction(const VLDFieldEntry& entry, bool doubleFlat);
    void angleAction(const VLDFieldEntry& entry, int which);

    Field cogKeyTitle = makeField();
    Field cogKeyRadius = makeField();
    Field cogKeyX = makeField();
    Field cogKeyY = makeField();
    Field cogKeyTip = makeField();
    Field cogKeyStart = makeField();
    Field cogKeyEnd = makeField();
    Field flatCircleTitle = makeField();
    Field flatRadius = makeField();
    Field flatX = makeField();
    Field flatY = makeField();
    Field flatAngle = makeField();
    Field flatSide1Radius = makeField();
    Field flatSide2Radius = makeField();
    VLDDrawerControl majorArc;
};
