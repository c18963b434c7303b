#pragma once

#include "shapes/VLDRectangle.h"

#include "foundation/VLDStoredFields.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A rectangle filled with a honeycomb of hexagons of side r, turned by an angle, shifted by a phase (a
// fraction of the period 3r) and with every side lengthened or shortened by the extend fraction, laid out
// from the bottom-left corner. The lattice is stroked with the line attributes whether or not the outline
// draws. Four pointer handles (knobs 9 to 12) set radius, phase, angle and extend.
class VLDHexGrid : public VLDRectangle {
public:
    static constexpr std::string_view kClassName = "VLDHexGrid";
    static constexpr std::int64_t kRadiusHexGridKnob = 9;
    static constexpr std::int64_t kPhaseHexGridKnob = 10;
    static constexpr std::int64_t kAngleHexGridKnob = 11;
    static constexpr std::int64_t kExtendHexGridKnob = 12;

    VLDHexGrid();

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    platform::Ref<VLDGraphic> copy() const override;

    // Plain accessors: no clamping, no rebuild.
    double angleHexGrid() const { return angle; }
    void setAngleHexGrid(double value) { angle = value; }
    double radiusHexGrid() const { return radius; }
    void setRadiusHexGrid(double value) { radius = value; }
    double phaseHexGrid() const { return phase; }
    void setPhaseHexGrid(double value) { phase = value; }
    double extendHexGrid() const { return extend; }
    void setExtendHexGrid(double value) { extend = value; }
    const platform::BezierPath& hexGridPathForDrawing() const { return *latticePath; }

    // The lattice, then the outline.
    void bezCreateWithRect(const platform::Rect& rect) override;
    void didChange() override;
    void moveBoundsWithVector(platform::Point vector) override;
    // Uniform scaling only: r follows the scale.
    void transformGraphic(const VLDAffineTrans& transform) override;
    bool acceptsRotationTransform() const override { return false; }
    std::string_view conversionClassForRotation() const override;
    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return true; }

    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage) const override;
    // A knob of a selected grid, an opaque grid, contained text, a lattice finer than four hit distances,
    // a dash within the hit distance plus half the line, or the outline when it draws.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;

    // The radius starts at six half handles, then the rectangle's creation runs.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;

    bool acceptsBrush() const override { return false; }
    bool acceptsArrow() const override { return false; }
    bool acceptsConvertToFilledShape() const override { return false; }
    bool acceptsMarkCenter() const override { return false; }
    bool acceptsFillet() const override { return false; }
    bool acceptsCombine() const override { return false; }
    // Doubling would rebuild the outline as a plain polygon and drop the lattice, leaving nothing drawn.
    bool acceptsDoubleVertices() const override { return false; }
    bool acceptsConvertToClass(std::string_view className) const override;
    // Lines: one per dash (and the border when the outline draws); nothing, the line itself, or one Fixed
    // group of them all.
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;

    // Handles.
    struct HandleTips {
        platform::Point radius, phase, angle, extend;
        // The phase handle's hit rect sits at the corner while the phase is nearly 0.
        platform::Point phaseHit;
        double phaseAngle, extendAngle;
    };
    HandleTips handleTips(double halfWidth) const;
    std::int64_t nKnobs() const override { return kExtendHexGridKnob; }
    std::int64_t maxKnobIndex() const override { return kExtendHexGridKnob; }
    platform::Rect generateSelectedBounds() const override;
    // A selected one is reached on its handles too, which lie outside what it draws.
    platform::Rect selectionBounds() const override {
        return selected() ? selectedBounds() : VLDRectangle::selectionBounds();
    }
    // The four hit rects as the selected bounds last wrote them.
    platform::Rect handleRect(std::int64_t knob) const;
    // The rectangle's own knobs win over the handles.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    platform::Point pointForKnob(std::int64_t knob) const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // The drags with the half handle width given; vector comes back as the handle's real move.
    void resizeRadius(platform::Point* vector, double halfWidth);
    void resizePhase(platform::Point* vector);
    void resizeExtend(platform::Point* vector, double halfWidth);
    void resizeAngle(platform::Point* vector, std::uint64_t modifierFlags);
    // After a resize through the rectangle's knobs: cells that no longer fit shrink.
    void cleanUpAfterResize(platform::Size old, double halfWidth);

    // The lattice the writers draw.
    platform::Ref<platform::BezierPath> gridLinesPath() const;

    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDHexGrid>> storedFields();

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;

private:
    // The style wrapped so that it keeps its line colour and width while the outline is off.
    void wrapStyleAcceptingLineStyle();
    void rebuildLattice(const platform::Rect& rect);

    double angle = 0;
    double radius = 20;
    double phase = 0;
    double extend = 0;
    platform::Ref<platform::BezierPath> latticePath;
    mutable platform::Rect radiusRect, phaseRect, angleRect, extendRect;
};
