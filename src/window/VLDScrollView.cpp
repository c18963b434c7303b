/*
 * Scrolls a document view inside a clip view and works out what the scroll bars have to show. A
 * wheel event shifts the clip view's bounds, constrainBoundsRect pulls the shifted rectangle back
 * onto the document, and the scroll view's reflect handler is then called. scrollerRange uses the
 * same constrainedOrigin rule, so the bars and the wheel agree on the limits. Methods that need
 * the document allow for there being none.
 */
#include "window/VLDScrollView.h"

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/GraphicsContext.h"

#include <algorithm>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The grey around the drawing.
constexpr double kBackdropGrey = 0.55;

// One side of the visible area: on the document while it is longer, centred on it while it is shorter.
double constrainedOrigin(double origin, double extent, double docOrigin, double docExtent) {
    // A document of 300 in an extent of 500, starting at 0, gives -100, so 100 of backdrop shows
    // on each side. Taking this case first also keeps the clamp below valid, since its upper limit
    // would otherwise fall under its lower one.
    if (docExtent <= extent)
        return docOrigin - (extent - docExtent) / 2;
    return std::clamp(origin, docOrigin, docOrigin + docExtent - extent);
}

} // namespace

VLDClipView::VLDClipView(const Rect& frame) : View(frame) {}

void VLDClipView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    context.fillRect(dirtyRect, *platform::Color::calibratedWhite(kBackdropGrey));
}

platform::View* VLDClipView::documentView() const {
    return subviews().empty() ? nullptr : subviews().front().get();
}

void VLDClipView::setDocumentView(const Ref<platform::View>& view) {
    // documentView returns the front subview, so earlier ones have to go before the new one is
    // added. A null view just leaves the clip view empty.
    while (!subviews().empty())
        subviews().front()->removeFromSuperview();
    if (view)
        addSubview(view);
}

Rect VLDClipView::constrainBoundsRect(const Rect& rect) const {
    const platform::View* document = documentView();
    if (!document)
        return rect;
    const Rect doc = document->frame();
    Rect constrained = rect;
    constrained.origin.x = constrainedOrigin(rect.origin.x, rect.size.width, doc.origin.x, doc.size.width);
    constrained.origin.y = constrainedOrigin(rect.origin.y, rect.size.height, doc.origin.y, doc.size.height);
    return constrained;
}

void VLDClipView::scrollWheel(const platform::Event& event) {
    // The wheel moves the drawing: a positive delta shows what lies above or to the left.
    Rect moved = bounds();
    moved.origin.x -= event.deltaX();
    moved.origin.y -= event.deltaY();
    // The target is constrained before scrolling, so a large delta stops at the document's edge.
    scrollToPoint(constrainBoundsRect(moved).origin);
    if (auto* scrollView = dynamic_cast<VLDScrollView*>(superview()))
        scrollView->reflectScrolledClipView();
}

VLDScrollView::VLDScrollView(const Rect& frame) : View(frame), clip(platform::make<VLDClipView>()) {
    addSubview(clip);
}

void VLDScrollView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    context.fillRect(dirtyRect, *platform::Color::calibratedWhite(kBackdropGrey));
}

Rect VLDScrollView::documentVisibleRect() const {
    const platform::View* document = documentView();
    if (!document)
        return {};
    return platform::intersectionRect(document->convertRectFromView(clip->bounds(), clip.get()),
                                      document->bounds());
}

void VLDScrollView::tileScrollers() {
    const platform::Size size = frame().size;
    // Both bars stop one thickness short of the bottom right corner, so they don't overlap there.
    vertical = platform::makeRect(size.width - thickness, 0, thickness, size.height - thickness);
    horizontal = platform::makeRect(0, size.height - thickness, size.width - thickness, thickness);
}

VLDScrollerRange VLDScrollView::scrollerRange(bool horizontalScroller) const {
    const platform::View* document = documentView();
    const Rect b = clip->bounds();
    if (!document)
        return {};
    const Rect doc = document->frame();
    const double origin = horizontalScroller ? doc.origin.x : doc.origin.y;
    const double extent = horizontalScroller ? doc.size.width : doc.size.height;
    const double page = horizontalScroller ? b.size.width : b.size.height;
    const double value = horizontalScroller ? b.origin.x : b.origin.y;
    // Passing the document's own origin yields the least position: that origin for a long
    // document, the centred one for a short document. With length 300 and page 500 the result is
    // -100, and the maximum is raised to -100 too, leaving no scroll distance.
    const double least = constrainedOrigin(origin, page, origin, extent);
    return {least, std::max(least, origin + extent - page), page, value};
}

void VLDScrollView::reflectScrolledClipView() {
    if (reflect)
        reflect();
}
