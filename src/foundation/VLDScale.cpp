#include "foundation/VLDScale.h"

#include "app/ReverseCompatibleSetting.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "platform/Locale.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <optional>

using platform::Point;
using platform::Ref;

namespace {

struct NamedScale {
    double factor;
    const char* name;
};

// In the order of the pop-up. The inch mark is the double quote, the foot mark the apostrophe.
const NamedScale kNamedScales[] = {
    {1, "1 : 1"},
    {192, "1/16\""},
    {96, "1/8\""},
    {48, "1/4\""},
    {24, "1/2\""},
    {16, "3/4\""},
    {12, "1\""},
    {8, "1-1/2\""},
    {6, "2\""},
    {4, "3\"=1'"},
    {1200, "1\"=100'"},
    {600, "1\"=50'"},
    {300, "1\"=25'"},
    {240, "1\"=20'"},
    {120, "1\"=10'"},
    {2, "1 : 2"},
    {5, "1 : 5"},
    {10, "1 : 10"},
    {20, "1 : 20"},
    {50, "3m = 6cm (1:50)"},
    {100, "3m = 3cm (1:100)"},
    {200, "3m = 1.5cm (1:200)"},
    {500, "3m = .6cm (1:500)"},
    {1000, "1 : 1000"},
    {100 / 25.4, "1\"=m"},
    {10 / 25.4, "1\"=cm"},
    {1 / 25.4, "1\"=mm"},
    {0.001 / 25.4, "1\"=\u00B5"},
    {0.0001, "cm=\u00B5"},
};

// The order names are matched in, with the value each factor is compared against: the metric ratios
// against their rounded values, and 1 : 1000 last.
const NamedScale kMatchOrder[] = {
    {1, "1 : 1"},
    {192, "1/16\""},
    {96, "1/8\""},
    {48, "1/4\""},
    {24, "1/2\""},
    {16, "3/4\""},
    {12, "1\""},
    {8, "1-1/2\""},
    {6, "2\""},
    {4, "3\"=1'"},
    {1200, "1\"=100'"},
    {600, "1\"=50'"},
    {300, "1\"=25'"},
    {240, "1\"=20'"},
    {120, "1\"=10'"},
    {2, "1 : 2"},
    {5, "1 : 5"},
    {10, "1 : 10"},
    {20, "1 : 20"},
    {50, "3m = 6cm (1:50)"},
    {100, "3m = 3cm (1:100)"},
    {200, "3m = 1.5cm (1:200)"},
    {500, "3m = .6cm (1:500)"},
    {3.937, "1\"=m"},
    {0.3937, "1\"=cm"},
    {0.03937, "1\"=mm"},
    {3.937e-5, "1\"=\u00B5"},
    {1e-4, "cm=\u00B5"},
    {1000, "1 : 1000"},
};

// Factors closer than this to a standard one take its name; small factors need the finer tolerance.
constexpr double kNameTolerance = 1e-5;
constexpr double kSmallFactorNameTolerance = 1e-6;
constexpr double kSmallFactor = 0.001;
// Scales whose factors and origins differ by no more than this are the same scale.
constexpr double kMatchTolerance = 1e-7;

constexpr const char* kOriginXKey = "ScaleOriginX";
constexpr const char* kOriginYKey = "ScaleOriginY";
constexpr const char* kScaleKey = "ScaleScale";
constexpr const char* kUnitsKey = "ScaleUnits";
constexpr const char* kPlusToRightKey = "ScalePlusToRight";
constexpr const char* kPlusDownKey = "ScalePlusDown";
constexpr const char* kArchivePrecisionKey = "ArchivePrecision";
constexpr const char* kArchivePositionKey = "ArchivePosition";

bool isUsableFactor(double factor) {
    return std::isfinite(factor) && factor > 0;
}

// The number at the start of a stored text, blanks skipped; nothing when there is none.
std::optional<double> leadingDouble(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t\n\r");
    if (i == std::string_view::npos)
        return std::nullopt;
    if (text[i] == '+')
        ++i;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() + i)
        return std::nullopt;
    return value;
}

int64_t leadingInteger(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t\n\r");
    if (i == std::string_view::npos)
        return 0;
    if (text[i] == '+')
        ++i;
    int64_t value = 0;
    std::from_chars(text.data() + i, text.data() + text.size(), value);
    return value;
}

const std::string* lookup(const VLDScaleStoredForm& dictionary, std::string_view key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : &it->second;
}

// A coordinate that is missing or not a finite number reads as 0.
double storedCoordinate(const VLDScaleStoredForm& dictionary, std::string_view key) {
    const std::string* text = lookup(dictionary, key);
    std::optional<double> value = text ? leadingDouble(*text) : std::nullopt;
    return value && std::isfinite(*value) ? *value : 0;
}

std::optional<VLDScaleStoredForm> storedDefaultScaleForm() {
    return std::nullopt;
}

Ref<VLDScale> makeDefaultScale() {
    Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    if (std::optional<VLDScaleStoredForm> stored = storedDefaultScaleForm())
        scale->loadPropertyListRepresentation(*stored);
    return scale;
}

std::mutex defaultScaleMutex;
Ref<VLDScale> currentDefaultScale;

} // namespace

VLDScale::VLDScale(FactoryTag)
    : realUnits(platform::Locale::current()->usesMetricSystem() ? VLDUnits::cm() : VLDUnits::inches()) {}

VLDScale::VLDScale() {
    const Ref<VLDScale> defaults = defaultScale();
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
    if (precision <= 6)
        return 5e-5;
    if (precision <= 12)
        return kLimits[precision - 7];
    return 1e-11;
}

double VLDScale::inputChangeLimitDegrees() const {
    return 10 * inputChangeLimit();
}

double VLDScale::inputChangeLimitRadians() const {
    return inputChangeLimit();
}

bool VLDScale::scalesMatch(const VLDScale& other) const {
    return std::fabs(factor - other.factor) <= kMatchTolerance &&
           std::fabs(originPoint.x - other.originPoint.x) <= kMatchTolerance &&
           std::fabs(originPoint.y - other.originPoint.y) <= kMatchTolerance &&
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
    return factor * realUnits->convertDoubleFromUnits(points, VLDUnits(VLDUnits::kPoints));
}

double VLDScale::nativeLengthFromScaleLength(double length) const {
    return VLDUnits(VLDUnits::kPoints).convertDoubleFromUnits(length, *realUnits) / factor;
}

VLDScaleStoredForm VLDScale::propertyListRepresentation() const {
    const int32_t digits = numberStringPrecision();
    VLDScaleStoredForm dictionary;
    dictionary[kOriginXKey] = decimalStringWithPrecision(digits, originPoint.x);
    dictionary[kOriginYKey] = decimalStringWithPrecision(digits, originPoint.y);
    dictionary[kScaleKey] = decimalStringWithPrecision(digits, factor);
    dictionary[kUnitsKey] = VLDUnits::unitNameFromIndex(realUnits->units(), false).value_or("");
    dictionary[kPlusToRightKey] = xGrowsRight ? "YES" : "NO";
    dictionary[kPlusDownKey] = yGrowsDown ? "YES" : "NO";
    const char* precisionKey = reverseCompatible() != 0 ? kArchivePrecisionKey : kArchivePositionKey;
    dictionary[precisionKey] = std::to_string(precision);
    return dictionary;
}

void VLDScale::loadPropertyListRepresentation(const VLDScaleStoredForm& dictionary) {
    // Both keys name the same value; the second wins when a file has both.
    for (const char* key : {kArchivePositionKey, kArchivePrecisionKey})
        if (const std::string* text = lookup(dictionary, key))
            precision = static_cast<uint32_t>(leadingInteger(*text));
    if (const std::string* text = lookup(dictionary, kUnitsKey))
        realUnits->setUnits(VLDUnits::unitsIndexFromString(*text, false));
    if (const std::string* text = lookup(dictionary, kScaleKey))
        if (std::optional<double> value = leadingDouble(*text))
            setScaleScale(*value);
    originPoint = {storedCoordinate(dictionary, kOriginXKey), storedCoordinate(dictionary, kOriginYKey)};
    if (const std::string* text = lookup(dictionary, kPlusToRightKey))
        xGrowsRight = *text == "YES";
    if (const std::string* text = lookup(dictionary, kPlusDownKey))
        yGrowsDown = *text == "YES";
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
    const double tolerance = scale >= kSmallFactor ? kNameTolerance : kSmallFactorNameTolerance;
    for (const NamedScale& named : kMatchOrder)
        if (std::fabs(scale - named.factor) < tolerance)
            return named.name;
    return nameForUnnamedScale();
}

double VLDScale::scaleFromName(std::string_view name) {
    for (const NamedScale& named : kNamedScales)
        if (nameFromScale(named.factor) == name)
            return named.factor;
    return 1;
}

std::vector<std::string> VLDScale::namesOfAllScales() {
    std::vector<std::string> names{nameForWorksheetScale(), nameForUnnamedScale()};
    for (const NamedScale& named : kNamedScales)
        names.push_back(nameFromScale(named.factor));
    return names;
}

Ref<VLDScale> defaultScale() {
    std::lock_guard<std::mutex> lock(defaultScaleMutex);
    if (!currentDefaultScale)
        currentDefaultScale = makeDefaultScale();
    return currentDefaultScale;
}

void reloadDefaultScale() {
    Ref<VLDScale> fresh = makeDefaultScale();
    std::lock_guard<std::mutex> lock(defaultScaleMutex);
    currentDefaultScale = std::move(fresh);
}
