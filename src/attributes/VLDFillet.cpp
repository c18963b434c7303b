/*
 * Reads, copies, compares and writes the settings of the fillet and chamfer command. One field
 * table drives reading, matching and writing, so a field added there takes part in all three. The
 * immutable value keeps its property list in a cache, while the mutable twin skips that cache and
 * builds a list from its current fields at each request.
 */
#include "attributes/VLDFillet.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDStoredFields.h"

#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kFilletTypeKey = "FilletType";
constexpr std::string_view kFilletRadiusKey = "Radius";
constexpr std::string_view kAddCirclesKey = "AddCircles";

constexpr VLDCodeName kFilletTypeNames[] = {{kFilletTypeFillet, "Fillet"}, {kFilletTypeChamfer, "Chamfer"}};
constexpr VLDCodeNameTable kFilletTypeTable(kFilletTypeNames, kFilletTypeFillet);

} // namespace

std::span<const VLDStoredField<VLDFillet::Fields>> VLDFillet::storedFields() {
    using Field = VLDStoredField<Fields>;
    static constexpr Field fields[] = {
        Field::code<&Fields::filletType>(kFilletTypeKey, kFilletTypeTable),
        // Compared in single precision, as the command holds it.
        Field::real(kFilletRadiusKey, &Fields::radiusFillet)
            .asLength()
            .matchedWith([](const Fields& a, const Fields& b) {
                // Strictly less than the tolerance: radii of 18 and 18.05 match, 18 and 18.2 do
                // not.
                return std::abs(static_cast<float>(a.radiusFillet) - static_cast<float>(b.radiusFillet)) <
                       kFilletRadiusMatchTolerance;
            }),
        Field::flag(kAddCirclesKey, &Fields::addCircles).writtenWhen([](const Fields& f) {
            // The flag is written only when set; a list without the key leaves the factory value,
            // false, in place.
            return f.addCircles;
        }),
    };
    return fields;
}

Ref<const VLDFillet> VLDFillet::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDFillet> fillet = platform::make<VLDFillet>();
    readStoredFields(storedFields(), list, fillet->fields);
    // Only a dictionary can stand as the cached list; after any other value the list is built from
    // the fields on request.
    if (list.isDictionary())
        fillet->cache.set(list);
    return fillet;
}

Ref<const VLDFillet> VLDFillet::withFillet(const VLDFillet& source) {
    Ref<VLDFillet> fillet = platform::make<VLDFillet>();
    fillet->fields = source.fields;
    // Replaces the double just copied with the getter's float, so a radius of 0.1 is held as about
    // 0.100000001.
    fillet->fields.radiusFillet = source.radiusFillet();
    return fillet;
}

bool VLDFillet::targetsMatch(const VLDFillet& other) const {
    return storedFieldsMatch(storedFields(), fields, other.fields);
}

PlistValue VLDFillet::propertyListRepresentation() const {
    return cache.getOrBuild([this] { return buildPropertyList(); }, [](const PlistValue&) { return false; });
}

PlistValue VLDFillet::buildPropertyList() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), fields, list);
    return PlistValue::dictionary(std::move(list));
}

Ref<VLDMutableFillet> VLDMutableFillet::withFillet(const VLDFillet& source) {
    Ref<VLDMutableFillet> fillet = platform::make<VLDMutableFillet>();
    // The getters are needed here: a derived class may not reach protected fields through a
    // reference to the base.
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
