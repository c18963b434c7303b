/*
 * Gives connector settings their stored form, their names and their default. One table,
 * storedFields(), drives reading, writing and matching, so a setting listed there takes part in
 * all three. A spec made without the FactoryTag copies the shared default from
 * defaultConnectorSpecSlot(), while one made with it starts from the member initialisers. The
 * default must be built with the tag, or its construction would ask for itself.
 */
#include "attributes/VLDConnectorSpec.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// In the order a name is matched against them.
constexpr VLDCodeName kResolutionNames[] = {
    {kConnectorResolutionCenter, "Center"},   {kConnectorResolutionIntegral, "Integral"},
    {kConnectorResolutionTenths, "Tenths"},   {kConnectorResolutionHalves, "Halves"},
    {kConnectorResolutionThirds, "Thirds"},   {kConnectorResolutionQuarters, "Quarters"},
    {kConnectorResolutionCloaked, "Cloaked"}, {kConnectorResolutionTextLink, "Text Link"},
};
constexpr VLDCodeNameTable kResolutionTable(kResolutionNames, kConnectorResolutionHalves);
// The menu's order, without text links.
constexpr VLDCodeName kResolutionMenu[] = {
    {kConnectorResolutionCloaked, "Cloaked"},   {kConnectorResolutionCenter, "Center"},
    {kConnectorResolutionIntegral, "Integral"}, {kConnectorResolutionHalves, "Halves"},
    {kConnectorResolutionThirds, "Thirds"},     {kConnectorResolutionQuarters, "Quarters"},
    {kConnectorResolutionTenths, "Tenths"},
};

constexpr VLDCodeName kOrthogonalJoinNames[] = {
    {kOrthogonalJoinSquare, "Square"},
    {kOrthogonalJoinRadius, "Radius"},
    {kOrthogonalJoinSmooth, "Smooth"},
    {kOrthogonalJoinMiter, "Miter"},
};
constexpr VLDCodeNameTable kOrthogonalJoinTable(kOrthogonalJoinNames, kOrthogonalJoinSquare);
// Kept apart from kOrthogonalJoinNames because the menu shows Miter second; a join added to one
// list has to be added to the other as well, or it can be stored but not picked.
constexpr VLDCodeName kOrthogonalJoinMenu[] = {
    {kOrthogonalJoinSquare, "Square"},
    {kOrthogonalJoinMiter, "Miter"},
    {kOrthogonalJoinSmooth, "Smooth"},
    {kOrthogonalJoinRadius, "Radius"},
};

constexpr std::string_view kResolutionKey = "ConnectorResolution";
constexpr std::string_view kSnapDistanceKey = "SnapDistance";
constexpr std::string_view kOrthogonalJoinKey = "OrthogonalJoin";
constexpr std::string_view kDynamicSnapDistanceKey = "DynamicSnapDistance";
constexpr std::string_view kOrthogonalJoinRadiusKey = "OrthogonalJoinRadius";
constexpr std::string_view kConnectCenterKey = "ConnectCenter";

// Radii closer than this draw the same corner.
constexpr double kRadiusTolerance = 0.02;
// Snap distances survive the stored number text to about this.
constexpr double kSnapDistanceTolerance = 1e-9;

} // namespace

// Later changes of the default do not reach this spec, since the values are copied.
VLDConnectorSpec::VLDConnectorSpec(OwnedByRef owned) : VLDStoredSettings(owned) {
    copyConnectorSpecSettings(*this, *defaultConnectorSpec());
}

// The tagged constructor leaves the member initialisers alone: halves, a dynamic snap distance of
// 2.0, square joins, a radius of 3.0, no centre point.
Ref<VLDConnectorSpec> VLDConnectorSpec::initDefaultDefault() {
    return makeArchiveTarget<VLDConnectorSpec>(FactoryTag{});
}

Ref<const VLDConnectorSpec> VLDConnectorSpec::defaultFromStoredDictionary(const PlistValue& stored) {
    Ref<VLDConnectorSpec> spec = initDefaultDefault();
    if (!stored.isNull())
        spec->loadPropertyListRepresentation(stored);
    return spec;
}

Ref<VLDConnectorSpec> VLDConnectorSpec::copy() const {
    Ref<VLDConnectorSpec> copied = initDefaultDefault();
    copyConnectorSpecSettings(*copied, *this);
    return copied;
}

// The codes from halves to tenths equal their number of parts, so thirds return 3 and tenths 10.
// The centre code is 0 and cannot be returned as it is, because 0 means no points here; it falls
// to the default case and gives 1, as an unknown code such as 7 does. Whoever divides by the
// result has to rule out 0 first.
std::int64_t VLDConnectorSpec::segmentDivisor() const {
    switch (resolution) {
    case kConnectorResolutionTextLink:
    case kConnectorResolutionCloaked:
        return 0;
    case kConnectorResolutionHalves:
    case kConnectorResolutionThirds:
    case kConnectorResolutionQuarters:
    case kConnectorResolutionTenths:
        return resolution;
    default:
        return 1;
    }
}

std::optional<std::string> VLDConnectorSpec::nameFromConnectorResolution(std::int32_t code, bool localize) {
    return kResolutionTable.name(code, localize);
}

std::int32_t VLDConnectorSpec::connectorResolutionFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kResolutionTable.fromString(name, localize));
}

const std::vector<std::string>& VLDConnectorSpec::allNamesForConnectionResolution() {
    // Built and localised on the first call and kept until the program ends, so the reference
    // stays valid but a language change afterwards does not alter the names.
    static const std::vector<std::string> names =
        VLDCodeNameTable(kResolutionMenu, kConnectorResolutionHalves).localizedNames();
    return names;
}

std::optional<std::string> VLDConnectorSpec::nameFromOrthogonalJoin(std::int32_t code, bool localize) {
    return kOrthogonalJoinTable.name(code, localize);
}

std::int32_t VLDConnectorSpec::orthogonalJoinFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kOrthogonalJoinTable.fromString(name, localize));
}

const std::vector<std::string>& VLDConnectorSpec::allNamesForOrthogonalJoin() {
    static const std::vector<std::string> names =
        VLDCodeNameTable(kOrthogonalJoinMenu, kOrthogonalJoinSquare).localizedNames();
    return names;
}

std::span<const VLDStoredField<VLDConnectorSpec>> VLDConnectorSpec::storedFields() {
    using Field = VLDStoredField<VLDConnectorSpec>;
    // The two ranges are those of the setters, so a stored snap distance of 5000 comes in as 1000,
    // just as setSnapDistance(5000) would give. Radii of 3.00 and 3.01 count as equal, 3.00 and
    // 3.05 do not. The static array outlives the span that is returned.
    static constexpr Field fields[] = {
        Field::code<&VLDConnectorSpec::resolution>(kResolutionKey, kResolutionTable),
        Field::real(kSnapDistanceKey, &VLDConnectorSpec::distance)
            .inRange(0, kMaxSnapDistance, VLDOutOfRange::clamped)
            .matchedWithin(kSnapDistanceTolerance),
        Field::code<&VLDConnectorSpec::join>(kOrthogonalJoinKey, kOrthogonalJoinTable),
        Field::flag(kDynamicSnapDistanceKey, &VLDConnectorSpec::dynamic),
        Field::real(kOrthogonalJoinRadiusKey, &VLDConnectorSpec::radius)
            .inRange(0, kMaxOrthogonalJoinRadius, VLDOutOfRange::clamped)
            .matchedWithin(kRadiusTolerance),
        Field::flag(kConnectCenterKey, &VLDConnectorSpec::center),
    };
    return fields;
}

bool VLDConnectorSpec::targetMatches(const VLDArchiveHash& other) const {
    const auto* spec = dynamic_cast<const VLDConnectorSpec*>(&other);
    return spec && storedFieldsMatch(storedFields(), *this, *spec);
}

PlistDictionary VLDConnectorSpec::sharedPropertyList() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return list;
}

void VLDConnectorSpec::readPropertyList(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

// The constructor and copy() both depend on this list: a setting left out would silently keep its
// factory value in the new spec. The order is free, as no setter reads another setting.
void copyConnectorSpecSettings(VLDConnectorSpec& target, const VLDConnectorSpec& source) {
    target.setConnectorResolution(source.connectorResolution());
    target.setSnapDistance(source.snapDistance());
    target.setDynamicSnapDistance(source.dynamicSnapDistance());
    target.setOrthogonalJoin(source.orthogonalJoin());
    target.setOrthogonalJoinRadius(source.orthogonalJoinRadius());
    target.setConnectCenter(source.connectCenter());
}

VLDDefaultValueSlot<VLDConnectorSpec, VLDSettingsDefaultReader<VLDConnectorSpec>>&
defaultConnectorSpecSlot() {
    // A local static is built on first use, so initialisers in other source files can ask for the
    // default without depending on their order.
    static VLDDefaultValueSlot<VLDConnectorSpec, VLDSettingsDefaultReader<VLDConnectorSpec>> slot(
        kConnectorSpecDefaultsKey);
    return slot;
}

// The spec is shared and const; take copy() of it for one that can be changed.
Ref<const VLDConnectorSpec> defaultConnectorSpec() {
    return defaultConnectorSpecSlot().value();
}

// Specs made earlier keep the values they copied.
void reloadDefaultConnectorSpec() {
    defaultConnectorSpecSlot().reload();
}
