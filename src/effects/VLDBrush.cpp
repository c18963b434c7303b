#include "effects/VLDBrush.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/SegmentList.h"
#include "geometry/VLDBezClosure.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezSegment.h"
#include "shapes/PathBrushReadHooks.h"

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
// The count a repeat takes for one that could not be read, as a new sequence brush picks.
constexpr double kRepairedCount = 5;
// Cycle scales past this lay artwork far larger than any drawing of it; a phase past this many intervals
// is taken as none.
constexpr double kLargestCycleScale = 100;
constexpr double kLargestPhase = 1e6;

// A code stored by its English name: only a text names one.
template <auto Member, const VLDCodeNameTable& Names>
void readNamedCode(VLDBrush& brush, const PlistValue& list, std::string_view key) {
    if (const std::string* name = list[key].asString())
        brush.*Member = static_cast<std::int32_t>(Names.fromString(*name, false));
}

// Brush matrices are always written as matrix texts; one that is not finite is dropped and counted.
template <auto Member> void writeMatrix(const VLDBrush& brush, PlistDictionary& list, std::string_view key) {
    if (const std::optional<AffineTransformStruct>& transform = brush.*Member;
        transform && transformIsNotIdentity(*transform))
        list.set(std::string(key), PlistValue::string(transformToMatrixString(*transform)));
}
template <auto Member> void readMatrix(VLDBrush& brush, const PlistValue& list, std::string_view key) {
    vld_stored::readOptionalTransform(list, key, &(brush.*Member));
    if (brush.*Member && !vld_stored::transformIsFinite(*(brush.*Member))) {
        (brush.*Member).reset();
        vld_stored::noteRepair();
    }
}

} // namespace

std::span<const VLDStoredField<VLDBrush>> VLDBrush::storedFields() {
    using Field = VLDStoredField<VLDBrush>;
    using B = VLDBrush;
    static constexpr auto segment = [](const B& b) { return isSegmentType(b.type); };
    static constexpr auto repeat = [](const B& b) { return isRepeatType(b.type); };
    static constexpr auto sequence = [](const B& b) { return isSequenceType(b.type); };
    static constexpr auto cycling = [](const B& b) { return b.type == kBrushTypeCycle; };
    static constexpr Field table[] = {
        // Unknown codes write no type.
        Field::code<&B::type>("BrushType", kTypeTable).readWith(&readNamedCode<&B::type, kTypeTable>),
        Field::custom(
            "BrushPaths",
            [](const B& b, PlistDictionary& list, std::string_view key) {
                if (b.knownType() && b.paths && b.paths->nBrushPaths() > 0)
                    list.set(std::string(key), b.paths->propertyListRepresentation());
            },
            [](B& b, const PlistValue& list, std::string_view key) {
                // A list holding no path is no artwork, as such a brush is written.
                if (const PlistValue stored = list[key]; stored.isDictionary()) {
                    Ref<const VLDBrushPaths> read = VLDBrushPaths::withImmutablePropertyList(stored);
                    b.paths = read && read->nBrushPaths() > 0 ? std::move(read) : nullptr;
                }
            }),
        // Infinite numbers are taken as none, as these readers always took them. The start guide
        // outside its range is taken as none too, as one past the end guide always was; the end is held
        // to its range.
        Field::real("StartGuide", &B::startGuide)
            .inRange(kLowestStartGuide, kHighestEndGuide, VLDOutOfRange::repaired)
            .repairedTo(kLowestStartGuide)
            .outsideRangeAsNoNumber()
            .writtenWhen([](const B& b) { return b.type == kBrushTypeStretchBetween; }),
        Field::real("EndGuide", &B::endGuide)
            .inRange(kLowestStartGuide, kHighestEndGuide, VLDOutOfRange::repaired)
            .infiniteAsNoNumber()
            .writtenWhen([](const B& b) { return b.type == kBrushTypeStretchBetween; }),
        Field::flag("CurveLinear", &B::curveLinearFlag)
            .writtenWhen([](const B& b) { return isSegmentType(b.type) && b.curveLinearFlag; })
            .readWhen(segment),
        // A cycle fraction outside [0, 1] is taken as none: the whole cycle.
        Field::real("StartCycleFraction", &B::startCycle)
            .inRange(0, 1, VLDOutOfRange::repaired)
            .repairedTo(0)
            .outsideRangeAsNoNumber()
            .writtenWhen(cycling),
        Field::real("EndCycleFraction", &B::endCycle)
            .inRange(0, 1, VLDOutOfRange::repaired)
            .repairedTo(1)
            .outsideRangeAsNoNumber()
            .writtenWhen(cycling),
        // Along the host a scale of zero lays nothing; across, a negative one mirrors. A scale outside its
        // range is taken as none: the artwork at its own size.
        Field::real("XScaleCycle", &B::xScale)
            .inRange(0, kLargestCycleScale, VLDOutOfRange::repaired)
            .repairedTo(1)
            .outsideRangeAsNoNumber()
            .writtenWhen([](const B& b) { return cycling(b) && std::fabs(b.xScale - 1) > kScaleTolerance; }),
        Field::real("YScaleCycle", &B::yScale)
            .inRange(-kLargestCycleScale, kLargestCycleScale, VLDOutOfRange::repaired)
            .repairedTo(1)
            .outsideRangeAsNoNumber()
            .writtenWhen([](const B& b) { return cycling(b) && std::fabs(b.yScale - 1) > kScaleTolerance; }),
        Field::flag("SyncCycle", &B::sync).writtenWhen([](const B& b) { return cycling(b) && b.sync; }),
        Field::custom("BrushTransform", &writeMatrix<&B::transform>, &readMatrix<&B::transform>),
        // A whole number of copies; one that is no number or below zero is a count that shows.
        Field::real("Count", &B::count)
            .inRange(0, kLargestCount, VLDOutOfRange::repaired)
            .repairedTo(kRepairedCount)
            .infiniteAsNoNumber()
            .writtenWhen(sequence)
            .readWhen(sequence),
        // An interval that is no number, infinite or below zero is one that shows copies.
        Field::real("Interval", &B::interval)
            .inRange(0, vld_stored::kMaxStoredCoordinate, VLDOutOfRange::repaired)
            .repairedTo(vld_stored::kRepairedSide / 2)
            .infiniteAsNoNumber()
            .writtenWhen(repeat)
            .readWhen(repeat),
        Field::code<&B::alongReference>("AlongRefMethod", kAlongTable)
            .readWith(&readNamedCode<&B::alongReference, kAlongTable>)
            .writtenWhen([](const B& b) { return isRepeatType(b.type) && b.alongReference != 0; })
            .readWhen(repeat),
        Field::custom("SequenceTransform", &writeMatrix<&B::sequenceTransform>,
                      &readMatrix<&B::sequenceTransform>)
            .writtenWhen(repeat)
            .readWhen(repeat),
        Field::real("PhaseFraction", &B::phase)
            .inRange(-kLargestPhase, kLargestPhase, VLDOutOfRange::repaired)
            .repairedTo(0)
            .outsideRangeAsNoNumber()
            .writtenWhen(repeat),
        Field::code<&B::style>("BrushStyle", kStyleTable).readWith(&readNamedCode<&B::style, kStyleTable>),
    };
    return table;
}

Ref<const VLDBrush> VLDBrush::withImmutablePropertyList(const PlistValue& list) {
    const Ref<VLDBrush> brush = platform::make<VLDBrush>();
    VLDBrush& b = *brush;
    b.endCycle = 1;
    const StoredRepairCount repairs;
    readStoredFields(storedFields(), list, b);
    b.count = std::trunc(b.count);
    // The stretched middle and the cycle run forward.
    const bool guidesCrossed = b.startGuide > b.endGuide;
    if (guidesCrossed)
        b.startGuide = kLowestStartGuide;
    if (b.startCycle > b.endCycle)
        b.startCycle = 0;
    // A cycle's artwork runs left to right.
    bool turned = false;
    if (b.type == kBrushTypeCycle && b.paths)
        if (Ref<const VLDBrushPaths> checked = b.paths->runningLeftToRight()) {
            b.paths = std::move(checked);
            turned = true;
        }
    // A value repaired, guides uncrossed or artwork turned is not what the dictionary says, so the
    // dictionary is not kept.
    if (list.isDictionary() && !turned && !guidesCrossed && repairs.repairs() == 0)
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
    writeStoredFields(storedFields(), *this, list);
    return PlistValue::dictionary(std::move(list));
}

PlistValue VLDBrush::immutablePropertyList() const {
    return kept.isNull() ? propertyListRepresentation() : kept;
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

// Brushes are immutable values read whole: the slot's reader takes the factory brush for no dictionary.
Ref<const VLDBrush> VLDBrushDefaultReader::read(const PlistValue& stored) {
    return stored.isDictionary() ? VLDBrush::withImmutablePropertyList(stored)
                                 : VLDBrush::sharedDefaultDefault();
}

VLDDefaultValueSlot<VLDBrush, VLDBrushDefaultReader>& defaultBrushSlot() {
    static VLDDefaultValueSlot<VLDBrush, VLDBrushDefaultReader> slot(kBrushDefaultsKey);
    return slot;
}

Ref<const VLDBrush> defaultBrush() {
    return defaultBrushSlot().value();
}

namespace {

// What a path's brush entry holds: a store index (one brush shared by every path whose brush matches),
// or, as drawings written before brushes were kept in the store still hold and as entries written
// without a store do, the brush's whole dictionary. A missing entry is a path without a brush: the
// factory brush, never the default for new paths, so that reading does not put brushes on paths.
Ref<const PathBrush> readPathBrush(const PlistValue& stored, VLDArchiveStore* store) {
    if (stored.isNull())
        return VLDBrush::sharedDefaultDefault();
    return attributeValueFromPropertyValue<VLDBrush>(stored, store);
}

} // namespace

void installPathBrushes() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerAttributeValueClass<VLDBrush>();
        struct BrushReader : PathBrushReadHooks {
            Ref<const PathBrush> readPathBrush(const PlistValue& stored, VLDArchiveStore* store) override {
                return ::readPathBrush(stored, store);
            }
        };
        static BrushReader reader;
        installPathBrushReadHooks(&reader);
    });
}
