// Every dimension class registered for reading and for the creation palettes.

#include "annotations/VLDAngleDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "annotations/VLDReportDimension.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"

#include <mutex>

namespace {

// A dimension class is made by its stored name and shows the connector's creation cursor.
template <typename Dimension> void add() {
    // The class itself supplies the name it is stored under, so a type passed here needs a static
    // kClassName besides being known to the archive registry.
    VLDArchiveClassRegistry::registerGraphicClassOf<Dimension>();
    registerCreationCursor(Dimension::kClassName, &VLDConnector::creationCursorWithModifierFlags);
}

} // namespace

void registerAutoDimensionGraphicClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        VLDArchiveClassRegistry::registerGraphicClassOf<VLDAutoLine>();
        // The auto line takes the line's cursor, so it is registered by hand instead of through
        // add, which would give it the connector's.
        registerCreationCursor(VLDAutoLine::kClassName, &VLDLine::creationCursorWithModifierFlags);
        add<VLDAutoConnector>();
        add<VLDReportDimension>();
        add<VLDCenterDimension>();
        add<VLDDiameterDimension>();
        add<VLDAngleDimension>();
    });
}

void registerDimensionGraphicClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        add<VLDFullDimension>();
        add<VLDTopDimension>();
        add<VLDBottomDimension>();
        add<VLDLeftDimension>();
        add<VLDRightDimension>();
        add<VLDExternalDimension>();
        add<VLDTopExternalDim>();
        add<VLDBottomExternalDim>();
        add<VLDLeftExternalDim>();
        add<VLDRightExternalDim>();
    });
    // This runs outside the once block above and has a flag of its own, so the two functions may
    // be called in either order, or repeatedly, and each class is still registered once.
    registerAutoDimensionGraphicClasses();
}
