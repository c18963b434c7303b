/*
 * Sorts the subpaths of a copied outline into rows of y once, then answers band queries by
 * visiting just the rows the band touches. The constructor first records each subpath's element
 * range and y extent, and from these builds rowStarts and listed, a flat table of subpath indices
 * per row. If either step gives up, rowStarts is left empty, and near takes that as the sign to
 * return the whole outline.
 */
#include "geometry/SubpathRows.h"

#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>

using platform::BezierPath;
using platform::PathElement;
using platform::Point;
using platform::Ref;

namespace {

// Below this many subpaths a walk along the whole outline costs less than listing it.
constexpr std::size_t kListedSubpaths = 16;
// Subpaths that reach across more rows than this on average (outlines nested one in another) are not
// listed: the rows would repeat them without leaving any out.
constexpr std::size_t kRowsPerSubpath = 8;

} // namespace

SubpathRows::SubpathRows(const BezierPath& outline) : source(outline.copy()) {
    listSubpaths();
    listRows();
}

bool SubpathRows::lists(const BezierPath& outline) const {
    return source->sharesElementsWith(outline) && source->windingRule() == outline.windingRule();
}

// Leaves subpaths empty when the outline does not open with a move or has a non-finite point.
// listRows then finds fewer than kListedSubpaths and builds no table.
void SubpathRows::listSubpaths() {
    const int count = source->elementCount();
    if (count == 0 || source->elementAt(0) != PathElement::moveTo)
        return;
    for (int i = 0; i < count; ++i) {
        Point points[3];
        const PathElement kind = source->elementAt(i, points);
        if (kind == PathElement::moveTo) {
            if (!subpaths.empty())
                subpaths.back().end = i;
            // The end is exclusive and provisionally the element count. The next move shortens it,
            // so the last subpath keeps running to the end of the outline.
            subpaths.push_back({i, count, points[0].y, points[0].y});
        }
        // Controls count towards the extent because a curve stays within the hull of its four
        // points: the extent may exceed the curve but never cuts it short. A close brings no point
        // of its own.
        const int used = kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
        Subpath& s = subpaths.back();
        for (int p = 0; p < used; ++p) {
            if (!platform::isFinite(points[p])) {
                subpaths.clear();
                return;
            }
            s.low = std::min(s.low, points[p].y);
            s.high = std::max(s.high, points[p].y);
        }
    }
}

void SubpathRows::listRows() {
    const std::size_t n = subpaths.size();
    if (n < kListedSubpaths)
        return;
    std::vector<double> heights;
    heights.reserve(n);
    top = subpaths.front().low;
    double bottom = subpaths.front().high;
    for (const Subpath& s : subpaths) {
        heights.push_back(s.high - s.low);
        top = std::min(top, s.low);
        bottom = std::max(bottom, s.high);
    }
    const double span = bottom - top;
    // Written as a negation so that NaN is refused along with a flat outline.
    if (!(span > 0) || !std::isfinite(span))
        return;
    // Rows about as tall as a typical subpath list each subpath in a row or two.
    std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(n / 2), heights.end());
    // The second bound keeps the table small when most subpaths are tiny: 100 subpaths over a span
    // of 1000 with median height 5 get rows of 10, about 101 of them.
    rowHeight = std::max(heights[n / 2], span / static_cast<double>(n));
    const std::size_t rows = static_cast<std::size_t>(span / rowHeight) + 1;
    // Must be sized before the first rowOf call, which takes the last row from its size.
    rowStarts.assign(rows + 1, 0);
    for (const Subpath& s : subpaths)
        for (std::size_t r = rowOf(s.low); r <= rowOf(s.high); ++r)
            ++rowStarts[r + 1];
    // Turns counts, stored one place late, into start offsets: rows holding 2, 0 and 3 subpaths
    // give 0, 2, 2, 5.
    for (std::size_t r = 0; r < rows; ++r)
        rowStarts[r + 1] += rowStarts[r];
    if (rowStarts.back() > kRowsPerSubpath * n) {
        rowStarts.clear();
        return;
    }
    listed.resize(rowStarts.back());
    // Write positions, one per row. Filling in subpath order keeps each row's indices ascending.
    std::vector<std::uint32_t> next(rowStarts.begin(), rowStarts.end() - 1);
    for (std::uint32_t i = 0; i < n; ++i)
        for (std::size_t r = rowOf(subpaths[i].low); r <= rowOf(subpaths[i].high); ++r)
            listed[next[r]++] = i;
}

// Clamps to the first and last rows, so a band reaching beyond the outline is still valid. The
// comparison is made in double, before a cast that would be undefined for a value out of range.
std::size_t SubpathRows::rowOf(double y) const {
    const double row = std::floor((y - top) / rowHeight);
    const std::size_t last = rowStarts.size() - 2;
    if (!(row > 0))
        return 0;
    return row >= static_cast<double>(last) ? last : static_cast<std::size_t>(row);
}

Ref<BezierPath> SubpathRows::near(double low, double high) const {
    if (rowStarts.empty() || !std::isfinite(low) || !std::isfinite(high))
        return source;
    const std::size_t firstRow = rowOf(low);
    const std::size_t lastRow = rowOf(high);
    std::vector<std::uint32_t> meeting;
    for (std::size_t r = firstRow; r <= lastRow; ++r) {
        // A row is coarser than the band, so extents are tested again. For a band over rows 4 to
        // 6, a subpath listed in rows 2 to 5 is met twice but taken in row 4.
        for (std::uint32_t k = rowStarts[r]; k < rowStarts[r + 1]; ++k) {
            const Subpath& s = subpaths[listed[k]];
            // A subpath listed in several rows of the band is taken in the first of them.
            if (s.high >= low && s.low <= high && std::max(firstRow, rowOf(s.low)) == r)
                meeting.push_back(listed[k]);
        }
    }
    // Gathering went row by row, so outline order has to be restored.
    std::sort(meeting.begin(), meeting.end());
    // Copying and then emptying keeps the outline's settings, such as its winding rule.
    Ref<BezierPath> result = source->copy();
    result->removeAllPoints();
    for (const std::uint32_t i : meeting) {
        for (int e = subpaths[i].first; e < subpaths[i].end; ++e) {
            Point points[3];
            const PathElement kind = source->elementAt(e, points);
            result->appendElement(kind, points);
        }
    }
    return result;
}
