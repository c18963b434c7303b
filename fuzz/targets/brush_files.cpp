// The brushes panel's readers of outside data: brush lists (the library file "Brushes.plist", imported
// brush files, brush drag data), placeholder set lists ("BrushPaths.plist") and graphics dropped on the
// artwork views. Whatever they take writes and reads back whole.
#include "FuzzTarget.h"

#include "document/GraphicClasses.h"
#include "panels/VLDBrushLibrary.h"
#include "panels/VLDBrushPathsDrop.h"

#include "platform/PropertyListSerialization.h"

#include <cmath>

VELONMAR_FUZZ_TARGET(brush_files) {
    static const bool registered = (registerGraphicClasses(), true);
    (void)registered;
    const platform::PlistData bytes(data.begin(), data.end());
    const VLDBrushLibrary::Brushes brushes = VLDBrushLibrary::brushesOfData(bytes);
    if (const std::optional<platform::PlistData> written = VLDBrushLibrary::exportData(brushes))
        fuzz::check(VLDBrushLibrary::brushesOfData(*written).size() == brushes.size(),
                    "exported brushes read back, every one");

    platform::PlistValue root;
    if (platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, nullptr))
        if (const platform::PlistArray* sets = root.asArray())
            for (const platform::PlistValue& entry : *sets)
                if (entry.isDictionary())
                    if (const auto set = VLDBrushPaths::withImmutablePropertyList(entry))
                        fuzz::check(VLDBrushPaths::withImmutablePropertyList(set->propertyListRepresentation()) != nullptr,
                                    "a placeholder set writes and reads back");

    if (const platform::Ref<const VLDBrushPaths> dropped = brushPathsFromCopyData(bytes)) {
        fuzz::check(dropped->nBrushPaths() > 0, "a dropped set has artwork");
        const platform::Rect bounds = dropped->boundsBrushPaths();
        fuzz::check(!std::isfinite(bounds.size.width) || std::fabs(platform::maxX(bounds)) < 1e-6 * (1 + bounds.size.width),
                    "dropped artwork ends at x = 0");
        fuzz::check(copyDataForBrushPaths(dropped.get()).has_value(), "a dropped set drags back out");
    }
}
