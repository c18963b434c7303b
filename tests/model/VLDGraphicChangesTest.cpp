/*
 * Tests what a graphic sets in motion when it changes or moves: dropping or shifting its cached
 * bounds, making connected graphics follow, redrawing in the view, posting notifications, and
 * marking records in the inspector. Most tests put a ShapeGraphic into a fake document, call
 * didChange, didChangeAttribute or didMoveWithVector, and read the counters and lists kept by the
 * fakes. Panel and drawer updates are queued, so they show up only after flushDeferredPanelSync.
 * The notification centre, the installed inspector and that queue are shared by the whole process,
 * so the helpers register in their constructors, undo it in their destructors, and flush before
 * counting starts.
 */
#include "model/ShapeGraphic.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "model/VLDGroup.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDDeferredPanelSync.h"

#include "platform/AttributedString.h"
#include "platform/NotificationCenter.h"

#include "GraphicFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// Records the graphic notifications posted while it lives.
class PostedNotifications {
public:
    PostedNotifications() {
        // The null object means no filter by sender, so posts for any document are recorded and a
        // test can count them all.
        for (std::string_view name : {kGraphicDidChangeNotification, kGraphicAttributeDidChangeNotification})
            platform::NotificationCenter::defaultCenter().addObserver(
                this, name, nullptr, [this](const platform::Notification& n) {
                    // The two lists grow together: the same index in both describes one
                    // notification.
                    names.push_back(n.name);
                    objects.push_back(n.object);
                });
    }
    // The handlers capture this object, so they must be gone before it is.
    ~PostedNotifications() { platform::NotificationCenter::defaultCenter().removeObserver(this); }

    std::vector<std::string> names;
    // Plain pointers, kept for comparing identity; they do not keep the posting object alive.
    std::vector<platform::Object*> objects;
};

struct InspectorCall {
    GraphicInspector::Target target;
    std::string property;
};

// Stands in as the inspector while it lives and writes down which target and property were marked.
// There is one installed inspector at a time and the destructor sets it to null, so two of these
// must not overlap.
class FakeInspector : public GraphicInspector {
public:
    FakeInspector() { installGraphicInspector(this); }
    ~FakeInspector() override { installGraphicInspector(nullptr); }
    bool sharedPanelVisible() const override { return visible; }
    void invalidateGRecWithDocument(GraphicDocument*, GraphicLayer*, Target target, std::string_view property,
                                    bool clearSelection) override {
        EXPECT_FALSE(clearSelection);
        // The property arrives as a view, so it is copied into a string that outlasts the call.
        calls.push_back({target, std::string(property)});
    }

    bool visible = true;
    std::vector<InspectorCall> calls;
};

// A graphic in a document's layer, with the window's view and drawer.
struct Placed {
    Placed() {
        graphic->setGraphicLayer(&layer);
        graphic->setGraphicDocument(&document);
        // Runs whatever the setup has queued, so that the sync counts in a test start with the
        // test's own changes.
        flushDeferredPanelSync();
    }
    FakeView& view() { return document.controller.view; }
    FakeDrawer& drawer() { return document.controller.drawer; }

    // The document and the layer come before the graphic, so they outlive it: the graphic is given
    // pointers to both.
    FakeDocument document;
    FakeLayer layer;
    Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 10));
};

TEST(VLDGraphicChanges, OutsideADocumentOnlyCachesAndConnectionsChange) {
    PostedNotifications posted;
    FakeInspector inspector;
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    const Ref<ShapeGraphic> connector = shapeGraphic({});
    connector->setGraphicTagString("01000000");
    graphic->registerConnectionFromGraphic(*connector);
    // Asking for the bounds fills the cache; without this the check for invalid bounds below would
    // pass before any change was made.
    graphic->hiddenBounds();

    graphic->didChangeAttribute();
    EXPECT_FALSE(graphic->hiddenBoundsValid());
    EXPECT_EQ(connector->snaps, 1);
    EXPECT_TRUE(posted.names.empty());
    EXPECT_TRUE(inspector.calls.empty());
}

TEST(VLDGraphicChanges, RulersDecideBetweenTheNotificationAndTheDrawer) {
    PostedNotifications posted;
    Placed placed;
    placed.graphic->didChange();
    // Exactly one name also shows that placing the graphic posted nothing, as the recorder was
    // already listening then.
    ASSERT_EQ(posted.names, std::vector<std::string>{"GraphicDidChange"});
    EXPECT_EQ(posted.objects.front(), placed.document.object.get());
    EXPECT_EQ(placed.view().invalidated, std::vector<VLDGraphic*>{placed.graphic.get()});
    flushDeferredPanelSync();
    EXPECT_TRUE(placed.drawer().syncs.empty());

    // Several master graphics selected: the open drawer reloads, once for a burst of changes.
    placed.view().rulersFollowSelection = false;
    for (int i = 0; i < 3; ++i)
        placed.graphic->didChange();
    // Still the one notification from the first change: with the rulers no longer following the
    // selection, the three changes go to the drawer's queue instead.
    EXPECT_EQ(posted.names.size(), 1u);
    EXPECT_TRUE(placed.drawer().syncs.empty());
    flushDeferredPanelSync();
    // Three queued requests for the same drawer and selector collapse into one call at the flush.
    EXPECT_EQ(placed.drawer().syncs, std::vector<std::string>{"syncGDetailsDrawer"});

    // State 0 is a closed drawer: the change asks for no sync, so the count stays at the 1 reached
    // above.
    placed.drawer().state = 0;
    placed.graphic->didChange();
    flushDeferredPanelSync();
    EXPECT_EQ(placed.drawer().syncs.size(), 1u);
}

TEST(VLDGraphicChanges, AttributeChangesAreToldWhileTheirListenersAreShown) {
    struct Case {
        bool bar;
        std::int32_t layersDrawer;
        bool holdOff;
        bool posted;
    };
    // The attribute note needs the attributes bar or an open layers drawer, and a hold-off
    // overrules both, as the last row shows with each of them present.
    const Case cases[] = {
        {true, 0, false, true},
        {false, kDrawerStateOpen, false, true},
        {false, 0, false, false},
        {true, kDrawerStateOpen, true, false},
    };
    for (const Case& c : cases) {
        // Created anew for each row, so the counts below belong to one change alone.
        PostedNotifications posted;
        Placed placed;
        placed.document.controller.attributesBar = c.bar;
        placed.document.controller.layersDrawer = c.layersDrawer;
        placed.document.controller.attributesHoldOff = c.holdOff;
        placed.graphic->didChangeAttribute();
        const std::size_t attributeNotes = std::count(posted.names.begin(), posted.names.end(),
                                                      std::string(kGraphicAttributeDidChangeNotification));
        EXPECT_EQ(attributeNotes, c.posted ? 1u : 0u) << c.bar << c.layersDrawer << c.holdOff;
        // The change protocol has run in every case.
        EXPECT_EQ(placed.graphic->changes, 1);
        EXPECT_EQ(
            std::count(posted.names.begin(), posted.names.end(), std::string(kGraphicDidChangeNotification)),
            1);
    }
}

TEST(VLDGraphicChanges, TheInspectorMarksRecordsOnlyWhileShown) {
    FakeInspector inspector;
    Placed placed;
    placed.graphic->didChange();
    ASSERT_EQ(inspector.calls.size(), 1u);
    // std::get throws when the target holds another kind of pointer, so this line checks the kind
    // as well as the identity.
    EXPECT_EQ(std::get<VLDGraphic*>(inspector.calls[0].target), placed.graphic.get());
    EXPECT_EQ(inspector.calls[0].property, "gDrawGraphic");

    // A move marks the layer's drawing, then the graphic's position.
    inspector.calls.clear();
    // Gives the graphic valid bounds before the move, since a move treats valid and invalid caches
    // differently.
    placed.graphic->hiddenBounds();
    placed.graphic->didMoveWithVector({5, 0});
    ASSERT_EQ(inspector.calls.size(), 2u);
    EXPECT_EQ(std::get<GraphicLayer*>(inspector.calls[0].target), &placed.layer);
    EXPECT_EQ(inspector.calls[0].property, "gDrawGraphic");
    EXPECT_EQ(std::get<VLDGraphic*>(inspector.calls[1].target), placed.graphic.get());
    EXPECT_EQ(inspector.calls[1].property, "GProperty_1");

    inspector.visible = false;
    // Cleared after the panel is hidden, so that the empty list can only be the result of the
    // change that follows.
    inspector.calls.clear();
    placed.graphic->didChange();
    EXPECT_TRUE(inspector.calls.empty());
}

TEST(VLDGraphicChanges, AMoveShiftsValidCachesAndLeavesInvalidOnesAlone) {
    PostedNotifications posted;
    Placed placed;
    const Ref<ShapeGraphic> connector = shapeGraphic({});
    connector->setGraphicTagString("01000000");
    placed.graphic->registerConnectionFromGraphic(*connector);

    // Nothing has asked for the bounds yet, so there is no cache to shift. The move must neither
    // compute one nor make the connector follow.
    placed.graphic->didMoveWithVector({5, 5});
    EXPECT_FALSE(placed.graphic->hiddenBoundsValid());
    EXPECT_EQ(placed.graphic->hiddenGenerations, 0);
    EXPECT_EQ(connector->snaps, 0);

    placed.graphic->hiddenBounds();
    placed.graphic->didMoveWithVector({5, 5});
    // didMoveWithVector shifts the cache and not the shape: the bounds were generated as (0, 0)
    // and moved once to (5, 5). Had the first move been remembered, they would stand at (10, 10).
    EXPECT_EQ(placed.graphic->hiddenBounds(), platform::makeRect(5, 5, 10, 10));
    // Still the one generation from the explicit request, which proves the bounds were shifted and
    // not computed again.
    EXPECT_EQ(placed.graphic->hiddenGenerations, 1);
    EXPECT_EQ(connector->snaps, 1);
    // The caller redraws and posts.
    EXPECT_TRUE(posted.names.empty());
    EXPECT_TRUE(placed.view().invalidated.empty());
}

TEST(VLDGraphicChanges, ConnectedGraphicsFollowOnceEach) {
    const Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    const Ref<ShapeGraphic> text = shapeGraphic({});
    text->textArea = true;
    text->setGraphicTagString("01000000");
    const Ref<ShapeGraphic> connector = shapeGraphic({});
    connector->setGraphicTagString("02000000");
    graphic->registerConnectionFromGraphic(*text);
    graphic->registerConnectionFromGraphic(*connector);
    // The same text a second time, so the list holds a duplicate that must not make the text
    // follow twice.
    graphic->registerConnectionFromGraphic(*text);

    graphic->didChange();
    // A text area goes through a change of its own as well as snapping, while a plain connector
    // only snaps.
    EXPECT_EQ(text->changes, 1);
    EXPECT_EQ(text->snaps, 1);
    EXPECT_EQ(connector->snaps, 1);
    EXPECT_EQ(connector->changes, 0);
    EXPECT_EQ(graphic->textContained(), text.get());
    EXPECT_TRUE(graphic->graphicContainsText());
}

// Each member of a group tells its own connections of its change: the group tells its own alone, so a
// connection to a member nested many groups deep follows once, not once for every group round it.
TEST(VLDGraphicChanges, AChangeOfNestedGroupsTellsEachConnectionOnce) {
    const Ref<ShapeGraphic> inner = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    const Ref<ShapeGraphic> text = shapeGraphic({});
    text->textArea = true;
    text->setGraphicTagString("01000000");
    const Ref<ShapeGraphic> toInner = shapeGraphic({});
    toInner->setGraphicTagString("02000000");
    inner->registerConnectionFromGraphic(*text);
    inner->registerConnectionFromGraphic(*toInner);
    Ref<VLDGraphic> nest = inner;
    // Wraps the nest four times, each time adding a 5 by 5 shape at x = 0, 20, 40 and 60.
    // Afterwards nest is the outermost group and inner lies four levels down.
    for (int level = 0; level < 4; ++level) {
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->groupAddGraphics({nest, shapeGraphic(platform::makeRect(20.0 * level, 0, 5, 5))});
        nest = group;
    }
    const Ref<ShapeGraphic> toNest = shapeGraphic({});
    toNest->setGraphicTagString("03000000");
    nest->registerConnectionFromGraphic(*toNest);
    // Connected at both ends of the nest: the list of connections names it once, yet it has to
    // follow the outer group and the inner member separately.
    inner->registerConnectionFromGraphic(*toNest);
    // The group's own first, then each member's own before those of its members, each once.
    ASSERT_EQ(nest->connectedGraphics(), (std::vector<Ref<VLDGraphic>>{toNest, toInner, text}))
        << "a group lists its members' connections too";

    nest->didChange();
    // A single snap through four levels: if every group passed the change on to all the
    // connections it lists, there would be one for each level.
    EXPECT_EQ(toInner->snaps, 1);
    EXPECT_EQ(text->snaps, 1);
    EXPECT_EQ(text->changes, 1);
    EXPECT_EQ(toNest->snaps, 2) << "once for each of the two graphics it is connected to";
    EXPECT_EQ(inner->changes, 1);
    // The members reach from x = 0 to 65 and from y = 0 to 10; half a unit added on each side
    // gives 66 by 11, starting at -0.5.
    EXPECT_EQ(nest->visibleBounds(), platform::makeRect(-0.5, -0.5, 66, 11))
        << "the group's own bounds follow";

    // The text of a member deep in the nest is that member's; one the group holds is the group's.
    text->container = inner.get();
    EXPECT_EQ(inner->textContained(), text.get());
    // The group does list this text among its connections, but the text's container is the inner
    // member, so the group does not claim it.
    EXPECT_EQ(nest->textContained(), nullptr);
    const Ref<ShapeGraphic> held = shapeGraphic({});
    held->textArea = true;
    held->container = nest.get();
    held->setGraphicTagString("04000000");
    nest->registerConnectionFromGraphic(*held);
    EXPECT_EQ(nest->textContained(), held.get());
}

// A text area connected to another that is connected back to it.
class LinkedText : public ShapeGraphic {
public:
    LinkedText() { textArea = true; }
    // Replaces the registered connections with the partner alone. The partner must be set before
    // the first change, as both are in the test below.
    std::vector<Ref<VLDGraphic>> connectedGraphics() const override {
        return {Ref<VLDGraphic>::retaining(partner)};
    }
    // A plain pointer on purpose: counted references in both directions would keep the two texts
    // alive for ever.
    VLDGraphic* partner = nullptr;
};

TEST(VLDGraphicChanges, TextsConnectedToEachOtherTellEachOtherOnceAndStop) {
    const Ref<LinkedText> first = platform::make<LinkedText>();
    const Ref<LinkedText> second = platform::make<LinkedText>();
    first->partner = second.get();
    second->partner = first.get();
    // The first text changes and tells the second, which changes and tells the first again. That
    // is the first one's second change, and it goes no further because its round of telling is
    // still under way. Hence two changes for the first, one for the second, and one snap each;
    // without the stop the calls would recurse until the stack ran out.
    first->didChange();
    EXPECT_EQ(second->changes, 1);
    EXPECT_EQ(first->changes, 2);
    EXPECT_EQ(first->snaps, 1);
    EXPECT_EQ(second->snaps, 1);
}

TEST(VLDGraphicChanges, TextFlowingAroundAChangedGraphicIsRedrawnAndReflowed) {
    Placed placed;
    // Three texts for the three outcomes: this one overlaps the changed graphic and has text
    // links, the next overlaps without links, and the last has links but lies far away.
    const Ref<ShapeGraphic> near = shapeGraphic(platform::makeRect(5, 5, 20, 20));
    near->textLinks = true;
    const Ref<ShapeGraphic> still = shapeGraphic(platform::makeRect(8, 8, 20, 20));
    const Ref<ShapeGraphic> far = shapeGraphic(platform::makeRect(500, 500, 20, 20));
    far->textLinks = true;
    placed.view().flowAroundTexts = {near, still, far};

    placed.graphic->didChange();
    EXPECT_EQ(near->reflows, 1);
    EXPECT_EQ(still->reflows, 0);
    EXPECT_EQ(far->reflows, 0);
    const std::vector<Rect>& redrawn = placed.view().redisplayed;
    // The three rectangles differ in position, so equal bounds in the list identify the text.
    // Redrawing needs only the overlap, while reflowing needs the links too.
    EXPECT_EQ(std::count(redrawn.begin(), redrawn.end(), near->visibleBounds()), 1);
    EXPECT_EQ(std::count(redrawn.begin(), redrawn.end(), still->visibleBounds()), 1);
    EXPECT_EQ(std::count(redrawn.begin(), redrawn.end(), far->visibleBounds()), 0);
}

TEST(VLDGraphicChanges, AListenerTakingTheGraphicAwayDuringTheNotificationIsSafe) {
    FakeInspector inspector;
    FakeDocument document;
    Ref<ShapeGraphic> graphic = shapeGraphic(platform::makeRect(0, 0, 10, 10));
    graphic->setGraphicDocument(&document);
    // The listener empties the counted reference in the middle of the call, so the call has to be
    // made through a plain pointer. After it returns that pointer must not be used again.
    ShapeGraphic* raw = graphic.get();
    // The layer drops the graphic when told of its change; the notification held its last reference.
    platform::NotificationCenter::defaultCenter().addObserver(&document, kGraphicDidChangeNotification,
                                                              nullptr, [&](const platform::Notification&) {
                                                                  raw->setGraphicDocument(nullptr);
                                                                  graphic.reset();
                                                              });
    // didChange has to hold on to the graphic itself until it is finished, since the listener
    // drops the test's reference while the method is still running.
    raw->didChange();
    // The handler captures locals of this test by reference, so it has to be removed before they
    // go out of scope.
    platform::NotificationCenter::defaultCenter().removeObserver(&document);
    EXPECT_FALSE(graphic);
    // By the time the inspector's turn comes the graphic has no document any more, so no record is
    // marked.
    EXPECT_TRUE(inspector.calls.empty());
}

class CountingTarget : public VLDDeferredSyncTarget {
public:
    void performDeferredSync(std::string_view selector) override { performed.emplace_back(selector); }
    std::vector<std::string> performed;
};

TEST(VLDGraphicChanges, ListenersReReadOnceThroughTheDeferredQueue) {
    Placed placed;
    CountingTarget panel;
    {
        // Bound to one document's object, so only that document's posts queue a sync. The panel is
        // declared outside the block and outlives the listener that refers to it.
        VLDGraphicChangeListener listener(kGraphicDidChangeNotification, placed.document.object.get(), panel,
                                          "syncPanel");
        placed.graphic->didChange();
        placed.graphic->didChange();
        // Two changes have only queued work so far; the panel is not called from within the
        // notification.
        EXPECT_TRUE(panel.performed.empty());
        flushDeferredPanelSync();
        EXPECT_EQ(panel.performed, std::vector<std::string>{"syncPanel"});

        // Changes of another document's graphics are not this panel's business.
        Placed elsewhere;
        // Building the second document flushes the queue as well, which does no harm to the count
        // as the queue was emptied just above.
        elsewhere.graphic->didChange();
        flushDeferredPanelSync();
        EXPECT_EQ(panel.performed.size(), 1u);
    }
    // The listener has left its scope, so this change must reach the panel neither directly nor
    // through the queue.
    placed.graphic->didChange();
    flushDeferredPanelSync();
    EXPECT_EQ(panel.performed.size(), 1u);
}

TEST(VLDGraphicChanges, BaseAnswersOfTheSmallQueries) {
    const Ref<VLDGraphic> graphic = platform::make<VLDGraphic>();
    EXPECT_EQ(graphic->graphicType(), "VLDGraphic");
    EXPECT_TRUE(graphic->verifyGraphic());
    EXPECT_TRUE(graphic->acceptsConnections());
    // Joined with or, so a single true answer fails the check without telling which query gave it.
    EXPECT_FALSE(graphic->isConnector() || graphic->hasConnector() || graphic->isDimension() ||
                 graphic->acceptsTextInsert() || graphic->hasTextTarget() ||
                 graphic->isGraphicClosedBezier());
    EXPECT_FALSE(graphic->mirrorTextContent());
    EXPECT_FALSE(graphic->textContained());
    // The base graphic's pattern is off, so it does not flip.
    EXPECT_FALSE(graphic->acceptsFlipWithFlipSpec(0));

    const Ref<VLDGraphic> source = platform::make<VLDGraphic>();
    source->setGraphicStyle(VLDGraphicStyle::sharedDefaultDefault());
    graphic->transferAttributesFromGraphic(*source);
    // Compares addresses: the transfer passes on the very same style object, not an equal copy.
    EXPECT_EQ(graphic->graphicStyle().get(), VLDGraphicStyle::sharedDefaultDefault().get());
}

} // namespace
