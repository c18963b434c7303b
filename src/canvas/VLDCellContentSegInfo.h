#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

class VLDBezSegment;
class VLDCellContentSegInfo;

// The cell index that names no cell: the end of a segment's chain of cells.
inline constexpr std::uint32_t kCellNotFound = 0xFFFFFFFF;

// One meeting of two segments inside one cell, kept by both: a side's own record is a, the other b, and
// each split is the parameter (0 to 1) of the meeting along that side's segment.
struct VLDCellContentIntersection {
    enum Kind : int { none = 0, endSnap = 1, crossing = 2 };
    VLDCellContentSegInfo* aContentSegInfo = nullptr;
    VLDCellContentSegInfo* bContentSegInfo = nullptr;
    double aSplit = 0;
    double bSplit = 0;
    int cellIntersection = none;
};

// One segment's presence in one cell of the bucket fill's grid. The cells a segment passes through form
// a chain, each record naming the cells of the segment's previous and next pieces. Records live in their
// cell and are made and changed by the grid only.
class VLDCellContentSegInfo {
public:
    VLDCellContentSegInfo(VLDBezSegment* segment, std::uint64_t graphicTag, std::uint64_t segmentIndex,
                          std::uint32_t offsetToCell, std::uint32_t offsetToPrevious)
        : segmentRef(segment), tag(graphicTag), index(segmentIndex), self(offsetToCell),
          previous(offsetToPrevious) {}

    VLDBezSegment* bSegRef() const { return segmentRef; }
    std::uint64_t graphicTag() const { return tag; }
    std::uint64_t segmentIndex() const { return index; }
    std::uint32_t offsetToSelf() const { return self; }
    std::uint32_t offsetToNext() const { return next; }
    void setOffsetToNext(std::uint32_t cell) { next = cell; }
    std::uint32_t offsetToPrevious() const { return previous; }
    void setOffsetToPrevious(std::uint32_t cell) { previous = cell; }
    bool floodFillBorder() const { return border; }
    void setFloodFillBorder(bool flag) { border = flag; }

    // Two records match when they are pieces of the same segment of the same graphic.
    bool matches(const VLDCellContentSegInfo& other) const {
        return tag == other.tag && index == other.index;
    }
    bool hasIntersection() const { return !meetings.empty(); }
    // Whether the piece's one meeting is the joint of its segment with another of the same graphic.
    bool isOutlineJoint() const {
        return meetings.size() == 1 &&
               meetings.front().cellIntersection == VLDCellContentIntersection::endSnap &&
               meetings.front().bContentSegInfo && meetings.front().bContentSegInfo->tag == tag;
    }
    const std::vector<VLDCellContentIntersection>& cellIntersections() const { return meetings; }
    void addIntersection(const VLDCellContentIntersection& meeting) { meetings.push_back(meeting); }
    void clearIntersections() { meetings.clear(); }
    // The meeting whose other side matches other; null when there is none.
    const VLDCellContentIntersection* intersectionWithSeg(const VLDCellContentSegInfo& other) const {
        for (const VLDCellContentIntersection& meeting : meetings)
            if (meeting.bContentSegInfo && meeting.bContentSegInfo->matches(other))
                return &meeting;
        return nullptr;
    }

private:
    VLDBezSegment* segmentRef;
    std::uint64_t tag;
    std::uint64_t index;
    std::uint32_t self;
    std::uint32_t next = kCellNotFound;
    std::uint32_t previous;
    bool border = false;
    std::vector<VLDCellContentIntersection> meetings;
};
