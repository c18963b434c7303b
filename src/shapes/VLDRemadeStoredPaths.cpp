#include "shapes/VLDRemadeStoredPaths.h"

#include "shapes/VLDBezier.h"

#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDNumberStrings.h"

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

VLDRemadeStoredPaths::~VLDRemadeStoredPaths() {
    current = outer;
}

void VLDRemadeStoredPaths::remaking(const VLDGraphic& graphic) {
    if (!current)
        return;
    const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic);
    current->path = nullptr;
    current->own = bezier ? bezier->bezPath().get() : nullptr;
}

PlistValue VLDRemadeStoredPaths::keep(const Ref<BezierPath>& path) {
    if (!current || !path || path.get() != current->own)
        return PlistValue();
    current->own = nullptr;
    current->path = path;
    current->digits = numberStringPrecision();
    return PlistValue::integer(kStandIn);
}

bool VLDRemadeStoredPaths::readKept(const PlistValue& standIn, const Ref<BezierPath>& into) {
    if (!current || !current->path || !into || standIn.type() != PlistValue::Type::integer ||
        standIn.integerValue() != kStandIn)
        return false;
    const NumberStringPrecisionScope precision(current->digits);
    bezierPathAsStored(*current->path, into);
    return true;
}
