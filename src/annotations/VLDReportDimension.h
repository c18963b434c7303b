#pragma once

#include "annotations/DimensionInspectingHooks.h"
#include "annotations/VLDAutoConnector.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Tells the dimension panel, when DimensionInspectingHooks is installed, which value a knob drag sets.
void noteDimensionInspecting(DimensionInspecting kind, std::int32_t code);

// The report text the glued graphic gives for a report code, made into report infos; none when the
// graphic has no answer there.
std::vector<VLDReportInfo> reportInfosForPathValues(const std::vector<VLDPathReportValue>& values);

// A two-point auto connector whose start glues to a graphic and asks it for a measure: a leader from the
// glued start to the free hinge point, a level arm from there to the text box. Unglued it reports its
// start's coordinates. Its standoff and arm length live in its dimension. Main thread only.
class VLDReportDimension : public VLDAutoConnector {
public:
    static constexpr std::string_view kClassName = "VLDReportDimension";
    static constexpr std::int64_t kStandoffKnob = 16;
    static constexpr std::int64_t kArmKnob = 17;

    VLDReportDimension();

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    double reportStandoff() const;
    void setReportStandoff(double value);
    double reportArmLength() const;
    void setReportArmLength(double value);

    // Its text is measured again when it arrives with a scale of another drawing.
    bool requireDimensionBuild() const override { return !travelingScaleDictionary().isNull(); }
    bool isDimension() const override { return true; }
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDReportInfo> dimensionReportInfos(std::int32_t reportCode) const override;

    // Geometry
    platform::Point startPoint() const { return firstPoint(); }
    platform::Point hingePoint() const { return secondPoint(); }
    double leaderDirection() const;
    platform::Point standoffTipPoint() const;
    platform::Point armTipPoint() const;
    double standoffKnobAdder() const;
    virtual platform::Point standoffKnobPoint() const;
    double maxStandoffReportDimension() const;
    platform::Point pointForReportDimensionKnob(std::int64_t knob) const;
    // Standoff tip, hinge point, arm tip; rebuilt on every call.
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    // The text box stands at the end of the leader and arm.
    platform::Ref<platform::BezierPath> bezPathForAnnotation() const override { return bezPathForDrawing(); }
    platform::Ref<platform::BezierPath> reportLeaderPath() const;

    // Knobs 16 (standoff) and 17 (arm) beside the connector's.
    std::int64_t nKnobs() const override;
    // Past the arm knob, so that inside a group its own knobs keep numbers of their own.
    std::int64_t maxKnobIndex() const override { return kArmKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    virtual void setReportStandoffFromKnobPoint(platform::Point point);
    void setReportArmFromKnobPoint(platform::Point point);
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    platform::Ref<const platform::Color> virtualHandleColor() const;

    bool moveConnectionAppliesAtIndex(std::int64_t index) const override { return index == 0; }
    // Creation glues the start where the mouse went down: the hinge never searches.
    platform::Ref<VLDMouseTrail> firstPointBez(platform::Point point) override;
    bool graphicIsUnderPoint(platform::Point point) const override;
    bool graphicHitPoint(platform::Point, double) const override { return true; }
    platform::Rect generateSelectedBounds() const override;

    std::int64_t guidelinePoints() const override { return 3; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override { return index <= 1 ? 8 : 3; }
    bool useLengthAndAngleForTapeCreate() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // Tells the panel which value a knob drag sets.
    virtual void noteInspecting(std::int32_t code) const;
    double hitDistance() const;
};

// A report dimension glued to the centre of a graphic: a centre mark there and, while its hinge lies
// outside the graphic's outline, a leader from the outline with a faint line back towards the centre. It
// reports the centre.
class VLDCenterDimension : public VLDReportDimension {
public:
    static constexpr std::string_view kClassName = "VLDCenterDimension";
    static constexpr std::int64_t kCenterMarkKnob = 18;
    static constexpr std::int64_t kFaintLineKnob = 19;

    VLDCenterDimension();

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    double centerMarkLength() const;
    void setCenterMarkLength(double value);
    double faintLineStandoff() const;
    void setFaintLineStandoff(double value);

    bool supportsDimensionReport(std::int32_t code) const override;

    // What the glued graphic offers: its centre and outline, with the hinge point.
    struct Outline {
        VLDGraphic* graphic = nullptr;
        platform::Point center;
        platform::Point hinge;
        platform::Ref<platform::BezierPath> path;
        // The outline holds the centre and not the hinge.
        bool outlineCase = false;
    };
    Outline outline() const;
    // T, with I through intersect.
    platform::Point tipPointForGraphicCenter(platform::Point center, platform::Point hinge,
                                             const platform::BezierPath* outlinePath,
                                             platform::Point* intersect) const;
    // The centre mark: three dashes across and three down, the middle one on point.
    platform::Ref<platform::BezierPath> centerMarkAtPoint(platform::Point point) const;
    platform::Point centerMarkSizePoint() const;
    platform::Point faintLineStandoffKnobPoint() const;
    platform::Point faintLineStandoffPoint() const;
    platform::Point pointForCenterDimensionKnob(std::int64_t knob) const;
    platform::Point standoffKnobPoint() const override;
    // The leader of the outline case: the tip, the hinge, the arm tip.
    platform::Ref<platform::BezierPath> outlineLeaderPath(const Outline& found) const;

    std::int64_t nKnobs() const override;
    std::int64_t maxKnobIndex() const override { return kFaintLineKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void setCenterMarkSizeFromKnobPoint(platform::Point point);
    void setFaintLineStandoffFromKnobPoint(platform::Point point);
    void setReportStandoffFromKnobPoint(platform::Point point) override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    virtual void drawCenterDimensionHandlesInView(platform::GraphicsContext& context) const;

    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    bool graphicIsUnderPoint(platform::Point point) const override;
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;
    platform::Rect exactBounds() const override;

    // The connector's entries, and when glued "CenterPoint", with "HingePoint" and "InstersectPoint" in
    // the outline case; they are written for other readers and never read back.
    platform::PlistValue propertyListRepresentation() const override;

protected:
    bool readsStoredKey(std::string_view key) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    void noteInspecting(std::int32_t code) const override;
    platform::Rect centerVisibleBounds() const;
    static std::span<const VLDStoredField<VLDCenterDimension>> storedFields();
    // The leader and arm stroked in style with the arrow, as every report dimension draws them.
    void strokeLeader(platform::GraphicsContext& context, const platform::BezierPath& leader,
                      const VLDGraphicStyle& style, const VLDColorModification& colorModification) const;
    void drawAnnotationIfShown(platform::GraphicsContext& context, const platform::Rect& rect,
                               const VLDColorModification& colorModification, bool toImage) const;
};

// A centre dimension that, while its hinge lies outside the outline, draws a double-headed line across
// the graphic through its centre and reports the diameter.
class VLDDiameterDimension : public VLDCenterDimension {
public:
    static constexpr std::string_view kClassName = "VLDDiameterDimension";

    VLDDiameterDimension();

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }

    bool supportsDimensionReport(std::int32_t code) const override;
    // O: where the line from the centre away from the hinge leaves the outline; the centre without one.
    platform::Point oppositePointForGraphicCenter(platform::Point center, platform::Point hinge,
                                                  const platform::BezierPath* outlinePath) const;

    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawCenterDimensionHandlesInView(platform::GraphicsContext&) const override {}
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    bool graphicIsUnderPoint(platform::Point point) const override;
    platform::Rect generateVisibleBounds() const override;

    std::int64_t guidelinePoints() const override { return 2; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t) const override { return 8; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
