/*
 * Turns values typed in the dash controls into edits of a host's pattern, and keeps two lists
 * shared by all callers: the pair inspected for recent patterns, and the user's named patterns. An
 * edit copies the host's target, changes the copy, freezes it and hands it back with an undo name,
 * so the pattern the host holds is not altered in place. The inspected pair is carried over to the
 * new pattern before it is applied. The named list is read from its file on first access, changed
 * in memory and written back only by an explicit save.
 */
#include "panels/VLDDashFunctions.h"

#include "attributes/VLDDashPattern.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDNamedListFiles.h"
#include "panels/VLDRecentValueIndexes.h"

#include "platform/PropertyListSerialization.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <string_view>
#include <utility>

using platform::Ref;

namespace {

// A pair is two lengths, so the 512 pairs the count edit allows need 1024 stored lengths; changing
// one limit alone stops the build.
static_assert(2 * kMaxDashPairs == VLDDashPattern::kMaxDashLengths, "a typed count fits a stored pattern");

// The pair a dash pattern is switched on with, or filled up with, when it has none.
constexpr double kStartDashLength = 10;

struct InspectedSequences {
    VLDRecentValueIndexes<VLDDashPattern, std::int64_t> pairs{kInspectedDashSequenceLimit};
    // Starts at 0, so the first pair is shown until some lookup finds a recorded one.
    std::int64_t lastFound = 0;
};

InspectedSequences& inspectedSequences() {
    static InspectedSequences list;
    return list;
}

// The target to edit, or null when the host takes no edit now.
Ref<VLDMutableDashPattern> editableTarget(const VLDDashHost& host) {
    if (host.dashHostHoldsOffSync())
        return nullptr;
    const Ref<const VLDDashPattern> target = host.dashPanelTarget();
    return target ? VLDMutableDashPattern::withDashPattern(*target) : nullptr;
}

void applyNamed(VLDDashHost& host, const Ref<VLDMutableDashPattern>& pattern, std::string_view undoName) {
    // The new value shows the pair the old one showed, also to a host that looks it up before refreshing.
    const Ref<const VLDDashPattern> changed = VLDDashPattern::withDashPattern(*pattern);
    // The lookup needs the old target, so it comes before the apply, after which the host may
    // answer with the new pattern. The index is recorded under the frozen object that the host
    // receives, not under the mutable copy.
    setInspectedDashSequenceIndex(inspectedDashSequenceIndex(host.dashPanelTarget().get()), changed);
    host.applyDashPattern(changed);
    if (platform::UndoManager* undo = host.dashHostUndoManager())
        undo->setActionName(localizedAppString(undoName));
}

void applyPairEntry(VLDDashHost& host, double value, std::size_t offset, std::string_view undoName) {
    const Ref<VLDMutableDashPattern> pattern = editableTarget(host);
    if (!pattern)
        return;
    // The pair is remembered for the host's pattern itself, not for the copy being changed.
    const auto entry = static_cast<std::size_t>(2 * shownDashPair(*host.dashPanelTarget())) + offset;
    // The shown pair can lie past the lengths: pair 3 of a pattern with 4 lengths gives entry 6,
    // and the edit ends without an undo step.
    if (entry >= pattern->patternDash().size())
        return;
    const double points = host.dashHostPointsFromUnits(value);
    // The floor is compared after the conversion to points, so it is the same whatever units the
    // host uses.
    pattern->setDashLengthAt(entry, points < kDashLengthFloor ? 1 : points);
    // With a length changed, the pattern no longer matches the one its name stands for.
    pattern->setNameDash(std::nullopt);
    applyNamed(host, pattern, undoName);
}

} // namespace

Ref<VLDMutableDashPattern> dashedCopyOfPattern(const VLDDashPattern& pattern) {
    Ref<VLDMutableDashPattern> copy = VLDMutableDashPattern::withDashPattern(pattern);
    copy->setDash(true);
    // A single length is replaced as well, not completed with a space.
    if (copy->countDash() < 2) {
        copy->setPatternDash({kStartDashLength, kStartDashLength});
        copy->setNameDash(std::nullopt);
    }
    return copy;
}

void applyDashOnOffFromCheckbox(VLDDashHost& host, bool on) {
    const Ref<VLDMutableDashPattern> target = editableTarget(host);
    if (!target)
        return;
    // Switching off leaves the lengths and the name of the copy alone, so switching on again finds
    // the old pattern.
    Ref<VLDMutableDashPattern> pattern = on ? dashedCopyOfPattern(*target) : target;
    pattern->setDash(on);
    applyNamed(host, pattern, "Change Dash");
}

void applyDashCountFromField(VLDDashHost& host, std::int64_t pairs) {
    const Ref<VLDMutableDashPattern> pattern = editableTarget(host);
    // Retyping the present count makes no undo step. An odd length is not counted: 5 lengths are 2
    // pairs.
    if (!pattern || pairs == pattern->countDash() / 2)
        return;
    // Counts lengths, not pairs: 3 gives 6, 0 gives 2 and 600 gives 1024.
    const auto wanted = 2 * std::clamp<std::int64_t>(pairs, 1, kMaxDashPairs);
    std::vector<double> stored = pattern->storedDashLengths();
    if (wanted > static_cast<std::int64_t>(stored.size())) {
        // New pairs repeat the last whole pair; a pattern without one starts from 10 and 10.
        stored.resize(stored.size() - stored.size() % 2);
        const double dash = stored.empty() ? kStartDashLength : stored[stored.size() - 2];
        const double space = stored.empty() ? kStartDashLength : stored.back();
        while (static_cast<std::int64_t>(stored.size()) < wanted) {
            stored.push_back(dash);
            stored.push_back(space);
        }
    }
    // The count is passed apart from the lengths: going from 3 pairs to 1 hands over all six
    // lengths with a count of 2.
    pattern->setStoredDashLengths(std::move(stored), wanted);
    pattern->setNameDash(std::nullopt);
    applyNamed(host, pattern, "Change Number Dashes");
}

void applyDashLengthFromField(VLDDashHost& host, double value) {
    applyPairEntry(host, value, 0, "Change Dash Length");
}

void applyDashSpaceFromField(VLDDashHost& host, double value) {
    applyPairEntry(host, value, 1, "Change Dash Space");
}

void applyDashStartFromField(VLDDashHost& host, double percent) {
    const Ref<VLDMutableDashPattern> pattern = editableTarget(host);
    if (!pattern)
        return;
    // 25 becomes 0.25 and 150 becomes 1. The name is not cleared here, unlike in the edits of
    // lengths.
    pattern->setPhaseDash(std::clamp(percent * 0.01, 0.0, 1.0));
    applyNamed(host, pattern, "Change Dash Start");
}

void selectInspectedDashSequence(VLDDashHost& host, std::int64_t value) {
    const Ref<const VLDDashPattern> target = host.dashPanelTarget();
    if (host.dashHostHoldsOffSync() || !target)
        return;
    const std::int64_t pairs = target->countDash() / 2;
    // Stepping past either end wraps round: with 3 pairs, 0 gives index 2 and 4 gives index 0.
    // Without pairs the index is -1 at first and then 0.
    std::int64_t index = value < 1 ? pairs - 1 : value - 1;
    if (index < 0 || index >= pairs)
        index = 0;
    if (index == shownDashPair(*target))
        return;
    // Recorded for the object the host already holds. The pattern itself does not change, so a
    // sync is enough and no undo step is named.
    setInspectedDashSequenceIndex(index, target);
    host.dashHostSync();
}

std::int64_t inspectedDashSequenceIndex(const VLDDashPattern* pattern) {
    InspectedSequences& list = inspectedSequences();
    // A lookup is not a plain read: a hit also becomes the answer for patterns that are not
    // listed, until the next hit.
    if (const std::optional<std::int64_t> index = list.pairs.find(pattern))
        list.lastFound = *index;
    return list.lastFound;
}

void setInspectedDashSequenceIndex(std::int64_t index, const Ref<const VLDDashPattern>& pattern) {
    // Leaves lastFound alone; the new index becomes the fallback only once it is looked up.
    inspectedSequences().pairs.record(index, pattern);
}

std::int64_t shownDashPair(const VLDDashPattern& pattern) {
    const std::int64_t count = pattern.countDash();
    // One pair or none needs no lookup, so asking about such a pattern does not disturb the
    // fallback.
    if (count < 3)
        return 0;
    return std::clamp<std::int64_t>(inspectedDashSequenceIndex(&pattern), 0, count - 1);
}

const std::vector<Ref<const VLDDashPattern>>& factoryNamedDashPatterns() {
    static const std::vector<Ref<const VLDDashPattern>> patterns = [] {
        struct Factory {
            const char* name;
            std::vector<double> lengths;
        };
        const Factory factory[] = {
            {"Long", {16, 16}},       {"Dash Dot", {16, 4, 4, 16}}, {"Dash Space", {16, 4, 4, 8}},
            {"Short Space", {16, 4}}, {"Long Space", {4, 16}},      {"Space Space", {4, 16, 8, 4}},
            {"Short", {4, 4}}};
        std::vector<Ref<const VLDDashPattern>> made;
        for (const Factory& entry : factory) {
            Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
            pattern->setDash(true);
            pattern->setPatternDash(entry.lengths);
            pattern->setNameDash(std::string(entry.name));
            made.push_back(VLDDashPattern::withDashPattern(*pattern));
        }
        return made;
    }();
    return patterns;
}

const std::vector<std::string>& namedDashPatternNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> listed;
        for (const Ref<const VLDDashPattern>& pattern : factoryNamedDashPatterns())
            listed.push_back(pattern->nameDash().value_or(std::string()));
        return listed;
    }();
    return names;
}

namespace {

struct NamedDashList {
    std::vector<Ref<const VLDDashPattern>> patterns;
    std::vector<std::string> names;
    // Tells a list that was read and is empty from one not read yet.
    bool loaded = false;
};

NamedDashList& namedDashList() {
    static NamedDashList list;
    return list;
}

NamedDashList& loadedNamedDashList() {
    NamedDashList& list = namedDashList();
    if (!list.loaded)
        loadNamedDashPatterns();
    return list;
}

platform::PlistArray dashListEntries(const std::vector<Ref<const VLDDashPattern>>& patterns) {
    platform::PlistArray entries;
    for (const Ref<const VLDDashPattern>& pattern : patterns)
        entries.push_back(pattern->immutablePropertyList());
    return entries;
}

} // namespace

const std::vector<Ref<const VLDDashPattern>>& namedDashPatterns() {
    return loadedNamedDashList().patterns;
}

const std::vector<std::string>& namedDashNames() {
    return loadedNamedDashList().names;
}

void loadNamedDashPatterns() {
    NamedDashList& list = namedDashList();
    // A reload throws away patterns appended or removed since the last save.
    list = NamedDashList{};
    // Set before the file is read, so an accessor called meanwhile would not start a second load.
    list.loaded = true;
    platform::PlistArray entries;
    VLDNamedListFile file = readNamedListFile(kNamedDashesFileName);
    if (file.missing) {
        // The factory patterns take the same way through entries and filter as those of a file.
        // The list is filled even if they cannot be serialized for the new file. A file that
        // exists but yields no entries leaves the list empty.
        entries = dashListEntries(factoryNamedDashPatterns());
        platform::PlistData data;
        if (platform::PropertyListSerialization::dataFromPropertyList(
                platform::PlistValue::array(entries), platform::PropertyListFormat::xml, &data, nullptr))
            seedNamedListFile(kNamedDashesFileName, data);
    } else {
        entries = std::move(file.entries);
    }
    list.patterns = namedDashPatternsWithEntries(entries);
    // The name can be read unchecked because the filter keeps no pattern without one.
    for (const Ref<const VLDDashPattern>& pattern : list.patterns)
        list.names.push_back(*pattern->nameDash());
}

std::vector<Ref<const VLDDashPattern>>
namedDashPatternsWithEntries(const std::vector<platform::PlistValue>& entries) {
    std::vector<Ref<const VLDDashPattern>> patterns;
    for (const platform::PlistValue& entry : entries) {
        if (!entry.isDictionary())
            continue;
        Ref<const VLDDashPattern> pattern = VLDDashPattern::withImmutablePropertyList(entry);
        if (pattern && pattern->dash() && pattern->nameDash() && !pattern->nameDash()->empty())
            patterns.push_back(std::move(pattern));
    }
    return patterns;
}

void appendNamedDashPattern(const Ref<const VLDDashPattern>& pattern) {
    if (!pattern)
        return;
    // Loading first puts the new pattern behind the file's entries; a later first load would wipe
    // it out. The pattern is not filtered here, so one that is unnamed or not dashed would be
    // dropped when the saved file is next read.
    NamedDashList& list = loadedNamedDashList();
    list.patterns.push_back(pattern);
    // A missing name still adds an empty string, as names and patterns are matched by index.
    list.names.push_back(pattern->nameDash().value_or(std::string()));
}

void removeNamedDashPattern(std::size_t index) {
    NamedDashList& list = loadedNamedDashList();
    if (index >= list.patterns.size())
        return;
    list.patterns.erase(list.patterns.begin() + static_cast<std::ptrdiff_t>(index));
    list.names.erase(list.names.begin() + static_cast<std::ptrdiff_t>(index));
}

bool saveNamedDashPatterns() {
    // Going through the loading accessor means a save before any other use writes back the file's
    // own patterns, not an empty list.
    return writeNamedListFile(kNamedDashesFileName, dashListEntries(loadedNamedDashList().patterns));
}
