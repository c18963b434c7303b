#pragma once

#include "shapes/VLDRectangle.h"

#include "foundation/VLDStoredFields.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A rectangle filled with horizontal and vertical grid lines, each family spaced by its own interval and
// shifted by its own phase (a fraction of the interval), laid out from the bottom-left corner. The lines
// are stroked with the line attributes whether or not the outline draws. Five pointer handles (knobs 9 to
// 13) set the intervals and phases.
class VLDGridRect : public VLDRectangle {
public:
    static constexpr std::string_view kClassName = "VLDGridRect";
    static constexpr std::int64_t kHIntervalKnob = 9;
    static constexpr std::int64_t kVIntervalKnob = 10;
    static constexpr std::int64_t kHPhaseKnob = 11;
    static constexpr std::int64_t kVPhaseKnob = 12;
    static constexpr std::int64_t kCombinedIntervalKnob = 13;
    // At most this many lines per direction: finer grids spread them over the side.
    static constexpr int kMaxLinesPerDirection = 2000;

    // The default style with line and fill off, so a new grid shows only its lines.
    VLDGridRect();

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    // Plain accessors: no clamping, no rebuild.
    bool hasHorizontalGrid() const { return horizontalOn; }
    void setHasHorizontalGrid(bool on) { horizontalOn = on; }
    bool hasVerticalGrid() const { return verticalOn; }
    void setHasVerticalGrid(bool on) { verticalOn = on; }
    double hPhaseGrid() const { return hPhase; }
    void setHPhaseGrid(double value) { hPhase = value; }
    double hIntervalGrid() const { return hInterval; }
    void setHIntervalGrid(double value) { hInterval = value; }
    double vPhaseGrid() const { return vPhase; }
    void setVPhaseGrid(double value) { vPhase = value; }
    double vIntervalGrid() const { return vInterval; }
    void setVIntervalGrid(double value) { vInterval = value; }
    const platform::BezierPath& hGridPathForDrawing() const { return *hGridPath; }
    const platform::BezierPath& vGridPathForDrawing() const { return *vGridPath; }

    void bezCreateVGridWithRect(const platform::Rect& rect);
    void bezCreateHGridWithRect(const platform::Rect& rect);
    // Both grids, then the outline.
    void bezCreateWithRect(const platform::Rect& rect) override;
    void didChange() override;
    void moveBoundsWithVector(platform::Point vector) override;
    // Scaling only: the intervals scale with the rect, the phases stay.
    void transformGraphic(const VLDAffineTrans& transform) override;
    bool acceptsRotationTransform() const override { return false; }
    std::string_view conversionClassForRotation() const override;

    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage) const override;
    // A knob of a selected grid, an opaque grid, contained text, or the lattice of lines within the hit
    // distance plus half the line; the outline is not tested.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;

    // Both intervals start at six half handles, then the rectangle's creation runs.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;

    bool acceptsConvertToFilledShape() const override { return false; }
    bool acceptsMarkCenter() const override { return false; }
    bool acceptsFillet() const override { return false; }
    bool acceptsCombine() const override { return false; }
    // Doubling would rebuild the outline as a plain polygon and drop the lattice, leaving nothing drawn.
    bool acceptsDoubleVertices() const override { return false; }
    bool acceptsConvertToClass(std::string_view className) const override;
    // Lines: nothing for no line, the line itself for one, else one Fixed group of them all.
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;

    // Handles.
    struct HandleTips {
        platform::Point hInterval, vInterval, hPhase, vPhase, combined;
    };
    HandleTips handleTips(double halfWidth) const;
    std::int64_t nKnobs() const override { return kCombinedIntervalKnob; }
    std::int64_t maxKnobIndex() const override { return kCombinedIntervalKnob; }
    platform::Rect generateSelectedBounds() const override;
    // A selected one is reached on its handles too, which lie outside what it draws.
    platform::Rect selectionBounds() const override {
        return selected() ? selectedBounds() : VLDRectangle::selectionBounds();
    }
    // The five hit rects as the selected bounds last wrote them (combined zero unless both are on).
    platform::Rect handleRect(std::int64_t knob) const;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    platform::Point pointForKnob(std::int64_t knob) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // The drags with the half handle width given; vector comes back as the handle's real move.
    void resizeHInterval(platform::Point* vector, double halfWidth);
    void resizeVInterval(platform::Point* vector, double halfWidth);
    void resizeHPhase(platform::Point* vector);
    void resizeVPhase(platform::Point* vector);
    void resizeCombinedInterval(platform::Point* vector, double halfWidth);
    // After a resize through the rectangle's knobs: keeps the handles inside a shrunken rect.
    void cleanUpAfterResize(platform::Size old, double halfWidth);

    // The horizontal lines joined with the vertical ones; empty when both are off.
    platform::Ref<platform::BezierPath> gridLinesPath() const;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDGridRect>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // The style wrapped so that it keeps its line colour and width while the outline is off.
    void wrapStyleAcceptingLineStyle();
    double halfHandleWidthForGrid() const;

    bool horizontalOn = true;
    double hPhase = 0;
    double hInterval = 36;
    bool verticalOn = true;
    double vPhase = 0;
    double vInterval = 36;
    platform::Ref<platform::BezierPath> hGridPath;
    platform::Ref<platform::BezierPath> vGridPath;
    mutable platform::Rect hIntervalRect, vIntervalRect, hPhaseRect, vPhaseRect, combinedRect;
};
