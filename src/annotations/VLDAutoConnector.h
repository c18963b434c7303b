#pragma once

#include "annotations/VLDConnector.h"
#include "annotations/VLDReportInfo.h"
#include "shapes/VLDLine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDimension;

// What the self-measuring graphics share: the report codes they answer between their first two points,
// the path drawn with a gap around the dimension text, and the wiring that keeps the text current.

// Auto, Length, the deltas, Slope, Degrees and Radians.
bool autoDimensionSupportsReport(std::int32_t code);
// The reports for code measured from p0 to p1; none for an unsupported code. Angles are the direction from
// p0 to p1 in [0, 2pi), written as radians for Radians and as degrees for Degrees.
std::vector<VLDReportInfo> autoDimensionReport(platform::Point p0, platform::Point p1, std::int32_t code);
// Fills drawing with path drawn from its first to its second point, left open where it crosses the
// dimension's text rect grown by the void (twice the void when the box draws its line) while the text
// sits in the line (format Dimension); else a straight line from the first to the last point.
void buildAutoGapPath(platform::BezierPath& drawing, const platform::BezierPath& path,
                      const VLDDimension* dimension);

// Watches the scale change notice of one layer for a graphic; nothing is delivered after stop or
// destruction.
class AutoScaleObservation {
public:
    AutoScaleObservation() = default;
    AutoScaleObservation(const AutoScaleObservation&) = delete;
    AutoScaleObservation& operator=(const AutoScaleObservation&) = delete;
    ~AutoScaleObservation() { stop(); }
    // Observes the layer of graphic when the graphic has a view, a controller and a layer; else stops.
    // Answers whether it observes.
    bool follow(VLDGraphic& graphic);
    void stop();
    bool observing() const { return observer.has_value(); }

private:
    std::optional<std::uint64_t> observer;
};

// A connector whose ends glue to other graphics and whose dimension text measures the distance, deltas,
// slope or direction between its first two points. The base of the report, centre, diameter and angle
// dimensions. Main thread only.
class VLDAutoConnector : public VLDConnector {
public:
    static constexpr std::string_view kClassName = "VLDAutoConnector";

    // A new dimension from the user's defaults as its annotation.
    VLDAutoConnector();
    ~VLDAutoConnector() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    // The annotation when it is a dimension.
    VLDDimension* dimension() const;

    // Measuring
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDReportInfo> dimensionReportInfos(std::int32_t reportCode) const override;

    // Keeping the text current
    void didChange() override;
    void createWithPoint(platform::Point point, VLDMouseTrail& trail) override;
    // The text is laid out once more for the path the creation leaves.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    using VLDConnector::movePointAtIndex;
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override;
    void didMoveWithVector(platform::Point vector) override;
    // The cached drawing path moves along instead of being rebuilt.
    void moveBoundsWithVector(platform::Point vector) override;
    void snapConnectorEnds() override;
    void setGraphicDocument(GraphicDocument* document) override;
    // A graphic read or moved into a layer follows that layer's scale.
    void setGraphicLayer(GraphicLayer* layer) override;
    void notifyGraphicScaleChanged() override;
    // Lays the text out with the given colour modification (the layer's when own) and drops the cached
    // drawing path.
    void rebuildAutoDimension(bool ownModification);
    bool observesScale() const { return scale.observing(); }

    // Drawing and snapping
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    // The text lies along the whole path, not along the line left open around it.
    platform::Ref<platform::BezierPath> bezPathForAnnotation() const override { return bezPath(); }
    std::size_t nSnappingPoints() const override { return 0; }
    platform::Point snappingPointAtIndex(std::size_t) const override { return {}; }
    double bestDistanceFromPoint(platform::Point, platform::Point*, const platform::Rect&,
                                 const VLDGraphic*) const override {
        return 1000000;
    }
    VLDOutlineFigure outlineFigure() const override { return pathFigure(); }

    // Style and arrow are the dimension's while it is shown.
    platform::Ref<const VLDArrow> arrow() const override;
    void setArrow(platform::Ref<const VLDArrow> value) override;
    platform::Ref<const VLDGraphicStyle> graphicStyle() const override;
    void setGraphicStyle(platform::Ref<const VLDGraphicStyle> value) override;

    // A plain line, its annotation a hidden plain annotation, for VLDLine; else the connector's.
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;

    // Stored form: a stored annotation of another kind is replaced by a dimension.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // Capabilities
    bool acceptsDimension() const override { return true; }
    bool requiresImageIcon() const override { return true; }
    bool acceptsShadow() const override { return false; }
    bool acceptsKnife() const override { return false; }
    bool acceptsHalveVertices() const override { return false; }
    bool hasLastTickledVertex() const override { return false; }
    bool acceptsTextInsert() const override { return false; }
    bool acceptsTextAttach() const override { return false; }
    bool acceptsDoubleVertices() const override { return false; }
    bool acceptsMultiSegmentCreate() const override { return false; }
    bool acceptsGradientFill() const override { return false; }
    bool acceptsCrossOver() const override { return false; }
    bool acceptsReversePath() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The path's first two points.
    platform::Point firstPoint() const { return screenPointAtIndex(0); }
    platform::Point secondPoint() const { return screenPointAtIndex(1); }

private:
    AutoScaleObservation scale;
};

// A plain line that measures itself like the auto connector, gluing to nothing.
class VLDAutoLine : public VLDLine {
public:
    static constexpr std::string_view kClassName = "VLDAutoLine";

    VLDAutoLine();
    ~VLDAutoLine() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // The sample for panels showing the defaults of auto lines: (0, 25) to (90, 0), null properties, line
    // on and fill off; in no document.
    static platform::Ref<VLDAutoLine> propertyHolderAutoLine();

    VLDDimension* dimension() const;

    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDReportInfo> dimensionReportInfos(std::int32_t reportCode) const override;

    void didChange() override;
    void createWithPoint(platform::Point point, VLDMouseTrail& trail) override;
    // The text is laid out once more for the path the creation leaves.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;
    using VLDLine::movePointAtIndex;
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override;
    void moveBoundsWithVector(platform::Point vector) override;
    void setGraphicDocument(GraphicDocument* document) override;
    void setGraphicLayer(GraphicLayer* layer) override;
    void notifyGraphicScaleChanged() override;
    void rebuildAutoDimension(bool ownModification);
    bool observesScale() const { return scale.observing(); }

    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    // The text lies along the whole path, not along the line left open around it.
    platform::Ref<platform::BezierPath> bezPathForAnnotation() const override { return bezPath(); }
    // Snapping sees the whole line, not the gap.
    platform::Ref<platform::BezierPath> bezPathForSnapping() const override { return bezPath(); }
    VLDOutlineFigure outlineFigure() const override { return pathFigure(); }

    platform::Ref<const VLDArrow> arrow() const override;
    void setArrow(platform::Ref<const VLDArrow> value) override;

    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // The line's cut, the pieces auto lines again.
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    bool acceptsDimension() const override { return true; }
    bool acceptsReversePath() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }
    bool acceptsConvertToFilledShape() const override { return false; }
    bool acceptsFilletWeld() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    AutoScaleObservation scale;
};

// Registers the auto connector, auto line and the report, centre, diameter and angle dimensions.
void registerAutoDimensionGraphicClasses();
