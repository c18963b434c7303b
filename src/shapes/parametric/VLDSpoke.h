#pragma once

#include "shapes/VLDEquilateralPolygon.h"

#include <string>
#include <string_view>
#include <vector>

// n separate strokes radiating from the centre like the spokes of a wheel: spoke i runs from the inside
// radius to the outer radius at the angle of apex i, and starts at the centre when the inside radius is 0.
// The outline is n open segments, so the shape carries a stroke rather than a fill. Knob 9 + i is the
// outer end of spoke i, knob 9 + n + i its inner end (one centre handle, knob 9 + n, while r is 0).
class VLDSpoke : public VLDEquilateralPolygon {
public:
    static constexpr std::string_view kClassName = "VLDSpoke";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds) {
        return defaultGraphicOfClassWithBounds(kClassName, bounds);
    }

    // The centre for a radius of 0 or less, else the point at that radius on spoke i (i taken modulo n).
    platform::Point spokePoint(std::int64_t i, double radius) const;
    platform::Point insideSpokePoint(std::int64_t i) const { return spokePoint(i, insideRadiusStellate()); }
    platform::Point outsideSpokePoint(std::int64_t i) const { return spokePoint(i, radiusStellate()); }
    // One sector, 2π/n; 0 without sides.
    double spokeSector() const;

    // A move to the inside point and a line to the outside point per spoke; never closed or reversed.
    void bezCreate() override;

    // The ends, and the two controls of the kinds that have them.
    std::int64_t nKnobs() const override { return 2 * sidesStellate() + (spokeControlCount() > 0 ? 2 : 0); }
    platform::Point pointForKnob(std::int64_t knob) const override;
    // The controls first, then the outer ends; then the centre while r is 0, else the last inner end hit.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The knob when point lies in the hit square of its point; 0 otherwise.
    std::int64_t checkKnob(std::int64_t knob, platform::Point point) const;
    // The controls of the bent and widened kinds follow the ends; 2n + 9 is not used.
    std::int64_t control1Knob() const { return 2 * sidesStellate() + 10; }
    std::int64_t control2Knob() const { return 2 * sidesStellate() + 11; }
    // Where the controls are shown and how a drag of a handle by vector sets the kind's numbers; the
    // plain spoke has none.
    virtual platform::Point control1HandlePoint() const { return centerStellate(); }
    virtual platform::Point control2HandlePoint() const { return centerStellate(); }
    virtual void positionControl1KnobByVector(platform::Point) {}
    virtual void positionControl2KnobByVector(platform::Point) {}
    // Drags a control and rebuilds; the vector comes back as the handle's move. Modifiers are unused.
    void resizeControl1KnobByVector(platform::Point* vector, std::uint64_t modifierFlags) {
        resizeSpokeControlKnob(1, vector, modifierFlags);
    }
    void resizeControl2KnobByVector(platform::Point* vector, std::uint64_t modifierFlags) {
        resizeSpokeControlKnob(2, vector, modifierFlags);
    }
    // An outer end sets R (at least r plus a handle width), an inner end r (0 within a handle width of the
    // centre, at most R less a handle width). Unless Control is held the start angle follows the pointer
    // (Shift in 15-degree steps); an inner end that close to the centre never turns the shape.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // With the controls' handles.
    platform::Rect generateSelectedBounds() const override;

    // The centre is one more guide point after the spoke ends.
    std::int64_t guidelinePoints() const override;
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t index) const override;

    // Lines, one path, curves, the polygon, the star and the circle of the same size; the receiver's own
    // class gives nothing.
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    virtual std::vector<platform::Ref<VLDGraphic>> chopSpokesToLines() const;
    virtual std::vector<platform::Ref<VLDGraphic>> convertSpokesToPath() const;
    virtual std::vector<platform::Ref<VLDGraphic>> chopSpokesToBezier() const;
    std::vector<platform::Ref<VLDGraphic>> convertSpokesToPolygon() const;
    std::vector<platform::Ref<VLDGraphic>> convertSpokesToStar() const;
    std::vector<platform::Ref<VLDGraphic>> convertSpokesToCircle() const;

    // Always the path: the spokes are separate segments.
    VLDOutlineFigure outlineFigure() const override { return pathFigure(); }
    bool acceptsInsideRadius() const override { return true; }
    bool acceptsFillet() const override { return false; }
    bool acceptsTextInsert() const override { return false; }
    bool acceptsCombine() const override { return false; }
    bool acceptsConvertToFilledShape() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The controls a kind adds: 0 here, 2 in the bent and widened kinds.
    virtual int spokeControlCount() const { return 0; }
    platform::Point spokeControlHandlePoint(int control) const {
        return control == 1 ? control1HandlePoint() : control2HandlePoint();
    }
    // The control knob moves, 0 for none.
    int spokeControlOfKnob(std::int64_t knob) const;
    void resizeSpokeControlKnob(int control, platform::Point* vector, std::uint64_t modifierFlags);
    // The stored segments are no polygon to read the numbers back from.
    bool loadParametersFromPath(const platform::BezierPath&) override { return false; }
    // The handle width the knob clamps keep between the ends: a whole handle.
    double spokeHandleWidth() const { return 2 * graphicHalfHandleWidth(); }
    // The start angle that puts spoke i of knob under the direction of point, in 15-degree steps with
    // Shift.
    double spokeStartAngleForPoint(std::int64_t i, platform::Point point, std::uint64_t modifierFlags) const;
    // A new graphic of className with this one's attributes and the given path.
    platform::Ref<VLDBezier> spokeCopyWithPath(std::string_view className,
                                               platform::Ref<platform::BezierPath> path) const;
};
