#pragma once

#include "shapes/VLDBezier.h"
#include "shapes/VLDOutlineFigure.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The open polyline graphic: a move to its first vertex followed by straight lines through the others. It
// keeps no state of its own; what it changes is how the mouse builds its path (lines rather than curves,
// typed steps, orientation snapping) and how its segments offer themselves to snapping. Lines, polygons
// and the shapes built on them derive from it.
// Switches the centre lock on, every other lock setting kept: shapes drawn from their centre, ovals,
// circles and rotated rectangles resize about their centre.
void lockCenterOfNewShape(VLDGraphic& graphic);

class VLDPath : public VLDBezier {
public:
    using VLDBezier::VLDBezier;
    static constexpr std::string_view kClassName = "VLDPath";

    std::string_view className() const override { return kClassName; }
    // The class's name in menus.
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // A sample caret of three vertices filling bounds (140 by 75 for a zero-width rect), inset by half
    // the line width, for library and tool icons.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    // Creation with the mouse: a click fixes a vertex, a drag shapes the trailing segment, Tab or Enter
    // fixes one without releasing; Return, a double click or a click outside the view ends the path. Shift
    // turns the segment to 15-degree steps and suspends grid snapping.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    platform::Ref<VLDMouseTrail> firstPointBez(platform::Point point) override;
    // Appends a line at the trail's last point, or, when the segment before the trailing one has no
    // length and the trail ends on the trailing vertex, moves that empty segment's vertex there instead.
    void addSegmentForTrail(VLDMouseTrail& trail) override;
    // Appends a line to the last vertex.
    void addPointBez() override;
    bool lastTwoPointsDistinct() const override;
    int pathConstraint() const override;
    // The view marks the creation with one cursor marker, at the pointer.
    virtual bool doubleBoundsCursorAtCreate() const { return false; }
    // The pointer of a creation drag after the grid pair snapped it (Shift off); shapes with their own
    // rule for snapped points change it.
    virtual platform::Point adjustSnappedCreationPoint(platform::Point, platform::Point snapped) const {
        return snapped;
    }
    // The cursor readout shows length and angle of the segment being drawn.
    bool useLengthAndAngleForTapeCreate() const override { return true; }

    // The vertex of element index; the zero point for a close or past the end.
    platform::Point pointForPathIndex(std::int64_t index) const;
    // The path's bounds without control points; the zero rect for an empty path.
    platform::Rect preciseBounds() const { return bezierPreciseBounds(); }
    bool acceptsOrientation() const;
    // The direction of the first segment in radians, in [0, 2π).
    double orientationGraphic() const override;
    bool acceptsFillet() const override { return true; }
    // Every corner between the ends rounded, marker circles first when asked.
    std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double radius, std::int32_t type,
                                                            bool addCircles) override {
        return pathFilletWithRadius(radius, type, addCircles);
    }

    // Snapping: vertices and segment mid-points; one snapping line per segment of the snapping path.
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointOpenNSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointOpenSnappingPointAtIndex(index);
    }
    std::size_t nSnappingLines() const override;
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override {
        loadOrientWithIndex(index, a, b);
    }
    // The ends of segment index of the snapping path; false (nothing written) past the last one.
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    // The segments that orientation snapping may align to; the trailing segment of a path being created
    // does not count.
    std::int64_t orientSegments() const override;

    // The figure writers give the outline: a polyline of the vertices, or the path when it holds a curve
    // or no vertex. Arrowheads are the writers' own.
    virtual VLDOutlineFigure outlineFigure() const;

    // Vertex edits and cuts keep the polyline class.
    std::string_view classWithInsert() const override { return kClassName; }
    std::string_view classWithDoubleVertices() const override { return kClassName; }
    // One new vertex for every two segments.
    platform::Ref<VLDGraphic> halveVertices() const override;
    // A new vertex in the middle of every segment.
    std::vector<platform::Ref<VLDGraphic>> doubleVertices() override;
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    // A plain open path closes into a polygon; other classes close as paths do.
    platform::Ref<VLDGraphic> convertToClosed() override;
    // As the path graphic, less the brush condition.
    bool acceptsConvertToFilledShape() const override;
    // Tried before the path graphic's rules: not to its own class; to a connector as it is; to the
    // orthogonal kinds as a route from the first point to the last, out along the longer axis to the
    // middle, across and on (refused when the ends share an x or a y within 0.01).
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;

    // Breaking a grid into separate lines, each with every attribute of this graphic: the four edges of
    // the hidden bounds clockwise from the top left, and one line for every move followed directly by a
    // line in path (nothing for an empty path).
    std::vector<platform::Ref<VLDGraphic>> linesForBorder() const;
    std::vector<platform::Ref<VLDGraphic>> individualLinesWithBezier(const platform::BezierPath* path) const;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The rect a sample graphic fills: bounds, with defaultSize for a zero width, inset by half the
    // line width when graphic's style draws lines.
    // The drawing path as the figure.
    VLDOutlineFigure pathFigure() const;
    // Whether a dash pattern strokes the path: its dashes start and run where the path does, which a shape
    // element that starts elsewhere or runs the other way would move.
    bool strokedWithDashes() const;
    static platform::Rect sampleRect(const VLDGraphic& graphic, const platform::Rect& bounds,
                                     platform::Size defaultSize);
    // Whether this graphic's own creation loop is running; the segment being drawn then does not count.
    bool beingCreated() const { return creating; }

private:
    // Drops trailing vertices that lie on the vertex before them (a click repeated in place), down to the
    // fewest elements a new path needs.
    void dropRepeatedLastVertices();

    bool creating = false;
};
