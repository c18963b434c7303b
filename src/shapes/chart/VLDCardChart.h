#pragma once

#include "shapes/chart/VLDPaperChart.h"

#include <string>
#include <string_view>
#include <vector>

// A rect with its top-left corner cut off, closed; its corner is kept and dragged as the paper's, and it
// takes fillets and smoothing.
class VLDCardChart : public VLDPaperChart {
public:
    static constexpr std::string_view kClassName = "VLDCardChart";
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    bool acceptsFillet() const override { return true; }
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return closedPathFilletWithRadius(radius, type, addCircles);
    }
    bool acceptsSmoothPath() const override { return true; }

    platform::Point pointForPaperChartKnob(std::int64_t knob) const override;
    // From the left edge, twice over: the knob sits halfway along the cut.
    void setCornerPaperChartFromPoint(platform::Point point) override;
    void bezCreateWithRect(const platform::Rect& rect) override;

    // The five sides; the cut is the one orientation segment.
    std::size_t nSnappingLines() const override { return 5; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    VLDOutlineFigure outlineFigure() const override { return polygonFigure(); }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
