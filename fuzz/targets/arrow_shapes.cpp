// The arrow shapes' inputs: the named shapes' seed drawing (after decompression), the list file
// "Arrows.plist" and the history "ArrowsHistory.plist". Whatever they hold, the seed gives at most a
// list's worth of named shapes with finite outlines, every entry read from a list has a name of its own
// once, and every shape read can be pictured and compared without a crash.
#include "FuzzTarget.h"

#include "attributes/VLDArrowShape.h"
#include "document/GraphicClasses.h"
#include "panels/VLDArrowPanel.h"
#include "panels/VLDNamedListFiles.h"

#include "platform/BezierPath.h"
#include "platform/PropertyListSerialization.h"

#include <set>
#include <string>

VELONMAR_FUZZ_TARGET(arrow_shapes) {
    static const bool registered = (registerGraphicClasses(), true);
    (void)registered;
    platform::PlistValue root;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, nullptr))
        return;

    const auto seeded = VLDArrowPanel::namedArrowShapesWithDrawingDictionary(root);
    fuzz::check(seeded.size() <= kMaxNamedListEntries, "a seed gives at most a list's worth of shapes");
    for (const auto& shape : seeded)
        fuzz::check(shape->arrowShapeName() && shape->arrowShapePath() &&
                        shape->arrowShapePath()->hasOnlyFinitePoints(),
                    "a seeded shape has a name and a finite outline");

    const auto listed = VLDArrowPanel::arrowShapesWithEntries(namedListEntries(root));
    std::set<std::string> names;
    for (const auto& shape : listed) {
        fuzz::check(shape->arrowShapeName() && names.insert(*shape->arrowShapeName()).second,
                    "every listed shape has a name of its own");
        VLDArrowPanel::menuImageWithArrowShape(*shape);
        if (!listed.empty())
            listed.front()->matchesArrowShapePath(shape->arrowShapePath().get());
        const auto back = VLDArrowShape::withImmutablePropertyList(shape->immutablePropertyList());
        fuzz::check(back && back->arrowShapeName() == shape->arrowShapeName(),
                    "a listed shape stores and reads back");
    }
}
