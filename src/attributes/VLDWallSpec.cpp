/*
 * Holds how a wall is drawn and joined, and turns it into stored lists and back. The fields fall
 * into two tables: one for what the walls of a spec share, which also decides whether two specs
 * match, and one for what belongs to a single use, such as meeting points and end corners. The
 * mated flags and end corners stand in both. New specs copy the default in the slot and then drop
 * its joins, since a new wall meets no other yet. Changes made through setSettings are held to the
 * ranges in the shared table, the same ones that stored numbers are read with.
 */
#include "attributes/VLDWallSpec.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"

#include <cmath>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Stored and display names in the order a text is matched against them: the first code whose name
// equals the text wins, so the many "Miter" display names read back as the folded corner.
constexpr VLDCodeName kCornerStoredNames[] = {
    {kWallCornerOpen, "Open"},
    {kWallCornerClosed, "Closed"},
    {kWallCornerHalfBack, "Half Back"},
    {kWallCornerHalfForward, "Half Forward"},
    {kWallCornerFolded, "Folded"},
    {kWallCornerJoinedRelief, "Joined Relief"},
    {kWallCornerJointRelief, "Joint Relief"},
    {kWallCornerJoinedBevel, "Joined Bevel"},
    {kWallCornerJoinedMiter, "Joined Miter"},
    {kWallCornerJoinedRound, "Joined Round"},
    {kWallCornerRound, "Round"},
    {kWallCornerOpenArrow, "Open Arrow"},
    {kWallCornerSweptArrow, "Swept Arrow"},
    {kWallCornerDotArrow, "Dot Arrow"},
};
// Reading a display name back can lose the code: Joined Round shows as "Miter", and "Miter" reads
// as the folded corner. Storage therefore uses the stored names, which differ for every code.
constexpr VLDCodeName kCornerDisplayNames[] = {
    {kWallCornerOpen, "Open"},          {kWallCornerClosed, "Butt"},       {kWallCornerHalfBack, "Relief"},
    {kWallCornerHalfForward, "Extend"}, {kWallCornerFolded, "Miter"},      {kWallCornerJoinedRelief, "Miter"},
    {kWallCornerJointRelief, "Miter"},  {kWallCornerJoinedBevel, "Miter"}, {kWallCornerJoinedMiter, "Miter"},
    {kWallCornerJoinedRound, "Miter"},  {kWallCornerRound, "Round"},       {kWallCornerOpenArrow, "Miter"},
    {kWallCornerSweptArrow, "Miter"},   {kWallCornerDotArrow, "Miter"},
};
// In both modes a text that matches no name reads as the open corner.
constexpr VLDCodeNameTable kCornerStoredTable(kCornerStoredNames, kWallCornerOpen);
constexpr VLDCodeNameTable kCornerDisplayTable(kCornerDisplayNames, kWallCornerOpen);
// An older name of the folded corner, accepted in either mode.
constexpr std::string_view kFoldedCornerAlias = "Bevel";

constexpr VLDCodeName kWallJoinNames[] = {
    {kWallJoinBevel, "Bevel"}, {kWallJoinRound, "Round"}, {kWallJoinMiter, "Miter"}};
// "Bevel" is a join in its own right here and also the fallback, whereas among the corners the
// same word is an alias for the folded one.
constexpr VLDCodeNameTable kWallJoinTable(kWallJoinNames, kWallJoinBevel);
constexpr VLDCodeName kWallDimensionNames[] = {
    {kWallDimensionCenter, "Center"}, {kWallDimensionOutside, "Outside"}, {kWallDimensionInside, "Inside"}};
constexpr VLDCodeNameTable kWallDimensionTable(kWallDimensionNames, kWallDimensionCenter);

using WallSettings = VLDWallSpec::Settings;

// The two spellings under which one meeting point is stored, with the setting it belongs to. The
// full form uses key, the compact form svgKey.
struct WallPointKey {
    std::string_view key;
    std::string_view svgKey;
    Point WallSettings::*point;
};
// wallSpecPointField picks its entry by position, and setSettings walks the whole array, so a
// fifth point also needs its own wallSpecPointField entry among the per-use fields.
constexpr WallPointKey kWallPointKeys[] = {
    {"StartLeftIntersectPoint", "StartLeftIntersectSVGPoint", &WallSettings::startLeftWallMatchPoint},
    {"EndLeftIntersectPoint", "EndLeftIntersectSVGPoint", &WallSettings::endLeftWallMatchPoint},
    {"StartRightIntersectPoint", "StartRightIntersectSVGPoint", &WallSettings::startRightWallMatchPoint},
    {"EndRightIntersectPoint", "EndRightIntersectSVGPoint", &WallSettings::endRightWallMatchPoint},
};

// The compact form leaves out meeting points this close to the origin, which read back as the origin.
constexpr double kWallUnsetMatchPoint = 0.0001;

// The tolerances below which two specs are the same stored value.
constexpr double kWallThicknessTolerance = 0.0005;
constexpr double kWallMiterLimitTolerance = 0.01;
constexpr double kWallFractionTolerance = 0.005;
// In degrees, and wide on purpose of comparison only: doors at 30 and 30.5 degrees count as the
// same value, though each is written as it stands.
constexpr double kWallDoorDegreesTolerance = 1;

// Non-finite coordinates would reach the wall outlines; they read as the origin.
Point finiteWallPoint(Point point) {
    // The point is dropped as a whole: with x not finite, a good y is lost as well.
    return platform::isFinite(point) ? point : Point{};
}

using WallSpecField = VLDStoredField<WallSettings>;

// Corners are stored by their stored names; the folded corner's older name reads too.
template <auto Member> constexpr WallSpecField cornerField(std::string_view key) {
    // The table is asked with localize false, so the stored text does not change with the user's
    // language.
    return WallSpecField::namedCode<Member>(
        key, [](std::int64_t code) { return kCornerStoredTable.name(code, false); },
        [](std::string_view name) -> std::int64_t {
            // Goes through the class method rather than straight to the table, because the alias
            // "Bevel" is handled there. The table alone would turn it into the open corner.
            return VLDWallSpec::WallCornerShapeFromString(name, false);
        });
}

constexpr WallSpecField realField(std::string_view key, double WallSettings::*member, double low, double high,
                          double tolerance) {
    // A number outside the range is pulled to the nearer end instead of being refused: a window
    // fraction stored as 1.4 reads as 1. The tolerance serves matching and does not round what is
    // stored.
    return WallSpecField::real(key, member).inRange(low, high, VLDOutOfRange::clamped).matchedWithin(tolerance);
}

// A meeting point: a point dictionary in the full form; text under its own key in the compact one, which
// leaves out a point at the origin. Missing or not finite, it reads as the origin.
template <std::size_t Index> constexpr WallSpecField wallSpecPointField() {
    // Writer and reader are lambdas without captures; the entry is chosen by the template argument
    // Index, which makes each instance a constant the field tables can hold.
    return WallSpecField::custom(
        kWallPointKeys[Index].key,
        [](const WallSettings& settings, PlistDictionary& list, std::string_view key) {
            const Point point = settings.*kWallPointKeys[Index].point;
            // The form is chosen at the moment of writing. In the compact one the distance from
            // the origin counts, not the single coordinates: (0.00005, 0.00005) lies about 0.00007
            // away and is left out, while (0.0001, 0.0001) lies about 0.00014 away and is written.
            if (!compactStoredForm())
                list.set(std::string(key), pointToPropertyList(point));
            else if (std::hypot(point.x, point.y) > kWallUnsetMatchPoint)
                list.set(std::string(kWallPointKeys[Index].svgKey),
                         PlistValue::string(pointStringWithPrecision(numberStringPrecision(), point)));
        },
        [](WallSettings& settings, const PlistValue& list, std::string_view key) {
            // Begins at the origin, not at the present value. The compact form relies on this: a
            // point it left out has to replace whatever the spec held before.
            Point point{};
            // Both forms are accepted whatever form is now being written. If both keys are
            // present, the full one wins and the text is not looked at.
            if (const PlistValue stored = list[key]; !stored.isNull())
                point = pointFromPropertyList(stored);
            else if (const std::string* text = list[kWallPointKeys[Index].svgKey].asString())
                point = platform::pointFromString(*text);
            settings.*kWallPointKeys[Index].point = finiteWallPoint(point);
        });
}

// The corners of the wall's ends and whether they meet another wall: kept per use, and written with the
// shared keys too. Not compared.
constexpr WallSpecField kCornerFields[] = {
    cornerField<&WallSettings::startLeftWallCornerShape>("StartLeftWallEndStyle").notCompared(),
    cornerField<&WallSettings::endLeftWallCornerShape>("EndLeftWallEndStyle").notCompared(),
    cornerField<&WallSettings::startRightWallCornerShape>("StartRightWallEndStyle").notCompared(),
    cornerField<&WallSettings::endRightWallCornerShape>("EndRightWallEndStyle").notCompared(),
};
// This flag keeps its reader in the shared table, unlike the corners, so it can be set from either
// list. Left out of comparison, it does not keep a joined and a free wall from matching.
constexpr WallSpecField kStartMatedField = WallSpecField::flag("StartMatedWalls", &WallSettings::startMated).notCompared();
constexpr WallSpecField kEndMatedField = WallSpecField::flag("EndMatedWalls", &WallSettings::endMated).notCompared();

// Written with the shared keys, read only per use.
constexpr WallSpecField sharedCorner(const WallSpecField& corner) {
    // The reader is replaced by one that does nothing, so a corner found among the shared keys
    // leaves the present one alone, while writing goes on as before.
    return corner.readWith([](WallSettings&, const PlistValue&, std::string_view) {});
}

// The keys the walls of a spec share, in writing order.
constexpr WallSpecField kSharedFields[] = {
    realField("WallThickesss", &WallSettings::wallThickness, 0, VLDWallSpec::kMaxWallThickness,
              kWallThicknessTolerance),
    realField("WallMiterLimit", &WallSettings::miterLimit, VLDWallSpec::kMinMiterLimit,
              VLDWallSpec::kMaxMiterLimit, kWallMiterLimitTolerance),
    cornerField<&WallSettings::wallCornerPreference>("WallCornerPreference"),
    WallSpecField::flag("AutoMateWalls", &WallSettings::autoMate),
    WallSpecField::code<&WallSettings::startWallJoinStyle>("StartWallJoinStyle", kWallJoinTable),
    WallSpecField::code<&WallSettings::endWallJoinStyle>("EndWallJoinStyle", kWallJoinTable),
    WallSpecField::code<&WallSettings::nodesWallJoinStyle>("NodesWallJoinStyle", kWallJoinTable),
    WallSpecField::code<&WallSettings::wallDimension>("WallDimension", kWallDimensionTable),
    realField("WindowThicknessFraction", &WallSettings::windowThicknessFraction, 0, 1,
              kWallFractionTolerance),
    realField("WindowApproachFraction", &WallSettings::windowApproachFraction, 0, 1, kWallFractionTolerance),
    realField("BayWindowOutFraction", &WallSettings::bayWindowOutFraction, 0,
              VLDWallSpec::kMaxBayWindowOutFraction, kWallFractionTolerance),
    realField("BayWindowAlongFraction", &WallSettings::bayWindowAlongFraction, 0, 1, kWallFractionTolerance),
    realField("DoorAngleDegrees", &WallSettings::doorAngleDegrees, 0, VLDWallSpec::kMaxDoorDegrees,
              kWallDoorDegreesTolerance),
    realField("DoorArcDegrees", &WallSettings::doorArcDegrees, 0, VLDWallSpec::kMaxDoorDegrees,
              kWallDoorDegreesTolerance),
    WallSpecField::flag("DoorHingeRight", &WallSettings::doorHingeRight),
    kStartMatedField,
    kEndMatedField,
    sharedCorner(kCornerFields[0]),
    sharedCorner(kCornerFields[1]),
    sharedCorner(kCornerFields[2]),
    sharedCorner(kCornerFields[3]),
};

// The keys of one use of the spec, in writing order.
constexpr WallSpecField kPerUseFields[] = {
    kStartMatedField, kEndMatedField,   wallSpecPointField<0>(),  wallSpecPointField<1>(),  wallSpecPointField<2>(),
    wallSpecPointField<3>(),  kCornerFields[0], kCornerFields[1], kCornerFields[2], kCornerFields[3],
};

// Turns a corner made for a join into the plain one a free end gets. Joined Miter becomes Half
// Forward, not the folded corner, although both display as "Miter". No result is itself a joined
// code, so a second pass changes nothing.
std::int32_t unjoinedCorner(std::int32_t code) {
    switch (code) {
    case kWallCornerJoinedRelief:
        return kWallCornerHalfBack;
    case kWallCornerJoinedBevel:
        return kWallCornerFolded;
    case kWallCornerJoinedRound:
        return kWallCornerRound;
    case kWallCornerJoinedMiter:
        return kWallCornerHalfForward;
    // Joint Relief and the arrow corners come through here unchanged, as do codes outside the
    // table.
    default:
        return code;
    }
}

// The wall join that a style's line join or cap stands for; nothing for a value without one.
std::optional<std::int32_t> joinForLineJoin(unsigned join) {
    switch (join) {
    case 0:
        return kWallJoinMiter;
    case 1:
        return kWallJoinRound;
    case 2:
        return kWallJoinBevel;
    // An empty result tells the caller to keep the joins it has, which a fallback code could not
    // express.
    default:
        return std::nullopt;
    }
}

// Cap 0 gives the closed corner, shown as "Butt", and cap 2 gives Half Forward, shown as "Extend".
// Another value gives nothing, and the corners then stay as they are.
std::optional<std::int32_t> cornerForLineCap(unsigned cap) {
    switch (cap) {
    case 0:
        return kWallCornerClosed;
    case 1:
        return kWallCornerRound;
    case 2:
        return kWallCornerHalfForward;
    default:
        return std::nullopt;
    }
}

// Codes are listed in the order the names should appear. The naming function is passed in and
// asked for localised names; a code without a name keeps its row as an empty text.
std::vector<std::string> wallDisplayNames(std::initializer_list<std::int32_t> codes,
                                          std::optional<std::string> (*name)(std::int32_t, bool)) {
    std::vector<std::string> names;
    for (std::int32_t code : codes)
        names.push_back(name(code, true).value_or(std::string()));
    return names;
}

} // namespace

// The mates are cleared after the copy, because copying brings the default's mated flags and
// joined corners along.
VLDWallSpec::VLDWallSpec(OwnedByRef owned) : VLDStoredSettings(owned) {
    copyWallSpecSettings(*this, *defaultWallSpec());
    clearWallSpecMates(*this);
}

// Built with the tag, so it does not ask for the default. The default can thus be made from it
// without calling itself.
Ref<VLDWallSpec> VLDWallSpec::initDefaultDefault() {
    Ref<VLDWallSpec> spec = makeArchiveTarget<VLDWallSpec>(FactoryTag{});
    clearWallSpecMates(*spec);
    return spec;
}

Ref<const VLDWallSpec> VLDWallSpec::defaultFromStoredDictionary(const PlistValue& stored) {
    Ref<VLDWallSpec> spec = initDefaultDefault();
    // Without stored settings the factory ones stand as they are.
    if (!stored.isNull())
        spec->loadPropertyListRepresentation(stored);
    // Needed a second time: the stored list may carry mated flags, and a default must not hand a
    // join to every new wall.
    clearWallSpecMates(*spec);
    return spec;
}

// Unlike a newly made spec, a copy keeps the mated flags, joined corners and meeting points of its
// source.
Ref<VLDWallSpec> VLDWallSpec::copy() const {
    Ref<VLDWallSpec> copied = initDefaultDefault();
    copyWallSpecSettings(*copied, *this);
    return copied;
}

void VLDWallSpec::setSettings(const Settings& settings) {
    // Each real is held within its stored field's range, so that what a wall holds writes and reads back.
    const Settings before = values;
    // Everything is taken over first and the numbers and points are corrected afterwards. The
    // former values had to be saved above, since they serve as fallback and are gone after this
    // line.
    values = settings;
    // Taking the limits from the field table keeps this method and the stored reader in step; a
    // changed range needs one edit. Codes and flags are taken over unchecked.
    for (const WallSpecField& field : kSharedFields)
        if (field.kind == VLDFieldKind::real)
            values.*field.realMember = vld_stored::heldNumber(
                settings.*field.realMember, before.*field.realMember, field.low, field.high);
    // A point that is not finite keeps its former place here, whereas one read from a stored list
    // becomes the origin.
    for (const WallPointKey& key : kWallPointKeys)
        if (!platform::isFinite(settings.*key.point))
            values.*key.point = before.*key.point;
}

// Writes into values directly, without setSettings, and so has to hold the line width within the
// thickness range itself.
void VLDWallSpec::loadWallAttributesWithGraphicStyle(const VLDGraphicStyle& style) {
    values.wallThickness =
        vld_stored::heldNumber(style.lineWidth(), values.wallThickness, 0, kMaxWallThickness);
    // One line join decides start, end and nodes together. Join 0 makes all three Miter; an
    // unknown join leaves all three alone, even if they differ.
    if (std::optional<std::int32_t> join = joinForLineJoin(style.lineJoinStyle()))
        values.startWallJoinStyle = values.endWallJoinStyle = values.nodesWallJoinStyle = *join;
    // All four end corners get the same shape, so cap 1 rounds both ends. The corner preference
    // and the mated flags are not touched.
    if (std::optional<std::int32_t> corner = cornerForLineCap(style.lineCapStyle())) {
        for (const WallSpecField& field : kCornerFields)
            field.setCodeValue(values, *corner);
    }
}

// Drops just the flags. Joined corner shapes and meeting points remain; clearWallSpecMates is the
// one that also turns the corners back into plain ones.
void VLDWallSpec::deleteConnections() {
    values.startMated = false;
    values.endMated = false;
}

// Expects a name in the user's language, as the matching getter returns it. A name that matches
// none sets Bevel instead of leaving the join unchanged.
void VLDWallSpec::setStartWallMatchWithName(std::string_view name) {
    values.startWallJoinStyle = wallMatchStyleFromString(name, true);
}
std::optional<std::string> VLDWallSpec::startWallMatchName() const {
    return wallMatchStyleName(values.startWallJoinStyle, true);
}
void VLDWallSpec::setEndWallMatchWithName(std::string_view name) {
    values.endWallJoinStyle = wallMatchStyleFromString(name, true);
}
std::optional<std::string> VLDWallSpec::endWallMatchName() const {
    return wallMatchStyleName(values.endWallJoinStyle, true);
}
void VLDWallSpec::setNodesWallMatchWithName(std::string_view name) {
    values.nodesWallJoinStyle = wallMatchStyleFromString(name, true);
}
std::optional<std::string> VLDWallSpec::nodesWallMatchName() const {
    return wallMatchStyleName(values.nodesWallJoinStyle, true);
}
// An unmatched name sets Center, the fallback of the dimension table.
void VLDWallSpec::setWallDimensionWithName(std::string_view name) {
    values.wallDimension = wallDimensionFromString(name, true);
}
std::optional<std::string> VLDWallSpec::wallDimensionName() const {
    return wallDimensionName(values.wallDimension, true);
}
// Setting the name just read is not always neutral: a Joined Miter corner reads as "Miter", and
// setting "Miter" makes it the folded corner. This holds for all four end corners.
void VLDWallSpec::setStartLeftWallCornerShapeWithName(std::string_view name) {
    values.startLeftWallCornerShape = WallCornerShapeFromString(name, true);
}
std::optional<std::string> VLDWallSpec::startLeftWallCornerShapeName() const {
    return WallCornerShapeName(values.startLeftWallCornerShape, true);
}
void VLDWallSpec::setEndLeftWallCornerShapeWithName(std::string_view name) {
    values.endLeftWallCornerShape = WallCornerShapeFromString(name, true);
}
std::optional<std::string> VLDWallSpec::endLeftWallCornerShapeName() const {
    return WallCornerShapeName(values.endLeftWallCornerShape, true);
}
void VLDWallSpec::setStartRightWallCornerShapeWithName(std::string_view name) {
    values.startRightWallCornerShape = WallCornerShapeFromString(name, true);
}
std::optional<std::string> VLDWallSpec::startRightWallCornerShapeName() const {
    return WallCornerShapeName(values.startRightWallCornerShape, true);
}
void VLDWallSpec::setEndRightWallCornerShapeWithName(std::string_view name) {
    values.endRightWallCornerShape = WallCornerShapeFromString(name, true);
}
std::optional<std::string> VLDWallSpec::endRightWallCornerShapeName() const {
    return WallCornerShapeName(values.endRightWallCornerShape, true);
}

// The flag picks between two sets of names, not just a translation: the closed corner is "Closed"
// without it and "Butt" with it.
std::optional<std::string> VLDWallSpec::WallCornerShapeName(std::int32_t code, bool localize) {
    // The display names are localised; the stored names never are.
    return localize ? kCornerDisplayTable.name(code, true) : kCornerStoredTable.name(code, false);
}

// The alias is compared before either table, since neither holds "Bevel". It is matched in this
// English spelling even when localised names are asked for.
std::int32_t VLDWallSpec::WallCornerShapeFromString(std::string_view text, bool localize) {
    if (text == kFoldedCornerAlias)
        return kWallCornerFolded;
    return static_cast<std::int32_t>(localize ? kCornerDisplayTable.fromString(text, true)
                                              : kCornerStoredTable.fromString(text, false));
}

// Six of the fourteen corners are offered, one for each distinct display name, so every row reads
// back as the code it came from. Joined shapes are left out, as they would all show as "Miter".
// The list is built once and keeps its language.
const std::vector<std::string>& VLDWallSpec::WallCornerShapeNameStrings() {
    static const std::vector<std::string> names =
        wallDisplayNames({kWallCornerHalfBack, kWallCornerOpen, kWallCornerHalfForward, kWallCornerFolded,
                          kWallCornerRound, kWallCornerClosed},
                         &WallCornerShapeName);
    return names;
}

std::optional<std::string> VLDWallSpec::wallMatchStyleName(std::int32_t code, bool localize) {
    return kWallJoinTable.name(code, localize);
}

// Stored texts are read with localize false, texts from the user with true; the wrong mode can
// miss the name and give Bevel.
std::int32_t VLDWallSpec::wallMatchStyleFromString(std::string_view text, bool localize) {
    return static_cast<std::int32_t>(kWallJoinTable.fromString(text, localize));
}

// The names come from the table itself, so a join added there appears in this list too.
const std::vector<std::string>& VLDWallSpec::wallMatchStyleNameStrings() {
    static const std::vector<std::string> names = kWallJoinTable.localizedNames();
    return names;
}

std::optional<std::string> VLDWallSpec::wallDimensionName(std::int32_t code, bool localize) {
    return kWallDimensionTable.name(code, localize);
}

std::int32_t VLDWallSpec::wallDimensionFromString(std::string_view text, bool localize) {
    return static_cast<std::int32_t>(kWallDimensionTable.fromString(text, localize));
}

const std::vector<std::string>& VLDWallSpec::wallDimensionNameStrings() {
    static const std::vector<std::string> names = kWallDimensionTable.localizedNames();
    return names;
}

// Specs match when their shared fields agree within the tolerances; a target of another class
// never does. Meeting points are not in the shared table, and the end corners and mated flags are
// marked as not compared, so walls that differ just in their joins can still match.
bool VLDWallSpec::targetMatches(const VLDArchiveHash& other) const {
    const auto* spec = dynamic_cast<const VLDWallSpec*>(&other);
    return spec && storedFieldsMatch<Settings>(kSharedFields, values, spec->values);
}

PlistDictionary VLDWallSpec::sharedPropertyList() const {
    PlistDictionary list;
    // Stored next to the fields but not one of them, so readStoredFields does not look at this
    // key.
    list.set("WallSpecClass", PlistValue::string(className()));
    writeStoredFields<Settings>(kSharedFields, values, list);
    return list;
}

// Adds to a list the caller already has and must not be null. The mated flags and corners written
// here repeat keys of the shared list.
void VLDWallSpec::addDynamicProperties(PlistDictionary* list) const {
    writeStoredFields<Settings>(kPerUseFields, values, *list);
}

// Leaves the end corners and meeting points alone: the corners have a reader that does nothing
// here, and the points are not in this table.
void VLDWallSpec::readPropertyList(const PlistValue& list) {
    readStoredFields<Settings>(kSharedFields, list, values);
}

// A mated flag present in both lists takes the value read last, so this belongs after
// readPropertyList if the use is to decide. Points missing from the reference are set to the
// origin.
void VLDWallSpec::readPerUseProperties(const PlistValue& reference) {
    readStoredFields<Settings>(kPerUseFields, reference, values);
}

// Works on a copy and sets it back once, so the spec does not pass through a state with its flags
// cleared and its corners still joined. Meeting points and the corner preference stay.
void clearWallSpecMates(VLDWallSpec& spec) {
    VLDWallSpec::Settings settings = spec.settings();
    settings.startMated = false;
    settings.endMated = false;
    // A start corner of Joined Bevel becomes Folded, for example, while an Open one is written
    // back unchanged.
    for (const WallSpecField& field : kCornerFields)
        field.setCodeValue(settings, unjoinedCorner(static_cast<std::int32_t>(field.codeValue(settings))));
    spec.setSettings(settings);
}

// Goes through setSettings, so the numbers are held to their ranges again. Mated flags and meeting
// points are copied as well; a caller that wants a free wall clears the mates afterwards.
void copyWallSpecSettings(VLDWallSpec& target, const VLDWallSpec& source) {
    target.setSettings(source.settings());
}

// A function-local static, made on the first call, so it does not depend on the order in which
// other statics are set up.
VLDDefaultValueSlot<VLDWallSpec, VLDSettingsDefaultReader<VLDWallSpec>>& defaultWallSpecSlot() {
    static VLDDefaultValueSlot<VLDWallSpec, VLDSettingsDefaultReader<VLDWallSpec>> slot(kWallSpecDefaultsKey);
    return slot;
}

// Const because it is shared with other callers; the constructor copies its settings rather than
// keeping the object.
Ref<const VLDWallSpec> defaultWallSpec() {
    return defaultWallSpecSlot().value();
}
