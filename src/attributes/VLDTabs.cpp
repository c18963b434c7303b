#include "attributes/VLDTabs.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDTabLeader.h"
#include "foundation/ReverseCompatibleSetting.h"

#include "platform/ParagraphStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Range;
using platform::Ref;

namespace {

// Intervals less than a point apart give the same implicit stops.
constexpr double kTabIntervalTolerance = 1.0;
// The store keeps one set for intervals closer than this.
constexpr double kTabIntervalMatchTolerance = 0.1;

// A stored character index: negative counts read as 0 and larger ones stop at the largest index.
std::size_t characterIndexValue(const PlistValue& value) {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(value.integerValue(), 0, INT64_MAX));
}

// The stops see the set's store only while the set is written or read.
class StopsStoreScope {
public:
    StopsStoreScope(const std::vector<Ref<VLDTabStop>>& stops, VLDArchiveStore* store) : stops(stops) {
        for (const Ref<VLDTabStop>& stop : stops)
            stop->setArchiveStoreRef(store);
    }
    ~StopsStoreScope() {
        for (const Ref<VLDTabStop>& stop : stops)
            stop->setArchiveStoreRef(nullptr);
    }
    StopsStoreScope(const StopsStoreScope&) = delete;
    StopsStoreScope& operator=(const StopsStoreScope&) = delete;

private:
    const std::vector<Ref<VLDTabStop>>& stops;
};

} // namespace

VLDTabs::VLDTabs(OwnedByRef owned) : VLDStoredSettings(owned) {
    copyTabsSettings(*this, *defaultTabs());
}

VLDTabs::VLDTabs(OwnedByRef owned, FactoryTag)
    : VLDStoredSettings(owned), stops{VLDTabStop::initDefaultDefault()} {}

VLDTabs::~VLDTabs() = default;

Ref<VLDTabs> VLDTabs::initDefaultDefault() {
    return makeArchiveTarget<VLDTabs>(FactoryTag{});
}

Ref<VLDTabs> VLDTabs::initWithParagraphStyle(const platform::ParagraphStyle* style) {
    Ref<VLDTabs> tabs = makeArchiveTarget<VLDTabs>();
    if (style) {
        tabs->loadFromNSParagraphStyle(*style);
        tabs->turnOffAllLeaders();
    }
    return tabs;
}

Ref<const VLDTabs> VLDTabs::defaultFromStoredDictionary(const PlistValue& stored) {
    Ref<VLDTabs> tabs = initDefaultDefault();
    if (!stored.isNull())
        tabs->loadPropertyListRepresentation(stored);
    return tabs;
}

Ref<VLDTabs> VLDTabs::copy() const {
    Ref<VLDTabs> copied = initDefaultDefault();
    copyTabsSettings(*copied, *this);
    return copied;
}

void VLDTabs::turnOffAllLeaders() {
    for (const Ref<VLDTabStop>& stop : stops) {
        if (stop->leaderTabStop())
            stop->leaderTabStop()->setOnLeader(false);
    }
}

bool VLDTabs::anyTabLeaders() const {
    return std::any_of(stops.begin(), stops.end(), [](const Ref<VLDTabStop>& stop) {
        return stop->leaderTabStop() && stop->leaderTabStop()->onLeader();
    });
}

void VLDTabs::loadAllColorSpaceTargets(std::vector<Ref<VLDTabLeader>>* targets) const {
    for (const Ref<VLDTabStop>& stop : stops) {
        const Ref<VLDTabLeader>& leader = stop->leaderTabStop();
        if (leader && leader->onLeader() && leader->vldColorSpaceName())
            targets->push_back(leader);
    }
}

void VLDTabs::loadToParagraphStyle(platform::MutableParagraphStyle& style) const {
    std::vector<platform::TextTab> tabs;
    for (const Ref<VLDTabStop>& stop : stops)
        tabs.push_back(stop->nsTabStop());
    style.setTabStops(std::move(tabs));
    style.setDefaultTabInterval(defaultLength);
}

void VLDTabs::loadFromNSParagraphStyle(const platform::ParagraphStyle& style) {
    defaultLength = style.defaultTabInterval();
    const std::vector<platform::TextTab>& tabs = style.tabStops();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (i < stops.size()) {
            stops[i]->loadFromTextTab(tabs[i]);
        } else {
            Ref<VLDTabStop> added = VLDTabStop::initDefaultDefault();
            added->loadFromTextTab(tabs[i]);
            stops.push_back(std::move(added));
        }
    }
    if (stops.size() > tabs.size())
        stops.resize(tabs.size());
}

bool VLDTabs::isEqualToTabs(const VLDTabs& other) const {
    if (!(std::fabs(defaultLength - other.defaultLength) < kTabIntervalTolerance))
        return false;
    if (stops.size() != other.stops.size())
        return false;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (!stops[i]->isEqualToTabStop(*other.stops[i]))
            return false;
    }
    return true;
}

bool VLDTabs::targetMatches(const VLDArchiveHash& other) const {
    const auto* tabs = dynamic_cast<const VLDTabs*>(&other);
    return tabs && std::fabs(defaultLength - tabs->defaultLength) < kTabIntervalMatchTolerance &&
           isEqualToTabs(*tabs);
}

void VLDTabs::addDynamicProperties(PlistDictionary* list) const {
    if (reverseCompatible() == kReverseCompatibleDefault) {
        list->set("RangeLocationTab", PlistValue::string(std::to_string(range.location)));
        list->set("RangeLengthTab", PlistValue::string(std::to_string(range.length)));
    } else if (range != Range{}) {
        list->set("RangeTab", PlistValue::string(platform::stringFromRange(range)));
    }
}

PlistDictionary VLDTabs::sharedPropertyList() const {
    PlistDictionary list;
    list.set("DefaultLengthTab", realPropertyValue(defaultLength));
    if (!stops.empty()) {
        const StopsStoreScope scope(stops, archiveStoreRef());
        platform::PlistArray written;
        for (const Ref<VLDTabStop>& stop : stops)
            written.push_back(stop->propertyListRepresentation());
        list.set("StopsTab", PlistValue::array(std::move(written)));
    }
    return list;
}

void VLDTabs::readPropertyList(const PlistValue& list) {
    if (!list["RangeLocationTab"].isNull())
        range = {characterIndexValue(list["RangeLocationTab"]), characterIndexValue(list["RangeLengthTab"])};
    else if (const std::string* text = list["RangeTab"].asString())
        range = platform::rangeFromString(*text);
    else
        range = {};
    readReal(list, "DefaultLengthTab", &defaultLength);
    stops.clear();
    if (const platform::PlistArray* entries = list["StopsTab"].asArray()) {
        for (const PlistValue& entry : *entries) {
            Ref<VLDTabStop> stop = VLDTabStop::initDefaultDefault();
            stop->setArchiveStoreRef(archiveStoreRef());
            stop->loadPropertyListRepresentation(entry);
            stop->setArchiveStoreRef(nullptr);
            stops.push_back(std::move(stop));
        }
    }
}

bool compareTabRanges(const VLDTabs& a, const VLDTabs& b) {
    return a.rangeTab().location < b.rangeTab().location;
}

void normalizeTabRanges(std::vector<Ref<VLDTabs>>& tabs, std::size_t textLength) {
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const Ref<VLDTabs>& a, const Ref<VLDTabs>& b) { return compareTabRanges(*a, *b); });
    // Clipped to the text, whatever a merge below brings.
    auto clip = [textLength](Range range) {
        return Range{range.location, std::min(range.length, textLength - range.location)};
    };
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        while (i < tabs.size() &&
               (tabs[i]->rangeTab().length == 0 || tabs[i]->rangeTab().location > textLength))
            tabs.erase(tabs.begin() + static_cast<std::ptrdiff_t>(i));
        if (i == tabs.size())
            break;
        VLDTabs& first = *tabs[i];
        first.setRangeTab(clip(first.rangeTab()));
        for (std::size_t j = i + 1; j < tabs.size();) {
            const Range held = first.rangeTab();
            const std::size_t end = platform::maxRange(held);
            const Range later = tabs[j]->rangeTab();
            if (later.location == held.location) {
                first.setRangeTab(clip({held.location, std::max(held.length, later.length)}));
            } else if (later.location < end && platform::maxRange(later) > end) {
                tabs[j]->setRangeTab({end, platform::maxRange(later) - end});
                ++j;
                continue;
            } else if (later.location >= end) {
                ++j;
                continue;
            }
            tabs.erase(tabs.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
    for (std::size_t k = 0; k + 1 < tabs.size();) {
        VLDTabs& previous = *tabs[k];
        const VLDTabs& next = *tabs[k + 1];
        if (next.rangeTab().location == platform::maxRange(previous.rangeTab()) &&
            previous.targetMatches(next)) {
            previous.setRangeTab(
                {previous.rangeTab().location, previous.rangeTab().length + next.rangeTab().length});
            tabs.erase(tabs.begin() + static_cast<std::ptrdiff_t>(k + 1));
        } else {
            ++k;
        }
    }
}

void copyTabsSettings(VLDTabs& destination, const VLDTabs& source) {
    destination.setDefaultLengthTab(source.defaultLengthTab());
    destination.setRangeTab(source.rangeTab());
    destination.setSelectedTabIndices(source.selectedTabIndices());
    std::vector<Ref<VLDTabStop>> stops;
    for (const Ref<VLDTabStop>& stop : source.stopsTab())
        stops.push_back(stop->copy());
    destination.setStopsTab(std::move(stops));
}

VLDDefaultValueSlot<VLDTabs, VLDSettingsDefaultReader<VLDTabs>>& defaultTabsSlot() {
    static VLDDefaultValueSlot<VLDTabs, VLDSettingsDefaultReader<VLDTabs>> slot(kTabsDefaultsKey);
    return slot;
}

Ref<const VLDTabs> defaultTabs() {
    return defaultTabsSlot().value();
}
