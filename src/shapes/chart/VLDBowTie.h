#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include "foundation/VLDStoredFields.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

// Eight points in the rect: the middles of the top and bottom sides pinched toward the centre by the Down
// fraction (A) of half the height, the middles of the left and right sides by the Over fraction (B) of
// half the width. Knob 9 drags Over on the left side, knob 10 Down on the top side. It has no direction
// siblings, so a quarter turn makes a path of it.
class VLDBowTie : public VLDRectGraphic {
public:
    static constexpr std::string_view kClassName = "VLDBowTie";
    static constexpr std::int64_t kOverKnob = kFirstParameterKnob;
    static constexpr std::int64_t kDownKnob = kFirstParameterKnob + 1;
    static constexpr double kDefaultDown = 0.5;
    static constexpr double kDefaultOver = 0.0;
    // A rect this narrow (or low) gives no fraction from a point.
    static constexpr double kSmallestBowtieExtent = 0.05;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    bool acceptsFillet() const override { return true; }
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return closedPathFilletWithRadius(radius, type, addCircles);
    }

    // A is Down, B is Over.
    double defaultAParameterValue() const override { return kDefaultDown; }
    double defaultBParameterValue() const override { return kDefaultOver; }
    double aParameterValue() const override { return down; }
    double bParameterValue() const override { return over; }
    void setAParameterValue(double value) override { down = value; }
    void setBParameterValue(double value) override { over = value; }
    std::optional<std::string> aParameterName() const override;
    std::optional<std::string> bParameterName() const override;
    void initWithVLDRectGraphic(const VLDRectGraphic& other) override;

    double downBowtieChartFraction() const { return down; }
    void setDownBowtieChartFraction(double value) { down = value; }
    double overBowtieChartFraction() const { return over; }
    void setOverBowtieChartFraction(double value) { over = value; }

    // The eight points in path order, from rect and the two fractions.
    std::array<platform::Point, 8> bowtieOutline(const platform::Rect& rect) const;
    void bezCreateWithRect(const platform::Rect& rect) override;

    // Knobs: the eight of the rect, Over (9) and Down (10), the parameter knobs tried first.
    std::int64_t nKnobs() const override { return kDownKnob; }
    platform::Point pointForBowtieKnob(std::int64_t knob) const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // Only the point's x (Over) or y (Down) counts: 0 before the rect, 1 past its middle.
    void setOverBowtieFractionFromPoint(platform::Point point);
    void setDownBowtieFractionFromPoint(platform::Point point);
    // Knobs 1 to 8 resize the rect; a parameter knob follows the pointer without the grid, the rect kept,
    // and its real move is written back into vector.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    void tapePoint(TapeQuery& query) const override { bezPathTapePoint(query); }
    std::int64_t orientSegments() const override { return 0; }
    // Line i is side i of the outline in path order, line 7 the closing side.
    std::size_t nSnappingLines() const override { return 8; }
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

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    static std::span<const VLDStoredField<VLDBowTie>> storedFields();
    // The fraction of half of extent that position makes from start; current when the extent is too small.
    static double bowtieFraction(double position, double start, double extent, double current);

    double down = kDefaultDown;
    double over = kDefaultOver;
};
