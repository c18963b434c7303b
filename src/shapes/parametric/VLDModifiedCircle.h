#pragma once

#include "shapes/PathClassNames.h"
#include "shapes/VLDBezier.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The base of the circles changed at one place (a flat, a notch, a key slot): a centre, the main radius
// the outline follows, the second radius at which the change lies, a winding and an arc choice. The path
// is rebuilt from these by the subclass's bezCreate; the base draws nothing. Knobs 9 "top", 10
// "bottom", 11 "back" and 12 "tip" (13 and 14 the arc ends of some members) sit where the subclass says.
class VLDModifiedCircle : public VLDBezier {
public:
    static constexpr std::string_view kClassName = "VLDModifiedCircle";
    static constexpr std::int64_t kTopKnob = 9;
    static constexpr std::int64_t kBottomKnob = 10;
    static constexpr std::int64_t kBackKnob = 11;
    static constexpr std::int64_t kTipKnob = 12;
    static constexpr std::int64_t kArcStartKnob = 13;
    static constexpr std::int64_t kArcEndKnob = 14;

    VLDModifiedCircle() = default;
    std::string_view className() const override { return kClassName; }
    platform::Ref<VLDGraphic> copy() const override;
    // The creation cursor, centred on its image, whatever the modifier keys; null while it cannot be found.
    static platform::Ref<const platform::Cursor>
    creationCursorWithModifierFlags(platform::ModifierFlags flags);

    // Plain accessors; bezCreate afterwards rebuilds the outline.
    platform::Point centerModifiedCircle() const { return center; }
    void setCenterModifiedCircle(platform::Point value) { center = value; }
    double mainRadiusModifiedCircle() const { return mainRadius; }
    void setMainRadiusModifiedCircle(double value) { mainRadius = value; }
    double secondRadiusModifiedCircle() const { return secondRadius; }
    void setSecondRadiusModifiedCircle(double value) { secondRadius = value; }
    bool clockwiseModifiedCircle() const { return clockwise; }
    void setClockwiseModifiedCircle(bool value) { clockwise = value; }
    bool majorArcModifiedCircle() const { return majorArc; }
    void setMajorArcModifiedCircle(bool value) { majorArc = value; }

    // The base builds nothing; the path stays as it is.
    void bezCreate() override {}
    void moveBoundsWithVector(platform::Point vector) override;
    platform::Point nativeCenterGraphic() const override { return center; }
    // Flips and quarter turns transform the parameters about the centre, in place.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override {
        return VLDGraphic::flipWithFlipSpec(flipSpec);
    }
    bool flipRequiresSwap(std::int32_t) const override { return false; }
    // Turns the winding over; the caller rebuilds.
    platform::Ref<VLDGraphic> reversePath() override;

    // Answers of a closed parametric outline.
    bool editKnob(std::int64_t, const std::vector<VLDNode>&, VLDNode*) const override { return false; }
    double loadTangentCheckAngle(double*, VLDBezSegment*, platform::Point, std::int64_t,
                                 platform::Point) const override {
        return 0;
    }
    bool lastTwoPointsDistinct() const override { return distinctDistance() < mainRadius; }
    bool acceptsMarkCenter() const override { return true; }
    bool acceptsTextInsert() const override { return !graphicContainsText(); }
    bool acceptsHalveVertices() const override { return false; }
    std::string_view classWithDoubleVertices() const override { return kVLDBezierClassName; }
    bool acceptsDropVertex(std::int64_t) const override { return false; }
    bool acceptsCombine() const override { return true; }
    bool acceptsFilletWeld() const override { return false; }
    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return true; }
    std::string_view conversionClassForScaling() const override { return kVLDBezierClassName; }
    bool canUnjoin() const override { return false; }

    // Snapping guides: the first seven snapping points, all of kind 3 (an index outside them the
    // centre); the nearest snapping point for distances; no guides within the graphic.
    std::int64_t guidelinePoints() const override { return 7; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t) const override { return 3; }
    void hGuideIntraTest(GuideSearch&) const override {}
    void vGuideIntraTest(GuideSearch&) const override {}
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override;

    // Reports: the main radius (544), its double (549), the centre (550, 551), the feature's direction
    // (554 degrees, 555 radians).
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                std::int32_t resolution) const override;

    // Knobs: 9 and 10 as plain handles, 11 in the rotate-handle colour, then 12 to 14.
    platform::Ref<const platform::Color> rotateHandleColorFlatCircle() const;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The outline's vertices are no nodes of their own.
    void selectNodes(std::vector<VLDNode>*, const platform::Rect&) override {}
    std::int64_t nKnobs() const override { return 4; }
    std::int64_t maxKnobIndex() const override { return kArcEndKnob; }
    // Knob 9 to top, 10 to bottom, 11 to back and 12 to tip; any other changes nothing. The vector comes
    // back as the knob's real move.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    virtual std::int64_t resizeTopRadiusModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                               std::uint64_t modifierFlags);
    virtual std::int64_t resizeBottomRadiusModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                                  std::uint64_t modifierFlags);
    virtual std::int64_t resizeBackRadiusModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                                std::uint64_t modifierFlags);
    virtual std::int64_t resizeTipModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                         std::uint64_t modifierFlags);
    virtual std::int64_t resizeRadiusAndAngleModifiedCircleWithKnob(std::int64_t knob,
                                                                    platform::Point* vector,
                                                                    std::uint64_t modifierFlags);
    // The main radius to the dragged point; without Command the second radius keeps its share of it.
    virtual std::int64_t resizeRadiusModifiedCircleWithKnob(std::int64_t knob, platform::Point* vector,
                                                            std::uint64_t modifierFlags);

    // Creation: the press sets the centre, the drag the feature's tip (Shift in 15-degree steps; pen
    // pressure the line width). False, so the view drops the graphic, when the radius stayed too small.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;

    // "CenterModifiedCircle", the radii and the two flags besides the path graphic's keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDModifiedCircle>> storedFields();

protected:
    // The angle fields a knob's rotation turns (the flat angle, or both arc angles).
    virtual void turnAngleFieldsBy(double delta) = 0;
    // The direction of the feature, from the centre through the tip.
    virtual double featureAngle() const = 0;
    // Guide point index (below 7) read from the subclass's own snapping list.
    virtual platform::Point guideSnappingPoint(std::size_t index) const = 0;
    // The direction the angle reports answer, radians.
    virtual double reportedDirection() const = 0;
    // Sets the shape from the drag point of creation: d its distance from the centre, a its direction.
    virtual void setShapeDuringCreate(double d, double a, std::uint64_t modifierFlags) = 0;
    // Turns the angle fields by the move of a knob that was at before, dragged by vector about the
    // centre: snapped to guides, or to 15-degree steps with Shift. Answers the target point.
    platform::Point rotateByKnob(platform::Point before, platform::Point vector, std::uint64_t modifierFlags);
    // The tip drag towards P = before + vector for a feature in direction m: sets *value (the feature's
    // distance) as the drag says, with the flats' 0.99 limit when limited, turning the angle fields with
    // Command; true when it set the value.
    bool tipDrag(platform::Point before, platform::Point vector, double m, double* value, bool limited,
                 std::uint64_t modifierFlags);
    platform::Point center;
    double mainRadius = 0;
    double secondRadius = 0;
    bool clockwise = false;
    bool majorArc = true;

    // The back knob's drag of the flats and the cog: with Command the main radius to the dragged point,
    // the second radius keeping its share; with or without, the angle fields turned by the knob.
    std::int64_t radiusAndTurnDrag(std::int64_t knob, platform::Point* vector, std::uint64_t modifierFlags);
    // The nearest snapping point from index 1 (the centre left out) and its distance; a large distance,
    // nothing found, for the graphic itself.
    double nearestSnappingPointDistance(platform::Point p, platform::Point* found,
                                        const VLDGraphic* callingGraphic) const;
    // bounds, or a size-by-size square at its origin when its width is 0, inset by half the line width
    // while the line draws: what the default samples fill.
    platform::Rect sampleBounds(const platform::Rect& bounds, platform::Size size) const;

private:
    platform::Point snappedPoint(platform::Point point);
};
