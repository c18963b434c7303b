/*
 * Converts between lengths on the drawing and the real lengths they stand for, names the standard
 * factors, and stores a scale as a dictionary. One shared default scale, guarded by a mutex, is
 * built from the factory values overlaid with the user defaults; a plainly constructed scale
 * copies it. The factory constructor stays clear of that default, because the default itself is
 * built through it. Loading and saving go through one field table whose readers use the checking
 * setters where a value can be unusable.
 */
#include "foundation/VLDScale.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "platform/Locale.h"
#include "platform/PlistValue.h"
#include "platform/UserDefaults.h"

#include <cmath>
#include <mutex>
#include <optional>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// One entry of the pop-up. The exact factor is what a caller gets and the compared value is what a
// factor is recognised by: 100 / 25.4 is 3.9370079, which lies within 1e-5 of the 3.937 it is
// compared with.
struct NamedScale {
    double factor;
    const char* name;
    // The value a factor is compared against when naming it: the metric ratios are matched against
    // their rounded values.
    double compared;
};

// In the order of the pop-up. The inch mark is the double quote, the foot mark the apostrophe.
// clang-format off
const NamedScale kNamedScales[] = {
    {1, "1 : 1", 1},                  {192, "1/16\"", 192},           {96, "1/8\"", 96},
    {48, "1/4\"", 48},                {24, "1/2\"", 24},              {16, "3/4\"", 16},
    {12, "1\"", 12},                  {8, "1-1/2\"", 8},              {6, "2\"", 6},
    {4, "3\"=1'", 4},                 {1200, "1\"=100'", 1200},       {600, "1\"=50'", 600},
    {300, "1\"=25'", 300},            {240, "1\"=20'", 240},          {120, "1\"=10'", 120},
    {2, "1 : 2", 2},                  {5, "1 : 5", 5},                {10, "1 : 10", 10},
    {20, "1 : 20", 20},               {50, "3m = 6cm (1:50)", 50},    {100, "3m = 3cm (1:100)", 100},
    {200, "3m = 1.5cm (1:200)", 200}, {500, "3m = .6cm (1:500)", 500}, {1000, "1 : 1000", 1000},
    {100 / 25.4, "1\"=m", 3.937},     {10 / 25.4, "1\"=cm", 0.3937}, {1 / 25.4, "1\"=mm", 0.03937},
    {0.001 / 25.4, "1\"=\u00B5", 3.937e-5}, {0.0001, "cm=\u00B5", 1e-4},
};
// clang-format on

// 1 : 1000 is matched last, after the metric ratios.
constexpr std::size_t kLastMatched = 23;

// Factors closer than this to a standard one take its name; small factors need the finer tolerance.
constexpr double kNameTolerance = 1e-5;
constexpr double kSmallFactorNameTolerance = 1e-6;
constexpr double kSmallFactor = 0.001;
// Scales whose factors and origins differ by no more than this are the same scale.
constexpr double kScaleMatchTolerance = 1e-7;

// These keys are part of the stored form; under a changed key, values stored earlier would no
// longer be found.
constexpr std::string_view kOriginXKey = "ScaleOriginX";
constexpr std::string_view kOriginYKey = "ScaleOriginY";
constexpr std::string_view kScaleKey = "ScaleScale";
constexpr std::string_view kScaleUnitsKey = "ScaleUnits";
constexpr std::string_view kPlusToRightKey = "ScalePlusToRight";
constexpr std::string_view kPlusDownKey = "ScalePlusDown";
constexpr std::string_view kArchivePrecisionKey = "ArchivePrecision";
constexpr std::string_view kArchivePositionKey = "ArchivePosition";

bool isUsableFactor(double factor) {
    // NaN and infinity fail the first test. Zero has to fail too, since
    // nativeLengthFromScaleLength divides by the factor.
    return std::isfinite(factor) && factor > 0;
}

// A coordinate that is missing or not a finite number reads as 0.
double storedCoordinate(const PlistValue& dictionary, std::string_view key) {
    const double value = dictionary[key].doubleValue();
    return std::isfinite(value) ? value : 0;
}

// The scale the scale panel stored as the default, or null.
PlistValue storedDefaultScaleForm() {
    return platform::UserDefaults::standardUserDefaults().objectForKey(kDefaultScaleKey);
}

Ref<VLDScale> makeDefaultScale() {
    // Has to start from the factory scale: the plain constructor asks defaultScale, which may be
    // running this function with its mutex locked, and locking that mutex twice on one thread does
    // not work.
    Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    if (const PlistValue stored = storedDefaultScaleForm(); stored.isDictionary())
        scale->loadPropertyListRepresentation(stored);
    return scale;
}

// Guards the reference below, not the scale it points to.
std::mutex defaultScaleMutex;
Ref<VLDScale> currentDefaultScale;

} // namespace

VLDScale::VLDScale(FactoryTag)
    : realUnits(platform::Locale::current()->usesMetricSystem() ? VLDUnits::cm() : VLDUnits::inches()) {}

VLDScale::VLDScale() {
    const Ref<VLDScale> defaults = defaultScale();
    // The units get an object of their own, because loading a property list changes the held units
    // in place and would otherwise change the default scale as well. A field added to the class
    // needs a line here and in copy.
    realUnits = defaults->realUnits->copy();
    originPoint = defaults->originPoint;
    factor = defaults->factor;
    xGrowsRight = defaults->xGrowsRight;
    yGrowsDown = defaults->yGrowsDown;
    precision = defaults->precision;
}

Ref<VLDScale> VLDScale::initDefaultDefault() {
    return platform::make<VLDScale>(FactoryTag{});
}

Ref<VLDScale> VLDScale::copy() const {
    // The factory constructor avoids taking the default scale's lock and copying values that the
    // lines below replace.
    Ref<VLDScale> scale = platform::make<VLDScale>(FactoryTag{});
    scale->realUnits = realUnits->copy();
    scale->originPoint = originPoint;
    scale->factor = factor;
    scale->xGrowsRight = xGrowsRight;
    scale->yGrowsDown = yGrowsDown;
    scale->precision = precision;
    return scale;
}

double VLDScale::inputChangeLimit() const {
    // Five in the last digit that the archive precision keeps, between 5e-5 and 1e-11.
    static const double kLimits[] = {5e-6, 5e-7, 5e-8, 5e-9, 5e-10, 5e-11};
    // Precisions 0 to 6 share the coarsest limit. From there 7 takes the first table entry, 5e-6,
    // and 12, the factory precision, takes the last, 5e-11; anything above gets 1e-11.
    if (precision <= 6)
        return 5e-5;
    if (precision <= 12)
        return kLimits[precision - 7];
    return 1e-11;
}

double VLDScale::inputChangeLimitDegrees() const {
    // Angles in degrees get a limit ten times coarser: 5e-10 at precision 12, where lengths and
    // radians have 5e-11.
    return 10 * inputChangeLimit();
}

double VLDScale::inputChangeLimitRadians() const {
    return inputChangeLimit();
}

bool VLDScale::scalesMatch(const VLDScale& other) const {
    // The tolerance is absolute, not relative to the size of the factor. The archive precision is
    // not compared, so scales that differ only there match.
    return std::fabs(factor - other.factor) <= kScaleMatchTolerance &&
           std::fabs(originPoint.x - other.originPoint.x) <= kScaleMatchTolerance &&
           std::fabs(originPoint.y - other.originPoint.y) <= kScaleMatchTolerance &&
           yGrowsDown == other.yGrowsDown && xGrowsRight == other.xGrowsRight &&
           realUnits->units() == other.realUnits->units();
}

bool VLDScale::setScaleScale(double scale) {
    if (!isUsableFactor(scale))
        return false;
    factor = scale;
    return true;
}

void VLDScale::setUnits(Ref<VLDUnits> units) {
    if (units)
        realUnits = std::move(units);
}

double VLDScale::scaleLengthFromNativeLength(double points) const {
    // The order is units first, then factor. With 72 points to the inch and a factor of 48, 18
    // points are 0.25 inch and stand for 12 inches.
    return factor * realUnits->convertDoubleFromUnits(points, VLDUnits(VLDUnits::kPoints));
}

double VLDScale::nativeLengthFromScaleLength(double length) const {
    // The inverse: 12 inches are 864 points, and divided by 48 they give 18 points again.
    return VLDUnits(VLDUnits::kPoints).convertDoubleFromUnits(length, *realUnits) / factor;
}

namespace {

using ScaleField = VLDStoredField<VLDScale>;

// The archive precision under the key of the stored-form setting; both keys read, the later winning.
constexpr ScaleField precisionField(std::string_view key) {
    return ScaleField::custom(
        key,
        [](const VLDScale& scale, platform::PlistDictionary& list, std::string_view name) {
            list.set(std::string(name), PlistValue::string(std::to_string(scale.archivePrecision())));
        },
        [](VLDScale& scale, const PlistValue& list, std::string_view name) {
            // A missing key leaves the precision alone, so the field for the other key cannot wipe
            // out a value already read.
            if (const PlistValue value = list[name]; !value.isNull())
                scale.setArchivePrecision(static_cast<uint32_t>(value.integerValue()));
        });
}

// An origin coordinate: one that is missing or not a finite number reads as 0, for the origin is
// read whole.
template <double Point::*Coordinate> constexpr ScaleField originField(std::string_view key) {
    return ScaleField::custom(
        key,
        [](const VLDScale& scale, platform::PlistDictionary& list, std::string_view name) {
            vld_stored::writeReal(list, name, scale.origin().*Coordinate, -1);
        },
        [](VLDScale& scale, const PlistValue& list, std::string_view name) {
            // Each field replaces one coordinate and keeps the other, so the x and y fields
            // together fill the origin in either order.
            Point origin = scale.origin();
            origin.*Coordinate = storedCoordinate(list, name);
            scale.setOrigin(origin);
        });
}

} // namespace

std::span<const VLDStoredField<VLDScale>> VLDScale::storedFields() {
    static constexpr ScaleField fields[] = {
        originField<&Point::x>(kOriginXKey),
        originField<&Point::y>(kOriginYKey),
        // A factor that is not a finite number above zero is refused.
        ScaleField::real(kScaleKey, &VLDScale::factor)
            .readWith([](VLDScale& scale, const PlistValue& list, std::string_view key) {
                // A missing or refused factor leaves the scale with the one it had.
                if (const PlistValue value = list[key]; !value.isNull())
                    scale.setScaleScale(value.doubleValue());
            }),
        ScaleField::custom(
            kScaleUnitsKey,
            [](const VLDScale& scale, platform::PlistDictionary& list, std::string_view key) {
                list.set(std::string(key),
                         PlistValue::string(
                             VLDUnits::unitNameFromIndex(scale.realUnits->units(), false).value_or("")));
            },
            [](VLDScale& scale, const PlistValue& list, std::string_view key) {
                // Changes the held units object itself, so whoever shares that object sees the new
                // units too.
                if (const PlistValue value = list[key]; !value.isNull())
                    scale.realUnits->setUnits(VLDUnits::unitsIndexFromString(value.stringValue(), false));
            }),
        ScaleField::flag(kPlusToRightKey, &VLDScale::xGrowsRight),
        ScaleField::flag(kPlusDownKey, &VLDScale::yGrowsDown),
        precisionField(kArchivePositionKey).writtenWhen([](const VLDScale&) {
            // This condition and the next are opposites, so a saved scale carries its precision
            // under exactly one key: ArchivePosition at setting 0, ArchivePrecision at any other.
            return reverseCompatible() == 0;
        }),
        precisionField(kArchivePrecisionKey).writtenWhen([](const VLDScale&) {
            return reverseCompatible() != 0;
        }),
    };
    return fields;
}

PlistValue VLDScale::propertyListRepresentation() const {
    platform::PlistDictionary dictionary;
    writeStoredFields(storedFields(), *this, dictionary);
    return PlistValue::dictionary(std::move(dictionary));
}

void VLDScale::loadPropertyListRepresentation(const PlistValue& dictionary) {
    // Loading overlays the present state: an absent factor or precision stays as it was, while an
    // absent origin coordinate becomes 0.
    readStoredFields(storedFields(), dictionary, *this);
}

std::vector<double> VLDScale::namedScales() {
    std::vector<double> factors;
    for (const NamedScale& named : kNamedScales)
        factors.push_back(named.factor);
    return factors;
}

std::string VLDScale::nameForUnnamedScale() {
    return localizedAppString("Other");
}

std::string VLDScale::nameForWorksheetScale() {
    return localizedAppString("Work Sheet");
}

std::string VLDScale::nameFromScale(double scale) {
    // A factor of exactly 0.001 still takes the wider tolerance. The finer one serves the two
    // smallest entries, 3.937e-5 and 1e-4.
    const double tolerance = scale >= kSmallFactor ? kNameTolerance : kSmallFactorNameTolerance;
    for (std::size_t i = 0; i < std::size(kNamedScales); ++i)
        if (i != kLastMatched && std::fabs(scale - kNamedScales[i].compared) < tolerance)
            return kNamedScales[i].name;
    if (std::fabs(scale - kNamedScales[kLastMatched].compared) < tolerance)
        return kNamedScales[kLastMatched].name;
    // Zero, negative factors and NaN end up here as well, since they lie within the tolerance of
    // no entry.
    return nameForUnnamedScale();
}

double VLDScale::scaleFromName(std::string_view name) {
    for (const NamedScale& named : kNamedScales)
        if (nameFromScale(named.factor) == name)
            return named.factor;
    return 1;
}

std::vector<std::string> VLDScale::namesOfAllScales() {
    // Two names come before the standard ones, so entry i of namedScales is entry i + 2 here: 1 :
    // 1000 is at 23 there and at 25 here.
    std::vector<std::string> names{nameForWorksheetScale(), nameForUnnamedScale()};
    for (const NamedScale& named : kNamedScales)
        names.push_back(nameFromScale(named.factor));
    return names;
}

Ref<VLDScale> defaultScale() {
    // The lock is held while the scale is built, so threads asking at the same time get one and
    // the same object. Copy that object before changing it, or the change reaches every other
    // holder.
    std::lock_guard<std::mutex> lock(defaultScaleMutex);
    if (!currentDefaultScale)
        currentDefaultScale = makeDefaultScale();
    return currentDefaultScale;
}

void reloadDefaultScale() {
    // Built before locking, so the user defaults are read without holding up defaultScale. Scales
    // already handed out or copied keep their old values.
    Ref<VLDScale> fresh = makeDefaultScale();
    std::lock_guard<std::mutex> lock(defaultScaleMutex);
    currentDefaultScale = std::move(fresh);
}
