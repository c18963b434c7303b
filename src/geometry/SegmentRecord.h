#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {
class BezierPath;
class ElementPath;
enum class LineCapStyle;
enum class LineJoinStyle;
} // namespace platform

// One straight or cubic piece of a path with its flags and cached length. Records lie back to back in
// one buffer so that a path is walked, measured and bounded without one object per segment; callers
// read and write the fields and flags directly.
struct SegmentRecord {
    platform::Point start;
    platform::Point control1;
    platform::Point control2;
    platform::Point end;
    std::uint32_t flags = 0;
    // Valid only while kSegmentRecordLengthValid is set.
    double length = 0;
};

// The record holds a drawn piece.
inline constexpr std::uint32_t kSegmentRecordUsed = 0x1;
// The record's start is a move point.
inline constexpr std::uint32_t kSegmentRecordStartsSubpath = 0x2;
inline constexpr std::uint32_t kSegmentRecordLine = 0x10;
// A record with neither the line nor the curve bit counts as straight.
inline constexpr std::uint32_t kSegmentRecordCurve = 0x20;
// A close follows this record.
inline constexpr std::uint32_t kSegmentRecordCloses = 0x100;
inline constexpr std::uint32_t kSegmentRecordLengthValid = 0x1000;

// The margin the stroke-bounds callers pass, and the buffer room they leave beyond the element count.
inline constexpr double kStrokeBoundsMargin = 0.05;
inline constexpr int kStrokeBoundsExtraRecords = 3;

// Conversion
// The same move, line, cubic and close elements; null for a null or empty path.
platform::Ref<platform::ElementPath> cgPathFromBezierPath(const platform::BezierPath* path);
// Fills a zero-filled buffer, first lengthened to elementCount + 1 records when shorter; its length is
// not changed otherwise. Returns the number of records, 0 for a null or empty path.
int segmentRecordsFromBezierPath(std::vector<SegmentRecord>& records, const platform::BezierPath* path);
// Fills a zero-filled buffer, growing it 20 records at a time, and leaves it exactly as long as the
// number of records returned. Quadratic elements become cubics with both controls on the quadratic's.
int segmentRecordsFromCGPath(std::vector<SegmentRecord>& records, const platform::ElementPath* path);
// Per record: a move to its start, a line or curve to its end, and a close, as its flags say.
void appendSegmentRecordsToPath(platform::BezierPath& path, std::span<const SegmentRecord> records);

// One record
// The box of the end points and, for a curve, the controls; a thin axis gets 0.5 on each side.
platform::Rect segmentRecordBounds(const SegmentRecord& record);
platform::Point segmentRecordPointAtParameter(const SegmentRecord& record, double t);
// Makes the record the cubic through p0, p1, p2 and p3 at t = 0, 1/3, 2/3 and 1.
void segmentRecordThroughPoints(SegmentRecord& record, platform::Point p0, platform::Point p1,
                                platform::Point p2, platform::Point p3);
// The piece on [0, t] and the piece on [t, 1]; the destination may be the record itself.
void segmentRecordHeadAt(const SegmentRecord& record, SegmentRecord& head, double t);
void segmentRecordTailAt(const SegmentRecord& record, SegmentRecord& tail, double t);
void segmentRecordSplitAt(const SegmentRecord& record, SegmentRecord& head, SegmentRecord& tail, double t);
// Fills the cached length unless it is already valid, and returns it.
double segmentRecordLength(SegmentRecord& record);
// The parameter at which the length is reached along a curve record, by halving depth times.
double segmentRecordParameterForLength(const SegmentRecord& record, int depth, double length,
                                       double tolerance);
// The point at a fraction of the record's length; its parameter goes to t.
platform::Point segmentRecordPointAtLengthFraction(const SegmentRecord& record, double* t, double fraction,
                                                   double tolerance);
// The derivative of the cubic at t, or the chord of a straight record.
void segmentRecordDerivative(const SegmentRecord& record, double* dx, double* dy, double t);
// Lowers (raises) the bound to at most tolerance below (above) the cubic's extreme whenever the cubic
// over the four coordinate values reaches beyond it.
void curveCoordinateMinimum(double* bound, double a, double b, double c, double d, double tolerance);
void curveCoordinateMaximum(double* bound, double a, double b, double c, double d, double tolerance);

// Arrays of records
double segmentRecordsTotalLength(std::span<SegmentRecord> records);
// The point at a distance along the records, and its direction in [0, 2π) when angle is given; lengths
// are made valid on the way. An empty array gives (0, 0).
platform::Point segmentRecordsPointAtLength(std::span<SegmentRecord> records, double* angle, double distance);
// The bounds of the records as drawn: ends, curve bulges and, when a line is drawn, the caps, joins and
// miter tips of a line of the given half width, each widened by the margin.
platform::Rect segmentRecordsStrokeBounds(std::span<SegmentRecord> records, bool drawsLine,
                                          platform::LineCapStyle cap, platform::LineJoinStyle join,
                                          double halfWidth, double miterLimit, double margin,
                                          const platform::Rect& initial);
