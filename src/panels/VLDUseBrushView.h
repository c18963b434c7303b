#pragma once

#include "attributes/VLDGraphicStyle.h"
#include "effects/VLDBrush.h"

#include "platform/DraggingSession.h"
#include "platform/Object.h"
#include "platform/View.h"

#include <functional>
#include <optional>
#include <vector>

// One row of the Use table: the brush painted along a straight line across the row, fitted to 90 % of the
// row's height when it would fill more than 95 % of it, its stroke widths kept on screen, in the row's
// frame (darker while selected, with an "X" mark that deselects it; veiled while dimmed). A click is
// reported to the table; a press that moves more than 5 points drags the brush's artwork out as plain
// paths named after the brush, with the brush itself for other panels and rows. Brushes, and paths that
// carry one, dropped on the row are handed to the table. Main thread only.
class VLDUseBrushView : public platform::View {
public:
    using Brushes = std::vector<platform::Ref<const VLDBrush>>;
    // The brushes a drop brings (types other than "None"), whether they came from a row of the table (a
    // move within it) and whether the drop fell on the row's upper half.
    using DropHandler = std::function<void(const Brushes&, bool fromRow, bool upper)>;

    VLDUseBrushView(const platform::Rect& frame, platform::Ref<const VLDBrush> brush);

    void setState(bool selected, bool dimmed) {
        selectedRow = selected;
        dimmedRow = dimmed;
    }
    void setClickHandler(std::function<void(platform::ModifierFlags)> handler) { clicked = std::move(handler); }
    void setDropHandler(DropHandler handler) { dropped = std::move(handler); }

    // The line the brush is laid along, and the scale that fits the brush's bounds along it into the row.
    platform::Ref<platform::BezierPath> brushLine() const;
    double fitScale() const;
    // What is painted: the row's brush, or for fitted artwork drawn "From Brush" a copy whose line widths
    // are divided by the fit scale; and the host style of "From Path" brushes (the brush's own style in
    // the row's grey, its line width divided likewise), null for a brush without a style.
    platform::Ref<const VLDBrush> brushForDrawing() const { return fitted().brush; }
    platform::Ref<const VLDGraphicStyle> hostStyleForDrawing() const { return fitted().host; }
    // Where a click on a selected row's "X" mark lands; a click there counts as Shift with Command.
    platform::Rect deselectRect() const;
    platform::ModifierFlags clickFlags(platform::Point pressed, platform::ModifierFlags held) const;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;
    platform::DragOperation draggingUpdated(const platform::DraggingInfo& info) override;
    void concludeDragOperation(const platform::DraggingInfo& info) override;

private:
    // The fit and what it paints, worked out once for the row's size: laying the brush along the line to
    // measure it costs as much as painting it.
    struct Fitted {
        platform::Size size;
        double scale = 1;
        platform::Ref<const VLDBrush> brush;
        platform::Ref<const VLDGraphicStyle> host;
    };
    const Fitted& fitted() const;
    double measuredFitScale() const;
    platform::Ref<const VLDBrush> fittedBrush(double scale) const;
    platform::Ref<const VLDGraphicStyle> fittedHostStyle(double scale) const;
    void drawDeselectMark(platform::GraphicsContext& context) const;
    bool upperHalf(const platform::DraggingInfo& info) const;

    platform::Ref<const VLDBrush> brush;
    bool selectedRow = false;
    bool dimmedRow = false;
    std::function<void(platform::ModifierFlags)> clicked;
    DropHandler dropped;
    mutable std::optional<Fitted> fit;
};
