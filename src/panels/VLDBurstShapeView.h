#pragma once

#include "platform/DraggingSession.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"
#include "platform/View.h"

#include <string_view>

class VLDGradientFill;
class VLDGradientFillPanel;
class VLDGraphic;
namespace platform {
class BezierPath;
class Color;
class Event;
class GraphicsContext;
} // namespace platform

// The burst editor of the gradient fill panel's geometry tab: a framed box standing for the graphic's
// bounds, with the burst rectangle of the panel's gradient and its shape inside. The rectangle is dragged
// and resized with the mouse (one undo step per drag), and a path dragged onto the box from a drawing
// joins the stored burst shapes. Drawn enabled only for the burst types. Main thread only.
class VLDBurstShapeView : public platform::View {
public:
    // Graphics arrive as the program's copy data; the plain graphic type is offered by drawings too but
    // carries nothing this view reads.
    static constexpr std::string_view kCopyDragType = "com.tobrenn.velonmar.copy";
    static constexpr std::string_view kGraphicDragType = "com.tobrenn.velonmar.graphic";
    // The frame around the box, and the side of the resize box in the rectangle's lower right corner.
    static constexpr double kBorderWidth = 8;
    static constexpr double kResizeRectWidth = 8;
    // A symmetry this close to none or a full turn draws the shape unrotated.
    static constexpr double kUnrotatedTolerance = 0.001;
    // The share of the burst rectangle the shape is drawn at: an oval reaches its rim sooner.
    static constexpr double kOvalShapeScale = 0.5;
    static constexpr double kShapeScale = 0.7;

    explicit VLDBurstShapeView(const platform::Rect& frame);

    bool isFlipped() const override { return true; }
    // The panel whose gradient is shown and changed (not owned); null detaches.
    void setGradientFillPanel(VLDGradientFillPanel* panel) { host = panel; }
    VLDGradientFillPanel* gradientFillPanel() const { return host; }

    // The bounds inset by the border: the area the burst rectangle's fractions refer to.
    platform::Rect boundingViewRect() const;
    platform::Rect refRectFromFractRect(const platform::Rect& fractions) const;
    platform::Rect fractRectFromRefRect(const platform::Rect& rect) const;
    // The rectangle and resize box as last drawn; mouse presses are tested against them.
    const platform::Rect& drawnBurstRect() const { return refRectBurstView; }
    const platform::Rect& drawnResizeRect() const { return resizeRectBurstView; }

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    // A press in the resize box resizes the rectangle, elsewhere in it moves it; only for burst types.
    void mouseDown(const platform::Event& event) override;

    // The first graphic of copy data (a typed archive stream of a drawing's "GraphicsList", with its
    // "ArchiveMatchStore"); null for anything else.
    static platform::Ref<VLDGraphic> leadGraphicFromCopyData(const platform::PlistData& data);
    // A path graphic that is not exactly a rectangle, oval or rounded rectangle: those are the fixed
    // burst shapes already.
    static bool canDropBurstGraphic(const VLDGraphic* graphic);
    // Copy for copy data whose lead graphic can be dropped, from another view, by a source that allows
    // copying; none otherwise.
    platform::DragOperation dragOperationForData(const platform::PlistData* data, bool fromThisView,
                                                 bool sourceAllowsCopy) const;
    // The drop: the lead graphic joins the panel's stored shapes; no gradient changes.
    void concludeDragOperation(const platform::PlistData& data);
    using platform::View::concludeDragOperation;

private:
    struct Colors {
        platform::Ref<const platform::Color> refStroke, refFill, resizeFill, resizeStroke, outlineFill,
            outlineStroke, innerFill, innerStroke, disabledOutlineFill, disabledOutlineStroke,
            disabledInnerFill, disabledInnerStroke, pathStroke, pathFill;
    };
    static const Colors& colors();

    const VLDGradientFill* shownGradient() const;
    void borderDrawBurstViewDisabled(platform::GraphicsContext& context, bool disabled) const;
    platform::Rect drawBurstRefRect(platform::GraphicsContext& context, const platform::Rect& fractions);
    void drawResizeBurstRect(platform::GraphicsContext& context, const platform::Rect& rect);
    void drawBurstPathWithGradientFill(platform::GraphicsContext& context,
                                       const VLDGradientFill& gradient) const;
    platform::Point pointInView(const platform::Event& event) const;
    // Follows the mouse until it is released: the rectangle moves (or, with resize, changes size) by the
    // mouse's travel; the panel refreshes after every event. One undo step for the whole drag.
    void trackRefRect(const platform::Event& event, bool resize);

    VLDGradientFillPanel* host = nullptr;
    platform::Rect refRectBurstView{};
    platform::Rect resizeRectBurstView{};
};
