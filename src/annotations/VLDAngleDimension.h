#pragma once

#include "annotations/VLDAutoConnector.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The angle between a reference direction at the centre C (point 0, glued to a first graphic: an edge
// next to the glued point, the tangent of a curve, or a direction the user turns with a spinner while C
// is free) and the arm from C to the tip T (point 1). It draws an arc between the two directions, the
// arm and reference lines where they are not visible already, and the angle as its dimension text.
// Three knobs of its own set the arc radius, the sense of measurement and the free reference direction.
// Main thread only.
class VLDAngleDimension : public VLDAutoConnector {
public:
    static constexpr std::string_view kClassName = "VLDAngleDimension";
    static constexpr std::int64_t kClockwiseKnob = 16;
    static constexpr std::int64_t kArcRadiusKnob = 17;
    static constexpr std::int64_t kAttachKnob = 18;
    // The clockwise spinner swings this far (degrees) either side of the arm.
    static constexpr double kClockwiseSpinnerSpanDegrees = 60;
    // Shift, which turns the attach spinner in 15-degree steps.
    static constexpr std::uint64_t kShiftKeyMask = 0x20000;

    VLDAngleDimension();

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    double clockwiseSpinnerAngle() const { return clockwiseSpinner; }
    void setClockwiseSpinnerAngle(double degrees) { clockwiseSpinner = degrees; }
    double arcRadiusFraction() const { return arcFraction; }
    void setArcRadiusFraction(double value) { arcFraction = value; }
    double attachSpinnerAngle() const { return attachAngle; }
    void setAttachSpinnerAngle(double radians) { attachAngle = radians; }
    double attachSpinnerRadiusFraction() const { return attachFraction; }
    void setAttachSpinnerRadiusFraction(double value) { attachFraction = value; }
    // What the last draw did and the directions of the last arc built.
    bool shouldDrawReferencePath() const { return drewReference; }
    bool shouldDrawAttachPath() const { return drewAttach; }
    double startAngle() const { return lastStart; }
    double endAngle() const { return lastEnd; }

    // Its text is measured again when it arrives with a scale of another drawing.
    bool requireDimensionBuild() const override { return !travelingScaleDictionary().isNull(); }
    bool isDimension() const override { return true; }
    bool clockwiseAngleDimension() const;
    platform::Point centerAngleDimension() const { return firstPoint(); }
    platform::Point tipAngleDimension() const { return secondPoint(); }
    double referenceDistanceAngleDimension() const;
    double radiusAngleDimension() const;
    double attachSpinnerRadius() const;
    platform::Point attachSpinnerKnobPoint() const;

    // What the centre and tip are glued to.
    VLDGraphic* startAttachGraphic() const;
    VLDGraphic* endAttachGraphic() const;
    bool startAttachedToVertex() const;
    bool bothEndsAttachedToSameSegment() const;
    bool choicePossibleForReferenceEndPoint() const;

    // The reference line, from its start to its end.
    platform::Point angleReferenceEndPointCurvedTarget() const;
    platform::Point tangentIndicatorEndPoint() const;
    platform::Point angleReferenceStartPoint() const;
    platform::Point angleReferenceEndPoint() const;
    platform::Ref<platform::BezierPath> angleReferencePath() const;
    bool startGraphicIsCurved() const;

    // Directions (radians in [0, 2pi)) and the measured sweep.
    double endAngleDimension() const;
    double startAngleDimension() const;
    double angleAngleDimension() const;
    // The sweep from the reference to the arm in the sense set, degrees in [0, 360].
    double measuredDegrees() const;

    // Never another angle dimension, nor a plain text area.
    bool connectionAllowedToGraphic(const VLDGraphic& graphic) const override;
    bool supportsDimensionReport(std::int32_t code) const override;
    // The annotation's own code decides: Radians gives radians, any other degrees.
    std::vector<VLDReportInfo> dimensionReportInfos(std::int32_t reportCode) const override;

    // Knobs
    double spinnerLength() const;
    platform::Point arcRadiusKnobPoint() const;
    platform::Point clockwiseSpinnerKnobPoint() const;
    platform::Point pointForAngleDimensionKnob(std::int64_t knob) const;
    platform::Ref<platform::BezierPath> clockwiseControlPath() const;
    void setArcRadiusFractionFromKnobPoint(platform::Point point);
    void setClockwiseSpinnerAngleFromKnobPoint(platform::Point point);
    void setAttachSpinnerFromKnobPoint(platform::Point point, std::uint64_t modifierFlags);
    std::int64_t nKnobs() const override;
    std::int64_t maxKnobIndex() const override { return kAttachKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;

    // The arc around C from the reference to the arm, kept in the drawing path.
    platform::Ref<platform::BezierPath> arcPath() const;
    // The arc, broken around the text where the text sits in it.
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    // The text lies along the whole arc.
    platform::Ref<platform::BezierPath> bezPathForAnnotation() const override { return arcPath(); }
    platform::Ref<platform::BezierPath> bezPathForArrows() const override { return arcPath(); }

    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    bool graphicHitPoint(platform::Point, double) const override { return true; }
    platform::Rect exactBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;

    std::int64_t guidelinePoints() const override { return 5; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;
    std::int64_t orientSegments() const override { return 2; }
    bool useLengthAndAngleForTapeCreate() const override { return false; }

    // The connector's entries, then the spinner values, the flags and the two angles of the last arc.
    platform::PlistValue propertyListRepresentation() const override;
    // Values that are not numbers or past reason are held to sound ones.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    bool readsStoredKey(std::string_view key) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    static std::span<const VLDStoredField<VLDAngleDimension>> storedFields();
    struct Attachment {
        VLDGraphic* graphic = nullptr;
        std::int64_t index = kNoConnectionIndex;
    };
    Attachment attachment(int spot) const;
    std::int64_t divisor() const;
    platform::Rect angleVisibleBounds() const;

    double clockwiseSpinner = 45;
    double arcFraction = 0.75;
    double attachAngle = 0;
    double attachFraction = 0.25;
    mutable bool drewReference = false;
    mutable bool drewAttach = false;
    mutable double lastStart = 0;
    mutable double lastEnd = 0;
};
