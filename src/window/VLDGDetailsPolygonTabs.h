#pragma once

#include "window/VLDGDetailsShapeTab.h"

#include <cstdint>
#include <string>

// The fields of one tab of the star family; each tab uses those its shapes have.
struct VLDStellateTabFields {
    platform::Ref<platform::TextField> title = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> count = platform::make<platform::TextField>();
    VLDDetailsStepper stepper;
    platform::Ref<platform::TextField> radius = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> insideRadius = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> side = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> x = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> y = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> startAngle = platform::make<platform::TextField>();
    // The cross star's method, and the other stellates' named parameter with its value.
    platform::Ref<platform::PopUpButton> popup = platform::make<platform::PopUpButton>();
    bool popupEnabled = true;
    platform::Ref<platform::TextField> parameterValue = platform::make<platform::TextField>();
};

// The details drawer's tabs of regular polygons ("EqPly"), stars ("Star"), cross stars ("CrossStar") and
// the other stellate shapes ("Stellate"). Counts go through each class's own rules; radius, side,
// centre and start angle rebuild the shape about its own centre, whatever the numeric pin. Each change
// is one undo step replayed with the old value. Main thread only.
class VLDGDetailsPolygonTabs : public VLDGDetailsShapeTab {
public:
    explicit VLDGDetailsPolygonTabs(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;
    VLDStellateTabFields& fields(std::string_view identifier);

    // ---- Shared by the four tabs
    // A typed count: one more or one less than the current steps by the class's rule, any other goes
    // through the class's allowed counts; an equal result does nothing.
    void epNSidesTextFieldAction(std::int64_t requested);
    void epNSidesStepperAction(std::int64_t value);
    void epRadiusTextFieldAction(const VLDFieldEntry& entry);
    void epSideTextFieldAction(const VLDFieldEntry& entry);
    void epXCenterTextFieldAction(const VLDFieldEntry& entry);
    void epYCenterTextFieldAction(const VLDFieldEntry& entry);
    void epStartAngleTextFieldAction(const VLDFieldEntry& entry);
    void starInsideRadiusTextFieldAction(const VLDFieldEntry& entry);
    // Star points are taken as typed, within the family's range.
    void starNPointsTextFieldAction(std::int64_t requested);
    void starNPointsStepperAction(std::int64_t value);
    void crossStarNPointsTextFieldAction(std::int64_t requested);
    // The stepper gives only the direction: the count moves by the method's step.
    void crossStarNPointsStepperAction(std::int64_t value);
    // A method by its localised name; the count is then made valid for it.
    void setCrossStarMethodFromString(const std::string& name);
    // Shows the parameter of a localised name.
    void stellateParameterPopupAction(const std::string& title);
    // The parameter chosen in the popup takes the entry through the class's verification.
    void stellateParameterTextAction(const VLDFieldEntry& entry);
    void changeStellateParameter(const std::string& name, const VLDFieldEntry& entry);

private:
    void loadStellateParameter(VLDStellateTabFields& tab, VLDGraphic& graphic);
    // Sets a count that differs from the current one, with the undo replaying the old count.
    void setCount(std::int64_t count, std::string_view undoName,
                  const std::function<void(std::int64_t)>& replay);
    void centreAction(const VLDFieldEntry& entry, bool across);

    VLDStellateTabFields polygon;
    VLDStellateTabFields star;
    VLDStellateTabFields crossStar;
    VLDStellateTabFields stellate;
};
