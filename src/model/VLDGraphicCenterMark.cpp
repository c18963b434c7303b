#include "model/KnobGeometry.h"
#include "model/VLDGraphic.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHandleTheme.h"
#include "attributes/VLDLock.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::Color;
using platform::GraphicsContext;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The reference cross reaches this far from the centre, in half handle widths; its square is this share
// of the reach, and its lines are this wide.
constexpr double kReferenceCrossReach = 4.5;
constexpr double kReferenceSquareShare = 0.4;
constexpr double kReferenceLineWidth = 0.333333333;
// How much darker the reference cross is, and how much lighter its square, than the handle colour.
constexpr double kReferenceDarkening = 0.45;
constexpr double kReferenceLightening = 0.65;
// The side of the centre-lock mark, in half handle widths.
constexpr double kCenterLockSide = 1.7;
// The mark centre keeps its path until the line width changes by more than this, or the centre drifts
// further than kMarkCenterDrift from where the path was built.
constexpr double kMarkCenterWidthChange = 0.1;
constexpr double kMarkCenterDrift = 1;
// A graphic narrower than this many line widths gets a mark scaled to its size, a fifteenth of it per
// dash unit; larger ones a unit of five line widths.
constexpr double kMarkCenterSmallGraphic = 75;
constexpr double kMarkCenterSizeDivisor = 15;
constexpr double kMarkCenterUnitInLineWidths = 5;

} // namespace

Rect VLDGraphic::centerMarkBounds() const {
    const double h = graphicHalfHandleWidth();
    // The reach of the reference cross, and half its line beyond.
    return squareAroundPoint(nativeCenterGraphic(), kReferenceCrossReach * h + kReferenceLineWidth * h * 0.5);
}

void VLDGraphic::drawCenterHandleInView(GraphicsContext& context) const {
    drawHandleAtPoint(context, nativeCenterGraphic());
}

void VLDGraphic::drawSelectReferenceCenterHandleInView(GraphicsContext& context) const {
    const double h = graphicHalfHandleWidth();
    const Point c = nativeCenterGraphic();
    const Ref<const Color> color = graphicHandleColor();
    Ref<const Color> dark = color->blendedColorWithFraction(kReferenceDarkening, *Color::black());
    Ref<const Color> light = color->blendedColorWithFraction(kReferenceLightening, *Color::white());
    const double reach = kReferenceCrossReach * h;
    const double e = kReferenceSquareShare * reach / 2;

    BezierPath path;
    path.moveTo({c.x - e, c.y - e});
    path.lineTo({c.x + e, c.y - e});
    path.lineTo({c.x + e, c.y + e});
    path.lineTo({c.x - e, c.y + e});
    path.lineTo({c.x - e, c.y - e});
    // A locked centre shows an empty square.
    if (!(lock && lock->centerLock()))
        context.fillPath(path, light ? *light : *color);
    path.moveTo({c.x - reach / 2, c.y});
    path.lineTo({c.x + reach / 2, c.y});
    path.moveTo({c.x, c.y - reach / 2});
    path.lineTo({c.x, c.y + reach / 2});
    path.setLineWidth(kReferenceLineWidth * h);
    context.strokePath(path, dark ? *dark : *color);
}

void VLDGraphic::drawCenterLock(GraphicsContext& context) const {
    const std::shared_ptr<const VLDHandleTheme> theme = handleTheme();
    const Rect square =
        squareAroundPoint(nativeCenterGraphic(), kCenterLockSide * graphicHalfHandleWidth() / 2);
    BezierPath path;
    // The opposite of the handles' shape, so that the mark stands out among them.
    if (theme->handleShape == kHandleShapeSquare)
        path.appendOvalInRect(square);
    else
        path.appendRect(square);
    const Ref<const Color> color = graphicHandleColor();
    if (theme->outlineHandles)
        context.fillPath(path, *color);
    else
        context.strokePath(path, *color);
}

void VLDGraphic::drawMarkCenterDoStroke(GraphicsContext* context) {
    if (!acceptsMarkCenter() || !markCenter())
        return;
    const Ref<const VLDGraphicStyle> drawnStyle = graphicStyle();
    const double lineWidth = drawnStyle ? drawnStyle->lineWidth() : 0;
    const Point centre = markCenterPoint();
    SeldomHeld& held = seldomHeld();
    if (!held.centerMarkPath)
        held.centerMarkPath = BezierPath::path();
    const bool stale = held.markCenterBaseLineWidth == 0 ||
                       std::fabs(held.markCenterBaseLineWidth - lineWidth) > kMarkCenterWidthChange ||
                       distanceBetweenPoints(centre, held.cachedMarkCenterPoint) > kMarkCenterDrift ||
                       held.centerMarkPath->isEmpty();
    if (stale) {
        const Rect bounds = hiddenBounds();
        const double side = std::min(bounds.size.width, bounds.size.height);
        const double unit = side < kMarkCenterSmallGraphic * lineWidth
                                ? side / kMarkCenterSizeDivisor
                                : kMarkCenterUnitInLineWidths * lineWidth;
        const double width =
            unit < kMarkCenterUnitInLineWidths * lineWidth ? unit / kMarkCenterUnitInLineWidths : lineWidth;
        // Three dashes on each axis: two outer ones and one across the centre.
        const double dashes[][2] = {{-2 * unit, -unit}, {-unit / 2, unit / 2}, {unit, 2 * unit}};
        BezierPath& path = *held.centerMarkPath;
        path.removeAllPoints();
        for (const auto& dash : dashes) {
            path.moveTo({centre.x + dash[0], centre.y});
            path.lineTo({centre.x + dash[1], centre.y});
        }
        for (const auto& dash : dashes) {
            path.moveTo({centre.x, centre.y + dash[0]});
            path.lineTo({centre.x, centre.y + dash[1]});
        }
        path.setLineCapStyle(platform::LineCapStyle::butt);
        path.setLineWidth(width);
        held.markCenterBaseLineWidth = width;
        held.cachedMarkCenterPoint = centre;
        const Rect covered = platform::insetRect(path.bounds(), -width, -width);
        setVisibleBounds(platform::unionRect(visibleBounds(), covered));
        setSelectedBounds(platform::unionRect(selectedBounds(), covered));
    }
    if (!context)
        return;
    const Ref<const Color> lineColor = drawnStyle ? drawnStyle->lineColor() : nullptr;
    context->strokePath(*held.centerMarkPath, lineColor ? *lineColor : *Color::black());
}

void VLDGraphic::swapMarkCenter(bool newValue, bool oldValue) {
    // A connector letting go may hold the last other reference to this graphic.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    const bool anyConnected = !connectedGraphics().empty();
    if (view)
        view->invalidateGraphic(*this);
    registerUndo([newValue, oldValue](VLDGraphic& graphic) { graphic.swapMarkCenter(oldValue, newValue); });
    setMarkCenter(newValue);
    if (!newValue && anyConnected) {
        // Each connector is asked once; a connector that lets go shortens the list, and the same index
        // then holds the next entry.
        std::vector<Ref<VLDGraphic>> asked;
        std::size_t index = 0;
        while (true) {
            const std::vector<Ref<VLDGraphic>> listed = connectedGraphics();
            if (index >= listed.size())
                break;
            const Ref<VLDGraphic>& candidate = listed[index];
            const bool seen = std::any_of(asked.begin(), asked.end(), [&](const Ref<VLDGraphic>& graphic) {
                return graphic.get() == candidate.get();
            });
            if (seen || !candidate->isConnector()) {
                ++index;
                continue;
            }
            asked.push_back(candidate);
            candidate->disconnectFromGraphic(*this);
            if (connectedGraphics().size() >= listed.size())
                ++index;
        }
    }
    didChange();
    if (platform::UndoManager* undo = document ? document->undoManager() : nullptr)
        undo->setActionName(localizedAppString("Change Mark Center"));
}
