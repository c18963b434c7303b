#pragma once

#include "annotations/VLDConnector.h"
#include "annotations/VLDReportInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDBezSegment;
class VLDDimension;

// The linear dimension: a two-point connector whose glued ends are the measured points. It draws a
// witness line at each end, a dimension line between them with arrowheads, and the measured distance as
// text set into that line (cut open around the text). Size, standoff and overhang of the witness lines,
// the text settings, line style and arrow all live in its dimension annotation; the graphic keeps only
// its points. Subclasses place the witness lines on one side (side dimensions) or the arrows outside
// (external dimensions) by answering the layout differently. Main thread only.
class VLDFullDimension : public VLDConnector {
public:
    static constexpr std::string_view kClassName = "VLDFullDimension";
    static constexpr std::int64_t kStandoffKnob = 16;
    static constexpr std::int64_t kReferenceKnob = 17;
    static constexpr std::int64_t kSizeKnob = 18;
    // Stored lengths beyond this are damage: they are held to it on reading.
    static constexpr double kLargestStoredLength = 1e6;

    // The points of the two witness lines (canvas coordinates): each runs from its start (standoff away
    // from the measured point) to its end (size away); the dimension line joins the two reference points.
    struct WitnessLayout {
        platform::Point aStart, aEnd, aPoint;
        platform::Point bStart, bEnd, bPoint;
    };

    // A dimension annotation from the user's defaults, with the witness-line lengths marked in use.
    VLDFullDimension();
    ~VLDFullDimension() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // From (x, y + h) to (x + w, y); a rect of width 0 is taken as 140 by 75.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);
    // Takes over other: its path, attributes, connection target and a copy of its dimension annotation.
    void initWithFullDimension(const VLDFullDimension& other);

    // The dimension annotation; null only when something replaced it by another kind of annotation.
    VLDDimension* dimension() const;

    // The witness-line lengths, without limits.
    double dimensionSize() const;
    void setDimensionSize(double value);
    double dimensionStandoff() const;
    void setDimensionStandoff(double value);
    double dimensionOverhang() const;
    void setDimensionOverhang(double value);
    // The same with the limits that keep the witness line whole: nothing negative, standoff and overhang
    // within the size. A non-finite value changes nothing.
    void checkAndSetDimensionSize(double value);
    void checkAndSetDimensionStandoff(double value);
    void checkAndSetDimensionOverhang(double value);

    // Measurement: the straight distance between the ends, for Auto and Length only.
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDReportInfo> dimensionReportInfos(std::int32_t reportCode) const override;

    // Geometry
    platform::Point measuredPoint(int spot) const;
    virtual WitnessLayout witnessLayout() const;
    platform::Point aRefStart() const { return witnessLayout().aStart; }
    platform::Point aRefEnd() const { return witnessLayout().aEnd; }
    platform::Point aRefPoint() const { return witnessLayout().aPoint; }
    platform::Point bRefStart() const { return witnessLayout().bStart; }
    platform::Point bRefEnd() const { return witnessLayout().bEnd; }
    platform::Point bRefPoint() const { return witnessLayout().bPoint; }
    platform::Ref<platform::BezierPath> aRefPath() const;
    platform::Ref<platform::BezierPath> bRefPath() const;
    // The line the text is laid along: reference point A to reference point B.
    platform::Ref<platform::BezierPath> bezPathForAnnotation() const override;
    // The dimension line, cut open around the text when the text sits in it; cached until invalidated.
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    // What is drawn, hit and written as the dimension line; external dimensions draw their leaders.
    virtual platform::Ref<platform::BezierPath> dimensionPathForDrawing() const { return bezPathForDrawing(); }
    platform::Ref<platform::BezierPath> bezPathForArrows() const override { return dimensionPathForDrawing(); }

    // Style and arrow are the annotation's line style and arrow.
    platform::Ref<const VLDGraphicStyle> graphicStyle() const override;
    void setGraphicStyle(platform::Ref<const VLDGraphicStyle> value) override;
    platform::Ref<const VLDArrow> arrow() const override;
    void setArrow(platform::Ref<const VLDArrow> value) override;

    // Drawing, hit testing, bounds
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    bool graphicIsUnderPoint(platform::Point point) const override;
    bool graphicHitPoint(platform::Point, double) const override { return true; }
    // Everything painted: witness lines, dimension line, arrowheads and text.
    platform::Rect exactBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;

    // Knobs: 16 standoff, 17 reference (overhang), 18 size, all on witness line A.
    std::int64_t nKnobs() const override;
    std::int64_t maxKnobIndex() const override { return kSizeKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    platform::Point pointForFullDimensionKnob(std::int64_t knob) const;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    virtual void setStandoffFromKnobPoint(platform::Point point);
    virtual void setReferenceFromKnobPoint(platform::Point point);
    virtual void setSizeFromKnobPoint(platform::Point point);
    void drawHandlesInView(platform::GraphicsContext& context) const override;

    // Keeping the text current: every change of the points lays the measure out again.
    using VLDConnector::movePointAtIndex;
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override;
    void clearEffects() override;
    void setGraphicDocument(GraphicDocument* document) override;
    void notifyGraphicScaleChanged() override;
    void moveBoundsWithVector(platform::Point vector) override;
    void transformGraphic(const VLDAffineTrans& transform) override;
    // Its lengths.
    void takeScaledStateFrom(const VLDGraphic& copy) override;
    // Lays the text out for the current points and drops the cached dimension line.
    void rebuildDimensionText();

    // Registration: an end whose graphic cannot be found, or is itself a full dimension, lets go.
    void registerConnectorWithLayer(GraphicLayer& layer) override;

    // Stored form: the connector's; the lengths read back pass through the limiting setters.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // Capabilities
    bool acceptsConnections() const override { return false; }
    bool acceptsKnife() const override { return false; }
    bool acceptsTextAttach() const override { return false; }
    bool acceptsDoubleVertices() const override { return false; }
    bool acceptsHalveVertices() const override { return false; }
    bool hasLastTickledVertex() const override { return false; }
    bool acceptsShadow() const override { return false; }
    bool acceptsCrossOver() const override { return false; }
    bool acceptsDimension() const override { return true; }
    bool isDimension() const override { return true; }
    bool requiresImageIcon() const override { return true; }

    // Snapping: the ends and reference points guide; the dimension offers no points of its own.
    std::size_t nSnappingPoints() const override { return 0; }
    platform::Point snappingPointAtIndex(std::size_t) const override { return {}; }
    std::int64_t guidelinePoints() const override { return 4; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override { return index <= 1 ? 3 : 1; }
    double bestDistanceFromPoint(platform::Point, platform::Point*, const platform::Rect&,
                                 const VLDGraphic*) const override {
        return 1000000;
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The lengths of the annotation, or the factory lengths without one.
    struct Lengths {
        double size = 100;
        double standoff = 4;
        double overhang = 8;
    };
    Lengths lengths() const;
    // The visible bounds of the full dimension, before external leaders are added.
    platform::Rect fullDimensionVisibleBounds() const;
    double halfHandleWidth() const;

private:
    void buildDrawingPath(platform::BezierPath& drawing) const;
    void sanitizeStoredLengths();
    void stopObservingScale();

    // Set while the dimension sits in a document: a change of any layer's drawing scale writes the measure
    // again in the new units.
    std::optional<std::uint64_t> scaleObserver;

    mutable std::unique_ptr<VLDBezSegment> scratchSegment;
};

// The report codes whose text is the straight distance of a full dimension.
bool fullDimensionMeasures(std::int32_t reportCode);

void registerDimensionGraphicClasses();
