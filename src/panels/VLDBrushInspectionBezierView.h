#pragma once

#include "attributes/VLDGraphicStyle.h"
#include "panels/VLDBrushBezierView.h"

#include "platform/Event.h"

#include <cstdint>
#include <optional>

class VLDBrush;


// The large view of the brushes panel: the artwork of the brush being edited, painted as along a path,
// over a spine showing the direction of travel, with the marks that set positions in it: the two guides
// of "Stretch Between", the phase of the repeat brushes and the start, end and vertical scale of "Cycle".
// Dragging a mark hands each new value to the panel (which clamps it and applies it with undo); a press
// elsewhere drags the artwork out. Main thread only.
class VLDBrushInspectionBezierView : public VLDBrushBezierView {
public:
    static constexpr double kWorkBorder = 8;

    explicit VLDBrushInspectionBezierView(const platform::Rect& frame);

    void addBrushPlaceholderPath(const platform::Ref<const VLDBrushPaths>& set) override { shown = set; }
    platform::Ref<const VLDBrushPaths> returnBrushPlaceholderPath() const override { return shown; }

    // Shows the brush's artwork with its marks: the guides of "Stretch Between", the phase of the repeat
    // brushes, the cycle's marks; the others hidden. Null shows nothing.
    void showBrush(const VLDBrush* brush);

    void clearBetweenMarks();
    void clearPhaseMark();
    void setStartBetweenMark(double value) { startBetween = value; }
    double startBetweenMark() const { return startBetween; }
    void setEndBetweenMark(double value) { endBetween = value; }
    double endBetweenMark() const { return endBetween; }
    void setPhaseMark(double value) { phase = value; }
    double phaseMark() const { return phase; }
    void setStartCycleMark(double value) { startCycle = value; }
    double startCycleMark() const { return startCycle; }
    void setEndCycleMark(double value) { endCycle = value; }
    double endCycleMark() const { return endCycle; }
    void setYScaleCycleMark(double value) { yScaleCycle = value; }
    double yScaleCycleMark() const { return yScaleCycle; }
    void setPathGraphicStyle(platform::Ref<const VLDGraphicStyle> style) { hostStyle = std::move(style); }
    void setBrushStyle(std::int32_t style) { brushStyle = style; }

    // The frame the artwork is fitted into: the bounds less the border.
    platform::Rect workFrame() const;
    // The on-screen bounds of the whole set fitted into the work frame; the last value without a set.
    platform::Rect workPathBounds();

    // The handles as last drawn; empty while hidden.
    platform::Rect startBetweenHandleRect() const { return startBetweenHandle; }
    platform::Rect endBetweenHandleRect() const { return endBetweenHandle; }
    platform::Rect phaseMarkHandleRect() const { return phaseHandle; }
    platform::Rect yScaleCycleHandleRect() const { return yScaleHandle; }
    platform::Rect startCycleHandleRect() const { return startCycleHandle; }
    // Whether the cycle marks were last drawn in the warning colour.
    bool cycleMarksWarned() const { return cycleWarned; }

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;

    // The handle of a pointer whose tip is at (x, y).
    static platform::Rect pointerHandleRect(platform::Point tip);

private:
    enum class Mark { startBetween, endBetween, phase, startCycle, endCycle, yScale };
    std::optional<Mark> markAt(platform::Point point) const;
    void trackMark(Mark mark, const platform::Event& event);
    // The value a drag of the mark from the press point to point gives, from the value at the press.
    double draggedValue(Mark mark, double atPress, platform::Point press, platform::Point point,
                        platform::ModifierFlags flags) const;
    void sendMark(Mark mark, double value) const;
    void drawArtwork(platform::GraphicsContext& context);
    void drawSpine(platform::GraphicsContext& context) const;
    void drawGuidesAndPhase(platform::GraphicsContext& context);
    void drawCycle(platform::GraphicsContext& context);
    void drawPointer(platform::GraphicsContext& context, platform::Point tip, const platform::Color& color) const;

    platform::Ref<const VLDBrushPaths> shown;
    double startBetween = -0.1;
    double endBetween = 1.1;
    double phase = -0.1;
    double startCycle = -1;
    double endCycle = -1;
    double yScaleCycle = -1;
    platform::Rect startBetweenHandle{}, endBetweenHandle{}, phaseHandle{};
    platform::Rect startCycleHandle{}, endCycleHandle{}, yScaleHandle{};
    platform::Rect artworkBounds{};
    // The cycle's start point and direction, and its end crossing, on the last member painted.
    platform::Point cycleStart{};
    double cycleStartAngle = 0;
    double cycleEndX = 0;
    double cycleEndAngle = 0;
    bool cycleWarned = false;
    platform::Ref<const VLDGraphicStyle> hostStyle;
    std::int32_t brushStyle = kBrushStyleFromPath;
};
