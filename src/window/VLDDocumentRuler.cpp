#include "window/VLDDocumentRuler.h"

#include "canvas/VLDDocumentView.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDScrollView.h"

#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/NotificationCenter.h"

#include <cmath>

using platform::Point;
using platform::Rect;

namespace {

// Ticks every eighth of an inch, longer at halves and whole inches.
constexpr double kRulerPointsPerInch = 72;
constexpr int kTicksPerInch = 8;
// Ticks closer than this on screen are thinned out by doubling their step.
constexpr double kMinTickSpacing = 5;
// Lengths of the ticks as shares of the ruler's thickness.
constexpr double kInchTick = 0.6;
constexpr double kHalfTick = 0.4;
constexpr double kMinorTick = 0.2;

} // namespace

VLDRulerView::VLDRulerView(bool horizontal, const VLDRulerStyle& style)
    : horizontal(horizontal), style(style) {}

void VLDRulerView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    context.fillRect(dirtyRect, *style.rulerBackgroundColor());
    const platform::Color& ink = *style.rulerBorderColor();
    const Rect b = bounds();
    const double thickness = horizontal ? b.size.height : b.size.width;
    const double line = std::max(1.0, style.rulerWeight());
    // The border along the edge that meets the drawing.
    context.fillRect(horizontal
                         ? platform::makeRect(b.origin.x, platform::maxY(b) - line, b.size.width, line)
                         : platform::makeRect(platform::maxX(b) - line, b.origin.y, line, b.size.height),
                     ink);
    if (!target)
        return;
    // Where drawing coordinate 0 and 1 fall along the ruler: the screen scale and offset.
    const Point zero = target->convertPointToView({0, 0}, this);
    const Point one = target->convertPointToView({1, 1}, this);
    const double scale = horizontal ? one.x - zero.x : one.y - zero.y;
    const double offset = horizontal ? zero.x : zero.y;
    if (!(scale > 0))
        return;
    double step = kRulerPointsPerInch / kTicksPerInch;
    int ticksPerStep = 1;
    while (step * scale < kMinTickSpacing) {
        step *= 2;
        ticksPerStep *= 2;
    }
    const double from = horizontal ? dirtyRect.origin.x : dirtyRect.origin.y;
    const double to = from + (horizontal ? dirtyRect.size.width : dirtyRect.size.height);
    const long first = static_cast<long>(std::floor((from - offset) / scale / step));
    const long last = static_cast<long>(std::ceil((to - offset) / scale / step));
    const double tickWidth = std::max(1.0, 0.6 * style.rulerWeight());
    for (long i = first; i <= last; ++i) {
        const long tick = i * ticksPerStep;
        const double share = tick % kTicksPerInch == 0         ? kInchTick
                             : tick % (kTicksPerInch / 2) == 0 ? kHalfTick
                                                               : kMinorTick;
        const double at = std::round(offset + i * step * scale);
        const double length = share * thickness;
        context.fillRect(horizontal ? platform::makeRect(at, platform::maxY(b) - length, tickWidth, length)
                                    : platform::makeRect(platform::maxX(b) - length, at, length, tickWidth),
                         ink);
    }
}

VLDDocumentRuler::VLDDocumentRuler(VLDDocumentWindowController* controller, VLDDocument* document,
                                   VLDDocumentView* view)
    : controller(controller), document(document), view(view), style(VLDRulerStyle::newRulerStyle()) {}

VLDDocumentRuler::~VLDDocumentRuler() {
    setRulerOn(false);
}

void VLDDocumentRuler::cleanControllerTriad() {
    controller = nullptr;
    document = nullptr;
    view = nullptr;
    if (horizontal)
        horizontal->setTargetView(nullptr);
    if (vertical)
        vertical->setTargetView(nullptr);
}

void VLDDocumentRuler::setRulerOn(bool on) {
    if (on == isRulerOn())
        return;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    if (!on) {
        center.removeObserver(horizontal.get());
        center.removeObserver(vertical.get());
        horizontal->removeFromSuperview();
        vertical->removeFromSuperview();
        horizontal = nullptr;
        vertical = nullptr;
        return;
    }
    horizontal = platform::make<VLDRulerView>(true, *style);
    vertical = platform::make<VLDRulerView>(false, *style);
    horizontal->setTargetView(view);
    vertical->setTargetView(view);
    if (VLDScrollView* scrollView = controller ? controller->graphicScrollView() : nullptr) {
        scrollView->addSubview(horizontal);
        scrollView->addSubview(vertical);
        // The rulers follow the drawing as the clip view scrolls.
        for (VLDRulerView* rulerView : {horizontal.get(), vertical.get()})
            center.addObserver(rulerView, platform::kViewBoundsDidChangeNotification,
                               &scrollView->contentView(),
                               [rulerView](const platform::Notification&) { rulerView->targetViewMoved(); });
    }
    hostWindowDidResize();
}

void VLDDocumentRuler::refreshRulers() {
    invalidateGraphicRulers();
}

void VLDDocumentRuler::invalidateGraphicRulers() {
    if (horizontal)
        horizontal->setNeedsDisplay(true);
    if (vertical)
        vertical->setNeedsDisplay(true);
}

void VLDDocumentRuler::hostWindowDidResize() {
    if (!isRulerOn() || !controller || !controller->graphicScrollView())
        return;
    const Rect clip = controller->graphicScrollView()->contentView().frame();
    horizontal->setFrame(platform::makeRect(clip.origin.x, 0, clip.size.width, clip.origin.y));
    vertical->setFrame(platform::makeRect(0, clip.origin.y, clip.origin.x, clip.size.height));
    invalidateGraphicRulers();
}
