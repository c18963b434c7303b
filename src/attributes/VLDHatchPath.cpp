/*
 * Holds the values of one family of hatch lines and moves them between memory, stored property
 * lists and the panel's forms. One table of field descriptors drives reading, writing and the
 * strict comparison, so these three agree on keys and tolerances, while the looser comparison and
 * the hash are written out by hand. Immutable families are filled by the static makers and keep a
 * property list beside their values; changes go through the mutable twin, which is then copied
 * back into an immutable family. The spacing check at drawing angles rests on the intercept
 * function at the end.
 */
#include "attributes/VLDHatchPath.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorConversion.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// These strings are the stored format itself: after a rename, lists already written would no
// longer be found under the key and the value would read as missing.
constexpr std::string_view kSeedVectorKey = "SeedVectorHatchPath";
constexpr std::string_view kOffsetVectorKey = "OffsetVectorHatchPath";
constexpr std::string_view kDashPatternKey = "DashPatternHatchPath";
constexpr std::string_view kColorKey = "ColorHatchPath";
constexpr std::string_view kHatchPathAngleKey = "AngleRadiansHatchPath";
constexpr std::string_view kLineWidthKey = "LineWidthHatchPath";
constexpr std::string_view kLineCapStyleKey = "LineCapStyleHatchPath";

// The dashes every factory family strokes with, and the name they carry.
constexpr std::string_view kShortDashName = "Short";
constexpr double kShortDashLength = 4;
// Used for both coordinates. With lines at 135 degrees the shift (12, 12) is square to them, so
// neighbouring lines lie 12·√2, about 17, apart.
constexpr double kFactoryOffset = 12;
constexpr double kHatchPathFactoryAngle = 3 * kPi / 4;

// Values the archive store keeps once: vectors closer than the first, angles within the second, widths
// within the third.
constexpr double kStoredVectorTolerance = 0.01;
constexpr double kStoredAngleTolerance = 1e-5;
// Shared by the strict stored comparison and the looser named one, so a change here moves both.
constexpr double kWidthTolerance = 0.02;
// A shown family is recognised as a named one within these.
constexpr double kMatchVectorTolerance = 0.2;
constexpr double kMatchAngleTolerance = 0.005;
// Successive lines closer than this many line widths would run into each other.
constexpr double kWalkWidthFactor = 0.8;
// How far along each line the intercepts are taken from; any non-zero length gives the same lines.
constexpr double kInterceptReach = 100;

// The pattern is put together in a mutable twin, since only that has setters, and handed out as an
// immutable copy.
Ref<const VLDDashPattern> shortDashes(bool on, std::string name) {
    const Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
    pattern->setDash(on);
    pattern->setPatternDash({kShortDashLength, kShortDashLength});
    pattern->setNameDash(std::move(name));
    return VLDDashPattern::withDashPattern(*pattern);
}

// What a family stored without dashes strokes with: the short dashes, switched off.
Ref<const VLDDashPattern> undashedShortPattern() {
    return shortDashes(false, localizedAppString(kShortDashName));
}

Point readPoint(const PlistValue& list, std::string_view key) {
    const PlistValue stored = list[key];
    return stored.isString() ? platform::pointFromString(stored.stringValue()) : Point{};
}

// The text carries the precision in force at the time of writing, so a point read back can differ
// from the held one by the rounding.
PlistValue pointPropertyValue(Point point) {
    return PlistValue::string(pointStringWithPrecision(numberStringPrecision(), point));
}

// A point as its text; anything but text reads as the origin. Points closer than the stored tolerance
// are the same.
template <typename Fields, Point Fields::*Member>
constexpr VLDStoredField<Fields> pointField(std::string_view key) {
    // The member is a template argument and not a parameter, so the lambdas capture nothing and
    // the descriptor can stand in a constexpr table.
    return VLDStoredField<Fields>::custom(
        key,
        [](const Fields& f, PlistDictionary& list, std::string_view name) {
            list.set(std::string(name), pointPropertyValue(f.*Member));
        },
        [](Fields& f, const PlistValue& list, std::string_view name) { f.*Member = readPoint(list, name); },
        [](const Fields& a, const Fields& b) {
            // Straight-line distance, not a test per coordinate: points 0.008 apart in both x and
            // y are about 0.0113 apart and so differ.
            return distanceBetweenPoints(a.*Member, b.*Member) < kStoredVectorTolerance;
        });
}

} // namespace

// VLDHatchPath

VLDHatchPath::VLDHatchPath() {
    // The seed vector is not set and stays (0, 0), which puts the first line through the hatch's
    // seed point. The name here is the plain key, whereas the switched-off pattern used on reading
    // carries the localised one.
    fields.dashPattern = shortDashes(true, std::string(kShortDashName));
    fields.offsetVector = {kFactoryOffset, kFactoryOffset};
    fields.color = Color::black();
    fields.angle = kHatchPathFactoryAngle;
    fields.lineWidth = 1;
    fields.lineCapStyle = kLineCapSquare;
}

const Ref<const VLDHatchPath>& VLDHatchPath::sharedDefaultDefault() {
    // Built on the first call and shared from then on; the language makes that first construction
    // happen once even with several threads calling.
    static const Ref<const VLDHatchPath> shared = makeFactoryDefault<VLDHatchPath>();
    return shared;
}

// A new member of Fields needs an entry here, or it is neither stored, read nor compared by
// targetMatches. matchesHatchPath and hashIndex do not use the table and have to be extended
// separately.
std::span<const VLDStoredField<VLDHatchPath::Fields>> VLDHatchPath::storedFields() {
    using Field = VLDStoredField<Fields>;
    // Static, because the returned span only points at the array and must outlive the call.
    static constexpr Field fields[] = {
        pointField<Fields, &Fields::seedVector>(kSeedVectorKey),
        pointField<Fields, &Fields::offsetVector>(kOffsetVectorKey),
        // Written only while dashing; a family stored without dashes strokes with the short ones, off.
        Field::nested<&Fields::dashPattern, &undashedShortPattern>(kDashPatternKey)
            .writtenWhen([](const Fields& f) { return f.dashPattern && f.dashPattern->dash(); })
            .matchedWith([](const Fields& a, const Fields& b) {
                // Without a pattern on one side there is nothing to compare, so two families match
                // here only if both lack one.
                if (!a.dashPattern || !b.dashPattern)
                    return a.dashPattern == b.dashPattern;
                return a.dashPattern->targetMatches(*b.dashPattern);
            }),
        // The compact form whatever the stored-form setting: a hatch holds many colours.
        Field::custom(
            kColorKey,
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                // A family whose colour yields no list leaves the key out instead of storing a
                // null.
                PlistValue color = colorToCompactPropertyList(f.color.get());
                if (!color.isNull())
                    list.set(std::string(key), std::move(color));
            },
            [](Fields& f, const PlistValue& list, std::string_view key) { f.color = readColor(list, key); },
            [](const Fields& a, const Fields& b) { return colorsAreEqual(a.color.get(), b.color.get()); }),
        Field::real(kHatchPathAngleKey, &Fields::angle)
            .asFiniteReal()
            .matchedWith([](const Fields& a, const Fields& b) {
                return compareAnglesWithTolerance(a.angle, b.angle, kStoredAngleTolerance, nullptr) == 0;
            }),
        Field::real(kLineWidthKey, &Fields::lineWidth).asLength().matchedWithin(kWidthTolerance),
        // A missing or unknown name is the table's first cap.
        Field::namedCode<&Fields::lineCapStyle>(
            kLineCapStyleKey,
            [](std::int64_t code) {
                // The false picks the stored cap names; the panel forms below pass true for the
                // localised ones. Mixing them would tie archives to a language.
                return VLDGraphicStyle::lineCapName(static_cast<unsigned>(code), false);
            },
            [](std::string_view name) -> std::int64_t {
                return VLDGraphicStyle::lineCapFromString(name, false);
            })
            .readWith([](Fields& f, const PlistValue& list, std::string_view key) {
                f.lineCapStyle = VLDGraphicStyle::lineCapFromString(list[key].stringValue(), false);
            }),
    };
    return fields;
}

VLDHatchPath::Fields VLDHatchPath::readPropertyList(const PlistValue& list) {
    Fields read;
    readStoredFields(storedFields(), list, read);
    return read;
}

Ref<const VLDHatchPath> VLDHatchPath::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDHatchPath> family = platform::make<VLDHatchPath>();
    family->fields = readPropertyList(list);
    family->keepPropertyList(list);
    return family;
}

Ref<const VLDHatchPath> VLDHatchPath::withHatchPath(const VLDHatchPath& source) {
    Ref<VLDHatchPath> family = platform::make<VLDHatchPath>();
    // Dash pattern and colour are shared with the source, not cloned; both are held as const
    // objects, and the twin's setters replace the reference instead of changing the object.
    family->fields = source.fields;
    family->keepPropertyList(source.immutablePropertyList());
    return family;
}

PlistValue VLDHatchPath::colorHatchPathDictionary() const {
    return colorToPropertyList(fields.color.get());
}

PlistValue VLDHatchPath::linewidthHatchPathNumber() const {
    return PlistValue::real(fields.lineWidth);
}

PlistValue VLDHatchPath::lineCapStyleHatchPathString() const {
    const std::optional<std::string> name =
        VLDGraphicStyle::lineCapName(static_cast<unsigned>(fields.lineCapStyle), true);
    // A code without a name gives a null value, not an empty string.
    return name ? PlistValue::string(*name) : PlistValue();
}

std::string VLDHatchPath::vldColorSpaceName() const {
    return std::string(colorSpaceDisplayNameOfColor(fields.color.get()));
}

Ref<const VLDHatchPath> VLDHatchPath::mapToColorSpace(std::string_view colorSpaceName) const {
    // The twin starts without a kept list, so the list of the final copy is built from the
    // converted colour and not taken from this family. Without a colour the result is a plain
    // copy.
    const Ref<VLDMutableHatchPath> mapped = VLDMutableHatchPath::withHatchPath(*this);
    if (fields.color)
        mapped->setColorHatchPath(
            colorFromPropertyList(colorPropertyListInColorSpace(*fields.color, colorSpaceName)));
    return withHatchPath(*mapped);
}

bool VLDHatchPath::verifyWalkHatchPath(Point offset, double angle) const {
    const Point intercepts = hatchWalkIntercepts(offset, angle);
    const double larger = std::max(std::fabs(intercepts.x), std::fabs(intercepts.y));
    // The factory family has intercepts (24, 24): at width 1 it needs 0.8 and passes, at width 31
    // it needs 24.8 and fails. An offset of zero fails for every positive width, and a width that
    // is not a number fails because the comparison is then false.
    return larger >= kWalkWidthFactor * fields.lineWidth;
}

unsigned VLDHatchPath::hashIndex() const {
    // The bins run from 0 to 15. The comparisons are strict, so ties add nothing: the factory
    // family is dashed (1), its offset 12 against 12 adds 0, 135 degrees adds 4 and its zero seed
    // 0, giving 5.
    unsigned bin = fields.dashPattern && fields.dashPattern->dash() ? 1 : 0;
    if (std::fabs(fields.offsetVector.x) > std::fabs(fields.offsetVector.y))
        bin += 2;
    if (std::fabs(fields.angle) > kHalfPi)
        bin += 4;
    if (std::fabs(fields.seedVector.x) > std::fabs(fields.seedVector.y))
        bin += 8;
    return bin;
}

bool VLDHatchPath::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    const auto* other = dynamic_cast<const VLDHatchPath*>(&target);
    // One-sided on purpose of the roles: a mutable receiver refuses a candidate that is not a
    // mutable twin, while an immutable receiver accepts either kind.
    if (!other || (isMutableTwin() && !other->isMutableTwin()))
        return false;
    return storedFieldsMatch(storedFields(), fields, other->fields);
}

bool VLDHatchPath::matchesHatchPath(const VLDHatchPath& other) const {
    const Fields& a = fields;
    const Fields& b = other.fields;
    // Differences exactly at a tolerance still match here, unlike the stored comparison of
    // vectors, which needs less than its tolerance.
    if (distanceBetweenPoints(a.seedVector, b.seedVector) > kMatchVectorTolerance ||
        distanceBetweenPoints(a.offsetVector, b.offsetVector) > kMatchVectorTolerance ||
        compareAnglesWithTolerance(a.angle, b.angle, kMatchAngleTolerance, nullptr) != 0 ||
        std::fabs(a.lineWidth - b.lineWidth) > kWidthTolerance)
        return false;
    if (!a.dashPattern || !b.dashPattern)
        return a.dashPattern == b.dashPattern;
    return a.dashPattern->matchesPattern(*b.dashPattern, true);
}

PlistValue VLDHatchPath::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), fields, list);
    return PlistValue::dictionary(std::move(list));
}

// VLDMutableHatchPath

Ref<VLDMutableHatchPath> VLDMutableHatchPath::withHatchPath(const VLDHatchPath& source) {
    Ref<VLDMutableHatchPath> family = platform::make<VLDMutableHatchPath>();
    // Only the values are copied, not the source's kept list: the setters change fields alone, so
    // a list taken over would go stale with the first change.
    family->fields = source.fields;
    return family;
}

Ref<VLDMutableHatchPath> VLDMutableHatchPath::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDMutableHatchPath> family = platform::make<VLDMutableHatchPath>();
    family->fields = readPropertyList(list);
    return family;
}

void VLDMutableHatchPath::setLinewidthHatchPathNumber(const PlistValue& number) {
    const double width = number.doubleValue();
    // Infinity or a value that is not a number leaves the width as it was.
    if (std::isfinite(width))
        fields.lineWidth = vld_stored::heldLength(width, fields.lineWidth);
}

void VLDMutableHatchPath::setLineCapStyleHatchPathString(const PlistValue& name) {
    fields.lineCapStyle = VLDGraphicStyle::lineCapFromString(name.stringValue(), true);
}

void VLDMutableHatchPath::setColorHatchPathDictionary(const PlistValue& color) {
    fields.color = colorFromPropertyList(color);
}

// Free functions

Point hatchWalkIntercepts(Point offset, double angle) {
    Point intercepts;
    const Point along{offset.x + kInterceptReach * std::cos(angle),
                      offset.y + kInterceptReach * std::sin(angle)};
    // The angle is compared as it stands, without wrapping, which is why callers must bring it
    // into [0, 2π) first.
    const bool horizontal = std::fabs(angle) <= kAngleTolerance || std::fabs(angle - kPi) <= kAngleTolerance;
    const bool vertical =
        std::fabs(angle - kHalfPi) <= kAngleTolerance || std::fabs(angle - 3 * kHalfPi) <= kAngleTolerance;
    bool found = false;
    Point meeting;
    // A horizontal line runs parallel to the x axis and has no usable crossing with it; at angle 0
    // with offset (12, 12) only y is set, to 12. The vertical case below mirrors this.
    if (!horizontal) {
        lineIntersection(&found, nullptr, &meeting, offset, along, {0, 0}, {kInterceptReach, 0});
        if (found)
            intercepts.x = meeting.x;
    }
    if (!vertical) {
        lineIntersection(&found, nullptr, &meeting, offset, along, {0, 0}, {0, kInterceptReach});
        if (found)
            intercepts.y = meeting.y;
    }
    return intercepts;
}
