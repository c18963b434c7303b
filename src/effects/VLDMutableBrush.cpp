/*
 * Builds editable brushes from another brush, from a newly chosen type or from a property list,
 * and lets setters replace single fields afterwards. The factories that start from a brush copy
 * its fields first, put the new type and artwork over them, and turn cycle artwork last, because
 * the turn depends on both. Setters store their value as given, then drop the results kept from
 * the old fields. Limits and picked defaults belong to the factories, so a setter's caller has to
 * supply values that already fit.
 */
#include "effects/VLDMutableBrush.h"

#include "attributes/VLDAttributePlists.h"

#include <algorithm>

using platform::PlistValue;
using platform::Ref;

namespace {

bool isIntervalSpaced(std::int32_t type) {
    return type == kBrushTypeInterval || type == kBrushTypeRepeatSequence ||
           type == kBrushTypeReflectSequence;
}
// The range tests here and in isRepeating depend on the numeric order of the type codes: a code
// placed between the two bounds joins the group.
bool isCounted(std::int32_t type) {
    return type >= kBrushTypeSequence && type <= kBrushTypeReflectSequence;
}
bool isRepeating(std::int32_t type) {
    return type >= kBrushTypeInterval && type <= kBrushTypeReflectSequence;
}

// An interval picked for artwork that had none: three times its larger side.
constexpr double kSmallestPickedInterval = 0.1;
constexpr double kIntervalPerArtworkSide = 3;
constexpr double kPickedCount = 5;

} // namespace

// The artwork is shared with source, not duplicated; it is held as const, so a change to it has to
// put a new set in place. The type is overwritten too, so a caller wanting another type sets it
// after this call.
void VLDMutableBrush::takeFields(const VLDBrush& source) {
    type = source.type;
    paths = source.paths;
    startGuide = source.startGuide;
    endGuide = source.endGuide;
    style = source.style;
    transform = source.transform;
    sequenceTransform = source.sequenceTransform;
    alongReference = source.alongReference;
    interval = source.interval;
    count = source.count;
    phase = source.phase;
    startCycle = source.startCycle;
    endCycle = source.endCycle;
    xScale = source.xScale;
    yScale = source.yScale;
    sync = source.sync;
    curveLinearFlag = source.curveLinearFlag;
}

void VLDMutableBrush::changed() {
    kept = PlistValue();
    cycle.reset();
}

// When no turned set comes back, the artwork stays as it was.
void VLDMutableBrush::turnCycleArtwork() {
    if (type == kBrushTypeCycle && paths)
        if (Ref<const VLDBrushPaths> turned = paths->runningLeftToRight())
            paths = std::move(turned);
}

Ref<VLDMutableBrush> VLDMutableBrush::withBrush(const VLDBrush& source) {
    const Ref<VLDMutableBrush> brush = platform::make<VLDMutableBrush>();
    if (source.brushType() == kBrushTypeNone)
        return brush;
    brush->takeFields(source);
    brush->turnCycleArtwork();
    return brush;
}

Ref<VLDMutableBrush> VLDMutableBrush::withBrushType(const VLDBrush& source, std::int32_t code) {
    const Ref<VLDMutableBrush> brush = platform::make<VLDMutableBrush>();
    brush->type = code;
    if (code == kBrushTypeNone)
        return brush;
    brush->takeFields(source);
    // Needed again because takeFields has just put the source's type back, and turnCycleArtwork
    // reads this field.
    brush->type = code;
    if (code == kBrushTypeInterval)
        brush->count = 0;
    // The negated comparison also catches a NaN interval, which a plain "less than" would let
    // through. Artwork 20 wide and 8 high gets 3 × 20 = 60.
    if (isIntervalSpaced(code) && !(brush->interval >= kSmallestPickedInterval)) {
        const platform::Rect bounds = brush->paths ? brush->paths->boundsBrushPaths() : platform::Rect{};
        brush->interval = kIntervalPerArtworkSide * std::max(bounds.size.width, bounds.size.height);
    }
    if (isCounted(code) && brush->count == 0)
        brush->count = kPickedCount;
    brush->turnCycleArtwork();
    return brush;
}

// Unlike withBrushType, no interval or count is picked here: the source's values stand, even when
// they are 0.
Ref<VLDMutableBrush> VLDMutableBrush::withBrushTypeAndPaths(const VLDBrush& source, std::int32_t code,
                                                            Ref<const VLDBrushPaths> set) {
    const Ref<VLDMutableBrush> brush = platform::make<VLDMutableBrush>();
    brush->takeFields(source);
    brush->type = code;
    brush->paths = std::move(set);
    if (code == kBrushTypeInterval)
        brush->count = 0;
    brush->turnCycleArtwork();
    return brush;
}

Ref<VLDMutableBrush> VLDMutableBrush::withImmutablePropertyList(const PlistValue& list) {
    // The brush reader does the keys both share; the fields it defaults or clamps differently are
    // taken again from the factory brush and the dictionary.
    const Ref<const VLDBrush> read = VLDBrush::withImmutablePropertyList(list);
    const Ref<VLDMutableBrush> brush = platform::make<VLDMutableBrush>();
    const VLDBrush factory;
    brush->takeFields(*read);
    brush->paths = read->paths;
    brush->startCycle = factory.startCycle;
    brush->endCycle = factory.endCycle;
    brush->xScale = factory.xScale;
    brush->yScale = factory.yScale;
    brush->sync = factory.sync;
    if (brush->type == kBrushTypeCycle) {
        brush->xScale = read->xScale;
        brush->yScale = read->yScale;
        brush->sync = read->sync;
        readReal(list, "StartCycleFraction", &brush->startCycle);
        readReal(list, "EndCycleFraction", &brush->endCycle);
        brush->startCycle = std::max(brush->startCycle, 0.0);
        brush->endCycle = std::min(brush->endCycle, 1.0);
        // Start 0.7 with end 0.3 becomes 0.7 to 1. A negative end is below the clamped start, so
        // it becomes 1 as well.
        if (brush->startCycle > brush->endCycle)
            brush->endCycle = 1;
        // Still true only for a start above 1: 1.5 with end 0.3 first gets end 1, then start 0,
        // which gives the whole range.
        if (brush->startCycle > brush->endCycle)
            brush->startCycle = 0;
    }
    if (!isRepeating(brush->type))
        brush->phase = factory.phase;
    return brush;
}

// Changes the type alone: no interval or count is picked and the artwork is not turned, as
// withBrushType would do.
void VLDMutableBrush::setBrushType(std::int32_t code) {
    type = code;
    changed();
}

void VLDMutableBrush::setBrushPaths(Ref<const VLDBrushPaths> set) {
    paths = std::move(set);
    changed();
}

// The set is const and may be shared with other brushes, so a new one is made around the same
// paths, and the others keep their name.
void VLDMutableBrush::setNameBrush(std::optional<std::string> name) {
    paths = platform::make<VLDBrushPaths>(
        paths ? paths->brushPaths() : std::vector<Ref<const VLDBrushPath>>{}, std::move(name));
    changed();
}

void VLDMutableBrush::setStartGuideFraction(double fraction) {
    startGuide = fraction;
    changed();
}

void VLDMutableBrush::setEndGuideFraction(double fraction) {
    endGuide = fraction;
    changed();
}

void VLDMutableBrush::setBrushTransform(std::optional<platform::AffineTransformStruct> t) {
    transform = t;
    changed();
}

void VLDMutableBrush::setSequenceBrushTransform(std::optional<platform::AffineTransformStruct> t) {
    sequenceTransform = t;
    changed();
}

void VLDMutableBrush::setAlongReferenceMethod(std::int32_t code) {
    alongReference = code;
    changed();
}

void VLDMutableBrush::setIntervalSequenceBrush(double distance) {
    interval = distance;
    changed();
}

void VLDMutableBrush::setCountSequenceBrush(unsigned n) {
    count = n;
    changed();
}

void VLDMutableBrush::setCurveLinear(bool flag) {
    curveLinearFlag = flag;
    changed();
}

void VLDMutableBrush::setPhaseFractionBrush(double fraction) {
    phase = fraction;
    changed();
}

// Neither clamped to 0 to 1 nor compared with the end, unlike the values read from a property
// list.
void VLDMutableBrush::setStartCycleFraction(double fraction) {
    startCycle = fraction;
    changed();
}

void VLDMutableBrush::setEndCycleFraction(double fraction) {
    endCycle = fraction;
    changed();
}

void VLDMutableBrush::setXScaleCycle(double scale) {
    xScale = scale;
    changed();
}

void VLDMutableBrush::setYScaleCycle(double scale) {
    yScale = scale;
    changed();
}

void VLDMutableBrush::setSyncCycle(bool flag) {
    sync = flag;
    changed();
}

void VLDMutableBrush::setBrushStyle(std::int32_t code) {
    style = code;
    changed();
}
