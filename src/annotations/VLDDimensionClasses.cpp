// Every dimension class registered for reading and for the creation palettes.

#include "annotations/VLDExternalDimension.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"

#include <mutex>

void registerDimensionGraphicClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        const auto add = [](std::string_view name, auto factory) {
            VLDArchiveClassRegistry::registerGraphicClass(name, factory);
            registerCreationCursor(name, &VLDConnector::creationCursorWithModifierFlags);
        };
        add(VLDFullDimension::kClassName, [] { return platform::make<VLDFullDimension>(); });
        add(VLDTopDimension::kClassName, [] { return platform::make<VLDTopDimension>(); });
        add(VLDBottomDimension::kClassName, [] { return platform::make<VLDBottomDimension>(); });
        add(VLDLeftDimension::kClassName, [] { return platform::make<VLDLeftDimension>(); });
        add(VLDRightDimension::kClassName, [] { return platform::make<VLDRightDimension>(); });
        add(VLDExternalDimension::kClassName, [] { return platform::make<VLDExternalDimension>(); });
        add(VLDTopExternalDim::kClassName, [] { return platform::make<VLDTopExternalDim>(); });
        add(VLDBottomExternalDim::kClassName, [] { return platform::make<VLDBottomExternalDim>(); });
        add(VLDLeftExternalDim::kClassName, [] { return platform::make<VLDLeftExternalDim>(); });
        add(VLDRightExternalDim::kClassName, [] { return platform::make<VLDRightExternalDim>(); });
    });
}
