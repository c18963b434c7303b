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
    // The piece is the cubic through the parent's points at four evenly spaced parameters of [0, t] or
    // [t, 1]. For a cubic parent that is de Casteljau's sub-curve, built directly because it rounds less
    // than solving through the four points.
    const auto [head, tail] = segmentPieces(parent->bezier(), parent->curved(), t);
    const platform::CubicBezier& piece = leadSegment ? head : tail;
    auto segment = platform::make<VLDBezSegment>();
    segment->setBezier(piece);
    segment->setSegValid(true);
    solution = std::move(segment);
}
