#include "shapes/parametric/StellateClasses.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"
#include "shapes/parametric/VLDCrossStar.h"
#include "shapes/parametric/VLDFocusStraightGearStellate.h"
#include "shapes/parametric/VLDStar.h"
#include "shapes/parametric/VLDStraightGearStellate.h"

namespace {

template <typename Shape> void registerStellateClass() {
    VLDArchiveClassRegistry::registerGraphicClassOf<Shape>();
    registerCreationCursor(Shape::kClassName, &Shape::creationCursorWithModifierFlags);
}

} // namespace

void registerStellateGraphicClasses() {
    registerStellateClass<VLDStar>();
    registerStellateClass<VLDGearStellate>();
    registerStellateClass<VLDStraightGearStellate>();
    registerStellateClass<VLDFocusGearStellate>();
    registerStellateClass<VLDFocusStraightGearStellate>();
    registerStellateClass<VLDCrossStar>();
}
