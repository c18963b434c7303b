#pragma once

#include "foundation/VLDUnits.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class PlistValue;
}
template <typename Owner> struct VLDStoredField;

// The drawing scale of a document or layer: real-world units, the factor between a drawn length and
// the real length it stands for, the origin and axis directions of shown coordinates, and the archive
// precision that decides how many digits of an entered value count. The factor is always finite and
// above zero: lengths are divided by it.
class VLDScale : public platform::Object {
public:
    // A copy of the default scale.
    VLDScale();
    // The factory scale: inches (centimetres where the locale is metric), factor 1, origin (0, 0),
    // both axes positive, archive precision 12.
    static platform::Ref<VLDScale> initDefaultDefault();
    platform::Ref<VLDScale> copy() const;

    // The smallest change of an entered value that counts as a change.
    double inputChangeLimit() const;
    double inputChangeLimitDegrees() const;
    double inputChangeLimitRadians() const;
    bool scalesMatch(const VLDScale& other) const;

    uint32_t archivePrecision() const { return precision; }
    void setArchivePrecision(uint32_t digits) { precision = digits; }
    platform::Point origin() const { return originPoint; }
    void setOrigin(platform::Point point) { originPoint = point; }
    double scaleScale() const { return factor; }
    // Refuses (false, factor unchanged) a factor that is zero, negative or not finite.
    bool setScaleScale(double scale);
    const platform::Ref<VLDUnits>& units() const { return realUnits; }
    // Null units are refused.
    void setUnits(platform::Ref<VLDUnits> units);
    bool plusToRight() const { return xGrowsRight; }
    void setPlusToRight(bool on) { xGrowsRight = on; }
    bool plusDown() const { return yGrowsDown; }
    void setPlusDown(bool on) { yGrowsDown = on; }

    // Points on the drawing to the real length in the scale's units, and back.
    double scaleLengthFromNativeLength(double points) const;
    double nativeLengthFromScaleLength(double length) const;

    // A dictionary of strings.
    platform::PlistValue propertyListRepresentation() const;
    // Each key is optional; a factor that is not a finite number above zero is refused and a coordinate
    // that is not finite reads as 0.
    void loadPropertyListRepresentation(const platform::PlistValue& dictionary);

    // The 29 standard factors in the order of the scale panel's pop-up.
    static std::vector<double> namedScales();
    static std::string nameForUnnamedScale();
    static std::string nameForWorksheetScale();
    // The name of a standard factor, or the localised "Other".
    static std::string nameFromScale(double scale);
    // The first standard factor of that name; 1 when there is none.
    static double scaleFromName(std::string_view name);
    // "Work Sheet", "Other" (both localised) and the names of the standard factors.
    static std::vector<std::string> namesOfAllScales();

private:
    struct FactoryTag {};

public:
    explicit VLDScale(FactoryTag);

private:
    static std::span<const VLDStoredField<VLDScale>> storedFields();

    platform::Point originPoint;
    double factor = 1;
    platform::Ref<VLDUnits> realUnits;
    bool xGrowsRight = true;
    bool yGrowsDown = true;
    uint32_t precision = 12;
};

// The user defaults key under which the scale panel keeps the default scale's stored form.
inline constexpr std::string_view kDefaultScaleKey = "Scale.Tobrenn";

// The scale new documents start from: the factory scale overlaid with the user defaults' "Scale.Tobrenn",
// made at the first call and kept.
platform::Ref<VLDScale> defaultScale();
// Builds the default scale afresh from the factory scale and the user defaults.
void reloadDefaultScale();
