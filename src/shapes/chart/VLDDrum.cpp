/*
 * Draws a drum as one path and lets the user drag the depth of its end ellipses. The shared state
 * is the bow fraction: drumSteps turns it and the rect into a list of segments, and
 * bezCreateWithRect turns that list into cubics. Dragging runs the other way, from knob position
 * to bow, and then rebuilds the path. Copying, conversion between drums and the property list each
 * carry the bow along separately.
 */
#include "shapes/chart/VLDDrum.h"

#include "foundation/StoredRepairs.h"
#include "foundation/VLDLocalization.h"
#include "model/GraphicGridPair.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <algorithm>
#include <optional>

using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// One cubic of a drum's outline: a quarter of the ellipse about centre, or a straight side.
struct DrumStep {
    Point end;
    // Empty for a straight side.
    std::optional<Point> centre;
};

// The face ellipse and the far half, in the order the drums have always been drawn in: right and up
// drums end on the face, left and down drums go round its inner half again and end at the start.
std::vector<DrumStep> drumSteps(VLDDrum::DrumFace face, const Rect& r, double e, Point* start) {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (face) {
    case VLDDrum::DrumFace::right: {
        // f is the centre of the face and n that of the far end, each e inside its edge so that
        // the ellipses touch the rect. A 200 by 100 drum at the origin with bow 0.125 has e = 25,
        // f = (175, 50) and n = (25, 50).
        const Point f{x + w - e, y + h / 2}, n{x + e, y + h / 2};
        *start = {x + w - e, y};
        return {{{x + w - 2 * e, y + h / 2}, f},
                {{x + w - e, y + h}, f},
                {{x + w, y + h / 2}, f},
                {{x + w - e, y}, f},
                {{x + e, y}, {}},
                {{x, y + h / 2}, n},
                {{x + e, y + h}, n},
                {{x + w - e, y + h}, {}}};
    }
    case VLDDrum::DrumFace::left: {
        const Point f{x + e, y + h / 2}, n{x + w - e, y + h / 2};
        *start = {x + e, y};
        return {{{x, y + h / 2}, f},     {{x + e, y + h}, f},  {{x + 2 * e, y + h / 2}, f},
                {{x + e, y}, f},         {{x + w - e, y}, {}}, {{x + w, y + h / 2}, n},
                {{x + w - e, y + h}, n}, {{x + e, y + h}, {}}, {{x + 2 * e, y + h / 2}, f},
                {{x + e, y}, f}};
    }
    case VLDDrum::DrumFace::up: {
        const Point f{x + w / 2, y + e}, n{x + w / 2, y + h - e};
        *start = {x, y + e};
        return {{{x + w / 2, y + 2 * e}, f}, {{x + w, y + e}, f},
                {{x + w / 2, y}, f},         {{x, y + e}, f},
                {{x, y + h - e}, {}},        {{x + w / 2, y + h}, n},
                {{x + w, y + h - e}, n},     {{x + w, y + e}, {}}};
    }
    case VLDDrum::DrumFace::down: {
        const Point f{x + w / 2, y + h - e}, n{x + w / 2, y + e};
        *start = {x, y + h - e};
        return {{{x + w / 2, y + h}, f}, {{x + w, y + h - e}, f},  {{x + w / 2, y + h - 2 * e}, f},
                {{x, y + h - e}, f},     {{x, y + e}, {}},         {{x + w / 2, y}, n},
                {{x + w, y + e}, n},     {{x + w, y + h - e}, {}}, {{x + w / 2, y + h - 2 * e}, f},
                {{x, y + h - e}, f}};
    }
    }
    *start = r.origin;
    // Without a known face there are no segments, and the path is left with its starting point
    // alone.
    return {};
}

// Tells which side of the rect is the drum's length. Drawing and dragging both ask here, so the
// bow is a share of the same side in each.
bool drumAlongWidth(VLDDrum::DrumFace face) {
    return face == VLDDrum::DrumFace::right || face == VLDDrum::DrumFace::left;
}

// The bow knob is drawn in plain blue, apart from the theme's handle colours.
Ref<const platform::Color> drumKnobColor() {
    return platform::Color::deviceRGB(0, 0, 1);
}

} // namespace

// Reading and writing use this one table, so key and range cannot drift apart. It is static
// because the returned span only points at it.
std::span<const VLDStoredField<VLDDrum>> VLDDrum::storedFields() {
    using Field = VLDStoredField<VLDDrum>;
    // Kept as written; a value that is no finite number, or so large the outline would overflow, is
    // refused and the bow stays.
    static constexpr Field table[] = {
        Field::real(kBowKey, &VLDDrum::bow)
            .inRange(-vld_stored::kMaxStoredCoordinate, vld_stored::kMaxStoredCoordinate,
                     VLDOutOfRange::refused),
    };
    return table;
}

Ref<VLDGraphic> VLDDrum::copy() const {
    const Ref<VLDGraphic> copied = VLDRectGraphic::copy();
    // The bow is carried over by hand; a new member of the drum needs the same here and in
    // initWithVLDRectGraphic.
    if (auto* drum = dynamic_cast<VLDDrum*>(copied.get()))
        drum->bow = bow;
    return copied;
}

std::optional<std::string> VLDDrum::aParameterName() const {
    return localizedAppString("Tilt");
}

void VLDDrum::initWithVLDRectGraphic(const VLDRectGraphic& other) {
    VLDRectGraphic::initWithVLDRectGraphic(other);
    // Another drum passes on its bow whatever way it faces; from any other graphic this drum keeps
    // its own.
    if (const auto* drum = dynamic_cast<const VLDDrum*>(&other))
        bow = drum->bow;
}

void VLDDrum::bezCreateWithRect(const Rect& rect) {
    const double length = drumAlongWidth(drumFace()) ? rect.size.width : rect.size.height;
    Point start;
    const std::vector<DrumStep> steps = drumSteps(drumFace(), rect, bow * length, &start);
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo(start);
    Point from = start;
    for (const DrumStep& step : steps) {
        if (step.centre) {
            // A quarter between two axis ends: each control half the other semi-axis along the tangent.
            const Point c = *step.centre;
            // From (175, 0) to (150, 50) about (175, 50) the controls are (162.5, 0) and (150,
            // 25). A close ellipse would need a factor of about 0.552, so at 0.5 the curve runs
            // slightly inside it.
            outline->curveTo(step.end, from + (step.end - c) * 0.5, step.end + (from - c) * 0.5);
        } else {
            // Controls at the thirds keep the side straight while making it a cubic like the
            // quarters.
            const Point d = step.end - from;
            outline->curveTo(step.end, from + d * (1.0 / 3), from + d * (2.0 / 3));
        }
        from = step.end;
    }
    // Rebuilding keeps the direction the graphic was set to.
    setBezPath(reversedPath() ? outline->reversedPath() : outline);
    setValidDefiningRect(rect);
}

// Knobs

Point VLDDrum::pointForDrumKnob(std::int64_t knob) const {
    const Rect r = hiddenBounds();
    if (knob != kBowKnob)
        return r.origin;
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    switch (drumFace()) {
    case DrumFace::right:
        // The face ellipse is two half depths deep, so its inner point lies 2 * bow * w from the
        // face end: x = 150 for a width of 200 and bow 0.125.
        return {x + w - 2 * bow * w, y + h / 2};
    case DrumFace::left:
        return {x + 2 * bow * w, y + h / 2};
    case DrumFace::up:
        return {x + w / 2, y + 2 * bow * h};
    case DrumFace::down:
        return {x + w / 2, y + h - 2 * bow * h};
    }
    return r.origin;
}

Point VLDDrum::pointForKnob(std::int64_t knob) const {
    return knob > kKnobBottomRight ? pointForDrumKnob(knob) : VLDRectGraphic::pointForKnob(knob);
}

std::int64_t VLDDrum::knobUnderPoint(Point point) const {
    // Tested before the rect's handles: at bow 0 the knob lies on the middle of the face's edge
    // and could not be picked up if a handle there won.
    if (parameterHandleHit(point, pointForDrumKnob(kBowKnob)))
        return kBowKnob;
    return graphicKnobUnderPoint(point);
}

void VLDDrum::drawHandlesInView(platform::GraphicsContext& context) const {
    graphicDrawHandlesInView(context, hiddenBounds());
    drawHandleAtPoint(context, pointForDrumKnob(kBowKnob), *drumKnobColor());
}

// Changes the number only; the caller has to rebuild the path. The limits apply to dragging, while
// setDrumBowFraction stores what it is given.
void VLDDrum::setBowFromPoint(Point p) {
    const Rect r = hiddenBounds();
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    const bool alongWidth = drumAlongWidth(drumFace());
    // A drum without length gives no fraction.
    if (!((alongWidth ? w : h) > 0))
        return;
    // The knob stays between a flat end and a face three quarters of the length deep.
    const double deepest = 2 * kMaxKnobBow;
    switch (drumFace()) {
    case DrumFace::right:
        // Inverts pointForDrumKnob: with a width of 200 a point at x = 150 gives 50 / 400 = 0.125,
        // and one at x = 10 is held at 50 and gives 0.375.
        bow = (x + w - std::clamp(p.x, x + w * (1 - deepest), x + w)) / (2 * w);
        return;
    case DrumFace::left:
        bow = (std::clamp(p.x, x, x + w * deepest) - x) / (2 * w);
        return;
    case DrumFace::up:
        bow = (std::clamp(p.y, y, y + h * deepest) - y) / (2 * h);
        return;
    case DrumFace::down:
        bow = (y + h - std::clamp(p.y, y + h * (1 - deepest), y + h)) / (2 * h);
        return;
    }
}

std::int64_t VLDDrum::resizeByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t modifierFlags) {
    if (knob <= kKnobBottomRight)
        return VLDRectGraphic::resizeByMovingKnob(knob, vector, modifierFlags);
    if (knob != kBowKnob)
        return knob;
    // Read before the bow changes, since both the snapping and the reported move start from it.
    const Point old = pointForDrumKnob(kBowKnob);
    Point snapped = *vector;
    GraphicGridPair* grid = graphicGridPair();
    setBowFromPoint(grid ? grid->snapVectorPointer(&snapped, old, *this, modifierFlags) : old + *vector);
    // The rect stays the same; only the curves follow the new bow.
    bezCreateWithRect(hiddenBounds());
    *vector = pointForDrumKnob(kBowKnob) - old;
    // The vector now holds the move after snapping and limits: (30, 12) on a right drum, unsnapped
    // and within range, comes back as (30, 0).
    return kBowKnob;
}

// Property list

PlistValue VLDDrum::propertyListRepresentation() const {
    // The rect graphic's entries come first, and the bow is added to the same dictionary.
    PlistValue written = VLDRectGraphic::propertyListRepresentation();
    writeStoredFields(storedFields(), *this, *written.mutableDictionary());
    return written;
}

void VLDDrum::loadPropertyListRepresentation(const PlistValue& list) {
    VLDRectGraphic::loadPropertyListRepresentation(list);
    readStoredFields(storedFields(), list, *this);
}
