#include "platform/ShapeTextContainer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

using Spans = std::vector<std::pair<double, double>>;

// Curves are flattened to within this; a tenth of a point is below what a line of text can show.
constexpr double kFlatness = 0.1;
// A stretch narrower than this (besides the padding) holds no useful text and is skipped.
constexpr double kMinimumTextWidth = 4;
// The band's own edges are sampled this fraction of the line height inside, so that a shape edge
// lying exactly on a line boundary does not close the line.
constexpr double kEdgeInset = 1e-3;
// How many lower positions a blocked line tries before the container counts as full.
constexpr int kMaxProbes = 20000;

Spans intersect(const Spans& a, const Spans& b) {
    Spans out;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const double start = std::max(a[i].first, b[j].first);
        const double end = std::min(a[i].second, b[j].second);
        if (end > start)
            out.emplace_back(start, end);
        (a[i].second < b[j].second) ? ++i : ++j;
    }
    return out;
}

Spans subtract(const Spans& a, const Spans& b) {
    Spans out;
    for (auto [start, end] : a) {
        for (const auto& [bs, be] : b) {
            if (be <= start || bs >= end)
                continue;
            if (bs > start)
                out.emplace_back(start, bs);
            start = std::max(start, be);
            if (start >= end)
                break;
        }
        if (end > start)
            out.emplace_back(start, end);
    }
    return out;
}

} // namespace

ShapeTextContainer::Outline ShapeTextContainer::outlineOf(const BezierPath& path) {
    Outline outline;
    outline.rule = path.windingRule();
    const Ref<BezierPath> flat = path.flattenedPath(kFlatness);
    Point start, current;
    bool open = false;
    auto closeSubpath = [&] {
        if (open && (current.x != start.x || current.y != start.y))
            outline.edges.push_back({current, start});
        open = false;
    };
    for (int i = 0; i < flat->elementCount(); ++i) {
        Point points[3];
        switch (flat->elementAt(i, points)) {
        case PathElement::moveTo:
            closeSubpath();
            start = current = points[0];
            open = true;
            break;
        case PathElement::lineTo:
            if (!open) {
                start = current;
                open = true;
            }
            outline.edges.push_back({current, points[0]});
            current = points[0];
            break;
        case PathElement::curveTo: // not left after flattening; taken as a line to its end
            outline.edges.push_back({current, points[2]});
            current = points[2];
            break;
        case PathElement::closePath:
            closeSubpath();
            current = start;
            break;
        }
    }
    closeSubpath();
    // Non-finite points would poison every crossing; such edges are dropped.
    std::erase_if(outline.edges, [](const Edge& e) { return !isFinite(e.a) || !isFinite(e.b); });
    return outline;
}

void ShapeTextContainer::setShapePath(const BezierPath* path) {
    shape = path ? path->copy() : nullptr;
    shapeOutline = path ? outlineOf(*path) : Outline{};
    changed();
}

void ShapeTextContainer::setExclusionPaths(const std::vector<Ref<BezierPath>>& paths) {
    exclusions.clear();
    exclusionOutlines.clear();
    for (const auto& path : paths) {
        if (!path)
            continue;
        exclusions.push_back(path->copy());
        exclusionOutlines.push_back(outlineOf(*path));
    }
    changed();
}

namespace {

// The stretches of the line at y inside an outline, from its crossings and the winding rule.
Spans insideSpans(const std::vector<std::pair<double, int>>& crossingsIn, WindingRule rule) {
    std::vector<std::pair<double, int>> crossings = crossingsIn;
    std::sort(crossings.begin(), crossings.end());
    Spans spans;
    int winding = 0;
    double spanStart = 0;
    for (const auto& [x, direction] : crossings) {
        const bool wasInside = rule == WindingRule::evenOdd ? (winding & 1) != 0 : winding != 0;
        winding += direction;
        const bool inside = rule == WindingRule::evenOdd ? (winding & 1) != 0 : winding != 0;
        if (!wasInside && inside)
            spanStart = x;
        else if (wasInside && !inside && x > spanStart)
            spans.emplace_back(spanStart, x);
    }
    return spans;
}

} // namespace

std::vector<std::pair<double, double>> ShapeTextContainer::freeSpansAt(double y) const {
    auto spansOf = [y](const auto& outline) {
        std::vector<std::pair<double, int>> crossings;
        for (const auto& e : outline.edges) {
            const bool down = e.a.y <= y && y < e.b.y;
            const bool up = e.b.y <= y && y < e.a.y;
            if (!down && !up)
                continue;
            const double t = (y - e.a.y) / (e.b.y - e.a.y);
            crossings.emplace_back(e.a.x + t * (e.b.x - e.a.x), down ? 1 : -1);
        }
        return insideSpans(crossings, outline.rule);
    };
    Spans free{{0, containerSize().width}};
    if (shape)
        free = intersect(free, spansOf(shapeOutline));
    for (const Outline& exclusion : exclusionOutlines)
        free = subtract(free, spansOf(exclusion));
    return free;
}

// Free along the whole band: sampled at its edges and at every outline vertex inside it, between
// which the straight edges of the flattened outlines move monotonically.
std::vector<std::pair<double, double>> ShapeTextContainer::freeSpansInBand(double top, double bottom) const {
    const double inset = (bottom - top) * kEdgeInset;
    std::vector<double> ys{top + inset, bottom - inset};
    auto addVertices = [&](const Outline& outline) {
        for (const Edge& e : outline.edges)
            if (e.a.y > top + inset && e.a.y < bottom - inset)
                ys.push_back(e.a.y);
    };
    if (shape)
        addVertices(shapeOutline);
    for (const Outline& exclusion : exclusionOutlines)
        addVertices(exclusion);
    Spans free = freeSpansAt(ys[0]);
    for (std::size_t i = 1; i < ys.size() && !free.empty(); ++i) {
        free = intersect(free, freeSpansAt(ys[i]));
        // Just above and below a vertex as well, where edges meet at a sharp point.
        if (i >= 2) {
            free = intersect(free, freeSpansAt(ys[i] - inset));
            free = intersect(free, freeSpansAt(ys[i] + inset));
        }
    }
    return free;
}

Rect ShapeTextContainer::lineFragmentRectForProposedRect(const Rect& proposed, LineSweepDirection sweep,
                                                         LineMovementDirection movement,
                                                         Rect* remaining) const {
    if (isSimpleRectangularTextContainer())
        return TextContainer::lineFragmentRectForProposedRect(proposed, sweep, movement, remaining);
    if (remaining)
        *remaining = {};
    const double h = height(proposed);
    const double left = std::max(0.0, minX(proposed));
    const double right = std::min(containerSize().width, maxX(proposed));
    if (!(h > 0) || right <= left || minY(proposed) < 0)
        return {};
    const double minimum = 2 * lineFragmentPadding() + kMinimumTextWidth;
    // A blocked line moves down by a quarter of its height at a time until it finds room, but not past
    // the bottom of the shape, and not forever in a huge container.
    double bottom = containerSize().height;
    if (shape) {
        double shapeBottom = 0;
        for (const Edge& e : shapeOutline.edges)
            shapeBottom = std::max({shapeBottom, e.a.y, e.b.y});
        bottom = std::min(bottom, shapeBottom);
    }
    const double step = std::max(h / 4, 0.25);
    int probes = 0;
    for (double y = minY(proposed); y + h <= bottom && probes < kMaxProbes; y += step, ++probes) {
        Spans usable;
        for (const auto& [s, e] : intersect(freeSpansInBand(y, y + h), {{left, right}}))
            if (e - s >= minimum)
                usable.emplace_back(s, e);
        if (usable.empty())
            continue;
        if (remaining && usable.size() > 1)
            *remaining = makeRect(usable[1].first, y, right - usable[1].first, h);
        return makeRect(usable[0].first, y, usable[0].second - usable[0].first, h);
    }
    return {};
}

} // namespace platform
