/*
 * Converts one tab stop between its members, the platform's text tab and a property list, and
 * compares two stops. A single table of field descriptions serves writing, reading and equality
 * alike, so a change to a field there reaches all three. Type codes pass through a name table that
 * falls back to the left stop. An absent leader and one that is off count as the same when stops
 * are written or compared.
 */
#include "attributes/VLDTabStop.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDTabLeader.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"

#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr VLDCodeName kTabStopTypeNames[] = {{kTabStopLeft, "Left"},
                                             {kTabStopRight, "Right"},
                                             {kTabStopCenter, "Center"},
                                             {kTabStopDecimal, "Decimal"}};
constexpr VLDCodeNameTable kTabStopTypeTable(kTabStopTypeNames, kTabStopLeft);

// Stops less than a point apart line text up alike.
constexpr double kTabStopPositionTolerance = 1.0;

bool leaderIsOn(const Ref<VLDTabLeader>& leader) {
    return leader && leader->onLeader();
}

} // namespace

VLDTabStop::VLDTabStop(OwnedByRef owned) : VLDStoredSettings(owned) {}

VLDTabStop::~VLDTabStop() = default;

Ref<VLDTabStop> VLDTabStop::copy() const {
    // The leader is duplicated, not shared, so turning it off in the copy leaves this stop's
    // leader as it was.
    Ref<VLDTabStop> copied = initDefaultDefault();
    if (leader)
        copied->leader = leader->copy();
    copied->position = position;
    copied->type = type;
    return copied;
}

void VLDTabStop::setLeaderTabStop(Ref<VLDTabLeader> value) {
    leader = std::move(value);
}

platform::TextTab VLDTabStop::nsTabStop() const {
    // The cast relies on the kTabStop codes having the platform's values. setTypeTabStop takes any
    // number, so a code such as 7 becomes a left tab here while the member keeps 7.
    const auto tabType =
        type <= kTabStopDecimal ? static_cast<platform::TextTabType>(type) : platform::TextTabType::leftTab;
    return platform::TextTab(tabType, position);
}

void VLDTabStop::loadFromTextTab(const platform::TextTab& tab) {
    // Through the setter, so a location that is no finite number keeps the present position.
    setPositionTabStop(tab.location());
    type = static_cast<std::uint32_t>(tab.tabStopType());
}

std::span<const VLDStoredField<VLDTabStop>> VLDTabStop::storedFields() {
    using Field = VLDStoredField<VLDTabStop>;
    // Static because the returned span points into this array after the call ends.
    static constexpr Field fields[] = {
        Field::real("PositionTabStop", &VLDTabStop::position)
            .asFiniteReal()
            .matchedWithin(kTabStopPositionTolerance),
        // A type without a name is written as a left stop; only a text is read.
        Field::namedCode<&VLDTabStop::type>(
            "TypeTabStop",
            [](std::int64_t code) -> std::optional<std::string> {
                return kTabStopTypeTable.name(code, false).value_or("Left");
            },
            [](std::string_view name) { return kTabStopTypeTable.fromString(name, false); })
            .readWith([](VLDTabStop& stop, const PlistValue& list, std::string_view key) {
                // Anything but a text leaves the type alone, while a text that matches no name
                // sets it to left.
                if (const std::string* name = list[key].asString())
                    stop.type = typeTabStopFromString(*name, false);
            }),
        // The leader only while it is on; a missing one matches one that is off.
        Field::custom(
            "LeaderTab",
            [](const VLDTabStop& stop, PlistDictionary& list, std::string_view key) {
                if (leaderIsOn(stop.leader))
                    list.set(std::string(key),
                             stop.leader->propertyListRepresentationWithArchiveStore(stop.archiveStoreRef()));
            },
            [](VLDTabStop& stop, const PlistValue& list, std::string_view key) {
                const PlistValue stored = list[key];
                // Without the key the stop keeps the leader it already has.
                if (stored.isNull())
                    return;
                // Filled as a new object and then swapped in, so settings absent from the list do
                // not linger from the old leader, and other holders of that one see no change.
                Ref<VLDTabLeader> loaded = platform::make<VLDTabLeader>();
                loaded->loadPropertyListRepresentation(stored, stop.archiveStoreRef());
                stop.leader = std::move(loaded);
            },
            [](const VLDTabStop& a, const VLDTabStop& b) {
                const bool on = leaderIsOn(a.leader), otherOn = leaderIsOn(b.leader);
                // With at least one side off, the stops match here only if both are off, whatever
                // else the two leaders hold. It also keeps a null leader from being dereferenced
                // below.
                if (!on || !otherOn)
                    return on == otherOn;
                return a.leader->isEqualToTabLeader(*b.leader);
            }),
    };
    return fields;
}

bool VLDTabStop::isEqualToTabStop(const VLDTabStop& other) const {
    return storedFieldsMatch(storedFields(), *this, other);
}

bool VLDTabStop::targetMatches(const VLDArchiveHash& other) const {
    // A target of another class gives null and so never matches.
    const auto* stop = dynamic_cast<const VLDTabStop*>(&other);
    return stop && isEqualToTabStop(*stop);
}

PlistDictionary VLDTabStop::sharedPropertyList() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), *this, list);
    return list;
}

void VLDTabStop::readPropertyList(const PlistValue& list) {
    readStoredFields(storedFields(), list, *this);
}

std::optional<std::string> VLDTabStop::typeTabStopName(std::uint32_t code, bool localize) {
    return kTabStopTypeTable.name(code, localize);
}

std::uint32_t VLDTabStop::typeTabStopFromString(std::string_view name, bool localize) {
    return static_cast<std::uint32_t>(kTabStopTypeTable.fromString(name, localize));
}

const std::vector<std::string>& VLDTabStop::typeTabStopNameStrings() {
    // Built on the first call; later calls return the same list.
    static const std::vector<std::string> names = kTabStopTypeTable.localizedNames();
    return names;
}
