#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/View.h"

#include <string>
#include <vector>

class VLDBoundsAnalysis;
class VLDPagesSpec;
class VLDPrintInfo;
class VLDScale;
class VLDUnits;
namespace platform {
class BezierPath;
class Event;
} // namespace platform

// One text the preview writes: its lower-left corner in view coordinates and its laid-out size.
struct DXFAnalysisLabel {
    std::string text;
    platform::Point origin;
    platform::Size size;
};

// The density preview of the DXF analysis sheet: grey cells as bright as the graphics are dense, the
// drawing's extents in DXF units, and the translucent paper, one cell per page, which the user drags to
// choose what lands on the pages. Its references belong to the sheet and are valid while it runs. Not
// flipped: y grows upwards, so the drawing's row 0 (its smallest y) is drawn at the top.
class DXFAnalysisView : public platform::View {
public:
    // The margin around the preview, and below this display scale the paper has no size.
    static constexpr double kPreviewMargin = 50;
    static constexpr double kSmallestDisplayScale = 0.00000000001;

    explicit DXFAnalysisView(const platform::Rect& frame = {});
    ~DXFAnalysisView() override;

    void setBoundsAnalysis(VLDBoundsAnalysis* analysis) { boundsAnalysis = analysis; }
    void setDrawingScale(VLDScale* scale) { drawingScale = scale; }
    // Inches when null.
    void setDXFUnits(platform::Ref<VLDUnits> units);
    void setPrintInfo(VLDPrintInfo* info) { pInfo = info; }
    void setPagesSpec(VLDPagesSpec* spec) { pSpec = spec; }

    // How far the graphics move back so that the paper's corner becomes the drawing's: the enclosing
    // rectangle's origin, shifted by the paper's drag.
    platform::Point dxfShift() const;
    platform::Point dxfOriginOffset() const { return dxfOriginOffsetOnVLDDrawing; }
    double toDisplayScale() const { return toDisplayScl; }
    // The paper rectangle as last drawn, in view coordinates.
    const platform::Rect& fullDrawingRectangle() const { return paperRectangle; }

    // One page, and all pages, in drawing units (the page size times the drawing scale).
    platform::Size onePageSize() const;
    platform::Size drawingSize() const;
    // Where the density grid goes: the drawing and the paper fitted into the view less its margins.
    platform::Rect graphicsDensityRect() const;
    // The extents written around the density rectangle, and the paper's measures inside it.
    std::vector<DXFAnalysisLabel> dxfExtentLabels(const platform::Rect& density) const;
    std::vector<DXFAnalysisLabel> paperExtentLabels(const platform::Rect& paper) const;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;
    platform::Ref<const platform::Cursor> cursorForPoint(platform::Point point) const override;
    // Drags the paper until the mouse goes up; the mouse-up's own position is not applied.
    void dragPaperRectWithEvent(const platform::Event& event);

private:
    void drawBackground(platform::GraphicsContext& context);
    void drawGraphicsDensity(platform::GraphicsContext& context, const platform::Rect& density);
    void drawDXFExtentLables(platform::GraphicsContext& context, const platform::Rect& density);
    void drawVLDPaperExtent(platform::GraphicsContext& context, const platform::Rect& density);
    void vldPaperExtentLable(platform::GraphicsContext& context, const platform::Rect& paper);
    void strokeRect(platform::GraphicsContext& context, const platform::Rect& rect, double width,
                    const platform::Color& color);
    void fillRect(platform::GraphicsContext& context, const platform::Rect& rect,
                  const platform::Color& color);

    VLDBoundsAnalysis* boundsAnalysis = nullptr;
    VLDScale* drawingScale = nullptr;
    platform::Ref<VLDUnits> dxfUnits;
    VLDPrintInfo* pInfo = nullptr;
    VLDPagesSpec* pSpec = nullptr;
    // One path for every fill and stroke of a redraw.
    platform::Ref<platform::BezierPath> tmpPth;
    platform::Rect paperRectangle;
    platform::Point dxfOriginOffsetOnVLDDrawing;
    double toDisplayScl = 0;
    bool dragging = false;
};
