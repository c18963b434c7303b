#pragma once

#include "shapes/chart/VLDRectGraphic.h"

#include "foundation/VLDStoredFields.h"

#include <span>
#include <vector>

// The base of the braces, the curly bracket of diagrams: two arms along the open side, rounded corners, a
// stem and a small curl pointing outward at the tip, as one open path of cubics. The tip fraction places
// the tip along the brace's length, the approach fraction gives the arms and corners their share of the
// depth (the rest is the curl's room) and the radius fraction sizes the corners. Every direction is the
// same construction in brace coordinates (l along the length from the first arm, d across the depth from
// the open side); each directional class says how its rect holds them.
class VLDBrace : public VLDRectGraphic {
public:
    static constexpr std::string_view kTipKey = "TipBraceFraction";
    static constexpr std::string_view kApproachKey = "ApproachBraceFraction";
    static constexpr std::string_view kRadiusKey = "RadiusBraceFraction";
    static constexpr std::string_view kMiterKey = "MiterBraceDegrees";
    static constexpr double kDefaultTip = 0.5;
    static constexpr double kDefaultApproach = 0.9;
    static constexpr double kDefaultRadius = 0.1;
    static constexpr double kDefaultMiter = 30;
    static constexpr std::int64_t kTipKnob = kFirstParameterKnob;
    static constexpr std::int64_t kApproachKnob = kFirstParameterKnob + 1;
    static constexpr std::int64_t kRadiusKnob = kFirstParameterKnob + 2;
    // The indexed parameters the details drawer steps through.
    static constexpr std::int32_t kTipParameter = 0;
    static constexpr std::int32_t kApproachParameter = 1;
    static constexpr std::int32_t kRadiusParameter = 2;

    enum class BraceDirection { right, down, left, up };

    platform::Ref<VLDGraphic> copy() const override;

    bool acceptsCombine() const override { return false; }
    bool acceptsConvertToClosed() const override { return true; }

    // A is the tip, B the approach ("Side"); the setters store without limits.
    double defaultAParameterValue() const override { return kDefaultTip; }
    double defaultBParameterValue() const override { return kDefaultApproach; }
    double aParameterValue() const override { return tipBraceFraction(); }
    double bParameterValue() const override { return approachBraceFraction(); }
    void setAParameterValue(double value) override { setTipBraceFraction(value); }
    void setBParameterValue(double value) override { setApproachBraceFraction(value); }
    std::optional<std::string> aParameterName() const override;
    std::optional<std::string> bParameterName() const override;
    // Takes the tip and approach; the radius and miter limit stay as a new brace has them.
    void initWithVLDRectGraphic(const VLDRectGraphic& other) override;

    double tipBraceFraction() const { return tip; }
    void setTipBraceFraction(double fraction) { tip = fraction; }
    double approachBraceFraction() const { return approach; }
    void setApproachBraceFraction(double fraction) { approach = fraction; }
    double radiusBraceFraction() const { return radius; }
    void setRadiusBraceFraction(double fraction) { radius = fraction; }
    double miterLimitBraceDegrees() const { return miter; }
    void setMiterLimitBraceDegrees(double degrees) { miter = degrees; }
    std::int32_t currentBraceParameter() const { return currentParameter; }
    void setCurrentBraceParameter(std::int32_t index) { currentParameter = index; }

    // The indexed parameters: 0 tip, 1 approach ("Side"), 2 radius; the setter applies the limits and
    // does not rebuild.
    std::optional<std::string> parameterNameWithIndex(std::int32_t index) const;
    double parameterValueWithIndex(std::int32_t index) const;
    void setParameterValue(double value, std::int32_t index);

    // The limits that keep the three fractions drawable in the geometric bounds, each clamped to [0, 1].
    static double limitBraceFraction(double value);
    double limitTipBraceFraction(double value) const;
    // May lower the radius fraction first when the corner would not fit beside the tip.
    double limitApproachBraceFraction(double value);
    double limitRadiusBraceFraction(double value) const;

    virtual BraceDirection braceDirection() const = 0;
    // The brace's length (along the stem) and depth (open side to tip) in rect.
    double braceLength(const platform::Rect& rect) const;
    double braceDepth(const platform::Rect& rect) const;
    // The point of rect at brace coordinates (l, d), in lengths.
    platform::Point bracePoint(const platform::Rect& rect, double l, double d) const;
    // The corner and tip radii in rect, never negative.
    double cornerBraceRadiusWithRect(const platform::Rect& rect) const;
    double tipBraceRadiusWithRect(const platform::Rect& rect) const;
    void bezCreateWithRect(const platform::Rect& rect) override;

    // Knobs: the eight of the rect, the tip (9), the approach (10) and the corner radius (11).
    std::int64_t nKnobs() const override { return kApproachKnob; }
    std::int64_t maxKnobIndex() const override { return kRadiusKnob; }
    platform::Point pointForBraceKnob(std::int64_t knob) const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // The fractions from a knob's place, through the limits; a rect without width or height keeps them.
    void setTipBraceFromPoint(platform::Point point);
    void setApproachBraceFromPoint(platform::Point point);
    void setCornerRadiusBraceFromPoint(platform::Point point);
    // Refits the fractions to a resized rect; only the right brace does.
    virtual void checkAndFixRadiiWithBounds(const platform::Rect&) {}
    // The right brace's refit: a resize that leaves the corner and the curl no room beside each other or
    // the tip shares the depth out again.
    void fitRadiiToRightBraceBounds(const platform::Rect& rect);
    // Knobs 1 to 8 resize the rect; 9 and 10 snap, 11 follows the mouse; each makes its parameter the
    // current one and writes its real move back into vector.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;

    // A drag's undo also restores the radius, which the radius knob and the approach limit change.
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;

    // Snapping: the two arm ends and the tip.
    std::size_t nSnappingPoints() const override { return 3; }
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override;
    std::int64_t guidelinePoints() const override { return 3; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;
    // The rect's edges, the line where the approach ends and the line from it to the tip.
    std::size_t nSnappingLines() const override { return 6; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDBrace>> storedFields();
    // The tip's distance from the nearer end, as a fraction of the length.
    double nearerEndFraction() const { return tip > 0.5 ? 1 - tip : tip; }
    platform::Point firstSnappingPathPoint() const;
    platform::Point lastSnappingPathPoint() const;

    double tip = kDefaultTip;
    double approach = kDefaultApproach;
    double radius = kDefaultRadius;
    double miter = kDefaultMiter;
    std::int32_t currentParameter = kTipParameter;
};
