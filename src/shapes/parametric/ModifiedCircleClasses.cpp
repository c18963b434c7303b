/*
 * Registers four circle variants, each in the archive class registry and with its creation cursor
 * under its class name.
 */
#include "shapes/parametric/ModifiedCircleClasses.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"
#include "shapes/parametric/VLDCogCircle.h"
#include "shapes/parametric/VLDDoubleFlatCircle.h"
#include "shapes/parametric/VLDFlatCircle.h"
#include "shapes/parametric/VLDKeyCircle.h"

namespace {

// Circle must be a complete type with its own kClassName; an inherited one would file the cursor
// under the base's name.
template <typename Circle> void registerModifiedCircleClass() {
    VLDArchiveClassRegistry::registerGraphicClassOf<Circle>();
    registerCreationCursor(Circle::kClassName, &Circle::creationCursorWithModifierFlags);
}

} // namespace

void registerModifiedCircleGraphicClasses() {
    registerModifiedCircleClass<VLDFlatCircle>();
    registerModifiedCircleClass<VLDDoubleFlatCircle>();
    registerModifiedCircleClass<VLDCogCircle>();
    registerModifiedCircleClass<VLDKeyCircle>();
}
