#include "geometry/VLDBezSolve.h"

#include "geometry/VLDBezSegment.h"

using platform::Point;

namespace {

Point lerp(Point a, Point b, double t) {
    return {(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y};
}

} // namespace

VLDBezSolve::~VLDBezSolve() {
    parent = nullptr;
}

void VLDBezSolve::setSolutionBezSegment(platform::Ref<VLDBezSegment> segment) {
    solution = std::move(segment);
}

Point VLDBezSolve::start() const {
    return solution ? solution->start() : Point{};
}
Point VLDBezSolve::control1() const {
    return solution ? solution->control1() : Point{};
}
Point VLDBezSolve::control2() const {
    return solution ? solution->control2() : Point{};
}
Point VLDBezSolve::end() const {
    return solution ? solution->end() : Point{};
}

void VLDBezSolve::cutAtPercentAlong(double t, bool leadSegment) {
    if (!parent)
        return;
    const VLDBezSegment& s = *parent;
    // The piece is the cubic through the parent's points at four evenly spaced parameters of [0, t] or
    // [t, 1]. For a cubic parent that is de Casteljau's sub-curve, built here directly because it rounds
    // less than solving through the four points; the cut point itself is the evaluated point, so pieces
    // meet exactly where the segment is evaluated.
    const Point cut = s.evalAtPercentAlong(t);
    Point p0, p1, p2, p3;
    if (s.curved()) {
        const Point a = lerp(s.start(), s.control1(), t);
        const Point b = lerp(s.control1(), s.control2(), t);
        const Point c = lerp(s.control2(), s.end(), t);
        const Point d = lerp(a, b, t);
        const Point e = lerp(b, c, t);
        if (leadSegment) {
            p0 = s.start(), p1 = a, p2 = d, p3 = cut;
        } else {
            p0 = cut, p1 = e, p2 = c, p3 = s.end();
        }
    } else if (leadSegment) {
        p0 = s.start(), p1 = s.evalAtPercentAlong(t / 3), p2 = s.evalAtPercentAlong(2 * t / 3), p3 = cut;
    } else {
        p0 = cut, p1 = s.evalAtPercentAlong(t + (1 - t) / 3), p2 = s.evalAtPercentAlong(t + 2 * (1 - t) / 3);
        p3 = s.end();
    }
    auto piece = platform::make<VLDBezSegment>();
    piece->setStart(p0);
    piece->setControl1(p1);
    piece->setControl2(p2);
    piece->setEnd(p3);
    piece->setSegValid(true);
    solution = std::move(piece);
}
