#include "model/VLDGraphic.h"

#include "foundation/VLDArchiveClassRegistry.h"

#include "platform/BezierPath.h"

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kClassKey = "Class";

} // namespace

PlistValue VLDGraphic::propertyListRepresentation() const {
    PlistDictionary list;
    list.set(std::string(kClassKey), PlistValue::string(className()));
    return PlistValue::dictionary(std::move(list));
}

void VLDGraphic::loadPropertyListRepresentation(const PlistValue&) {}

Ref<VLDGraphic> VLDGraphic::graphicWithPropertyListRepresentation(const PlistValue& list,
                                                                  VLDArchiveStore* store) {
    if (!list.isDictionary())
        return nullptr;
    // Only registered graphic classes are built; a name from a file never reaches anything else.
    const PlistValue className = list[kClassKey];
    if (!className.isString())
        return nullptr;
    Ref<VLDGraphic> graphic = platform::refCast<VLDGraphic>(
        VLDArchiveClassRegistry::newObjectOfGraphicClass(className.stringValue()));
    if (!graphic)
        return nullptr;
    graphic->setArchiveStoreRef(store);
    graphic->loadPropertyListRepresentation(list);
    graphic->setArchiveStoreRef(nullptr);
    return graphic;
}
