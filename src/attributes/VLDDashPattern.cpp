/*
 * Reads, writes, compares and edits dash patterns, keeping the phase as a fraction of the total
 * length. A property list passes through the storedFields() table into Fields, which accepts an
 * older form as well; writing uses the current form alone. Matching, hashing and the SVG text work
 * from the same Fields. The mutable twin changes them, and its phase methods divide by the current
 * total, so lengths have to be set before a phase given as a length. Lengths beyond the count in
 * use are kept aside and take no part in totals or storage.
 */
#include "attributes/VLDDashPattern.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDTransMorphMethod.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kDashOnKey = "DashOn";
constexpr std::string_view kDashPhaseFractionKey = "DashPhaseFraction";
constexpr std::string_view kColorSpaceKey = "ColorSpace";
constexpr std::string_view kUseColorSpaceKey = "UseColorSpace";
constexpr std::string_view kDashSequenceKey = "DashSequence";
constexpr std::string_view kDashNameKey = "DashName";
// The older form, read only.
constexpr std::string_view kDashDotOnKey = "DashDotOn";
constexpr std::string_view kDashLengthKey = "DashLength";
constexpr std::string_view kDashSpaceKey = "DashSpace";
constexpr std::string_view kDotLengthKey = "DotLength";
constexpr std::string_view kIndependentSpaceKey = "IndependentSpace";
constexpr std::string_view kIndependentSpaceLengthKey = "IndependentSpaceLength";
constexpr std::string_view kDashPhaseKey = "DashPhase";

constexpr std::string_view kBuiltInNames[] = {"Long",       "Dash Dot",    "Dash Space", "Short Space",
                                              "Long Space", "Space Space", "Short"};

// A phase smaller than this is no phase: it is neither written nor hashed apart.
constexpr double kPhaseTolerance = 0.001;
// Stored values that differ by less than these are stored once; shown patterns within the looser
// tolerance are recognised as the same named pattern.
constexpr double kStoredLengthTolerance = 0.005;
constexpr double kMatchLengthTolerance = 0.01;
// A total below this has no usable fraction to turn a phase length (or an older percentage phase) into.
constexpr double kMinimumTotalLength = 0.001;
// A length shorter than this makes the pattern draw solid: it could never show as a dash or a gap.
constexpr double kSolidLengthTolerance = 0.001;
// A phase length below this sets no phase.
constexpr double kMinimumPhaseLength = 0.01;

double realValue(const PlistValue& value) {
    const double number = value.doubleValue();
    return std::isfinite(number) ? number : 0;
}

bool lengthsWithin(const std::vector<double>& a, const std::vector<double>& b, double tolerance) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::fabs(a[i] - b[i]) > tolerance)
            return false;
    }
    return true;
}

double sumOfLengths(const std::vector<double>& lengths) {
    double total = 0;
    for (double length : lengths)
        total += length;
    return total;
}

} // namespace

// VLDDashPattern

const Ref<const VLDDashPattern>& VLDDashPattern::sharedDefaultDefault() {
    static const Ref<const VLDDashPattern> shared = makeFactoryDefault<VLDDashPattern>();
    return shared;
}

const Ref<const Color>& VLDDashPattern::fallbackSecondColor() {
    static const Ref<const Color> color = Color::calibratedRGB(0.4, 0.4, 0.4, 0.7);
    return color;
}

Ref<const VLDDashPattern> VLDDashPattern::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDDashPattern> pattern = platform::make<VLDDashPattern>();
    // A list in the older form is replaced by the current form, so that it is saved that way.
    if (pattern->readPropertyList(list))
        pattern->keepPropertyList(list);
    return pattern;
}

Ref<const VLDDashPattern> VLDDashPattern::withDashPattern(const VLDDashPattern& source) {
    Ref<VLDDashPattern> pattern = platform::make<VLDDashPattern>();
    pattern->fields = source.fields;
    pattern->keepPropertyListOf(source);
    return pattern;
}

std::span<const VLDStoredField<VLDDashPattern::Fields>> VLDDashPattern::storedFields() {
    using Field = VLDStoredField<Fields>;
    static constexpr auto dashed = [](const Fields& f) { return f.dash && !f.lengths.empty(); };
    static constexpr Field fields[] = {
        Field::flag(kDashOnKey, &Fields::dash),
        // The older form keeps its phase as a percentage of the dash; the sequence reads it.
        Field::real(kDashPhaseFractionKey, &Fields::phase)
            .writtenWhen([](const Fields& f) { return std::fabs(f.phase) > kPhaseTolerance; })
            .matchedWithin(kPhaseTolerance)
            .readWith([](Fields& f, const PlistValue& list, std::string_view key) {
                if (!list[kDashSequenceKey].isNull()) {
                    readReal(list, key, &f.phase);
                    f.phase = vld_stored::heldNumber(f.phase, 0, vld_stored::kMinStoredReal,
                                                     vld_stored::kMaxStoredCoordinate);
                }
            }),
        // The compact form whatever the stored-form setting: older readers of dashes expect it. Read with
        // its flag, which it needs.
        Field::custom(
            kColorSpaceKey,
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                // The colour can be null here, as setUseColorSpaceDash(true) does not need one.
                // Then the flag alone is written and the pattern reads back with the fallback
                // grey.
                if (dashed(f) && f.useSecondColor && f.secondColor)
                    list.set(std::string(key), colorToCompactPropertyList(f.secondColor.get()));
            },
            nullptr,
            [](const Fields& a, const Fields& b) {
                return !a.useSecondColor || colorsAreEqual(a.secondColor.get(), b.secondColor.get());
            }),
        Field::flag(kUseColorSpaceKey, &Fields::useSecondColor)
            .writtenWhen([](const Fields& f) { return dashed(f) && f.useSecondColor; })
            .readWith([](Fields& f, const PlistValue& list, std::string_view key) {
                readYesNo(list, key, &f.useSecondColor);
                if (f.useSecondColor) {
                    f.secondColor = readColor(list, kColorSpaceKey);
                    if (!f.secondColor)
                        f.secondColor = fallbackSecondColor();
                }
            }),
        Field::custom(
            kDashSequenceKey,
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                if (!dashed(f))
                    return;
                PlistArray lengths;
                for (double length : f.lengths)
                    lengths.push_back(realPropertyValue(length));
                list.set(std::string(key), PlistValue::array(std::move(lengths)));
            },
            [](Fields& f, const PlistValue& list, std::string_view key) {
                const PlistValue sequence = list[key];
                if (!sequence.isNull()) {
                    // A sequence that is not an array holds no lengths.
                    const PlistArray* lengths = sequence.asArray();
                    const std::size_t count = lengths ? std::min(lengths->size(), kMaxDashLengths) : 0;
                    // Appends, so f must come in without lengths, as a newly made pattern does. An
                    // array of 5000 entries yields the first 1024.
                    for (std::size_t i = 0; i < count; ++i)
                        f.lengths.push_back(vld_stored::heldLength(realValue((*lengths)[i]), 0));
                    return;
                }
                if (!f.dash)
                    return;
                double dashLength = 0, space = 0;
                readReal(list, kDashLengthKey, &dashLength);
                readReal(list, kDashSpaceKey, &space);
                f.lengths = heldLengths({dashLength, space});
                bool dotOn = false, independentSpace = false;
                readYesNo(list, kDashDotOnKey, &dotOn);
                readYesNo(list, kIndependentSpaceKey, &independentSpace);
                // A dot needs its own length and a space after it; without either the pattern stays
                // dash-space.
                const PlistValue dot = list[kDotLengthKey];
                // An independent space belongs to the dot alone; without it, or without its
                // length, the dot is followed by the dash's space.
                PlistValue dotSpace =
                    independentSpace ? list[kIndependentSpaceLengthKey] : list[kDashSpaceKey];
                if (dotSpace.isNull())
                    dotSpace = list[kDashSpaceKey];
                // Dash 6, space 2 and dot 2 give {6, 2, 2, 2}; with an independent space of 5 the
                // result is {6, 2, 2, 5}.
                if (dotOn && !dot.isNull() && !dotSpace.isNull())
                    f.lengths.insert(f.lengths.end(), {vld_stored::heldLength(realValue(dot), 0),
                                                       vld_stored::heldLength(realValue(dotSpace), 0)});
                double percent = 0;
                readReal(list, kDashPhaseKey, &percent);
                // Summed after the dot has been added, because the phase is a fraction of the
                // whole pattern. For {6, 2, 2, 2} and a percentage of 50, the phase length is 50 ×
                // 0.01 × 6 = 3, and 3 / 12 gives 0.25.
                const double total = sumOfLengths(f.lengths);
                const double phase = total > kMinimumTotalLength ? percent * 0.01 * dashLength / total : 0;
                f.phase = vld_stored::heldNumber(phase, 0, vld_stored::kMinStoredReal,
                                                 vld_stored::kMaxStoredCoordinate);
            },
            [](const Fields& a, const Fields& b) {
                return lengthsWithin(a.lengths, b.lengths, kStoredLengthTolerance);
            }),
        Field::custom(
            kDashNameKey,
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                // f.name holds the shown name; the list gets the built-in spelling, so that a
                // reader in another language can show its own translation.
                if (f.name)
                    list.set(std::string(key), PlistValue::string(dashNamedListName(*f.name)));
            },
            [](Fields& f, const PlistValue& list, std::string_view key) {
                const PlistValue name = list[key];
                if (name.isString())
                    f.name = localizedAppString(name.stringValue());
            },
            [](const Fields& a, const Fields& b) { return a.name == b.name; }),
    };
    return fields;
}

// The result says whether a sequence was present. A pattern that does not dash is written without
// one, so its list gives false and is not kept as the cache, and lengths it had while switched off
// are not restored.
bool VLDDashPattern::readPropertyList(const PlistValue& list) {
    readStoredFields(storedFields(), list, fields);
    return !list[kDashSequenceKey].isNull();
}

std::vector<double> VLDDashPattern::storedDashLengths() const {
    std::vector<double> stored = fields.lengths;
    stored.insert(stored.end(), fields.beyondCount.begin(), fields.beyondCount.end());
    return stored;
}

// {4, 2, 1, 2} with a count of 2 leaves {4, 2} in use and {1, 2} aside; setCountDash(4) joins them
// again. A count of -1 becomes 0, one of 9 becomes 4.
void VLDMutableDashPattern::setStoredDashLengths(std::vector<double> lengths, std::int64_t count) {
    lengths = heldLengths(std::move(lengths));
    const auto inUse = static_cast<std::ptrdiff_t>(
        std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(lengths.size())));
    // The tail has to be saved before resize cuts it off.
    fields.beyondCount.assign(lengths.begin() + inUse, lengths.end());
    lengths.resize(static_cast<std::size_t>(inUse));
    fields.lengths = std::move(lengths);
}

double VLDDashPattern::totalDashLength() const {
    return sumOfLengths(fields.lengths);
}

bool VLDDashPattern::drawsSolid() const {
    if (!fields.dash || fields.lengths.empty())
        return true;
    return std::any_of(fields.lengths.begin(), fields.lengths.end(),
                       [](double length) { return std::fabs(length) < kSolidLengthTolerance; });
}

std::optional<std::string> VLDDashPattern::svgDashes() const {
    if (!fields.dash)
        return std::nullopt;
    const std::int32_t precision = numberStringPrecision();
    std::string text = "stroke-dasharray:";
    for (std::size_t i = 0; i < fields.lengths.size(); ++i) {
        if (i > 0)
            text += ',';
        text += decimalStringWithPrecision(precision, fields.lengths[i]);
    }
    // The offset is a length: {4, 2} with a phase of 0.25 gives 0.25 × 6 = 1.5.
    if (std::fabs(fields.phase) > kPhaseTolerance) {
        const double total = totalDashLength();
        const double offset = total > kMinimumTotalLength ? fields.phase * total : 0;
        text += ";stroke-dashoffset:" + decimalStringWithPrecision(precision, offset);
    }
    return text;
}

// Looser than targetMatches: lengths of 4 and 4.008 are the same pattern here, yet are stored
// apart. The colours are compared only once both flags are known to be equal.
bool VLDDashPattern::matchesPattern(const VLDDashPattern& other, bool includePhase) const {
    const Fields& a = fields;
    const Fields& b = other.fields;
    if (a.dash != b.dash || a.useSecondColor != b.useSecondColor)
        return false;
    if (a.useSecondColor && !colorsAreEqual(a.secondColor.get(), b.secondColor.get()))
        return false;
    if (includePhase && std::fabs(a.phase - b.phase) > kPhaseTolerance)
        return false;
    return lengthsWithin(a.lengths, b.lengths, kMatchLengthTolerance);
}

// For example, {6, 2, 2, 2} with phase 0.25 and a name gives 1 + 2 + 4 + 8 = 15. The size test
// also guards the two indexed reads. Anything tested here must also be compared by targetMatches,
// or equal patterns could land in different bins.
unsigned VLDDashPattern::hashIndex() const {
    unsigned bin = fields.phase > 0 ? 1 : 0;
    if (fields.lengths.size() >= 3) {
        bin += 2;
        if (fields.lengths[0] > fields.lengths[1])
            bin += 4;
    }
    if (fields.name)
        bin += 8;
    return bin;
}

bool VLDDashPattern::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    // The cast accepts the mutable twin too, so here the values decide and not the class.
    const auto* other = dynamic_cast<const VLDDashPattern*>(&target);
    if (!other)
        return false;
    return storedFieldsMatch(storedFields(), fields, other->fields);
}

PlistValue VLDDashPattern::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), fields, list);
    return PlistValue::dictionary(std::move(list));
}

// Localising runs one way, so the built-in names are translated and compared in turn. A name of
// the user's own that equals a translation is stored as the built-in one.
std::string VLDDashPattern::dashNamedListName(std::string_view shownName) {
    for (std::string_view name : kBuiltInNames) {
        if (localizedAppString(name) == shownName)
            return std::string(name);
    }
    return std::string(shownName);
}

// VLDMutableDashPattern

Ref<VLDMutableDashPattern> VLDMutableDashPattern::withDashPattern(const VLDDashPattern& source) {
    Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
    // Brings the lengths beyond the count along. The cached list stays behind, since the first
    // edit would make it wrong.
    pattern->fields = source.fields;
    return pattern;
}

Ref<VLDMutableDashPattern> VLDMutableDashPattern::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
    pattern->readPropertyList(list);
    return pattern;
}

void VLDMutableDashPattern::setPhaseDashWithLength(double length) {
    // Cleared first, so that a length near 0, one that is no number, or a pattern without a usable
    // total leaves no phase. For {4, 2} a length of 9 gives 9 / 6 = 1.5, reduced to 0.5; fmod
    // keeps the sign, so -1.5 gives -0.25.
    fields.phase = 0;
    const double total = totalDashLength();
    if (std::fabs(length) > kMinimumPhaseLength && fields.dash && !fields.lengths.empty() &&
        total > kMinimumTotalLength)
        fields.phase = std::fmod(length / total, 1.0);
}

// For {4, 2} phase 0 becomes 4 / 6, about 0.667; a phase of 0.5 goes past the end and wraps to
// about 0.167. It steps on from the current phase, so a second call adds the first length again.
void VLDMutableDashPattern::setToSpaceFirstPhase() {
    const double total = totalDashLength();
    if (fields.dash && !fields.lengths.empty() && total > kMinimumTotalLength)
        fields.phase = std::fmod(fields.phase + fields.lengths[0] / total, 1.0);
}

// With factor 2, {4, 2} at phase 0.25 becomes {8, 4} and the phase length grows from 1.5 to 3. A
// product that is no number keeps the old length.
void VLDMutableDashPattern::applyScale(double factor) {
    if (!fields.dash)
        return;
    for (double& length : fields.lengths)
        length = vld_stored::heldLength(length * factor, length);
    // The spare lengths are scaled too, or a later raised count would bring them back in the old
    // size.
    for (double& length : fields.beyondCount)
        length = vld_stored::heldLength(length * factor, length);
}

// The tests come before any change, so false means the pattern is as it was. True says that the
// lengths went through the scaling, even if they came out equal.
bool VLDMutableDashPattern::applyMorphMethod(const VLDTransMorphMethod& method) {
    if (!fields.dash || fields.lengths.empty() || !method.scaleDashesMorphMethod())
        return false;
    for (double& length : fields.lengths)
        length = vld_stored::heldLength(method.scaledAttributeLength(length), length);
    // The phase is a fraction of the pattern's length, so it follows the lengths by itself.
    return true;
}

void VLDMutableDashPattern::loadDashPatternFromBezier(const platform::BezierPath& path) {
    const std::vector<double>& lengths = path.lineDash();
    // An empty dash on the path clears the lengths, the spare lengths and the name, but leaves the
    // second colour and its flag for when dashing is turned on again.
    if (lengths.empty()) {
        fields.dash = false;
        fields.phase = 0;
        fields.lengths.clear();
        fields.beyondCount.clear();
        fields.name.reset();
        return;
    }
    fields.dash = true;
    // Has to precede the phase, which needs the new total: a path phase of 3 with {4, 2} is stored
    // as 3 / 6 = 0.5.
    setPatternDash(lengths);
    const double total = totalDashLength();
    // A total too small to divide by leaves the phase length as it is.
    setPhaseDash(total > kMinimumTotalLength ? path.lineDashPhase() / total : path.lineDashPhase());
}
