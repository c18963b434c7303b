#pragma once

#include "exchange/dxf/model/DXFBoundaryPath.h"

#include <cstdint>

class DXFBoundaryPathLoops;
class DXFCircleEntity;
class DXFCircularEdge;
class DXFEdge;
class DXFElipticEdge;
class DXFEllipseEntity;
class DXFLWPolyLineEntity;
class DXFPolylineBoundaryPath;
class DXFSplineEdge;
class DXFSplineEntity;

// An edge-defined boundary path: the edge count (93) and per edge its type (72) and pairs. A single
// whole circle, whole ellipse or spline edge becomes that shape; a closed outline of line edges a
// rectangle, square, regular polygon or polygon; anything else a bezier graphic of its edges. Edges are
// chained by their end points whatever order and direction the file gives them, and a path holding
// several outlines (an outline and its holes) gives one subpath for each.
class DXFEdgeBoundaryPath : public DXFBoundaryPath {
public:
    // mark stands after the path's 92 pair. Reading ends early at an unknown edge type, an edge that
    // does not read, or at the end of the boundary data, whatever count 93 gives.
    DXFEdgeBoundaryPath(const DXFLinePairList& pairs, std::size_t* mark);
    // The paths an export writes around an entity (values in DXF units).
    explicit DXFEdgeBoundaryPath(const DXFSplineEntity& spline);
    explicit DXFEdgeBoundaryPath(const DXFLWPolyLineEntity& polyline);
    explicit DXFEdgeBoundaryPath(const DXFEllipseEntity& ellipse);
    explicit DXFEdgeBoundaryPath(const DXFCircleEntity& circle);
    // Four line edges around a rectangle.
    explicit DXFEdgeBoundaryPath(const platform::Rect& docBounds);
    ~DXFEdgeBoundaryPath() override;

    // 92 the type, 93 the edge count for two or more edges, then the edges (the HATCH counts its paths).
    void loadBoundaryLinePairs(DXFLinePairList& pairs) const override;
    platform::Ref<VLDGraphic> vldGraphicWithZone() override;
    void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                const DXFHeaderSection& header,
                                const std::vector<platform::Ref<DXFLayer>>& layers) override;
    platform::Rect dxfBounds() const override;
    void mirrorAcrossYAxis() override;

    // The outline tests, on drawing coordinates.
    bool allLines() const;
    bool connectedLines() const;
    bool closedLines() const;
    bool equalLines() const;

    // The shapes; each null when the edges are not its shape.
    platform::Ref<VLDGraphic> rectGraphicWithZone() const;
    platform::Ref<VLDGraphic> eqPolyGraphicWithZone() const;
    platform::Ref<VLDGraphic> polygonGraphicWithZone() const;
    platform::Ref<VLDGraphic> circularGraphicWithZone(const DXFCircularEdge& edge) const;
    platform::Ref<VLDGraphic> elipticGraphicWithZone(const DXFElipticEdge& edge) const;
    platform::Ref<VLDGraphic> splineGraphicWithZone(const DXFSplineEdge& edge) const;
    // The edges chained into their loops by their end points, each loop a subpath.
    platform::Ref<VLDGraphic> bezierGraphicWithZone() const;

    std::uint64_t nEdges() const { return edgeCount; }
    const std::vector<platform::Ref<DXFEdge>>& edges() const { return edgeList; }
    std::uint64_t externalBoundaryPathType() const { return pathType; }

private:
    DXFBoundaryPathLoops loops() const;
    // Line edges of one loop, stored in any order and either way round, put in the order the loop
    // walks them, so that the outline tests and the shapes read them in turn.
    void putLinesInWalkingOrder(const DXFBoundaryPathLoops& walk);

    std::uint64_t edgeCount = 0;
    std::vector<platform::Ref<DXFEdge>> edgeList;
    // The outline of an exported LWPOLYLINE, written in place of edges.
    platform::Ref<DXFPolylineBoundaryPath> polylinePath;
    std::uint64_t pathType = 0;
};
