#pragma once

#include "platform/AffineTransform.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <string>

class VLDDocumentView;
class VLDRulerStyle;
class VLDTapeCursorView;
class VLDTapeCursorWindow;
class VLDTapeView;
class VLDTickPattern;
namespace platform {
class BezierPath;
class GraphicsContext;
} // namespace platform

// The measuring tape of one Option-drag with the tape tool: a ruler band from the snapped start point to
// the snapped cursor, ticked and numbered in the drawing's units like the window's rulers, with a frozen
// copy of the cursor readout at the start and a statistics readout (length and angle, or with Control the
// x and y extents) at the end. The overlay draws it.
class VLDMeasuringTape : public platform::Object {
public:
    // The statistics readout's background.
    static const platform::Ref<const platform::Color>& statsColor();
    // The screen distance the tick interval is derived from.
    static constexpr double kBaseInterval = 120;

    VLDMeasuringTape(VLDDocumentView* graphicView, VLDTapeView* tapeView);
    ~VLDMeasuringTape() override;

    platform::Point startTape() const { return start; }
    void setStartTape(platform::Point point) { start = point; }
    platform::Point endTape() const { return end; }
    void setEndTape(platform::Point point) { end = point; }
    double measuringTapeHeight() const { return height; }
    void setMeasuringTapeHeight(double value) { height = value; }
    double measuringTapeLineWidth() const { return lineWidth; }
    void setMeasuringTapeLineWidth(double value) { lineWidth = value; }

    VLDTapeCursorWindow& startWindow() const { return *startCursorWindow; }
    VLDTapeCursorWindow& statsWindow() const { return *statsCursorWindow; }

    void updateStatsCursorWindowWithModifierFlags(std::uint64_t flags);
    void hideStatsCursorWindow();
    // Copies the cursor readout as the start readout, on the other side of the start point.
    void loadStartWithCursorWindow(const VLDTapeCursorWindow& window, const VLDTapeCursorView& view);

    platform::Rect graphicViewBounds() const;
    platform::Rect tapeViewBounds() const;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect);

    // Takes the band's look from the window's ruler style and its length from the visible diagonal, as
    // they are now; the band keeps them for the whole drag.
    void buildMeasuringTapeImage();
    void drawTicksFrom(double a, double b, const VLDTickPattern& pattern, platform::BezierPath& path) const;
    void drawTicksInRect(platform::GraphicsContext& context, const platform::Rect& rect,
                         const VLDRulerStyle& style, platform::BezierPath& path) const;
    // The band's length in band points; 0 until built.
    double bandLength() const { return diagonal; }

private:
    // Band to tape-view coordinates; also the outline.
    platform::AffineTransform fullTapeTransform(platform::Ref<platform::BezierPath>* outline) const;
    void drawBand(platform::GraphicsContext& context) const;

    platform::Point start;
    platform::Point end;
    VLDDocumentView* graphicView = nullptr;
    VLDTapeView* tapeView = nullptr;
    double height = 32;
    double lineWidth = 1;
    double diagonal = 0;
    const VLDRulerStyle* style = nullptr;
    platform::Ref<const platform::Color> bandBackground;
    platform::Ref<VLDTapeCursorWindow> startCursorWindow;
    platform::Ref<VLDTapeCursorWindow> statsCursorWindow;
};
