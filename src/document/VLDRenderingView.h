#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/View.h"

#include <cstdint>
#include <vector>

class VLDDocument;
class VLDGraphic;
namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform

// The off-screen view that printing, PDF and EPS output draw: it holds the graphics to draw, draws them
// with their layers' colour modifications over the optional background and printed grids, mirrors pages
// when the print settings ask, and lays the canvas out in pages by the document's page layout. With page
// layers, each page layer's graphics are drawn over all geometric pages in turn, over the master graphics.
// Flipped like the drawing view. Main thread only.
class VLDRenderingView : public platform::View {
public:
    VLDRenderingView(const platform::Rect& frame, std::vector<platform::Ref<VLDGraphic>> masterLayerGraphics,
                     std::vector<std::vector<platform::Ref<VLDGraphic>>> pageLayerGraphics,
                     VLDDocument* document);
    VLDRenderingView(const platform::Rect& frame, std::vector<platform::Ref<VLDGraphic>> graphics,
                     VLDDocument* document);
    ~VLDRenderingView() override;

    bool isOpaque() const override { return false; }
    bool isFlipped() const override { return true; }

    // The master graphics, then the present page layer's (or the single list's).
    void drawGraphicsInRect(platform::GraphicsContext& context, const platform::Rect& rect);
    void drawRect(platform::GraphicsContext& context, const platform::Rect& rect) override;

    // Pages from 1: pages across times down, times the number of page layers when there are any.
    std::int64_t knowsPageRange();
    // The canvas rectangle of page (from 1); a page past the layout lies at the origin. Selects the page
    // layer the page belongs to.
    platform::Rect rectForPage(std::int64_t page);
    std::uint64_t currentLayer() const { return currLayer; }

private:
    bool hasPageLayers() const { return !pageLayerGraphics.empty(); }
    void drawGraphic(platform::GraphicsContext& context, const VLDGraphic& graphic,
                     const platform::Rect& rect, bool markCenter) const;

    VLDDocument* graphicDocument;
    std::vector<platform::Ref<VLDGraphic>> graphics;
    std::vector<platform::Ref<VLDGraphic>> masterLayerGraphics;
    std::vector<std::vector<platform::Ref<VLDGraphic>>> pageLayerGraphics;
    platform::Ref<platform::BezierPath> renderingViewFillPath;
    std::uint64_t currLayer = 0;
    std::uint64_t geometricNPages = 0;
};
