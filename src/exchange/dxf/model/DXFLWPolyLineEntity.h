#pragma once

#include "exchange/dxf/model/DXFEntity.h"

#include <cstdint>
#include <vector>

// An LWPOLYLINE record: its vertices (10, 20), bulges (42) and widths (40, 41 per vertex, 43 for all) in
// one entity. Closed outlines become rectangles, squares, regular polygons or polygons; bulged segments
// become circular arcs; anything else an open path. One width throughout strokes the shape that wide;
// widths that vary make a filled outline. POLYLINE records fill the same lists from their VERTEX records.
class DXFLWPolyLineEntity : public DXFEntity {
public:
    // Polyline flag (70): the last vertex joins the first.
    static constexpr std::uint64_t kClosedFlag = 1;
    // Polyline flags of 3D polylines and meshes, whose vertices lie in the drawing's own axes.
    static constexpr std::uint64_t kSpatialFlags = 8 | 16 | 64;

    DXFLWPolyLineEntity(const DXFLinePairList& pairs, std::size_t* mark);
    // The record an export makes for graphic: vertices in DXF units, without bulges.
    DXFLWPolyLineEntity(VLDGraphic& graphic, std::vector<double> xPositions, std::vector<double> yPositions,
                        bool closed, DXFHandleRegistry& registry);
    // Export: the bulge of the segment that starts at each vertex, 0 for a straight one.
    void setVertexBulges(const std::vector<double>& vertexBulges);
    // The bulge of the segment that starts at each vertex.
    std::vector<double> vertexBulges() const;

    bool hasPosition() const override { return true; }
    // An export for R12, which knows no LWPOLYLINE, writes a POLYLINE with its VERTEX and SEQEND records.
    std::optional<std::string> entityType() const override;
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    bool readsAllPairsWhenMade() const override { return true; }
    void loadEntityLinePairs() override;

    const std::vector<double>& xPositions() const { return xs; }
    const std::vector<double>& yPositions() const { return ys; }
    const std::vector<double>& buldges() const { return bulges; }
    const std::vector<std::size_t>& buldgeIndices() const { return bulgeIndices; }
    std::uint64_t flagsPolyLine() const { return flags; }
    // The vertices in drawing points, made by the cross-link.
    const std::vector<platform::Point>& pointsPolyLine() const { return points; }
    // The widths at the start and end of the segment from each vertex, DXF units; code 43 in place of
    // every one when it is not 0.
    double startWidthAt(std::size_t vertex) const;
    double endWidthAt(std::size_t vertex) const;

    // The shape builders the conversion tries; each answers null when the vertices are not its shape.
    platform::Ref<VLDGraphic> checkRectangleWithZone();
    platform::Ref<VLDGraphic> checkEquilateralPolygonWithZone();
    platform::Ref<VLDGraphic> polygonWithZone();
    platform::Ref<VLDGraphic> bulgeBezierWithZone();
    platform::Ref<VLDGraphic> polyPathWithZone();

protected:
    // A POLYLINE reads its header pairs with this, then its vertices.
    struct HeaderOnly {};
    DXFLWPolyLineEntity(const DXFLinePairList& pairs, std::size_t* mark, HeaderOnly);
    void clearVertexLists();
    void readFlags();
    void appendVertex(double x, double y, double startWidth = 0, double endWidth = 0);
    // The bulge of the segment that ends at vertex endIndex.
    void appendBulge(double bulge, std::size_t endIndex);
    bool isClosed() const { return (flags & kClosedFlag) != 0; }
    // Vertices and bulges of a polyline whose plane faces down (DXFEntity::facesDown) taken into the
    // drawing's axes (mirrorDXFBulgedVertices). A 3D polyline or mesh, whose vertices are the drawing's
    // already, is left as read.
    void takePlaneIntoDrawingAxes();

private:
    void readVertexPairs();
    void loadOldPolylinePairs();
    bool hasPoints() const { return points.size() >= 2 && points.size() == xs.size(); }
    std::size_t segmentCount() const { return isClosed() ? points.size() : points.size() - 1; }
    double bulgeOfSegment(std::size_t segment) const;
    // The one width every segment has at both ends (DXF units), or nullopt when they differ.
    std::optional<double> uniformWidth() const;
    // Gives made the drawn width of the polyline: a stroke that wide, or a filled outline of the bands.
    platform::Ref<VLDGraphic> withWidths(platform::Ref<VLDGraphic> made) const;

    std::uint64_t flags = 0;
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<double> bulges;
    std::vector<std::size_t> bulgeIndices;
    std::vector<double> startWidths;
    std::vector<double> endWidths;
    double constantWidth = 0;
    std::vector<platform::Point> points;
    // Drawing points per DXF unit, from the header at cross-link.
    double pointsPerUnit = 1;
};
