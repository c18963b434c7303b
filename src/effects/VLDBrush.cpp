#include "effects/VLDBrush.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDGeometryPlists.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using platform::AffineTransformStruct;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr VLDCodeName kTypeNames[] = {{kBrushTypeNone, "None"},
                                      {kBrushTypeArtistic, "Artistic"},
                                      {kBrushTypeStretch, "Stretch"},
                                      {kBrushTypeStretchBetween, "Stretch Between"},
                                      {kBrushTypeProportional, "Proportional"},
                                      {kBrushTypeInterval, "Interval"},
                                      {kBrushTypeSequence, "Sequence"},
                                      {kBrushTypeRepeatSequence, "Repeat Sequence"},
                                      {kBrushTypeReflectSequence, "Reflect Sequence"},
                                      {kBrushTypeCycle, "Cycle"}};
constexpr VLDCodeNameTable kTypeTable(kTypeNames, 0);

constexpr VLDCodeName kStyleNames[] = {{kBrushStyleFromPath, "From Path"},
                                       {kBrushStyleFromBrush, "From Brush"}};
constexpr VLDCodeNameTable kStyleTable(kStyleNames, kBrushStyleFromPath);

constexpr VLDCodeName kAlongNames[] = {
    {kBrushAlongStart, "Start"}, {kBrushAlongCenter, "Center"}, {kBrushAlongEnd, "End"}};
constexpr VLDCodeNameTable kAlongTable(kAlongNames, kBrushAlongStart);

bool isSegmentType(std::int32_t type) {
    return type >= kBrushTypeArtistic && type <= kBrushTypeProportional;
}
bool isRepeatType(std::int32_t type) {
    return type >= kBrushTypeInterval && type <= kBrushTypeReflectSequence;
}
bool isSequenceType(std::int32_t type) {
    return type >= kBrushTypeSequence && type <= kBrushTypeReflectSequence;
}

// A cycle scale this close to 1 is not written.
constexpr double kScaleTolerance = 0.001;
// Guides keep the stretched middle inside the artwork.
constexpr double kLowestStartGuide = 0.05;
constexpr double kHighestEndGuide = 0.95;
// More repeats than this are not a count a drawing can lay out.
constexpr double kLargestCount = 1e6;

const std::string kYes = "YES";

void writeNumber(PlistDictionary& list, std::string_view key, double value) {
    list.set(std::string(key), realPropertyValue(value));
}

void writeMatrix(PlistDictionary& list, std::string_view key,
                 const std::optional<AffineTransformStruct>& transform) {
    if (transform && transformIsNotIdentity(*transform))
        list.set(std::string(key), PlistValue::string(transformToMatrixString(*transform)));
}

// A dictionary or a matrix text; anything else is the identity.
void readMatrix(const PlistValue& list, std::string_view key,
                std::optional<AffineTransformStruct>* transform) {
    const PlistValue stored = list[key];
    if (stored.isNull())
        return;
    if (stored.isDictionary())
        *transform = transformFromPropertyList(stored);
    else if (const std::string* text = stored.asString())
        *transform = transformFromMatrixString(*text);
    else
        *transform = AffineTransformStruct{};
}

bool flagIsSet(const PlistValue& list, std::string_view key) {
    const std::string* text = list[key].asString();
    return text && *text == kYes;
}

} // namespace

Ref<const VLDBrush> VLDBrush::withImmutablePropertyList(const PlistValue& list) {
    const Ref<VLDBrush> brush = platform::make<VLDBrush>();
    VLDBrush& b = *brush;
    b.endCycle = 1;
    if (const std::string* name = list["BrushType"].asString())
        b.type = static_cast<std::int32_t>(kTypeTable.fromString(*name, false));
    if (const PlistValue stored = list["BrushPaths"]; stored.isDictionary())
        b.paths = VLDBrushPaths::withImmutablePropertyList(stored);
    const bool segment = isSegmentType(b.type);
    const bool repeat = isRepeatType(b.type);
    readReal(list, "StartGuide", &b.startGuide);
    readReal(list, "EndGuide", &b.endGuide);
    if (segment)
        b.curveLinearFlag = flagIsSet(list, "CurveLinear");
    readReal(list, "StartCycleFraction", &b.startCycle);
    readReal(list, "EndCycleFraction", &b.endCycle);
    readReal(list, "XScaleCycle", &b.xScale);
    readReal(list, "YScaleCycle", &b.yScale);
    if (!list["SyncCycle"].isNull())
        b.sync = flagIsSet(list, "SyncCycle");
    readMatrix(list, "BrushTransform", &b.transform);
    if (isSequenceType(b.type)) {
        double count = b.count;
        readReal(list, "Count", &count);
        b.count = std::clamp(std::trunc(count), 0.0, kLargestCount);
    }
    if (repeat) {
        readReal(list, "Interval", &b.interval);
        if (const std::string* name = list["AlongRefMethod"].asString())
            b.alongReference = static_cast<std::int32_t>(kAlongTable.fromString(*name, false));
        readMatrix(list, "SequenceTransform", &b.sequenceTransform);
    }
    readReal(list, "PhaseFraction", &b.phase);
    if (const std::string* name = list["BrushStyle"].asString())
        b.style = static_cast<std::int32_t>(kStyleTable.fromString(*name, false));

    // A value brought into range is not what the dictionary says, so the dictionary is not kept.
    const double startGuideRead = b.startGuide;
    const double endGuideRead = b.endGuide;
    b.startGuide = std::max(b.startGuide, kLowestStartGuide);
    b.endGuide = std::min(b.endGuide, kHighestEndGuide);
    if (b.startGuide > b.endGuide)
        b.startGuide = kLowestStartGuide;
    b.startCycle = std::max(b.startCycle, 0.0);
    b.endCycle = std::min(b.endCycle, 1.0);
    if (b.startCycle > b.endCycle)
        b.startCycle = 0;
    if (b.startCycle > b.endCycle)
        b.endCycle = 1;
    // A cycle's artwork runs left to right.
    bool turned = false;
    if (b.type == kBrushTypeCycle && b.paths)
        if (Ref<const VLDBrushPaths> checked = b.paths->runningLeftToRight()) {
            b.paths = std::move(checked);
            turned = true;
        }
    if (list.isDictionary() && !turned && b.startGuide == startGuideRead && b.endGuide == endGuideRead)
        b.kept = list;
    return brush;
}

const Ref<const VLDBrush>& VLDBrush::sharedDefaultDefault() {
    static const Ref<const VLDBrush> shared =
        VLDBrush::withImmutablePropertyList(platform::make<VLDBrush>()->propertyListRepresentation());
    return shared;
}

unsigned VLDBrush::countSequenceBrush() const {
    return static_cast<unsigned>(count);
}

std::optional<std::string> VLDBrush::nameBrush() const {
    return paths ? paths->nameBrushPath() : std::nullopt;
}

bool VLDBrush::brushIsOn() const {
    return type != kBrushTypeNone;
}

bool VLDBrush::knownType() const {
    return type >= kBrushTypeArtistic && type <= kBrushTypeCycle;
}

bool VLDBrush::laysArtworkAlongPath() const {
    return knownType();
}

bool VLDBrush::forEachLaidCopy(
    const platform::BezierPath& host,
    const std::function<bool(const platform::BezierPath&, const VLDBrushPath&)>& visit) const {
    if (!paths || paths->nBrushPaths() == 0)
        return false;
    if (isRepeatBrush()) {
        const SegmentList hostSegments = segmentsOfPath(&host);
        const double total = totalLengthOfSegments(hostSegments);
        const std::optional<RepeatPlan> plan = repeatPlan(total);
        return plan && forEachRepeatCopy(hostSegments, total, *plan, visit);
    }
    const platform::Rect bounds = paths->boundsBrushPaths();
    // One work path serves every copy of this call.
    platform::BezierPath work;
    if (type == kBrushTypeArtistic) {
        for (const Ref<const VLDBrushPath>& member : paths->brushPaths()) {
            if (!member->pathBrushPath())
                continue;
            work.removeAllPoints();
            if (loadArtisticBrushPath(work, host, *member->pathBrushPath(), bounds) && !work.isEmpty() &&
                visit(work, *member))
                return true;
        }
        return false;
    }
    const SegmentList segments = segmentsOfPath(&host);
    if (type == kBrushTypeStretch) {
        // Every copy of one brush path, then every copy of the next, all against the union bounds.
        for (const Ref<const VLDBrushPath>& member : paths->brushPaths()) {
            if (!member->pathBrushPath())
                continue;
            for (const Ref<VLDBezSegment>& segment : segments) {
                work.removeAllPoints();
                if (loadStretchBrushPath(work, *segment, *member->pathBrushPath(), bounds) &&
                    !work.isEmpty() && visit(work, *member))
                    return true;
            }
        }
        return false;
    }
    // Stretch Between and Proportional: segment by segment, each brush path against its own bounds.
    for (const Ref<VLDBezSegment>& segment : segments) {
        for (const Ref<const VLDBrushPath>& member : paths->brushPaths()) {
            if (!member->pathBrushPath())
                continue;
            work.removeAllPoints();
            const bool laid = type == kBrushTypeProportional
                                  ? loadProportionalBrushPath(work, *segment, *member->pathBrushPath())
                                  : loadBetweenStretchBrushPath(work, *segment, *member->pathBrushPath());
            if (laid && !work.isEmpty() && visit(work, *member))
                return true;
        }
    }
    return false;
}

void VLDBrush::applyBrushWithBezier(platform::GraphicsContext& context, const platform::BezierPath& path,
                                    const VLDGraphicStyle& hostStyle) const {
    if (!knownType() || path.elementCount() < 2)
        return;
    if (type == kBrushTypeCycle) {
        applyCycleBrushWithBezier(context, path, hostStyle);
        return;
    }
    forEachLaidCopy(path, [&](const platform::BezierPath& copy, const VLDBrushPath& member) {
        drawBrushPath(context, copy, style, member.gStyleBrushPath().get(), &hostStyle);
        return false;
    });
}

platform::Rect VLDBrush::brushBoundsWithBezier(const platform::BezierPath& path) const {
    if (!knownType() || path.elementCount() < 2)
        return {};
    if (type == kBrushTypeCycle)
        return cycleBrushBoundsWithBezier(path);
    // Copies laid at intervals count even when flat; the bent types take their bounds as they are.
    const bool repeat = isRepeatBrush();
    platform::Rect covered;
    forEachLaidCopy(path, [&](const platform::BezierPath& copy, const VLDBrushPath&) {
        const platform::Rect bounds = copy.bounds();
        covered = unionRectAllowingEmpty(covered, repeat ? rectWithMinimumThickness(bounds) : bounds);
        return false;
    });
    return covered;
}

bool VLDBrush::pathContainsPoint(const platform::BezierPath& path, platform::Point point) const {
    if (!knownType() || path.elementCount() < 2)
        return false;
    // Copies laid at intervals and cycles are hit by their outlines only.
    if (isRepeatBrush() || type == kBrushTypeCycle)
        return false;
    return forEachLaidCopy(path, [&](const platform::BezierPath& copy, const VLDBrushPath&) {
        return vldPathContainsPoint(copy, point);
    });
}

bool VLDBrush::pathPointIsClose(const platform::BezierPath& path, platform::Point point,
                                double tolerance) const {
    if (!knownType() || path.elementCount() < 2)
        return false;
    if (type == kBrushTypeCycle)
        return cyclePathPointIsClose(path, point, tolerance);
    VLDBezSegment scratch;
    const bool outlineOnly = isRepeatBrush();
    return forEachLaidCopy(path, [&](const platform::BezierPath& copy, const VLDBrushPath&) {
        return (!outlineOnly && vldPathContainsPoint(copy, point)) ||
               (copy.elementCount() > 1 && minimumDistanceToPoint(copy, point, scratch) <= tolerance);
    });
}

PlistValue VLDBrush::propertyListRepresentation() const {
    PlistDictionary list;
    const bool known = type == kBrushTypeNone || knownType();
    if (known)
        list.set("BrushType", PlistValue::string(*kTypeTable.name(type, false)));
    if (known && type != kBrushTypeNone && paths && paths->nBrushPaths() > 0)
        list.set("BrushPaths", paths->propertyListRepresentation());
    if (type == kBrushTypeStretchBetween) {
        writeNumber(list, "StartGuide", startGuide);
        writeNumber(list, "EndGuide", endGuide);
    }
    if (isSegmentType(type) && curveLinearFlag)
        list.set("CurveLinear", PlistValue::string(kYes));
    if (type == kBrushTypeCycle) {
        writeNumber(list, "StartCycleFraction", startCycle);
        writeNumber(list, "EndCycleFraction", endCycle);
        if (std::fabs(xScale - 1) > kScaleTolerance)
            writeNumber(list, "XScaleCycle", xScale);
        if (std::fabs(yScale - 1) > kScaleTolerance)
            writeNumber(list, "YScaleCycle", yScale);
        if (sync)
            list.set("SyncCycle", PlistValue::string(kYes));
    }
    writeMatrix(list, "BrushTransform", transform);
    if (isSequenceType(type))
        writeNumber(list, "Count", count);
    if (isRepeatType(type)) {
        writeNumber(list, "Interval", interval);
        if (alongReference != 0)
            if (std::optional<std::string> name = kAlongTable.name(alongReference, false))
                list.set("AlongRefMethod", PlistValue::string(std::move(*name)));
        writeMatrix(list, "SequenceTransform", sequenceTransform);
        writeNumber(list, "PhaseFraction", phase);
    }
    if (std::optional<std::string> name = kStyleTable.name(style, false))
        list.set("BrushStyle", PlistValue::string(std::move(*name)));
    return PlistValue::dictionary(std::move(list));
}

PlistValue VLDBrush::immutablePropertyList() const {
    return kept.isNull() ? propertyListRepresentation() : kept;
}

PlistValue VLDBrush::propertyListRepresentationWithArchiveStore(VLDArchiveStore*) const {
    return immutablePropertyList();
}

std::optional<std::string> VLDBrush::brushTypeName(std::int64_t code, bool localize) {
    return kTypeTable.name(code, localize);
}

std::int32_t VLDBrush::brushTypeFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kTypeTable.fromString(name, localize));
}

std::optional<std::string> VLDBrush::brushStyleName(std::int64_t code, bool localize) {
    return kStyleTable.name(code, localize);
}

std::int32_t VLDBrush::brushStyleFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kStyleTable.fromString(name, localize));
}

const std::vector<std::string>& VLDBrush::brushStyleMenuTitles() {
    static const std::vector<std::string> titles = {*brushStyleName(kBrushStyleFromPath, true),
                                                    *brushStyleName(kBrushStyleFromBrush, true)};
    return titles;
}

namespace {

// Brushes are immutable values read whole: the slot's reader takes the factory brush for no dictionary.
struct BrushDefaultReader {
    static Ref<const VLDBrush> read(const PlistValue& stored) {
        return stored.isDictionary() ? VLDBrush::withImmutablePropertyList(stored)
                                     : VLDBrush::sharedDefaultDefault();
    }
};

} // namespace

Ref<const VLDBrush> defaultBrush() {
    static VLDDefaultValueSlot<VLDBrush, BrushDefaultReader> slot(kBrushDefaultsKey);
    return slot.value();
}

void installPathBrushes() {
    static std::once_flag once;
    std::call_once(once, [] {
        setPathBrushReader([](const PlistValue& stored, VLDArchiveStore*) -> Ref<const PathBrush> {
            if (stored.isNull())
                return defaultBrush();
            // Brushes are written whole into each path's entry; anything else names no brush.
            if (!stored.isDictionary())
                return nullptr;
            return VLDBrush::withImmutablePropertyList(stored);
        });
    });
}
