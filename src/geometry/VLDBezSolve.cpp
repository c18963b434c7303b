#include "geometry/VLDBezSolve.h"

#include "geometry/VLDBezSegment.h"

using platform::Point;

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
    platform::CubicBezier piece;
    if (s.curved()) {
        const auto [head, tail] = s.bezier().split(t);
        piece = leadSegment ? head : tail;
    } else if (leadSegment) {
        piece = {s.start(), s.evalAtPercentAlong(t / 3), s.evalAtPercentAlong(2 * t / 3), {}};
    } else {
        piece = {
            {}, s.evalAtPercentAlong(t + (1 - t) / 3), s.evalAtPercentAlong(t + 2 * (1 - t) / 3), s.end()};
    }
    (leadSegment ? piece.p3 : piece.p0) = s.evalAtPercentAlong(t);
    auto segment = platform::make<VLDBezSegment>();
    segment->setBezier(piece);
    segment->setSegValid(true);
    solution = std::move(segment);
}
