// Every dimension class registered for reading and for the creation palettes.

#include "annotations/VLDAngleDimension.h"
#include "annotations/VLDExternalDimension.h"
#include "annotations/VLDReportDimension.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "model/GraphicCreationCursors.h"

#include <mutex>

void registerAutoDimensionGraphicClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        const auto add = [](std::string_view name, auto factory) {
            VLDArchiveClassRegistry::registerGraphicClass(name, factory);
            registerCreationCursor(name, &VLDConnector::creationCursorWithModifierFlags);
        };
        VLDArchiveClassRegistry::registerGraphicClass(VLDAutoLine::kClassName,
                                                      [] { return platform::make<VLDAutoLine>(); });
        registerCreationCursor(VLDAutoLine::kClassName, &VLDLine::creationCursorWithModifierFlags);
        add(VLDAutoConnector::kClassName, [] { return platform::make<VLDAutoConnector>(); });
        add(VLDReportDimension::kClassName, [] { return platform::make<VLDReportDimension>(); });
        add(VLDCenterDimension::kClassName, [] { return platform::make<VLDCenterDimension>(); });
        add(VLDDiameterDimension::kClassName, [] { return platform::make<VLDDiameterDimension>(); });
        add(VLDAngleDimension::kClassName, [] { return platform::make<VLDAngleDimension>(); });
    });
}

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
    registerAutoDimensionGraphicClasses();
}
