#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

class VLDBezSegment;

// Cuts pieces out of one segment, as the segment's own divideAtFraction does. The parent is a back
// reference: whoever makes a cutter keeps the segment alive while it cuts, or clears the reference.
class VLDBezSolve : public platform::Object {
public:
    VLDBezSolve() = default;
    explicit VLDBezSolve(const VLDBezSegment* parent) : parent(parent) {}
    ~VLDBezSolve() override;

    const VLDBezSegment* parentBezSegmentRef() const { return parent; }
    void setParentBezSegmentRef(const VLDBezSegment* segment) { parent = segment; }
    const platform::Ref<VLDBezSegment>& solutionBezSegment() const { return solution; }
    void setSolutionBezSegment(platform::Ref<VLDBezSegment> segment);

    // Points of the last piece; zero without one.
    platform::Point start() const;
    platform::Point control1() const;
    platform::Point control2() const;
    platform::Point end() const;

    // Makes the parent's piece on [0, t] (lead) or [t, 1] and keeps it as the solution. Each cut
    // replaces the previous piece; a caller that keeps a piece holds its own reference.
    void cutAtPercentAlong(double t, bool leadSegment);

private:
    const VLDBezSegment* parent = nullptr;
    platform::Ref<VLDBezSegment> solution;
};
