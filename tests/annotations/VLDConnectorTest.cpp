/*
 * Checks how connectors glue their ends to points on other graphics and stay glued through moves,
 * reading, pasting, undo, cutting and grouping. A glued end is recorded twice: the connector's
 * VLDConnectionTarget holds graphic, tag and point index for spot 0 (start) or 1 (end), and the
 * target graphic lists the connector's tag string. The tests compare both sides, since one without
 * the other leaves an end that does not follow or a target that calls a stranger. Drawing supplies
 * the document; an end set down by movePointAtIndex searches for a target, while a path set
 * directly does not.
 */
#include "annotations/VLDConnector.h"

#include "attributes/VLDConnectorSpec.h"
#include "document/DocumentConnections.h"
#include "document/DocumentFakes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentTagRepair.h"
#include "document/VLDLayer.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/VLDMouseTrail.h"
#include "model/GraphicKnife.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDGroup.h"
#include "model/ValidTagStrings.h"
#include "shapes/VLDRectangle.h"

#include "platform/BezierPath.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Halves: a rectangle offers its corners and the middles of its sides, clockwise from the top left
// (0 top left, 1 top middle, 2 top right, 3 right middle, 4 bottom right, 5 bottom middle, 6 bottom
// left, 7 left middle). Ends reach 10 units whatever the zoom.
Ref<VLDConnectorSpec> halvesSpec(std::int32_t resolution = kConnectorResolutionHalves) {
    // With the centre left out, a rectangle offers exactly the eight indices listed above. With
    // the dynamic distance off, the reach of 10 is in drawing units, so a test can work out by
    // hand which points are near enough.
    Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(resolution);
    spec->setDynamicSnapDistance(false);
    spec->setSnapDistance(10);
    spec->setConnectCenter(false);
    return spec;
}

// A kind of connector other than the plain one, which competes for ends by distance.
class OtherConnector : public VLDConnector {
public:
    // Only the reported class name differs; gluing, moving and recording are inherited unchanged.
    std::string_view className() const override { return "TestOtherConnector"; }
};

// The tolerance absorbs rounding only. It is far below the offsets of 0.3 and more that the tests
// tell apart.
bool near(Point a, Point b) {
    return distanceBetweenPoints(a, b) < 1e-9;
}

// A drawing of two layers (A active, B) with a window whose half handle width is 2.
struct Drawing {
    Drawing() {
        registerGraphicClasses();
        document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive), namedLayer("B")});
        undo = document->undoManager();
    }
    // Goes on top of whatever its layer already holds, so the order in which a test creates
    // graphics is their drawing order within the layer.
    Ref<VLDRectangle> rect(double x, double y, double w, double h, std::size_t layerIndex = 0) {
        Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(platform::makeRect(x, y, w, h));
        insert(shape, layerIndex);
        return shape;
    }
    // Needs at least one point. The spec is set before insertion, so the first search for a target
    // already uses it. An end laid exactly on a target's point is still loose here, because the
    // path is set directly; tests call movePointAtIndex with the same position to glue it.
    template <typename Kind = VLDConnector> Ref<Kind> connector(std::vector<Point> points) {
        Ref<Kind> made = platform::make<Kind>();
        made->connectionTargetRecord().setConnectorSpec(halvesSpec());
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            path->lineTo(points[i]);
        made->setBezPath(path);
        insert(made, 0);
        return made;
    }
    void insert(const Ref<VLDGraphic>& graphic, std::size_t layerIndex) {
        VLDLayer& layer = *document->layers()[layerIndex];
        document->insertGraphicIntoLayer(graphic, layer.layerGraphics().size(), &layer);
        graphic->makeBoundsValid();
    }
    // As the view moves a selection.
    static void move(VLDGraphic& graphic, Point by) {
        // didChange comes last because it is what makes glued connectors follow: they must see the
        // graphic where it finally stands, not halfway through the move.
        graphic.makeBoundsValid();
        graphic.moveBy(by);
        graphic.didMoveWithVector(by);
        graphic.didChange();
    }

    // The document is destroyed before the hooks, in reverse order of declaration. The undo
    // manager is borrowed from the document and must not be used after it.
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document;
    platform::UndoManager* undo = nullptr;
};

// Counts the entries instead of looking for one, because a connector with both ends on the same
// graphic is listed twice, and because a repeated registration should show up as a failure.
std::size_t registrations(const VLDGraphic& target, const VLDGraphic& connector) {
    const auto& listed = target.connectedGraphicTagStrings();
    return static_cast<std::size_t>(std::count(listed.begin(), listed.end(), connector.graphicTagString()));
}

} // namespace

// The connection target

TEST(VLDConnectionTarget, WritesOnlyGluedEndsThatCanBeFoundAgain) {
    struct Case {
        const char* name;
        std::int64_t index;
        std::string tagString;
        bool written;
    };
    // An end is written only when it has both an index and a tag string. The dictionary then holds
    // three keys, and otherwise the spec alone.
    const Case cases[] = {
        {"fresh", kNoConnectionIndex, "", false},
        {"index without tag", 3, "", false},
        {"tag without index", kNoConnectionIndex, "0100000A", false},
        {"glued", 3, "0100000A", true},
    };
    for (const Case& c : cases) {
        const Ref<VLDConnectionTarget> target = VLDConnectionTarget::make();
        target->setTargetIndex(c.index, 1);
        target->setTargetGraphicTagString(c.tagString, 1);
        const PlistValue written = target->propertyListRepresentation();
        EXPECT_FALSE(written["ConnectorSpec"].isNull()) << c.name;
        EXPECT_EQ(written.count(), c.written ? 3u : 1u) << c.name;
        if (c.written) {
            EXPECT_EQ(written["GraphicIdEnd"].stringValue(), "0100000A");
            // The index is stored as text, not as a number, which is why the reading test below
            // feeds strings.
            EXPECT_EQ(written["GraphicTargetIndexEnd"].stringValue(), "3");
        }
        // Reading into a new record shows that an end left out of the dictionary stays without an
        // index.
        const Ref<VLDConnectionTarget> read = VLDConnectionTarget::make();
        read->loadPropertyListRepresentation(written);
        EXPECT_EQ(read->targetIndexForSpot(1), c.written ? 3 : kNoConnectionIndex) << c.name;
    }
}

TEST(VLDConnectionTarget, ReadsIndicesAndTagsFromHostileDictionaries) {
    struct Case {
        // The last three fields are what the start must hold after reading. Index, tag string and
        // numeric tag are kept separately, so each is checked by itself.
        const char* name;
        PlistValue index;
        PlistValue tagString;
        std::int64_t readIndex;
        std::string readTagString;
        std::uint32_t readTag;
    };
    const auto text = [](const char* s) { return PlistValue::string(s); };
    // The start begins at index 7 naming "AAAAAAAA", so that what a dictionary leaves alone shows.
    const Case cases[] = {
        {"plain", text("2"), text("10000000"), 2, "10000000", 1},
        {"tag that is no hex", text("2"), text("not-a-tag"), 2, "not-a-tag", 0},
        {"tag without index", PlistValue(), text("10000000"), 7, "AAAAAAAA", 0xAAAAAAAA},
        {"index below -1", text("-5"), text("10000000"), kNoConnectionIndex, "AAAAAAAA", 0xAAAAAAAA},
        {"largest 32-bit index", text("2147483647"), text("10000000"), 2147483647, "10000000", 1},
        {"beyond 32 bits", text("99999999999"), text("10000000"), 2147483647, "10000000", 1},
        {"index that is no number", text("many"), text("10000000"), 0, "10000000", 1},
        {"index of the wrong type", PlistValue::array(), text("10000000"), 7, "AAAAAAAA", 0xAAAAAAAA},
        {"tag of the wrong type", text("4"), PlistValue::integer(16), 4, "AAAAAAAA", 0xAAAAAAAA},
    };
    // The index decides first. If it is missing, of the wrong type or below -1, the tag in the
    // dictionary is ignored. Text that is no number reads as 0, and 99999999999 is held to the
    // 32-bit maximum, 2147483647. A tag string that is no hex is kept as text while its numeric
    // tag becomes 0.
    for (const Case& c : cases) {
        const Ref<VLDConnectionTarget> target = VLDConnectionTarget::make();
        target->setTargetIndex(7, 0);
        target->setTargetGraphicTagString("AAAAAAAA", 0);
        target->setTargetGraphicTag(0xAAAAAAAA, 0);
        PlistValue list = PlistValue::dictionary();
        // Setting no key at all differs from setting a value of the wrong type; the cases cover
        // both, and both leave the start as it was.
        if (!c.index.isNull())
            list.set("GraphicTargetIndexStart", c.index);
        list.set("GraphicIdStart", c.tagString);
        target->loadPropertyListRepresentation(list);
        EXPECT_EQ(target->targetIndexForSpot(0), c.readIndex) << c.name;
        EXPECT_EQ(target->targetGraphicTagStringForSpot(0), c.readTagString) << c.name;
        EXPECT_EQ(target->targetGraphicTagForSpot(0), c.readTag) << c.name;
    }
}

TEST(VLDConnectionTarget, CopiesShareTargetsOwnTheirSpecAndDropLocks) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    const Ref<VLDConnectionTarget> target = VLDConnectionTarget::make();
    target->setConnectorSpec(halvesSpec());
    target->loadTargetGraphic(shape.get(), 0);
    target->setTargetIndex(3, 0);
    // Both spots are locked so that the copy can be seen to drop each lock. A lock belongs to a
    // move in progress and not to the connection.
    target->setMoveConnectionLock(true, 0);
    target->setMoveConnectionLock(true, 1);

    const Ref<VLDConnectionTarget> copied = target->copy();
    EXPECT_EQ(copied->targetGraphicOForSpot(0), shape.get());
    EXPECT_EQ(copied->targetGraphicTagStringForSpot(0), shape->graphicTagString());
    EXPECT_EQ(copied->targetIndexForSpot(0), 3);
    EXPECT_NE(copied->connectorSpecRef().get(), target->connectorSpecRef().get());
    EXPECT_FALSE(copied->moveConnectionLockForSpot(0));
    EXPECT_FALSE(copied->moveConnectionLockForSpot(1));

    // Clears graphic and tag string but keeps index and lock. Since an end is written only with
    // both index and tag, the start disappears from the stored form all the same. The copy still
    // holds the shape, as checked further down.
    target->deleteConnections();
    EXPECT_EQ(target->targetGraphicOForSpot(0), nullptr);
    EXPECT_EQ(target->targetGraphicTagStringForSpot(0), "");
    EXPECT_EQ(target->targetIndexForSpot(0), 3);
    EXPECT_TRUE(target->moveConnectionLockForSpot(0));
    EXPECT_FALSE(target->propertyListRepresentation().asDictionary()->contains("GraphicIdStart"));

    // Spot 2 does not exist: loading null and setting an index there must change nothing in the
    // two real spots.
    copied->loadTargetGraphic(nullptr, 2);
    copied->setTargetIndex(9, 2);
    EXPECT_EQ(copied->targetGraphicOForSpot(0), shape.get());
    EXPECT_EQ(VLDConnectionTarget::otherSpotForSpot(0), 1);
    EXPECT_EQ(VLDConnectionTarget::otherSpotForSpot(5), 0);
}

// The fixture's end is part of the test. The assertions only prove that the ring was closed, and
// releasing it is left to the document's destruction.
TEST(VLDConnectionTarget, ConnectorsGluedRoundInACircleDoNotOutliveTheirDrawing) {
    // Each end holds its graphic: three connectors glued one to the next and the last to the first hold
    // each other, until the closing drawing lets their ends go. LSan reports what would be left.
    Drawing drawing;
    const Ref<VLDConnector> a = drawing.connector({{0, 0}, {100, 0}});
    const Ref<VLDConnector> b = drawing.connector({{100, 0}, {100, 100}});
    const Ref<VLDConnector> c = drawing.connector({{100, 100}, {0, 0}});
    // Each start is dropped on the end point of the previous connector. No other kind of graphic
    // is near, so here a plain connector is accepted as target. The last call closes the ring.
    b->movePointAtIndex(0, Point{100, 0});
    c->movePointAtIndex(0, Point{100, 100});
    a->movePointAtIndex(0, Point{0, 0});
    EXPECT_EQ(b->connectionTargetRecord().targetGraphicOForSpot(0), a.get());
    EXPECT_EQ(c->connectionTargetRecord().targetGraphicOForSpot(0), b.get());
    EXPECT_EQ(a->connectionTargetRecord().targetGraphicOForSpot(0), c.get());
}

// End snapping and moves

TEST(VLDConnector, TheDefaultGraphicIsALineThroughTheMiddleOfItsRect) {
    // The rect has no width, and the result looks as if it were 140 wide and 75 high from the same
    // origin: x runs from 10 to 150, and y is 20 + 75 / 2 = 57.5. The given height of 30 would
    // have led to 35.
    const Ref<VLDGraphic> made = VLDConnector::defaultGraphicWithBounds(platform::makeRect(10, 20, 0, 30));
    const auto& line = static_cast<VLDConnector&>(*made);
    EXPECT_TRUE(near(line.pointForPathIndex(0), {10, 57.5}));
    EXPECT_TRUE(near(line.pointForPathIndex(1), {150, 57.5}));
    EXPECT_EQ(line.bezPath()->elementCount(), 2);
}

// The connector above starts at (101, 25.5), only 0.5 from the drop point, against 1.4 for the
// rectangle, so it would win by distance. A plain connector loses to the rectangle regardless,
// while one of another class takes the end.
TEST(VLDConnector, AnEndGluesToTheBestCandidateUnderIt) {
    // The end is dropped at (101, 26), 1.4 from the rectangle's right middle (100, 25).
    struct Case {
        const char* name;
        bool plainConnectorAbove;
        bool otherKindAbove;
        bool startOnTheSamePoint;
        const char* expected;
    };
    const Case cases[] = {
        {"rectangle alone", false, false, false, "rect"},
        {"a plain connector nearer and above never wins", true, false, false, "rect"},
        {"another kind of connector competes by distance", false, true, false, "other"},
        {"both ends never on one point", false, false, true, "none"},
    };
    for (const Case& c : cases) {
        Drawing drawing;
        const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
        Ref<VLDGraphic> above;
        // Its start lies nearer the drop point than the rectangle's point does.
        if (c.plainConnectorAbove)
            above = drawing.connector({{101, 25.5}, {200, 25.5}});
        if (c.otherKindAbove)
            above = drawing.connector<OtherConnector>({{101, 25.5}, {200, 25.5}});
        const Ref<VLDConnector> moving = drawing.connector({{0, 200}, {50, 200}});
        // Occupies the right middle with the start first. The end may not share that point, and
        // the rectangle's next one, the top right corner, is 26 away and out of reach, so the end
        // stays loose.
        if (c.startOnTheSamePoint)
            moving->movePointAtIndex(0, Point{100, 25});
        moving->movePointAtIndex(1, Point{101, 26});
        const VLDGraphic* glued = moving->connectionTargetRecord().targetGraphicOForSpot(1);
        // The null test on glued matters: in cases without a second graphic above is null as well,
        // and a loose end would otherwise count as "other".
        const std::string found = glued == shape.get()            ? "rect"
                                  : glued && glued == above.get() ? "other"
                                                                  : "none";
        EXPECT_EQ(found, c.expected) << c.name;
        // Gluing also moves the end from the drop point onto the connection point.
        if (found == "rect") {
            EXPECT_TRUE(near(moving->pointForPathIndex(1), {100, 25})) << c.name;
        }
        if (found == "none") {
            EXPECT_EQ(moving->connectionTargetRecord().targetIndexForSpot(1), kNoConnectionIndex) << c.name;
        }
    }
}

TEST(VLDConnector, AShortDragKeepsTheTargetAndShiftTurnsInFifteenDegreeSteps) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    // Its top left corner (105, 27) lies nearer the dragged end than the rectangle's point.
    drawing.rect(105, 27, 40, 40);
    const Ref<VLDConnector> line = drawing.connector({{300, 300}, {100, 25}});
    line->movePointAtIndex(1, Point{100, 25});
    ASSERT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(1), shape.get());
    // The drag leads to (104, 27), which is 1 from the other rectangle's corner and about 4.5 from
    // the present target's point. The target is kept nevertheless. The vector is passed by pointer
    // and comes back as the movement actually made, here none.
    Point vector{4, 2};
    line->movePointAtIndex(1, &vector, 0);
    EXPECT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(1), shape.get());
    EXPECT_EQ(line->connectionTargetRecord().targetIndexForSpot(1), 3);
    EXPECT_TRUE(near(vector, {0, 0}));

    // Away from every graphic, Shift turns the end about its neighbour to the nearest 15 degrees.
    const Ref<VLDConnector> free = drawing.connector({{500, 500}, {600, 500}});
    // The drag would put the end at (600, 530), about 16.7 degrees from its neighbour, which turns
    // to 15 degrees, or pi / 12. The distance of the dragged position, hypot(100, 30), is kept.
    Point turn{0, 30};
    free->movePointAtIndex(1, &turn, platform::kShiftKeyFlag);
    const Point end = free->pointForPathIndex(1);
    EXPECT_NEAR(std::atan2(end.y - 500, end.x - 500), std::numbers::pi / 12, 1e-9);
    EXPECT_NEAR(distanceBetweenPoints(end, {500, 500}), std::hypot(100, 30), 1e-9);
}

TEST(VLDConnector, AMouseDownOnAConnectionPointStartsAGluedConnector) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    const Ref<VLDConnector> made = platform::make<VLDConnector>();
    made->connectionTargetRecord().setConnectorSpec(halvesSpec());
    // The connector is not in any layer yet. The document has to be set before the first point, so
    // that there are graphics to search.
    made->setGraphicDocument(drawing.document.get());
    // The press at (51, 1) lies about 1.4 from the top middle, (50, 0), and starts there. The end
    // stays without a target, and the rectangle already lists the connector although it has not
    // been inserted.
    made->firstPointBez({51, 1});
    const VLDConnectionTarget& ends = made->connectionTargetRecord();
    EXPECT_EQ(ends.targetGraphicOForSpot(0), shape.get());
    EXPECT_EQ(ends.targetIndexForSpot(0), 1);
    EXPECT_EQ(ends.targetIndexForSpot(1), kNoConnectionIndex);
    EXPECT_EQ(ends.targetGraphicOForSpot(1), nullptr);
    EXPECT_TRUE(near(made->pointForPathIndex(0), {50, 0}));
    EXPECT_EQ(registrations(*shape, *made), 1u);
}

TEST(VLDConnector, MovingWithASelectionLeavesGluedEndsToTheirTargets) {
    Drawing drawing;
    const Ref<VLDRectangle> left = drawing.rect(0, 0, 100, 50);
    const Ref<VLDRectangle> right = drawing.rect(300, 0, 100, 50);
    const Ref<VLDConnector> free = drawing.connector({{0, 200}, {50, 250}, {100, 200}});
    Drawing::move(*free, {10, 5});
    EXPECT_TRUE(near(free->pointForPathIndex(0), {10, 205}));
    EXPECT_TRUE(near(free->pointForPathIndex(2), {110, 205}));

    const Ref<VLDConnector> glued = drawing.connector({{100, 25}, {200, 100}, {300, 25}});
    glued->movePointAtIndex(0, Point{100, 25});
    glued->movePointAtIndex(2, Point{300, 25});
    // moveBy is called alone here. Both ends are held by their targets, so only the inner point
    // shifts by (10, 5).
    glued->moveBy({10, 5});
    EXPECT_TRUE(near(glued->pointForPathIndex(0), {100, 25}));
    EXPECT_TRUE(near(glued->pointForPathIndex(1), {210, 105}));
    EXPECT_TRUE(near(glued->pointForPathIndex(2), {300, 25}));

    // Moved together with its start's target: the locked start waits for the move to end, then follows.
    ASSERT_TRUE(glued->setMoveConnectionLocksWithGraphics({left}));
    // Only the start's target is among the graphics being moved, so only the start is locked.
    EXPECT_TRUE(glued->moveConnectionLockAppliesAtIndex(0));
    EXPECT_FALSE(glued->moveConnectionLockAppliesAtIndex(1));
    // The rectangle reports its change while the start is locked, and the start must not follow
    // yet. The connector's own moveBy then carries just the inner point, from y = 105 to 115.
    Drawing::move(*left, {0, 10});
    glued->moveBy({0, 10});
    EXPECT_TRUE(near(glued->pointForPathIndex(0), {100, 25}));
    // Unlocking does not move the end by itself. The rectangle has to report its change again, and
    // then the start goes to (100, 35).
    glued->clearMoveConnectionLocks();
    left->didChange();
    EXPECT_TRUE(near(glued->pointForPathIndex(0), {100, 35}));
    EXPECT_TRUE(near(glued->pointForPathIndex(1), {210, 115}));
    EXPECT_TRUE(near(glued->pointForPathIndex(2), {300, 25}));
}

TEST(VLDConnector, TargetsDragTheirEndsAndConnectorsGluedToConnectorsFollow) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    const Ref<VLDConnector> first = drawing.connector({{100, 25}, {200, 25}});
    first->movePointAtIndex(0, Point{100, 25});
    // The second glues to the first's middle (a path offers its segments' halves).
    const Ref<VLDConnector> second = drawing.connector({{150, 100}, {150, 25}});
    second->movePointAtIndex(1, Point{150, 25});
    ASSERT_EQ(second->connectionTargetRecord().targetGraphicOForSpot(1), first.get());

    int posted = 0;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Null as sender means changes of any graphic are counted. The block holds a reference to the
    // local counter, so the observer has to be removed before the test returns.
    center.addObserver(&posted, kGraphicDidChangeNotification, nullptr,
                       [&posted](const platform::Notification&) { ++posted; });
    // Nothing has moved since gluing, so snapping again must post no change. Connectors glued to
    // connectors react to such changes, and needless ones would run on through the chain.
    first->snapConnectorEnds();
    EXPECT_EQ(posted, 0);

    // One move runs through two links: the rectangle takes the first connector's start to (100,
    // 55), which puts its middle at ((100 + 200) / 2, (55 + 25) / 2) = (150, 40), and the second
    // connector's end goes there.
    Drawing::move(*shape, {0, 30});
    center.removeObserver(&posted);
    EXPECT_TRUE(near(first->pointForPathIndex(0), {100, 55}));
    EXPECT_TRUE(near(first->pointForPathIndex(1), {200, 25}));
    EXPECT_TRUE(
        near(second->pointForPathIndex(1), first->pointForConnectionIndex(1, second->connectorSpec())));
    EXPECT_TRUE(near(second->pointForPathIndex(1), {150, 40}));
}

TEST(VLDConnector, ReadingRepairsEndsThatLeftTheirPoints) {
    struct Case {
        const char* name;
        // The position the path is given without telling the record. At (100, 25.4) it is still
        // within tolerance of the recorded point. (100, 0.3) lies close to the top right corner,
        // index 2, and (300.2, 0) close to the other rectangle's top left, index 0.
        Point end;
        const char* target;
        std::int64_t index;
    };
    // The end's record says the rectangle's right middle (100, 25), index 3.
    const Case cases[] = {
        {"0.4 off stays", {100, 25.4}, "rect", 3},
        {"0.6 off, on another point of the target", {100, 0.3}, "rect", 2},
        {"0.6 off, on a point of another graphic", {300.2, 0}, "other", 0},
        {"far from everything stays", {500, 500}, "rect", 3},
    };
    for (const Case& c : cases) {
        Drawing drawing;
        const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
        const Ref<VLDRectangle> other = drawing.rect(300, 0, 100, 50);
        const Ref<VLDConnector> line = drawing.connector({{200, 200}, {100, 25}});
        line->movePointAtIndex(1, Point{100, 25});
        // Changing a copy of the path and setting it whole moves the end without a search for a
        // target, which leaves path and record disagreeing as they might after reading a drawing.
        const Ref<platform::BezierPath> moved = line->bezPath()->copy();
        Point end[3] = {c.end};
        moved->setAssociatedPoints(1, end);
        line->setBezPath(moved);
        line->makeConnectionsConsistent();
        const VLDGraphic* glued = line->connectionTargetRecord().targetGraphicOForSpot(1);
        EXPECT_EQ(glued == shape.get()   ? "rect"
                  : glued == other.get() ? "other"
                                         : "none",
                  std::string(c.target))
            << c.name;
        EXPECT_EQ(line->connectionTargetRecord().targetIndexForSpot(1), c.index) << c.name;
        // The repair changes the record to match the path and never moves the end, not even by the
        // 0.2 or 0.3 that separate it from the new point.
        EXPECT_TRUE(near(line->pointForPathIndex(1), c.end)) << c.name;
        // When the end changes graphics, the old target must drop the connector and the new one
        // list it. Otherwise the wrong graphic would tell it about moves.
        EXPECT_EQ(registrations(*other, *line), std::string(c.target) == "other" ? 1u : 0u) << c.name;
        EXPECT_EQ(registrations(*shape, *line), std::string(c.target) == "rect" ? 1u : 0u) << c.name;
    }
}

// Registration, paste, undo

TEST(VLDConnector, ReadEndsResolveAcrossLayersAndLetGoOfWhatIsMissing) {
    Drawing drawing;
    // Placed on the second layer while the connector goes on the first, so the link is found only
    // if the search covers more than the connector's own layer.
    const Ref<VLDRectangle> below = drawing.rect(0, 0, 100, 50, 1);
    const std::string belowTag = below->graphicTagString();
    struct Case {
        const char* name;
        std::string tagString;
        const char* index;
        bool glued;
    };
    // A tag that names nothing and an index outside the rectangle's eight points both loosen the
    // end. Minus five is turned away earlier, while the dictionary is read.
    const Case cases[] = {
        {"on another layer", belowTag, "3", true},
        {"naming no graphic", "77777777", "3", false},
        {"an index the graphic does not offer", belowTag, "2147483647", false},
        {"an index below the first", belowTag, "-5", false},
    };
    for (const Case& c : cases) {
        const Ref<VLDConnector> read = platform::make<VLDConnector>();
        PlistValue ends = PlistValue::dictionary();
        ends.set("ConnectorSpec", halvesSpec()->propertyListRepresentation());
        ends.set("GraphicIdEnd", PlistValue::string(c.tagString));
        ends.set("GraphicTargetIndexEnd", PlistValue::string(c.index));
        // Starts from the connector's own stored form and replaces just the connections, so the
        // rest of the list is what the class itself writes.
        PlistValue list = read->propertyListRepresentation();
        list.set("TargetInfo", ends);
        read->loadPropertyListRepresentation(list);
        read->setBezPath([] {
            const Ref<platform::BezierPath> path = platform::BezierPath::path();
            path->moveTo({200, 200});
            path->lineTo({100, 25});
            return path;
        }());
        VLDLayer& layer = *drawing.document->layers()[0];
        layer.addGraphic(read);
        read->setGraphicDocument(drawing.document.get());
        // Until this call the connector knows its target by tag string only. Linking finds the
        // graphic, checks the index and registers the connector with it.
        VLDDocumentTagRepair(*drawing.document).establishLinks();
        const VLDConnectionTarget& target = read->connectionTargetRecord();
        EXPECT_EQ(target.targetGraphicOForSpot(1), c.glued ? below.get() : nullptr) << c.name;
        EXPECT_EQ(registrations(*below, *read), c.glued ? 1u : 0u) << c.name;
        // An end that could not be linked also loses its stored reference, so saving again does
        // not carry the dead tag along.
        const PlistValue saved = read->propertyListRepresentation()["TargetInfo"];
        EXPECT_EQ(saved.asDictionary()->contains("GraphicIdEnd"), c.glued) << c.name;
        // The connector was added last, so this removes it and the next case meets the same
        // drawing again.
        layer.removeGraphicAtIndex(layer.layerGraphics().size() - 1);
    }
}

// Connectors read without tags of their own get fresh ones as their ends link; the generator here hands
// out again the tags the drawing's graphics already hold (a group's members among them), which none may take.
TEST(VLDConnector, ConnectorsReadWithoutTagsLinkWithTagsNoOtherGraphicHolds) {
    Drawing drawing;
    std::vector<Ref<VLDRectangle>> shapes;
    for (int i = 0; i < 4; ++i)
        shapes.push_back(drawing.rect(i * 200.0, 0, 100, 50, static_cast<std::size_t>(i % 2)));
    VLDLayer& layer = *drawing.document->layers()[0];
    const Ref<VLDRectangle> member = platform::make<VLDRectangle>();
    member->bezCreateWithRect(platform::makeRect(0, 300, 100, 50));
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({member});
    drawing.insert(group, 0);
    // The member is in the drawing only through its group, so it is asked for a tag explicitly.
    // Held tags must include one that sits inside a group.
    member->graphicTagStringRequired();
    std::set<std::uint32_t> held{group->graphicTag(), member->graphicTag()};
    for (const Ref<VLDRectangle>& shape : shapes)
        held.insert(shape->graphicTag());
    // Restarts the generator at the lowest tag in use, so its first offer is already taken and has
    // to be refused.
    drawing.services.nextTag = *held.begin();

    std::vector<Ref<VLDConnector>> read;
    // Each connector joins two neighbouring rectangles, which lie on different layers because the
    // layers alternate. Three connectors for four rectangles also let their new tags collide with
    // one another.
    for (std::size_t i = 0; i + 1 < shapes.size(); ++i) {
        const Ref<VLDConnector> connector = platform::make<VLDConnector>();
        PlistValue ends = PlistValue::dictionary();
        ends.set("ConnectorSpec", halvesSpec()->propertyListRepresentation());
        ends.set("GraphicIdStart", PlistValue::string(shapes[i]->graphicTagString()));
        ends.set("GraphicTargetIndexStart", PlistValue::string("1"));
        ends.set("GraphicIdEnd", PlistValue::string(shapes[i + 1]->graphicTagString()));
        ends.set("GraphicTargetIndexEnd", PlistValue::string("3"));
        PlistValue list = connector->propertyListRepresentation();
        list.set("TargetInfo", ends);
        connector->loadPropertyListRepresentation(list);
        connector->setBezPath([i] {
            const Ref<platform::BezierPath> path = platform::BezierPath::path();
            path->moveTo({i * 200.0 + 100, 25});
            path->lineTo({i * 200.0 + 200, 25});
            return path;
        }());
        // Zero means that no tag has been given yet; without this the test would not reach the
        // point where linking has to hand one out.
        ASSERT_EQ(connector->graphicTag(), 0u);
        layer.addGraphic(connector);
        connector->setGraphicDocument(drawing.document.get());
        read.push_back(connector);
    }
    VLDDocumentTagRepair(*drawing.document).establishLinks();
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        const VLDConnectionTarget& target = read[i]->connectionTargetRecord();
        EXPECT_EQ(target.targetGraphicOForSpot(0), shapes[i].get());
        EXPECT_EQ(target.targetGraphicOForSpot(1), shapes[i + 1].get());
        EXPECT_EQ(registrations(*shapes[i + 1], *read[i]), 1u);
        EXPECT_FALSE(read[i]->graphicTagString().empty());
        // insert reports false for a tag already present. As every new tag goes into the set, a
        // connector repeating an earlier connector's tag fails as well.
        EXPECT_TRUE(held.insert(read[i]->graphicTag()).second) << read[i]->graphicTag();
        EXPECT_TRUE(drawing.document->isUniqueTag(read[i]->graphicTag(), read[i].get()));
    }
}

TEST(VLDConnector, APastedConnectorKeepsOnlyTheTargetsPastedWithIt) {
    Drawing drawing;
    const Ref<VLDRectangle> left = drawing.rect(0, 0, 100, 50);
    const Ref<VLDRectangle> right = drawing.rect(300, 0, 100, 50);
    const Ref<VLDConnector> line = drawing.connector({{100, 25}, {300, 25}});
    line->movePointAtIndex(0, Point{100, 25});
    line->movePointAtIndex(1, Point{300, 25});

    // As the paste command does: copies with new tags, references re-pointed, strangers dropped.
    const Ref<VLDGraphic> leftCopy = left->copy();
    const Ref<VLDGraphic> lineCopy = line->copy();
    leftCopy->setGraphicTagString("0A000000");
    leftCopy->setGraphicTag(0xA);
    lineCopy->setGraphicTagString("0B000000");
    lineCopy->setGraphicTag(0xB);
    ASSERT_TRUE(lineCopy->requiresConnectionCheck());
    // Replaces the original rectangle's tag with its copy's and attaches the end to that copy.
    // This has to come before the clean-up, because the original's tag is not in the list of valid
    // ones and the start would be dropped too.
    lineCopy->changeReferencesWithTagString(left->graphicTagString(), 0xA, "0A000000", *leftCopy);
    // The right rectangle was not pasted, so its tag is missing from the list, and the end that
    // named it loses both graphic and index.
    lineCopy->cleanDanglineConnectionsWithValidTagStrings({"0A000000", "0B000000"});
    const VLDConnectionTarget& ends = static_cast<VLDConnector&>(*lineCopy).connectionTargetRecord();
    EXPECT_EQ(ends.targetGraphicOForSpot(0), leftCopy.get());
    EXPECT_EQ(ends.targetGraphicTagStringForSpot(0), "0A000000");
    EXPECT_EQ(ends.targetIndexForSpot(0), 3);
    EXPECT_EQ(ends.targetGraphicOForSpot(1), nullptr);
    EXPECT_EQ(ends.targetIndexForSpot(1), kNoConnectionIndex);
    // The original stays glued to both.
    EXPECT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(1), right.get());
}

TEST(VLDConnector, DeletingATargetFreesTheEndAndUndoGluesItAgain) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    const Ref<VLDConnector> line = drawing.connector({{100, 25}, {300, 25}});
    line->movePointAtIndex(0, Point{100, 25});

    // The removal and the loosened end go into one group, so a single undo brings back the
    // rectangle and its connection together.
    drawing.undo->beginUndoGrouping();
    removeGraphicWithConnections(*drawing.document, shape);
    drawing.undo->endUndoGrouping();
    EXPECT_EQ(line->connectionTargetRecord().targetIndexForSpot(0), kNoConnectionIndex);
    EXPECT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(0), nullptr);

    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_EQ(line->connectionTargetRecord().targetIndexForSpot(0), 3);
    EXPECT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(0), shape.get());
    // Proves that undo restored the rectangle's listing of the connector too: a correct record
    // alone would not make the end follow to (100, 35).
    Drawing::move(*shape, {0, 10});
    EXPECT_TRUE(near(line->pointForPathIndex(0), {100, 35}));

    // Deleting the connector lets its targets forget it; undo has them list it again.
    drawing.undo->beginUndoGrouping();
    removeGraphicWithConnections(*drawing.document, line);
    drawing.undo->endUndoGrouping();
    EXPECT_EQ(registrations(*shape, *line), 0u);
    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_EQ(registrations(*shape, *line), 1u);
}

TEST(VLDConnector, DisconnectUndoRedoUndoKeepsRegistryAndRecordInStep) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    const Ref<VLDConnector> line = drawing.connector({{100, 25}, {300, 25}});
    line->movePointAtIndex(0, Point{100, 25});
    // Compares the target's list, the connector's graphic and its index at once, because an undo
    // step that restored only part of them would leave the two sides contradicting each other.
    const auto inStep = [&](bool glued) {
        const VLDConnectionTarget& ends = line->connectionTargetRecord();
        return registrations(*shape, *line) == (glued ? 1u : 0u) &&
               ends.targetGraphicOForSpot(0) == (glued ? shape.get() : nullptr) &&
               ends.targetIndexForSpot(0) == (glued ? 3 : kNoConnectionIndex);
    };
    drawing.undo->beginUndoGrouping();
    line->disconnectFromGraphic(*shape);
    drawing.undo->endUndoGrouping();
    EXPECT_TRUE(inStep(false));
    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_TRUE(inStep(true));
    // Redo has to record its own inverse for the second undo to work, and neither pass may add a
    // second registration.
    ASSERT_TRUE(drawing.undo->redo());
    EXPECT_TRUE(inStep(false));
    ASSERT_TRUE(drawing.undo->undo());
    EXPECT_TRUE(inStep(true));
}

TEST(VLDConnector, AnEndLeavingAGraphicBothEndsWereGluedToKeepsTheOtherFollowing) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    const Ref<VLDConnector> loop = drawing.connector({{100, 25}, {200, 100}, {50, 50}});
    // The start takes the right middle and the end the bottom middle of the same rectangle, which
    // then lists the connector twice.
    loop->movePointAtIndex(0, Point{100, 25});
    loop->movePointAtIndex(2, Point{50, 50});
    ASSERT_EQ(registrations(*shape, *loop), 2u);
    Point away{0, 150};
    // Dragged to (50, 200), far beyond the reach of 10. Just one of the two entries may go;
    // removing every entry with this tag would cut off the start, which is still glued.
    loop->movePointAtIndex(2, &away, 0);
    EXPECT_EQ(loop->connectionTargetRecord().targetIndexForSpot(1), kNoConnectionIndex);
    EXPECT_EQ(registrations(*shape, *loop), 1u);
    Drawing::move(*shape, {0, 10});
    EXPECT_TRUE(near(loop->pointForPathIndex(0), {100, 35}));
}

TEST(VLDConnector, ChangingTheResolutionKeepsEachEndOnItsPoint) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    const Ref<VLDConnector> line = drawing.connector({{300, 25}, {100, 25}});
    line->movePointAtIndex(1, Point{100, 25});
    // Quarters put twice as many points on each side, so the numbering changes: the right middle
    // goes from 3 to 6. Keeping the old index would have moved the end to a different point.
    line->setConnectorSpec(halvesSpec(kConnectorResolutionQuarters));
    EXPECT_EQ(line->connectionTargetRecord().targetIndexForSpot(1), 6);
    EXPECT_TRUE(near(line->pointForPathIndex(1), {100, 25}));
}

TEST(VLDConnector, AReplacedTargetWithBothEndsOnOnePointMovesTheEndOff) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    const Ref<VLDConnector> line = drawing.connector({{100, 25}, {300, 300}});
    line->movePointAtIndex(0, Point{100, 25});
    // The end gives way and takes the lowest index the start does not hold: with both on 0 it goes
    // to 1, and with both on 3 it goes to 0.
    for (const std::int64_t index : {std::int64_t{0}, std::int64_t{3}}) {
        // The connector's record is copied and the copy filled in, so the live one changes only
        // through the undoable call.
        const Ref<VLDConnectionTarget> given = line->connectionTargetRecord().copy();
        for (int spot : {0, 1}) {
            given->loadTargetGraphic(shape.get(), spot);
            given->setTargetIndex(index, spot);
        }
        drawing.undo->beginUndoGrouping();
        line->setConnectionTargetWithUndo(given, false);
        drawing.undo->endUndoGrouping();
        const std::int64_t moved = index == 0 ? 1 : 0;
        EXPECT_EQ(line->connectionTargetRecord().targetIndexForSpot(1), moved) << index;
        EXPECT_TRUE(
            near(line->pointForPathIndex(1), shape->pointForConnectionIndex(moved, line->connectorSpec())));
        EXPECT_EQ(registrations(*shape, *line), 2u) << index;
        // Brings back the loose end with its old position and leaves the start's registration
        // alone, so the second index is tried from the same state as the first.
        ASSERT_TRUE(drawing.undo->undo());
        EXPECT_EQ(line->connectionTargetRecord().targetIndexForSpot(1), kNoConnectionIndex) << index;
        EXPECT_TRUE(near(line->pointForPathIndex(1), {300, 300})) << index;
        EXPECT_EQ(registrations(*shape, *line), 1u) << index;
    }
}

TEST(VLDConnector, TrimmingTheUndoStackAndClosingTheDrawingLeaveNothingBehind) {
    // Declared outside the block so that the connector outlives document, target and undo stack.
    Ref<VLDConnector> line;
    {
        Drawing drawing;
        const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
        line = drawing.connector({{100, 25}, {300, 25}});
        line->movePointAtIndex(0, Point{100, 25});
        drawing.undo->beginUndoGrouping();
        line->disconnectFromGraphic(*shape);
        removeGraphicWithConnections(*drawing.document, shape);
        drawing.undo->endUndoGrouping();
        // The removed rectangle may be held by the recorded actions. Dropping them before the
        // drawing closes checks that the connector keeps no use of what they held.
        drawing.undo->removeAllActions();
    }
    // Under ASan and LSan: nothing read after it was freed, nothing left over.
    line->snapConnectorEnds();
    line->makeConnectionsConsistent();
    EXPECT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(0), nullptr);
}

// Handles, bounds, cuts

TEST(VLDConnector, GluedEndsGrowTheBoundsAndSizeTheirHandlesByListOrder) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    const Ref<VLDConnector> line = drawing.connector({{100, 50}, {300, 25}});
    // Measured while the start already lies on the corner but is not glued, so the difference
    // below comes from the gluing alone and not from a changed path.
    const platform::Rect unglued = line->generateSelectedBounds();
    line->movePointAtIndex(0, Point{100, 50});
    const platform::Rect glued = line->generateSelectedBounds();
    // A fifth of the half handle width (2) on every side.
    EXPECT_NEAR(glued.origin.x, unglued.origin.x - 0.4, 1e-9);
    EXPECT_NEAR(glued.size.width, unglued.size.width + 0.8, 1e-9);

    // Drawn after the rectangle, the end handle is the smaller one on top of the rectangle's handle.
    const double usual = line->VLDPath::handleRectAtPoint({100, 50}).size.width;
    EXPECT_NEAR(line->handleRectAtPoint({100, 50}).size.width, usual, 1e-9);
    // The size changes only once the target is selected, when both handles would be shown on the
    // same spot.
    shape->setSelected(true);
    EXPECT_NEAR(line->handleRectAtPoint({100, 50}).size.width, 0.6 * usual, 1e-9);
    // A position counts as the glued end within 0.005 units. 100.0049 still gets the smaller
    // handle and 100.0051 the usual one.
    EXPECT_NEAR(line->handleRectAtPoint({100.0049, 50}).size.width, 0.6 * usual, 1e-9);
    EXPECT_NEAR(line->handleRectAtPoint({100.0051, 50}).size.width, usual, 1e-9);
    // Drawn before it, the larger one around it.
    const Ref<VLDRectangle> later = drawing.rect(300, 0, 100, 50);
    line->movePointAtIndex(1, Point{300, 50});
    later->setSelected(true);
    EXPECT_NEAR(line->handleRectAtPoint({300, 50}).size.width, 1.4 * usual, 1e-9);
}

TEST(VLDConnector, AKnifeCutHandsEachGluedEndToItsPiece) {
    Drawing drawing;
    const Ref<VLDRectangle> left = drawing.rect(0, 0, 100, 50);
    const Ref<VLDRectangle> right = drawing.rect(300, 0, 100, 50);
    const Ref<VLDConnector> line = drawing.connector({{100, 25}, {300, 25}});
    line->movePointAtIndex(0, Point{100, 25});
    line->movePointAtIndex(1, Point{300, 25});
    EXPECT_EQ(line->nSnappingPoints(), 0u);

    // Fills in by hand what a knife stroke would give. The three values have to agree: (200, 25)
    // lies at 0.5 of segment 0, which runs from x = 100 to 300.
    PathKnifeCut knife;
    knife.cutSegment = 0;
    knife.cutPoint = {200, 25};
    knife.uCut = 0.5;
    const std::vector<Ref<VLDGraphic>> pieces = line->cutWithKnife(knife);
    ASSERT_EQ(pieces.size(), 2u);
    // Casting to a reference throws if a piece is not a connector, so the test also covers the
    // class of the pieces.
    const auto& head = dynamic_cast<VLDConnector&>(*pieces[0]);
    const auto& tail = dynamic_cast<VLDConnector&>(*pieces[1]);
    EXPECT_EQ(head.connectionTargetRecord().targetGraphicOForSpot(0), left.get());
    // The new ends at the cut stay loose, and each piece is registered under its own tag with the
    // target it kept.
    EXPECT_EQ(head.connectionTargetRecord().targetIndexForSpot(1), kNoConnectionIndex);
    EXPECT_EQ(tail.connectionTargetRecord().targetGraphicOForSpot(1), right.get());
    EXPECT_EQ(tail.connectionTargetRecord().targetIndexForSpot(0), kNoConnectionIndex);
    EXPECT_EQ(registrations(*left, head), 1u);
    EXPECT_EQ(registrations(*right, tail), 1u);
}

TEST(VLDConnector, GroupingMovesTheEndToTheGroupAndUngroupingBackToItsMember) {
    Drawing drawing;
    const Ref<VLDRectangle> first = drawing.rect(0, 0, 100, 50);
    const Ref<VLDRectangle> second = drawing.rect(0, 100, 100, 50);
    const Ref<VLDConnector> line = drawing.connector({{300, 125}, {100, 125}});
    line->movePointAtIndex(1, Point{100, 125});
    ASSERT_EQ(line->connectionTargetRecord().targetIndexForSpot(1), 3);

    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({first, second});
    // The group is never inserted into the document, so it gets its tag by hand; registration and
    // record both refer to graphics by tag.
    group->setGraphicTagString("0C000000");
    line->attachConnectorsWithGroup(*group);
    // The second member's points follow the first's eight.
    EXPECT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(1), group.get());
    // A group numbers its members' points one after another: eight for the first rectangle, then
    // index 3 of the second, which makes 8 + 3 = 11.
    EXPECT_EQ(line->connectionTargetRecord().targetIndexForSpot(1), 11);
    EXPECT_EQ(registrations(*second, *line), 0u);
    EXPECT_TRUE(near(group->pointForConnectionIndex(11, line->connectorSpec()), {100, 125}));

    // The group took the member's registration over when the member joined it.
    EXPECT_EQ(registrations(*group, *line), 1u);
    // Going back reverses the sum: 11 lies past the first member's eight points and becomes index
    // 3 of the second. The registration has to leave the group and return to the member.
    line->regressConnectionWithGroup(*group);
    EXPECT_EQ(line->connectionTargetRecord().targetGraphicOForSpot(1), second.get());
    EXPECT_EQ(line->connectionTargetRecord().targetIndexForSpot(1), 3);
    EXPECT_EQ(registrations(*second, *line), 1u);
    EXPECT_EQ(registrations(*group, *line), 0u);
}

// A connector made from another (the conversions into connector classes) glues to the same points with a
// record of its own, so either may let go without the other's end coming loose.
TEST(VLDConnector, AConnectorMadeFromAnotherGluesToItsTargetsWithItsOwnRecord) {
    Drawing drawing;
    const Ref<VLDRectangle> left = drawing.rect(0, 0, 100, 50);
    const Ref<VLDRectangle> right = drawing.rect(300, 0, 100, 50);
    const Ref<VLDConnector> line = drawing.connector({{100, 25}, {300, 25}});
    line->movePointAtIndex(0, Point{100, 25});
    line->movePointAtIndex(1, Point{300, 25});

    const Ref<OtherConnector> made = platform::make<OtherConnector>();
    made->setGraphicDocument(drawing.document.get());
    // The document is set beforehand. The new connector must come out with a tag of its own,
    // because the targets list connectors by tag and could not tell the two apart otherwise.
    made->vldinitWithConnector(*line);
    EXPECT_FALSE(made->graphicTagString().empty());
    EXPECT_NE(made->graphicTagString(), line->graphicTagString());
    EXPECT_TRUE(near(made->pointForPathIndex(1), {300, 25}));
    EXPECT_NE(&made->connectionTargetRecord(), &line->connectionTargetRecord());
    EXPECT_EQ(made->connectionTargetRecord().targetGraphicOForSpot(1), right.get());
    EXPECT_EQ(registrations(*left, *made), 1u);
    EXPECT_EQ(registrations(*right, *made), 1u);

    Point away{0, 175};
    // Takes the original's end to (300, 200), out of reach of the rectangle. With a shared record
    // the other connector would come loose here too.
    line->movePointAtIndex(1, &away, 0);
    EXPECT_EQ(made->connectionTargetRecord().targetIndexForSpot(1), 7) << "left middle of the right one";
    // Now only the new connector is still glued on the right and follows to y = 35, while the
    // original's loose end stays at 200.
    Drawing::move(*right, {0, 10});
    EXPECT_TRUE(near(made->pointForPathIndex(1), {300, 35}));
    EXPECT_TRUE(near(line->pointForPathIndex(1), {300, 200}));
}

// The debugging dump of connections names each end's graphic and index, and the record's own text.
TEST(VLDConnector, ConnectionDumpsNameBothEnds) {
    Drawing drawing;
    const Ref<VLDRectangle> shape = drawing.rect(0, 0, 100, 50);
    const Ref<VLDConnector> line = drawing.connector({{100, 25}, {300, 25}});
    line->movePointAtIndex(0, Point{100, 25});
    const std::string indented = line->connectionDescriptionWithIndent(1);
    // The loose end must be shown as well, as "none" with index -1. The line is searched for
    // inside the text, so the rest of the dump may vary.
    EXPECT_NE(indented.find(fmt::format("        Connector Targets:  head: {}     3   tail: none    -1.\n",
                                        shape->graphicTagString())),
              std::string::npos)
        << indented;
    const std::string plain = line->connectionDescription();
    // Only the beginning and the end are compared, which leaves the text between them free to
    // differ from run to run.
    EXPECT_TRUE(plain.starts_with("\tgraphic <a: ")) << plain;
    EXPECT_TRUE(plain.ends_with("\t\t\t ***connTarget = NA \n")) << plain;
}
