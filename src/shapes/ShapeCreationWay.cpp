/*
 * Keeps the source of the creation-way setting and answers with the way it gives, exchanged under
 * Option.
 */
#include "shapes/ShapeCreationWay.h"

#include "platform/Event.h"

#include <utility>

namespace {

ShapeCreationWaySource& installedSource() {
    // Built on first use, so installing works even during static initialisation.
    static ShapeCreationWaySource source;
    return source;
}

} // namespace

void setShapeCreationWaySource(ShapeCreationWaySource source) {
    installedSource() = std::move(source);
}

std::int32_t shapeCreationWay() {
    const ShapeCreationWaySource& source = installedSource();
    return source ? source() : kShapeBoxCreate;
}

std::int32_t shapeCreationWayWithModifier(std::uint64_t modifierFlags) {
    const std::int32_t way = shapeCreationWay();
    if ((modifierFlags & platform::kOptionKeyFlag) == 0)
        return way;
    // Any way other than centre-out becomes centre-out.
    return way == kShapeCenterOutCreate ? kShapeBoxCreate : kShapeCenterOutCreate;
}
