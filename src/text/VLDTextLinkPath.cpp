/*
 * Routes and draws the link line between two text areas, both while it is dragged out of a handle
 * and once it joins them. A drag needs setHostTextArea first, since the first point, the bends and
 * the drop image are all measured from the host and handle size stored there. Each drag point
 * rebuilds the whole path from the press, the fixed first point and the bends round the host.
 * makeApproachPoint turns that path to run from source to destination, and linkTextAreas keeps
 * such a route when it connects the two graphics.
 */
#include "text/VLDTextLinkPath.h"

#include "annotations/VLDConnectionTarget.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "model/VLDTextLinkTarget.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/RecordingGraphicsContext.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaHandles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

const platform::Color& linkLineColor() {
    static const Ref<const platform::Color> color =
        platform::Color::calibratedRGB(110 / 255.0, 30 / 255.0, 30 / 255.0);
    return *color;
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Where the segment from a to b crosses the edges of r, in the order the edges are tried.
std::vector<Point> segmentRectCrossings(Point a, Point b, const Rect& r) {
    std::vector<Point> hits;
    const double x0 = r.origin.x, y0 = r.origin.y, x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Solves for the place t along the segment, 0 at a and 1 at b; a segment parallel to the edge
    // is skipped, as it would divide by zero. Limits are inclusive, so a segment through a corner
    // can give that point twice, once for each edge.
    auto tryX = [&](double x) {
        if (dx == 0)
            return;
        const double t = (x - a.x) / dx;
        const double y = a.y + t * dy;
        if (t >= 0 && t <= 1 && y >= y0 && y <= y1)
            hits.push_back({x, y});
    };
    auto tryY = [&](double y) {
        if (dy == 0)
            return;
        const double t = (y - a.y) / dy;
        const double x = a.x + t * dx;
        if (t >= 0 && t <= 1 && x >= x0 && x <= x1)
            hits.push_back({x, y});
    };
    tryY(y0);
    tryX(x1);
    tryY(y1);
    tryX(x0);
    return hits;
}

} // namespace

VLDTextLinkPath::VLDTextLinkPath() {
    setAllowToDangle(false);
    const Ref<VLDConnectionTarget> target = VLDConnectionTarget::make();
    const Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kTextLinkResolution);
    target->setConnectorSpec(spec);
    setConnectionTarget(target);
}

Ref<VLDGraphic> VLDTextLinkPath::makeGraphicOfSameClass() const {
    return platform::make<VLDTextLinkPath>();
}

VLDGraphic* VLDTextLinkPath::targetGraphicOForSpot(int spot) const {
    return connectionTargetRecord().targetGraphicOForSpot(spot);
}

// The empty path gives text no outline to keep clear of, so links do not push text aside. The
// filled result is optional for the caller.
Ref<platform::BezierPath> VLDTextLinkPath::flowAroundPathFilled(bool* filled) const {
    if (filled)
        *filled = false;
    return {};
}

bool VLDTextLinkPath::isShown() const {
    // Being dragged out of a handle.
    if (host)
        return true;
    if (selected())
        return true;
    // At rest a link shows only while it, or a graphic at one of its ends, is selected.
    for (int spot : {0, 1})
        if (const VLDGraphic* end = targetGraphicOForSpot(spot); end && end->selected())
            return true;
    return false;
}

void VLDTextLinkPath::drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                                   const VLDColorModification& colorModification, bool toImage) const {
    if (toImage || !isShown())
        return;
    VLDOrthConnector::drawWithRect(context, rect, colorModification, toImage);
    // The drop image appears once the dragged end has left the host. Its sizes are all multiples
    // of hw, so with a zero hw there is nothing to draw.
    if (host && hw > 0 && !platform::pointInRect(end, host->hiddenBounds()))
        drawDropImage(context);
}

void VLDTextLinkPath::drawHandlesInView(platform::GraphicsContext& context) const {
    if (host)
        return;
    VLDOrthConnector::drawHandlesInView(context);
    for (int spot : {0, 1}) {
        // This local end is the graphic at the spot; it hides the member point of the same name.
        VLDGraphic* end = targetGraphicOForSpot(spot);
        if (VLDTextLinkTarget* link = end ? end->textLinkTargetInterface() : nullptr)
            link->drawLinkTargetBoxInView(context, connectionTargetRecord().targetIndexForSpot(spot), true,
                                          nullptr);
    }
}

Rect VLDTextLinkPath::selectedBounds() const {
    // The cached bounds include a box at each end whose graphic is unselected, so they go stale
    // when an end's selection changes. boxedEnds holds what the last computation assumed; one
    // mismatch recomputes both ends, hence the break.
    for (int spot : {0, 1}) {
        const VLDGraphic* end = targetGraphicOForSpot(spot);
        if ((end && !end->selected()) != boxedEnds[spot]) {
            cacheSelectedBounds(generateSelectedBounds());
            break;
        }
    }
    return VLDOrthConnector::selectedBounds();
}

Rect VLDTextLinkPath::generateSelectedBounds() const {
    Rect bounds = VLDOrthConnector::generateSelectedBounds();
    for (int spot : {0, 1}) {
        VLDGraphic* end = targetGraphicOForSpot(spot);
        // Recorded before looking for a link target, so an unselected end without one still
        // matches the test in selectedBounds and does not force a recomputation on every call.
        boxedEnds[spot] = end && !end->selected();
        VLDTextLinkTarget* link = boxedEnds[spot] ? end->textLinkTargetInterface() : nullptr;
        if (!link)
            continue;
        // The box is measured by the code that draws it, with a recording context standing in for
        // a view.
        const Ref<platform::RecordingGraphicsContext> none = platform::RecordingGraphicsContext::context();
        Rect box;
        link->drawLinkTargetBoxInView(*none, connectionTargetRecord().targetIndexForSpot(spot), false, &box);
        if (!platform::isEmptyRect(box))
            bounds = platform::unionRect(bounds, box);
    }
    return bounds;
}

// Spot 0 is the source with its out link, spot 1 the destination with its in link. An existing
// route must already run in that direction, because its first point is moved to the source and its
// last to the destination.
void VLDTextLinkPath::connectSource(VLDGraphic& source, VLDGraphic& destination) {
    VLDConnectionTarget& target = connectionTargetRecord();
    target.loadTargetGraphic(&source, 0);
    target.setTargetIndex(VLDTextArea::kOutLinkConnectionIndex, 0);
    target.loadTargetGraphic(&destination, 1);
    target.setTargetIndex(VLDTextArea::kInLinkConnectionIndex, 1);
    const Point from = source.pointForConnectionIndex(VLDTextArea::kOutLinkConnectionIndex, connectorSpec());
    const Point to =
        destination.pointForConnectionIndex(VLDTextArea::kInLinkConnectionIndex, connectorSpec());
    const Ref<platform::BezierPath> route = bezPath();
    const int n = route ? route->elementCount() : 0;
    if (n >= 2 && route->elementAt(n - 1) == platform::PathElement::lineTo) {
        // A dragged route keeps its bends; its ends go onto the two link points, and the bend next to
        // each end moves along so the leg between them stays horizontal or vertical.
        std::vector<Point> points;
        for (int i = 0; i < n; ++i)
            points.push_back(route->elementEndPoint(i));
        // Moves one end and lets its neighbour follow on the axis they shared. For (0,0), (10,0),
        // (10,8) with new ends (0,2) and (12,8), the first call moves the bend to (10,2) and the
        // second to (12,2), so both legs stay straight. With only two points the neighbour is the
        // other end and must not move.
        auto place = [&points](std::size_t at, std::size_t beside, Point to) {
            const Point old = points[at];
            points[at] = to;
            if (points.size() < 3 || beside == 0 || beside + 1 == points.size())
                return;
            if (std::abs(points[beside].y - old.y) < 1e-9)
                points[beside].y = to.y;
            else if (std::abs(points[beside].x - old.x) < 1e-9)
                points[beside].x = to.x;
        };
        place(0, 1, from);
        place(points.size() - 1, points.size() - 2, to);
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->appendPoints(points);
        setBezPath(path);
    } else {
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo(from);
        path->lineTo(to);
        setBezPath(path);
    }
    registerWithTargetGraphics();
}

Ref<VLDTextLinkPath> VLDTextLinkPath::linkTextAreas(VLDGraphic& source, VLDGraphic& destination,
                                                    Ref<VLDTextLinkPath> dragged) {
    // Both graphics must offer the text link interface and the destination must accept the source.
    // Otherwise the result is null and the dragged link has not been altered.
    VLDTextLinkTarget* in = destination.textLinkTargetInterface();
    if (!in || !source.textLinkTargetInterface())
        return {};
    // There is no drop point here, so the destination is asked about the middle of its bounds.
    const platform::Rect box = destination.hiddenBounds();
    const Point middle{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    if (!in->preTextLinkTargetForPoint(middle, &source))
        return {};
    const Ref<VLDTextLinkPath> link = dragged ? dragged : platform::make<VLDTextLinkPath>();
    link->endDrag();
    // The drawing tags the link, so the texts can list it before it is inserted.
    link->setGraphicDocument(source.graphicDocument());
    link->connectSource(source, destination);
    return link;
}

// ---- Dragged out of a link handle

void VLDTextLinkPath::setHostTextArea(VLDTextArea* area, double halfHandle) {
    // This becomes the unit of the drag geometry: with a value of 3, the host's box is grown by 12
    // on each side and the line is 0.6 wide.
    hw = halfHandle;
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphicStyle());
    style->setDrawsLine(true);
    style->setDrawsFill(false);
    // Drawn at a fifth of the handle size, so the line follows the zoom.
    style->setLineWidth(0.2 * halfHandle);
    style->setLineColor(Ref<const platform::Color>::retaining(&linkLineColor()));
    style->setLineJoinStyle(1);
    style->setLineCapStyle(0);
    setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    host = area;
}

double VLDTextLinkPath::exitDirection(double rotation, bool linkingOut) {
    // Multiples of pi by octant. Neighbouring octants share a value, so the link leaves along one
    // of four axis directions however the text is rotated.
    static constexpr double kQuarterOfSector[8] = {0, 0.5, 0.5, 1, 1, 1.5, 1.5, 0};
    const double out = kQuarterOfSector[octantOfAngle(rotation) & 7] * kPi;
    if (linkingOut)
        return out;
    // The in link leaves on the opposite side. An out direction of 1.5 pi gives 2.5 pi, which
    // wraps to 0.5 pi; one turn is enough because out never exceeds 1.5 pi.
    const double in = out + kPi;
    return in >= 2 * kPi ? in - 2 * kPi : in;
}

void VLDTextLinkPath::prepareFirstPoint(Point press) {
    exit = press;
    end = press;
    if (!host)
        return;
    // The handle nearer the press decides whether the drag links out or in; a tie counts as in.
    linkingOutYN = distance(press, host->rotatedPointForKnob(VLDTextAreaHandles::kKnobOutLink)) <
                   distance(press, host->rotatedPointForKnob(VLDTextAreaHandles::kKnobInLink));
    const Rect box = host->selectedBounds();
    const double d = exitDirection(host->rotateRadiansText(), linkingOutYN);
    const Point direction{std::cos(d), std::sin(d)};
    // Longer than the box's diagonal: a 100 by 20 box gives a ray of 240, so a press at the box
    // reaches past its far side.
    const double length = 2 * (box.size.width + box.size.height);
    const Rect grown = platform::insetRect(box, -4 * hw, -4 * hw);
    const std::vector<Point> hits =
        segmentRectCrossings(press, {press.x + length * direction.x, press.y + length * direction.y}, grown);
    // A press inside the grown box normally gives one crossing. From outside, the ray can enter
    // and leave, and the nearer crossing keeps the first leg from running across the host. With no
    // crossing the first point is simply 6 * hw ahead.
    if (hits.size() >= 2)
        first = distance(hits[0], press) < distance(hits[1], press) ? hits[0] : hits[1];
    else if (hits.size() == 1)
        first = hits[0];
    else
        first = {press.x + 6 * hw * direction.x, press.y + 6 * hw * direction.y};
}

Rect VLDTextLinkPath::allowedDropBounds(const Rect& viewBounds) {
    // After the inset, 40 more is taken off the width and 25 off the height, both from the far
    // sides. A 200 by 100 view at the origin allows x from 12 to 148 and y from 12 to 63. A view
    // too small for this leaves a zero size, not a negative one.
    const Rect inset = platform::insetRect(viewBounds, 12, 12);
    return platform::makeRect(inset.origin.x, inset.origin.y, std::max(0.0, inset.size.width - 40),
                              std::max(0.0, inset.size.height - 25));
}

void VLDTextLinkPath::createWithPoint(Point drag, const Rect& allowed) {
    // std::clamp requires its upper limit not to be below the lower one; the max keeps that true
    // even for an allowed rect of negative size, which then pins the end to the origin.
    end = {std::clamp(drag.x, allowed.origin.x,
                      std::max(allowed.origin.x, allowed.origin.x + allowed.size.width)),
           std::clamp(drag.y, allowed.origin.y,
                      std::max(allowed.origin.y, allowed.origin.y + allowed.size.height))};
    std::vector<Point> bends;
    if (host) {
        // The same margin as in prepareFirstPoint, so a first point found as a crossing lies on an
        // edge of r and the bends can follow its outline.
        const Rect r = platform::insetRect(host->selectedBounds(), -4 * hw, -4 * hw);
        const double rx = r.origin.x, ry = r.origin.y;
        const double maxX = rx + r.size.width, maxY = ry + r.size.height;
        // When the route has to go round the host, s and v pick the edge on the same side of the
        // middle as the end point, giving the shorter way round.
        const double s = end.y > ry + r.size.height / 2 ? maxY : ry;
        const double v = end.x > rx + r.size.width / 2 ? maxX : rx;
        const Point f = first, e = end;
        if (f.x < rx + hw || f.x > maxX - hw) {
            // Leaving by the left or the right side.
            const bool left = f.x < rx + hw;
            const double side = left ? rx : maxX, far = left ? maxX : rx;
            // Four cases, by where the end lies: beyond the exit side, past the bottom or top, or
            // beyond the opposite side. With r from (0,0) to (100,40) and f at (100,20), an end at
            // (150,30) needs one bend at (100,30), while one at (-30,10) goes round by (100,0),
            // (0,0) and (0,10). An end inside r gets no bends and a direct line.
            if (left ? e.x < rx : e.x > maxX)
                bends = {{f.x, e.y}};
            else if (e.y > maxY)
                bends = {{f.x, maxY}, {e.x, maxY}};
            else if (e.y < ry)
                bends = {{f.x, ry}, {e.x, ry}};
            else if (!(left ? e.x <= maxX : e.x >= rx))
                bends = {{f.x, s}, {far, s}, {far, e.y}};
            (void)side;
        } else if (f.y < ry + hw || f.y > maxY - hw) {
            // Leaving by the top or the bottom.
            const bool top = f.y < ry + hw;
            const double far = top ? maxY : ry;
            // The same choice turned by a quarter. With the same r and f at (50,0), an end at
            // (80,70) lies beyond the far edge and is reached by (100,0), (100,40) and (80,40).
            if (top ? e.y < ry : e.y > maxY)
                bends = {{e.x, f.y}};
            else if (e.x > maxX)
                bends = {{maxX, f.y}, {maxX, e.y}};
            else if (e.x < rx)
                bends = {{rx, f.y}, {rx, e.y}};
            else if (!(top ? e.y <= maxY : e.y >= ry))
                bends = {{v, f.y}, {v, far}, {e.x, far}};
        }
    }
    // The path is built anew for each drag point, always beginning with the leg from exit to
    // first, so it has at least three elements.
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo(exit);
    path->lineTo(first);
    for (const Point& bend : bends)
        path->lineTo(bend);
    path->lineTo(end);
    setBezPath(path);
}

void VLDTextLinkPath::makeApproachPoint(const Rect& destinationBox) {
    Ref<platform::BezierPath> path = bezPath();
    if (!path)
        return;
    // A drag from an in link was drawn from the destination outwards; reversed, the path ends at
    // the destination as the steps below and connectSource expect.
    if (!linkingOutYN)
        path = path->reversedPath();
    const int n = path->elementCount();
    if (n >= 3) {
        const Point a = path->elementEndPoint(n - 2), b = path->elementEndPoint(n - 1);
        // A last leg that changes height by no more than hw counts as horizontal already and is
        // kept.
        if (std::abs(a.y - b.y) > hw) {
            // The destination's in link sits left of its box: the last leg comes in horizontally.
            const double x0 = destinationBox.origin.x - 4 * hw;
            const Ref<platform::BezierPath> approached = platform::BezierPath::path();
            // Copies all but the last two points; the last bend is replaced by one at x0. With hw
            // 3 and a box starting at x 200, a last leg from (150,20) to (200,60) becomes
            // (188,20), (188,60), (200,60).
            for (int i = 0; i <= n - 3; ++i) {
                Point points[3];
                const platform::PathElement kind = path->elementAt(i, points);
                approached->appendElement(kind, points);
            }
            approached->lineTo({x0, a.y});
            approached->lineTo({x0, b.y});
            approached->lineTo(b);
            path = approached;
        }
    }
    setBezPath(path);
}

// Over a target the image covers that graphic. Otherwise it is a small box beside the dragged end:
// with hw 3 and the end at (100,50) it starts at (106,44) and measures 30 by 18.
Rect VLDTextLinkPath::linkDropImageRect() const {
    if (target)
        return target->visibleBounds();
    return platform::makeRect(end.x + 2 * hw, end.y - 2 * hw, 10 * hw, 6 * hw);
}

void VLDTextLinkPath::drawDropImage(platform::GraphicsContext& context) const {
    static const Ref<const platform::Color> frame =
        platform::Color::calibratedRGB(75 / 255.0, 90 / 255.0, 80 / 255.0);
    static const Ref<const platform::Color> newFill =
        platform::Color::calibratedRGB(220 / 255.0, 210 / 255.0, 220 / 255.0, 0.75);
    static const Ref<const platform::Color> outFill =
        platform::Color::calibratedRGB(180 / 255.0, 230 / 255.0, 180 / 255.0, 0.65);
    static const Ref<const platform::Color> inFill =
        platform::Color::calibratedRGB(243 / 255.0, 163 / 255.0, 70 / 255.0, 0.55);
    static const Ref<const platform::Color> outArrow =
        platform::Color::calibratedRGB(30 / 255.0, 120 / 255.0, 30 / 255.0);
    static const Ref<const platform::Color> inArrow =
        platform::Color::calibratedRGB(213 / 255.0, 90 / 255.0, 19 / 255.0);
    const Rect dr = linkDropImageRect();
    const Rect o = platform::insetRect(dr, 1.6 * hw, 1.6 * hw);
    // Inset by half the frame's line width of 0.6 * hw, so the outer edge of the stroke falls on
    // dr itself.
    const Rect fr = platform::insetRect(dr, 0.3 * hw, 0.3 * hw);
    const Ref<platform::BezierPath> box = platform::BezierPath::pathWithRect(fr);
    box->setLineWidth(0.6 * hw);
    box->setLineJoinStyle(platform::LineJoinStyle::round);
    box->setLineCapStyle(platform::LineCapStyle::butt);
    context.strokePath(*box, *frame);
    // Filled after the stroke, so the translucent colour also tints the inner half of the frame.
    context.fillPath(*box, !target ? *newFill : linkingOutYN ? *outFill : *inFill);
    const Ref<platform::BezierPath> mark = platform::BezierPath::path();
    if (target) {
        // The arrow points toward larger x in both cases. Linking out, it starts 2 * hw inside the
        // left edge of o; linking in, it ends 2 * hw inside the right edge, which is why its
        // length a is subtracted from the start.
        const double a = 5.5 * hw;
        const Point start =
            linkingOutYN ? Point{o.origin.x + 2 * hw, o.origin.y + 3 * hw}
                         : Point{o.origin.x + o.size.width - 2 * hw - a, o.origin.y + o.size.height - 3 * hw};
        const Point tip{start.x + a, start.y};
        mark->moveTo(start);
        mark->lineTo(tip);
        mark->moveTo({tip.x - 0.35 * a, tip.y - 0.35 * a});
        mark->lineTo(tip);
        mark->lineTo({tip.x - 0.35 * a, tip.y + 0.35 * a});
        mark->setLineWidth(1.4 * hw);
        mark->setLineCapStyle(platform::LineCapStyle::round);
        context.strokePath(*mark, linkingOutYN ? *outArrow : *inArrow);
        return;
    }
    // A new area will be made: three lines of text.
    const double shorter[3] = {0, 0.22 * fr.size.width, 0.12 * fr.size.width};
    // In the default box o is 6.8 * hw wide and the lines come out about 6.8, 4.7 and 5.7 times hw
    // long. The max stops a line from running backwards if the reduction exceeds the width.
    for (int line = 0; line < 3; ++line) {
        mark->moveTo({o.origin.x, o.origin.y + line * hw});
        mark->lineTo({o.origin.x + std::max(0.0, o.size.width - shorter[line]), o.origin.y + line * hw});
    }
    mark->setLineWidth(0.4 * hw);
    context.strokePath(*mark, *frame);
}
