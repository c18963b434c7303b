#pragma once

#include "shapes/VLDEquilateralPolygon.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A regular polygon whose sides are cubic curves. Every side shares the same two controls, each an angle
// fraction of the side's own sector (1 is a whole sector, measured from the side's first apex) and a
// radius fraction of the radius, so the outline keeps its n-fold symmetry. Controls (0, 1) and (1, 1) give
// the straight polygon. Apex i is knob 9 + i; control 1 is knob n + 10 and control 2 knob n + 11, on the
// first side.
//
// The free stars derive from this class and add two more controls; the helpers below therefore take a
// control number, 1 to controlCount().
class VLDFreeEPoly : public VLDEquilateralPolygon {
public:
    static constexpr std::string_view kClassName = "VLDFreeEPoly";
    // A dragged control stops this many radii from its origin.
    static constexpr double kLargestControlRadius = 5;

    VLDFreeEPoly();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }
    void takeStellateParametersFrom(const VLDStellate& other) override;

    // The fractions; the setters store only.
    double c1AngleFraction() const { return c1Angle; }
    void setC1AngleFraction(double value) { c1Angle = value; }
    double c1RadiusFraction() const { return c1Radius; }
    void setC1RadiusFraction(double value) { c1Radius = value; }
    double c2AngleFraction() const { return c2Angle; }
    void setC2AngleFraction(double value) { c2Angle = value; }
    double c2RadiusFraction() const { return c2Radius; }
    void setC2RadiusFraction(double value) { c2Radius = value; }

    // What the kind offers.
    virtual bool accepts2ControlsStellate() const { return true; }
    virtual bool accepts4ControlsStellate() const { return false; }
    virtual bool acceptsFocusStellate() const { return false; }
    virtual bool acceptsStaggerStellate() const { return false; }
    // The smooth kinds keep the two handles that meet at a point on one line.
    virtual bool smoothFreeControls() const { return false; }
    // The controls the kind edits: 2 here, 4 in the free stars, 0 in the straight focus star.
    std::int64_t controlCount() const;

    // The centre, or the point the inner controls are measured from in the focus stars.
    virtual platform::Point focusPointStellate() const { return centerStellate(); }
    // C + b·R in the direction a sectors past the start angle.
    platform::Point controlPointWithAngleFraction(double a, double b) const;

    // Handles. Control 1 of the smooth kinds is shown in the second sector, where it leaves apex 1.
    virtual platform::Point controlHandlePoint(std::int64_t control) const;
    platform::Point control1HandlePoint() const { return controlHandlePoint(1); }
    platform::Point control2HandlePoint() const { return controlHandlePoint(2); }
    // The angle control 1's fraction is measured from: the start angle, one sector on when smooth.
    double control1RefAngle() const;
    // The point each control's drag measures from, and the outline point its line is drawn to.
    virtual platform::Point controlOrigin(std::int64_t control) const;
    virtual platform::Point controlRefPoint(std::int64_t control) const;
    virtual std::int64_t controlKnob(std::int64_t control) const { return sidesStellate() + 9 + control; }
    std::int64_t control1Knob() const { return controlKnob(1); }
    std::int64_t control2Knob() const { return controlKnob(2); }
    // The control, 1 to controlCount(), that knob moves; 0 for none.
    std::int64_t controlOfKnob(std::int64_t knob) const;

    // Sets one control's fractions from a drag of its handle: the radius fraction limited to [0, 5], the
    // angle fraction in (-n/2, n/2].
    void positionControlKnobByVector(std::int64_t control, platform::Point vector);
    void positionControl1KnobByVector(platform::Point vector) { positionControlKnobByVector(1, vector); }
    void positionControl2KnobByVector(platform::Point vector) { positionControlKnobByVector(2, vector); }
    // Drags one control and rebuilds; in the smooth kinds the partner handle turns to stay opposite, keeping
    // its distance from the point they share. The vector comes back as the handle's move; modifiers unused.
    void resizeControlKnobByVector(std::int64_t control, platform::Point* vector,
                                   std::uint64_t modifierFlags);

    void bezCreate() override;

    // Knobs: the apexes, then the controls (tried first).
    std::int64_t nKnobs() const override { return sidesStellate() + 2; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t checkKnob(std::int64_t knob, platform::Point point) const;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void drawControl(platform::GraphicsContext& context, platform::Point control, platform::Point ref) const;
    void drawControlsInView(platform::GraphicsContext& context) const;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    platform::Ref<const platform::Color> controlHandleColor() const override;

    platform::Rect generateSelectedBounds() const override;

    // Snapping: the polygon's vertices and mid-points, no lines, the centre not offered.
    std::size_t nSnappingLines() const override { return 0; }
    std::int64_t orientSegments() const override { return 0; }
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic,
                                                                    false);
    }

    // "Angle 1", "Radius 1", "Angle 2", "Radius 2" after the base's names, as raw fractions.
    std::vector<std::string> stellateParameterNameStrings() const override;
    bool acceptsParameter(std::string_view name) const override;
    double valueWithParameter(std::string_view name) const override;
    void setValueForParameter(double value, std::string_view name) override;
    static const std::string& controlAngleParameterName(std::int64_t control);
    static const std::string& controlRadiusParameterName(std::int64_t control);

    // The curved outline always, never a polygon.
    VLDOutlineFigure outlineFigure() const override { return pathFigure(); }
    bool acceptsFillet() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }
    // A non-uniform scaling keeps the curved sides.
    std::string_view conversionClassForScaling() const override { return kVLDBezierClassName; }

    platform::PlistValue propertyListRepresentation() const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void loadStellateKindProperties(const platform::PlistValue& list) override;
    // The stored curve ends are not the apexes a straight polygon reads back.
    bool loadParametersFromPath(const platform::BezierPath&) override { return false; }
    // One sector, in radians.
    double freeSector() const;
    // The signed angle from reference to the direction from origin to p, in (-π, π].
    static double signedAngleFrom(platform::Point origin, platform::Point p, double reference);
    // The fractions of control 1 to 4 (the free star keeps 3 and 4).
    virtual double* controlAngleField(std::int64_t control);
    virtual double* controlRadiusField(std::int64_t control);
    double controlAngle(std::int64_t control) const;
    double controlRadius(std::int64_t control) const;
    // The smooth kinds' partner of a control and the point the two share; 0 for none.
    virtual std::int64_t smoothPartner(std::int64_t control) const;
    virtual platform::Point smoothPivot(std::int64_t control) const;
    void setControls(double a1, double r1, double a2, double r2);

private:
    static std::span<const VLDStoredField<VLDFreeEPoly>> storedFields();

    double c1Angle = 1.0 / 3;
    double c1Radius = 0.8;
    double c2Angle = 2.0 / 3;
    double c2Radius = 1.2;
};
