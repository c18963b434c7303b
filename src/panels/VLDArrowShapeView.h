#pragma once

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/DraggingSession.h"
#include "platform/Object.h"
#include "platform/View.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class VLDArrowPanel;
namespace platform {
class Color;
class Image;
class Menu;
} // namespace platform

// The editor of one shape tab of the arrows panel: draws the tab's shape fitted into the view with
// handles on its vertices and control points, and the reference point with two edge handles. Drags of
// the handles, drops, pastes and the context menu hand their result to the panel, which applies it with
// undo and redisplays the views; the view keeps no model data. Not flipped: y grows upward. The start
// and end tabs use this class; the along and custom tabs their subclasses. Main thread only.
class VLDArrowShapeView : public platform::View {
public:
    using Data = std::vector<std::uint8_t>;
    static constexpr std::string_view kBezierPathDragType = "com.tobrenn.dragndrop.bezierpath";
    // The frame: an outline 4 inside the bounds, an inner frame 10 inside, the shape 5 inside that.
    static constexpr double kBorderWidth = 10;
    static constexpr double kOutBorderWidth = 4;
    static constexpr double kShapeInset = 5;
    static constexpr double kHandleSide = 6;
    // Drag steps count only this far inside the shape rectangle, so a handle stays grabbable.
    static constexpr double kTrackInset = 2;
    // A drag-out starts past this distance from the press.
    static constexpr double kDragSlop = 5;
    // Fitting: an extent this small is not scaled up; a scale this small is not divided by.
    static constexpr double kMinFitExtent = 0.001;
    static constexpr double kMinFitScale = 0.0001;
    // Dropped or pasted paths beyond this many elements are refused whole: no editor shows them.
    static constexpr int kMaxTransferredPathElements = 10000;

    explicit VLDArrowShapeView(const platform::Rect& frame);

    void setArrowPanel(VLDArrowPanel* panel) { arrowPanel = panel; }
    VLDArrowPanel* panel() const { return arrowPanel; }
    void setShapeViewTabViewIndex(std::int32_t index) { tabIndex = index; }
    std::int32_t shapeViewTabViewIndex() const { return tabIndex; }

    // The part of the bounds the frame and shape are drawn in.
    virtual platform::Rect arrowDrawRect() const { return bounds(); }
    platform::Rect outlineRect() const;
    platform::Rect innerBoundsClipRect() const;
    platform::Rect shapeRect() const;
    static platform::Rect handleRectAtPoint(platform::Point point);
    // How a shape with pathBounds is fitted into rect: scaled uniformly by the smaller of the two side
    // ratios (a side of no extent counts 1), then moved so its right edge and vertical middle meet rect's.
    struct Fit {
        platform::AffineTransform scale, translate;
    };
    static Fit fitShapeBounds(const platform::Rect& pathBounds, const platform::Rect& rect);
    // A picture of size with the path fitted in (by its control-point bounds or its bounds) and filled.
    static platform::Ref<platform::Image> fittedShapeImage(const platform::BezierPath& path,
                                                           platform::Size size, const platform::Color& fill,
                                                           bool byControlPoints);

    // The tab's shape path (the custom path on the custom tab) and reference vector.
    platform::Ref<const platform::BezierPath> ourShapePath() const;
    platform::Point ourReferenceVector() const;
    // The shape as last fitted, in view coordinates.
    const platform::Ref<platform::BezierPath>& currentPathOnView() const { return pathOnView; }
    double fitScale() const { return scaleTransform.transformStruct().m11; }
    platform::Rect xRefHandleRect() const { return refHandleX; }
    platform::Rect yRefHandleRect() const { return refHandleY; }

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;
    // A new menu each time: copy, paste, the turns (not on the custom tab), the standard forms, and on the
    // custom tab "Clear History" while there is one.
    platform::Ref<platform::Menu> menuForEvent();
    // A secondary click opens the same menu.
    platform::Ref<platform::Menu> menuForEvent(const platform::Event& event) override;
    void callCopyArrowShape();
    void callPasteArrowShape();

    // The record of the drag type: an archive of {key: archive of the path}; none below two elements.
    static std::optional<Data> NSBezierDataForPath(const platform::BezierPath* path);
    // The path of such a record when it is acceptable: two or more elements, not past the cap, every
    // point finite; null otherwise.
    static platform::Ref<platform::BezierPath> pathWithBezierData(std::span<const std::uint8_t> data);
    // What a drop of data would do here; none for a drag from this very view.
    platform::DragOperation dragOperationForData(const Data* data, bool fromThisView) const;
    // A drop: the path, mirrored top to bottom with its right edge on x = 0, becomes the custom path.
    void concludeDragOperation(const Data& data);
    using platform::View::concludeDragOperation;

protected:
    struct Palette;
    const Palette& colors() const;
    // The two frame paths; subclasses cut notches.
    virtual platform::Ref<platform::BezierPath> outlinePath() const;
    virtual platform::Ref<platform::BezierPath> innerPath() const;
    virtual bool xRefHandleHitWithPoint(platform::Point point) const {
        return platform::pointInRect(point, refHandleX);
    }
    virtual bool yRefHandleHitWithPoint(platform::Point point) const {
        return platform::pointInRect(point, refHandleY);
    }
    virtual void drawViewReference(platform::GraphicsContext& context, const platform::BezierPath& shape);
    virtual bool offersTurns() const { return true; }
    virtual bool offersClearHistory() const { return false; }
    void borderDrawArrowShapeViewEnabled(platform::GraphicsContext& context, bool enabled);
    // Whether point is on a vertex or control handle of the shape as last fitted.
    bool handleHitAt(platform::Point point) const {
        int vertex = -1, control1 = -1, control2 = -1;
        return checkHandlesWithHit(point, &vertex, &control1, &control2);
    }
    // The drag-out of the path; false when the mouse went up before a drag started.
    bool trackMoveGraphicWithEvent(const platform::Event& event, platform::Point hit);

private:
    // Fits the path into the shape rectangle (frozen while a handle is dragged) and keeps the result.
    void fitShapePath(const platform::BezierPath& path);
    void drawArrowShapeHandles(platform::GraphicsContext& context);
    bool checkHandlesWithHit(platform::Point point, int* vertex, int* control1, int* control2) const;
    // Drag loops; each step hands the panel the result, then refits to what the panel made of it.
    void trackPathPoint(const platform::Event& event, int element, int pointIndex);
    void trackReference(const platform::Event& event, bool alongX);
    platform::Point pointInView(const platform::Event& event) const;

    VLDArrowPanel* arrowPanel = nullptr;
    std::int32_t tabIndex = 0;
    platform::AffineTransform scaleTransform;
    platform::AffineTransform translateTransform;
    platform::Ref<platform::BezierPath> pathOnView;
    std::int64_t editingControlVertex = -1;
    bool editingPath = false;
    platform::Rect refHandleX, refHandleY;
};
