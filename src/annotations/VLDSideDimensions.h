#pragma once

#include "annotations/VLDFullDimension.h"
#include "foundation/VLDLocalization.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

enum class VLDDimensionSideKind;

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
    VLDFullDimension::WitnessLayout layout(platform::Point p0, platform::Point p1, double size,
                                           double standoff, double overhang) const;
    // The measured distance: along the axis only.
    double measure(platform::Point p0, platform::Point p1) const;
    // The lengths a dragged knob point asks for; only the coordinate across the dimension line counts.
    double standoffAt(platform::Point knob, platform::Point p0) const {
        return outwardOf(knob) - outwardOf(p0);
    }
    double overhangAt(platform::Point knob, platform::Point aEnd) const {
        return outwardOf(aEnd) - outwardOf(knob);
    }
    double sizeAt(platform::Point knob, platform::Point p0, platform::Point p1) const;

    static const VLDDimensionSide& top();
    static const VLDDimensionSide& bottom();
    static const VLDDimensionSide& left();
    static const VLDDimensionSide& right();
    static const VLDDimensionSide& of(VLDDimensionSideKind kind);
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
        return {
            VLDReportInfo::reportWithValue(side().measure(this->measuredPoint(0), this->measuredPoint(1)))};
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

// The placements of the side dimensions, by the side their witness lines leave the measured points.
enum class VLDDimensionSideKind { top, bottom, left, right };

// The ends of a new side dimension of kind in bounds: along the bottom edge of the box for a top one, its
// top edge for a bottom one, its right edge for a left one and its left edge for a right one. A box of
// width 0 takes defaultSize first.
std::pair<platform::Point, platform::Point>
sideDimensionDefaultEnds(VLDDimensionSideKind kind, const platform::Rect& bounds, platform::Size defaultSize);

// One side dimension class over Base (a side-placed full or external dimension): Self names its stored
// class, its menu name, its side and the size a new one takes in a box of width 0.
template <class Self, class Base> class VLDSideDimensionClass : public Base {
public:
    static std::string typeNameForMenu() { return localizedAppString(Self::kMenuName); }
    std::string_view className() const override { return Self::kClassName; }
    std::string graphicTypeNameForMenu() const override { return Self::typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        const auto [from, to] = sideDimensionDefaultEnds(Self::kSide, bounds, Self::kDefaultSize);
        return dimensionFromPointToPoint<Self>(from, to);
    }

protected:
    const VLDDimensionSide& side() const override { return VLDDimensionSide::of(Self::kSide); }
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override { return platform::make<Self>(); }
};

class VLDTopDimension : public VLDSideDimensionClass<VLDTopDimension, VLDSidePlaced<VLDFullDimension>> {
public:
    static constexpr std::string_view kClassName = "VLDTopDimension";
    static constexpr VLDDimensionSideKind kSide = VLDDimensionSideKind::top;
    static constexpr platform::Size kDefaultSize{140, 75};
    static constexpr std::string_view kMenuName = "Top Dimension";
};

class VLDBottomDimension : public VLDSideDimensionClass<VLDBottomDimension, VLDSidePlaced<VLDFullDimension>> {
public:
    static constexpr std::string_view kClassName = "VLDBottomDimension";
    static constexpr VLDDimensionSideKind kSide = VLDDimensionSideKind::bottom;
    static constexpr platform::Size kDefaultSize{140, 75};
    static constexpr std::string_view kMenuName = "Bottom Dimension";
};

class VLDLeftDimension : public VLDSideDimensionClass<VLDLeftDimension, VLDSidePlaced<VLDFullDimension>> {
public:
    static constexpr std::string_view kClassName = "VLDLeftDimension";
    static constexpr VLDDimensionSideKind kSide = VLDDimensionSideKind::left;
    static constexpr platform::Size kDefaultSize{140, 75};
    static constexpr std::string_view kMenuName = "Left Dimension";
};

class VLDRightDimension : public VLDSideDimensionClass<VLDRightDimension, VLDSidePlaced<VLDFullDimension>> {
public:
    static constexpr std::string_view kClassName = "VLDRightDimension";
    static constexpr VLDDimensionSideKind kSide = VLDDimensionSideKind::right;
    static constexpr platform::Size kDefaultSize{140, 75};
    static constexpr std::string_view kMenuName = "Right Dimension";
};
