#include "attributes/VLDFillet.h"

#include "attributes/VLDAttributePlists.h"

#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kFilletTypeKey = "FilletType";
constexpr std::string_view kRadiusKey = "Radius";
constexpr std::string_view kAddCirclesKey = "AddCircles";

constexpr VLDCodeName kFilletTypeNames[] = {{kFilletTypeFillet, "Fillet"}, {kFilletTypeChamfer, "Chamfer"}};
constexpr VLDCodeNameTable kFilletTypeTable(kFilletTypeNames, kFilletTypeFillet);

} // namespace

Ref<const VLDFillet> VLDFillet::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDFillet> fillet = platform::make<VLDFillet>();
    const PlistValue type = list[kFilletTypeKey];
    if (!type.isNull())
        fillet->fields.filletType = filletTypeFromName(type.stringValue(), false);
    readReal(list, kRadiusKey, &fillet->fields.radiusFillet);
    readYesNo(list, kAddCirclesKey, &fillet->fields.addCircles);
    if (list.isDictionary())
        fillet->cache.set(list);
    return fillet;
}

Ref<const VLDFillet> VLDFillet::withFillet(const VLDFillet& source) {
    Ref<VLDFillet> fillet = platform::make<VLDFillet>();
    fillet->fields = source.fields;
    fillet->fields.radiusFillet = source.radiusFillet();
    return fillet;
}

bool VLDFillet::targetsMatch(const VLDFillet& other) const {
    return fields.filletType == other.fields.filletType &&
           std::abs(radiusFillet() - other.radiusFillet()) < kFilletRadiusMatchTolerance &&
           fields.addCircles == other.fields.addCircles;
}

PlistValue VLDFillet::propertyListRepresentation() const {
    return cache.getOrBuild([this] { return buildPropertyList(); }, [](const PlistValue&) { return false; });
}

PlistValue VLDFillet::buildPropertyList() const {
    PlistDictionary list;
    if (std::optional<std::string> name = filletTypeName(fields.filletType, false))
        list.set(std::string(kFilletTypeKey), PlistValue::string(*name));
    list.set(std::string(kRadiusKey), realPropertyValue(fields.radiusFillet));
    if (fields.addCircles)
        list.set(std::string(kAddCirclesKey), yesNoPropertyValue(true));
    return PlistValue::dictionary(std::move(list));
}

Ref<VLDMutableFillet> VLDMutableFillet::withFillet(const VLDFillet& source) {
    Ref<VLDMutableFillet> fillet = platform::make<VLDMutableFillet>();
    fillet->fields.filletType = source.filletType();
    fillet->fields.radiusFillet = source.radiusFillet();
    fillet->fields.addCircles = source.addCircles();
    return fillet;
}

std::optional<std::string> filletTypeName(int code, bool localize) {
    return kFilletTypeTable.name(code, localize);
}

int filletTypeFromName(std::string_view name, bool localize) {
    return static_cast<int>(kFilletTypeTable.fromString(name, localize));
}
