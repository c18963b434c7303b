/*
 * Holds a graphic's hatch, its stored form and its edits. Reading a property list takes two steps:
 * readFamilies decides whether there are families, then readSettings fills in the other values
 * from the storedFields table, which also writes lists and compares hatches. Families are shared
 * immutable objects, so an edit goes through changedFamilies, which puts changed copies in their
 * place and leaves other hatches holding the old ones alone. Hatch angle and scale stay apart from
 * the families until drawing or export combines them, so the DXF steps need both set beforehand.
 */
#include "attributes/VLDHatch.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDGridRef.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDStoredFields.h"

#include "platform/AffineTransform.h"

#include <cmath>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// The keys are part of the stored format: renaming one loses its value from lists already saved.
// kPathsKey is read by readFamilies, apart from the table that reads the others.
constexpr std::string_view kSnapAngleKey = "SnapAngleHatch";
constexpr std::string_view kNameKey = "NameHatch";
constexpr std::string_view kOnKey = "OnHatch";
constexpr std::string_view kSeedKey = "SeedHatch";
constexpr std::string_view kHatchGridRefPositionKey = "GridRefPositionHatch";
constexpr std::string_view kAngleKey = "AngleHatchRadians";
constexpr std::string_view kScaleKey = "ScaleHatch";
constexpr std::string_view kPathsKey = "PathsHatch";
constexpr std::string_view kDoubleKey = "DoubleHatch";

// Looked up in this order; a name that matches none is Bounds.
constexpr VLDCodeName kSeedNames[] = {
    {kHatchSeedBounds, "Bounds"}, {kHatchSeedDrawing, "Drawing"}, {kHatchSeedPage, "Page"}};
constexpr VLDCodeNameTable kSeedTable(kSeedNames, kHatchSeedBounds);

constexpr double kFactoryAngle = kPi / 4;

// A scale this close to 1, or this small, draws the families as they are.
constexpr double kUnitScaleTolerance = 0.01;
constexpr double kMinimumScale = 0.002;
// Hatches whose scales and angles differ by less than these are stored once.
constexpr double kStoredScaleTolerance = 0.002;
constexpr double kAngleMatchTolerance = 0.005;
// The hatch panel's recognition of a named hatch allows less scale difference than storing does.
constexpr double kMatchScaleTolerance = 0.0002;
// A hatch angle this small needs no moving into the families before export.
constexpr double kExportAngleTolerance = 0.001;

// scaleHatchToDraw and dxfImportHatchScale share this test and must agree: the import may divide
// by the scale only where drawing multiplies by it. At 1.005 the families are used as they are, at
// 1.05 they are scaled. It also keeps a zero scale away from the division.
bool scaleDrawsAsIs(double scale) {
    return scale <= kMinimumScale || std::fabs(scale - 1) <= kUnitScaleTolerance;
}

// family with its seed and offset vectors and its dashes multiplied by factor.
void scaleFamily(VLDMutableHatchPath& family, double factor) {
    const Point seed = family.seedVectorHatchPath();
    const Point offset = family.offsetVectorHatchPath();
    // Line width and angle keep their values: a hatch at scale 2 has lines twice as far apart, not
    // twice as thick.
    family.setSeedVectorHatchPath({seed.x * factor, seed.y * factor});
    family.setOffsetVectorHatchPath({offset.x * factor, offset.y * factor});
    if (const Ref<const VLDDashPattern>& dashes = family.dashPatternHatchPath()) {
        const Ref<VLDMutableDashPattern> scaled = VLDMutableDashPattern::withDashPattern(*dashes);
        scaled->applyScale(factor);
        family.setDashPatternHatchPath(VLDDashPattern::withDashPattern(*scaled));
    }
}

// Every family changed by change, each through a mutable copy turned immutable again.
VLDHatch::Families changedFamilies(const VLDHatch::Families& families,
                                   const std::function<void(VLDMutableHatchPath&)>& change) {
    // change runs once per family, in order, and setValuesHatch counts on that to pair values with
    // families. The input is left intact, so a caller can pass its own fields.families and assign
    // the result over it.
    VLDHatch::Families changed;
    changed.reserve(families.size());
    for (const Ref<const VLDHatchPath>& family : families) {
        const Ref<VLDMutableHatchPath> copy = VLDMutableHatchPath::withHatchPath(*family);
        change(*copy);
        changed.push_back(VLDHatchPath::withHatchPath(*copy));
    }
    return changed;
}

PlistValue flagNumber(bool flag) {
    return PlistValue::integer(flag ? 1 : 0);
}

} // namespace

// VLDHatch

VLDHatch::Fields::Fields()
    : gridRefPosition(kGridRefTopLeft), angle(kFactoryAngle),
      snapAngle(VLDAngleFormat::kSnapAngle15), families{VLDHatchPath::sharedDefaultDefault()} {}

VLDHatch::VLDHatch() = default;

const Ref<const VLDHatch>& VLDHatch::sharedDefaultDefault() {
    static const Ref<const VLDHatch> shared = makeFactoryDefault<VLDHatch>();
    return shared;
}

// Callers tell nothing (no array under the key) from an empty list (an empty array). Of 300 stored
// elements the first 256 are kept, in order.
std::optional<VLDHatch::Families> VLDHatch::readFamilies(const PlistValue& list) {
    // Anything but an array under the key describes no family list: the key counts as missing.
    const PlistValue stored = list[kPathsKey];
    const PlistArray* elements = stored.asArray();
    if (!elements)
        return std::nullopt;
    Families families;
    const std::size_t count = std::min(elements->size(), kMaxFamilies);
    for (std::size_t i = 0; i < count; ++i) {
        const PlistValue& family = (*elements)[i];
        // An element that is not a dictionary describes nothing; it reads as a family of zero values.
        families.push_back(VLDHatchPath::withImmutablePropertyList(
            family.isDictionary() ? family : PlistValue::dictionary()));
    }
    return families;
}

// One table serves reading, writing and matching, so a setting missing here is neither saved nor
// compared. The entry for the families has a null reader because readFamilies has already supplied
// them when the table is applied.
std::span<const VLDStoredField<VLDHatch::Fields>> VLDHatch::storedFields() {
    using Field = VLDStoredField<Fields>;
    // The families are read before the other keys, which a list without families does not reach.
    static constexpr Field fields[] = {
        Field::namedCode<&Fields::snapAngle>(
            kSnapAngleKey,
            [](std::int64_t code) { return VLDAngleFormat::snapAngleName(static_cast<std::int32_t>(code)); },
            [](std::string_view name) -> std::int64_t { return VLDAngleFormat::snapAngleFromName(name); })
            .notCompared(),
        Field::optionalText<&Fields::name>(kNameKey),
        Field::flag(kOnKey, &Fields::on),
        Field::code<&Fields::seed>(kSeedKey, kSeedTable),
        Field::code<&Fields::gridRefPosition>(kHatchGridRefPositionKey, kGridRefPositionTable),
        Field::real(kAngleKey, &Fields::angle)
            .asFiniteReal()
            .matchedWith([](const Fields& a, const Fields& b) {
                return compareAnglesWithTolerance(a.angle, b.angle, kAngleMatchTolerance, nullptr) == 0;
            }),
        Field::real(kScaleKey, &Fields::scale).asLength().matchedWithin(kStoredScaleTolerance),
        Field::custom(
            kPathsKey,
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                if (f.families.empty())
                    return;
                PlistArray families;
                for (const Ref<const VLDHatchPath>& family : f.families)
                    families.push_back(family->immutablePropertyList());
                list.set(std::string(key), PlistValue::array(std::move(families)));
            },
            nullptr,
            [](const Fields& a, const Fields& b) {
                // Order counts: the same families in another order make a different hatch, since
                // they are drawn in list order.
                if (a.families.size() != b.families.size())
                    return false;
                for (std::size_t i = 0; i < a.families.size(); ++i) {
                    if (!a.families[i]->targetMatches(*b.families[i]))
                        return false;
                }
                return true;
            }),
        Field::flag(kDoubleKey, &Fields::doubled),
    };
    return fields;
}

void VLDHatch::readSettings(const PlistValue& list) {
    readStoredFields(storedFields(), list, fields);
}

Ref<const VLDHatch> VLDHatch::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDHatch> hatch = platform::make<VLDHatch>();
    // Without families the list describes the factory hatch whatever else it holds; an empty family list
    // describes a hatch that draws nothing.
    if (std::optional<Families> families = readFamilies(list)) {
        hatch->fields.families = std::move(*families);
        // For an empty family list the other values stay at their factory settings, so such a
        // hatch is off whatever the list says.
        if (!hatch->fields.families.empty())
            hatch->readSettings(list);
    }
    hatch->keepPropertyList(list);
    return hatch;
}

// Later setter calls on a mutable source do not reach the new hatch: they replace values in the
// source's own fields, and the shared families are immutable.
Ref<const VLDHatch> VLDHatch::withHatch(const VLDHatch& source) {
    Ref<VLDHatch> hatch = platform::make<VLDHatch>();
    hatch->fields = source.fields;
    hatch->keepPropertyListOf(source);
    return hatch;
}

PlistValue VLDHatch::onHatchNumber() const {
    return flagNumber(fields.on);
}

PlistValue VLDHatch::doubleHatchNumber() const {
    return flagNumber(fields.doubled);
}

PlistValue VLDHatch::scaleHatchNumber() const {
    return PlistValue::real(fields.scale);
}

PlistValue VLDHatch::angleHatchNumber() const {
    return PlistValue::real(fields.angle);
}

std::string VLDHatch::seedHatchName() const {
    return seedHatchName(fields.seed, true).value_or(std::string());
}

std::string VLDHatch::gridRefPositionHatchName() const {
    return VLDGridRef::nameFromGridRefPosition(fields.gridRefPosition, true).value_or(std::string());
}

std::vector<PlistValue> VLDHatch::valuesHatch(const FamilyGetter& getter) const {
    std::vector<PlistValue> values;
    values.reserve(fields.families.size());
    for (const Ref<const VLDHatchPath>& family : fields.families)
        values.push_back(getter(*family));
    return values;
}

std::vector<PlistValue> VLDHatch::capStylesHatch() const {
    return valuesHatch([](const VLDHatchPath& family) { return family.lineCapStyleHatchPathString(); });
}

std::vector<PlistValue> VLDHatch::widthsHatch() const {
    return valuesHatch([](const VLDHatchPath& family) { return family.linewidthHatchPathNumber(); });
}

std::vector<PlistValue> VLDHatch::lineColorsHatch() const {
    return valuesHatch([](const VLDHatchPath& family) { return family.colorHatchPathDictionary(); });
}

// Neither the stored families nor the scale change, so a second call does not enlarge them
// further. The hatch angle is not applied here; hatchFamilyWalk adds it.
VLDHatch::Families VLDHatch::scaleHatchToDraw() const {
    const double scale = fields.scale;
    if (scaleDrawsAsIs(scale) || fields.families.empty())
        return fields.families;
    return changedFamilies(fields.families,
                           [scale](VLDMutableHatchPath& family) { scaleFamily(family, scale); });
}

std::optional<std::string> VLDHatch::vldColorSpaceName() const {
    std::optional<std::string> common;
    for (const Ref<const VLDHatchPath>& family : fields.families) {
        std::string name = family->vldColorSpaceName();
        if (!common)
            common = std::move(name);
        else if (*common != name)
            return std::string(kVariousTitle);
    }
    return common;
}

Ref<const VLDHatch> VLDHatch::mapToColorSpace(std::string_view colorSpaceName) const {
    Families mapped;
    bool changed = false;
    for (const Ref<const VLDHatchPath>& family : fields.families) {
        // A family gives its space as a display title while the caller passes the space's own
        // name, hence the conversion. A title that converts to nothing counts as another space,
        // and the family is mapped.
        const std::optional<std::string_view> familySpace =
            colorSpaceNameFromDisplayName(family->vldColorSpaceName());
        if (familySpace && *familySpace == colorSpaceName) {
            mapped.push_back(family);
        } else {
            mapped.push_back(family->mapToColorSpace(colorSpaceName));
            changed = true;
        }
    }
    if (!changed)
        return Ref<const VLDHatch>::retaining(this);
    // Going through the mutable twin leaves the kept property list behind. That list still
    // describes the old colours, and calling withHatch directly on this hatch would carry it over.
    const Ref<VLDMutableHatch> copy = VLDMutableHatch::withHatch(*this);
    copy->setPathsHatch(std::move(mapped));
    return withHatch(*copy);
}

// Scale is judged more strictly than in targetMatches: 1 and 1.001 count as the same scale for
// storing but not here. Name and snap angle are left out.
bool VLDHatch::matchesHatch(const VLDHatch& other) const {
    const Fields& a = fields;
    const Fields& b = other.fields;
    if (a.on != b.on || a.seed != b.seed || a.gridRefPosition != b.gridRefPosition ||
        a.doubled != b.doubled || std::fabs(a.scale - b.scale) > kMatchScaleTolerance ||
        compareAnglesWithTolerance(a.angle, b.angle, kAngleMatchTolerance, nullptr) != 0 ||
        a.families.size() != b.families.size())
        return false;
    for (std::size_t i = 0; i < a.families.size(); ++i) {
        if (!a.families[i]->matchesHatchPath(*b.families[i]))
            return false;
    }
    return true;
}

// Bins run from 0 to 15: three families, the first one dashed with offset (5, 0), give 3 + 4 + 8 =
// 15. Scale, angle and the on flag take no part, so hatches differing in those share a bin and
// targetMatches has to tell them apart.
unsigned VLDHatch::hashIndex() const {
    const std::size_t count = fields.families.size();
    unsigned bin = (count > 1 ? 1 : 0) + (count > 2 ? 2 : 0);
    if (count > 0) {
        const VLDHatchPath& first = *fields.families.front();
        const Point offset = first.offsetVectorHatchPath();
        if (std::fabs(offset.x) > std::fabs(offset.y))
            bin += 4;
        if (first.dashPatternHatchPath() && first.dashPatternHatchPath()->dash())
            bin += 8;
    }
    return bin;
}

bool VLDHatch::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    const auto* other = dynamic_cast<const VLDHatch*>(&target);
    // The test is one-sided: a mutable hatch does not match an immutable target, while an
    // immutable hatch may match a mutable one with equal values.
    if (!other || (isMutableTwin() && !other->isMutableTwin()))
        return false;
    return storedFieldsMatch(storedFields(), fields, other->fields);
}

PlistValue VLDHatch::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), fields, list);
    return PlistValue::dictionary(std::move(list));
}

std::optional<std::string> VLDHatch::seedHatchName(std::int32_t code, bool localize) {
    return kSeedTable.name(code, localize);
}

std::int32_t VLDHatch::seedHatchFromString(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kSeedTable.fromString(name, localize));
}

const std::vector<std::string>& VLDHatch::seedHatchNameStrings() {
    static const std::vector<std::string> names = kSeedTable.localizedNames();
    return names;
}

// A null list is ignored. With no families in it, the list reads back as the factory hatch, which
// is off too, so the meaning survives the round trip.
void VLDHatch::fillNullHatchPropertyList(PlistDictionary* list) {
    if (list)
        list->set(platform::PlistKey::constant(kOnKey), yesNoPropertyValue(false));
}

// VLDMutableHatch

Ref<VLDMutableHatch> VLDMutableHatch::withHatch(const VLDHatch& source) {
    Ref<VLDMutableHatch> hatch = platform::make<VLDMutableHatch>();
    hatch->fields = source.fields;
    return hatch;
}

// Missing and empty families both give the factory hatch here. The list itself is not kept, as the
// first setter call would put it out of date.
Ref<VLDMutableHatch> VLDMutableHatch::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDMutableHatch> hatch = platform::make<VLDMutableHatch>();
    std::optional<Families> families = readFamilies(list);
    if (families && !families->empty()) {
        hatch->fields.families = std::move(*families);
        hatch->readSettings(list);
    }
    return hatch;
}

void VLDMutableHatch::setOnHatchNumber(const PlistValue& number) {
    fields.on = number.integerValue() != 0;
}

void VLDMutableHatch::setDoubleHatchNumber(const PlistValue& number) {
    fields.doubled = number.integerValue() != 0;
}

void VLDMutableHatch::setScaleHatchNumber(const PlistValue& number) {
    const double scale = number.doubleValue();
    if (std::isfinite(scale))
        setScaleHatch(scale);
}

void VLDMutableHatch::setAngleHatchNumber(const PlistValue& number) {
    const double angle = number.doubleValue();
    if (std::isfinite(angle))
        setAngleHatch(angle);
}

void VLDMutableHatch::setSeedHatchWithName(std::string_view localizedName) {
    fields.seed = seedHatchFromString(localizedName, true);
}

void VLDMutableHatch::setGridRefPositionHatchWithName(std::string_view localizedName) {
    fields.gridRefPosition = VLDGridRef::gridRefPositionFromName(localizedName, true);
}

// A null still uses up its place. With four families and the values 2, null, 5, the first family
// gets 2, the second stays as it is, and the third and fourth both get 5. If the last value is
// null, the families beyond the list stay unchanged too.
void VLDMutableHatch::setValuesHatch(const std::vector<PlistValue>& values, const FamilySetter& setter) {
    if (values.empty() || fields.families.empty())
        return;
    std::size_t index = 0;
    fields.families = changedFamilies(fields.families, [&](VLDMutableHatchPath& family) {
        // The last value serves every family beyond the list.
        const PlistValue& value = values[std::min(index++, values.size() - 1)];
        if (!value.isNull())
            setter(family, value);
    });
}

void VLDMutableHatch::setCapStylesHatch(const std::vector<PlistValue>& names) {
    setValuesHatch(names, [](VLDMutableHatchPath& family, const PlistValue& name) {
        family.setLineCapStyleHatchPathString(name);
    });
}

void VLDMutableHatch::setWidthsHatch(const std::vector<PlistValue>& widths) {
    setValuesHatch(widths, [](VLDMutableHatchPath& family, const PlistValue& width) {
        family.setLinewidthHatchPathNumber(width);
    });
}

void VLDMutableHatch::setLineColorsHatch(const std::vector<PlistValue>& colors) {
    setValuesHatch(colors, [](VLDMutableHatchPath& family, const PlistValue& color) {
        family.setColorHatchPathDictionary(color);
    });
}

// Unlike setAngleHatch, this wraps the sum: 7π/4 turned by π/2 is stored as π/4, not 9π/4.
void VLDMutableHatch::rollForDouble(double radians) {
    fields.angle = normalizedAngle(fields.angle + radians);
}

// Every factor is applied, without the tolerance of scaleHatchToDraw. It multiplies with the hatch
// scale when drawn: applyScale(2) on a hatch of scale 3 makes the spacing six times that of the
// original families.
void VLDMutableHatch::applyScale(double factor) {
    if (fields.families.empty())
        return;
    fields.families = changedFamilies(fields.families,
                                      [factor](VLDMutableHatchPath& family) { scaleFamily(family, factor); });
}

// The drawn result stays the same, because the families now store the sum that hatchFamilyWalk
// would have formed: with a hatch angle of π/4, a family at π/2 becomes 3π/4. An angle within the
// tolerance keeps its small value.
void VLDMutableHatch::normalizeAngleForExport() {
    const double angle = fields.angle;
    if (std::fabs(angle) <= kExportAngleTolerance)
        return;
    // Drawing turns the families' vectors by the hatch angle too: they take the turn with their angles.
    const platform::AffineTransform turn = platform::AffineTransform::rotationByRadians(angle);
    fields.families = changedFamilies(fields.families, [angle, &turn](VLDMutableHatchPath& family) {
        family.setAngleHatchPath(normalizedAngle(family.angleHatchPath() + angle));
        family.setSeedVectorHatchPath(turn.transformPoint(family.seedVectorHatchPath()));
        family.setOffsetVectorHatchPath(turn.transformPoint(family.offsetVectorHatchPath()));
    });
    // Left in place, the angle would turn the families a second time when drawn.
    fields.angle = 0;
}

// Changes the caller's families in place, not those this hatch holds. At scale 4 an offset of (0,
// 8) becomes (0, 2), which scaleHatchToDraw multiplies back to (0, 8).
void VLDMutableHatch::dxfImportHatchScale(const std::vector<Ref<VLDMutableHatchPath>>& families) const {
    if (scaleDrawsAsIs(fields.scale) || families.empty())
        return;
    for (const Ref<VLDMutableHatchPath>& family : families)
        scaleFamily(*family, 1 / fields.scale);
}

// Turns the vectors and leaves the families' own angles alone. It is the inverse of the turn in
// hatchFamilyWalk; if the hatch angle were still at its factory value, the vectors would be turned
// back by 45 degrees whatever the pattern says.
void VLDMutableHatch::dxfImportTransformVectors(const std::vector<Ref<VLDMutableHatchPath>>& families) const {
    if (families.empty())
        return;
    platform::AffineTransform unturn;
    unturn.rotateByRadians(-fields.angle);
    for (const Ref<VLDMutableHatchPath>& family : families) {
        family->setSeedVectorHatchPath(unturn.transformPoint(family->seedVectorHatchPath()));
        family->setOffsetVectorHatchPath(unturn.transformPoint(family->offsetVectorHatchPath()));
    }
}

// A second call restores the first position. Positions other than the four corners keep their
// code.
void VLDMutableHatch::dxfYFlipFixRefPoint() {
    switch (fields.gridRefPosition) {
    case kGridRefTopLeft:
        fields.gridRefPosition = kGridRefBottomLeft;
        break;
    case kGridRefBottomLeft:
        fields.gridRefPosition = kGridRefTopLeft;
        break;
    case kGridRefTopRight:
        fields.gridRefPosition = kGridRefBottomRight;
        break;
    case kGridRefBottomRight:
        fields.gridRefPosition = kGridRefTopRight;
        break;
    default:
        break;
    }
}

// Chooses the point within the seed rect; which rect that is stays with the seed code, which is
// not changed here.
void VLDMutableHatch::setSeedRefWithRefPoint(Point point, const platform::Rect& rect) {
    const std::int32_t corner = gridRefCornerNearPoint(point, rect);
    fields.gridRefPosition = corner == kGridRefUserDefined ? kGridRefBottomLeft : corner;
}

// Free functions

VLDDefaultValueSlot<VLDHatch>& defaultHatchSlot() {
    static VLDDefaultValueSlot<VLDHatch> slot(kHatchDefaultsKey);
    return slot;
}

Ref<const VLDHatch> defaultHatch() {
    return defaultHatchSlot().value();
}
