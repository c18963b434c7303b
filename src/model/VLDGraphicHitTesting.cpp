#include "model/VLDGraphic.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The spanned centre rect stops growing once it is this wide and high: all the bind command asks of it.
constexpr double kSpannedCentersExtent = 0.05;

Rect rectOfCenters(const std::vector<Ref<VLDGraphic>>& graphics, bool stopWhenSpanned) {
    if (graphics.empty())
        return {};
    const Point first = graphics.front()->nativeCenterGraphic();
    Rect rect = platform::makeRect(first.x, first.y, 0, 0);
    for (std::size_t i = 1; i < graphics.size(); ++i) {
        if (stopWhenSpanned && rect.size.width >= kSpannedCentersExtent &&
            rect.size.height >= kSpannedCentersExtent)
            break;
        rect = rectExpandedToPoint(rect, graphics[i]->nativeCenterGraphic());
    }
    return rect;
}

} // namespace

// Hit testing and attribute states

bool VLDGraphic::containsPoint(Point point) const {
    return platform::pointInRect(point, drawingBounds());
}

bool VLDGraphic::graphicIsUnderPoint(Point point) const {
    return platform::pointInRect(point, selectionBounds());
}

bool VLDGraphic::underMouse(Point point, const GraphicView& inView) const {
    return inView.mouseInRect(point, selectionBounds());
}

bool VLDGraphic::graphicIsOpaque() const {
    return drawsFill() || gradientFillIsOn() || patternIsOn() || hatchIsOn();
}

bool VLDGraphic::graphicIsOpaqueAndContainsPoint(Point point) const {
    return graphicIsOpaque() && containsPoint(point);
}

bool VLDGraphic::gradientFillIsOn() const {
    const Ref<const VLDGradientFill> fill = gradientFill();
    return fill && fill->gradientFillType() != 0;
}

bool VLDGraphic::shouldDrawOnScreenGradientAdjuster() const {
    return acceptsGradientFill() && gradientFillIsOn();
}

bool VLDGraphic::patternIsOn() const {
    if (!acceptsPattern())
        return false;
    const Ref<const VLDPattern> drawn = graphicPattern();
    return drawn && (drawn->patternFill() || drawn->patternOverlay());
}

bool VLDGraphic::hatchIsOn() const {
    if (!acceptsHatch())
        return false;
    const Ref<const VLDHatch> drawn = graphicHatch();
    return drawn && drawn->onHatch();
}

bool VLDGraphic::shadowIsOn() const {
    const Ref<const VLDShadow> drawn = graphicShadow();
    return drawn && drawn->shadowOn();
}

// The measuring tape

std::int32_t VLDGraphic::defaultPrepareEditingCursorTapePoint(Point, TapeMarkInfo* markInfo) const {
    if (markInfo)
        markInfo->fill(0);
    return kTapeCursorStatePlain;
}

// Centre rects

Rect rectOfGraphicCenters(const std::vector<Ref<VLDGraphic>>& graphics) {
    return rectOfCenters(graphics, false);
}

Rect rectSpannedByGraphicCenters(const std::vector<Ref<VLDGraphic>>& graphics) {
    return rectOfCenters(graphics, true);
}
