/*
 * Works out a zoom percentage and a centre for each window command and hands them to the
 * document's setZoomPercent. The fitting commands measure an extent, either the whole drawing or
 * the bounds of the selection, and pass it to zoomToSize, which compares it with the clip view.
 * Centring takes the same path with the clip view's own size as the extent. Only autoZoomPercent
 * goes round it, as its percentage is given and just the centre has to be chosen.
 */
#include "document/VLDDocumentZoomCommands.h"

#include "document/DocumentHooks.h"
#include "document/DocumentOutputHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDDrawingExtent.h"
#include "model/VLDGraphicRef.h"

#include <algorithm>
#include <cmath>

using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// Extents at or below this count as none in the fitting commands.
constexpr double kZoomExtentEpsilon = 1e-6;
// The zoom palette's largest zoom in per cent; sizes below its reciprocal cannot be fitted.
constexpr double kMaxZoomPercent = 48000;
// Fitting leaves this fraction of the window around the fitted size.
constexpr double kZoomFitFraction = 0.95;
// A fraction this close to the stored percentage is the same zoom.
constexpr double kZoomChangeEpsilon = 0.001;

Point rectMiddle(const Rect& rect) {
    return {platform::midX(rect), platform::midY(rect)};
}

// Null when the document has no window and also when its window offers no zoom window, so callers
// need a single test.
DocumentZoomWindow* zoomWindowOf(const VLDDocument& document) {
    DocumentWindow* window = document.documentWindow();
    return window ? window->zoomWindow() : nullptr;
}

} // namespace

void VLDDocumentZoomCommands::autoZoomPercent(double percent) {
    DocumentZoomWindow* window = zoomWindowOf(document);
    if (window == nullptr) {
        // With no window there is no centre to choose, yet the percentage is still stored.
        document.setZoomPercent(percent);
        return;
    }
    const std::vector<Ref<VLDGraphic>> selection = window->selectedGraphics();
    const Point middle = selection.empty()
                             ? window->currentScreenCenter()
                             : rectMiddle(document.graphicBounds().selectedBoundsForGraphics(selection));
    document.setZoomPercent(percent, middle.x, middle.y);
}

void VLDDocumentZoomCommands::zoomToSize(Size size, std::optional<double> xCenter,
                                         std::optional<double> yCenter) {
    DocumentZoomWindow* window = zoomWindowOf(document);
    if (window == nullptr || !window->hasClipView())
        return;
    const double smallest = 1 / kMaxZoomPercent;
    // Written as a negated "greater than" so that NaN, for which every such comparison is false,
    // is turned away as well.
    if (!(size.width > smallest && size.height > smallest))
        return;
    // The tighter side decides. A size of 400 by 200 in a clip view of 800 by 600 gives ratios of
    // 2 and 3; 0.95 * 2 is 1.9, so the zoom becomes 190 per cent.
    const Rect clip = window->clipViewBounds();
    const double fraction =
        kZoomFitFraction * std::min(clip.size.width / size.width, clip.size.height / size.height);
    // The fraction is compared with the percentage on purpose: the zoom and centre are then set again
    // even when the percentage stays, which is how the selection commands re-centre the view.
    if (std::fabs(fraction - document.zoomPercent()) > kZoomChangeEpsilon)
        document.setZoomPercent(100 * fraction, xCenter, yCenter);
}

void VLDDocumentZoomCommands::zoomToFull() {
    const Size pages = document.documentSize();
    // The pages are tested rather than the extent, which also counts margins and graphics off the
    // canvas and could have a size when the pages have none.
    if (!(pages.width > kZoomExtentEpsilon && pages.height > kZoomExtentEpsilon))
        return;
    const Rect extent = drawingExtent(document);
    const Point middle = rectMiddle(extent);
    zoomToSize(extent.size, middle.x, middle.y);
}

void VLDDocumentZoomCommands::zoomSelectedGraphics() {
    DocumentZoomWindow* window = zoomWindowOf(document);
    const std::vector<Ref<VLDGraphic>> selection =
        window != nullptr ? window->selectedGraphics() : std::vector<Ref<VLDGraphic>>{};
    if (selection.empty())
        return;
    const Rect bounds = document.graphicBounds().selectedBoundsForGraphics(selection);
    if (bounds.size.width <= kZoomExtentEpsilon && bounds.size.height <= kZoomExtentEpsilon)
        return;
    const Point middle = rectMiddle(bounds);
    zoomToSize(bounds.size, middle.x, middle.y);
}

void VLDDocumentZoomCommands::focusSelectedGraphics() {
    DocumentZoomWindow* window = zoomWindowOf(document);
    const std::vector<Ref<VLDGraphic>> selection =
        window != nullptr ? window->selectedGraphics() : std::vector<Ref<VLDGraphic>>{};
    if (selection.empty())
        return;
    const Rect bounds = document.graphicBounds().hiddenBoundsForGraphics(selection);
    if (bounds.size.width <= kZoomExtentEpsilon && bounds.size.height <= kZoomExtentEpsilon)
        return;
    const Point middle = rectMiddle(bounds);
    // Tripling the size leaves room around the selection. If its limiting side is 100 and the clip
    // view measures 900 there, the fraction is 0.95 * 900 / 300 = 2.85, and the selection fills a
    // little under a third of the view.
    zoomToSize(platform::makeSize(bounds.size.width * 3, bounds.size.height * 3), middle.x, middle.y);
}

void VLDDocumentZoomCommands::centerSelectedGraphics() {
    DocumentZoomWindow* window = zoomWindowOf(document);
    const std::vector<Ref<VLDGraphic>> selection =
        window != nullptr ? window->selectedGraphics() : std::vector<Ref<VLDGraphic>>{};
    // A selection that is not empty implies a window, so the second test may use the pointer
    // unchecked; the order of the two matters.
    if (selection.empty() || !window->hasClipView())
        return;
    const Size clip = window->clipViewBounds().size;
    if (clip.width <= kZoomExtentEpsilon && clip.height <= kZoomExtentEpsilon)
        return;
    const Point middle = rectMiddle(document.graphicBounds().hiddenBoundsForGraphics(selection));
    // Both ratios are 1 for the clip view's own size, so the zoom is set to 95 per cent along with
    // the new centre.
    zoomToSize(clip, middle.x, middle.y);
}
