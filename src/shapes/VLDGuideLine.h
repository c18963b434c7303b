#pragma once

#include "shapes/VLDLine.h"

#include <cstdint>
#include <string>
#include <string_view>

// A construction line that graphics snap to: a line without arrows, fills, shadows, annotations,
// dimensions, locks or vertex edits, drawn a quarter of a half handle wide in the theme's guide colour
// whatever the zoom. Guides live on the document's guides layer, which adding one makes. The rulers make
// the vertical and horizontal guides below; a plain guide line neither snaps nor takes a position.
class VLDGuideLine : public VLDLine {
public:
    static constexpr std::string_view kClassName = "VLDGuideLine";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // Width 0.5 in the theme's "Guides" colour of a main window, line on, fill off, butt caps.
    static platform::Ref<const VLDGraphicStyle> guideLineStyle();
    // A guide from start to end with the guide style and the factory arrow.
    static platform::Ref<VLDGuideLine> defaultLine(platform::Point start, platform::Point end);

    bool isGuideLine() const override { return true; }
    // Stroked only, at a width that follows the window's handle size, never thinner than the window's
    // thinnest line.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    // The position across the guide's direction; nothing for a plain guide line.
    virtual void setPosition(double position);
    // The point fromPoint + vector snapped to the ruler's ticks (spacing apart from origin), vector
    // rewritten to reach it; a plain guide line answers the zero point and leaves vector alone.
    virtual platform::Point snapVectorPointer(platform::Point* vector, platform::Point fromPoint,
                                              platform::Point origin, double spacing);

    // Capabilities
    bool acceptsConvertToFilledShape() const override { return false; }
    bool acceptsExtendOrTrim() const override { return false; }
    double loadTangentCheckAngle(double*, VLDBezSegment*, platform::Point, std::int64_t,
                                 platform::Point) const override {
        return 0;
    }
    bool acceptsShadow() const override { return false; }
    bool acceptsKnife() const override { return false; }
    bool hasLastTickledVertex() const override { return false; }
    bool acceptsTextInsert() const override { return false; }
    bool acceptsTextAttach() const override { return false; }
    bool acceptsReversePath() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }
    bool acceptsDoubleVertices() const override { return false; }
    bool acceptsMultiSegmentCreate() const override { return false; }
    bool acceptsGradientFill() const override { return false; }
    bool acceptsDimension() const override { return false; }
    bool acceptsRotationTransform() const override { return false; }
    // A rotated guide becomes a plain line.
    std::string_view conversionClassForRotation() const override { return VLDLine::kClassName; }
    bool acceptsCenterLock() const override { return false; }
    bool acceptsLengthLock() const override { return false; }
    bool acceptsCombine() const override { return false; }
    bool acceptsAngleLock() const override { return false; }
    bool acceptsTransfer() const override { return true; }
    bool acceptsCrossOver() const override { return false; }
    bool acceptsHalveVertices() const override { return false; }
    bool acceptsArrow() const override { return false; }
    bool acceptsBrush() const override { return false; }
    bool acceptsArrowForm(std::int32_t) const override { return false; }
    bool acceptsAnnotation() const override { return false; }
    bool hasContent(std::int32_t) const override { return false; }
    std::int32_t primaryContentMetric() const override { return kContentMetricNone; }
    double metricForContent(std::int32_t) const override { return 0; }
    bool acceptsSelectAllSelect() const override { return true; }
    bool acceptsRubberbandSelect() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The guide style and the factory arrow on a guide from start to end.
    static void loadGuide(VLDGuideLine& guide, platform::Point start, platform::Point end);
    // The window's half handle width, the unit of a guide's drawn width and marker.
    double halfHandle() const { return graphicHalfHandleWidth(); }
};

// A guide that reaches across the whole drawing view along one axis and moves only across it: the
// vertical guide keeps one x, the horizontal guide one y. Whenever its path or bounds are asked for,
// its length is rewritten to the view's extent, so only the position is meaningful. It shows a small
// marker at the edge of what is visible, and on a layer that is not active only the marker picks it up.
class VLDAxisGuide : public VLDGuideLine {
public:
    void moveBoundsWithVector(platform::Point vector) override;
    void moveBy(platform::Point vector) override;
    // The caller's vector loses its component along the guide first.
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override;
    void bezMovePointAtIndex(std::int64_t index, platform::Point* vector,
                             std::uint64_t modifierFlags) override;
    // Only the position of point is taken, for a move or a line element.
    void movePointAtIndex(std::int64_t index, platform::Point point) override;
    void setPosition(double position) override;
    platform::Rect generateHiddenBounds() const override;
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override;
    // The marker: filled, or outlined while the guide is locked against moving.
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    // On the active layer the inherited bounds; elsewhere the marker's region only.
    platform::Rect selectionBounds() const override;
    // Rounds the position to the nearest tick, halves away from the origin; a spacing of 0.001 or less
    // does not round.
    platform::Point snapVectorPointer(platform::Point* vector, platform::Point fromPoint,
                                      platform::Point origin, double spacing) override;

    // Whether the guide is vertical (its position an x) rather than horizontal.
    virtual bool isVertical() const = 0;
    // The position: x of the first point for a vertical guide, y for a horizontal one.
    double position() const;

private:
    // vector without its component along the guide.
    platform::Point acrossOnly(platform::Point vector) const;
    // The point at position across the guide and along along it.
    platform::Point pointAt(double position, double along) const;
    // The view's bounds; the zero rect without a view.
    platform::Rect viewBounds() const;
    // The origin of the visible part of the view; the zero point without a view.
    platform::Point visibleOrigin() const;
    // Rewrites both points to reach across the view at the current position.
    void spanView() const;
};

class VLDVerticalGuide : public VLDAxisGuide {
public:
    static constexpr std::string_view kClassName = "VLDVerticalGuide";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDVerticalGuide> defaultLine(platform::Point start, platform::Point end);
    bool isVertical() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

class VLDHorizontalGuide : public VLDAxisGuide {
public:
    static constexpr std::string_view kClassName = "VLDHorizontalGuide";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    static platform::Ref<VLDHorizontalGuide> defaultLine(platform::Point start, platform::Point end);
    bool isVertical() const override { return false; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The tick spacing a dragged guide rounds to, for the snap engine to hand to snapVectorPointer: the
// rulers' major spacing while Shift is held, otherwise that times the ruler style's minor-grid spacing.
double guideSnapSpacing(double majorSpacing, double minorGridSpacing, std::uint64_t modifierFlags);
