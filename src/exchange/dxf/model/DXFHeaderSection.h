#pragma once

#include "exchange/dxf/model/DXFSection.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

class VLDUnits;

// The HEADER section: the drawing's variables, written back as read. The program reads the release
// ("$ACADVER") and the units ("$INSUNITS"); with the drawing's bounds known after cross-linking it turns
// DXF coordinates and lengths into drawing points, y measured down from the top of the drawing.
class DXFHeaderSection : public DXFSection {
public:
    // Unit codes, one per "$INSUNITS" value from 2 (feet) to 20 (parsecs); inches for any other value.
    enum : std::int32_t {
        kUnitsNone = 0,
        kUnitsInches = 44332,
        kUnitsFeet = 44333,
        kUnitsMiles = 44334,
        kUnitsMillimeters = 44335,
        kUnitsCentimeters = 44336,
        kUnitsMeters = 44337,
        kUnitsKilometers = 44338,
        kUnitsMicroinches = 44339,
        kUnitsMils = 44340,
        kUnitsYards = 44341,
        kUnitsAngstroms = 44342,
        kUnitsNanometers = 44343,
        kUnitsMicrons = 44344,
        kUnitsDecimeters = 44345,
        kUnitsDecameters = 44346,
        kUnitsHectometers = 44347,
        kUnitsGigameters = 44348,
        kUnitsAstronomicalUnits = 44349,
        kUnitsLightYears = 44350,
        kUnitsParsecs = 44351,
    };
    // Release numbers: 10 for "AC1006" up to 19 for "AC1032"; 20 for any other or no "$ACADVER".
    static constexpr std::int32_t kReleaseUnknown = 20;
    // What findLinePairIndexForValue answers for a variable that is not there.
    static constexpr std::int64_t kNotFound = std::numeric_limits<std::int64_t>::max();

    // The header of a drawing without a HEADER section: release 0, no units, one point per unit.
    DXFHeaderSection();
    // Reads the section at mark, then its release and units.
    DXFHeaderSection(const DXFLinePairList& pairs, std::size_t* mark);

    DXFLinePairList exportPrefixLinePairs() const override;

    std::int32_t autoCADVersion() const { return releaseNumber; }
    std::int32_t unitsCode() const { return units; }
    // The revision code of the release (the default revision for an unknown one).
    std::int32_t dxfRevision() const;
    static std::int32_t revisionForReleaseNumber(std::int32_t release);

    // Drawing points per DXF unit.
    double autocadUnitScale() const;
    // The drawing's scale of every line type's dashes ("$LTSCALE"); 1 without one or for a value that is
    // not a positive number.
    double lineTypeScale() const;
    // The program's units of the file's units; null for units the program has none of.
    platform::Ref<VLDUnits> vldUnits() const;

    // The union of the bounds of every entity, in DXF units (flat bounds count with their corners).
    void crosslinkHeaderWithEntityBounds(const std::vector<platform::Rect>& entityBounds);
    const platform::Rect& drawingBounds() const { return bounds; }

    // A DXF point in drawing points: x from the drawing's left edge, y down from its top edge.
    platform::Point vldPointWithDXFX(double x, double y) const;
    double vldLengthWithDXFLength(double length) const { return length * autocadUnitScale(); }
    // DXF's y axis points up, the drawing's down; vectors are not scaled.
    double vldYVectorWithDXFYVector(double y) const { return -y; }

    // The index of the pair after the group-9 pair naming the variable (any case); kNotFound when there
    // is none, or when nothing follows it.
    std::int64_t findLinePairIndexForValue(std::string_view variable) const;
    // The number a variable holds ("$DIMASZ"); fallback when the header lacks it or holds no finite number.
    double realVariable(std::string_view variable, double fallback) const;

    // Replaces the value pairs of a variable the header has (those up to the next variable) by values;
    // false, nothing changed, when the header lacks it. Only an export's copy of a template is patched.
    bool replaceVariableValues(std::string_view variable, const DXFLinePairList& values);

private:
    void loadAutocadVersion();
    void loadAutocadUnits();

    std::int32_t releaseNumber = 0;
    std::int32_t units = kUnitsNone;
    platform::Rect bounds;
};
