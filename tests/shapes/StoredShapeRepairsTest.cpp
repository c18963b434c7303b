// Shapes read from damaged stored values: every number that is no number, infinite, far beyond any
// drawing, negative where only a size makes sense, or of the wrong type is repaired once, in the field's
// own rule, and counted, so the reader of the drawing tells the user; a sound value is taken as stored.

#include "foundation/StoredRepairs.h"
#include "model/VLDFontConversionRecord.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"
#include "shapes/VLDArc.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRadiusRectangle.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDSpiral.h"
#include "shapes/VLDWallLine.h"
#include "shapes/parametric/VLDFocusGearStellate.h"

#include "platform/BezierPath.h"

#include "platform/PlistValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;
using vld_stored::kMaxStoredCoordinate;

namespace {

// Both go into stored reals, as damage that needs no parsing of text. pathX also answers kNaN when
// there is no such point, and since NaN compares false with everything, the check on that row then
// fails.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The stored list of graphic with key replaced by value, read back as a new graphic; repairs counts the
// repairs made while reading.
Ref<VLDGraphic> readWith(const VLDGraphic& graphic, const std::string& key, const PlistValue& value,
                         std::size_t* repairs) {
    // The graphic is written out whole and a single entry is then replaced, so the rest of the
    // list stays as the graphic wrote it and a counted repair can be put down to key.
    PlistValue list = graphic.propertyListRepresentation();
    list.mutableDictionary()->set(key, value);
    // Made after the list is written and before it is read, so that repairs() covers the reading
    // alone.
    const StoredRepairCount counted;
    Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
    *repairs = counted.repairs();
    return read;
}

// Looks at all eight numbers of the arc, not just the one a row damages: a repair that let NaN or
// infinity spread into another parameter would pass the row's own comparison and be caught here.
bool allFinite(const VLDArc& arc) {
    const double numbers[] = {arc.centerArc().x, arc.centerArc().y,    arc.radiusArc(), arc.startAngleArc(),
                              arc.endAngleArc(), arc.orientationArc(), arc.axesArc().x, arc.axesArc().y};
    for (const double number : numbers)
        if (!std::isfinite(number))
            return false;
    return true;
}

class StoredShapeRepairsTest : public ::testing::Test {
protected:
    // Reading a list makes a graphic of the class named in it, so the shape classes have to be
    // registered before the first test reads one. Once for the whole suite is enough.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }
};

} // namespace

// Writes one sound arc and reads it back with one parameter replaced per row. The damaged value
// decides the repair: too large goes to the nearest limit, while a value that is no number or of
// the wrong type takes the field's fallback. For a radius, "inf" therefore gives the largest, but
// "-inf", like "-50", lies below zero and gives half the repaired side.
TEST_F(StoredShapeRepairsTest, ArcParametersTakeTheirFieldsLegalValues) {
    const Ref<VLDArc> arc = platform::make<VLDArc>();
    arc->setCenterArc({10, 20});
    arc->setRadiusArc(50);
    arc->setStartAngleArc(0.5);
    arc->setEndAngleArc(2);
    arc->bezCreate();
    // A radius that is no number or below zero shows at half the repaired side; an angle or coordinate that
    // is no number keeps what a new arc has.
    const double shown = vld_stored::kRepairedSide / 2;
    // The largest radius is the one whose circle's bounds a drawing still stores.
    const double largest = kMaxStoredCoordinate / 2;
    using Read = std::function<double(const VLDArc&)>;
    // A std::function takes both a pointer to a getter and a lambda that picks one coordinate of a
    // point, so one column of the table serves scalars and points alike.
    const Read radius = &VLDArc::radiusArc;
    const Read start = &VLDArc::startAngleArc;
    const Read centerX = [](const VLDArc& read) { return read.centerArc().x; };
    const Read centerY = [](const VLDArc& read) { return read.centerArc().y; };
    const Read axisX = [](const VLDArc& read) { return read.axesArc().x; };
    // The count is compared exactly here: one damaged entry is one repair, and a sound one must
    // count none. A repair counted twice would fail the row as surely as one not counted.
    struct Case {
        const char* name;
        const char* key;
        PlistValue stored;
        Read read;
        double expected;
        std::size_t repairs;
    };
    // Text and real forms of the same damage are separate rows because they arrive by different
    // routes: "1e999" is text too large for a double, while the real infinity is infinite already.
    // Both must end at the same limit. The sign is kept where the field allows it, so the angle
    // "-1e999" reads as minus kMaxStoredCoordinate, and the axis factor -2 is sound because a
    // negative factor mirrors.
    const Case cases[] = {
        {"a sound radius", "VlArcRadius", PlistValue::string("75.5"), radius, 75.5, 0},
        {"a negative radius", "VlArcRadius", PlistValue::string("-50"), radius, shown, 1},
        {"a radius of 1e300", "VlArcRadius", PlistValue::string("1e300"), radius, largest, 1},
        {"a radius of 1e308", "VlArcRadius", PlistValue::string("1e308"), radius, largest, 1},
        {"a radius past any double", "VlArcRadius", PlistValue::string("1e999"), radius, largest, 1},
        {"an infinite radius", "VlArcRadius", PlistValue::string("inf"), radius, largest, 1},
        {"a minus infinite radius", "VlArcRadius", PlistValue::string("-inf"), radius, shown, 1},
        {"a radius of text NaN", "VlArcRadius", PlistValue::string("nan"), radius, shown, 1},
        {"a radius of real NaN", "VlArcRadius", PlistValue::real(kNaN), radius, shown, 1},
        {"a radius of real infinity", "VlArcRadius", PlistValue::real(kInfinity), radius, largest, 1},
        {"a radius that is an array", "VlArcRadius", PlistValue::array(), radius, shown, 1},
        {"a radius that is a number", "VlArcRadius", PlistValue::real(12.25), radius, 12.25, 0},
        {"an angle past any double", "VlArcStartAngle", PlistValue::string("-1e999"), start,
         -kMaxStoredCoordinate, 1},
        {"an angle that is no number", "VlArcStartAngle", PlistValue::string("nan"), start, 0, 1},
        {"an angle that is a dictionary", "VlArcStartAngle", PlistValue::dictionary(), start, 0, 1},
        {"a centre past any double", "VlArcCenter", PlistValue::string("{1e999, 7}"), centerX,
         kMaxStoredCoordinate, 1},
        {"a centre of 1e308", "VlArcCenter", PlistValue::string("{3, -1e308}"), centerY,
         -kMaxStoredCoordinate, 1},
        {"a centre that is no number", "VlArcCenter", PlistValue::string("{nan, 7}"), centerX, 0, 1},
        {"a centre that is a number", "VlArcCenter", PlistValue::integer(4), centerY, 0, 1},
        {"a sound centre", "VlArcCenter", PlistValue::string("{-3.5, 7}"), centerX, -3.5, 0},
        {"an infinite axis factor", "VlArcAxes", PlistValue::string("{inf, 1}"), axisX, kMaxStoredCoordinate,
         1},
        {"a mirroring axis factor", "VlArcAxes", PlistValue::string("{-2, 1}"), axisX, -2, 0},
    };
    for (const Case& c : cases) {
        std::size_t repairs = 0;
        const Ref<VLDGraphic> read = readWith(*arc, c.key, c.stored, &repairs);
        // The cast gives null for a graphic of another class and also for a read that gave
        // nothing, so the one assertion below covers both before the pointer is used. As an
        // assertion it ends the test at the first such row.
        const auto* readArc = dynamic_cast<const VLDArc*>(read.get());
        ASSERT_NE(readArc, nullptr) << c.name;
        EXPECT_EQ(c.read(*readArc), c.expected) << c.name;
        EXPECT_EQ(repairs, c.repairs) << c.name;
        EXPECT_TRUE(allFinite(*readArc)) << c.name;
        // The path built from the repaired values has bounds a drawing can hold.
        const Rect bounds = readArc->hiddenBounds();
        EXPECT_TRUE(std::isfinite(bounds.size.width) && std::isfinite(bounds.size.height)) << c.name;
    }
}

// Every graphic's bounds, read for an oval stored as older files store it: its bounds alone.
TEST_F(StoredShapeRepairsTest, OvalBoundsTakeTheNearestLegalValues) {
    struct Case {
        PlistValue stored;
        Rect expected;
        std::size_t repairs;
    };
    // Each of the four numbers is repaired by its own rule, yet the rect counts as one repair. In
    // the third row x goes to minus the limit, y, being no number, to 0, and both sizes to the
    // limit. An entry that is no rect at all gives a square of kRepairedSide at the origin, so
    // that the oval can still be seen.
    const Case cases[] = {
        {PlistValue::string("{{1, 2}, {30, 40}}"), platform::makeRect(1, 2, 30, 40), 0},
        {PlistValue::string("{{0, 0}, {1e307, 1}}"), platform::makeRect(0, 0, kMaxStoredCoordinate, 1), 1},
        {PlistValue::string("{{-1e308, nan}, {inf, 1e999}}"),
         platform::makeRect(-kMaxStoredCoordinate, 0, kMaxStoredCoordinate, kMaxStoredCoordinate), 1},
        {PlistValue::array(), platform::makeRect(0, 0, vld_stored::kRepairedSide, vld_stored::kRepairedSide),
         1},
    };
    for (const Case& c : cases) {
        // Built by hand instead of through readWith, because a written oval could hold more than
        // its bounds. With just these two entries, the bounds that are read can come from nowhere
        // else.
        PlistDictionary list;
        list.set("Class", PlistValue::string(VLDOval::kClassName));
        list.set("Bounds", c.stored);
        const StoredRepairCount repairs;
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(
            PlistValue::dictionary(std::move(list)), nullptr);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->hiddenBounds(), c.expected) << platform::stringFromRect(c.expected);
        EXPECT_EQ(repairs.repairs(), c.repairs) << platform::stringFromRect(c.expected);
    }
}

// Counts are not moved to the nearest limit as coordinates are: one outside the range is replaced
// by what a new spiral has. Turns of 1e308 therefore read as fresh.turns(), not as a largest
// number of turns. Zero turns count as damage too, since they leave nothing to draw.
TEST_F(StoredShapeRepairsTest, SpiralCountsOutsideWhatABuildFollowsTakeANewSpiralsCounts) {
    const Ref<VLDSpiral> spiral = platform::make<VLDSpiral>();
    spiral->setCenterArc({0, 0});
    spiral->setRadiusArc(100);
    spiral->setTurns(6);
    spiral->setSegmentsPerRevolution(8);
    spiral->setStopTurn(1);
    spiral->bezCreate();
    // The expected fallbacks are asked of a new spiral, not written as numbers, so the rows go on
    // holding if the defaults change.
    const VLDSpiral fresh;
    using Read = double (VLDSpiral::*)() const;
    // The result is a yes or no, not a count as for the arc, so a row holds whether the damage is
    // counted once or more than once.
    struct Case {
        const char* name;
        const char* key;
        PlistValue stored;
        Read read;
        double expected;
        bool repaired;
    };
    // Two rows do not take their expected value from fresh. A stop turn of "-inf" reads as 0, and
    // the flatten factor is compared with that of the spiral that was written, on which the test
    // never sets one.
    const Case cases[] = {
        {"sound turns", "SpiralTurns", PlistValue::string("7.5"), &VLDSpiral::turns, 7.5, false},
        {"turns past any double", "SpiralTurns", PlistValue::string("1e999"), &VLDSpiral::turns,
         fresh.turns(), true},
        {"turns of 1e308", "SpiralTurns", PlistValue::string("1e308"), &VLDSpiral::turns, fresh.turns(),
         true},
        {"negative turns", "SpiralTurns", PlistValue::string("-2"), &VLDSpiral::turns, fresh.turns(), true},
        {"no turns", "SpiralTurns", PlistValue::string("0"), &VLDSpiral::turns, fresh.turns(), true},
        {"turns of the wrong type", "SpiralTurns", PlistValue::array(), &VLDSpiral::turns, fresh.turns(),
         true},
        {"segments that are no number", "SpiralSegmentsPerRevolution", PlistValue::real(kNaN),
         &VLDSpiral::segmentsPerRevolution, fresh.segmentsPerRevolution(), true},
        {"segments past a build", "SpiralSegmentsPerRevolution", PlistValue::string("2e4"),
         &VLDSpiral::segmentsPerRevolution, fresh.segmentsPerRevolution(), true},
        {"a negative stop turn", "SpiralStopTurn", PlistValue::string("-inf"), &VLDSpiral::stopTurn, 0, true},
        {"a flatten factor that is no number", "FlattenFactorSpiral", PlistValue::string("nan"),
         &VLDSpiral::flattenFactorSpiral, spiral->flattenFactorSpiral(), true},
    };
    for (const Case& c : cases) {
        std::size_t repairs = 0;
        const Ref<VLDGraphic> read = readWith(*spiral, c.key, c.stored, &repairs);
        const auto* readSpiral = dynamic_cast<const VLDSpiral*>(read.get());
        ASSERT_NE(readSpiral, nullptr) << c.name;
        // The inner parentheses are needed: a call binds tighter than ->*, so without them the
        // expression would try to call the member pointer itself.
        EXPECT_EQ((readSpiral->*c.read)(), c.expected) << c.name;
        EXPECT_EQ(repairs > 0, c.repaired) << c.name;
    }
}

// A finite radius is moved into the range from 0 to the limit: -5 reads as 0 and 1e308 as
// kMaxStoredCoordinate. Text past any double is treated differently from the arc's radius: "1e999"
// counts as infinite and keeps a new rectangle's corner, where the arc goes to its largest radius.
TEST_F(StoredShapeRepairsTest, CornerRadiiStayWithinZeroAndTheLargestADrawingStores) {
    const Ref<VLDRadiusRectangle> shape = platform::make<VLDRadiusRectangle>();
    shape->bezCreateWithRect(platform::makeRect(0, 0, 80, 60));
    // All corners get the same radius, and the rows damage corner 2 alone. Corner 0 must then
    // still read 5, which shows that a repair stays with its own corner.
    for (std::int64_t corner = 0; corner < VLDRadiusRectangle::kCornerCount; ++corner)
        shape->setRadius(5, corner);
    struct Case {
        PlistValue stored;
        double expected;
        bool repaired;
    };
    // What a new rounded-corner rectangle has, kept for a number that is none or infinite.
    const double fresh = VLDRadiusRectangle().radiusForCorner(2);
    const Case cases[] = {
        {PlistValue::string("7"), 7, false},
        {PlistValue::string("-5"), 0, true},
        {PlistValue::string("1e308"), kMaxStoredCoordinate, true},
        {PlistValue::string("1e999"), fresh, true},
        {PlistValue::string("nan"), fresh, true},
        {PlistValue::dictionary(), fresh, true},
    };
    for (const Case& c : cases) {
        std::size_t repairs = 0;
        const Ref<VLDGraphic> read = readWith(*shape, "VLDRectRadius2", c.stored, &repairs);
        const auto* readShape = dynamic_cast<const VLDRadiusRectangle*>(read.get());
        ASSERT_NE(readShape, nullptr) << c.stored.stringValue();
        EXPECT_EQ(readShape->radiusForCorner(2), c.expected) << c.stored.stringValue();
        EXPECT_EQ(readShape->radiusForCorner(0), 5) << c.stored.stringValue();
        EXPECT_EQ(repairs > 0, c.repaired) << c.stored.stringValue();
    }
}

// A star's radii and start angle may be below zero (the outline turned half a turn); only numbers past
// the largest a drawing stores (for radii, half of it, so the star's bounds are stored too), or no number,
// are repaired.
TEST_F(StoredShapeRepairsTest, StarNumbersPastTheLargestADrawingStoresAreRepaired) {
    // The star is given 6 sides and a radius of 8 so that rows damaging one entry can check the
    // others against known numbers.
    const Ref<VLDEquilateralPolygon> star = platform::make<VLDEquilateralPolygon>();
    star->setSidesStellate(6);
    star->setRadiusStellate(8);
    star->setInsideRadiusStellate(2);
    star->setCenterStellate({1, 1});
    star->bezCreate();
    const PlistValue good = star->propertyListRepresentation();
    // What a new star has, kept for a number that is none.
    const Ref<VLDEquilateralPolygon> fresh = platform::make<VLDEquilateralPolygon>();
    using Read = std::function<double(const VLDEquilateralPolygon&)>;
    const Read radius = &VLDEquilateralPolygon::radiusStellate;
    const Read inside = &VLDEquilateralPolygon::insideRadiusStellate;
    const Read centerX = [](const VLDEquilateralPolygon& read) { return read.centerStellate().x; };
    struct Case {
        const char* key;
        PlistValue stored;
        Read read;
        double expected;
        bool repaired;
    };
    // A radius keeps its sign, so -8 is sound and "-inf" goes to minus half the limit, where an
    // arc's radius would be repaired for being negative. In the last row it is the side count that
    // is damaged: 1e12 sides are replaced by a new star's, and the radius read there must still be
    // 8.
    const Case cases[] = {
        {"StellateRadius", PlistValue::string("-8"), radius, -8, false},
        {"StellateRadius", PlistValue::string("1e999"), radius, kMaxStoredCoordinate / 2, true},
        {"StellateRadius", PlistValue::string("1e308"), radius, kMaxStoredCoordinate / 2, true},
        {"StellateRadius", PlistValue::string("nan"), radius, fresh->radiusStellate(), true},
        {"StellateInsideRadius", PlistValue::string("-inf"), inside, -kMaxStoredCoordinate / 2, true},
        {"StellateInsideRadius", PlistValue::array(), inside, fresh->insideRadiusStellate(), true},
        {"StellateCenter", PlistValue::string("{1e999, 1}"), centerX, kMaxStoredCoordinate, true},
        {"StellateCenter", PlistValue::string("{nan, 1}"), centerX, fresh->centerStellate().x, true},
        {"StellateNumberSides", PlistValue::string("1e12"), radius, 8, true},
    };
    for (const Case& c : cases) {
        PlistValue list = good;
        list.mutableDictionary()->set(c.key, c.stored);
        // Loads into a star that exists already, instead of having the class looked up and a
        // graphic made as readWith does. What a damaged entry keeps is then what this new star had
        // before loading, which is why the expected values come from fresh.
        const Ref<VLDEquilateralPolygon> read = platform::make<VLDEquilateralPolygon>();
        const StoredRepairCount repairs;
        read->loadPropertyListRepresentation(list);
        const std::string row = std::string(c.key) + " " + std::string(c.stored.stringValue());
        EXPECT_EQ(c.read(*read), c.expected) << row;
        EXPECT_EQ(repairs.repairs() > 0, c.repaired) << row;
        // Sides are checked on all rows: 6 as written, except where the side count is itself the
        // damaged entry.
        EXPECT_EQ(read->sidesStellate(),
                  std::string(c.key) == "StellateNumberSides" ? fresh->sidesStellate() : 6)
            << row;
    }
}

namespace {

// A path element stored as the element form writes it.
PlistValue pointDictionary(PlistValue x, PlistValue y);

// Takes the coordinates as stored values and not as doubles, so that a row can pass text such as
// "1e999", a real NaN or a value of another type.
PlistValue storedElement(const char* kind, PlistValue x, PlistValue y) {
    PlistDictionary element;
    element.set("BezierPathElement", PlistValue::string(kind));
    element.set("PositionPoint", pointDictionary(std::move(x), std::move(y)));
    return PlistValue::dictionary(std::move(element));
}

// The start is always the sound point 1,2 and the damage goes into the line's end. Several
// expected values rest on this start: an end whose x is no number falls back to 1, and one that is
// too large goes to 1 + kMaxStoredCoordinate.
PlistValue storedLine(PlistValue x, PlistValue y) {
    PlistArray elements;
    elements.push_back(storedElement("MoveToElement", PlistValue::string("1"), PlistValue::string("2")));
    elements.push_back(storedElement("LineToElement", std::move(x), std::move(y)));
    return PlistValue::array(std::move(elements));
}

// Starts where storedLine does but ends at 30,40, numbers that no row expects. A result of 30 or
// 40 would mean that the replaced path was not the one read.
Ref<VLDGraphic> plainPath() {
    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({1, 2});
    path->lineTo({30, 40});
    bezier->setBezPath(path);
    return bezier;
}

// The centre line runs from 1,2 to 80,2. A damaged end must not leave the wall without finite
// bounds, even when it falls back onto the start and the line has no length.
Ref<VLDGraphic> wallLine() {
    const Ref<VLDWallLine> wall = platform::make<VLDWallLine>();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({1, 2});
    path->lineTo({80, 2});
    wall->setBezPath(path);
    return wall;
}

// These numbers are the fallbacks of the rotated rect rows: width 40, height 12, centre x 10 and
// pi / 6, which is 30 degrees. A parameter that cannot be used is worked out again from the
// outline stored with it, so bezCreate has to run before the shape is written.
Ref<VLDGraphic> rotatedRect() {
    const Ref<VLDRotatedRect> shape = platform::make<VLDRotatedRect>();
    shape->setCenterRotatedRect({10, -4.5});
    shape->setAngleRotatedRect(std::numbers::pi / 6);
    shape->setWidthRotatedRect(40);
    shape->setHeightRotatedRect(12);
    shape->bezCreate();
    return shape;
}

// The control points are left as a new spiral has them; the rows with a damaged outer turn expect
// the 0.66 found there.
Ref<VLDGraphic> spiral() {
    const Ref<VLDSpiral> shape = platform::make<VLDSpiral>();
    shape->setRadiusArc(50);
    shape->bezCreate();
    return shape;
}

// The fractions set here are not the fallbacks. A fraction that is no number, infinite or of the
// wrong type is expected to read as a new gear's, and is not recovered from the outline as a
// rotated rect's width is.
Ref<VLDGraphic> focusGear() {
    const Ref<VLDFocusGearStellate> gear = platform::make<VLDFocusGearStellate>();
    gear->setSidesStellate(7);
    gear->setRadiusStellate(40);
    gear->setInsideRadiusStellate(25);
    gear->setGearRiseFraction(0.6);
    gear->setGearFallFraction(0.3);
    gear->setFocusRadiusFraction(0.25);
    gear->bezCreate();
    return gear;
}

// Two rectangles of 20 by 10, the second starting at x 50, so the rows have a known count of 2 to
// compare with.
Ref<VLDGraphic> twoMemberGroup() {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    for (const double x : {0.0, 50.0}) {
        const Ref<VLDRectangle> member = platform::make<VLDRectangle>();
        member->bezCreateWithRect(platform::makeRect(x, 0, 20, 10));
        group->groupAddGraphic(member);
    }
    return group;
}

// A font conversion record holding only bits under its bits key.
PlistValue fontRecordBits(PlistValue bits) {
    PlistDictionary record;
    // The load count beside it is a sound "0", so a repair counted while this record is read comes
    // from the bits.
    record.set("FontConversionBits", std::move(bits));
    record.set("NLoads", PlistValue::string("0"));
    return PlistValue::dictionary(std::move(record));
}

// No exo transform is set, so one found after reading can come only from the entry that the row
// stores.
Ref<VLDGraphic> freeTransformGroup() {
    const Ref<VLDFreeTransformInteractive> group = platform::make<VLDFreeTransformInteractive>();
    const Ref<VLDRectangle> member = platform::make<VLDRectangle>();
    member->bezCreateWithRect(platform::makeRect(0, 0, 20, 10));
    group->groupAddGraphic(member);
    return group;
}

// A spiral's control list holding only value under key.
PlistValue spiralControls(const char* key, PlistValue value) {
    // The other control entries are left out on purpose. Rows with a sound value, such as -1.5,
    // expect no repair, so an entry that is absent must not be counted as a damaged one.
    PlistDictionary controls;
    controls.set(key, std::move(value));
    return PlistValue::dictionary(std::move(controls));
}

PlistValue pointDictionary(PlistValue x, PlistValue y) {
    PlistDictionary point;
    point.set("X", std::move(x));
    point.set("Y", std::move(y));
    return PlistValue::dictionary(std::move(point));
}

// One coordinate of the stored graphic as read back: of point index of its path.
double pathX(const VLDGraphic& graphic, int index) {
    // Answers NaN when the graphic is no bezier or its path is too short, as when a damaged path
    // could not be read. The row then fails its comparison, where reading an element past the end
    // would be an error in the test itself.
    const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic);
    if (!bezier || bezier->bezPath()->elementCount() <= index)
        return kNaN;
    // Room for three points, as a curve element fills all of them. For a move or a line the first
    // is the end point; for a curve it would be the first control point, so the rows use this on
    // lines.
    std::array<Point, 3> points;
    bezier->bezPath()->elementAt(index, points);
    return points[0].x;
}

} // namespace

// Each class's stored parameters read with every kind of damage a file holds: the value each takes and
// whether it was counted as a repair.
TEST_F(StoredShapeRepairsTest, DamagedParametersTakeTheirFieldsLegalValues) {
    using Make = Ref<VLDGraphic> (*)();
    using Read = std::function<double(const VLDGraphic&)>;
    const Read pathEndX = [](const VLDGraphic& graphic) { return pathX(graphic, 1); };
    // Unlike pathX this does not check the class or the length, so it may be used only in rows
    // whose line is expected to survive the repair.
    const Read pathEndY = [](const VLDGraphic& graphic) {
        const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic);
        std::array<Point, 3> points;
        bezier->bezPath()->elementAt(1, points);
        return points[0].y;
    };
    // A path keeps bounds a drawing stores: a damaged coordinate goes no farther than the largest size from
    // the path's least sound one (1 along x, 2 along y).
    const double farthest = 1 + kMaxStoredCoordinate;
    // Holds the maker and not a graphic, so each row starts from a newly built one. All results
    // are read as doubles, counts and yes or no answers included, which lets one comparison serve
    // every class.
    struct Case {
        const char* name;
        Make make;
        const char* key;
        PlistValue stored;
        Read read;
        double expected;
        bool repaired;
    };
    // Casting to a reference throws when the graphic is of another class, so a wrong class fails
    // the test and no null is followed.
    const Read pathElements = [](const VLDGraphic& graphic) {
        return static_cast<double>(dynamic_cast<const VLDBezier&>(graphic).bezPath()->elementCount());
    };
    const auto text = [](const char* number) { return PlistValue::string(number); };
    const auto rotated = [](const VLDGraphic& graphic) -> const VLDRotatedRect& {
        return dynamic_cast<const VLDRotatedRect&>(graphic);
    };
    const Read rotatedWidth = [rotated](const VLDGraphic& graphic) {
        return rotated(graphic).widthRotatedRect();
    };
    const Read rotatedHeight = [rotated](const VLDGraphic& graphic) {
        return rotated(graphic).heightRotatedRect();
    };
    // The stored angle is in degrees while the getter answers radians. Converting back lets the
    // rows compare with the stored scale: pi / 6 reads as 30, and 1e308 degrees as
    // kMaxStoredCoordinate degrees, not radians.
    const Read rotatedDegrees = [rotated](const VLDGraphic& graphic) {
        return rotated(graphic).angleRotatedRect() * 180 / std::numbers::pi;
    };
    const auto control = [](const VLDGraphic& graphic) -> const VLDSpiralControl& {
        return *dynamic_cast<const VLDSpiral&>(graphic).spiralControl();
    };
    const Read innerRadius = [control](const VLDGraphic& graphic) {
        return control(graphic).innerControlRadius();
    };
    const Read outerTurns = [control](const VLDGraphic& graphic) {
        return control(graphic).outerControlTurns();
    };
    const Read members = [](const VLDGraphic& graphic) {
        return static_cast<double>(dynamic_cast<const VLDGroup&>(graphic).groupArray().size());
    };
    // Presence as 1 or 0: a damaged transform is dropped whole, so there is no number of it to
    // compare.
    const Read hasExo = [](const VLDGraphic& graphic) {
        return dynamic_cast<const VLDFreeTransformInteractive&>(graphic).exoTransform() ? 1.0 : 0.0;
    };
    const Read reasonBits = [](const VLDGraphic& graphic) {
        return static_cast<double>(graphic.fontConversionRecord()->fontConversionBits());
    };
    const VLDFocusGearStellate freshGear;
    const auto gear = [](const VLDGraphic& graphic) -> const VLDFocusGearStellate& {
        return dynamic_cast<const VLDFocusGearStellate&>(graphic);
    };
    const Read gearRise = [gear](const VLDGraphic& graphic) { return gear(graphic).gearRiseFraction(); };
    const Read gearFall = [gear](const VLDGraphic& graphic) { return gear(graphic).gearFallFraction(); };
    const Read focusRadius = [gear](const VLDGraphic& graphic) {
        return gear(graphic).focusRadiusFraction();
    };
    const Read rotatedCenterX = [rotated](const VLDGraphic& graphic) {
        return rotated(graphic).centerRotatedRect().x;
    };
    // Damage to a path on the low side lands on the least sound coordinate: a y of -1e308 reads as
    // 2, the start's y, while an x of 1e999 reads as 1 + kMaxStoredCoordinate. For a rotated width
    // the two kinds of too large differ: "1e308" is finite and goes to the limit, but "1e999" is
    // past any double and gives back the outline's 40. Reason bits follow the same split: "1e308"
    // goes to the largest 32-bit integer, "1e999" to a new record's 0.
    const Case cases[] = {
        {"a sound path point", &plainPath, "VlBezierPath", storedLine(text("-7.5"), text("3")), pathEndX,
         -7.5, false},
        {"a path point past any double", &plainPath, "VlBezierPath", storedLine(text("1e999"), text("3")),
         pathEndX, farthest, true},
        {"a path point of 1e308", &plainPath, "VlBezierPath", storedLine(text("3"), text("-1e308")), pathEndY,
         2, true},
        // The point before it: the path's start.
        {"a path point that is no number", &plainPath, "VlBezierPath",
         storedLine(PlistValue::real(kNaN), text("3")), pathEndX, 1, true},
        {"an infinite path point", &plainPath, "VlBezierPath",
         storedLine(text("3"), PlistValue::real(-kInfinity)), pathEndY, 2, true},
        {"an SVG path point of 1e300", &plainPath, "SVGPath", text("M 1 2 L 1e300 5"), pathEndX, farthest,
         true},
        // Nothing can be read of it: the graphic is told of, not opened as an empty one silently.
        {"a path that is a number", &plainPath, "VlBezierPath", PlistValue::integer(3), pathElements, 0,
         true},
        // A wall's centre line whose end is no number ends where it starts: a wall of no length, with bounds.
        {"a wall end that is no number", &wallLine, "VlBezierPath",
         storedLine(PlistValue::real(kNaN), PlistValue::real(kNaN)), pathEndX, 1, true},
        {"a wall end past any double", &wallLine, "VlBezierPath", storedLine(text("1e999"), text("2")),
         pathEndX, farthest, true},
        // A rotated rect's damaged parameter keeps what its stored outline gives, or the nearest legal value.
        {"a sound rotated width", &rotatedRect, "WidthRotatedRect", text("25"), rotatedWidth, 25, false},
        {"a negative rotated width", &rotatedRect, "WidthRotatedRect", text("-25"), rotatedWidth, 40, true},
        {"a rotated width past any double", &rotatedRect, "WidthRotatedRect", text("1e999"), rotatedWidth, 40,
         true},
        {"a rotated width of 1e308", &rotatedRect, "WidthRotatedRect", text("1e308"), rotatedWidth,
         kMaxStoredCoordinate, true},
        {"a rotated width that is no number", &rotatedRect, "HeightRotatedRect", text("nan"), rotatedHeight,
         12, true},
        {"a rotated height that is an array", &rotatedRect, "HeightRotatedRect", PlistValue::array(),
         rotatedHeight, 12, true},
        {"a rotated angle of 1e308 degrees", &rotatedRect, "AngleRotatedRect", text("1e308"), rotatedDegrees,
         kMaxStoredCoordinate, true},
        {"a rotated angle that is no number", &rotatedRect, "AngleRotatedRect", PlistValue::real(kNaN),
         rotatedDegrees, 30, true},
        {"a sound rotated centre", &rotatedRect, "CenterRotatedRect", pointDictionary(text("3"), text("4")),
         rotatedCenterX, 3, false},
        {"a rotated centre that is no number", &rotatedRect, "CenterRotatedRect",
         pointDictionary(text("nan"), text("4")), rotatedCenterX, 10, true},
        {"a compact rotated centre past any double", &rotatedRect, "CenterRotatedRect", text("{-1e999, 4}"),
         rotatedCenterX, -kMaxStoredCoordinate, true},
        {"a rotated centre that is a number", &rotatedRect, "CenterRotatedRect", PlistValue::integer(4),
         rotatedCenterX, 10, true},
        // A spiral's control point may lie beyond the unit square, not beyond a drawing.
        {"a control radius beyond the square", &spiral, "SpiralControls",
         spiralControls("SpiralInnerControlRadius", text("-1.5")), innerRadius, -1.5, false},
        {"a control radius past any double", &spiral, "SpiralControls",
         spiralControls("SpiralInnerControlRadius", text("1e999")), innerRadius, kMaxStoredCoordinate, true},
        {"a control turn that is no number", &spiral, "SpiralControls",
         spiralControls("SpiralOuterControlTurns", text("nan")), outerTurns, 0.66, true},
        {"a control turn that is a dictionary", &spiral, "SpiralControls",
         spiralControls("SpiralOuterControlTurns", PlistValue::dictionary()), outerTurns, 0.66, true},
        {"a control turn that is a number", &spiral, "SpiralControls",
         spiralControls("SpiralOuterControlTurns", PlistValue::real(0.5)), outerTurns, 0.5, false},
        // A gear's fractions: one that is no number or infinite keeps the gear's, as no outline is built from
        // it.
        {"a sound rise", &focusGear, "GearRiseFraction", text("0.7"), gearRise, 0.7, false},
        {"a rise past any double", &focusGear, "GearRiseFraction", text("1e999"), gearRise,
         freshGear.gearRiseFraction(), true},
        {"an infinite fall", &focusGear, "GearFallFraction", PlistValue::real(-kInfinity), gearFall,
         freshGear.gearFallFraction(), true},
        {"a fall of 1e308", &focusGear, "GearFallFraction", text("-1e308"), gearFall, -kMaxStoredCoordinate,
         true},
        {"a fall that is an array", &focusGear, "GearFallFraction", PlistValue::array(), gearFall,
         freshGear.gearFallFraction(), true},
        {"a focus radius that is no number", &focusGear, "FocusRadiusFreeStellate", text("nan"), focusRadius,
         freshGear.focusRadiusFraction(), true},
        {"a focus radius of 1e308", &focusGear, "FocusRadiusFreeStellate", text("1e308"), focusRadius,
         kMaxStoredCoordinate, true},
        // A group's members that cannot be read are lost, and the user hears of it.
        {"sound members", &twoMemberGroup, "GroupGraphics",
         twoMemberGroup()->propertyListRepresentation()["GroupGraphics"], members, 2, false},
        {"members that are a text", &twoMemberGroup, "GroupGraphics", text("7"), members, 0, true},
        {"a member that is a number", &twoMemberGroup, "GroupGraphics",
         [] {
             // The written list is a temporary that ends with this statement, so its members are
             // taken into an array of their own here. To the two sound members a number is added,
             // which no graphic can be made from; it must be dropped and counted, and the other
             // two must survive.
             PlistArray stored = *twoMemberGroup()->propertyListRepresentation()["GroupGraphics"].asArray();
             stored.push_back(PlistValue::integer(3));
             return PlistValue::array(std::move(stored));
         }(),
         members, 2, true},
        // Reason bits are a whole number of flags; a number that is none keeps a new record's.
        {"sound reason bits", &plainPath, "FontConversionInfo", fontRecordBits(text("18")), reasonBits, 18,
         false},
        {"reason bits past any double", &plainPath, "FontConversionInfo", fontRecordBits(text("1e999")),
         reasonBits, 0, true},
        {"negative reason bits", &plainPath, "FontConversionInfo", fontRecordBits(text("-3")), reasonBits, 0,
         true},
        {"reason bits of 1e308", &plainPath, "FontConversionInfo", fontRecordBits(text("1e308")), reasonBits,
         std::numeric_limits<std::int32_t>::max(), true},
        // A free transform that places nothing anywhere leaves the members as they are.
        {"a sound exo transform", &freeTransformGroup, "ExoTransform", text("matrix 1 0 0 1 5 0"), hasExo, 1,
         false},
        {"an infinite exo transform", &freeTransformGroup, "ExoTransform",
         [] {
             // Scale factors of 1 with an infinite shift along x: a single coefficient is damaged.
             // It is not moved to a limit as a coordinate would be; the transform is given up and
             // the members stay where they were.
             PlistDictionary coefficients;
             for (const char* key : {"coefficientM11", "coefficientM22"})
                 coefficients.set(key, PlistValue::string("1"));
             coefficients.set("coefficientTX", PlistValue::real(kInfinity));
             return PlistValue::dictionary(std::move(coefficients));
         }(),
         hasExo, 0, true},
        {"an exo transform that is a number", &freeTransformGroup, "ExoTransform", PlistValue::integer(2),
         hasExo, 0, true},
    };
    // The allowed difference grows with the expected value: 1e-9 for values up to 1, 4e-8 for a
    // width of 40, and in proportion for those at the limit. A NaN result lies within no
    // difference and fails.
    for (const Case& c : cases) {
        std::size_t repairs = 0;
        // The graphic made here is a temporary that lives until the statement ends, which is long
        // enough for readWith to write it out and read the changed list back.
        const Ref<VLDGraphic> read = readWith(*c.make(), c.key, c.stored, &repairs);
        ASSERT_TRUE(read) << c.name;
        // Values read back from an outline carry its rounding.
        EXPECT_NEAR(c.read(*read), c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected))) << c.name;
        EXPECT_EQ(repairs > 0, c.repaired) << c.name;
        // Holds for sound and damaged rows alike: whatever value the parameter took, what is built
        // from it, be it outline, wall or group, must have a finite size.
        const Rect bounds = read->hiddenBounds();
        EXPECT_TRUE(std::isfinite(bounds.size.width) && std::isfinite(bounds.size.height)) << c.name;
    }
}
