#include "model/KnobGeometry.h"
#include "model/VLDGraphic.h"

#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/EventSource.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Creation follows drags and ends at the release.
constexpr platform::EventMask kCreationEventMask =
    platform::kLeftMouseDraggedMask | platform::kLeftMouseUpMask;
// The area redrawn around the graphic while it is created, beyond what it covers.
constexpr double kCreationRedrawMargin = 2.0;
// The knob-tracking line: dash length in half handle widths (gaps are as long), and line width as a
// share of the dash length.
constexpr double kTrackingDashFactor = 1.4;
constexpr double kTrackingLineWidthFactor = 0.35;
// A step whose x is below this share of the dash runs straight up or down: its dashes are anchored in y,
// as anchoring in x would divide by next to nothing.
constexpr double kVerticalStepShare = 1e-9;

// Fades in over the first third of the dashes, holds, and fades out over the last; fewer than three
// dashes are opaque.
double trackingDashAlpha(int index, int count) {
    const double fade = static_cast<double>(count / 3);
    if (fade <= 0)
        return 1;
    double alpha = 1;
    if (index < count / 3)
        alpha = index / fade;
    else if (index >= 2 * count / 3)
        alpha = 1 - (index - 2.0 * count / 3.0) / fade;
    return std::clamp(alpha, 0.0, 1.0);
}

} // namespace

bool VLDGraphic::createWithEvent(const platform::Event& event, GraphicView& creatingView) {
    // The view's caller holds the graphic; this keeps it through the listeners of its changes.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = creatingView.eventSource();
    const Point pressed = creatingView.convertPointFromWindow(event.locationInWindow());
    setGraphicDocument(creatingView.graphicDocument());
    view = &creatingView;
    GraphicDocument* creatingDocument = creatingView.graphicDocument();
    GraphicGridPair* grid = creatingDocument ? creatingDocument->gridPair() : nullptr;

    const Point start = grid ? grid->pointSnap(pressed, *this) : pressed;
    setHiddenBounds({start, {}});
    setHiddenBoundsValid(true);
    Point last = start;
    std::int64_t knob = kKnobBottomRight;
    const auto redrawArea = [&] {
        const Rect covered = drawHandlesDuringCreate() ? selectedBounds() : visibleBounds();
        const Rect aligned = creatingView.centerScanRect(covered);
        creatingView.setNeedsDisplayInRect(
            platform::insetRect(aligned, -kCreationRedrawMargin, -kCreationRedrawMargin));
    };

    // A window that loses focus or closes gives no further event: the loop ends as at a release.
    while (std::optional<platform::Event> next =
               events ? events->nextEvent(kCreationEventMask) : std::nullopt) {
        const Point dragged = creatingView.checkEdgesAndGetPointFromEvent(*next);
        const Point point = grid ? grid->pointSnap(dragged, *this) : dragged;
        redrawArea();
        Point applied = point - last;
        const std::int64_t nextKnob = resizeByMovingKnob(knob, &applied, 0);
        didChange();
        redrawArea();
        loadDocumentCursorTapePoint(creatingDocument, point);
        creatingView.checkAndUpdateCursor(true, point);
        // The resize may have applied less than was asked, so the next vector starts where it got to.
        last += applied;
        knob = nextKnob;
        if (next->type() == platform::EventType::leftMouseUp)
            break;
    }

    const Rect made = hiddenBounds();
    const bool madeSomething = made.size.width > 0 || made.size.height > 0;
    creatingView.clearCursor(true);
    const Point mouse = events ? events->mouseLocation() : event.locationInWindow();
    creatingView.checkAndUpdateCursor(false, creatingView.convertPointFromWindow(mouse));
    return madeSomething;
}

void VLDGraphic::drawKnobTrackingLine(platform::GraphicsContext& context) const {
    if (!isCornerKnob(trackingKnob))
        return;
    const double dash = kTrackingDashFactor * graphicHalfHandleWidth();
    Point start, end;
    knobTrackingStart(&start, &end);
    const double angle = angleFromPointToPoint(start, end);
    const int count = dash > 0 ? static_cast<int>(distanceBetweenPoints(start, end) / (2 * dash)) : 0;
    if (count <= 0)
        return;
    const Point step{dash * std::cos(angle), dash * std::sin(angle)};

    // The dashes start on whole multiples of two steps in x when the step's x exceeds its y, else in y, so
    // they keep their places on the canvas while the line moves with the knob.
    if (step.x > step.y && std::fabs(step.x) > kVerticalStepShare * dash) {
        const double anchoredX = 2 * std::floor(start.x / (2 * step.x)) * step.x;
        start = {anchoredX, start.y + (anchoredX - start.x) * step.y / step.x};
    } else if (step.y != 0) {
        const double anchoredY = 2 * std::floor(start.y / (2 * step.y)) * step.y;
        start = {start.x + (anchoredY - start.y) * step.x / step.y, anchoredY};
    }

    const Ref<const platform::Color> color = graphicHandleColor();
    platform::BezierPath path;
    path.setLineCapStyle(platform::LineCapStyle::butt);
    path.setLineWidth(kTrackingLineWidthFactor * dash);
    for (int i = 0; i < count; ++i) {
        path.removeAllPoints();
        path.moveTo(start + step * (2.0 * i));
        path.lineTo(start + step * (2.0 * i + 1));
        const Ref<const platform::Color> faded = color->colorWithAlphaComponent(trackingDashAlpha(i, count));
        context.strokePath(path, faded ? *faded : *color);
    }
}
