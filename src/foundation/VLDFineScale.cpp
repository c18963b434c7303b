/*
 * Keeps the units, decimal places and angle format that lengths, percentages and angles are shown
 * with, and turns them into number formatters. Precision is remembered at two levels: each scale
 * has its own paired lists of units and precisions, and one mutex-guarded record is shared by the
 * whole program. Changing units looks in the scale's own lists first, then in the shared record,
 * then at fixed defaults. The formatters are derived state, so syncFormatters has to run after a
 * precision changes before they show it. Saving and loading both go through a single field table.
 */
#include "foundation/VLDFineScale.h"

#include "foundation/StoredFieldForms.h"

#include "platform/Locale.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

namespace {

// These keys name the entries in the property list, so changing one would leave the value in lists
// already written unread.
constexpr const char* kUnitsKey = "UnitsFineScale";
constexpr const char* kFineScalePrecisionKey = "PrecisionFineScale";
constexpr const char* kPercentKey = "PrecisionPercent";
constexpr const char* kLockedKey = "LockedFineScale";
constexpr const char* kAngleFormatKey = "AngleFormat";

// Used only while the shared record holds nothing for the unit.
constexpr int64_t kInchesPrecision = 3;
constexpr int64_t kPointsPrecision = 1;
constexpr int64_t kOtherUnitsPrecision = 2;
constexpr int64_t kDefaultPercentPrecision = 1;

// The precision each unit was last given anywhere in the program: unit index and precision, one entry
// per unit, in the order first recorded.
struct GlobalPrecisionRecord {
    std::mutex lock;
    std::vector<std::pair<int32_t, int64_t>> entries;
};

// Built on the first call, which the language makes safe across threads, so it is ready even for a
// scale made during static initialisation.
GlobalPrecisionRecord& globalRecord() {
    static GlobalPrecisionRecord record;
    return record;
}

// Precisions held in 64 bits go to formatters that take an int.
int formatterDigits(int64_t precision) {
    // The narrowing is only right while heldShownDecimals answers a value that an int can hold.
    return static_cast<int>(vld_stored::heldShownDecimals(precision));
}

} // namespace

// The default precision is looked up from the units just chosen, so units must be declared before
// precision in the class: members are initialised in declaration order.
VLDFineScale::VLDFineScale()
    : units(platform::Locale::current()->usesMetricSystem() ? VLDUnits::mm() : VLDUnits::points()),
      precision(defaultPrecisionWithUnits(*units)), percentPrecision(kDefaultPercentPrecision),
      angles(platform::make<VLDAngleFormat>()) {
    syncFormatters();
}

platform::Ref<VLDFineScale> VLDFineScale::copy() const {
    auto duplicate = platform::make<VLDFineScale>();
    // Units and angle format are duplicated because loading a property list changes the units
    // object in place, which would otherwise reach the original scale too.
    duplicate->units = units->copy();
    duplicate->angles = angles->copy();
    // Entries are never changed once recorded, so the copy's lists may share them; the lists are its own.
    duplicate->history = history;
    duplicate->precisionHistory = precisionHistory;
    duplicate->precision = precision;
    duplicate->percentPrecision = percentPrecision;
    duplicate->locked = locked;
    // The constructor set the formatters up for default precisions, so they are brought into line
    // with the copied ones.
    duplicate->syncFormatters();
    duplicate->showsLengths = showsLengths;
    duplicate->showsPercentages = showsPercentages;
    duplicate->showsAngles = showsAngles;
    return duplicate;
}

// Publishes this scale's precision as the starting value for its unit elsewhere. Changing units
// reads the shared record but does not write it.
void VLDFineScale::recordGlobalPrecisionHistory() {
    recordPrecision(precision, units->units());
}

// Swaps units while remembering the precision of the ones being left. For example, going from mm
// at 4 decimals to inches, with nothing recorded for inches, gives 3 and stores mm with 4; going
// back to mm then finds 4 again. The formatters are not updated here.
void VLDFineScale::changeUnitsFineScale(platform::Ref<VLDUnits> newUnits) {
    if (!newUnits)
        return;
    // Picking the units already shown keeps the precision the user has set for them.
    if (newUnits->units() == units->units()) {
        units = std::move(newUnits);
        return;
    }
    // Lists set from outside may differ in length; only paired entries count.
    const std::size_t paired = std::min(history.size(), precisionHistory.size());
    // With three units and two precisions both lists are cut to two, so an index found in one is
    // valid in the other.
    history.resize(paired);
    precisionHistory.resize(paired);

    // Taken before units and precision are overwritten, since the old pair is stored last.
    const int32_t oldIndex = units->units();
    const int64_t oldPrecision = precision;
    const auto indexOf = [this](int32_t unitsIndex) {
        return std::find_if(history.begin(), history.end(), [unitsIndex](const platform::Ref<VLDUnits>& u) {
            return u->units() == unitsIndex;
        });
    };

    const auto known = indexOf(newUnits->units());
    precision = known != history.end() ? precisionHistory[static_cast<std::size_t>(known - history.begin())]
                                       : defaultPrecisionWithUnits(*newUnits);
    units = std::move(newUnits);

    const auto old = indexOf(oldIndex);
    if (old != history.end()) {
        precisionHistory[static_cast<std::size_t>(old - history.begin())] = oldPrecision;
    } else {
        history.push_back(platform::make<VLDUnits>(oldIndex));
        precisionHistory.push_back(oldPrecision);
    }
}

// Lengths and percentages take their digits from this scale, while the angle format updates its
// own formatters.
void VLDFineScale::syncFormatters() {
    VLDUnits::updateFormatter(lengths, formatterDigits(precision));
    updatePercentFormatter(percent, percentPrecision);
    angles->syncFormatters();
}

// Replaces the units without touching precision or history, unlike changeUnitsFineScale. Null is
// ignored because the rest of the class dereferences units unchecked.
void VLDFineScale::setUnitsFineScale(platform::Ref<VLDUnits> newUnits) {
    if (newUnits)
        units = std::move(newUnits);
}

void VLDFineScale::setAngleFormat(platform::Ref<VLDAngleFormat> format) {
    if (format)
        angles = std::move(format);
}

// One table drives both writing and reading, so the two cannot disagree on keys. The precision
// history and the shows flags are not in it and so are not stored.
std::span<const VLDStoredField<VLDFineScale>> VLDFineScale::storedFields() {
    using V = VLDFineScale;
    using Field = VLDStoredField<V>;
    static constexpr Field fields[] = {
        // Units by name, through the units' own names: a units index outside the table is written as the
        // inches it would read back as.
        Field::custom(
            kUnitsKey,
            [](const V& scale, platform::PlistDictionary& list, std::string_view key) {
                // The argument of value_or is evaluated on every write, so the units' name table
                // must always have a name for inches.
                list.set(std::string(key),
                         platform::PlistValue::string(
                             VLDUnits::unitNameFromIndex(scale.units->units(), false)
                                 .value_or(*VLDUnits::unitNameFromIndex(VLDUnits::kInches, false))));
            },
            [](V& scale, const platform::PlistValue& list, std::string_view key) {
                // A list without this key leaves the scale's present units as they are.
                if (const platform::PlistValue value = list[key]; !value.isNull())
                    scale.units->setUnits(VLDUnits::unitsIndexFromString(value.stringValue(), false));
            }),
        vld_stored::shownDecimals<V, &V::precision>(kFineScalePrecisionKey),
        vld_stored::shownDecimals<V, &V::percentPrecision>(kPercentKey),
        Field::flag(kLockedKey, &V::locked),
        Field::held<&V::angles>(kAngleFormatKey),
    };
    return fields;
}

platform::PlistValue VLDFineScale::propertyListRepresentation() const {
    platform::PlistDictionary plist;
    writeStoredFields(storedFields(), *this, plist);
    return platform::PlistValue::dictionary(std::move(plist));
}

void VLDFineScale::loadPropertyListRepresentation(const platform::PlistValue& dictionary) {
    readStoredFields(storedFields(), dictionary, *this);
    // Reading writes straight into the members, so the formatters would still show the earlier
    // precisions without this.
    syncFormatters();
}

void VLDFineScale::updatePercentFormatter(platform::NumberFormatter& formatter, int64_t precision) {
    formatter.setNumberStyle(platform::NumberFormatter::Style::percent);
    formatter.setUsesGroupingSeparator(false);
    formatter.setMaximumFractionDigits(formatterDigits(precision));
    // The separator is read at this moment, so a later locale change shows only after the next
    // sync.
    formatter.setDecimalSeparator(platform::Locale::current()->decimalSeparator());
}

// Updates the unit's entry or appends one, which keeps a single entry per unit.
void VLDFineScale::recordPrecision(int64_t precision, int32_t unitsIndex) {
    GlobalPrecisionRecord& record = globalRecord();
    const std::lock_guard<std::mutex> guard(record.lock);
    const auto it = std::find_if(record.entries.begin(), record.entries.end(),
                                 [unitsIndex](const auto& entry) { return entry.first == unitsIndex; });
    if (it != record.entries.end())
        it->second = precision;
    else
        record.entries.emplace_back(unitsIndex, precision);
}

// A recorded precision beats the fixed one: inches give 3 decimals, but 5 once 5 has been recorded
// for them. The inner block releases the lock before the fixed defaults are chosen.
int64_t VLDFineScale::defaultPrecisionWithUnits(const VLDUnits& units) {
    {
        GlobalPrecisionRecord& record = globalRecord();
        const std::lock_guard<std::mutex> guard(record.lock);
        for (const auto& [unitsIndex, recorded] : record.entries) {
            if (unitsIndex == units.units())
                return recorded;
        }
    }
    switch (units.units()) {
    case VLDUnits::kInches:
        return kInchesPrecision;
    case VLDUnits::kPoints:
        return kPointsPrecision;
    default:
        return kOtherUnitsPrecision;
    }
}

const std::vector<platform::Ref<const VLDUnits>>& VLDFineScale::allowedUnitsFineScale() {
    static const std::vector<platform::Ref<const VLDUnits>> allowed = {VLDUnits::inches(), VLDUnits::mm(),
                                                                       VLDUnits::points()};
    return allowed;
}

// Scales that already exist keep their precision and their own history; only later default lookups
// fall back to the fixed values.
void VLDFineScale::resetGlobalPrecisionHistory() {
    GlobalPrecisionRecord& record = globalRecord();
    const std::lock_guard<std::mutex> guard(record.lock);
    record.entries.clear();
}
