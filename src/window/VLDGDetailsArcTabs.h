#pragma once

#include "window/VLDGDetailsShapeTab.h"

#include <cstdint>
#include <string>

// The fields of the arc and pie tabs, and of the spiral tab (which shows turns and a named parameter in
// place of the report, the axes and the ratios).
struct VLDArcTabFields {
    VLDDrawerControl clockwise;
    platform::Ref<platform::PopUpButton> popup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::TextField> report = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> x = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> y = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> startAngle = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> endAngle = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> axes = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> xEliptical = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> yEliptical = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> turns = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> endTurn = platform::make<platform::TextField>();
};

// The details drawer's "Arc", "Pie" and "Spiral" tabs. The arc and pie tabs show and edit one value the
// application-wide arc report picks (radius, length, included angle, median angle or chord); the spiral
// tab its turns and the named parameter its popup picks. The numeric pin plays no part: only the centre
// fields move the shape. Each change is one undo step. Main thread only.
class VLDGDetailsArcTabs : public VLDGDetailsShapeTab {
public:
    // The application state that keeps the arc report's plain name.
    static constexpr std::string_view kArcReportStateKey = "ArcReport";

    explicit VLDGDetailsArcTabs(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;
    VLDArcTabFields& fields(std::string_view identifier);
    // The application's arc report; the radius without an application.
    static std::int32_t arcReport();

    void arcClockwiseCheckboxAction(bool on);
    // The value the arc report names; a chord must lie above 0 and within the diameter.
    void arcRadiusTextFieldAction(const VLDFieldEntry& entry);
    void arcXCenterTextFieldAction(const VLDFieldEntry& entry);
    void arcYCenterTextFieldAction(const VLDFieldEntry& entry);
    void arcStartAngleTextFieldAction(const VLDFieldEntry& entry);
    void arcEndAngleTextFieldAction(const VLDFieldEntry& entry);
    void arcAxesTextFieldAction(const VLDFieldEntry& entry);
    // Ratios in the percent format. Both ratios back at 1 make the arc circular: the orientation goes
    // into the start and end angles, all in one undo step.
    void arcXElipticalTextFieldAction(const VLDFieldEntry& entry);
    void arcYElipticalTextFieldAction(const VLDFieldEntry& entry);
    void arcReportPopupAction(const std::string& title);
    void swapNewArcReport(const std::string& newName, const std::string& oldName);

    void spiralTurnsTextFieldAction(const VLDFieldEntry& entry);
    void spiralStopTurnTextFieldAction(const VLDFieldEntry& entry);
    // Shows the parameter of a localised name.
    void spiralParameterPopupAction(const std::string& title);
    void spiralParameterTextAction(const VLDFieldEntry& entry);
    void changeSpiralParameter(const std::string& name, const VLDFieldEntry& entry);

private:
    void loadArc(VLDArcTabFields& tab, VLDGraphic& graphic, const platform::Ref<const platform::Color>& lockColor);
    void loadSpiral(VLDGraphic& graphic, const platform::Ref<const platform::Color>& lockColor);
    void reportAngleAction(const VLDFieldEntry& entry, bool median);
    void measureAction(const VLDFieldEntry& entry, bool chord);
    void centreAction(const VLDFieldEntry& entry, bool across);
    void angleAction(const VLDFieldEntry& entry, int which);
    void ellipticalAction(const VLDFieldEntry& entry, bool xAxis);
    std::vector<VLDGDetailsRow> arcRows(VLDArcTabFields& tab);

    VLDArcTabFields arc;
    VLDArcTabFields pie;
    VLDArcTabFields spiral;
};
