#pragma once

#include "model/VLDPivotInteractive.h"
#include "shapes/VLDPolygon.h"

#include "platform/AffineTransform.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A rectangle at an angle: centre, angle (radians), width and height, the graphic's truth. The outline is
// built in a local frame centred on the origin and placed by the master transform (a turn by the angle
// about the centre); the path is rebuilt from the four parameters by bezCreate, and the setters change
// nothing else. Subclasses draw another outline in the same rect (masterRotatedRectPath) and keep its
// knobs. A new one locks its centre, so it resizes about it.
class VLDRotatedRect : public VLDPolygon {
public:
    static constexpr std::string_view kClassName = "VLDRotatedRect";

    VLDRotatedRect();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // The creation cursor of arcs, centred on its image, whatever the modifier keys; null while the image
    // cannot be found.
    static platform::Ref<const platform::Cursor>
    creationCursorWithModifierFlags(platform::ModifierFlags flags);
    platform::Ref<VLDGraphic> copy() const override;
    // A sample of the class in bounds (140 by 75 for a zero width), inset by half the line width when the
    // line draws, turned by the class's default angle about the centre.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);
    static double defaultRotatedRectGraphicAngleDegrees() { return 30; }

    // Plain accessors; bezCreate afterwards rebuilds the outline.
    platform::Point centerRotatedRect() const { return center; }
    void setCenterRotatedRect(platform::Point value) { center = value; }
    double angleRotatedRect() const { return angle; }
    void setAngleRotatedRect(double value) { angle = value; }
    double widthRotatedRect() const { return width; }
    void setWidthRotatedRect(double value) { width = value; }
    double heightRotatedRect() const { return height; }
    void setHeightRotatedRect(double value) { height = value; }

    // The outline in the local frame, centred on the origin: the rect of width by height, corner 0 at
    // (-w/2, -h/2), corners 1 and 2 on the side the angle points to; reversed when the reversed flag is set.
    virtual platform::Ref<platform::BezierPath> masterRotatedRectPath() const;
    // The rect's corners in the drawing, whatever outline a subclass draws inside them. Always in the
    // unreversed order, so that the knobs keep their places on a reversed outline.
    platform::Ref<platform::BezierPath> handlePath() const;
    const platform::AffineTransform& masterRotatedRectTransform() const { return masterTransform; }
    // Rebuilds the path: the master outline turned by the angle and moved to the centre.
    void bezCreate() override;
    // The midpoint of the path's vertices index and index + 1.
    static platform::Point midPointAfterBezier(const platform::BezierPath& path, std::int64_t index);

    void moveBy(platform::Point vector) override;
    // Reads centre, angle, width and height back from the transformed corners, then rebuilds.
    void transformGraphic(const VLDAffineTrans& transform) override;

    // Rotation: the angle; setting it rebuilds the path.
    bool acceptsRotationAttribute() const override { return true; }
    double rotationRadians() const override { return angle; }
    // Rotated rectangles take the rotatable selection bar.
    std::optional<std::string> preferredTouchBar() const override {
        return std::string(VLDPivotInteractive::kTouchBarIdentifier);
    }
    void setRotationRadians(double radians) override;
    double orientationGraphic() const override { return angle; }
    platform::Point nativeCenterGraphic() const override { return center; }

    // Knobs: 1 to 8 on the corners and side middles of the rect in its own frame (1 at (-w/2, -h/2), 8
    // at (w/2, h/2)), and 9, the angle handle, on the width axis.
    std::uint64_t knobMask() const override;
    std::int64_t nKnobs() const override { return kAngleKnob; }
    std::int64_t maxKnobIndex() const override { return kAngleKnob; }
    platform::Point pointForKnob(std::int64_t knob) const override;
    // The knobs are tried in the order 1, 9, 2 to 8: the angle handle wins over the side middles.
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // The knob when its hit square holds point, else 0.
    std::int64_t checkKnob(std::int64_t knob, platform::Point point) const;
    // Corners move two parameters at once, so they are never edited as nodes.
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override;
    // One node for the first of knobs 9, 2, 5, 7 and 4 inside rect, unless nodes has one of this graphic.
    void selectNodes(std::vector<VLDNode>* nodes, const platform::Rect& rect) override;

    // The angle handle: how far from the centre it sits (0.375 of the width here), where, the span of the
    // arc drawn through it (0 for flat rects, at most 30) and its colour.
    virtual double angleHandlePointDistance() const;
    platform::Point angleHandlePoint() const;
    double angleHandleSpanDegrees() const;
    platform::Ref<const platform::Color> rotatedRectControlColor() const;
    void drawAngleHandleAtPoint(platform::GraphicsContext& context, platform::Point point) const;
    // Knobs 1 to 8 as plain handles, the angle handle with its arc, and the centre lock's mark.
    void drawHandlesInView(platform::GraphicsContext& context) const override;

    // Knob drags in the rect's own frame. Every new point is snapped first; Shift (0x20000) makes
    // corners square and turns the angle in 15-degree steps. A corner or side dragged past the opposite
    // one keeps the sizes positive and answers the mirrored knob, which the drag continues with. The
    // vector comes back as the move of the answered knob.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    std::int64_t resizeCornerKnob(std::int64_t knob, platform::Point vector, std::uint64_t modifierFlags);
    std::int64_t resizeEdgeKnob(std::int64_t knob, platform::Point vector);
    std::int64_t resizeAngleKnobWithVector(platform::Point* vector, std::uint64_t modifierFlags);

    // The readout while a knob is dragged: the width at knobs 2 and 7, the height at 4 and 5, the angle
    // in degrees at 9, else both sizes.
    std::int32_t prepareEditingCursorTapePoint(platform::Point point, TapeMarkInfo* markInfo) const override;

    // Creation with the mouse in two phases: a drag from the centre sets the angle and the width (Shift
    // in 15-degree steps), then the free mouse sets the height until the next click. False, so the view
    // drops the graphic, when the width shows 10 screen points or less.
    bool createWithEvent(const platform::Event& event, GraphicView& view) override;

    bool acceptsCenterLock() const override { return true; }
    bool acceptsRotationTransform() const override { return true; }
    // Scaling one axis alone would skew the rect: such a scale makes a path of it.
    bool acceptsScalingTransform() const override { return false; }
    bool acceptsUniformScalingTransform() const override { return true; }
    std::string_view conversionClassForScaling() const override { return kVLDBezierClassName; }
    // Flips and quarter turns change the angle about the same centre, in place; a gradient fill and an
    // image pattern flip with the graphic.
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return true; }
    bool flipRequiresSwap(std::int32_t) const override { return false; }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;

    // Outline answers (VLDRotatedRectOutline.cpp).
    bool isGraphicClosedBezier() const override { return true; }
    bool acceptsMarkCenter() const override { return true; }
    // Vertex edits would leave the rect: doubling makes a plain path, halving and dropping are refused.
    bool acceptsHalveVertices() const override { return false; }
    std::string_view classWithDoubleVertices() const override { return kVLDBezierClassName; }
    bool acceptsDropVertex(std::int64_t) const override { return false; }
    // The stroke as filled rects: with a mitred join and a fill, one a line wider in the line colour
    // under one a line narrower keeping the fill; otherwise the band between the two, its outer corners
    // rounded or cut as the join is, as one even-odd ring (no fill) or under the narrower rect (fill).
    void convertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>* shapes) override;
    // Besides the path conversions, to a rotated oval of the same centre, angle and size.
    bool acceptsConvertToClass(std::string_view className) const override;
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // The outline run the other way round: a copy with its arrow ends swapped when only one end has a
    // head, else this graphic itself.
    platform::Ref<VLDGraphic> reversePath() override;
    // The rect through knobs 1, 3, 8 and 6.
    void generateBezPathForRubberbandSelect() const override;

    // Snapping: the side middles and corners with the centre; lines along both axes and the four sides
    // (0 the height axis, 1 the width axis, 2 to 5 the sides from corner 0; any other index the height
    // axis); orientation along the width axis (1) or the height axis.
    std::size_t nSnappingPoints() const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPoints();
    }
    platform::Point snappingPointAtIndex(std::size_t index) const override {
        return VLDBezierSnapPoints(*this).midPointSnappingPointAtIndex(index, true);
    }
    double bestDistanceFromPoint(platform::Point p, platform::Point* found, const platform::Rect& watchBox,
                                 const VLDGraphic* callingGraphic) const override;
    std::size_t nSnappingLines() const override { return 6; }
    void snappingLineAtIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;
    std::int64_t orientSegments() const override { return 2; }
    bool loadOrientWithIndex(std::size_t index, platform::Point* a, platform::Point* b) const override;

    // The tape: a side middle or the centre first, then the outline, then the angle handle, which reads
    // out the width, height and angle.
    void tapePoint(TapeQuery& query) const override;

    // Reports: the centre (550, 551), area (552), perimeter (553) and angle (554 degrees, 555 radians).
    bool supportsDimensionReport(std::int32_t code) const override;
    std::vector<VLDPathReportValue> dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                std::int32_t resolution) const override;

    // A rect figure at corner 0 turned back by the angle, put in place by its turn; the path where
    // arrowheads, an image pattern, a gradient or dashes on a reversed outline need it.
    VLDOutlineFigure outlineFigure() const override;

    // Centre, angle (in degrees), width and height under their own keys besides the path.
    platform::PlistValue propertyListRepresentation() const override;
    // The parameters are read back from the stored path first (lists written before the keys were), then
    // from the keys that are present; a damaged one keeps what the path gave, or the nearest legal value.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDRotatedRect>> storedFields();

    // The knob of the angle handle.
    static constexpr std::int64_t kAngleKnob = 9;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // Centre, angle and size from the first three corners of a rect outline; false (nothing changed) for
    // a path of fewer than three vertices.
    bool loadParametersFromCorners(const platform::BezierPath& corners);
    // The parameters read back from a stored path without their keys; false when it has too few vertices.
    virtual bool loadParametersFromPath(const platform::BezierPath& path);
    // Sets a new graphic to bounds as defaultGraphicWithBounds says, at angleDegrees.
    static void loadDefaultGraphic(VLDRotatedRect& sample, const platform::Rect& bounds, double angleDegrees);
    // The outline search the tape starts from; subclasses with a curve search it their own way.
    virtual void rotatedRectPathTapePoint(TapeQuery& query) const { bezPathTapePoint(query); }
    // A rebuilt copy grown by delta in width and height, for the filled outlines.
    platform::Ref<VLDRotatedRect> resizedRotatedRect(double delta) const;

private:
    // The master transform for the current centre and angle.
    void placeMasterTransform();
    // A local offset of the rect's frame placed in the drawing.
    platform::Point placedPoint(platform::Point local) const;
    // A drawing point in the rect's own frame, relative to origin.
    platform::Point localVector(platform::Point point, platform::Point origin) const;
    platform::Point snappedPoint(platform::Point point);
    platform::Point center;
    double angle = 0;
    double width = 0;
    double height = 0;
    platform::AffineTransform masterTransform;
};
