/*
 * Draws a ruler band between two points of a drawing view and keeps two small readout windows
 * beside its ends. The end points are held in drawing-view coordinates and converted to the
 * overlay's when the band is placed. buildMeasuringTapeImage() has to run before drawRect(),
 * because it sets the band's length, colour and ruler style; until then the band stays blank.
 * Ticks and numbers are laid out in the band's own flat coordinates, and one transform turns them
 * to the tape's direction.
 */
#include "tools/VLDMeasuringTape.h"

#include "attributes/VLDTickPattern.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "tools/TapeWindowHooks.h"
#include "tools/VLDTapeCursorView.h"
#include "tools/VLDTapeCursorWindow.h"
#include "tools/VLDTapeSpec.h"
#include "tools/VLDTapeValueText.h"
#include "tools/VLDTapeView.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDRulerView.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <cmath>

using platform::AffineTransform;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// Readouts keep this far from the points they belong to; text gets this much room around it.
constexpr double kReadoutGap = 8;
// The band's fill lets the drawing show through.
constexpr double kBandAlpha = 0.7;
// Tick lines are thinner than the ruler's weight; ticks reach at most this part of the band.
constexpr double kTickWeightFactor = 0.6;
constexpr double kTickReach = 0.8;
// Numbers sit right-aligned this far before their tick, their top at this part of the band's height.
constexpr double kNumberGap = 2;
// Higher than the longest tick of a pattern whose lengths end at 1: in a band 32 high, numbers
// have their top at 30.4 and such ticks end at 25.6.
constexpr double kNumberTop = 0.95;

// Null when there is no view, no document, or a document window of another class; callers then do
// without a ruler style.
VLDDocumentWindowController* measuringControllerOf(const VLDDocumentView* view) {
    VLDDocument* document = view ? view->document() : nullptr;
    return document ? dynamic_cast<VLDDocumentWindowController*>(document->documentWindow()) : nullptr;
}

} // namespace

const Ref<const platform::Color>& VLDMeasuringTape::statsColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(227 / 255.0, 231 / 255.0, 246 / 255.0);
    return color;
}

// Both views are held as plain pointers and must outlive the tape; either may be null, and
// coordinates are then used unconverted. The default spec serves only to give both readouts their
// text attributes.
VLDMeasuringTape::VLDMeasuringTape(VLDDocumentView* drawing, VLDTapeView* overlay)
    : graphicView(drawing), tapeView(overlay), startCursorWindow(platform::make<VLDTapeCursorWindow>(true)),
      statsCursorWindow(platform::make<VLDTapeCursorWindow>(true)) {
    const VLDTapeSpec spec;
    for (VLDTapeCursorWindow* window : {statsCursorWindow.get(), startCursorWindow.get()})
        window->contentView().setCursorTapeAttributes(spec.tapeCusorStringAttributes());
}

// Takes both readouts off the screen, so that neither outlasts the drag's tape there.
VLDMeasuringTape::~VLDMeasuringTape() {
    startCursorWindow->orderOut();
    statsCursorWindow->orderOut();
}

// Both ends are converted before the angle and length are taken, so the band fits the overlay's
// coordinates even if the two views differ in scale or direction.
AffineTransform VLDMeasuringTape::fullTapeTransform(Ref<platform::BezierPath>* outline) const {
    const Point s = tapeView && graphicView ? tapeView->convertPointFromView(start, graphicView) : start;
    const Point e = tapeView && graphicView ? tapeView->convertPointFromView(end, graphicView) : end;
    const double theta = angleFromPointToPoint(s, e);
    // A band point (x, y) goes to s + R(θ)·(x, −y).
    AffineTransform full = AffineTransform::scaling(1, -1);
    // The order matters: flip, then rotate about the origin, then move to the start. With s =
    // (100, 50), angle 0 and height 32, band point (10, 32) becomes (10, -32) and lands at (110,
    // 18). Moving first would swing the start point around the origin.
    full.appendTransform(AffineTransform::rotationByRadians(theta));
    full.appendTransform(AffineTransform::translation(s.x, s.y));
    if (outline) {
        // The outline is as long as the tape itself, not as the built band, which is usually
        // longer and gets clipped to it.
        const double length = platform::length(e - s);
        *outline = platform::BezierPath::path();
        (*outline)->moveTo(full.transformPoint({0, 0}));
        (*outline)->lineTo(full.transformPoint({length, 0}));
        (*outline)->lineTo(full.transformPoint({length, height}));
        (*outline)->lineTo(full.transformPoint({0, height}));
        (*outline)->closePath();
    }
    return full;
}

// Depends on the current height, which buildMeasuringTapeImage() may change, so bounds taken
// before and after it can differ.
Rect VLDMeasuringTape::tapeViewBounds() const {
    Ref<platform::BezierPath> outline;
    fullTapeTransform(&outline);
    return outline->bounds();
}

Rect VLDMeasuringTape::graphicViewBounds() const {
    const Rect bounds = tapeViewBounds();
    return tapeView && graphicView ? graphicView->convertRectFromView(bounds, tapeView) : bounds;
}

// Draws the whole tape whatever the dirty rectangle. With start and end equal the outline has no
// length, and nothing is drawn if its bounds have no area.
void VLDMeasuringTape::drawRect(platform::GraphicsContext& context, const Rect&) {
    Ref<platform::BezierPath> outline;
    const AffineTransform full = fullTapeTransform(&outline);
    if (platform::isEmptyRect(outline->bounds()) ||
        outline->bounds().size.width * outline->bounds().size.height == 0)
        return;
    context.saveGraphicsState();
    // The outline is already in overlay coordinates, so the clip must come before the band
    // transform; afterwards it would be transformed twice.
    context.clipToPath(*outline);
    context.concatenate(full);
    drawBand(context);
    context.restoreGraphicsState();
}

void VLDMeasuringTape::buildMeasuringTapeImage() {
    VLDDocumentWindowController* controller = measuringControllerOf(graphicView);
    const Rect visible = graphicView ? graphicView->visibleRect() : Rect{};
    // Points into the window's ruler and is not owned, so that ruler style must live as long as
    // the tape draws. Without a style the height stays as it was.
    style = controller ? &controller->graphicRuler()->rulerStyle() : nullptr;
    if (style)
        height = style->heightHorizontalRuler();
    const Point corner0 = tapeView && graphicView
                              ? tapeView->convertPointFromView(visible.origin, graphicView)
                              : visible.origin;
    const Point corner1{platform::maxX(visible), platform::maxY(visible)};
    const Point far =
        tapeView && graphicView ? tapeView->convertPointFromView(corner1, graphicView) : corner1;
    // No straight line inside the visible rectangle is longer than its diagonal, so one build
    // covers any tape within it: 800 by 600 gives 1000 when the views share a scale.
    diagonal = platform::length(far - corner0);
    VLDDocument* document = graphicView ? graphicView->document() : nullptr;
    // The ruler's own background comes first, then the page's, then white, so bandBackground is
    // set after every build.
    if (style && style->rulerHasBackgroundColor() && style->rulerBackgroundColor())
        bandBackground = style->rulerBackgroundColor()->colorWithAlphaComponent(kBandAlpha);
    else if (document && document->pagesSpec() && document->pagesSpec()->backgroundColor())
        bandBackground = document->pagesSpec()->backgroundColor()->colorWithAlphaComponent(kBandAlpha);
    else
        bandBackground = platform::Color::white()->colorWithAlphaComponent(kBandAlpha);
}

// Works in band coordinates, with y = 0 on the measured line. The check on diagonal also keeps an
// unbuilt tape from using its null background colour.
void VLDMeasuringTape::drawBand(platform::GraphicsContext& context) const {
    if (diagonal <= 0)
        return;
    // The band ends with the visible diagonal it was built for.
    context.clipToRect({{0, 0}, {diagonal, height}});
    // Inset by half the line width, so that the frame's stroke stays inside the clip: with width 1
    // and height 32, it runs from 0.5 to 31.5 and its stroke fills 0 to 32.
    const Rect outline{{lineWidth / 2, lineWidth / 2}, {diagonal - lineWidth, height - lineWidth}};
    context.fillRect(outline, *bandBackground);
    if (!style)
        return;
    // Colours the ticks as well, so it is needed even when the ruler has no border.
    const Ref<const platform::Color> border =
        style->rulerBorderColor() ? style->rulerBorderColor() : platform::Color::black();
    if (style->rulerHasBorder()) {
        Ref<platform::BezierPath> frame = platform::BezierPath::pathWithRect(outline);
        frame->setLineWidth(1);
        context.strokePath(*frame, *border);
    }
    Ref<platform::BezierPath> ticks = platform::BezierPath::path();
    drawTicksInRect(context, {{0, 0}, {diagonal, height}}, *style, *ticks);
    ticks->setLineWidth(style->rulerWeight() * kTickWeightFactor);
    context.strokePath(*ticks, *border);
}

// Only adds to the path; the caller strokes all intervals at once. Positions are fractions of the
// interval: 0.5 between 100 and 200 puts a tick at x = 150. Entries without a partner in the other
// list are skipped.
void VLDMeasuringTape::drawTicksFrom(double a, double b, const VLDTickPattern& pattern,
                                     platform::BezierPath& path) const {
    const std::vector<double>& positions = pattern.tickPositions();
    const std::vector<double>& lengths = pattern.tickLengths();
    for (std::size_t k = 0; k < lengths.size() && k < positions.size(); ++k) {
        const double x = positions[k] * (b - a) + a;
        path.moveTo({x, 0});
        path.lineTo({x, lengths[k] * kTickReach * height});
    }
}

// Gathers ticks in the path but draws the numbers at once, so the numbers lie beneath the ticks.
// Each early return leaves the path as it was, and the band then shows without a scale.
void VLDMeasuringTape::drawTicksInRect(platform::GraphicsContext& context, const Rect& rect,
                                       const VLDRulerStyle& rulerStyle, platform::BezierPath& path) const {
    VLDDocument* document = graphicView ? graphicView->document() : nullptr;
    const VLDLayer* layer = document ? document->activeLayer() : nullptr;
    if (!layer || !layer->vldScale() || !rulerStyle.tickPattern())
        return;
    // The base distance becomes a document length, the units turn that into an interval fit for
    // display, and the way back gives its width s in the band. Tick spacing thus follows zoom and
    // layer scale and need not be 120.
    const double b = layer->docLengthFromNativeLength(document->screenLengthFromZoomLength(kBaseInterval));
    const double interval = layer->vldScale()->units()->displayIntervalForActualInterval(b);
    const double s = document->zoomLengthFromScreenLength(layer->nativeLengthFromDocLength(interval));
    // Written as a negation so that NaN is turned away too. It also bounds the loop, since more
    // than one point per interval keeps the count below the band's width.
    if (!(s > 1))
        return;
    // Whole intervals only: a width of 1000 with s = 96 gives 10, and the last 40 points get no
    // ticks.
    const double count = std::trunc(rect.size.width / s);
    if (!(count > 0))
        return;
    const int n = static_cast<int>(count);
    const char* format = VLDRulerView::formatStrForNumber(interval);
    platform::TextAttributes attributes;
    attributes.set(platform::kForegroundColorAttributeName,
                   rulerStyle.rulerTextColor() ? rulerStyle.rulerTextColor() : platform::Color::black());
    if (rulerStyle.rulerFont())
        attributes.set(platform::kFontAttributeName, rulerStyle.rulerFont());
    for (int i = 0; i < n; ++i) {
        drawTicksFrom(i * s, (i + 1) * s, *rulerStyle.tickPattern(), path);
        // Numbers belong to the start of their interval, so 0 is left out, and so is the last
        // interval's: with n = 10, numbers appear at 1 to 8 times the interval.
        if (i == 0 || i == n - 1)
            continue;
        const std::string text = VLDRulerView::formattedNumber(format, i * interval);
        const Size size = tapeTextSize(text, attributes);
        // The band's y runs up from the line; the text reads upright in it.
        context.saveGraphicsState();
        context.concatenate(
            AffineTransform::translation(i * s - size.width - kNumberGap, kNumberTop * height));
        // Undoes the flip in fullTapeTransform(); without it the numbers would come out mirrored.
        // The move before it sets the text's top, from which it runs down towards the line.
        context.concatenate(AffineTransform::scaling(1, -1));
        drawTapeText(context, text, attributes, {0, 0});
        context.restoreGraphicsState();
    }
}

// Lengths come from the layer's native positions, the angle from the view points. A native move
// from (10, 10) to (13, 14) reads as length 5, or with Control as X 3 and Y 4, signed by
// direction. The flags count for this call only, so Control can switch the text during a drag.
void VLDMeasuringTape::updateStatsCursorWindowWithModifierFlags(std::uint64_t flags) {
    VLDDocument* document = graphicView ? graphicView->document() : nullptr;
    const VLDLayer* layer = document ? document->activeLayer() : nullptr;
    const Point ns = layer ? layer->nativePositionFromScreenPosition(start) : start;
    const Point ne = layer ? layer->nativePositionFromScreenPosition(end) : end;
    // The statistics read as the cursor readout does, in the drawing's own units and angle format.
    const VLDTapeValueText values(document);
    std::string text;
    if (flags & platform::kControlKeyFlag)
        text = "Delta X: " + values.length(ne.x - ns.x) + " Y: " + values.length(ne.y - ns.y);
    else
        text = "L: " + values.length(platform::length(ne - ns)) +
               " A: " + values.angle(angleFromPointToPoint(start, end));
    VLDTapeCursorView& content = statsCursorWindow->contentView();
    statsCursorWindow->setBackgroundColor(statsColor());
    content.setCursorTapeString(text);
    Point q = end;
    // A null target view means window coordinates, which the next step takes to the screen, where
    // the readout's frame is set.
    if (graphicView)
        q = tapeScreenPointFromWindow(*graphicView, graphicView->convertPointToView(end, nullptr));
    const Size size = tapeTextSize(text, content.cursorTapeAttributes() ? *content.cursorTapeAttributes()
                                                                        : platform::TextAttributes{});
    // Sized anew for each text, and raised by the band's height plus the gap.
    statsCursorWindow->setFrame({{q.x - kReadoutGap, q.y + kReadoutGap + height},
                                 {size.width + VLDTapeCursorWindow::kTextMargin.width,
                                  size.height + VLDTapeCursorWindow::kTextMargin.height}});
    statsCursorWindow->contentChanged();
    if (!statsCursorWindow->isVisible())
        statsCursorWindow->orderFront();
}

// Only hides the window; the next update brings it back to the front.
void VLDMeasuringTape::hideStatsCursorWindow() {
    statsCursorWindow->orderOut();
}

void VLDMeasuringTape::loadStartWithCursorWindow(const VLDTapeCursorWindow& window,
                                                 const VLDTapeCursorView& view) {
    Rect frame = window.frame();
    startCursorWindow->contentView().loadFromTapeCursorView(view);
    const Point m = view.mouseScreenPoint();
    // Keeps the readout's size but puts its right edge 8 left of the mouse point: with the mouse
    // at x = 500 and a width of 120, it spans 372 to 492.
    frame.origin = {m.x - kReadoutGap - frame.size.width, m.y - kReadoutGap};
    startCursorWindow->setBackgroundColor(window.backgroundColor());
    startCursorWindow->setFrame(frame);
    startCursorWindow->contentChanged();
    startCursorWindow->orderFront();
}
