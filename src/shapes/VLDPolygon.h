#pragma once

#include "shapes/VLDPath.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The closed polyline: one subpath through its vertices with straight segments, closed when its creation
// ends. The path store's trailing move after the close means a polygon of n vertices has n + 2 elements;
// the closing segment counts as a segment wherever segments are counted. Edits that would open it (a
// vertex dropped from a triangle) hand it back to the open path.
class VLDPolygon : public VLDPath {
public:
    using VLDPath::VLDPath;
    static constexpr std::string_view kClassName = "VLDPolygon";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // A sample pentagon filling bounds (80 by 100 for a zero-width rect), inset by half the line width.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    // Creation: at least three vertices once closed, and bounds wider or taller than half a handle.
    std::int64_t minElementsForCreate() const override { return 5; }
    bool lastTwoPointsDistinct() const override;
    // Moves the trailing vertex to point; a click at the start point leaves no empty first segment.
    void createWithPoint(platform::Point point, VLDMouseTrail& trail) override;
    // Drops the trailing vertex and closes the path.
    void lastPointBezInView(GraphicView& view) override;
    bool useLengthAndAngleForTapeCreate() const override { return false; }

    // Hit anywhere inside, filled or not.
    bool graphicIsUnderPoint(platform::Point point) const override;

    // One snapping line per segment, the closing one included.
    std::int64_t orientSegments() const override;
    std::size_t nSnappingLines() const override { return static_cast<std::size_t>(orientSegments()); }

    // Every element of the snapping path is a guide point, the trailing move giving the first vertex again.
    std::int64_t guidelinePoints() const override;
    // The segment next to reference, a vertex being moved to point: 2 for its incoming segment (looked
    // for first when whichSegment is 0), 1 for its outgoing one, 0 for none; angle gets the direction
    // from the segment's start to point. The closing segment counts.
    double loadTangentCheckAngle(double* angle, VLDBezSegment* segment, platform::Point point,
                                 std::int64_t whichSegment, platform::Point reference) const override;
    bool acceptsTangentSnapRefine() const override { return true; }

    // Dimension reports: the position too, and for a connector with a segment divisor the automatic and
    // position reports give the vertex of the segment the connection lies on.
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                std::int32_t resolution) const override;

    // Vertex edits.
    std::string_view classWithInsert() const override { return kClassName; }
    // One polygon with a vertex added in the middle of every segment, the closing one included.
    std::vector<platform::Ref<VLDGraphic>> doubleVertices() override;
    // The polygon without the knife's vertex; a triangle opens into a path instead.
    std::vector<platform::Ref<VLDGraphic>> dropVertexToClass(std::string_view headClass,
                                                             std::string_view tailClass,
                                                             const PathKnifeCut& knife) const override;

    // A polygon figure of the vertices up to the close (the writers take the path when a curve comes
    // first or there is no vertex).
    VLDOutlineFigure outlineFigure() const override;

    // Capabilities
    bool acceptsConvertToClosed() const override { return false; }
    bool acceptsFilletWeld() const override { return false; }
    // Every corner rounded, the closing one too, marker circles first when asked.
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return closedPathFilletWithRadius(radius, type, addCircles);
    }
    bool acceptsCombine() const override { return true; }
    bool acceptsExtendOrTrim() const override { return true; }
    bool acceptsTextInsert() const override { return !graphicContainsText(); }
    bool canUnjoin() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // The vertices of the single subpath: every element up to the close.
    std::vector<platform::Point> vertices() const;
};
