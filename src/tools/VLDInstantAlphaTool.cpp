#include "tools/VLDInstantAlphaTool.h"

#include "canvas/CanvasHudMessage.h"
#include "canvas/CanvasToolHooks.h"
#include "canvas/CanvasToolState.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/AbstractFillCommands.h"
#include "images/VLDImage.h"
#include "model/GraphicController.h"
#include "model/GraphicDocument.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/EventSource.h"
#include "platform/Sound.h"

#include <cmath>
#include <optional>

using platform::Point;
using platform::Rect;

namespace {

// An image whose bounds' width and height add up to no more than this is too small to pick on.
constexpr double kMinPickableSides = 5;
// A drag acts only once the radius has moved by more than this share of the smallest radius, so a
// trembling hand does not regrow the mask.
constexpr double kRadiusStepShare = 0.02;
// Growth resumes on periodic events this far apart while the mouse rests.
constexpr double kGrowthPeriod = 0.05;
// The smallest radius when the window gives no handle size.
constexpr double kFallbackMinRadius = 4;

} // namespace

void instantAlphaTrackWithEvent(VLDDocumentView& view, const platform::Event& press) {
    auto* image = dynamic_cast<VLDImage*>(view.instantAlphaImage());
    if (!image) {
        view.setInstantAlphaImage(nullptr);
        return;
    }
    const Rect bounds = image->hiddenBounds();
    if (!(bounds.size.width + bounds.size.height > kMinPickableSides))
        return;
    const Point click = view.convertPointFromWindow(press.locationInWindow());
    if (!platform::pointInRect(click, bounds)) {
        platform::Sound::beep();
        return;
    }
    GraphicDocument* document = image->graphicDocument();
    GraphicController* controller = document ? document->graphicController() : nullptr;
    const double handle = controller ? 2 * controller->graphicHalfHandleWidth() : 0;
    const double r0 = handle > 0 ? handle : kFallbackMinRadius;
    const double meanSide = (bounds.size.width + bounds.size.height) / 2;
    double fraction = r0 / meanSide;
    image->beginInstantAlphaWithPoint(click);
    // A picture whose pixel layout cannot be worked on starts no pick: say so rather than clear nothing.
    if (!image->instantAlphaImageMask())
        platform::Sound::beep();
    bool done = image->iterateInstantAlpha(fraction);

    platform::EventSource* events = view.eventSource();
    constexpr platform::EventMask mask =
        platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask | platform::kPeriodicMask;
    if (events && press.type() != platform::EventType::leftMouseUp) {
        if (!done)
            events->startPeriodicEvents(kGrowthPeriod, kGrowthPeriod);
        double acted = 0;
        for (std::optional<platform::Event> next = events->nextEvent(mask);
             next && next->type() != platform::EventType::leftMouseUp; next = events->nextEvent(mask)) {
            if (next->type() == platform::EventType::periodic) {
                if (!done && (done = image->iterateInstantAlpha(fraction)))
                    events->stopPeriodicEvents();
                continue;
            }
            events->stopPeriodicEvents();
            const Point p = view.convertPointFromWindow(next->locationInWindow());
            const double d = std::hypot(p.x - click.x, p.y - click.y);
            if (d > r0 && std::fabs(d - acted) > kRadiusStepShare * r0) {
                acted = d;
                fraction = d / meanSide;
                view.setInstantAlphaPath(platform::BezierPath::pathWithOvalInRect(
                    platform::makeRect(click.x - d, click.y - d, 2 * d, 2 * d)));
                done = image->iterateInstantAlpha(fraction);
            }
            if (!done)
                events->startPeriodicEvents(kGrowthPeriod, kGrowthPeriod);
        }
        events->stopPeriodicEvents();
    }
    // Growth runs in short slices to keep a drag lively; a quick click must still clear its whole region.
    while (!done && image->instantAlphaImageMask())
        done = image->iterateInstantAlpha(fraction);
    view.setInstantAlphaPath(nullptr);
    view.setInstantAlphaImage(nullptr);
    if (CanvasToolState* tools = canvasToolState()) {
        tools->selectionToolWasUsedResetTool(view.toolToReturnTo());
    }
    closeCanvasHudMessage();
    image->endInstantAlphaSession();
}

void installInstantAlphaTool(bool install) {
    static CanvasPressTool<instantAlphaTrackWithEvent> instantAlpha;
    installCanvasToolHooks(CanvasTool::instantAlpha, install ? &instantAlpha : nullptr);
}

namespace {

void bucketFillWithEvent(VLDDocumentView& view, const platform::Event& press) {
    AbstractFillCommands(view).abstractFillWithEvent(press);
}

} // namespace

void installBucketFillTool(bool install) {
    static CanvasPressTool<bucketFillWithEvent> bucketFill;
    installCanvasToolHooks(CanvasTool::bucketFill, install ? &bucketFill : nullptr);
}
