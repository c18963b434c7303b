#pragma once

#include "shapes/VLDLine.h"

#include "foundation/VLDStoredFields.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A straight line carrying the parameters of a row of tick marks: the interval between ticks along the
// line, their height on the +n side (n the line's direction turned a quarter clockwise on screen), the
// offset where they start on the other side, and a phase along the line. It draws only the line; the
// pattern ticker draws the ticks. Four pointer handles, numbered after the line's own knobs, set them.
class VLDTicker : public VLDLine {
public:
    static constexpr std::string_view kClassName = "VLDTicker";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    // Plain accessors: no clamping, no rebuild.
    double intervalTicker() const { return interval; }
    void setIntervalTicker(double value) { interval = value; }
    double tickHeight() const { return height; }
    void setTickHeight(double value) { height = value; }
    double tickOffset() const { return offset; }
    void setTickOffset(double value) { offset = value; }
    double tickPhaseFraction() const { return phase; }
    void setTickPhaseFraction(double value) { phase = value; }
    double tickOrient() const { return orient; }
    void setTickOrient(double value) { orient = value; }
    // What the phase handle moves: nothing on a plain ticker, whose phase handle stays at the start.
    virtual double resizeTickPhaseFraction() const { return 0; }
    virtual void setResizeTickPhaseFraction(double) {}

    platform::Point startPointTicker() const;
    platform::Point endPointTicker() const;
    // The direction from the start to the end, radians.
    double tickerAngle() const;

    // The band the ticks span: both ends moved by the height and by the offset across the line.
    platform::Rect generateHiddenBounds() const override;
    // Other graphics snap to the line, not to the ticks.
    platform::Ref<platform::BezierPath> bezPathForSnapping() const override { return bezPath(); }
    // Interval, height and offset follow the transform's lengths; then the line moves.
    void transformGraphic(const VLDAffineTrans& transform) override;
    void moveBoundsWithVector(platform::Point vector) override;

    bool acceptsConvertToFilledShape() const override { return false; }
    double loadTangentCheckAngle(double*, VLDBezSegment*, platform::Point, std::int64_t,
                                 platform::Point) const override {
        return 0;
    }
    bool acceptsTangentSnapRefine() const override { return false; }
    bool acceptsExtendOrTrim() const override { return false; }
    bool acceptsFilletWeld() const override { return false; }
    bool acceptsCrossOver() const override { return false; }
    bool acceptsRotationTransform() const override { return false; }
    std::string_view conversionClassForRotation() const override;
    bool acceptsScalingTransform() const override { return true; }
    // Text does not flow around a ticker.
    platform::Ref<platform::BezierPath> flowAroundPathFilled(bool* filled) const override;

    // Handles: knob numbers after the line's own.
    std::int64_t heightKnob() const { return VLDLine::maxKnobIndex() + 1; }
    std::int64_t offsetKnob() const { return VLDLine::maxKnobIndex() + 2; }
    std::int64_t phaseKnob() const { return VLDLine::maxKnobIndex() + 3; }
    std::int64_t intervalKnob() const { return VLDLine::maxKnobIndex() + 4; }
    // One more than the ticker uses: the pattern ticker's handle follows.
    std::int64_t maxKnobIndex() const override { return VLDLine::maxKnobIndex() + 5; }
    platform::Point heightKnobPoint() const;
    platform::Point offsetKnobPoint() const;
    platform::Point phaseKnobPoint() const;
    platform::Point intervalKnobPoint() const;
    struct HandleTips {
        platform::Point height, offset, phase, interval;
    };
    HandleTips handleTips(double halfWidth) const;
    platform::Rect generateSelectedBounds() const override;
    // A selected one is reached on its handles too, which lie outside what it draws.
    platform::Rect selectionBounds() const override {
        return selected() ? selectedBounds() : VLDLine::selectionBounds();
    }
    // The hit rect of a ticker knob as the selected bounds last wrote it; zero for other knobs.
    platform::Rect handleRect(std::int64_t knob) const;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    platform::Point pointForKnob(std::int64_t knob) const override;
    // A press on a selected ticker's handle reaches it, however far from the line.
    bool graphicIsUnderPoint(platform::Point point) const override;
    // The line's hit test; a selected ticker also within tolerance of one of its handles.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void resizeHeight(platform::Point* vector, std::uint64_t modifierFlags);
    void resizeOffset(platform::Point* vector, std::uint64_t modifierFlags);
    void resizePhase(platform::Point* vector);
    void resizeInterval(platform::Point* vector, double halfWidth);

    // The path of the line.
    VLDOutlineFigure outlineFigure() const override;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDTicker>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    double interval = 72;
    double height = 12;
    double offset = 0;
    double phase = 0;
    double orient = 0;
    mutable platform::Rect heightRect, intervalRect, offsetRect, phaseRect;
};
