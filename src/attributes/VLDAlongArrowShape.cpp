#include "attributes/VLDAlongArrowShape.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/SegmentList.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

using platform::AffineTransform;
using platform::AffineTransformStruct;
using platform::BezierPath;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

constexpr std::string_view kAlongReferenceMethodKey = "AlongReferenceMethod";
constexpr std::string_view kAlongSpecificationMethodKey = "AlongSpecificationMethod";
constexpr std::string_view kCountAlongArrowShapeKey = "CountAlongArrowShape";
constexpr std::string_view kRepeatAlongArrowShapeKey = "RepeatAlongArrowShape";
constexpr std::string_view kSequenceAlongTransformKey = "SequenceAlongTransform";

constexpr VLDCodeName kReferenceNames[] = {
    {kAlongReferenceStart, "Start"}, {kAlongReferenceCenter, "Center"}, {kAlongReferenceEnd, "End"}};
constexpr VLDCodeName kSpacingNames[] = {{kAlongSpacingInterval, "Interval"}, {kAlongSpacingCount, "Count"}};
constexpr VLDCodeNameTable kReferenceTable(kReferenceNames, kAlongReferenceStart);
constexpr VLDCodeNameTable kSpacingTable(kSpacingNames, kAlongSpacingInterval);

// Each curve of a host path is measured and walked in this many pieces of equal parameter steps.
constexpr int kCurvePieces = 10;
// Copies by count are spaced as if a little under half a copy more fitted, so that the last one stays
// clear of the path end; a count below one half spaces one copy.
constexpr double kCountSpacingExtra = 0.49;
constexpr double kSmallCountDivisor = 1.49;
constexpr double kSmallCount = 0.5;
// Conversions between count and interval need at least this much of the measure they start from.
constexpr double kMinimumConversionMeasure = 0.1;
// Intervals this small or smaller have no remainder to start from; starts this small begin a whole
// interval in instead.
constexpr double kMinimumInterval = 0.01;
// Copies never follow closer than this, so long paths with tiny intervals stay bounded; a shrinking
// sequence stops at the wider floor.
constexpr double kMinimumStep = 3.0;
constexpr double kMinimumShrinkingStep = 5.0;
// Copies stop this far short of each piece's end, so none lands exactly on the path end.
constexpr double kPieceEndMargin = 0.01;
// Pieces this short or shorter get their copies at their middle.
constexpr double kShortPiece = 0.1;
// No piece takes more copies than this.
constexpr int kMaxCopiesPerPiece = 2000;
// Intervals within this are the same spacing.
constexpr double kRepeatMatchTolerance = 0.001;

// Move pieces lift the pen and add no length.
double pieceLength(const VLDBezSegment& piece) {
    return piece.moveSeg() ? 0 : piece.segmentLength();
}

// The host path's segments in order, each curve cut into its pieces; straight segments get straight
// cubic controls when asked.
SegmentList hostPieces(const BezierPath& host, bool linearControls) {
    SegmentList pieces;
    for (const Ref<VLDBezSegment>& segment : segmentsOfPath(&host)) {
        if (segment->curved()) {
            for (Ref<VLDBezSegment>& piece : segment->splitIntoSegments(kCurvePieces))
                pieces.push_back(std::move(piece));
        } else {
            if (linearControls)
                segment->setLinearControls();
            pieces.push_back(segment);
        }
    }
    return pieces;
}

double hostLength(const BezierPath& host) {
    return totalLengthOfSegments(hostPieces(host, false));
}

AffineTransformStruct zeroTransform() {
    return AffineTransformStruct{0, 0, 0, 0, 0, 0};
}

} // namespace

std::optional<std::string> alongReferenceName(std::int32_t code, bool localize) {
    return kReferenceTable.name(code, localize);
}

std::int32_t alongReferenceFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kReferenceTable.fromString(name, localize));
}

const std::vector<std::string>& alongReferenceNames() {
    static const std::vector<std::string> names = kReferenceTable.localizedNames();
    return names;
}

std::optional<std::string> alongSpacingMethodName(std::int32_t code, bool localize) {
    return kSpacingTable.name(code, localize);
}

std::int32_t alongSpacingMethodFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kSpacingTable.fromString(name, localize));
}

const std::vector<std::string>& alongSpacingMethodNames() {
    static const std::vector<std::string> names = kSpacingTable.localizedNames();
    return names;
}

// VLDAlongArrowShape

Ref<const VLDAlongArrowShape> VLDAlongArrowShape::withImmutablePropertyList(const PlistValue& list) {
    Ref<VLDAlongArrowShape> shape = platform::make<VLDAlongArrowShape>();
    const bool elementArray = shape->readShapeKeys(list, true);
    shape->readAlongKeys(list);
    shape->keepReadPropertyList(list, elementArray);
    return shape;
}

Ref<const VLDAlongArrowShape> VLDAlongArrowShape::withBezierPath(Ref<const BezierPath> path) {
    Ref<VLDAlongArrowShape> shape = platform::make<VLDAlongArrowShape>();
    shape->shape.path = std::move(path);
    shape->keepPropertyList(shape->propertyListRepresentation());
    return shape;
}

Ref<const VLDAlongArrowShape> VLDAlongArrowShape::withAlongArrowShape(const VLDAlongArrowShape& source) {
    Ref<VLDAlongArrowShape> shape = platform::make<VLDAlongArrowShape>();
    shape->shape = source.shape;
    shape->along = source.along;
    shape->keepCopiedPropertyList(source);
    return shape;
}

std::span<const VLDStoredField<VLDAlongArrowShape::AlongFields>> VLDAlongArrowShape::alongFields() {
    using Field = VLDStoredField<AlongFields>;
    // Only the measure the spacing uses is compared.
    static constexpr auto byInterval = [](const AlongFields& f) {
        return f.spacing == kAlongSpacingInterval;
    };
    static constexpr Field fields[] = {
        Field::code<&AlongFields::reference>(kAlongReferenceMethodKey, kReferenceTable),
        Field::code<&AlongFields::spacing>(kAlongSpecificationMethodKey, kSpacingTable),
        Field::real(kCountAlongArrowShapeKey, &AlongFields::count)
            .asLength()
            .comparedWhen([](const AlongFields& f) { return !byInterval(f); }),
        Field::real(kRepeatAlongArrowShapeKey, &AlongFields::repeat)
            .asLength()
            .matchedWithin(kRepeatMatchTolerance)
            .comparedWhen(byInterval),
        // No sequence compares as the zero matrix.
        Field::optionalTransform<&AlongFields::sequence>(kSequenceAlongTransformKey)
            .matchedWith([](const AlongFields& a, const AlongFields& b) {
                return transformsAreEqual(a.sequence.value_or(zeroTransform()),
                                          b.sequence.value_or(zeroTransform()));
            }),
    };
    return fields;
}

void VLDAlongArrowShape::addAlongToDictionary(PlistDictionary& list) const {
    writeStoredFields(alongFields(), along, list);
}

void VLDAlongArrowShape::readAlongKeys(const PlistValue& list) {
    readStoredFields(alongFields(), list, along);
}

PlistValue VLDAlongArrowShape::propertyListRepresentation() const {
    PlistDictionary list;
    addShapeToDictionary(list);
    addAlongToDictionary(list);
    return PlistValue::dictionary(std::move(list));
}

double VLDAlongArrowShape::startWithInterval(double interval, double referenceLength) {
    if (!(interval > kMinimumInterval))
        return 0;
    return referenceLength - interval * std::trunc(referenceLength / interval);
}

Ref<BezierPath> VLDAlongArrowShape::drawShapesAlongPath(const BezierPath& host, double length) const {
    Ref<BezierPath> result = BezierPath::path();
    const SegmentList pieces = hostPieces(host, true);

    // Copy k carries the shape transform followed by k sequence steps; the sequence's x translation
    // widens the spacing instead of moving the copies. The steps are built here, so the shared value is
    // never changed while it draws.
    double spacingIncrement = 0;
    std::optional<AffineTransform> running;
    AffineTransform sequenceStep;
    if (along.sequence && transformIsNotIdentity(*along.sequence)) {
        AffineTransformStruct step = *along.sequence;
        spacingIncrement = step.tX;
        step.tX = 0;
        sequenceStep = AffineTransform(step);
        running = shape.transform ? AffineTransform(*shape.transform) : AffineTransform();
    }

    double interval = 0;
    if (along.spacing == kAlongSpacingCount) {
        const double total = totalLengthOfSegments(pieces);
        interval = along.count < kSmallCount ? total / kSmallCountDivisor
                                             : total / (along.count + kCountSpacingExtra);
    } else if (along.spacing == kAlongSpacingInterval) {
        interval = along.repeat;
    }
    double position = interval;
    if (along.reference == kAlongReferenceEnd)
        position = startWithInterval(interval, totalLengthOfSegments(pieces));
    else if (along.reference == kAlongReferenceCenter)
        position = startWithInterval(interval, totalLengthOfSegments(pieces) / 2);
    if (position < kMinimumInterval)
        position = interval;

    double step = std::max(kMinimumStep, interval);
    const double floor = spacingIncrement >= 0 ? kMinimumStep : kMinimumShrinkingStep;
    double increment = spacingIncrement;
    double covered = 0;
    for (const Ref<VLDBezSegment>& piece : pieces) {
        const double pieceStart = covered;
        const double pieceSize = pieceLength(*piece);
        covered += pieceSize;
        const double limit = covered - kPieceEndMargin;
        for (int copies = 0; position < limit && copies < kMaxCopiesPerPiece; ++copies) {
            const double fraction =
                pieceSize > kShortPiece ? std::clamp((position - pieceStart) / pieceSize, 0.0, 1.0) : 0.5;
            const Point point = piece->evalAtPercentAlong(fraction);
            double angle = 0;
            piece->loadTangent(&angle, fraction);
            const AffineTransformStruct* transform = running           ? &running->transformStruct()
                                                     : shape.transform ? &*shape.transform
                                                                       : nullptr;
            if (Ref<BezierPath> copy = drawArrowTo(point, angle, length, transform))
                result->appendPath(*copy);
            if (running) {
                increment += spacingIncrement;
                step = std::max(floor, step + increment);
                running->appendTransform(sequenceStep);
            }
            position += step;
        }
    }
    return result;
}

bool VLDAlongArrowShape::targetMatches(const VLDArchiveHash& target) const {
    if (&target == this)
        return true;
    const auto* other = dynamic_cast<const VLDAlongArrowShape*>(&target);
    if (!other || !sameFamilyAs(*other) || !VLDArrowShape::targetMatches(target))
        return false;
    return storedFieldsMatch(alongFields(), along, other->along);
}

// VLDMutableAlongArrowShape

Ref<VLDMutableAlongArrowShape> VLDMutableAlongArrowShape::withArrowShape(const VLDArrowShape& source) {
    Ref<VLDMutableAlongArrowShape> shape = platform::make<VLDMutableAlongArrowShape>();
    shape->shape = source.shape;
    return shape;
}

Ref<VLDMutableAlongArrowShape>
VLDMutableAlongArrowShape::withAlongArrowShape(const VLDAlongArrowShape& source) {
    Ref<VLDMutableAlongArrowShape> shape = withArrowShape(source);
    shape->along = source.along;
    return shape;
}

Ref<VLDMutableAlongArrowShape> VLDMutableAlongArrowShape::copy() const {
    return withAlongArrowShape(*this);
}

void VLDMutableAlongArrowShape::changeRepeatFromCountToIntervalWithHostPath(const BezierPath& host) {
    if (along.count > kMinimumConversionMeasure)
        setRepeatAlongArrowShape(hostLength(host) / (along.count + kCountSpacingExtra));
}

void VLDMutableAlongArrowShape::changeRepeatFromIntervalToCountWithHostPath(const BezierPath& host) {
    if (along.repeat > kMinimumConversionMeasure)
        setCountAlongArrowShape(hostLength(host) / along.repeat - kCountSpacingExtra);
}

void VLDMutableAlongArrowShape::changeAlongSpecMethod(std::int32_t code, const BezierPath& host) {
    if (code == kAlongSpacingInterval)
        changeRepeatFromCountToIntervalWithHostPath(host);
    else if (code == kAlongSpacingCount)
        changeRepeatFromIntervalToCountWithHostPath(host);
    along.spacing = code;
}

void VLDMutableAlongArrowShape::loadPropertyListRepresentation(const PlistValue& list) {
    readShapeKeys(list, false);
    readAlongKeys(list);
}
