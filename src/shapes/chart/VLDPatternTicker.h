#pragma once

#include "shapes/chart/VLDTicker.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDTickPattern;

// The tick-mark line the technical palette places: instead of the line it draws the ticks of a named
// tick pattern (the rulers' patterns), one pattern per interval along the line from the offset to the
// pattern's fraction of the height. A fifth handle slides along a short track to pick the pattern, and the
// ticker's phase handle shifts the ticks.
class VLDPatternTicker : public VLDTicker {
public:
    static constexpr std::string_view kClassName = "VLDPatternTicker";

    // "Major Only".
    VLDPatternTicker();

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    const VLDTickPattern& tickPatternTicker() const { return *pattern; }
    void setTickPatternTicker(platform::Ref<VLDTickPattern> next);
    // The phase handle moves this ticker's phase.
    double resizeTickPhaseFraction() const override { return tickPhaseFraction(); }
    void setResizeTickPhaseFraction(double value) override { setTickPhaseFraction(value); }

    // The ticks alone, one move-and-line pair each; the line between them is not drawn.
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    void invalidateBounds() override;
    void moveBoundsWithVector(platform::Point vector) override;
    void generateBezPathForRubberbandSelect() const override;
    // The line's, with the band the ticks cover while they draw.
    platform::Rect exactBounds() const override;

    // Where the pattern handle rests, as a fraction of the interval along the line.
    double styleSpotFraction() const;
    // Picks the pattern whose spot band holds fraction.
    void setTickStyleWithInterval(double fraction);
    std::int64_t tickStyleKnob() const { return VLDTicker::maxKnobIndex() + 1; }
    std::int64_t maxKnobIndex() const override { return tickStyleKnob(); }
    platform::Point tickStyleKnobPoint() const;
    // The tip of the pattern handle.
    platform::Point tickStyleHandleTip() const;
    platform::Rect generateSelectedBounds() const override;
    platform::Rect handleRect(std::int64_t knob) const;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    platform::Point pointForKnob(std::int64_t knob) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void resizeTickStyle(platform::Point* vector);

    // The ticker's test (line, and handles when selected), the pattern handle, then the ticks.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    // Within the selection bounds: a knob of a selected ticker, or a tick; the line between them does not
    // count.
    bool graphicIsUnderPoint(platform::Point point) const override;

    bool acceptsConvertToClass(std::string_view className) const override;
    // Lines: one per tick in drawing order, ungrouped; nothing without ticks.
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDPatternTicker>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    platform::Ref<VLDTickPattern> pattern;
    mutable platform::Ref<platform::BezierPath> tickPath;
    mutable bool tickPathValid = false;
    mutable platform::Rect styleRect;
};
