#pragma once

#include "shapes/parametric/VLDFlatCircle.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A flat circle with a second flat opposite the first, at its own distance from the centre. Knob 11 is
// the second flat's midpoint, 10 turns both flats; the major arcs are always drawn.
class VLDDoubleFlatCircle : public VLDFlatCircle {
public:
    static constexpr std::string_view kClassName = "VLDDoubleFlatCircle";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    double secondRadiusDoubleFlatCircle() const { return secondFlat; }
    void setSecondRadiusDoubleFlatCircle(double value) { secondFlat = value; }
    double minMainRadius() const override;
    void configureDuringCreate() override;

    // Counter-clockwise from the first flat's end round to the second flat and back; clockwise through
    // bezCreateReversed.
    void bezCreate() override;
    void bezCreateReversed();
    // The flat circle's transform, the second flat's distance scaled as the main radius was.
    void transformGraphic(const VLDAffineTrans& transform) override;

    // Knob 10 in the rotate colour, then 9, 11 and 12; no faint circle.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t resizeTopRadiusModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                       std::uint64_t modifierFlags) override;
    // Turns both flats; with Command also sets the main radius.
    std::int64_t resizeBottomRadiusModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                          std::uint64_t modifierFlags) override;
    // The first flat's tip; with Option a change of more than 0.2 is copied to the second flat.
    std::int64_t resizeTipModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                 std::uint64_t modifierFlags) override;
    // The second flat's tip; with Option the first flat follows.
    std::int64_t resizeBackRadiusModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                        std::uint64_t modifierFlags) override;

    // Snapping adds the second flat's midpoint and ends, and the second flat as a line.
    std::size_t nSnappingPoints() const override { return 9; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    std::size_t nSnappingLines() const override { return 2; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

    // "SecondRadiusDoubleFlatCircle" besides the flat circle's keys; a second flat beyond the circle loads
    // on it.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDDoubleFlatCircle>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    double secondFlat = 0;
};
