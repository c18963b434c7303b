#pragma once

#include "shapes/VLDRectangle.h"

#include <array>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The base of the chart and flowchart shapes drawn in a rectangle. Each outline is rebuilt, whenever
// anything changes, from the defining rect and up to two fractions A and B of its sides, which each family
// keeps in fields of its own. The base gives what the families share: the A/B protocol that the details
// drawer and Make Natural Size use, the knob range, the orientation angles, flips that hand back the
// Up/Down/Left/Right sibling class, conversion to a plain path, guideline points, hit testing and bounds.
class VLDRectGraphic : public VLDRectangle {
public:
    // Directions in the flipped drawing space (y grows downward).
    static constexpr double kRightOrientAngle = 0;
    static constexpr double kDownOrientAngle = std::numbers::pi / 2;
    static constexpr double kLeftOrientAngle = std::numbers::pi;
    static constexpr double kUpOrientAngle = 3 * std::numbers::pi / 2;
    // The keys of the natural-size dictionary that carry A and B.
    static constexpr std::string_view kAOverlayKey = "A_OverlayProperty";
    static constexpr std::string_view kBOverlayKey = "B_OverlayProperty";
    // The first knob past the eight of the bounds: the families' parameter knobs.
    static constexpr std::int64_t kFirstParameterKnob = kKnobBottomRight + 1;

    // The stored class name of each flip's result, by flip spec 0 to 4; empty where the flip is not taken.
    using FlipSiblings = std::array<std::string_view, 5>;

    // Hit on the outline within tolerance (plus half the line), on a knob while selected, on its text, or
    // inside while opaque.
    bool graphicHitPoint(platform::Point point, double tolerance) const override {
        return outlineHitPoint(point, tolerance);
    }
    bool acceptsMarkCenter() const override { return false; }
    bool acceptsFillet() const override { return false; }
    double orientationGraphic() const override { return kRightOrientAngle; }

    // The knob range a group numbers this shape's knobs by; families with parameter knobs answer theirs.
    std::int64_t nKnobs() const override { return 11; }
    std::int64_t maxKnobIndex() const override { return nKnobs(); }

    // The outline's bounds with half the line, and an active crossover's jumps; selected: the handles.
    platform::Rect generateVisibleBounds() const override;
    platform::Rect generateSelectedBounds() const override;

    // The A/B protocol. The setters store the value as given: no clamp, no rebuild, no notice.
    virtual double defaultAParameterValue() const { return 0.5; }
    virtual double defaultBParameterValue() const { return 0.1; }
    virtual double aParameterValue() const { return 0; }
    virtual double bParameterValue() const { return 0; }
    virtual void setAParameterValue(double) {}
    virtual void setBParameterValue(double) {}
    // The parameter's title, or nothing when the class has no such parameter.
    virtual std::optional<std::string> aParameterName() const { return std::nullopt; }
    virtual std::optional<std::string> bParameterName() const { return std::nullopt; }
    // Sets both parameters with undo (a missing one gives 0) and rebuilds the outline in the same rect.
    void setAParameterNumber(std::optional<double> a, std::optional<double> b);

    // Natural size: A and B back to their defaults in the same rect. The view swaps the two dictionaries
    // with undo, so applying one registers nothing.
    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override;
    void overlayProperties(const platform::PlistValue& properties) override;

    // Loads this shape from another of the family: its attributes and path, then the family's fractions.
    virtual void initWithVLDRectGraphic(const VLDRectGraphic& other) { vldinitWithVLDBez(other); }

    // Flips hand back a new graphic of the sibling class in the flipped rect, or this one when the class
    // has no sibling for the spec.
    virtual std::string_view classWithFlipSpec(std::int32_t) const { return {}; }
    bool acceptsFlipWithFlipSpec(std::int32_t flipSpec) const override {
        return !classWithFlipSpec(flipSpec).empty();
    }
    bool flipRequiresSwap(std::int32_t) const override { return true; }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    // Any other angle turns a plain path made from the shape.
    std::string_view conversionClassForRotation() const override { return kVLDBezierClassName; }
    bool acceptsConvertToClass(std::string_view className) const override;
    // To a path class: one graphic whose straight sides became cubics; nothing for the shape's own class.
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;

    // Guideline points: the snapping path's element ends, then the centre.
    std::int64_t guidelinePoints() const override;
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override {
        return bestSnappingPointDistanceFromPoint(p, found, watchBox, callingGraphic, false);
    }

    // A parameter knob's drag is undone from the shape as it was: its clamp makes the reverse drag
    // inexact.
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t knob) const override;
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;

    // The path of the outline.
    VLDOutlineFigure outlineFigure() const override { return pathFigure(); }

protected:
    // Sets both parameters and rebuilds the outline in the same rect, with no undo and no notice.
    void applyParameters(double a, double b);
    // The stored name for flipSpec from a family's table.
    static std::string_view flipSibling(const FlipSiblings& siblings, std::int32_t flipSpec);
    // After a flip loaded this new shape from one of the family: the fractions measured along a side whose
    // direction the flip reversed are mirrored. Nothing in the base.
    virtual void adjustParametersAfterFlip(const VLDRectGraphic&, std::int32_t) {}
    // The rect turned about its centre for the quarter turns, unchanged for the other specs.
    static platform::Rect flippedRect(const platform::Rect& rect, std::int32_t flipSpec);
    // Side index of the snapping path as a line from the end of element index to the next, the last side
    // back to the first element; the rect's origin twice while the path has fewer elements than sides.
    void pathSideSnappingLineAtIndex(std::size_t index, std::size_t sides, platform::Point* a,
                                     platform::Point* b) const;
    // The natural-size dictionary with "Bounds" added, for the shapes whose natural size is a rect; and
    // applying one: the parameters, then the rect when one is given.
    static platform::PlistValue withBoundsProperty(platform::PlistValue properties,
                                                   const platform::Rect& rect);
    void overlayWithBoundsProperty(const platform::PlistValue& properties);
    // Parameter knob drawing and hitting, in the control-handle colour.
    void drawParameterHandleAtPoint(platform::GraphicsContext& context, platform::Point point) const;
    bool parameterHandleHit(platform::Point point, platform::Point knobPoint) const;
};
