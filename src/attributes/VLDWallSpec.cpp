#include "attributes/VLDWallSpec.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"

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
constexpr VLDCodeName kCornerDisplayNames[] = {
    {kWallCornerOpen, "Open"},          {kWallCornerClosed, "Butt"},       {kWallCornerHalfBack, "Relief"},
    {kWallCornerHalfForward, "Extend"}, {kWallCornerFolded, "Miter"},      {kWallCornerJoinedRelief, "Miter"},
    {kWallCornerJointRelief, "Miter"},  {kWallCornerJoinedBevel, "Miter"}, {kWallCornerJoinedMiter, "Miter"},
    {kWallCornerJoinedRound, "Miter"},  {kWallCornerRound, "Round"},       {kWallCornerOpenArrow, "Miter"},
    {kWallCornerSweptArrow, "Miter"},   {kWallCornerDotArrow, "Miter"},
};
constexpr VLDCodeNameTable kCornerStoredTable(kCornerStoredNames, kWallCornerOpen);
constexpr VLDCodeNameTable kCornerDisplayTable(kCornerDisplayNames, kWallCornerOpen);
// An older name of the folded corner, accepted in either mode.
constexpr std::string_view kFoldedCornerAlias = "Bevel";

constexpr VLDCodeName kWallJoinNames[] = {
    {kWallJoinBevel, "Bevel"}, {kWallJoinRound, "Round"}, {kWallJoinMiter, "Miter"}};
constexpr VLDCodeNameTable kWallJoinTable(kWallJoinNames, kWallJoinBevel);
constexpr VLDCodeName kWallDimensionNames[] = {
    {kWallDimensionCenter, "Center"}, {kWallDimensionOutside, "Outside"}, {kWallDimensionInside, "Inside"}};
constexpr VLDCodeNameTable kWallDimensionTable(kWallDimensionNames, kWallDimensionCenter);

constexpr std::string_view kWallThicknessKey = "WallThickesss";
constexpr std::string_view kWallMiterLimitKey = "WallMiterLimit";
constexpr std::string_view kWallCornerPreferenceKey = "WallCornerPreference";
constexpr std::string_view kWallAutoMateKey = "AutoMateWalls";
constexpr std::string_view kWallDimensionKey = "WallDimension";
constexpr std::string_view kWallDoorHingeRightKey = "DoorHingeRight";
constexpr std::string_view kWallStartMatedKey = "StartMatedWalls";
constexpr std::string_view kWallEndMatedKey = "EndMatedWalls";

using WallSettings = VLDWallSpec::Settings;

struct WallCodeKey {
    std::string_view key;
    std::int32_t WallSettings::*code;
};
constexpr WallCodeKey kWallJoinKeys[] = {
    {"StartWallJoinStyle", &WallSettings::startWallJoinStyle},
    {"EndWallJoinStyle", &WallSettings::endWallJoinStyle},
    {"NodesWallJoinStyle", &WallSettings::nodesWallJoinStyle},
};
constexpr WallCodeKey kWallCornerKeys[] = {
    {"StartLeftWallEndStyle", &WallSettings::startLeftWallCornerShape},
    {"EndLeftWallEndStyle", &WallSettings::endLeftWallCornerShape},
    {"StartRightWallEndStyle", &WallSettings::startRightWallCornerShape},
    {"EndRightWallEndStyle", &WallSettings::endRightWallCornerShape},
};

struct WallRealKey {
    std::string_view key;
    double WallSettings::*value;
    double low;
    double high;
};
constexpr WallRealKey kWallRealKeys[] = {
    {kWallThicknessKey, &WallSettings::wallThickness, 0, VLDWallSpec::kMaxWallThickness},
    {kWallMiterLimitKey, &WallSettings::miterLimit, VLDWallSpec::kMinMiterLimit, VLDWallSpec::kMaxMiterLimit},
    {"WindowThicknessFraction", &WallSettings::windowThicknessFraction, 0, 1},
    {"WindowApproachFraction", &WallSettings::windowApproachFraction, 0, 1},
    {"BayWindowOutFraction", &WallSettings::bayWindowOutFraction, 0, VLDWallSpec::kMaxBayWindowOutFraction},
    {"BayWindowAlongFraction", &WallSettings::bayWindowAlongFraction, 0, 1},
    {"DoorAngleDegrees", &WallSettings::doorAngleDegrees, 0, VLDWallSpec::kMaxDoorDegrees},
    {"DoorArcDegrees", &WallSettings::doorArcDegrees, 0, VLDWallSpec::kMaxDoorDegrees},
};

struct WallPointKey {
    std::string_view key;
    std::string_view svgKey;
    Point WallSettings::*point;
};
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
constexpr double kWallDoorDegreesTolerance = 1;

void readWallCode(const PlistValue& list, std::string_view key, const VLDCodeNameTable& table,
                  std::int32_t* code) {
    if (std::optional<std::int64_t> read = readCodeName(list, key, table))
        *code = static_cast<std::int32_t>(*read);
}

// Corners also take the folded corner's older name.
void readWallCorner(const PlistValue& list, std::string_view key, std::int32_t* code) {
    const PlistValue stored = list[key];
    if (!stored.isNull())
        *code = VLDWallSpec::WallCornerShapeFromString(stored.stringValue(), false);
}

// Non-finite coordinates would reach the wall outlines; they read as the origin.
Point finiteWallPoint(Point point) {
    return std::isfinite(point.x) && std::isfinite(point.y) ? point : Point{};
}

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
    default:
        return std::nullopt;
    }
}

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

std::vector<std::string> wallDisplayNames(std::initializer_list<std::int32_t> codes,
                                          std::optional<std::string> (*name)(std::int32_t, bool)) {
    std::vector<std::string> names;
    for (std::int32_t code : codes)
        names.push_back(name(code, true).value_or(std::string()));
    return names;
}

} // namespace

VLDWallSpec::VLDWallSpec(OwnedByRef owned) : VLDStoredSettings(owned) {
    copyWallSpecSettings(*this, *defaultWallSpec());
    clearWallSpecMates(*this);
}

Ref<VLDWallSpec> VLDWallSpec::initDefaultDefault() {
    Ref<VLDWallSpec> spec = makeArchiveTarget<VLDWallSpec>(FactoryTag{});
    clearWallSpecMates(*spec);
    return spec;
}

Ref<const VLDWallSpec> VLDWallSpec::defaultFromStoredDictionary(const PlistValue& stored) {
    Ref<VLDWallSpec> spec = initDefaultDefault();
    if (!stored.isNull())
        spec->loadPropertyListRepresentation(stored);
    clearWallSpecMates(*spec);
    return spec;
}

Ref<VLDWallSpec> VLDWallSpec::copy() const {
    Ref<VLDWallSpec> copied = initDefaultDefault();
    copyWallSpecSettings(*copied, *this);
    return copied;
}

void VLDWallSpec::loadWallAttributesWithGraphicStyle(const VLDGraphicStyle& style) {
    values.wallThickness = style.lineWidth();
    if (std::optional<std::int32_t> join = joinForLineJoin(style.lineJoinStyle()))
        values.startWallJoinStyle = values.endWallJoinStyle = values.nodesWallJoinStyle = *join;
    if (std::optional<std::int32_t> corner = cornerForLineCap(style.lineCapStyle())) {
        for (const WallCodeKey& entry : kWallCornerKeys)
            values.*entry.code = *corner;
    }
}

void VLDWallSpec::deleteConnections() {
    values.startMated = false;
    values.endMated = false;
}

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
void VLDWallSpec::setWallDimensionWithName(std::string_view name) {
    values.wallDimension = wallDimensionFromString(name, true);
}
std::optional<std::string> VLDWallSpec::wallDimensionName() const {
    return wallDimensionName(values.wallDimension, true);
}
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

std::optional<std::string> VLDWallSpec::WallCornerShapeName(std::int32_t code, bool localize) {
    // The display names are localised; the stored names never are.
    return localize ? kCornerDisplayTable.name(code, true) : kCornerStoredTable.name(code, false);
}

std::int32_t VLDWallSpec::WallCornerShapeFromString(std::string_view text, bool localize) {
    if (text == kFoldedCornerAlias)
        return kWallCornerFolded;
    return static_cast<std::int32_t>(localize ? kCornerDisplayTable.fromString(text, true)
                                              : kCornerStoredTable.fromString(text, false));
}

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

std::int32_t VLDWallSpec::wallMatchStyleFromString(std::string_view text, bool localize) {
    return static_cast<std::int32_t>(kWallJoinTable.fromString(text, localize));
}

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

bool VLDWallSpec::targetMatches(const VLDArchiveHash& other) const {
    const auto* spec = dynamic_cast<const VLDWallSpec*>(&other);
    if (!spec)
        return false;
    const Settings& a = values;
    const Settings& b = spec->values;
    const auto near = [](double x, double y, double tolerance) { return std::fabs(x - y) < tolerance; };
    return a.wallCornerPreference == b.wallCornerPreference &&
           near(a.wallThickness, b.wallThickness, kWallThicknessTolerance) && a.autoMate == b.autoMate &&
           a.startWallJoinStyle == b.startWallJoinStyle && a.endWallJoinStyle == b.endWallJoinStyle &&
           a.nodesWallJoinStyle == b.nodesWallJoinStyle &&
           near(a.miterLimit, b.miterLimit, kWallMiterLimitTolerance) && a.wallDimension == b.wallDimension &&
           near(a.windowThicknessFraction, b.windowThicknessFraction, kWallFractionTolerance) &&
           near(a.windowApproachFraction, b.windowApproachFraction, kWallFractionTolerance) &&
           near(a.bayWindowAlongFraction, b.bayWindowAlongFraction, kWallFractionTolerance) &&
           near(a.bayWindowOutFraction, b.bayWindowOutFraction, kWallFractionTolerance) &&
           near(a.doorAngleDegrees, b.doorAngleDegrees, kWallDoorDegreesTolerance) &&
           near(a.doorArcDegrees, b.doorArcDegrees, kWallDoorDegreesTolerance) &&
           a.doorHingeRight == b.doorHingeRight;
}

PlistDictionary VLDWallSpec::sharedPropertyList() const {
    PlistDictionary list;
    list.set("WallSpecClass", PlistValue::string(className()));
    list.set(std::string(kWallThicknessKey), realPropertyValue(values.wallThickness));
    list.set(std::string(kWallMiterLimitKey), realPropertyValue(values.miterLimit));
    setCodeName(list, kWallCornerPreferenceKey, kCornerStoredTable, values.wallCornerPreference);
    list.set(std::string(kWallAutoMateKey), yesNoPropertyValue(values.autoMate));
    for (const WallCodeKey& entry : kWallJoinKeys)
        setCodeName(list, entry.key, kWallJoinTable, values.*entry.code);
    setCodeName(list, kWallDimensionKey, kWallDimensionTable, values.wallDimension);
    for (const WallRealKey& entry : kWallRealKeys) {
        if (entry.key != kWallThicknessKey && entry.key != kWallMiterLimitKey)
            list.set(std::string(entry.key), realPropertyValue(values.*entry.value));
    }
    list.set(std::string(kWallDoorHingeRightKey), yesNoPropertyValue(values.doorHingeRight));
    list.set(std::string(kWallStartMatedKey), yesNoPropertyValue(values.startMated));
    list.set(std::string(kWallEndMatedKey), yesNoPropertyValue(values.endMated));
    for (const WallCodeKey& entry : kWallCornerKeys)
        setCodeName(list, entry.key, kCornerStoredTable, values.*entry.code);
    return list;
}

void VLDWallSpec::addDynamicProperties(PlistDictionary* list) const {
    list->set(std::string(kWallStartMatedKey), yesNoPropertyValue(values.startMated));
    list->set(std::string(kWallEndMatedKey), yesNoPropertyValue(values.endMated));
    const bool compact = compactStoredForm();
    for (const WallPointKey& entry : kWallPointKeys) {
        const Point point = values.*entry.point;
        if (!compact)
            list->set(std::string(entry.key), pointToPropertyList(point));
        else if (std::hypot(point.x, point.y) > kWallUnsetMatchPoint)
            list->set(std::string(entry.svgKey),
                      PlistValue::string(pointStringWithPrecision(numberStringPrecision(), point)));
    }
    for (const WallCodeKey& entry : kWallCornerKeys)
        setCodeName(*list, entry.key, kCornerStoredTable, values.*entry.code);
}

void VLDWallSpec::readPropertyList(const PlistValue& list) {
    for (const WallRealKey& entry : kWallRealKeys)
        readRealInRange(list, entry.key, entry.low, entry.high, &(values.*entry.value));
    readWallCode(list, kWallDimensionKey, kWallDimensionTable, &values.wallDimension);
    readWallCorner(list, kWallCornerPreferenceKey, &values.wallCornerPreference);
    readYesNo(list, kWallAutoMateKey, &values.autoMate);
    readYesNo(list, kWallStartMatedKey, &values.startMated);
    readYesNo(list, kWallEndMatedKey, &values.endMated);
    for (const WallCodeKey& entry : kWallJoinKeys)
        readWallCode(list, entry.key, kWallJoinTable, &(values.*entry.code));
    readYesNo(list, kWallDoorHingeRightKey, &values.doorHingeRight);
}

void VLDWallSpec::readPerUseProperties(const PlistValue& reference) {
    for (const WallPointKey& entry : kWallPointKeys) {
        Point point{};
        if (const PlistValue stored = reference[entry.key]; !stored.isNull())
            point = pointFromPropertyList(stored);
        else if (const std::string* text = reference[entry.svgKey].asString())
            point = platform::pointFromString(*text);
        values.*entry.point = finiteWallPoint(point);
    }
    for (const WallCodeKey& entry : kWallCornerKeys)
        readWallCorner(reference, entry.key, &(values.*entry.code));
    readYesNo(reference, kWallStartMatedKey, &values.startMated);
    readYesNo(reference, kWallEndMatedKey, &values.endMated);
}

void clearWallSpecMates(VLDWallSpec& spec) {
    VLDWallSpec::Settings settings = spec.settings();
    settings.startMated = false;
    settings.endMated = false;
    for (const WallCodeKey& entry : kWallCornerKeys)
        settings.*entry.code = unjoinedCorner(settings.*entry.code);
    spec.setSettings(settings);
}

void copyWallSpecSettings(VLDWallSpec& target, const VLDWallSpec& source) {
    target.setSettings(source.settings());
}

VLDDefaultValueSlot<VLDWallSpec, VLDSettingsDefaultReader<VLDWallSpec>>& defaultWallSpecSlot() {
    static VLDDefaultValueSlot<VLDWallSpec, VLDSettingsDefaultReader<VLDWallSpec>> slot(kWallSpecDefaultsKey);
    return slot;
}

Ref<const VLDWallSpec> defaultWallSpec() {
    return defaultWallSpecSlot().value();
}
