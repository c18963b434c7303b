// The spiral graphic: its path built turn by turn from the parameters, creation with the mouse and
// typed turn counts, persistence and the edits that differ from the arc's.

#include "shapes/VLDSpiral.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDBezWelding.h"
#include "model/GraphicCursorTape.h"
#include "model/GraphicDocument.h"
#include "model/GraphicGridPair.h"
#include "model/GraphicTablet.h"
#include "model/GraphicView.h"
#include "shapes/PathClassNames.h"
#include "shapes/PathCreationKeys.h"

#include "platform/BezierPath.h"
#include "platform/Event.h"
#include "platform/EventSource.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

using platform::BezierPath;
using platform::Event;
using platform::EventType;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// These names are written to and looked up in property lists, so changing one cuts off the values
// already stored under the old name.
constexpr std::string_view kControlsKey = "SpiralControls";
constexpr std::string_view kTurnsKey = "SpiralTurns";
constexpr std::string_view kStopTurnKey = "SpiralStopTurn";
constexpr std::string_view kSegmentsKey = "SpiralSegmentsPerRevolution";
constexpr std::string_view kFlattenFactorKey = "FlattenFactorSpiral";
constexpr std::string_view kFlattenAxisKey = "FlattenAxisDegreesSpiral";
constexpr std::int32_t kSpiralDigits = 12;

// Spirals of at most this many turns use whole steps of a fifteenth of their turns.
constexpr double kFewTurns = 1.5;
// At exactly 1.5 turns the working step is 0.1 turn. With the stop at 0, that makes fifteen steps,
// or five curves of three steps each.
constexpr double kFewTurnsSteps = 15;
// The build ends when its last point lies this close (in turns) to the stop turn.
constexpr double kStopCloseness = 0.004;
// Fewer than this many working steps left: the last segment is re-spaced to end at the stop turn.
constexpr double kRespaceSteps = 3.5;
// A flatten factor this close to 1 leaves the spiral round.
constexpr double kRoundFlatten = 0.001;
// Bounds of a build that ends in reasonable time and memory: parameters beyond them (a corrupt file)
// build nothing.
constexpr double kMostTurns = 1e5;
constexpr double kMostSegmentsPerRevolution = 1e4;
// This limits the product of turns and segments, which the two limits above don't: 100000 turns at
// 10000 segments per turn pass both but would need a thousand million curves.
constexpr double kMostSegmentsInAll = 1e6;

// Creation: the mouse events, keys and modifier changes it takes, and the least turns a typed count sets.
constexpr platform::EventMask kSpiralCreationMask = platform::kLeftMouseUpMask |
                                                    platform::kLeftMouseDraggedMask | platform::kKeyDownMask |
                                                    platform::kFlagsChangedMask;
constexpr double kLeastTypedTurns = 3;
// Compared with the radius as seen on screen, after the zoom is applied, not with the radius in
// the drawing.
constexpr double kSmallestSpiralRadius = 10;
// The tablet forgets its largest pressure on this key.
constexpr char kResetPressureKey = 'l';

// The working step of a build: a third of a segment, or a fifteenth of few turns.
double workingStep(double turns, double segmentsPerRevolution) {
    // One curve of the path spans three of these steps. With 3.9 turns and 4 segments per
    // revolution the step is 1/12 turn, so a curve covers a quarter turn. In the branch for few
    // turns the segment count plays no part.
    return turns > kFewTurns ? 1 / (3 * segmentsPerRevolution) : turns / kFewTurnsSteps;
}

} // namespace

// The control is made here and used elsewhere without a null check, so whatever replaces it must
// also be non-null.
VLDSpiral::VLDSpiral() : control(platform::make<VLDSpiralControl>()) {}

Ref<VLDGraphic> VLDSpiral::makeGraphicOfSameClass() const {
    return platform::make<VLDSpiral>();
}

std::string VLDSpiral::typeNameForMenu() {
    return localizedAppString("Spiral");
}

void VLDSpiral::copySpiralParametersTo(VLDSpiral& other) const {
    // The control is copied, not shared, so that editing the control of one spiral can't reshape
    // the other. No path is built here: the caller runs bezCreate afterwards. The working step is
    // left out because each build that gets past its parameter check sets it again.
    other.control = control->copy();
    other.turnCount = turnCount;
    other.stop = stop;
    other.segments = segments;
    other.flattenFactor = flattenFactor;
    other.flattenAxisDegrees = flattenAxisDegrees;
}

Ref<VLDGraphic> VLDSpiral::copy() const {
    const Ref<VLDGraphic> copied = VLDArc::copy();
    // A copy that turns out not to be a spiral is returned as the arc's copy made it. For a spiral
    // the path is built again once the parameters are in, since it depends on them as well as on
    // the arc's centre, radius and start angle.
    if (auto* spiral = dynamic_cast<VLDSpiral*>(copied.get())) {
        copySpiralParametersTo(*spiral);
        spiral->bezCreate();
    }
    return copied;
}

// Path

Point VLDSpiral::flattenMapPoint(Point p) const {
    if (std::fabs(flattenFactor - 1) <= kRoundFlatten)
        return p;
    const double startDegrees = radiansToDegrees(startAngleArc());
    // The flatten axis is measured from the start angle in the direction the spiral winds, so the
    // flattening turns with the spiral. With a start of 90 degrees and an axis of 45, the
    // direction is 135 degrees when clockwise and 45 otherwise.
    const double phi = degreesToRadians(clockwiseArc() ? startDegrees + flattenAxisDegrees
                                                       : startDegrees - flattenAxisDegrees);
    const Point c = centerArc();
    const Point along{std::cos(phi), std::sin(phi)};
    const Point v = p - c;
    // The signed length of the point's offset from the centre along the axis. With a length of 10
    // and a factor of 0.5, the point moves by 10 × (0.5 − 1) = −5 along the axis and ends 5 from
    // the centre in that direction. Its offset across the axis stays as it was.
    const double alongPart = v.x * along.x + v.y * along.y;
    // Only the component along the flatten direction is scaled.
    return p + along * (alongPart * (flattenFactor - 1));
}

Point VLDSpiral::pointAtTurn(double turn) const {
    // Both are handed to mapTurn by address, holding the full radius and turn count. What they
    // hold afterwards gives the distance from the centre and the turn used for the angle, so the
    // control shapes the spacing of the windings without this method knowing how.
    double r = radiusArc(), t = turnCount;
    control->mapTurn(turn, &r, &t);
    // The angle is counted from the outer end: a mapped turn equal to the turn count lies at the
    // start angle, and one 0.25 lower lies 90 degrees further round. Lowering the turn therefore
    // moves along the path from its start.
    const double sweep = 360 * (turnCount - t);
    const double startDegrees = radiansToDegrees(startAngleArc());
    // fmod keeps the sign, so the angle may be negative. It only takes out whole revolutions,
    // which don't change the direction.
    const double theta = std::fmod(clockwiseArc() ? startDegrees + sweep : startDegrees - sweep, 360);
    return flattenMapPoint(pointAtAngle(centerArc(), degreesToRadians(theta), r));
}

Point VLDSpiral::pointAtRevolution(double* turn) const {
    // The point is taken before the turn is lowered, so on return the turn is already one step
    // past the point given back. bezCreate relies on this when it adds revDelta to find the turn
    // it placed last.
    const Point p = pointAtTurn(*turn);
    *turn -= revDelta;
    return p;
}

bool VLDSpiral::spiralParametersBuildable() const {
    // Infinity and NaN are turned away first, so the comparisons below work on ordinary numbers
    // and the build loop can't run on a turn that never reaches the stop.
    for (double value : {turnCount, stop, segments, flattenFactor, flattenAxisDegrees, radiusArc()}) {
        if (!std::isfinite(value))
            return false;
    }
    // The stop must lie strictly below the turn count, because the build only counts downwards. It
    // may be negative here, although a stored stop below zero is replaced on loading.
    if (!(segments > 0 && segments <= kMostSegmentsPerRevolution && turnCount > 0 &&
          turnCount <= kMostTurns && stop < turnCount && stop >= -kMostTurns))
        return false;
    // A tiny turn count divided by fifteen can round to zero, so the step is tested before it is
    // used as a divisor. The quotient is the number of curves: 3.9 turns at 4 segments give 15.6,
    // far below the limit.
    const double step = workingStep(turnCount, segments);
    return step > 0 && (turnCount - stop) / (3 * step) <= kMostSegmentsInAll;
}

void VLDSpiral::bezCreate() {
    const Ref<BezierPath> path = bezPath();
    // The points are cleared before the parameters are checked, so a spiral that can't be built
    // shows an empty path and not its former shape. In that case the cached arc points are left as
    // they were.
    path->removeAllPoints();
    if (!spiralParametersBuildable()) {
        VLDBezier::invalidateBounds();
        return;
    }
    // Done once for each build and before the first point is taken, since every point goes through
    // the control's mapTurn.
    control->primeSolution();
    // revDelta is a member because pointAtRevolution lowers the turn by it. It must be set before
    // the first call, and the loop may change it for the last curve.
    revDelta = workingStep(turnCount, segments);
    double turn = turnCount;
    Point last = pointAtRevolution(&turn);
    path->moveTo(last);
    const Ref<VLDBezSegment> segment = platform::make<VLDBezSegment>();
    // The sum is the turn of the last point placed, as turn already stands one step below it. A
    // span between start and stop within the closeness skips the loop and leaves just the line at
    // the end.
    while (std::fabs(turn + revDelta - stop) > kStopCloseness) {
        // This holds when the last point lies fewer than 4.5 steps above the stop, so the final
        // curve is between half and one and a half times the usual length and no sliver is left
        // over. From 3.9 turns with a step of 1/12, fifteen curves leave 0.15 turn. The step then
        // becomes 0.05 and the sixteenth curve ends at 0.
        if (turn < stop + kRespaceSteps * revDelta) {
            const double lastPlaced = turn + revDelta;
            revDelta = (lastPlaced - stop) / 3;
            turn = lastPlaced - revDelta;
        }
        // The three calls each lower turn, so their order matters. A braced list is evaluated from
        // left to right, which function arguments in parentheses would not guarantee. The first
        // point is the end of the previous curve, so the curves join without a gap.
        const std::array<Point, 4> onCurve{last, pointAtRevolution(&turn), pointAtRevolution(&turn),
                                           pointAtRevolution(&turn)};
        segment->loadBezSegmentForPoints(onCurve);
        path->curveTo(onCurve[3], segment->control1(), segment->control2());
        last = onCurve[3];
    }
    // Takes up what the closeness test or rounding left, so that the path ends exactly at the stop
    // turn.
    path->lineTo(pointAtTurn(stop));
    if (reversedPath())
        setBezPath(::reversePath(path));
    // Set only after a successful build, and likewise for a reversed path: reversing changes the
    // order of the path's points, not the parameters.
    setCachedArcPoints(startSpiralKnobPoint(), middleSpiralKnob(), endSpiralKnobPoint());
    VLDBezier::invalidateBounds();
}

// Creation

bool VLDSpiral::createWithEvent(const Event& event, GraphicView& view) {
    // Holds a reference for the whole event loop, so the spiral outlives anything the handled
    // events release.
    const Ref<VLDGraphic> keep = Ref<VLDGraphic>::retaining(this);
    platform::EventSource* events = view.eventSource();
    GraphicDocument* document = view.graphicDocument();
    GraphicGridPair* grid = document ? document->gridPair() : nullptr;
    const double zoom = document ? document->zoomPercent() : 100;
    setGraphicDocument(document);

    // The press fixes the centre for the whole creation. Later drags change only the radius and
    // the start angle, both measured from this snapped point.
    const Point pressed = view.convertPointFromWindow(event.locationInWindow());
    const Point origin = grid ? grid->pointSnap(pressed, *this) : pressed;
    setHiddenBounds({origin, {}});
    setHiddenBoundsValid(true);
    setCenterArc(origin);
    setFirstCreateStep(true);

    Point dragged;
    // The tens digit typed first, or none.
    constexpr int kNoTens = -1;
    int pendingTens = kNoTens;
    const auto typeTurns = [&](double count) {
        if (count < kLeastTypedTurns)
            return;
        // The old bounds are marked for redraw before the rebuild and the new ones after it,
        // because a different turn count can change the area covered and would otherwise leave
        // traces of the former drawing.
        view.setNeedsDisplayInRect(drawingBounds());
        setTurns(count);
        bezCreate();
        view.setNeedsDisplayInRect(drawingBounds());
    };
    bool released = event.type() == EventType::leftMouseUp;
    while (!released) {
        const std::optional<Event> next = events ? events->nextEvent(kSpiralCreationMask) : std::nullopt;
        // A window that loses focus or closes gives no further event: the creation ends as a release.
        if (!next)
            break;
        // Called only once an event is in hand, so each willChange is matched by the didChange at
        // the end of the same pass, even when the loop ends early.
        willChange();
        const platform::ModifierFlags held = next->modifierFlags();
        switch (next->type()) {
        case EventType::flagsChanged:
            // Shift held winds the spiral clockwise and letting it go winds it back, at once and
            // without a further drag.
            setClockwiseArc((held & platform::kShiftKeyFlag) != 0);
            bezCreate();
            break;
        case EventType::keyDown: {
            const char key = pathcreation::creationKey(*next);
            const bool digit = key >= '0' && key <= '9';
            if (held & platform::kCommandKeyFlag) {
                // Modified keys are tested before plain digits and drop a waiting tens digit.
                // Command with 4 gives 34 turns, and Control with 4 gives 44.
                pendingTens = kNoTens;
                typeTurns(key - '0' + 30);
            } else if (held & platform::kControlKeyFlag) {
                pendingTens = kNoTens;
                typeTurns(key - '0' + 40);
            } else if (digit && pendingTens != kNoTens) {
                // Tested before the branch that starts a new tens digit, or 1 followed by 2 would
                // never become 12. The waiting digit is cleared first, so the next key starts a
                // new number.
                const int tens = pendingTens;
                pendingTens = kNoTens;
                typeTurns(10 * tens + (key - '0'));
            } else if (key == '1' || key == '2') {
                // 1 and 2 change nothing yet, as they may begin a number from 10 to 29. The digits
                // 3 to 9 take effect at once. Drags and modifier changes in between leave the
                // waiting digit in place.
                pendingTens = key - '0';
            } else if (digit && key >= '3') {
                typeTurns(key - '0');
            } else if (key == kResetPressureKey) {
                if (GraphicTablet* tablet = document ? document->vldTablet() : nullptr)
                    tablet->resetMaxPressure();
            } else {
                pendingTens = kNoTens;
            }
            break;
        }
        case EventType::leftMouseDragged: {
            applyPenPressure(next->pressure());
            const Point located = view.checkEdgesAndGetPointFromEvent(*next);
            dragged = grid ? grid->pointSnap(located, *this) : located;
            // Radius and start angle both come from the line between the centre and the pointer,
            // so one drag sizes and turns the spiral together.
            setRadiusArc(distanceBetweenPoints(origin, dragged));
            setStartAngleArc(angleFromPointToPoint(origin, dragged));
            setFirstCreateStep(false);
            bezCreate();
            break;
        }
        default:
            break;
        }
        // Read after the switch, so the release still passes through the cursor and change updates
        // below before the loop ends. It doesn't alter the shape itself.
        released = next->type() == EventType::leftMouseUp;
        loadDocumentCursorTapePoint(document, dragged);
        didChange();
        view.checkAndUpdateCursor(true, dragged);
    }
    setFirstCreateStep(false);
    view.clearCursor(true);
    view.checkAndUpdateCursor(false, dragged);
    // Answers whether the spiral is large enough on screen to count as drawn: a radius of 15 at 50
    // percent shows as 7.5 and fails, while 6 at 200 percent shows as 12 and passes. Without a
    // document the zoom counts as 100.
    return radiusArc() * zoom / 100 > kSmallestSpiralRadius;
}

// Editing

std::vector<Ref<VLDGraphic>> VLDSpiral::cutWithKnife(const PathKnifeCut& knife) const {
    return cutToHeadClass(VLDBezier::kClassName, VLDBezier::kClassName, knife);
}

Ref<VLDSpiral> VLDSpiral::copyWithSegmentsScaled(double factor) const {
    const Ref<VLDSpiral> copied = platform::refCast<VLDSpiral>(copy());
    // The scaled count is set without a check. If it is out of range, bezCreate leaves the copy's
    // path empty, so acceptsDoubleVertices tests the doubling beforehand.
    copied->setSegmentsPerRevolution(segments * factor);
    copied->bezCreate();
    return copied;
}

std::vector<Ref<VLDGraphic>> VLDSpiral::doubleVertices() {
    return {copyWithSegmentsScaled(2)};
}

Ref<VLDGraphic> VLDSpiral::halveVertices() const {
    return copyWithSegmentsScaled(0.5);
}

bool VLDSpiral::acceptsDoubleVertices() const {
    // Tried on a copy so that this spiral stays unchanged. A count of 6000 would double to 12000,
    // above the limit of 10000, and is refused. Long spirals can be refused earlier by the limit
    // on all segments.
    const Ref<VLDSpiral> doubled = platform::refCast<VLDSpiral>(copy());
    doubled->setSegmentsPerRevolution(segments * 2);
    return doubled->spiralParametersBuildable();
}

bool VLDSpiral::acceptsConvertToClass(std::string_view target) const {
    return target == VLDBezier::kClassName || target == pathclass::kContinuousBezier ||
           target == pathclass::kPath || target == pathclass::kLine || target == kVLDImageClassName;
}

std::vector<Ref<VLDGraphic>> VLDSpiral::convertToClass(std::string_view target) const {
    if (target == VLDBezier::kClassName || target == pathclass::kContinuousBezier) {
        const Ref<VLDBezier> made = copyAsClass(target);
        // If the copy comes back as another class than the one asked for, the conversion gives an
        // empty list and not a graphic of the wrong kind.
        if (made->className() != target)
            return {};
        made->setGraphicDocument(graphicDocument());
        return {made};
    }
    return VLDArc::convertToClass(target);
}

Ref<VLDGraphic> VLDSpiral::reversePath() {
    const Ref<VLDSpiral> reversed = platform::refCast<VLDSpiral>(copy());
    // Only the flag is flipped. The rebuild places the points in the usual order and reverses the
    // finished path, so reversing twice returns to the first direction.
    reversed->setReversedPath(!reversedPath());
    reversed->bezCreate();
    return reversed;
}

Point VLDSpiral::snappingPointAtIndex(std::size_t index) const {
    // Index 1 is the start of the spiral, and any other index gives its end.
    return index == 1 ? startSpiralKnobPoint() : endSpiralKnobPoint();
}

// Persistence

namespace {

using SpiralField = VLDStoredField<VLDSpiral>;

// What a new spiral has, for stored numbers that cannot be used.
constexpr double kSpiralInitialTurns = 3.9;
constexpr double kSpiralInitialStop = 0;
constexpr double kSpiralInitialSegments = 4;
constexpr double kSpiralInitialFlatten = 1;
constexpr double kSpiralInitialFlattenAxis = 45;
// The legal ranges: counts above zero and at most what a build follows; the inner end between the centre
// (turn 0) and the most turns; the flattening any number a drawing stores.
constexpr double kSpiralLeastCount = std::numeric_limits<double>::denorm_min();
// The limits are passed to spiralNumber as reference template arguments, which need a named
// constant with static storage, so a literal 0 could not stand in its place.
constexpr double kSpiralNoTurn = 0;
constexpr double kSpiralLargest = vld_stored::kMaxStoredCoordinate;
constexpr double kSpiralLeast = -vld_stored::kMaxStoredCoordinate;

// A number of the spiral kept behind its accessors, written with the spiral's digits. One that is no
// number or outside [Low, High] takes a new spiral's, in either direction: the largest legal counts
// together would build more segments than a build allows, so the spiral would show nothing.
template <double (VLDSpiral::*Get)() const, void (VLDSpiral::*Set)(double), const double& Low,
          const double& High, const double& Initial>
constexpr SpiralField spiralNumber(std::string_view key) {
    SpiralField field = SpiralField::of(key, VLDFieldKind::real);
    // The lambdas capture nothing: the accessors and limits are template parameters and so part of
    // the function's type.
    field.realValue = [](const VLDSpiral& spiral) { return (spiral.*Get)(); };
    field.setRealValue = [](VLDSpiral& spiral, double value) { (spiral.*Set)(value); };
    return field.withPrecision(kSpiralDigits)
        .inRange(Low, High, VLDOutOfRange::repaired)
        .repairedTo(Initial)
        .readWith([](VLDSpiral& spiral, const PlistValue& list, std::string_view name) {
            constexpr double kAny = std::numeric_limits<double>::infinity();
            double value = (spiral.*Get)();
            // Read with an unlimited range so that the test below decides what is out of range.
            // Such a number is replaced, not clamped: 12000 segments become 4, not 10000.
            vld_stored::readRepairedReal(list, name, -kAny, kAny, Initial, &value);
            if (value < Low || value > High) {
                value = Initial;
                vld_stored::noteRepair();
            }
            (spiral.*Set)(value);
        });
}

constexpr SpiralField kSpiralFields[] = {
    SpiralField::custom(
        kControlsKey,
        [](const VLDSpiral& spiral, PlistDictionary& list, std::string_view key) {
            list.set(std::string(key), spiral.spiralControl()->propertyListRepresentation());
        },
        [](VLDSpiral& spiral, const PlistValue& list, std::string_view key) {
            if (list[key].isDictionary())
                spiral.spiralControl()->loadPropertyListRepresentation(list[key]);
        }),
    spiralNumber<&VLDSpiral::turns, &VLDSpiral::setTurns, kSpiralLeastCount, kMostTurns, kSpiralInitialTurns>(
        kTurnsKey),
    spiralNumber<&VLDSpiral::stopTurn, &VLDSpiral::setStopTurn, kSpiralNoTurn, kMostTurns,
                 kSpiralInitialStop>(kStopTurnKey),
    spiralNumber<&VLDSpiral::segmentsPerRevolution, &VLDSpiral::setSegmentsPerRevolution, kSpiralLeastCount,
                 kMostSegmentsPerRevolution, kSpiralInitialSegments>(kSegmentsKey),
    spiralNumber<&VLDSpiral::flattenFactorSpiral, &VLDSpiral::setFlattenFactorSpiral, kSpiralLeast,
                 kSpiralLargest, kSpiralInitialFlatten>(kFlattenFactorKey),
    spiralNumber<&VLDSpiral::flattenAxisDegreesSpiral, &VLDSpiral::setFlattenAxisDegreesSpiral, kSpiralLeast,
                 kSpiralLargest, kSpiralInitialFlattenAxis>(kFlattenAxisKey),
};

// Reads the number under key into value when it is present and finite; answers whether it was.
bool readFinite(const PlistValue& list, std::string_view key, double* value) {
    // Numbers are kept as strings in the list, so a missing key or an entry of another type leaves
    // the value untouched.
    const std::string* text = list[key].asString();
    if (!text)
        return false;
    const double read = platform::stringDoubleValue(*text);
    if (!std::isfinite(read))
        return false;
    *value = read;
    return true;
}

} // namespace

PlistValue VLDSpiral::propertyListRepresentation() const {
    PlistValue written = VLDArc::propertyListRepresentation();
    writeStoredFields(std::span<const SpiralField>(kSpiralFields), *this, *written.mutableDictionary());
    return written;
}

void VLDSpiral::loadPropertyListRepresentation(const PlistValue& list) {
    VLDArc::loadPropertyListRepresentation(list);
    // Read after the arc's part, with one build at the end, because the path needs the arc's
    // geometry and the spiral's numbers together.
    readStoredFields(std::span<const SpiralField>(kSpiralFields), list, *this);
    bezCreate();
}

PlistValue VLDSpiral::naturalProperties() const {
    PlistValue properties = VLDArc::naturalProperties();
    PlistDictionary& list = *properties.mutableDictionary();
    // The values come from a newly made spiral, while loading repairs bad numbers from the
    // kSpiralInitial constants. Changing a new spiral's initial value therefore means changing the
    // matching constant too.
    const VLDSpiral defaults;
    list.set(platform::PlistKey::constant(kControlsKey), defaults.control->propertyListRepresentation());
    list.set(platform::PlistKey::constant(kTurnsKey),
             PlistValue::string(sixDecimalString(defaults.turnCount)));
    list.set(platform::PlistKey::constant(kStopTurnKey), PlistValue::string(sixDecimalString(defaults.stop)));
    list.set(platform::PlistKey::constant(kSegmentsKey),
             PlistValue::string(sixDecimalString(defaults.segments)));
    list.set(platform::PlistKey::constant(kFlattenFactorKey),
             PlistValue::string(sixDecimalString(defaults.flattenFactor)));
    list.set(platform::PlistKey::constant(kFlattenAxisKey),
             PlistValue::string(sixDecimalString(defaults.flattenAxisDegrees)));
    return properties;
}

PlistValue VLDSpiral::currentNaturalProperties() const {
    PlistValue properties = VLDArc::currentNaturalProperties();
    PlistDictionary& list = *properties.mutableDictionary();
    list.set(platform::PlistKey::constant(kControlsKey), control->propertyListRepresentation());
    list.set(platform::PlistKey::constant(kTurnsKey), PlistValue::string(sixDecimalString(turnCount)));
    list.set(platform::PlistKey::constant(kStopTurnKey), PlistValue::string(sixDecimalString(stop)));
    list.set(platform::PlistKey::constant(kSegmentsKey), PlistValue::string(sixDecimalString(segments)));
    list.set(platform::PlistKey::constant(kFlattenFactorKey),
             PlistValue::string(sixDecimalString(flattenFactor)));
    list.set(platform::PlistKey::constant(kFlattenAxisKey),
             PlistValue::string(sixDecimalString(flattenAxisDegrees)));
    return properties;
}

void VLDSpiral::overlayProperties(const PlistValue& properties) {
    VLDArc::overlayProperties(properties);
    if (properties[kControlsKey].isDictionary())
        control->loadPropertyListRepresentation(properties[kControlsKey]);
    // Each property is optional, so a list with only some keys changes only those numbers. They
    // are tested only for being finite; whether they can be built together is decided in
    // bezCreate, once all are in place.
    readFinite(properties, kFlattenAxisKey, &flattenAxisDegrees);
    readFinite(properties, kFlattenFactorKey, &flattenFactor);
    readFinite(properties, kStopTurnKey, &stop);
    readFinite(properties, kTurnsKey, &turnCount);
    readFinite(properties, kSegmentsKey, &segments);
    bezCreate();
}
