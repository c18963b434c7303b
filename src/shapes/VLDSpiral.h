#pragma once

#include "shapes/VLDArc.h"
#include "shapes/VLDSpiralControl.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The spiral: a curve winding from an outer end on the circle of the arc's radius, at the start angle,
// towards the centre, turn by turn, as cubic segments. The control curve shapes how the distance from
// the centre follows the turns; a flatten factor squashes the whole spiral along one direction. Uses the
// arc's centre, radius, start angle and direction; stores only parameters.
//
// Turn positions run from turns (the outer end) down to the stop turn (the inner end; 0 reaches the
// centre).
class VLDSpiral : public VLDArc {
public:
    static constexpr std::string_view kClassName = "VLDSpiral";

    // The spiral's knobs, numbered after the arc's.
    static constexpr std::int64_t kKnobEnd = 13;
    static constexpr std::int64_t kKnobInnerControl = 14;
    static constexpr std::int64_t kKnobOuterControl = 15;
    static constexpr std::int64_t kKnobStart = 16;
    static constexpr std::int64_t kKnobRadius = 17;
    static constexpr std::int64_t kKnobFlatten = 18;
    static constexpr std::int64_t kKnobCenter = 19;

    // The least number of turns kept between the stop turn and the turns.
    static constexpr double kMinTurnDelta = 0.875;

    VLDSpiral();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    // Parameters: plain setters; the caller rebuilds and notifies.
    const platform::Ref<VLDSpiralControl>& spiralControl() const { return control; }
    void setSpiralControl(platform::Ref<VLDSpiralControl> value) { control = std::move(value); }
    double turns() const { return turnCount; }
    void setTurns(double value) { turnCount = value; }
    double stopTurn() const { return stop; }
    void setStopTurn(double value) { stop = value; }
    double segmentsPerRevolution() const { return segments; }
    void setSegmentsPerRevolution(double value) { segments = value; }
    double flattenFactorSpiral() const { return flattenFactor; }
    void setFlattenFactorSpiral(double value) { flattenFactor = value; }
    double flattenAxisDegreesSpiral() const { return flattenAxisDegrees; }
    void setFlattenAxisDegreesSpiral(double value) { flattenAxisDegrees = value; }

    // Path
    // The squash of point along the flatten direction about the centre.
    platform::Point flattenMapPoint(platform::Point point) const;
    // The spiral's point at turn position *turn, which is then lowered by the working step.
    platform::Point pointAtRevolution(double* turn) const;
    // The point at a turn position, the position left alone.
    platform::Point pointAtTurn(double turn) const;
    // Builds nothing (an empty path) for parameters that would not make a finite, bounded spiral: not
    // finite, no segments, no turns above the stop turn, or too many segments in all.
    void bezCreate() override;
    bool spiralParametersBuildable() const;
    // The drag sets the radius and start angle, typed digits the turns, Shift the direction. Fails when
    // the radius shows 10 points or less.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;

    // Editing
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    std::string_view classWithInsert() const override { return VLDBezier::kClassName; }
    std::string_view classWithDoubleVertices() const override { return kClassName; }
    // Twice (half) the segments per revolution.
    std::vector<platform::Ref<VLDGraphic>> doubleVertices() override;
    platform::Ref<VLDGraphic> halveVertices() const override;
    bool acceptsHalveVertices() const override { return segments > 2; }
    // Refused when twice the segments would pass the bound of a build.
    bool acceptsDoubleVertices() const override;
    bool acceptsSmoothPath() const override { return false; }
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // The same spiral run the other way: the reversed flag toggled, every parameter kept.
    platform::Ref<VLDGraphic> reversePath() override;
    std::int64_t openEndKnobAtPoint(platform::Point) const override { return 0; }
    std::size_t nSnappingPoints() const override { return 2; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;

    // Persistence
    platform::PlistValue propertyListRepresentation() const override;
    // Values that are not finite, and segment counts and turns that cannot be built, are refused: the
    // value before stays.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override;
    void overlayProperties(const platform::PlistValue& properties) override;

    // Knobs 13 to 19.
    platform::Point endSpiralKnobPoint() const { return pointAtTurn(stop); }
    platform::Point startSpiralKnobPoint() const { return pointAtTurn(turnCount); }
    platform::Point radiusSpiralKnobPoint() const;
    platform::Point flattenSpiralKnobPoint() const;
    platform::Point innerSpirlControlKnobPoint() const;
    platform::Point outerSpirlControlKnobPoint() const;
    // The unflattened outer end: c + R(cos s, sin s).
    platform::Point startKnobRefPoint() const;
    // The middle of the reflected start and end angles, and the point at the radius there.
    double spiralMiddleAngle() const;
    platform::Point middleSpiralKnob() const;
    std::int64_t nKnobs() const override { return kKnobCenter; }
    std::int64_t maxKnobIndex() const override { return kKnobCenter; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // The spiral's own knobs (13 to 19) move points that the drag itself moves or turns: their drags are
    // undone from a snapshot rather than by the reverse drag.
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t knob) const override;
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;
    // The inner end follows the pointer's turn about the centre.
    void resizeEndPointKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    // Command: angle and radius follow the pointer; Control: the spiral turns; neither: the outer end
    // grows or shrinks by turns while the inner part stays.
    void resizeStartPointKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    void arcResizeStartKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    void resizeFlattenSpiralPointKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    // The centre moves along the middle direction; the unflattened outer end stays.
    void resizeCenterKnobByVector(platform::Point* vector, std::uint64_t modifierFlags);
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    platform::Rect generateSelectedBounds() const override;

    // Named parameters (the details drawer's names, localised): 0 and no change for an unknown name.
    double valueWithParameter(std::string_view name) const;
    void setValueForParameter(double value, std::string_view name);
    // The value corrected for the parameter: radii at least 0.001, the flatten factor within [0.05, 8],
    // turn segments outside [1.4, 20] replaced by 4.
    static double verifyValueForParameter(double value, std::string_view name);

    // The details drawer's spiral tab: each edit that changes the value registers the old state for undo
    // under its action name, sets the new one, rebuilds and sends the change notice. Turns below stop +
    // kMinTurnDelta are raised to it and turns above 1500 become 5; the stop turn is kept within
    // [0, turns − kMinTurnDelta]; turns and stop change only by more than the input change limit.
    void changeSpiralParameter(std::string_view name, double value);
    void changeSpiralTurns(double value, double inputChangeLimit);
    void changeSpiralStop(double value, double inputChangeLimit);

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // Sets this spiral's own parameters (not the arc's) on other, without rebuilding it.
    void copySpiralParametersTo(VLDSpiral& other) const;
    // A copy with the segments per revolution scaled, rebuilt.
    platform::Ref<VLDSpiral> copyWithSegmentsScaled(double factor) const;
    // Sets every number and the control from other, rebuilt and notified, with undo of the old state.
    void swapSpiralState(const platform::PlistValue& state);
    platform::PlistValue spiralState() const;

    platform::Ref<VLDSpiralControl> control;
    double turnCount = 3.9;
    double stop = 0;
    double segments = 4;
    double flattenFactor = 1;
    double flattenAxisDegrees = 45;
    mutable double revDelta = 1;
};
