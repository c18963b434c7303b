#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include "foundation/VLDStoredFields.h"

#include <array>
#include <span>

// The base of the trapezoids and parallelograms: four straight sides in the rect, one of them shortened
// (trapezoids) or shifted (parallelograms) by the lean fraction of the rect's width (horizontal classes)
// or height (vertical classes), which knob 9 drags. The directional classes give the outline, the knob's
// place and the fraction a dragged point makes.
class VLDTrapezoid : public VLDRectGraphic {
public:
    static constexpr std::string_view kLeanKey = "LeanWidthFraction";
    static constexpr double kDefaultLean = 0.25;
    static constexpr std::int64_t kLeanKnob = kFirstParameterKnob;

    platform::Ref<VLDGraphic> copy() const override;

    bool acceptsMarkCenter() const override { return true; }
    bool acceptsFillet() const override { return true; }
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return closedPathFilletWithRadius(radius, type, addCircles);
    }

    // A is the lean; there is no B.
    double defaultAParameterValue() const override { return kDefaultLean; }
    double aParameterValue() const override { return leanWidthFraction(); }
    void setAParameterValue(double value) override { setLeanWidthFraction(value); }
    std::optional<std::string> aParameterName() const override;
    void initWithVLDRectGraphic(const VLDRectGraphic& other) override;

    double leanWidthFraction() const { return lean; }
    void setLeanWidthFraction(double fraction) { lean = fraction; }

    // The outline's four corners in path order, from rect and the lean.
    virtual std::array<platform::Point, 4> trapezoidOutline(const platform::Rect& rect) const = 0;
    void bezCreateWithRect(const platform::Rect& rect) override;

    // Knobs: the eight of the rect and the lean knob.
    std::int64_t nKnobs() const override { return kLeanKnob; }
    virtual platform::Point pointForTrapezoidKnob(std::int64_t) const { return hiddenBounds().origin; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // Sets the lean from a dragged knob point, clamped as the class's knob allows; a rect without extent
    // along the lean leaves it as it is.
    virtual void setLeanFromPoint(platform::Point) {}
    // Knobs 1 to 8 resize the rect; the lean knob's point snaps through the grid, its real move is
    // written back into vector.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    void tapePoint(TapeQuery& query) const override { bezPathTapePoint(query); }
    // Four orientation segments are counted, none loaded: the guides find no direction on the sides.
    std::int64_t orientSegments() const override { return 4; }
    bool loadOrientWithIndex(std::size_t, platform::Point*, platform::Point*) const override { return false; }
    // Line i is side i of the outline in path order.
    std::size_t nSnappingLines() const override { return 4; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return VLDBezierSnapPoints(*this).bestPathDistanceFromPoint(p, found, watchBox, callingGraphic, true);
    }
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index);
    }
    VLDOutlineFigure outlineFigure() const override { return polygonFigure(); }

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The side of the rect a trapezoid narrows toward.
    enum class ShortSide { bottom, top, left, right };

protected:
    // The fraction of extent that position makes from start, position first clamped into [low, high].
    static double leanFraction(double position, double start, double extent, double low, double high,
                               double current);
    // The four corners of the trapezoid narrowing toward side, clockwise from the rect's first corner
    // as the family has always drawn them.
    std::array<platform::Point, 4> outlineWithShortSide(ShortSide side, const platform::Rect& r) const;
    // The lean knob: at the near end of the short side.
    platform::Point leanKnobPointWithShortSide(ShortSide side) const;
    // The lean from a knob at point, along the short side up to its middle.
    void setLeanFromPointWithShortSide(ShortSide side, platform::Point point);

private:
    static std::span<const VLDStoredField<VLDTrapezoid>> storedFields();

    double lean = kDefaultLean;
};
