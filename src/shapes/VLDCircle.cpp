// The circle graphic: an oval on a square, sixteen curves round, resized by its side knobs.

#include "shapes/VLDCircle.h"

#include "attributes/VLDArrow.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicView.h"
#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "shapes/EllipsePath.h"
#include "shapes/PathClassNames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A circle never shrinks to nothing: its outline still has a direction and a centre.
constexpr double kSmallestSide = 0.00005;
// The knobs a circle offers: the middles of its four sides.
constexpr std::uint64_t kSideKnobs =
    (1u << kKnobTopCenter) | (1u << kKnobLeftCenter) | (1u << kKnobRightCenter) | (1u << kKnobBottomCenter);

} // namespace

VLDCircle::VLDCircle(Ref<const VLDGraphicStyle> style, Ref<const VLDDashPattern> dashPattern,
                     Ref<const VLDArrow> arrow)
    : VLDOval(std::move(style), std::move(dashPattern), std::move(arrow)) {}

Ref<VLDGraphic> VLDCircle::makeGraphicOfSameClass() const {
    return platform::make<VLDCircle>();
}

std::string VLDCircle::typeNameForMenu() {
    return localizedAppString("Circle");
}

// The square's side is the mean of width and height, and its centre is the rect's. A rect at (0,
// 0) of 30 by 10 becomes a square of side 20 at (5, -5). An empty rect gets the smallest side.
void VLDCircle::bezCreateWithRect(const Rect& rect) {
    const double side = std::max((rect.size.width + rect.size.height) / 2, kSmallestSide);
    const Rect square =
        platform::makeRect(platform::midX(rect) - side / 2, platform::midY(rect) - side / 2, side, side);
    // The sixteen-curve outline and the defining rect. The oval's ellipse is not built first: the outline
    // would replace it at once, and its longer list would stay behind as the path's room, more than half
    // of it unused.
    highPrecisionBezCreateWithRect(square);
}

// Only the width sets the radius, while the rect is stored as given, so callers must pass a
// square, as bezCreateWithRect does.
void VLDCircle::highPrecisionBezCreateWithRect(const Rect& rect) {
    buildCirclePath(*bezPath(), reversedPath(), {platform::midX(rect), platform::midY(rect)},
                    rect.size.width / 2);
    setValidDefiningRect(rect);
}

// resizeByMovingKnob tests the same mask, so the knobs offered and the knobs that resize stay in
// step.
std::uint64_t VLDCircle::knobMask() const {
    return kSideKnobs;
}

// Resizes about a fixed centre. On return vector holds the distance the dragged side really moved,
// along one axis, and the result is the knob the drag should go on with.
std::int64_t VLDCircle::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    // The clamp keeps the shift within 64 bits, since a negative or larger count would be
    // undefined. A knob outside the mask changes neither the circle nor the vector.
    if (!(kSideKnobs & (std::uint64_t(1) << std::clamp<std::int64_t>(knob, 0, 63))))
        return knob;
    const Rect r = hiddenBounds();
    const Point c{platform::midX(r), platform::midY(r)};
    const Point knobPoint = handlePointWithKnob(knob, r);
    GraphicGridPair* grid = graphicGridPair();
    // The grid gets a copy to work on; the caller's vector is rewritten only in the switch.
    Point moved = *vector;
    const Point p =
        grid ? grid->snapVectorPointer(&moved, knobPoint, *this, modifierFlags) : knobPoint + *vector;
    // Only the knob's own axis counts: the other coordinate of the pointer is ignored.
    double radius = 0;
    std::int64_t next = knob;
    switch (knob) {
    case kKnobTopCenter:
        radius = std::fabs(p.y - c.y);
        *vector = {0, p.y - r.origin.y};
        // Dragging past the centre turns the knob into its opposite. With the circle from y 0 to
        // 100, a top knob taken to 70 gives radius 20, a vector of 70 and the bottom knob, as the
        // new circle spans 30 to 70.
        next = p.y <= c.y ? kKnobTopCenter : kKnobBottomCenter;
        break;
    case kKnobBottomCenter:
        radius = std::fabs(p.y - c.y);
        *vector = {0, p.y - r.origin.y - r.size.height};
        next = p.y >= c.y ? kKnobBottomCenter : kKnobTopCenter;
        break;
    case kKnobRightCenter:
        radius = std::fabs(p.x - c.x);
        *vector = {p.x - r.origin.x - r.size.width, 0};
        next = p.x >= c.x ? kKnobRightCenter : kKnobLeftCenter;
        break;
    // Only the left knob can get here, because the mask test has turned away all but the four
    // sides.
    default:
        radius = std::fabs(p.x - c.x);
        *vector = {p.x - r.origin.x, 0};
        next = p.x <= c.x ? kKnobLeftCenter : kKnobRightCenter;
        break;
    }
    // A knob dropped exactly on the centre gives radius 0, which bezCreateWithRect raises to the
    // smallest side.
    bezCreateWithRect(platform::makeRect(c.x - radius, c.y - radius, 2 * radius, 2 * radius));
    didChange();
    return next;
}

bool VLDCircle::createWithEvent(const platform::Event& event, GraphicView& view) {
    if (centerOutCreationForEvent(event))
        return radiusCreateWithEvent(event, view, true);
    return VLDOval::createWithEvent(event, view);
}

std::vector<VLDPathReportValue> VLDCircle::dimensionReportAtResolution(std::int32_t code, std::int64_t index,
                                                                       std::int32_t resolution) const {
    using Kind = VLDPathReportValue::Kind;
    // The values come from the diameter by formula, not from measuring the sixteen curves: a width
    // of 10 reports an area of about 78.54 and a perimeter of about 31.42.
    const double d = hiddenBounds().size.width;
    switch (code) {
    case kReportAuto:
    case kReportDiameter:
        return {{Kind::diameter, d}};
    case kReportRadius:
        return {{Kind::radius, d / 2}};
    case kReportArea:
        return {{Kind::area, std::numbers::pi * d * d / 4}};
    case kReportPerimeter:
    case kReportLength:
        return {{Kind::perimeter, std::numbers::pi * d}};
    default:
        return VLDOval::dimensionReportAtResolution(code, index, resolution);
    }
}

// Code 0 gives the circumference and code 1 the area; other codes give 0.
double VLDCircle::metricForContent(std::int32_t code) const {
    const double d = definingRect().size.width;
    if (code == 0)
        return std::numbers::pi * d;
    if (code == 1)
        return std::numbers::pi * (d / 2) * (d / 2);
    return 0;
}

// The oval is added to what the base class accepts, and convertToClass must handle the same
// addition.
bool VLDCircle::acceptsConvertToClass(std::string_view target) const {
    if (target == kClassName)
        return false;
    return VLDOval::acceptsConvertToClass(target) || target == VLDOval::kClassName;
}

std::vector<Ref<VLDGraphic>> VLDCircle::convertToClass(std::string_view target) const {
    if (target == VLDOval::kClassName)
        return convertToOvalClass(target);
    return VLDOval::convertToClass(target);
}

Ref<VLDGraphic> VLDCircle::convertForLibrary() const {
    std::vector<Ref<VLDGraphic>> converted = convertToClass(VLDOval::kClassName);
    // Anything other than exactly one converted graphic counts as failure and gives null.
    return converted.size() == 1 ? converted.front() : nullptr;
}

VLDOutlineFigure VLDCircle::outlineFigure() const {
    // The circle figure stands only for an outline without arrowheads or dashes; with either, the
    // path itself is described.
    return arrow()->arrowIsOn() || strokedWithDashes() ? pathFigure() : circleFigure();
}

VLDOutlineFigure VLDCircle::circleFigure() const {
    // The oval's figure supplies everything but the kind.
    VLDOutlineFigure figure = ovalFigure();
    figure.kind = VLDOutlineFigure::Kind::circle;
    return figure;
}
