#pragma once

#include "window/VLDGDetailsShapeTab.h"

// The details drawer's "Pivot" tab, for pivot groups: where the group lies by its numeric pin, its
// turning angle, where the pivot sits in it as fractions across and down (centred on 0), where the pivot
// lies on the canvas, and whether the group nests. The centre fields run the rectangle tab's position
// actions under names of their own; a new pivot position moves the whole group, the pivot keeping its
// place in it. Each change is one undo step. Main thread only.
class VLDGDetailsPivotTab : public VLDGDetailsShapeTab {
public:
    explicit VLDGDetailsPivotTab(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    void pivotCenterXTextFieldAction(const VLDFieldEntry& entry);
    void pivotCenterYTextFieldAction(const VLDFieldEntry& entry);
    // In the drawing's angle format.
    void pivotAngleTextFieldAction(const VLDFieldEntry& entry);
    // In the drawing's percent format; a change of 0.0001 or less is none.
    void pivotPctAcrossTextFieldAction(const VLDFieldEntry& entry);
    void pivotPctDownTextFieldAction(const VLDFieldEntry& entry);
    void pivotXTextFieldAction(const VLDFieldEntry& entry);
    void pivotYTextFieldAction(const VLDFieldEntry& entry);
    // On is the Fixed mode, which offers the pivots nested in the group; off is Solid.
    void pivotNestingAction(bool on);

    platform::TextField& titleField() const { return *title; }
    const VLDDrawerControl& nestingButton() const { return nesting; }
    platform::PopUpButton& pinPopUpButton() const { return *pin; }
    platform::TextField& centerXField() const { return *centerX; }
    platform::TextField& centerYField() const { return *centerY; }
    platform::TextField& angleField() const { return *angle; }
    platform::TextField& acrossPctField() const { return *acrossPct; }
    platform::TextField& downPctField() const { return *downPct; }
    platform::TextField& pivotXField() const { return *pivotX; }
    platform::TextField& pivotYField() const { return *pivotY; }

private:
    void centerAction(const VLDFieldEntry& entry, bool across);
    void fractionAction(const VLDFieldEntry& entry, bool across);
    void pivotPositionAction(const VLDFieldEntry& entry, bool across);

    Field title = makeField();
    VLDDrawerControl nesting;
    platform::Ref<platform::PopUpButton> pin = platform::make<platform::PopUpButton>();
    Field centerX = makeField();
    Field centerY = makeField();
    Field angle = makeField();
    Field acrossPct = makeField();
    Field downPct = makeField();
    Field pivotX = makeField();
    Field pivotY = makeField();
};
