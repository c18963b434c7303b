/*
 * Keeps a thread-local chain of scopes, and within the innermost one passes a single path from
 * writer to reader without spelling it out. The order is remaking, then a keep call while the
 * graphic is written, then the matching read call. With no scope in force, remaking does nothing
 * and the keep and read calls give null or false.
 */
#include "shapes/VLDRemadeStoredPaths.h"

#include "shapes/VLDBezier.h"

#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDNumberStrings.h"
#include "geometry/VLDSVGPathData.h"

using platform::BezierPath;
using platform::PlistValue;
using platform::Ref;

namespace {

// The scope in force on this thread; null outside one.
thread_local VLDRemadeStoredPaths* current = nullptr;
// The one stand-in a scope hands out: no stored form of a path is a number.
constexpr std::int64_t kStandIn = 0;

} // namespace

VLDRemadeStoredPaths::VLDRemadeStoredPaths() : outer(current) {
    current = this;
}

// Scopes must end in the reverse order of their making, on the thread that made them, or current
// would point at the wrong one.
VLDRemadeStoredPaths::~VLDRemadeStoredPaths() {
    current = outer;
}

void VLDRemadeStoredPaths::remaking(const VLDGraphic& graphic) {
    if (!current)
        return;
    const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic);
    current->path = nullptr;
    // A raw pointer used only for comparison; a graphic that is not a VLDBezier leaves it null, so
    // no path matches.
    current->own = bezier ? bezier->bezPath().get() : nullptr;
}

PlistValue VLDRemadeStoredPaths::keepAs(Form form, const Ref<BezierPath>& path, std::int32_t digits) {
    if (!current || !path || path.get() != current->own)
        return PlistValue();
    // Cleared at the first match, so writing the same path again gets null.
    current->own = nullptr;
    current->path = path;
    current->form = form;
    current->digits = digits;
    return PlistValue::integer(kStandIn);
}

const BezierPath* VLDRemadeStoredPaths::keptFor(Form form, const PlistValue& standIn) {
    if (!current || !current->path || current->form != form || standIn.type() != PlistValue::Type::integer ||
        standIn.integerValue() != kStandIn)
        return nullptr;
    return current->path.get();
}

PlistValue VLDRemadeStoredPaths::keep(const Ref<BezierPath>& path) {
    return keepAs(Form::elements, path, numberStringPrecision());
}

PlistValue VLDRemadeStoredPaths::keepAsSVG(const Ref<BezierPath>& path, int precision) {
    // The text is never empty but for an empty path, which is written as elements instead.
    if (path && path->isEmpty())
        return PlistValue();
    return keepAs(Form::svg, path, precision);
}

bool VLDRemadeStoredPaths::readKept(const PlistValue& standIn, const Ref<BezierPath>& into) {
    const BezierPath* kept = keptFor(Form::elements, standIn);
    if (!kept || !into)
        return false;
    // Reading may run under another precision, so the digits noted at writing are put in force for
    // the conversion.
    const NumberStringPrecisionScope precision(current->digits);
    bezierPathAsStored(*kept, into);
    return true;
}

Ref<BezierPath> VLDRemadeStoredPaths::readKeptSVG(const PlistValue& standIn) {
    const BezierPath* kept = keptFor(Form::svg, standIn);
    return kept ? svgPathAsRead(*kept, current->digits) : nullptr;
}
