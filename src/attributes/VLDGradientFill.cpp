/*
 * Builds, samples, converts and edits gradient fills, each held as one record of type, end
 * colours, intermediate colours with their positions, geometry and ramp settings. Immutable fills
 * are shared, so a change goes through the mutable twin: a factory copies the fill, setters adjust
 * the copy, and the immutable withGradientFill turns the result back into a shareable value. When
 * a colour is sampled, the fraction passes through the start and finish modulation, then the
 * convergence curve, then the colour ramp; a shading function, if set, replaces that whole path.
 * Some stored fields mean nothing for certain types, and getters such as gradientFocus and
 * onScreenAdjust mask them by type instead of clearing them.
 */
#include "attributes/VLDGradientFill.h"

#include "attributes/InspectingTransitionHooks.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDShadingFunction.h"
#include "foundation/HookSlot.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezPolar.h"
#include "geometry/VLDBezWelding.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

// A step is this many times the extent per level, so that neighbouring steps overlap.
constexpr double kStepWidthFactor = 2.3;
// The rounded burst square's corner radius, in fractions of its side.
constexpr double kRoundedBurstCornerRadius = 0.2;
// Burst rectangle of a gradient turned into a burst type: a centred half-size square, kept this far
// inside the unit square when moved by the radius.
constexpr double kConvertedBurstSide = 0.5;
constexpr double kConvertedBurstMargin = 0.01;
// A shorter radius has no direction for a transform to turn.
constexpr double kMinTransformedRadius = 1e-5;

// Intermediate stops count only as a pair of lists: colours without positions, or positions
// without colours, are treated as no stops.
bool hasStops(const VLDGradientFill::Colors& colors, const std::vector<double>& positions) {
    return !colors.empty() && !positions.empty();
}

// Stop positions are finite; one that is no number stands at the start.
std::vector<double> heldTransitions(std::vector<double> transitions) {
    // The list is taken by value, so it can be repaired in place and handed back without touching
    // the caller's own vector.
    for (double& transition : transitions)
        transition = vld_stored::heldReal(transition, 0);
    return transitions;
}

// Gives a mutable fill a path of its own, so that it doesn't share the path object with the fill
// it came from. A null path stays null.
Ref<const BezierPath> independentCopy(const Ref<const BezierPath>& path) {
    return path ? Ref<const BezierPath>(path->copy()) : nullptr;
}

// Holds the installed hooks for the whole process; inspectingTransitionValue copes with an empty
// slot by using index 0.
HookSlot<InspectingTransitionHooks> inspectingTransitionHooksSlot;

} // namespace

// Draws the shape in the unit square and then normalises and centres it. Any type other than the
// oval and rounded bursts gets a plain rectangle, so the result is usable even for an unexpected
// type.
Ref<const BezierPath> standardBurstPath(std::int32_t type) {
    const Rect unit{{0, 0}, {1, 1}};
    Ref<BezierPath> shape = BezierPath::path();
    if (type == kGradientOvalBurst)
        shape->appendOvalInRect(unit);
    else if (type == kGradientRoundedRectBurst)
        createRoundedRectangle(*shape, unit, kRoundedBurstCornerRadius);
    else
        shape->appendRect(unit);
    return normalizeAndCenter(shape);
}

// ---- Making values

void VLDGradientFill::copyRampSettings(const Values& from, Values& to) {
    to.levels = from.levels;
    to.overlap = from.overlap;
    to.convergence = from.convergence;
    to.startGradient = from.startGradient;
    to.finishGradient = from.finishGradient;
    // A source with only one of the two lists leaves the target's stops alone. The callers here
    // pass a target that has just been made, so a lone list is dropped by copying rather than
    // carried on.
    if (hasStops(from.intermediateColors, from.intermediateTransitions)) {
        to.intermediateColors = from.intermediateColors;
        to.intermediateTransitions = from.intermediateTransitions;
    }
    // The function object is shared by reference, not duplicated, so flipColors swaps in another
    // function instead of changing this one.
    to.pdfFunction = from.pdfFunction;
}

VLDGradientFill::VLDGradientFill() {
    values.startColor = Color::black();
    values.endColor = Color::white();
}

const Ref<const VLDGradientFill>& VLDGradientFill::sharedDefaultDefault() {
    // Created on the first call and kept for the rest of the process, which is why a reference to
    // it can be returned.
    static const Ref<const VLDGradientFill> shared = makeFactoryDefault<VLDGradientFill>();
    return shared;
}

Ref<const VLDGradientFill> VLDGradientFill::withGradientFill(const VLDGradientFill& source) {
    Values v;
    const Values& s = source.values;
    v.type = s.type;
    // Rectangle and path are carried for burst types only; for other types they stay as default
    // construction left them. The path is shared here, whereas the mutable factory copies it.
    if (isBurstGradientType(s.type)) {
        v.burstRect = s.burstRect;
        v.burstPath = s.burstPath;
    }
    v.startColor = s.startColor;
    v.endColor = s.endColor;
    v.radius = s.radius;
    v.angle = s.angle;
    v.symmetryAngle = s.symmetryAngle;
    v.focus = s.focus;
    // Read through the getter, not the field, so a type that doesn't allow the adjustment gets
    // false stored in the copy.
    v.onScreenAdjust = source.onScreenAdjust();
    copyRampSettings(s, v);
    Ref<VLDGradientFill> copy = Ref<VLDGradientFill>::adopt(new VLDGradientFill(v));
    // The property list is kept outside the value record, so it has to be passed on separately.
    copy->keepPropertyListOf(source);
    return copy;
}

Ref<const VLDGradientFill> VLDGradientFill::withPDFFunction(std::int32_t type,
                                                            const Ref<const VLDShadingFunction>& function,
                                                            std::optional<platform::ColorSpaceModel> model,
                                                            double startDomain, double endDomain) {
    Values v;
    v.type = type;
    v.startColor = Color::black();
    v.endColor = Color::white();
    // Stays empty when no supported space can be chosen; the function is then left out and the
    // fill is a plain black to white gradient.
    std::optional<platform::ColorSpace> space;
    const std::size_t outputs = function ? function->numberOutputValues() : 0;
    // A given model decides alone; the number of outputs is consulted only when there is none.
    // With no model, 3 outputs give device RGB, while 2 outputs match no branch and leave the
    // space empty.
    if (model == platform::ColorSpaceModel::gray || (!model && outputs == 1))
        space = platform::ColorSpace::deviceGray();
    else if (model == platform::ColorSpaceModel::rgb || (!model && outputs == 3))
        space = platform::ColorSpace::deviceRGB();
    else if (model == platform::ColorSpaceModel::cmyk || (!model && outputs == 4))
        space = platform::ColorSpace::deviceCMYK();
    if (function && space) {
        v.pdfFunction = function;
        const std::size_t components = static_cast<std::size_t>(space->numberOfColorComponents());
        // Sized for the larger of what the function delivers and what the space needs, so both the
        // load and the read below stay in range. With 1 output and 3 components it holds 4
        // numbers.
        std::vector<double> buffer(std::max(outputs, components) + 1, 0.0);
        const auto colorAt = [&](double input) {
            // Both samples use the same buffer. Without clearing, components the function doesn't
            // write could show values from the first sample in the second.
            std::fill(buffer.begin(), buffer.end(), 0.0);
            function->load(buffer, input);
            std::vector<double> parts(buffer.begin(),
                                      buffer.begin() + static_cast<std::ptrdiff_t>(components));
            parts.push_back(1); // alpha
            Ref<const Color> color = Color::withColorSpace(*space, parts);
            // A colour that can't be made becomes black, so neither end colour is null after
            // sampling.
            return color ? color : Color::black();
        };
        // The end colours are samples of the function itself. They also record its colour space:
        // colorForPercent reads the space back from the start colour.
        v.startColor = colorAt(0);
        v.endColor = colorAt(1);
        v.startGradient = startDomain;
        v.finishGradient = endDomain;
    }
    return Ref<const VLDGradientFill>::adopt(new VLDGradientFill(v));
}

VLDDefaultValueSlot<VLDGradientFill>& defaultGradientFillSlot() {
    // A function-local static is built on first use, so it doesn't depend on the initialisation
    // order of other static objects.
    static VLDDefaultValueSlot<VLDGradientFill> slot(kGradientFillDefaultsKey);
    return slot;
}

Ref<const VLDGradientFill> VLDGradientFill::defaultGradientFill() {
    return defaultGradientFillSlot().value();
}

Ref<VLDMutableGradientFill> VLDMutableGradientFill::withGradientFill(const VLDGradientFill& source) {
    // Works on a fresh object with its own burst path, so later setter calls leave the source fill
    // unchanged.
    Ref<VLDMutableGradientFill> result = platform::make<VLDMutableGradientFill>();
    Values& v = result->values;
    const Values& s = source.values;
    v.type = s.type;
    if (isBurstGradientType(s.type)) {
        v.burstRect = s.burstRect;
        v.burstPath = independentCopy(s.burstPath);
    }
    v.startColor = s.startColor;
    v.endColor = s.endColor;
    v.radius = s.radius;
    // An angle the type doesn't use is reset to 0 here, as is the symmetry angle below. The
    // immutable factory copies both as they are.
    v.angle = gradientTypeUsesAngle(s.type) ? s.angle : 0;
    v.symmetryAngle = gradientTypeUsesSymmetry(s.type) ? s.symmetryAngle : 0;
    v.focus = s.focus;
    v.onScreenAdjust = source.onScreenAdjust();
    copyRampSettings(s, v);
    return result;
}

Ref<VLDMutableGradientFill> VLDMutableGradientFill::withGradientFill(const VLDGradientFill& source,
                                                                     std::int32_t type) {
    Ref<VLDMutableGradientFill> result = platform::make<VLDMutableGradientFill>();
    Values& v = result->values;
    const Values& s = source.values;
    v.type = type;
    v.radius = s.radius;
    v.angle = 0;
    // An empty type needs no colours, stops or burst shape, so everything apart from type, radius
    // and angle stays as default construction left it.
    if (type == kGradientNone)
        return result;
    if (gradientTypeUsesAngle(type))
        v.angle = s.angle;
    if (isBurstGradientType(type)) {
        if (!isBurstGradientType(s.type)) {
            // A source that isn't a burst has no rectangle to take over, so one is made: a
            // half-size square with its corner at 0.25, which centres it at 0.5.
            Rect rect{{0.25, 0.25}, {kConvertedBurstSide, kConvertedBurstSide}};
            // Without an angle in the source type the radius has no direction to move the square
            // in, so the burst stays centred and both values are cleared.
            if (!gradientTypeUsesAngle(s.type)) {
                v.angle = 0;
                v.radius = 0;
            } else {
                // The radius is a percentage of the unit square, and the square's centre moves
                // that far along the angle. Radius 50 at angle 0 gives r = 0.5 and x = 0.5 + 0.5 -
                // 0.25 = 0.75, with y staying at 0.25.
                const double r = s.radius / 100;
                rect.origin.x = std::max(kConvertedBurstMargin, 0.5 + r * std::cos(s.angle) - 0.25);
                rect.origin.y = std::max(kConvertedBurstMargin, 0.5 + r * std::sin(s.angle) - 0.25);
                // A square that passes the far edge is narrowed, not pushed back. With x = 0.75
                // the right side would be at 1.25, so the width becomes 0.99 - 0.75 = 0.24. At the
                // near edge the origin is held at the margin instead and the size is kept.
                if (rect.origin.x + rect.size.width > 1 - kConvertedBurstMargin)
                    rect.size.width = 1 - kConvertedBurstMargin - rect.origin.x;
                if (rect.origin.y + rect.size.height > 1 - kConvertedBurstMargin)
                    rect.size.height = 1 - kConvertedBurstMargin - rect.origin.y;
            }
            v.burstRect = rect;
        } else {
            v.burstRect = s.burstRect;
            // Between two different burst types only the rectangle survives; the old path has the
            // wrong shape, so the standard path of the new type replaces it below. The same type
            // keeps its own path.
            if (s.type == type)
                v.burstPath = independentCopy(s.burstPath);
        }
        if (!v.burstPath)
            v.burstPath = standardBurstPath(type);
    }
    // Missing end colours are filled in, so the converted fill has both.
    v.startColor = s.startColor ? s.startColor : Color::black();
    v.endColor = s.endColor ? s.endColor : Color::white();
    v.symmetryAngle = gradientTypeUsesSymmetry(type) ? s.symmetryAngle : 0;
    // For a source type that doesn't allow the adjustment the getter answers false whatever is
    // stored. That false says nothing about the wish for the new type, so true is used instead.
    v.onScreenAdjust = gradientTypeAllowsOnScreenAdjust(s.type) ? source.onScreenAdjust() : true;
    copyRampSettings(s, v);
    return result;
}

// ---- Getters

bool VLDGradientFill::isBitmapGradient() const {
    return isBitmapGradientType(values.type);
}

platform::Point gradientFocusWithinRim(platform::Point focus) {
    // Just inside the rim, so that the focus never lies on the circle it draws towards.
    constexpr double kFarthestFocus = 0.999;
    // A focus of (3, 4) has length 5 and is scaled to (0.5994, 0.7992): the direction is kept and
    // the length becomes 0.999.
    const double length = std::hypot(focus.x, focus.y);
    // An infinite or undefined length can't be scaled, so the focus falls back to the centre.
    if (!std::isfinite(length))
        return {};
    return length > kFarthestFocus ? platform::Point{focus.x * kFarthestFocus / length, focus.y * kFarthestFocus / length}
                                   : focus;
}

platform::Point VLDGradientFill::gradientFocus() const {
    // A focus may be stored for any type, but only the radial bitmap type reports it; the others
    // answer with the centre.
    return values.type == kGradientBitmapRadial ? values.focus : platform::Point{};
}

bool VLDGradientFill::onScreenAdjust() const {
    return gradientTypeAllowsOnScreenAdjust(values.type) && values.onScreenAdjust;
}

std::string VLDGradientFill::gradientConvergenceName() const {
    return gradientTransitionName(values.convergence, true);
}

// ---- Archive store

unsigned VLDGradientFill::hashIndex() const {
    // The bin is the number of intermediate colours modulo 4, plus an offset of 0, 4, 8 or 12 for
    // the type group, so it lies between 0 and 15. A shade with 5 intermediate colours gets 1 + 12
    // = 13. It narrows a search only; targetMatches decides.
    unsigned bin = static_cast<unsigned>(values.intermediateColors.size() % 4);
    if (isBitmapGradientType(values.type))
        bin += 4;
    else if (values.type == kGradientVertical || values.type == kGradientHorizontal)
        bin += 8;
    else if (values.type == kGradientShade)
        bin += 12;
    return bin;
}

bool VLDGradientFill::targetMatches(const VLDArchiveHash& target) const {
    if (this == &target)
        return true;
    // Targets of an unrelated class fail the cast and never match. The mutable twin passes it, so
    // it is compared by its stored fields.
    const auto* other = dynamic_cast<const VLDGradientFill*>(&target);
    if (!other)
        return false;
    return storedFieldsMatch(storedFields(), values, other->values);
}

// ---- Colour ramp

double VLDGradientFill::modulateFraction(double fraction) const {
    // The leading colons are needed: without them the name would find this member, which takes one
    // argument and hides the free function.
    return ::modulateFraction(fraction, values.startGradient, values.finishGradient);
}

double VLDGradientFill::applyGradientConvergence(double fraction) const {
    // Modulation comes first and the curve second. The curve isn't linear for every setting, so
    // swapping the two would give other colours.
    return applyTransitionCurve(values.convergence, modulateFraction(fraction));
}

Ref<const Color> VLDGradientFill::colorForPercent(double fraction) const {
    // The function replaces the end colours, stops, modulation and curve; the fraction goes to it
    // as it came in.
    if (values.pdfFunction) {
        const VLDShadingFunction& function = *values.pdfFunction;
        platform::ColorSpace space = platform::ColorSpace::deviceRGB();
        // The space comes from the start colour, where withPDFFunction put it. Device RGB is set
        // again on failure, so the result doesn't depend on what the lookup left in the variable.
        if (!values.startColor || !values.startColor->colorSpace(&space))
            space = platform::ColorSpace::deviceRGB();
        const std::size_t components = static_cast<std::size_t>(space.numberOfColorComponents());
        if (function.numberOutputValues() == 0 || components == 0)
            return Color::white();
        // Evaluated per call: the value may be drawn by several callers.
        std::vector<double> buffer(std::max(function.numberOutputValues(), components) + 1, 0.0);
        function.load(buffer, fraction);
        // Only as many values as the space has components are used. Extra outputs are ignored, and
        // missing ones stay at the 0 the buffer was filled with.
        std::vector<double> parts(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(components));
        parts.push_back(1); // alpha
        Ref<const Color> color = Color::withColorSpace(space, parts);
        return color ? color : Color::white();
    }
    const Ref<const Color> start = values.startColor ? values.startColor : Color::black();
    const Ref<const Color> end = values.endColor ? values.endColor : Color::black();
    return rampColorAtFraction(*start, *end, values.intermediateColors, values.intermediateTransitions,
                               applyGradientConvergence(fraction));
}

double VLDGradientFill::gradientLineWidthForDimension(double dimension) const {
    // At least one level is assumed, so the division below can't be by zero.
    const double levels = static_cast<double>(std::max<std::int64_t>(values.levels, 1));
    // With overlap 1, dimension 200 and 100 levels the width is 2.3 * 200 / 100 = 4.6, more than
    // the plain step of 2. The result never falls below kMinStepAllowed, even for a dimension or
    // overlap of 0.
    return std::max(kMinStepAllowed, std::fabs(values.overlap * kStepWidthFactor * dimension / levels));
}

VLDGradientStops VLDGradientFill::bitmapGradientStops() const {
    const Ref<const Color> start = values.startColor ? values.startColor : Color::black();
    const Ref<const Color> end = values.endColor ? values.endColor : Color::black();
    // The radial type takes its stops in reverse order, so callers must not reverse them again.
    if (values.type == kGradientBitmapRadial)
        return buildReversedBitmapGradientStops(start, end, values.intermediateColors,
                                                values.intermediateTransitions);
    return buildBitmapGradientStops(start, end, values.intermediateColors, values.intermediateTransitions);
}

double VLDGradientFill::transitionsAtIndex(std::size_t index, double* before, double* after) const {
    // Both neighbours start at the ends of the ramp, so the outputs are set on every path,
    // including the early return. Either pointer may be null.
    if (before)
        *before = 0;
    if (after)
        *after = 1;
    const std::vector<double>& t = values.intermediateTransitions;
    // The index must lie within both lists, since they can differ in length. With positions 0.2,
    // 0.5 and 0.8 and three colours, index 1 returns 0.5 between 0.2 and 0.8, index 0 has 0 before
    // it, and index 2 has 1 after it.
    if (values.intermediateColors.empty() || t.empty() || index >= values.intermediateColors.size() ||
        index >= t.size())
        return 0;
    if (before && index > 0)
        *before = t[index - 1];
    if (after && index + 1 < values.intermediateColors.size() && index + 1 < t.size())
        *after = t[index + 1];
    return t[index];
}

double VLDGradientFill::transitionValueAtIndex(std::size_t index) const {
    const std::vector<double>& t = values.intermediateTransitions;
    return index < t.size() ? t[index] : 0;
}

double VLDGradientFill::inspectingTransitionValue() const {
    const InspectingTransitionHooks* hooks = inspectingTransitionHooksSlot.installed();
    std::size_t index = hooks ? hooks->inspectingTransitionIndex(*this) : 0;
    // Clamped, never recorded: the value is shared and may be drawn off the main thread; the panel
    // records what it inspects itself.
    const std::size_t count = values.intermediateColors.size();
    // With 3 colours an index of 7 becomes 2. Without colours the index isn't clamped, and
    // transitionValueAtIndex returns 0 if no position exists there.
    if (count > 0 && index >= count)
        index = count - 1;
    return transitionValueAtIndex(index);
}

void installInspectingTransitionHooks(InspectingTransitionHooks* hooks) {
    inspectingTransitionHooksSlot.install(hooks);
}

// ---- Colour models

Ref<const Color> VLDGradientFill::defaultGradientIntermediateColor() const {
    // The new stop follows the fill's colour model, so adding one to a device CMYK gradient
    // doesn't mix models: half black there, white in calibrated RGB otherwise.
    if (vldColorSpaceName() == kDeviceCMYKTitle)
        return Color::deviceCMYK(0, 0, 0, 0.5, 1);
    return Color::calibratedRGB(1, 1, 1, 1);
}

Ref<const Color> VLDGradientFill::vettedGradientColor(const Color& color) const {
    const std::string_view space = vldColorSpaceName() == kDeviceCMYKTitle
                                       ? platform::kDeviceCMYKColorSpace
                                       : platform::kCalibratedRGBColorSpace;
    // A colour that has no equivalent in the chosen space gives null, which callers must be ready
    // for.
    Ref<const Color> converted = color.colorUsingColorSpaceName(space);
    return converted ? copyOfColor(converted.get()) : nullptr;
}

std::string VLDGradientFill::vldColorSpaceName() const {
    const Color* start = values.startColor.get();
    const Color* end = values.endColor.get();
    // With no intermediate colours the two ends alone decide the name. Otherwise every colour has
    // to share the start colour's space; one null or differing colour is enough for the "various"
    // title.
    if (values.intermediateColors.empty())
        return std::string(commonColorSpaceDisplayName(start, end));
    if (!start || !end)
        return std::string(kVariousTitle);
    const std::string& name = start->colorSpaceName();
    if (end->colorSpaceName() != name)
        return std::string(kVariousTitle);
    for (const Ref<const Color>& color : values.intermediateColors) {
        if (!color || color->colorSpaceName() != name)
            return std::string(kVariousTitle);
    }
    return std::string(colorSpaceDisplayName(name));
}

Ref<const VLDGradientFill> VLDGradientFill::mapToColorSpace(std::string_view title) const {
    const auto mapped = [&](const Ref<const Color>& color) -> Ref<const Color> {
        if (!color)
            return color;
        // Conversion goes through the colour's property list form. A colour that can't be
        // converted keeps its old value, so the result may still hold mixed spaces.
        Ref<const Color> result = colorFromPropertyList(colorPropertyListInColorSpace(*color, title));
        return result ? result : color;
    };
    Values v = values;
    v.startColor = mapped(v.startColor);
    v.endColor = mapped(v.endColor);
    for (Ref<const Color>& color : v.intermediateColors)
        color = mapped(color);
    return Ref<const VLDGradientFill>::adopt(new VLDGradientFill(v));
}

// ---- Conversion

Ref<const VLDGradientFill> VLDGradientFill::convertGradientToBitmap() const {
    const std::int32_t type = bitmapEquivalentOfGradientType(values.type);
    // A type that is its own bitmap equivalent needs no work, and the caller gets this same object
    // back instead of a copy.
    if (type == values.type)
        return Ref<const VLDGradientFill>::retaining(this);
    return withGradientFill(*VLDMutableGradientFill::withGradientFill(*this, type));
}

Ref<const VLDGradientFill> VLDGradientFill::convertGradientToVector() const {
    const std::int32_t type = vectorEquivalentOfGradientType(values.type);
    if (type == values.type)
        return Ref<const VLDGradientFill>::retaining(this);
    // The mutable factory does the type change, with its rules for angle, burst shape and
    // defaults, and the outer call makes the result immutable again.
    return withGradientFill(*VLDMutableGradientFill::withGradientFill(*this, type));
}

Ref<const VLDGradientFill> VLDGradientFill::applyTransform(const platform::AffineTransform& transform) const {
    const bool focused = values.focus.x != 0 || values.focus.y != 0;
    // With neither a usable radius nor a focus there is nothing to turn, so the same object is
    // returned.
    if (std::fabs(values.radius) <= kMinTransformedRadius && !focused)
        return Ref<const VLDGradientFill>::retaining(this);
    // The radius vector in flipped coordinates (y down), carried through the transform.
    const platform::Point start = transform.transformPoint({0, 0});
    const platform::Point end = transform.transformPoint(
        {values.radius * std::cos(values.angle), -values.radius * std::sin(values.angle)});
    // Subtracting the transformed origin removes any translation, so only rotation, scale and skew
    // act on the vector. Under a uniform scale by 2, radius 50 becomes 100 and the angle stays.
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const Ref<VLDMutableGradientFill> turned = VLDMutableGradientFill::withGradientFill(*this);
    turned->setGradientAngle(angleOfVector(dx, -dy));
    turned->setGradientRadius(std::hypot(dx, dy));
    // Reached only when a focus exists. A vector this short would give a meaningless angle, so the
    // stored angle and radius are put back as they were.
    if (std::fabs(values.radius) <= kMinTransformedRadius) {
        turned->setGradientAngle(values.angle);
        turned->setGradientRadius(values.radius);
    }
    // The focus turns as the centre's offset does, its length kept in fractions of the rim, which the
    // transform scales by about the root of its determinant.
    const platform::AffineTransformStruct& m = transform.transformStruct();
    const double scale = std::sqrt(std::fabs(m.m11 * m.m22 - m.m12 * m.m21));
    // A transform that flattens the plane has scale 0; the focus then stays as copied, which
    // avoids a division by zero. Under a uniform scale by 2, focus (0.5, 0) moves to (1, 0) and is
    // divided back to (0.5, 0).
    if (focused && scale > 0) {
        const platform::Point f = transform.transformPoint({values.focus.x, -values.focus.y});
        turned->setGradientFocus({(f.x - start.x) / scale, -(f.y - start.y) / scale});
    }
    return withGradientFill(*turned);
}

// ---- Mutable twin

void VLDMutableGradientFill::setOnScreenAdjust(bool flag) {
    // Stored for any type; the getter still answers false while the type doesn't allow it.
    values.onScreenAdjust = flag;
}

void VLDMutableGradientFill::setPDFFunction(Ref<const VLDShadingFunction> function) {
    values.pdfFunction = std::move(function);
}

void VLDMutableGradientFill::setGradientFocus(platform::Point focus) {
    // Pulled inside the rim on entry, so a focus set here needs no further check when it is read.
    values.focus = gradientFocusWithinRim(focus);
}

void VLDMutableGradientFill::setOverlap(double overlap) {
    // The current value is passed as the fallback, so a number that can't be held leaves the
    // setting unchanged. The radius, angle, symmetry and modulation setters work the same way.
    values.overlap = vld_stored::heldReal(overlap, values.overlap);
}

void VLDMutableGradientFill::setStartGradientColor(Ref<const Color> color) {
    values.startColor = std::move(color);
}

void VLDMutableGradientFill::setEndGradientColor(Ref<const Color> color) {
    values.endColor = std::move(color);
}

void VLDMutableGradientFill::setGradientRadius(double radius) {
    values.radius = vld_stored::heldReal(radius, values.radius);
}

void VLDMutableGradientFill::setGradientAngle(double radians) {
    values.angle = vld_stored::heldReal(radians, values.angle);
}

void VLDMutableGradientFill::setSymmetryAngle(double radians) {
    values.symmetryAngle = vld_stored::heldReal(radians, values.symmetryAngle);
}

void VLDMutableGradientFill::setIntermediateColors(Colors colors) {
    // Colours and positions can be set separately, so their lengths may differ between the two
    // calls. transitionsAtIndex and flipColors allow for that.
    values.intermediateColors = std::move(colors);
}

void VLDMutableGradientFill::setIntermediateTransitions(std::vector<double> transitions) {
    values.intermediateTransitions = heldTransitions(std::move(transitions));
}

void VLDMutableGradientFill::setIntermediateColorsAndTransitions(ColorsAndTransitions stops) {
    values.intermediateColors = std::move(stops.colors);
    values.intermediateTransitions = heldTransitions(std::move(stops.transitions));
}

void VLDMutableGradientFill::clearIntermediateColorsAndTransitions() {
    // An empty pair clears both lists in one step, so no colour is left without its position.
    setIntermediateColorsAndTransitions({});
}

VLDMutableGradientFill::ColorsAndTransitions
VLDMutableGradientFill::intermediateColorsAndTransitions() const {
    return {values.intermediateColors, values.intermediateTransitions};
}

void VLDMutableGradientFill::setLevelsOfGradient(std::int64_t levels) {
    // Raised to the minimum but not capped above.
    values.levels = std::max(levels, kMinLevels);
}

void VLDMutableGradientFill::setBurstRect(const Rect& rect) {
    values.burstRect = rect;
}

void VLDMutableGradientFill::setBurstPath(Ref<const BezierPath> path) {
    values.burstPath = std::move(path);
}

void VLDMutableGradientFill::setGradientConvergence(std::int32_t curve) {
    values.convergence = curve;
}

void VLDMutableGradientFill::setGradientConvergenceWithName(std::string_view name) {
    setGradientConvergence(gradientTransitionFromName(name, true));
}

void VLDMutableGradientFill::setStartGradient(double percent) {
    values.startGradient = vld_stored::heldReal(percent, values.startGradient);
}

void VLDMutableGradientFill::setFinishGradient(double percent) {
    values.finishGradient = vld_stored::heldReal(percent, values.finishGradient);
}

void VLDMutableGradientFill::flipColors() {
    const PlistValue colorArray = intermediateColorsArchiveArray();
    const PlistValue positionArray = intermediateTransitionsArchiveArray();
    // Only complete pairs are flipped; a surplus colour or position is dropped by the reload
    // below.
    const std::size_t n = std::min(colorArray.count(), positionArray.count());
    if (n > 0) {
        PlistValue colors = PlistValue::array();
        PlistValue positions = PlistValue::array();
        // Walking backwards reverses the order while each position is mirrored, so positions stay
        // ascending. Colours A and B at 0.2 and 0.7 become B and A at 0.3 and 0.8.
        for (std::size_t k = n; k-- > 0;) {
            colors.append(colorArray.at(k));
            positions.append(PlistValue::real(1 - positionArray.at(k).doubleValue()));
        }
        loadIntermediateColorsWithArray(colors);
        loadIntermediateTransitionsWithArray(positions);
    }
    std::swap(values.startColor, values.endColor);
    // While a function is set, colorForPercent takes its colours from it, so swapping the end
    // colours alone wouldn't turn the drawn gradient round.
    if (values.pdfFunction)
        values.pdfFunction = values.pdfFunction->flippedOutputs();
}

namespace {

// How far the modulation may stray from 0 to 100 before the written gradient would look different.
constexpr double kSVGModulationTolerance = 2;
// Radius percentages from here on move the centre too far for a centred gradient element.
constexpr double kSVGRadiusLimit = 3;
// A spot in a gradient element is drawn in bounding-box units: only nearly square bounds keep it round.
constexpr double kSVGMinSpotWidth = 0.1;
constexpr double kSVGSquareTolerance = 0.05;

} // namespace

bool VLDGradientFill::gradientGeometryAllowsSVGRepresentation() const {
    // Only a linear curve over nearly the full range qualifies. Start 1.5 with finish 98 passes,
    // while start 3 fails.
    return gradientConvergence() == kConvergenceLinear &&
           std::fabs(startGradient()) <= kSVGModulationTolerance &&
           std::fabs(finishGradient() - 100) <= kSVGModulationTolerance;
}

bool VLDGradientFill::gradientHasSVGRepresentationForBounds(const platform::Rect& bounds) const {
    if (!gradientGeometryAllowsSVGRepresentation())
        return false;
    switch (gradientFillType()) {
    case kGradientVertical:
    case kGradientHorizontal:
    case kGradientShade:
    case kGradientBitmapVertical:
    case kGradientBitmapHorizontal:
    case kGradientBitmapLinear:
        return true;
    case kGradientSpot:
    case kGradientBitmapRadial:
        // The width is tested before it is used as a divisor, so empty bounds are refused without
        // dividing by zero. Bounds of 100 by 104 differ by 0.04 and pass; 100 by 106 fail.
        return std::fabs(gradientRadius()) < kSVGRadiusLimit && bounds.size.width > kSVGMinSpotWidth &&
               std::fabs(bounds.size.height / bounds.size.width - 1) < kSVGSquareTolerance;
    case kGradientEgg:
        // An egg isn't expected to stay round, so its bounds don't matter and only the radius is
        // limited.
        return std::fabs(gradientRadius()) < kSVGRadiusLimit;
    // Burst types and any unknown type end here and have no SVG form.
    default:
        return false;
    }
}
