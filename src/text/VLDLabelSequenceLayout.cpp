/*
 * Places numbered labels at equal steps from a start point towards an end point, then measures,
 * outlines, hit-tests, draws and moves them. buildLabelSequence refills the shared element list
 * with texts from labelTextWithValue and ends with alignLabels, which evens out differing widths.
 * The bounds, outline, hit and drawing methods go through that list and lay nothing out, so a
 * caller builds first, and again when the line, interval, orientation or values change. A plain
 * shift needs no new build, as moveBoundsWithVector moves the elements themselves.
 */
#include "text/VLDLabelSequence.h"

#include "foundation/PlaneGeometry.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "platform/MutableAttributedString.h"

#include <algorithm>
#include <cmath>

using platform::AttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Intervals this small are typing slips or damaged values, not a spacing anyone can read.
constexpr double kSmallestInterval = 0.01;
// Labels stand up to a fifth of an interval short of the end.
constexpr double kEndAllowance = 0.8;
// More labels than this on one line come from a tiny interval on a long line; a handful stands in.
constexpr std::size_t kMostLabels = 2000;
constexpr std::size_t kLabelsInPlaceOfTooMany = 5;
constexpr unsigned kLabelSequenceLayoutAlignRight = 1;
constexpr unsigned kLabelSequenceLayoutAlignCenter = 2;
// Labels whose widths differ by a unit or less count as equally wide.
constexpr double kWidthTolerance = 1;

} // namespace

Ref<const AttributedString> VLDLabelSequence::labelTextWithValue(double value) const {
    Ref<platform::MutableAttributedString> text = platform::make<platform::MutableAttributedString>();
    if (prefix)
        text->appendAttributedString(*prefix);
    text->appendAttributedString(*buildAttributedLabelWithValue(value));
    if (suffix)
        text->appendAttributedString(*suffix);
    return text;
}

void VLDLabelSequence::buildLabelSequence(Point start, Point end, float interval, double orient,
                                          unsigned textAlignment) {
    const double step = interval;
    // Written as a negated comparison so that NaN is turned away too. Returning before the clear
    // leaves the labels of an earlier layout in place.
    if (!(step > kSmallestInterval))
        return;
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    elements.clear();
    const double direction = angleFromPointToPoint(start, end);
    // The whole part of length / step + 0.8 is the number of labels. With a step of 72, a length
    // of 216 gives 3.8 and so three labels at 0, 72 and 144; a length of 240 gives 4.13 and a
    // fourth at 216. A line of no length gives 0.8 and no label.
    const double wanted = (kEndAllowance * step + length) / step;
    // The range is tested before the cast because converting a double that does not fit
    // std::size_t is undefined. NaN and infinity fail the test and get the small count below.
    std::size_t count = wanted >= 0 && wanted < static_cast<double>(kMostLabels) + 1
                            ? static_cast<std::size_t>(wanted)
                            : kMostLabels + 1;
    if (count > kMostLabels)
        count = kLabelsInPlaceOfTooMany;
    const Point u{std::cos(direction), std::sin(direction)};
    double value = firstValue;
    double along = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const Point anchor{start.x + along * u.x, start.y + along * u.y};
        elements.push_back(platform::make<VLDLabelElement>(anchor, orient, labelTextWithValue(value)));
        along += step;
        value += deltaValue;
    }
    alignLabels(textAlignment);
}

void VLDLabelSequence::alignLabels(unsigned textAlignment) {
    if ((textAlignment != kLabelSequenceLayoutAlignRight && textAlignment != kLabelSequenceLayoutAlignCenter) || elements.size() < 2)
        return;
    // Widths are compared with the first label's: 10 and 10.8 count as equal and nothing moves,
    // while 10 and 14 have both labels justified to a width of 14.
    const double firstWidth = elements.front()->size().width;
    double widest = 0;
    bool unequal = false;
    for (const Ref<VLDLabelElement>& element : elements) {
        widest = std::max(widest, element->size().width);
        unequal = unequal || std::fabs(element->size().width - firstWidth) > kWidthTolerance;
    }
    if (!unequal)
        return;
    for (const Ref<VLDLabelElement>& element : elements)
        element->justify(textAlignment, widest);
}

Rect VLDLabelSequence::labelBounds() const {
    Rect bounds{};
    for (const Ref<VLDLabelElement>& element : elements)
        bounds = unionRect(bounds, element->boundsLabelElement());
    return bounds;
}

Ref<platform::BezierPath> VLDLabelSequence::bezPathForRubberBandSelect() const {
    Ref<platform::BezierPath> path = platform::BezierPath::path();
    bool first = true;
    for (const Ref<VLDLabelElement>& element : elements) {
        const Rect r = element->boundsLabelElement();
        // Each box ends back at its origin, so the boxes form one continuous path, joined origin
        // to origin. Without labels the path stays empty, and VLDLabelText then uses its base
        // class's outline.
        if (first)
            path->moveTo(r.origin);
        else
            path->lineTo(r.origin);
        first = false;
        path->lineTo({r.origin.x + r.size.width, r.origin.y});
        path->lineTo({r.origin.x + r.size.width, r.origin.y + r.size.height});
        path->lineTo({r.origin.x, r.origin.y + r.size.height});
        path->lineTo(r.origin);
    }
    return path;
}

bool VLDLabelSequence::graphicIsUnderPoint(Point point, double hitDistance) const {
    return std::any_of(elements.begin(), elements.end(), [&](const Ref<VLDLabelElement>& element) {
        // A negative inset grows the box by the hit distance on each side.
        const Rect r = insetRect(element->boundsLabelElement(), -hitDistance, -hitDistance);
        return point.x >= r.origin.x && point.x <= r.origin.x + r.size.width && point.y >= r.origin.y &&
               point.y <= r.origin.y + r.size.height;
    });
}

void VLDLabelSequence::drawWithContext(platform::GraphicsContext& context) const {
    context.saveGraphicsState();
    for (const Ref<VLDLabelElement>& element : elements)
        element->drawLabelElementWithContext(context);
    context.restoreGraphicsState();
}

void VLDLabelSequence::moveBoundsWithVector(Point vector) {
    for (const Ref<VLDLabelElement>& element : elements)
        element->moveBoundsWithVector(vector);
}
