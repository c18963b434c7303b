#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VLDDashPattern;
class VLDMutableDashPattern;
namespace platform {
class UndoManager;
} // namespace platform

// A panel whose dash pattern the shared dash edits and the dash view act on: the dashes panel and the
// hatch panel's dash tab.
class VLDDashHost {
public:
    virtual ~VLDDashHost() = default;
    // The pattern shown; null when there is none.
    virtual platform::Ref<const VLDDashPattern> dashPanelTarget() const = 0;
    // Puts the pattern into what the host edits; null is ignored.
    virtual void applyDashPattern(const platform::Ref<const VLDDashPattern>& pattern) = 0;
    // Set while the host writes its own controls: the edits then do nothing.
    virtual bool dashHostHoldsOffSync() const = 0;
    // A length typed in the host's units, in points.
    virtual double dashHostPointsFromUnits(double value) const = 0;
    virtual platform::UndoManager* dashHostUndoManager() const = 0;
    // Re-reads the target into the controls at once.
    virtual void dashHostSync() = 0;
    // Applies a dropped pattern given as its stored form.
    virtual void pasteDashesDict(const platform::PlistValue& list) = 0;
    // A length in points as the host's fields show it, with its units.
    virtual std::string dashHostLengthText(double points) const = 0;
};

// The edits of the dash controls. Each does nothing while the host holds off sync or has no target, and
// otherwise applies a changed copy of the target through the host and names the undo step.

// A copy of the pattern with dashing on; a pattern of fewer than two lengths gets one pair of 10 and 10
// and loses its name.
platform::Ref<VLDMutableDashPattern> dashedCopyOfPattern(const VLDDashPattern& pattern);
// Dashing on or off; switching on a pattern of fewer than two lengths gives it one pair of 10 and 10.
void applyDashOnOffFromCheckbox(VLDDashHost& host, bool on);
// The number of dash and space pairs, held within 1 and kMaxDashPairs. Pairs dropped stay stored and come
// back when the number is raised again; pairs never stored repeat the last one, or are 10 and 10.
void applyDashCountFromField(VLDDashHost& host, std::int64_t pairs);
// The dash or the space length of the pair shown, typed in the host's units; below kDashLengthFloor
// points it becomes 1 point.
void applyDashLengthFromField(VLDDashHost& host, double value);
void applyDashSpaceFromField(VLDDashHost& host, double value);
// The phase from a percentage, held within 0 to 100.
void applyDashStartFromField(VLDDashHost& host, double percent);
// Shows the pair numbered value (from 1; below 1 the last pair), or the first when there is no such pair.
void selectInspectedDashSequence(VLDDashHost& host, std::int64_t value);

// The most pairs a typed number asks for: as many as a stored pattern can hold.
inline constexpr std::int64_t kMaxDashPairs = 512;
// The length a typed dash or space must reach.
inline constexpr double kDashLengthFloor = 0.002;
// Which pair the length and space controls show for each recent pattern, newest first.
inline constexpr std::size_t kInspectedDashSequenceLimit = 9;
// The pair recorded for that very pattern; the last index found for any pattern when it is not listed.
std::int64_t inspectedDashSequenceIndex(const VLDDashPattern* pattern);
void setInspectedDashSequenceIndex(std::int64_t index, const platform::Ref<const VLDDashPattern>& pattern);
// The pair the controls show for the pattern: the first for one pair or none, else the recorded one,
// held below the number of lengths (a pair past the lengths shows no dash and no space).
std::int64_t shownDashPair(const VLDDashPattern& pattern);

// The factory named patterns ("Long", "Dash Dot", …, all dashed) and their names, in order.
const std::vector<platform::Ref<const VLDDashPattern>>& factoryNamedDashPatterns();
const std::vector<std::string>& namedDashPatternNames();

// The user's named dash patterns and their names, in the order of their file "Dashes.plist"; read on
// first use. Only patterns with a name and dashing on are kept.
inline constexpr std::string_view kNamedDashesFileName = "Dashes.plist";
const std::vector<platform::Ref<const VLDDashPattern>>& namedDashPatterns();
const std::vector<std::string>& namedDashNames();
// The patterns of a list's entries that have a name and dashing on, in order.
std::vector<platform::Ref<const VLDDashPattern>>
namedDashPatternsWithEntries(const std::vector<platform::PlistValue>& entries);
// Reads the list from its file; a missing file is first written with the factory list. Without a file
// path the factory list is used.
void loadNamedDashPatterns();
// Appends a pattern to the list in memory, or removes the entry at index (nothing past the end); neither
// writes the file.
void appendNamedDashPattern(const platform::Ref<const VLDDashPattern>& pattern);
void removeNamedDashPattern(std::size_t index);
// Writes the list as its file; on failure an alert shows the error and false is answered.
bool saveNamedDashPatterns();
