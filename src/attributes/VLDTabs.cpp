/*
 * Moves a set of tab stops, with the text range it applies to, between paragraph styles, property
 * lists and other sets, and tidies a list of such sets over a text. The stored fields form two
 * tables: the shared ones decide whether sets are equal, the range ones only say where a set
 * applies. While stops are written or read they borrow the set's archive store. normalizeTabRanges
 * uses both sides, cutting and merging by range and then joining neighbours whose shared fields
 * match.
 */
#include "attributes/VLDTabs.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDTabLeader.h"
#include "foundation/VLDStoredFields.h"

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

constexpr std::string_view kRangeLengthKey = "RangeLengthTab";

// A stored character index: negative counts read as 0 and larger ones stop at the largest index.
std::size_t characterIndexValue(const PlistValue& value) {
    // Clamped before the cast, since a negative count cast directly to an unsigned type would
    // become a huge index.
    return static_cast<std::size_t>(std::clamp<std::int64_t>(value.integerValue(), 0, INT64_MAX));
}

// The stops see the set's store only while the set is written or read.
class StopsStoreScope {
public:
    // Keeps a reference to the vector, not a copy, so the vector must outlive the scope and keep
    // the same stops until it ends.
    StopsStoreScope(const std::vector<Ref<VLDTabStop>>& stops, VLDArchiveStore* store) : stops(stops) {
        for (const Ref<VLDTabStop>& stop : stops)
            stop->setArchiveStoreRef(store);
    }
    // Runs on an early exit or an exception too, so no stop is left pointing at the store.
    ~StopsStoreScope() {
        for (const Ref<VLDTabStop>& stop : stops)
            stop->setArchiveStoreRef(nullptr);
    }
    // A copy would take the store away from the stops when it ended, while the first scope was
    // still in use.
    StopsStoreScope(const StopsStoreScope&) = delete;
    StopsStoreScope& operator=(const StopsStoreScope&) = delete;

private:
    const std::vector<Ref<VLDTabStop>>& stops;
};

} // namespace

VLDTabs::VLDTabs(OwnedByRef owned) : VLDStoredSettings(owned) {
    // Copies the default's stops one by one, so editing this set leaves the default untouched.
    copyTabsSettings(*this, *defaultTabs());
}

// One default stop and no call to defaultTabs(), which lets the default set itself be built this
// way.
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
        // Stops taken over from the default set keep their leaders while the style is loaded, so
        // those are turned off here. They stay attached with their other settings.
        tabs->turnOffAllLeaders();
    }
    return tabs;
}

Ref<const VLDTabs> VLDTabs::defaultFromStoredDictionary(const PlistValue& stored) {
    Ref<VLDTabs> tabs = initDefaultDefault();
    // With nothing stored the factory set is returned with its single stop.
    if (!stored.isNull())
        tabs->loadPropertyListRepresentation(stored);
    return tabs;
}

Ref<VLDTabs> VLDTabs::copy() const {
    // Skips the lookup of the default set; the factory stop is replaced by the copied ones in the
    // next call.
    Ref<VLDTabs> copied = initDefaultDefault();
    copyTabsSettings(*copied, *this);
    return copied;
}

bool VLDTabs::holdsTooManyStops(const PlistValue& stored) {
    const platform::PlistArray* entries = stored["StopsTab"].asArray();
    // Checks the raw list before any stop is created. Exactly kMaxStopsTab entries are still
    // accepted, and a missing or non-array entry is not too many.
    return entries && entries->size() > kMaxStopsTab;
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
        // The leaders are appended as the live objects, not as copies, so a change made through
        // targets shows in this set. Leaders that are off are passed over.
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
    // Existing stops are reused by index to keep their leaders. With three stops here and two tabs
    // in the style, the first two take over position and type and the third is dropped; with five
    // tabs, two new default stops are added.
    setDefaultLengthTab(style.defaultTabInterval());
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

std::span<const VLDStoredField<VLDTabs>> VLDTabs::sharedFields() {
    using Field = VLDStoredField<VLDTabs>;
    static constexpr Field fields[] = {
        // Sets less than a point apart give the same implicit stops; the store keeps one set only for
        // closer intervals.
        Field::real("DefaultLengthTab", &VLDTabs::defaultLength)
            .asLength()
            .matchedWithin(kTabIntervalMatchTolerance)
            .matchedLooselyWithin(kTabIntervalTolerance),
        // Each stop through the set's store; every stop is replaced on reading.
        Field::withContext(
            "StopsTab",
            [](const VLDTabs& tabs, PlistDictionary& list, std::string_view key, VLDStoredContext& in) {
                // An empty set writes no key, which the reader below turns back into an empty set.
                if (tabs.stops.empty())
                    return;
                const StopsStoreScope scope(tabs.stops, in.store);
                platform::PlistArray written;
                for (const Ref<VLDTabStop>& stop : tabs.stops)
                    written.push_back(stop->propertyListRepresentation());
                list.set(std::string(key), PlistValue::array(std::move(written)));
            },
            [](VLDTabs& tabs, const PlistValue& list, std::string_view key, VLDStoredContext& in) {
                // Cleared before the key is looked up, so a list without stops does not leave
                // those from the constructor in place.
                tabs.stops.clear();
                const platform::PlistArray* entries = list[key].asArray();
                if (!entries)
                    return;
                for (const PlistValue& entry : *entries) {
                    Ref<VLDTabStop> stop = VLDTabStop::initDefaultDefault();
                    stop->setArchiveStoreRef(in.store);
                    stop->loadPropertyListRepresentation(entry);
                    // The stop lives on in the set after reading and must not hold on to a store
                    // that was only lent to it.
                    stop->setArchiveStoreRef(nullptr);
                    tabs.stops.push_back(std::move(stop));
                }
            },
            [](const VLDTabs& a, const VLDTabs& b) {
                // Given both end iterators, std::equal also fails on different counts. Stops are
                // compared in order, so the same stops in another order do not match.
                return std::equal(a.stops.begin(), a.stops.end(), b.stops.begin(), b.stops.end(),
                                  [](const Ref<VLDTabStop>& x, const Ref<VLDTabStop>& y) {
                                      return x->isEqualToTabStop(*y);
                                  });
            }),
    };
    return fields;
}

std::span<const VLDStoredField<VLDTabs>> VLDTabs::rangeFields() {
    using Field = VLDStoredField<VLDTabs>;
    static constexpr Field fields[] = {
        // The compact form writes the range text, and nothing for the empty range; a set read from a
        // list without either form has the empty range.
        Field::custom(
            "RangeTab",
            [](const VLDTabs& tabs, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(platform::stringFromRange(tabs.range)));
            },
            [](VLDTabs& tabs, const PlistValue& list, std::string_view key) {
                const std::string* text = list[key].asString();
                tabs.range = text ? platform::rangeFromString(*text) : Range{};
            })
            .inForm(VLDStoredForm::compact)
            .writtenWhen([](const VLDTabs& tabs) { return tabs.range != Range{}; }),
        // The full form writes location and length; the location wins over the range text.
        Field::custom(
            "RangeLocationTab",
            [](const VLDTabs& tabs, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(std::to_string(tabs.range.location)));
            },
            [](VLDTabs& tabs, const PlistValue& list, std::string_view key) {
                // Takes the length along with the location, which is why the length field has no
                // reader of its own. A length without a location is ignored.
                if (!list[key].isNull())
                    tabs.range = {characterIndexValue(list[key]), characterIndexValue(list[kRangeLengthKey])};
            })
            .inForm(VLDStoredForm::full),
        Field::custom(
            kRangeLengthKey,
            [](const VLDTabs& tabs, PlistDictionary& list, std::string_view key) {
                list.set(std::string(key), PlistValue::string(std::to_string(tabs.range.length)));
            },
            nullptr)
            .inForm(VLDStoredForm::full),
    };
    return fields;
}

bool VLDTabs::isEqualToTabs(const VLDTabs& other) const {
    // The loose match accepts default intervals of 36 and 36.5; targetMatches, with its tolerance
    // of 0.1, tells them apart.
    return storedFieldsMatch(sharedFields(), *this, other, VLDFieldMatch::loose);
}

bool VLDTabs::targetMatches(const VLDArchiveHash& other) const {
    const auto* tabs = dynamic_cast<const VLDTabs*>(&other);
    // The range is left out, so sets with the same stops at different places in the text can
    // match.
    return tabs && storedFieldsMatch(sharedFields(), *this, *tabs);
}

void VLDTabs::addDynamicProperties(PlistDictionary* list) const {
    writeStoredFields(rangeFields(), *this, *list);
}

PlistDictionary VLDTabs::sharedPropertyList() const {
    PlistDictionary list;
    // Carries the store to the StopsTab field, the only one here that needs it.
    VLDStoredContext context{archiveStoreRef()};
    writeStoredFields(sharedFields(), *this, list, &context);
    return list;
}

void VLDTabs::readPropertyList(const PlistValue& list) {
    readStoredFields(rangeFields(), list, *this);
    VLDStoredContext context{archiveStoreRef()};
    readStoredFields(sharedFields(), list, *this, &context);
}

bool compareTabRanges(const VLDTabs& a, const VLDTabs& b) {
    // Looks at the start alone, so ranges of different length with the same start rank as equal.
    return a.rangeTab().location < b.rangeTab().location;
}

void normalizeTabRanges(std::vector<Ref<VLDTabs>>& tabs, std::size_t textLength) {
    // Stable, because among sets with the same start the one listed first survives the merge below
    // with its stops.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const Ref<VLDTabs>& a, const Ref<VLDTabs>& b) { return compareTabRanges(*a, *b); });
    // Clipped to the text, whatever a merge below brings.
    auto clip = [textLength](Range range) {
        // The subtraction is unsigned and needs a location no greater than textLength; sets that
        // start beyond it are erased before their range gets here. In a text of 12, {8, 10}
        // becomes {8, 4}.
        return Range{range.location, std::min(range.length, textLength - range.location)};
    };
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // A loop, since each erase moves the next set into place i and that one has to be tested
        // as well.
        while (i < tabs.size() &&
               (tabs[i]->rangeTab().length == 0 || tabs[i]->rangeTab().location > textLength))
            tabs.erase(tabs.begin() + static_cast<std::ptrdiff_t>(i));
        if (i == tabs.size())
            break;
        VLDTabs& first = *tabs[i];
        first.setRangeTab(clip(first.rangeTab()));
        for (std::size_t j = i + 1; j < tabs.size();) {
            // Read afresh on each pass because a merge may have lengthened the first set.
            const Range held = first.rangeTab();
            const std::size_t end = platform::maxRange(held);
            const Range later = tabs[j]->rangeTab();
            if (later.location == held.location) {
                // The longer length wins: {0, 5} followed by {0, 8} leaves the first set's stops
                // over {0, 8}, and the second set is erased below.
                first.setRangeTab(clip({held.location, std::max(held.length, later.length)}));
            } else if (later.location < end && platform::maxRange(later) > end) {
                // Only the part past the held range remains: after {0, 10}, a set at {5, 10}
                // becomes {10, 5}. The list stays sorted, as sets cut here start at end and those
                // that follow start there or later.
                tabs[j]->setRangeTab({end, platform::maxRange(later) - end});
                ++j;
                continue;
            } else if (later.location >= end) {
                ++j;
                continue;
            }
            // Reached by a set just merged for its equal start and by one lying wholly inside the
            // held range, such as {2, 3} in {0, 10}. The index stays, since the next set moves
            // into this place.
            tabs.erase(tabs.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
    for (std::size_t k = 0; k + 1 < tabs.size();) {
        VLDTabs& previous = *tabs[k];
        const VLDTabs& next = *tabs[k + 1];
        // Joins only sets that touch without a gap, and by the strict match, so intervals that are
        // merely loosely equal stay apart.
        if (next.rangeTab().location == platform::maxRange(previous.rangeTab()) &&
            previous.targetMatches(next)) {
            // {0, 5} and {5, 3} become {0, 8}. This has to come before the erase, which may
            // destroy the set that next refers to. k does not advance, so a run of matching
            // neighbours folds into one.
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
    // Stops are copied, leaders included, so the two sets share none. The list is complete before
    // the destination's own stops are replaced.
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
    // Handed out as const; code that wants to change a set works on a copy, as the constructor
    // does.
    return defaultTabsSlot().value();
}
