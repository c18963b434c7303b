#pragma once

#include "platform/View.h"

class VLDPInfoPanel;
class VLDPrintInfo;

// The page setup panel's preview: the paper, the printable page inside its margins and the part of the
// inspected drawing that falls on the preview page, all at one scale so that papers compare by size.
class VLDPageView : public platform::View {
public:
    // The share of the view a large paper fills.
    static constexpr double kFillFraction = 0.9;
    // The paper's distance from the view's left and top edges.
    static constexpr double kPaperOffset = 10;
    // Papers with a side this small or smaller are drawn at the common scale without fitting.
    static constexpr double kTinyPaperSide = 10;
    // The view's shorter side over this gives the common scale every paper is drawn at when it fits.
    static constexpr double kCommonScaleDivisor = 1250;

    explicit VLDPageView(const platform::Rect& frame);

    // The panel whose settings and drawing are shown; not owned.
    void setVLDPInfoPanelController(VLDPInfoPanel* panel) { controller = panel; }
    // The settings shown; null without a panel.
    VLDPrintInfo* pageViewPrintInfo() const;

    // Preview points per paper point.
    double pageViewScaleWithPaperSize(platform::Size paper) const;
    // The paper turned to the orientation, and the page inside its margins, in the view.
    platform::Rect paperRect() const;
    platform::Rect pageRect() const;

    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    void drawDocumentPage(platform::GraphicsContext& context, const platform::Rect& page);

    VLDPInfoPanel* controller = nullptr;
};
