#pragma once

#include "foundation/StoredRepairs.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDUnits.h"
#include "platform/NumberFormatter.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <span>
#include <vector>

// How one panel shows its numbers: the units and decimals of lengths, the decimals of percentages, the
// angle format and which of these the panel shows at all. Each unit keeps the precision last chosen
// with it, in this fine scale and across the program, so switching units brings the digits back.
class VLDFineScale : public platform::Object {
public:
    // Millimetres where the locale is metric, points otherwise, at that unit's default precision;
    // percentages with 1 decimal; every kind of value used; formatters in sync.
    VLDFineScale();
    // Own copies of the units, angle format and histories; formatters in sync.
    platform::Ref<VLDFineScale> copy() const;

    // Remembers this fine scale's length precision for its units across the program.
    void recordGlobalPrecisionHistory();
    // Takes the new units object (not a copy) and the precision last used with it, remembering the
    // current precision for the current units. The formatters are not synced.
    void changeUnitsFineScale(platform::Ref<VLDUnits> newUnits);
    // The largest precision the panels offer.
    int64_t maxPrecision() const { return kMaxPrecision; }

    void syncFormatters();
    const platform::NumberFormatter& percentFormatter() const { return percent; }
    const platform::NumberFormatter& precisionFormatter() const { return lengths; }
    const platform::NumberFormatter& angleFormatter() const { return angles->angleFormatter(); }

    // No setter syncs the formatters.
    bool precisionUsed() const { return showsLengths; }
    void setPrecisionUsed(bool on) { showsLengths = on; }
    bool percentUsed() const { return showsPercentages; }
    void setPercentUsed(bool on) { showsPercentages = on; }
    bool angleUsed() const { return showsAngles; }
    void setAngleUsed(bool on) { showsAngles = on; }
    // Parallel lists, empty until the first change of units: entry i is the precision last used with
    // the units of entry i.
    const std::vector<platform::Ref<VLDUnits>>& unitsHistory() const { return history; }
    void setUnitsHistory(std::vector<platform::Ref<VLDUnits>> units) { history = std::move(units); }
    const std::vector<int64_t>& unitsPrecisionHistory() const { return precisionHistory; }
    void setUnitsPrecisionHistory(std::vector<int64_t> precisions) {
        precisionHistory = std::move(precisions);
    }
    const platform::Ref<VLDUnits>& unitsFineScale() const { return units; }
    // Null is refused.
    void setUnitsFineScale(platform::Ref<VLDUnits> newUnits);
    int64_t precisionFineScale() const { return precision; }
    // Precisions lie within the decimals a formatter takes.
    void setPrecisionFineScale(int64_t p) { precision = vld_stored::heldShownDecimals(p); }
    int64_t precisionPercent() const { return percentPrecision; }
    void setPrecisionPercent(int64_t p) { percentPrecision = vld_stored::heldShownDecimals(p); }
    bool lockedFineScale() const { return locked; }
    void setLockedFineScale(bool on) { locked = on; }
    const platform::Ref<VLDAngleFormat>& angleFormat() const { return angles; }
    // Null is refused.
    void setAngleFormat(platform::Ref<VLDAngleFormat> format);

    // A dictionary of strings and the angle format's dictionary; the histories are not stored.
    platform::PlistValue propertyListRepresentation() const;
    // Each key is optional; the formatters are synced afterwards.
    void loadPropertyListRepresentation(const platform::PlistValue& dictionary);

    // Percent style, no grouping, at most precision decimals, the locale's decimal separator.
    static void updatePercentFormatter(platform::NumberFormatter& formatter, int64_t precision);
    // Remembers a precision for a unit index across the program (not stored between runs).
    static void recordPrecision(int64_t precision, int32_t unitsIndex);
    // The precision remembered across the program, else 3 for inches, 1 for points and 2 for others.
    static int64_t defaultPrecisionWithUnits(const VLDUnits& units);
    // Inches, millimetres and points. The list is shared, so its units cannot be changed: hand a copy
    // to changeUnitsFineScale.
    static const std::vector<platform::Ref<const VLDUnits>>& allowedUnitsFineScale();
    // Forgets what recordPrecision remembered (tests start from a fresh program).
    static void resetGlobalPrecisionHistory();

    static constexpr int64_t kMaxPrecision = 6;

private:
    static std::span<const VLDStoredField<VLDFineScale>> storedFields();

    platform::Ref<VLDUnits> units;
    int64_t precision = 0;
    int64_t percentPrecision = 1;
    bool locked = false;
    bool showsLengths = true;
    bool showsPercentages = true;
    bool showsAngles = true;
    platform::Ref<VLDAngleFormat> angles;
    platform::NumberFormatter percent;
    platform::NumberFormatter lengths;
    std::vector<platform::Ref<VLDUnits>> history;
    std::vector<int64_t> precisionHistory;
};
