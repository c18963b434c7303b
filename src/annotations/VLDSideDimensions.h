#pragma once

#include "annotations/VLDFullDimension.h"

#include <cstdint>
#include <string>
#include <string_view>

// Where a side dimension puts its witness lines: outward is the direction they run from the measured
// points (up the screen for a top dimension), along the axis the dimension measures. Both witness lines
// end on one line at the size beyond the outermost measured point, so the dimension line is parallel to
// the measured axis.
struct VLDDimensionSide {
    platform::Point outward;
    platform::Point along;

    // Distance of p in the outward direction.
    double outwardOf(platform::Point p) const { return p.x * outward.x + p.y * outward.y; }
    double alongOf(platform::Point p) const { return p.x * along.x + p.y * along.y; }
    VLDFullDimension::WitnessLayout layout(platform::Point p0, platform::Point p1, double size, double standoff,
                                           double overhang) const;
    // The measured distance: along the axis only.
    double measure(platform::Point p0, platform::Point p1) const;
    // The lengths a dragged knob point asks for; only the coordinate across the dimension line counts.
    double standoffAt(platform::Point knob, platform::Point p0) const { return outwardOf(knob) - outwardOf(p0); }
    double overhangAt(platform::Point knob, platform::Point aEnd) const {
        return outwardOf(aEnd) - outwardOf(knob);
    }
    double sizeAt(platform::Point knob, platform::Point p0, platform::Point p1) const;

    static const VLDDimensionSide& top();
    static const VLDDimensionSide& bottom();
    static const VLDDimensionSide& left();
    static const VLDDimensionSide& right();
};

// The witness-line layout, measurement and knob setters of a side dimension over Base (the full or the
// external dimension). The measure is answered for every report code.
template <class Base> class VLDSidePlaced : public Base {
public:
    VLDFullDimension::WitnessLayout witnessLayout() const override {
        const VLDFullDimension::WitnessLayout none{};
        if (this->bezPath()->elementCount() < 2)
            return none;
        return side().layout(this->measuredPoint(0), this->measuredPoint(1), this->dimensionSize(),
                             this->dimensionStandoff(), this->dimensionOverhang());
    }
    std::vector<VLDReportInfo> dimensionReportInfos(std::int32_t) const override {
        return {VLDReportInfo::reportWithValue(side().measure(this->measuredPoint(0), this->measuredPoint(1)))};
    }
    void setStandoffFromKnobPoint(platform::Point point) override {
        this->checkAndSetDimensionStandoff(side().standoffAt(point, this->measuredPoint(0)));
    }
    void setReferenceFromKnobPoint(platform::Point point) override {
        this->checkAndSetDimensionOverhang(side().overhangAt(point, this->aRefEnd()));
    }
    void setSizeFromKnobPoint(platform::Point point) override {
        this->checkAndSetDimensionSize(side().sizeAt(point, this->measuredPoint(0), this->measuredPoint(1)));
    }

protected:
    virtual const VLDDimensionSide& side() const = 0;
};

class VLDTopDimension : public VLDSidePlaced<VLDFullDimension> {
public:
    static constexpr std::string_view kClassName = "VLDTopDimension";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // From (x, y + h) to (x + w, y + h); width 0 is taken as 140 by 75.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

protected:
    const VLDDimensionSide& side() const override { return VLDDimensionSide::top(); }
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDBottomDimension : public VLDSidePlaced<VLDFullDimension> {
public:
    static constexpr std::string_view kClassName = "VLDBottomDimension";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // From (x, y) to (x + w, y); width 0 is taken as 140.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

protected:
    const VLDDimensionSide& side() const override { return VLDDimensionSide::bottom(); }
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDLeftDimension : public VLDSidePlaced<VLDFullDimension> {
public:
    static constexpr std::string_view kClassName = "VLDLeftDimension";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // From (x + w, y) to (x + w, y + h); width 0 is taken as 140 by 75.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

protected:
    const VLDDimensionSide& side() const override { return VLDDimensionSide::left(); }
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDRightDimension : public VLDSidePlaced<VLDFullDimension> {
public:
    static constexpr std::string_view kClassName = "VLDRightDimension";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // From (x, y) to (x, y + h); width 0 is taken as height 75.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

protected:
    const VLDDimensionSide& side() const override { return VLDDimensionSide::right(); }
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// A two-point path graphic of class Kind from one point to another.
template <class Kind>
platform::Ref<VLDGraphic> dimensionFromPointToPoint(platform::Point from, platform::Point to) {
    const platform::Ref<Kind> made = platform::make<Kind>();
    const platform::Ref<platform::BezierPath> line = platform::BezierPath::path();
    line->moveTo(from);
    line->lineTo(to);
    made->setBezPath(line);
    return made;
}
