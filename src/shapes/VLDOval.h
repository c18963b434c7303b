#pragma once

#include "shapes/VLDRectangle.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The ellipse drawn inside its defining rect. Like every rectangle shape it is rebuilt from the rect
// alone; its outline is the 40-curve ellipse of buildEllipsePath, centred on the rect and running in the
// direction of the reversed flag. A new oval has its centre locked. Around the outline it changes what a
// curve changes for a rectangle: hit testing against the curve, snapping to its axis ends, conversions
// to paths and the stroke turned into filled shapes.
class VLDOval : public VLDRectangle {
public:
    static constexpr std::string_view kClassName = "VLDOval";

    VLDOval();
    VLDOval(platform::Ref<const VLDGraphicStyle> style, platform::Ref<const VLDDashPattern> dashPattern,
            platform::Ref<const VLDArrow> arrow);

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The ellipse of rect, built into the graphic's own path object.
    void bezCreateWithRect(const platform::Rect& rect) override;

    // Hit when a knob of the selected oval, the contained text or the outline (within the tolerance
    // and half the line) lies under point, or anywhere inside an opaque oval.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>* paths) const override;
    // Snapping to the middles of the bounds' edges (where the outline touches them) and the centre.
    std::size_t nSnappingPoints() const override { return 5; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override;
    // The four axis ends and the centre first (with Command the outline first), then the outline.
    void tapePoint(TapeQuery& query) const override;

    // Dimension reports: both axes as diameters or radii (width first, the longer as the major one),
    // the area and the perimeter of the outline.
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                std::int32_t resolution) const override;
    // Connection points: 4 per segment divisor spread evenly by length from the start, then the centre
    // when it is asked for.
    std::int64_t maxConnections(std::int32_t resolution, bool connectCenter) const override;
    platform::Point pointForConnectionIndex(std::int64_t index, std::int32_t resolution,
                                            bool connectCenter) const override;

    // Vertex edits and cuts turn the oval into free paths.
    bool acceptsSmoothPath() const override { return false; }
    bool acceptsFillet() const override { return false; }
    std::string_view classWithInsert() const override { return VLDBezier::kClassName; }
    std::string_view classWithDoubleVertices() const override;
    // Every curve split in two, as one smooth open path without a close.
    std::vector<platform::Ref<VLDGraphic>> doubleVertices() override;
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;

    std::string_view conversionClassForRotation() const override;
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // With a fill: the stroke as a filled oval one half line larger, then the fill as one half line
    // smaller, both of this class. Without: one path of the two ovals filled even-odd, the ring between.
    void convertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>* shapes) override;

    // An ellipse figure of the hidden bounds; the path while arrowheads or dashes are on.
    VLDOutlineFigure outlineFigure() const override;
    VLDOutlineFigure ovalFigure() const;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // A new graphic of a registered path class with this graphic's attributes and document; null when
    // the class is not registered.
    platform::Ref<VLDBezier> convertedGraphicOfClass(std::string_view className) const;
    // A new oval rebuilt on the hidden bounds, for the circle's conversions.
    std::vector<platform::Ref<VLDGraphic>> convertToOvalClass(std::string_view className) const;
};
