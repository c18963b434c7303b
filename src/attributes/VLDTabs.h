#pragma once

#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDStoredSettings.h"
#include "attributes/VLDTabStop.h"
#include "foundation/StoredRepairs.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <optional>
#include <set>
#include <span>
#include <vector>

template <typename Owner> struct VLDStoredField;

class VLDTabLeader;
namespace platform {
class ParagraphStyle;
class MutableParagraphStyle;
} // namespace platform

inline constexpr std::string_view kTabsDefaultsKey = "Tabs.Tobrenn";

// The tab stops that apply to a run of characters of a text, with the default interval for the space
// beyond the last stop. A text keeps a list of these bound to character ranges; equal sets are stored
// once, each use carrying its own range beside the reference.
class VLDTabs : public VLDStoredSettings {
public:
    static constexpr double kDefaultLengthTab = 36.0;

    struct FactoryTag {};
    // A copy of the default tab set for new text.
    explicit VLDTabs(OwnedByRef owned);
    // Interval 36 and one left stop at 36 without leader, range {0, 0}, no selection.
    VLDTabs(OwnedByRef owned, FactoryTag);
    ~VLDTabs() override;
    static platform::Ref<VLDTabs> initDefaultDefault();
    // Read from style with every leader off; without a style, a copy of the default tab set.
    static platform::Ref<VLDTabs> initWithParagraphStyle(const platform::ParagraphStyle* style);
    // The factory set overlaid with stored.
    static platform::Ref<const VLDTabs> defaultFromStoredDictionary(const platform::PlistValue& stored);
    // Interval, range, selection and a copy of every stop.
    platform::Ref<VLDTabs> copy() const;

    std::string_view className() const override { return "VLDTabs"; }

    double defaultLengthTab() const { return defaultLength; }
    // Never negative; no number changes nothing.
    void setDefaultLengthTab(double value) { defaultLength = vld_stored::heldLength(value, defaultLength); }
    const std::vector<platform::Ref<VLDTabStop>>& stopsTab() const { return stops; }
    void setStopsTab(std::vector<platform::Ref<VLDTabStop>> value) { stops = std::move(value); }
    platform::Range rangeTab() const { return range; }
    void setRangeTab(platform::Range value) { range = value; }
    // The stops selected in the tab panel; nothing for no selection.
    const std::optional<std::set<std::size_t>>& selectedTabIndices() const { return selection; }
    void setSelectedTabIndices(std::optional<std::set<std::size_t>> value) { selection = std::move(value); }

    // The smallest tab position and spacing allowed when tabs are edited.
    static constexpr double minTabAllowed() { return 5.0; }
    // More stops than a set read from outside may hold: stops lie at least minTabAllowed() apart across a
    // text box, and every paragraph they reach gets a copy of them.
    static constexpr std::size_t kMaxStopsTab = 4096;
    // Whether stored, a set's property list, lists more stops than kMaxStopsTab.
    static bool holdsTooManyStops(const platform::PlistValue& stored);

    void turnOffAllLeaders();
    // Whether some stop has a leader that is on.
    bool anyTabLeaders() const;
    // Every leader that is on and has a colour of its own, in stop order.
    void loadAllColorSpaceTargets(std::vector<platform::Ref<VLDTabLeader>>* targets) const;
    void loadActiveColorSpaceTargets(std::vector<platform::Ref<VLDTabLeader>>* targets) const {
        loadAllColorSpaceTargets(targets);
    }

    // The style's tabs become this set's stops (none when it has none), and its interval this one's.
    void loadToParagraphStyle(platform::MutableParagraphStyle& style) const;
    // One stop per tab of style, in its order: existing stops are loaded keeping their leaders, missing
    // ones added, surplus ones removed; the interval from the style.
    void loadFromNSParagraphStyle(const platform::ParagraphStyle& style);

    // Intervals less than a point apart and equal stops at every index; the range is not compared.
    bool isEqualToTabs(const VLDTabs& other) const;
    // Intervals less than 0.1 apart, then isEqualToTabs.
    bool targetMatches(const VLDArchiveHash& other) const override;
    bool hasDynamicContent() const override { return true; }
    // The range: location and length in the default stored form, else the range text unless it is {0, 0}.
    void addDynamicProperties(platform::PlistDictionary* list) const override;

protected:
    platform::PlistDictionary sharedPropertyList() const override;
    // Always sets the range ({0, 0} without a range key) and replaces every stop.
    void readPropertyList(const platform::PlistValue& list) override;

private:
    // The keys stored once for equal sets, and the range each use writes beside its reference.
    static std::span<const VLDStoredField<VLDTabs>> sharedFields();
    static std::span<const VLDStoredField<VLDTabs>> rangeFields();

    double defaultLength = kDefaultLengthTab;
    platform::Range range;
    std::vector<platform::Ref<VLDTabStop>> stops;
    std::optional<std::set<std::size_t>> selection;
};

// Orders tab sets by range location.
bool compareTabRanges(const VLDTabs& a, const VLDTabs& b);
// Puts a text's tab sets in order for a text of textLength characters: sorted by location; empty ranges
// and ranges past the end dropped; ranges clipped to the text; a set that starts where an earlier one
// starts merged into it, one that starts inside an earlier one cut to begin at its end or dropped when
// it ends inside it; abutting neighbours whose sets match joined into one.
void normalizeTabRanges(std::vector<platform::Ref<VLDTabs>>& tabs, std::size_t textLength);

// Interval, range, a copy of the selection and a copy of every stop of source into destination, whose
// stops are replaced.
void copyTabsSettings(VLDTabs& destination, const VLDTabs& source);

// The default tab set for new text: the factory set overlaid from "Tabs.Tobrenn", read on first use; the
// tab panel replaces it through the slot.
platform::Ref<const VLDTabs> defaultTabs();
VLDDefaultValueSlot<VLDTabs, VLDSettingsDefaultReader<VLDTabs>>& defaultTabsSlot();
