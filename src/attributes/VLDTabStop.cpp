#include "attributes/VLDTabStop.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDTabLeader.h"
#include "foundation/VLDCodeNameTable.h"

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
    const auto tabType =
        type <= kTabStopDecimal ? static_cast<platform::TextTabType>(type) : platform::TextTabType::leftTab;
    return platform::TextTab(tabType, position);
}

void VLDTabStop::loadFromTextTab(const platform::TextTab& tab) {
    position = tab.location();
    type = static_cast<std::uint32_t>(tab.tabStopType());
}

bool VLDTabStop::isEqualToTabStop(const VLDTabStop& other) const {
    if (type != other.type || !(std::fabs(position - other.position) < kTabStopPositionTolerance))
        return false;
    const bool on = leaderIsOn(leader), otherOn = leaderIsOn(other.leader);
    if (!on || !otherOn)
        return on == otherOn;
    return leader->isEqualToTabLeader(*other.leader);
}

bool VLDTabStop::targetMatches(const VLDArchiveHash& other) const {
    const auto* stop = dynamic_cast<const VLDTabStop*>(&other);
    return stop && isEqualToTabStop(*stop);
}

PlistDictionary VLDTabStop::sharedPropertyList() const {
    PlistDictionary list;
    list.set("PositionTabStop", realPropertyValue(position));
    list.set("TypeTabStop", PlistValue::string(typeTabStopName(type, false).value_or("Left")));
    if (leaderIsOn(leader))
        list.set("LeaderTab", leader->propertyListRepresentationWithArchiveStore(archiveStoreRef()));
    return list;
}

void VLDTabStop::readPropertyList(const PlistValue& list) {
    readReal(list, "PositionTabStop", &position);
    if (const std::string* name = list["TypeTabStop"].asString())
        type = typeTabStopFromString(*name, false);
    const PlistValue stored = list["LeaderTab"];
    if (!stored.isNull()) {
        Ref<VLDTabLeader> loaded = platform::make<VLDTabLeader>();
        loaded->loadPropertyListRepresentation(stored, archiveStoreRef());
        leader = std::move(loaded);
    }
}

std::optional<std::string> VLDTabStop::typeTabStopName(std::uint32_t code, bool localize) {
    return kTabStopTypeTable.name(code, localize);
}

std::uint32_t VLDTabStop::typeTabStopFromString(std::string_view name, bool localize) {
    return static_cast<std::uint32_t>(kTabStopTypeTable.fromString(name, localize));
}

const std::vector<std::string>& VLDTabStop::typeTabStopNameStrings() {
    static const std::vector<std::string> names = kTabStopTypeTable.localizedNames();
    return names;
}
