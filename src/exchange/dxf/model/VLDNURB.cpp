/*
 * Evaluates weighted B-spline curves, turns them into cubic bezier segments, and reads and writes
 * them as property lists. Evaluation first asks isEvaluable, which checks the three lists once and
 * caches the answer, so code that changes points, weights or knots has to drop that answer with
 * forget. loadValue computes one point, sampleCurve spreads such points over the parameter range,
 * and loadBezSegments and loadBezierPath make one cubic from every three steps. The segments are
 * separate state, filled from the curve or from a path; the DXF export writes them alone, and
 * changing a control point does not update them.
 */
#include "exchange/dxf/model/VLDNURB.h"

#include "exchange/dxf/model/DXFFloatLinePair.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using platform::BezierPath;
using platform::PlistArray;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Knots this close count as the same knot.
constexpr double kSameKnot = 1e-5;
// Parameters this far outside the knots still count as their ends (sums of steps drift).
constexpr double kParameterSlack = 1e-9;

// A control point in homogeneous form: the point times its weight, and the weight.
struct Weighted {
    double x, y, w;
};

Weighted weighted(Point p, double w) {
    return {p.x * w, p.y * w, w};
}

// Alpha 0 gives a and 1 gives b; weights 1 and 3 at alpha 0.5 blend to 2. The result stays
// homogeneous, so the caller divides x and y by w once all blending is done.
Weighted blend(const Weighted& a, const Weighted& b, double alpha) {
    return {(1 - alpha) * a.x + alpha * b.x, (1 - alpha) * a.y + alpha * b.y,
            (1 - alpha) * a.w + alpha * b.w};
}

std::string decimalText(double value) {
    return decimalStringWithPrecision(numberStringPrecision(), value);
}

// A missing key and an entry of another type both come back as null, which entryNumber takes as an
// empty list.
const PlistArray* arrayFor(const platform::PlistDictionary& dictionary, std::string_view key) {
    const PlistValue* value = dictionary.find(key);
    return value ? value->asArray() : nullptr;
}

// The number of a decimal string entry; fallback when the entry is missing or no string.
double entryNumber(const PlistArray* list, std::size_t index, double fallback) {
    if (!list || index >= list->size())
        return fallback;
    const std::string* text = (*list)[index].asString();
    return text ? platform::stringDoubleValue(*text) : fallback;
}

} // namespace

VLDNURB::VLDNURB(std::size_t order, std::size_t numberOfPoints) {
    resize(order, numberOfPoints);
}

// All knots start at 0, so the parameter range has no length and isEvaluable answers false until
// knots are set. The bezier segments are left as they are.
void VLDNURB::resize(std::size_t order, std::size_t numberOfPoints) {
    k = order;
    n = numberOfPoints;
    points.assign(n, Point{0, 0});
    weights.assign(n, 1.0);
    knots.assign(n + k, 0.0);
    forget();
}

Ref<VLDNURB> VLDNURB::nurbWithOrder(std::size_t order, std::size_t numberOfPoints) {
    // With n >= k the curve has at least one span: its range runs from knots[k - 1] to knots[n],
    // neighbours when n equals k.
    if (order == 0 || order > kLargestOrder || numberOfPoints < order)
        return nullptr;
    return Ref<VLDNURB>::adopt(new VLDNURB(order, numberOfPoints));
}

Ref<VLDNURB> VLDNURB::nurbWithPathPoints(const std::vector<Point>& pathPoints,
                                         const std::vector<Point>& c1Points,
                                         const std::vector<Point>& c2Points) {
    // Order 3 is what the form has always been written with; it carries no curve data of its own.
    const Ref<VLDNURB> nurb = Ref<VLDNURB>::adopt(new VLDNURB(0, 0));
    // k and n are set without resize, so points, weights and knots stay empty. isEvaluable
    // therefore answers false and the setters find no index to change; only the segments are
    // usable.
    nurb->k = 3;
    nurb->n = pathPoints.size();
    nurb->buildBSegsWithPathPoints(pathPoints, c1Points, c2Points);
    return nurb;
}

Ref<VLDNURB> VLDNURB::nurbWithDXFValues(std::uint64_t degree, std::uint64_t count,
                                        const std::vector<double>& knots, const std::vector<double>& weights,
                                        const std::vector<double>& xs, const std::vector<double>& ys,
                                        const std::function<Point(double, double)>& place) {
    // Counts are checked against the values read before anything is made, so a count in a file never
    // sizes more than the file holds.
    if (xs.size() != ys.size() || count > xs.size() || degree >= kLargestOrder)
        return nullptr;
    // The degree was compared before 1 is added, so a huge value cannot wrap round to a small
    // order. Degree 25 gives order 26, the largest accepted.
    const Ref<VLDNURB> nurb =
        nurbWithOrder(static_cast<std::size_t>(degree) + 1, static_cast<std::size_t>(count));
    if (!nurb)
        return nullptr;
    // Knots not given stay 0. Behind positive knots such a tail runs downwards, and isEvaluable
    // then refuses the spline. Writing the lists directly needs no forget here, since nothing has
    // asked the new spline yet.
    for (std::size_t i = 0; i < knots.size() && i < nurb->knots.size(); ++i)
        nurb->knots[i] = knots[i];
    for (std::size_t i = 0; i < weights.size() && i < nurb->n; ++i)
        nurb->weights[i] = weights[i];
    for (std::size_t i = 0; i < nurb->n; ++i)
        nurb->points[i] = place(xs[i], ys[i]);
    return nurb;
}

platform::Rect VLDNURB::controlBounds(const std::vector<double>& xs, const std::vector<double>& ys) {
    // Fewer than two points have to leave here, because the minimum and maximum of an empty list
    // could not be dereferenced below.
    if (xs.size() < 2 || xs.size() != ys.size())
        return platform::makeRect(0, 0, 0, 0);
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
    return platform::makeRect(*minX, *minY, *maxX - *minX, *maxY - *minY);
}

Ref<VLDNURB> VLDNURB::copy() const {
    // The copy starts with its evaluable answer unknown and works it out on first use.
    const Ref<VLDNURB> made = Ref<VLDNURB>::adopt(new VLDNURB(0, 0));
    made->k = k;
    made->n = n;
    made->points = points;
    made->weights = weights;
    made->knots = knots;
    return made;
}

void VLDNURB::buildBSegsWithPathPoints(const std::vector<Point>& pathPoints,
                                       const std::vector<Point>& c1Points,
                                       const std::vector<Point>& c2Points) {
    segments.clear();
    // The shortest list decides, so lists of unequal length never read past an end.
    const std::size_t count = std::min({pathPoints.size(), c1Points.size(), c2Points.size()});
    if (count < 2)
        return;
    // Entry 0 of both control lists is never read, as no segment ends at the first path point.
    // Three path points give two segments, 0 to 1 and 1 to 2.
    for (std::size_t i = 1; i < count; ++i) {
        const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
        segment->setBezier({pathPoints[i - 1], c1Points[i], c2Points[i], pathPoints[i]});
        segment->setCurved(true);
        segment->setMoveSeg(false);
        segment->setCloseSeg(false);
        segment->setSegValid(true);
        segments.push_back(segment);
    }
}

void VLDNURB::setControlPoint(Point point, std::size_t index) {
    if (index < points.size()) {
        points[index] = point;
        forget();
    }
}

// The output is written even on failure: an index out of range leaves (0, 0) in it.
bool VLDNURB::loadControlPoint(Point* point, std::size_t index) const {
    *point = {0, 0};
    if (index >= points.size())
        return false;
    *point = points[index];
    return true;
}

void VLDNURB::setWeight(double weight, std::size_t index) {
    if (index < weights.size()) {
        weights[index] = weight;
        forget();
    }
}

double VLDNURB::weightAtIndex(std::size_t index) const {
    return index < weights.size() ? weights[index] : 1.0;
}

void VLDNURB::setKnot(double knot, std::size_t index) {
    if (index < knots.size()) {
        knots[index] = knot;
        forget();
    }
}

bool VLDNURB::loadKnot(double* knot, std::size_t index) const {
    *knot = 0;
    if (index >= knots.size())
        return false;
    *knot = knots[index];
    return true;
}

bool VLDNURB::isEvaluable() const {
    // This const method writes the cached answer, so threads sharing a spline need a lock even
    // when they only read it.
    if (evaluable >= 0)
        return evaluable == 1;
    // The sizes are tested first because the loops and the domain calls below index the lists by n
    // and k, and run only while ok holds.
    bool ok = k >= 2 && n >= k && points.size() == n && weights.size() == n && knots.size() == n + k;
    for (std::size_t i = 0; ok && i < knots.size(); ++i)
        ok = std::isfinite(knots[i]) && (i == 0 || knots[i] >= knots[i - 1]);
    for (std::size_t i = 0; ok && i < n; ++i)
        ok = platform::isFinite(points[i]) && std::isfinite(weights[i]) && weights[i] > 0;
    // For k = 4, n = 4 and knots 0 0 0 0 1 1 1 1 the range is knots[3] = 0 to knots[4] = 1. Equal
    // knots pass the order test, so only this line catches a range of no length.
    ok = ok && domainEnd() > domainStart();
    evaluable = ok ? 1 : 0;
    return ok;
}

bool VLDNURB::insertKnot(double u) {
    if (knots.empty() || !isEvaluable() || !std::isfinite(u))
        return false;
    const std::size_t m = knots.size();
    std::size_t copies = 0;
    std::size_t span = m;
    for (std::size_t i = 0; i < m; ++i) {
        // Copies are counted within kSameKnot, and the return comes before any change. For k = 2 a
        // single existing copy is enough.
        if (std::fabs(knots[i] - u) < kSameKnot && ++copies >= k - 1)
            return true;
        // Picks the span with knots[span] < u <= knots[span + 1]. A u equal to an existing knot
        // thus goes in before its copies.
        if (span == m && i + 1 < m && knots[i] < u && u <= knots[i + 1])
            span = i;
    }
    // No span was found: u is at or below the first knot, or above the last.
    if (span == m)
        return false;
    std::vector<Point> newPoints(n + 1);
    std::vector<double> newWeights(n + 1);
    // Each new point mixes old points j - 1 and j. With k = 3, knots 0 0 0 1 1 1 and u = 0.5, span
    // is 2 and alpha is 1, 0.5, 0.5, 0, giving P0, the middle of P0 and P1, the middle of P1 and
    // P2, and P2 (unit weights).
    for (std::size_t j = 0; j <= n; ++j) {
        double alpha = 0;
        // Written as a sum because span + 1 - k would wrap round in unsigned arithmetic when span
        // is small.
        if (j + k <= span + 1) {
            alpha = 1;
        } else if (j <= span) {
            const double width = knots[j + k - 1] - knots[j];
            alpha = std::fabs(width) < kSameKnot ? 0 : (u - knots[j]) / width;
        }
        // Spans at the ends of unclamped knots would blend with points beyond the list: the end point
        // stands in for them, as if the knots were clamped.
        const Weighted before = weighted(points[j == 0 ? 0 : j - 1], weights[j == 0 ? 0 : j - 1]);
        const Weighted here = weighted(points[std::min(j, n - 1)], weights[std::min(j, n - 1)]);
        const Weighted mixed = std::fabs(alpha) < kSameKnot       ? before
                               : std::fabs(alpha - 1) < kSameKnot ? here
                                                                  : blend(before, here, alpha);
        // Alpha stays between 0 and 1 and all old weights are positive, so mixed.w is positive and
        // the division is defined.
        newWeights[j] = mixed.w;
        newPoints[j] = {mixed.x / mixed.w, mixed.y / mixed.w};
    }
    // Everything above reads the old knots and the old n, so the members change only now. Placing
    // u just after knots[span] keeps the knots in order, and n and the knot count grow together,
    // which keeps n + k knots.
    knots.insert(knots.begin() + static_cast<std::ptrdiff_t>(span) + 1, u);
    points = std::move(newPoints);
    weights = std::move(newWeights);
    ++n;
    forget();
    return true;
}

bool VLDNURB::loadValue(Point* value, double u) const {
    *value = {0, 0};
    // The range test is negated as a whole so that a NaN parameter fails it too.
    if (!isEvaluable() || !(u >= knots.front() - kParameterSlack && u <= knots.back() + kParameterSlack))
        return false;
    // Unclamped knots reach beyond the curve's range; clamping there gives the curve's start or
    // end.
    u = std::clamp(u, domainStart(), domainEnd());
    // The span holding u: the last full span whose start is at or before u.
    const auto first = knots.begin() + static_cast<std::ptrdiff_t>(k - 1);
    const auto last = knots.begin() + static_cast<std::ptrdiff_t>(n);
    // The search covers knots[k - 1] to knots[n - 1] only, so span stays from k - 1 to n - 1 even
    // at the end of the range.
    std::size_t span = static_cast<std::size_t>(std::upper_bound(first, last, u) - knots.begin()) - 1;
    // Only u at the very end can land on a span of no length, when knots[n - 1] equals knots[n].
    // Stepping back finds the last span with a length, which isEvaluable guarantees.
    while (span > k - 1 && knots[span] >= knots[span + 1])
        --span;
    // De Boor's blending in homogeneous coordinates, so that weights shape the curve.
    const std::size_t degree = k - 1;
    // The array is large enough because both nurbWithOrder and loadPropertyListRepresentation
    // refuse orders above kLargestOrder.
    std::array<Weighted, kLargestOrder> d;
    for (std::size_t j = 0; j <= degree; ++j) {
        const std::size_t index = span - degree + j;
        d[j] = weighted(points[index], weights[index]);
    }
    for (std::size_t r = 1; r <= degree; ++r) {
        // j runs downwards because d[j] needs d[j - 1] from the previous round. With k = 3, knots
        // 0 0 0 1 1 1, unit weights and u = 0.5, the first round leaves the two middles and the
        // second P0/4 + P1/2 + P2/4.
        for (std::size_t j = degree; j >= r; --j) {
            const std::size_t i = span - degree + j;
            const double width = knots[i + degree - r + 1] - knots[i];
            const double alpha = width > 0 ? (u - knots[i]) / width : 0;
            d[j] = blend(d[j - 1], d[j], alpha);
        }
    }
    *value = {d[degree].x / d[degree].w, d[degree].y / d[degree].w};
    return true;
}

bool VLDNURB::sampleCurve(std::vector<Point>* samples) const {
    if (!isEvaluable())
        return false;
    // A multiple of 3, so the samples divide evenly into cubics: n = 4 gives 24 steps, 25 samples
    // and 8 segments.
    const std::size_t steps = 6 * n;
    const double start = domainStart();
    const double step = (domainEnd() - start) / static_cast<double>(steps);
    samples->resize(steps + 1);
    // The last sample takes domainEnd itself, as the summed steps could miss it by rounding.
    for (std::size_t i = 0; i <= steps; ++i)
        if (!loadValue(&(*samples)[i], i == steps ? domainEnd() : start + static_cast<double>(i) * step))
            return false;
    return true;
}

bool VLDNURB::loadBezSegments() {
    segments.clear();
    std::vector<Point> samples;
    if (!sampleCurve(&samples))
        return false;
    segments.reserve(samples.size() / 3);
    // Advancing by 3 while taking 4 samples makes each segment start at the sample where the one
    // before ended.
    for (std::size_t i = 0; i + 3 < samples.size(); i += 3) {
        const Ref<VLDBezSegment> segment =
            VLDBezSegment::bezSegmentForPoints(std::span<const Point, 4>(&samples[i], 4));
        segment->setCurved(true);
        segments.push_back(segment);
    }
    return true;
}

bool VLDNURB::loadBezierPath(BezierPath& path) const {
    path.removeAllPoints();
    std::vector<Point> samples;
    if (!sampleCurve(&samples))
        return false;
    path.moveTo(samples.front());
    // One scratch segment serves all the curves, and the spline's own segments stay untouched.
    const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    for (std::size_t i = 0; i + 3 < samples.size(); i += 3) {
        segment->loadBezSegmentForPoints(std::span<const Point, 4>(&samples[i], 4));
        path.curveTo(segment->end(), segment->control1(), segment->control2());
    }
    return true;
}

// Unlike loadBezierPath, this does not empty path first, and it adds nothing when there are no
// segments.
void VLDNURB::appendSegmentsToPath(BezierPath& path) const {
    for (const Ref<VLDBezSegment>& segment : segments)
        segment->appendToPath(path);
}

void VLDNURB::exportLoadEntityLinePairs(DXFLinePairList& pairs) const {
    if (segments.empty())
        return;
    const auto integer = [&pairs](std::int64_t code, std::int64_t value) {
        pairs.push_back(platform::make<DXFIntegerLinePair>(code, value));
    };
    const auto real = [&pairs](std::int64_t code, double value) {
        pairs.push_back(platform::make<DXFFloatLinePair>(code, value));
    };
    const auto pathPoints = static_cast<std::int64_t>(segments.size() + 1);
    // Code 72 is the knot count and 73 the control point count. Two segments have 3 path points,
    // giving 11 knots and 7 control points; the difference of 4 is the order of a cubic, whatever
    // k is. Both counts must match the pairs written below.
    integer(72, 3 * pathPoints + 2);
    integer(73, 3 * pathPoints - 2);
    // The parameter is the length along the path, each joint a triple knot.
    for (int i = 0; i < 4; ++i)
        real(40, 0);
    double along = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        along += segments[i]->segmentLength();
        // The first and last knots are written four times and inner joints three times, so two
        // segments give 4 + 3 + 4 = 11 knots.
        for (int copy = 0; copy < (i + 1 == segments.size() ? 4 : 3); ++copy)
            real(40, along);
    }
    const auto point = [&real](Point p) {
        real(10, p.x);
        real(20, p.y);
        real(30, 0);
    };
    // A joint is written once, as the start of the later segment, so only the last segment's end
    // is left to add.
    for (const Ref<VLDBezSegment>& segment : segments) {
        point(segment->start());
        point(segment->control1());
        point(segment->control2());
    }
    point(segments.back()->end());
}

// Written and read by hand rather than from a field table: the order and count decide the lengths of the
// three lists and a list whose counts no list comes near is refused whole, before any member is read.
PlistValue VLDNURB::propertyListRepresentation() const {
    // The bezier segments are not stored; a spline newly made from this list needs loadBezSegments
    // before it can be exported to DXF.
    const std::int32_t digits = numberStringPrecision();
    PlistArray pointTexts, weightTexts, knotTexts;
    for (const Point& p : points)
        pointTexts.push_back(PlistValue::string(pointStringWithPrecision(digits, p)));
    for (double w : weights)
        weightTexts.push_back(PlistValue::string(decimalText(w)));
    for (double knot : knots)
        knotTexts.push_back(PlistValue::string(decimalText(knot)));
    platform::PlistDictionary dictionary;
    // Order and count are written as strings because loading accepts no other type for them.
    dictionary.set("Order", PlistValue::string(std::to_string(k)));
    dictionary.set("NumberControls", PlistValue::string(std::to_string(n)));
    dictionary.set("ControlRationalPoints", PlistValue::array(std::move(pointTexts)));
    dictionary.set("Weights", PlistValue::array(std::move(weightTexts)));
    dictionary.set("Knots", PlistValue::array(std::move(knotTexts)));
    return PlistValue::dictionary(std::move(dictionary));
}

void VLDNURB::loadPropertyListRepresentation(const PlistValue& plist) {
    const platform::PlistDictionary* dictionary = plist.asDictionary();
    if (!dictionary)
        return;
    const PlistValue* orderEntry = dictionary->find("Order");
    const PlistValue* countEntry = dictionary->find("NumberControls");
    if (!orderEntry || !orderEntry->asString() || !countEntry || !countEntry->asString())
        return;
    const std::int64_t order = platform::stringIntegerValue(*orderEntry->asString());
    const std::int64_t count = platform::stringIntegerValue(*countEntry->asString());
    const PlistArray* pointList = arrayFor(*dictionary, "ControlRationalPoints");
    const PlistArray* weightList = arrayFor(*dictionary, "Weights");
    const PlistArray* knotList = arrayFor(*dictionary, "Knots");
    // A count no list comes near would only make room for zeros.
    const std::size_t listed =
        std::max({pointList ? pointList->size() : 0, weightList ? weightList->size() : 0,
                  knotList ? knotList->size() : 0});
    // The sign is tested before the cast, since a negative count would turn into a huge size. An
    // order of 1, or a count below the order, is still loaded, but isEvaluable then answers false.
    if (order < 1 || order > static_cast<std::int64_t>(kLargestOrder) || count < 0 ||
        static_cast<std::size_t>(count) > listed)
        return;
    // resize also drops the cached answer, and nothing asks for it while the lists are being
    // filled.
    resize(static_cast<std::size_t>(order), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < n; ++i) {
        const std::string* text = pointList && i < pointList->size() ? (*pointList)[i].asString() : nullptr;
        points[i] = text ? platform::pointFromString(*text) : Point{0, 0};
        weights[i] = entryNumber(weightList, i, 1.0);
    }
    // Index values keep missing knots rising: order 3 and count 4 without a knot list give knots 0
    // to 6 and a range from 2 to 4.
    for (std::size_t i = 0; i < knots.size(); ++i)
        knots[i] = entryNumber(knotList, i, static_cast<double>(i));
}
