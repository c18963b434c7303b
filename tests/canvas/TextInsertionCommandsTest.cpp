// The commands that put text into the drawing: stamps the program fills in (where they land, their undo
// step, the refresh of a selected current-time stamp, their pause while a creation tool draws) and Insert
// Text.

#include "canvas/commands/TextInsertionCommands.h"
#include "canvas/CanvasFakes.h"
#include "canvas/MouseFixture.h"
#include "canvas/commands/DropCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/StampCommands.h"
#include "canvas/commands/ViewCommand.h"
#include "document/LayerShape.h"

#include "document/VLDDocumentLoadedTextHooks.h"
#include "shapes/VLDBezier.h"
#include "text/NewTextSwitchesHooks.h"
#include "text/PageNofNStamp.h"
#include "text/TextLinkDefaultHooks.h"
#include "text/VLDCenterText.h"
#include "text/VLDPageStamp.h"
#include "text/VLDPathStamp.h"
#include "text/VLDTextAreaSettings.h"
#include "text/VLDTextLinkPath.h"
#include "text/VLDTimeStamps.h"
#include "text/VLDVersionString.h"

#include "platform/BezierPath.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;
using Command = std::function<void(VLDDocumentView&)>;

// Runs one command as one user action. Clearing the undo stack first means a later `canUndo()` or
// `undoActionName()` speaks for this command alone, not for the setup or an earlier command in the
// same test.
void textInsertionCommandsRunCommand(CanvasFixture& f, const std::function<void()>& command) {
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    // The explicit group folds everything the command registers into a single step, so one
    // `undo()` in a test must take back the whole command. A command that registers nothing is
    // expected to leave `canUndo()` false even though a group was opened and closed.
    undo.beginUndoGrouping();
    command();
    undo.endUndoGrouping();
}

// Gives an empty string both for a graphic that is not a text area and for a text area without
// contents, so callers can compare text without a null check. An empty result alone does not tell
// the two cases apart.
std::string textOf(const VLDGraphic& graphic) {
    const auto* text = dynamic_cast<const VLDTextArea*>(&graphic);
    return text && text->vldContents() ? text->vldContents()->utf8String() : std::string();
}

struct StampFixture : CanvasFixture {
    // The drawing starts with one graphic, "r", in its active layer. The stamp tests count from
    // there: 2 graphics means one was inserted, 1 means nothing was added or the insertion was
    // undone.
    StampFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"r"})}) {
        installDocumentLoadedTextHooks();
    }
    // Asks the document for its active layer on each call and returns a reference to that layer's
    // own list, so a call after a command or an undo sees the current state. New graphics go on
    // top, which is the end of the list, hence `back()` for a fresh stamp.
    const Graphics& graphics() const { return document->activeLayer()->layerGraphics(); }
};

// One stamp command with what it must produce. The tests walk the same table, so a new stamp
// command gets the insertion check and the creation-tool check from a single row.
struct StampCase {
    const char* action;
    Command command;
    std::string_view className;
    const char* undoName;
    // Whether it still runs while a creation tool draws.
    bool whileCreating;
};

// The class name tells apart stamps whose text may look alike, such as the create, change and save
// times. The current time row is the one with `whileCreating` true; the other six must do nothing
// while a creation tool draws.
const StampCase kStampCases[] = {
    {"file path", viewCommand(&StampCommands::filePathTextStampMenuAction), VLDPathStamp::kClassName,
     "Insert file path", false},
    {"page number", viewCommand(&StampCommands::pageNumberMenuAction), VLDPageStamp::kClassName,
     "Insert Page Number", false},
    {"page of pages", viewCommand(&StampCommands::pageNofNumberMenuAction), PageNofNStamp::kClassName,
     "Insert Page Of - Number", false},
    {"create time", viewCommand(&StampCommands::timeStampCreate), VLDCreateTimeStamp::kClassName,
     "Insert Create Time Stamp", false},
    {"change time", viewCommand(&StampCommands::timeStampLastChange), VLDChangeTimeStamp::kClassName,
     "Insert Change Time Stamp", false},
    {"save time", viewCommand(&StampCommands::timeStampLastSave), VLDSaveTimeStamp::kClassName,
     "Insert Save Time Stamp", false},
    {"current time", viewCommand(&StampCommands::timeStampNow), VLDUserTimeStamp::kClassName,
     "Insert User Time Stamp", true},
};

} // namespace

TEST(StampCommands, EachAddsItsStampOnTopUnselectedWithItsTextAndOneNamedUndoStep) {
    for (const StampCase& c : kStampCases) {
        SCOPED_TRACE(c.action);
        // A fresh fixture for each row keeps the counts and the undo stack independent, so one
        // failing command does not upset the rows after it.
        StampFixture f;
        // Something is selected beforehand so that the empty selection checked below is the work
        // of the command and not just the starting state.
        f.view->selectGraphic(f.graphics().front());
        textInsertionCommandsRunCommand(f, [&] { c.command(*f.view.get()); });

        ASSERT_EQ(f.graphics().size(), 2u);
        const VLDGraphic& stamp = *f.graphics().back();
        EXPECT_EQ(stamp.className(), c.className);
        // The exact text is not compared because it depends on the clock or the document for some
        // stamps; it is enough here that the stamp was filled in when it was inserted.
        EXPECT_FALSE(textOf(stamp).empty());
        // Its box was sized to the text from the origin, then moved to the landing point.
        EXPECT_EQ(stamp.hiddenBounds().origin, (platform::Point{33, 150}));
        EXPECT_GT(stamp.hiddenBounds().size.width, 0);
        // The stamp is not selected after insertion, and the earlier selection is gone too. A test
        // that wants to work on the new stamp has to select it itself.
        EXPECT_TRUE(f.view->selectedGraphics().empty());
        EXPECT_EQ(f.document->undoManager()->undoActionName(), c.undoName);
        ASSERT_TRUE(f.document->undoManager()->undo());
        // Back to the single starting graphic after one `undo()`, which proves that insertion and
        // placement did not end up as separate steps.
        EXPECT_EQ(f.graphics().size(), 1u);
    }
}

TEST(StampCommands, OnlyTheCurrentTimeCommandRunsWhileACreationToolDraws) {
    for (const StampCase& c : kStampCases) {
        SCOPED_TRACE(c.action);
        StampFixture f;
        // The shape being created belongs to the view and is not added to the layer, so it does
        // not count: a refused command leaves 1 graphic, and the current time command leaves 2.
        f.view->setCreatingGraphic(layerShape(platform::makeRect(0, 0, 5, 5), "new"));
        textInsertionCommandsRunCommand(f, [&] { c.command(*f.view.get()); });
        EXPECT_EQ(f.graphics().size(), c.whileCreating ? 2u : 1u);
        EXPECT_EQ(f.document->undoManager()->canUndo(), c.whileCreating);
    }
}

// The landing point is 33 in from the visible left edge and halfway down the visible area. When
// that point falls too near an edge of the drawing, the drawing centre (200, 150) is used instead,
// whatever part is shown.
TEST(StampCommands, LandsInFromTheVisibleLeftEdgeOrAtTheDrawingCentreNearAnEdge) {
    struct Case {
        const char* name;
        platform::Rect shown;
        platform::Point origin;
    };
    // Worked through: showing (100, 60, 200, 100) gives x = 100 + 33 = 133 and y = 60 + 50 = 110.
    // A height of 60 puts the middle at 30, less than 32 from the top, so the centre is taken. A
    // left edge of 340 gives x = 373, which is 27 from the right edge at 400, so the centre is
    // taken again.
    const Case cases[] = {
        {"whole drawing shown", platform::makeRect(0, 0, 400, 300), {33, 150}},
        {"scrolled into the middle", platform::makeRect(100, 60, 200, 100), {133, 110}},
        {"visible middle within 32 of the top", platform::makeRect(0, 0, 400, 60), {200, 150}},
        {"visible left edge near the right edge", platform::makeRect(340, 0, 60, 300), {200, 150}},
        {"nothing shown", platform::makeRect(0, 0, 0, 0), {200, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StampFixture f;
        // Has to be set before the command runs, since the landing point is worked out from the
        // visible rectangle at that time.
        f.port.shown = c.shown;
        textInsertionCommandsRunCommand(f, [&] { StampCommands(*f.view).pageNumberMenuAction(); });
        ASSERT_EQ(f.graphics().size(), 2u);
        EXPECT_EQ(f.graphics().back()->hiddenBounds().origin, c.origin);
    }
}

// Covers both paths of the command: with the stamp as the lone selection it updates that stamp in
// place, otherwise it inserts a new one. The graphic count tells the paths apart, 2 after the
// refresh and 3 after the insertion.
TEST(StampCommands, CurrentTimeRefreshesTheOneSelectedStampAndAddsOneBesideAnotherGraphic) {
    StampFixture f;
    textInsertionCommandsRunCommand(f, [&] { StampCommands(*f.view).timeStampNow(); });
    ASSERT_EQ(f.graphics().size(), 2u);
    auto* stamp = dynamic_cast<VLDUserTimeStamp*>(f.graphics().back().get());
    ASSERT_NE(stamp, nullptr);
    // A date in January 1970 is far enough back that a refresh to the present must change both the
    // date and the displayed text, without the test having to wait for the clock to move on.
    const platform::Date old{1'000'000};
    stamp->setTimeStampDate(old);
    // Setting the date is followed by an explicit reload so that `oldText` is the text of the old
    // date. Without it the comparison below could pass against the text from the first insertion.
    stamp->loadText();
    const std::string oldText = textOf(*stamp);

    // Insertion leaves the stamp unselected, so it must be selected here for the command to find
    // something to refresh.
    f.view->selectGraphic(f.graphics().back());
    textInsertionCommandsRunCommand(f, [&] { StampCommands(*f.view).timeStampNow(); });
    EXPECT_EQ(f.graphics().size(), 2u);
    ASSERT_TRUE(stamp->timeStampDate());
    EXPECT_GT(stamp->timeStampDate()->secondsSince1970, old.secondsSince1970);
    EXPECT_NE(textOf(*stamp), oldText);
    // The refresh is not undoable. The insertion step from the first call cannot show up here
    // because the runner emptied the stack before this command.
    EXPECT_FALSE(f.document->undoManager()->canUndo());

    // The selection is not cleared first, and `selectGraphic` adds to it. With another graphic
    // chosen as well, the command inserts a further stamp instead of refreshing.
    f.view->selectGraphic(f.graphics().front());
    textInsertionCommandsRunCommand(f, [&] { StampCommands(*f.view).timeStampNow(); });
    EXPECT_EQ(f.graphics().size(), 3u);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Insert User Time Stamp");
}

TEST(StampCommands, AVersionStringLandsOffsetDownWithItsOwnText) {
    StampFixture f;
    const Ref<VLDVersionString> version = platform::make<VLDVersionString>();
    version->setVersionStr("2.1 draft");
    // The second argument moves the landing point down: 150 + 20 = 170, with x still at 33.
    textInsertionCommandsRunCommand(f, [&] { StampCommands(*f.view).postVersionString(*version, 20); });
    ASSERT_EQ(f.graphics().size(), 2u);
    // The very object passed in ends up in the layer, not a copy, so the caller's reference stays
    // the live graphic.
    EXPECT_EQ(f.graphics().back().get(), version.get());
    EXPECT_EQ(version->hiddenBounds().origin, (platform::Point{33, 170}));
    EXPECT_EQ(textOf(*version), "2.1 draft");
}

namespace {

// Only builds the path; the caller adds it to a document. The tag matters because a text inside a
// shape names its host by this string, and `textInside` searches by it.
Ref<VLDBezier> squarePath(const platform::Rect& rect, const std::string& tag) {
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(platform::BezierPath::pathWithRect(rect));
    path->setGraphicTagString(tag);
    return path;
}

// Finds a hosted text by its host's tag, in the given layer alone, and returns the first match
// from the bottom up. Null means that no text there claims the host, which is what the tests
// expect after an undo. The pointer does not own the text.
const VLDTextArea* textInside(const VLDLayer& layer, const std::string& hostTag) {
    for (const Ref<VLDGraphic>& graphic : layer.layerGraphics())
        if (graphic->isTextArea() && graphic->containingGraphicTagString() == hostTag)
            return dynamic_cast<const VLDTextArea*>(graphic.get());
    return nullptr;
}

// Two layers, "Top" active over "Base", with a square path tagged "box" on the base.
struct BoxOnBaseLayer {
    // `f` is declared ahead of the other members because members are initialised in declaration
    // order, and `top` and `base` are looked up in its document. Moving it down would read a
    // document that does not exist yet.
    explicit BoxOnBaseLayer(const platform::Rect& boxRect)
        : f({namedLayer("Top", VLDLayer::kLayerStateActive, {}),
             namedLayer("Base", VLDLayer::kLayerStateOn, {})}),
          top(f.document->activeLayer()), base(f.document->layerWithName("Base")),
          box(squarePath(boxRect, "box")) {
        // `addGraphic` puts a graphic into the active layer, so the base is made active just for
        // this call and the top layer is restored afterwards. Tests then start with an empty
        // active layer and the shape in another one.
        f.document->setActiveLayer(base);
        f.document->addGraphic(box);
        f.document->setActiveLayer(top);
    }
    CanvasFixture f;
    VLDLayer* top;
    VLDLayer* base;
    Ref<VLDBezier> box;
};

} // namespace

// Text and shape share a layer here, so the text is moved. A new text area with the same contents
// takes the place of the loose one, and the count stays at 2.
TEST(InsertText, MovesASelectedTextIntoTheShapeOfItsLayerWithTheShapeBoundsAndUndoes) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    VLDLayer& layer = *f.document->activeLayer();
    const Ref<VLDBezier> box = squarePath(platform::makeRect(10, 10, 80, 40), "box");
    f.document->addGraphic(box);
    const Ref<VLDTextArea> loose = VLDTextArea::textAreaWithString("hello", 100);
    f.document->addGraphic(loose);
    f.view->selectGraphic(box);
    f.view->selectGraphic(loose);
    ASSERT_TRUE(TextInsertionCommands::canInsertText(*f.view));
    textInsertionCommandsRunCommand(f, [&] { TextInsertionCommands(*f.view).insertTextMenuAction(); });

    ASSERT_EQ(layer.layerGraphics().size(), 2u);
    const VLDTextArea* inside = textInside(layer, box->graphicTagString());
    ASSERT_NE(inside, nullptr);
    EXPECT_NE(inside, loose.get());
    // Index 1 is directly above the shape at index 0, so the text is drawn over its host and not
    // hidden behind it.
    EXPECT_EQ(layer.layerGraphics()[1].get(), inside);
    EXPECT_EQ(inside->hiddenBounds(), platform::makeRect(10, 10, 80, 40));
    EXPECT_EQ(inside->vldContents()->utf8String(), "hello");
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Insert Text");
    ASSERT_TRUE(f.document->undoManager()->undo());
    ASSERT_EQ(layer.layerGraphics().size(), 2u);
    EXPECT_EQ(textInside(layer, box->graphicTagString()), nullptr);
    // Undo puts back the original object rather than an equal copy, so references held from before
    // the command are valid again.
    EXPECT_EQ(layer.layerGraphics()[1], Ref<VLDGraphic>(loose));
}

// Unlike the case with one layer, the selected text stays where it is. The shape gets a text of
// its own, so the base grows from 1 to 2 while the top keeps its 1.
TEST(InsertText, OnTwoLayersPutsANewEmptyTextAboveTheShapeInItsOwnLayer) {
    BoxOnBaseLayer drawing(platform::makeRect(0, 0, 50, 50));
    CanvasFixture& f = drawing.f;
    VLDLayer* top = drawing.top;
    VLDLayer* base = drawing.base;
    const Ref<VLDBezier> box = drawing.box;
    const Ref<VLDTextArea> loose = VLDTextArea::textAreaWithString("elsewhere", 100);
    f.document->addGraphic(loose);
    f.view->selectGraphic(box);
    f.view->selectGraphic(loose);
    textInsertionCommandsRunCommand(f, [&] { TextInsertionCommands(*f.view).insertTextMenuAction(); });

    ASSERT_EQ(base->layerGraphics().size(), 2u);
    const VLDTextArea* inside = textInside(*base, box->graphicTagString());
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->hiddenBounds(), platform::makeRect(0, 0, 50, 50));
    EXPECT_EQ(top->layerGraphics().size(), 1u);
    // The command works in the shape's layer but must leave the user's active layer as it was.
    EXPECT_EQ(f.document->activeLayer(), top);
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(base->layerGraphics().size(), 1u);
    // The host keeps its own record of texts connected to it. Checking the layer count is not
    // enough, because a stale connection could survive the removal of the text.
    EXPECT_TRUE(box->connectedGraphics().empty());
}

// A loose text without a shape is no target. The menu check and the command must agree: the first
// says no, and running the command anyway leaves neither a graphic nor an undo step.
TEST(InsertText, WithNothingTakingTextChangesNothing) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    const Ref<VLDTextArea> loose = VLDTextArea::textAreaWithString("alone", 100);
    f.document->addGraphic(loose);
    f.view->selectGraphic(loose);
    EXPECT_FALSE(TextInsertionCommands::canInsertText(*f.view));
    textInsertionCommandsRunCommand(f, [&] { TextInsertionCommands(*f.view).insertTextMenuAction(); });
    EXPECT_EQ(f.document->activeLayer()->layerGraphics().size(), 1u);
    EXPECT_FALSE(f.document->undoManager()->canUndo());
}

// Here the loose text is used up although it lies in another layer, which differs from plain
// Insert Text: the top layer ends empty and the words appear in the base layer as a centred text.
TEST(InsertCenteredText, ReplacesATextOfAnotherLayerByACentredOneInsideTheShapeAndUndoes) {
    BoxOnBaseLayer drawing(platform::makeRect(0, 0, 50, 50));
    CanvasFixture& f = drawing.f;
    VLDLayer* top = drawing.top;
    VLDLayer* base = drawing.base;
    const Ref<VLDBezier> box = drawing.box;
    const Ref<VLDTextArea> loose = VLDTextArea::textAreaWithString("middle", 100);
    f.document->addGraphic(loose);
    // Text first and shape second, the reverse of the Insert Text tests, so the command cannot
    // rely on the order of selection to tell host from text.
    f.view->selectGraphic(loose);
    f.view->selectGraphic(box);
    textInsertionCommandsRunCommand(f,
                                    [&] { TextInsertionCommands(*f.view).insertCenteredTextMenuAction(); });

    const VLDTextArea* inside = textInside(*base, box->graphicTagString());
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->className(), VLDCenterText::kClassName);
    EXPECT_EQ(inside->vldContents()->utf8String(), "middle");
    EXPECT_TRUE(top->layerGraphics().empty());
    EXPECT_EQ(f.document->activeLayer(), top);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Insert Center Text");
    // One undo has to restore two layers: the centred text leaves the base, the original loose
    // text returns to the top, and the shape drops its connection.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(textInside(*base, box->graphicTagString()), nullptr);
    ASSERT_EQ(top->layerGraphics().size(), 1u);
    EXPECT_EQ(top->layerGraphics()[0], Ref<VLDGraphic>(loose));
    EXPECT_TRUE(box->connectedGraphics().empty());
}

TEST(InsertCenteredText, PutsAnEmptyCentredTextIntoTheShapeAndDoesNothingWithoutASelection) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    const Ref<VLDBezier> box = squarePath(platform::makeRect(0, 0, 60, 40), "box");
    f.document->addGraphic(box);
    // Run first with nothing selected, which must leave the shape alone in the layer. The same
    // command then succeeds once the shape is selected.
    textInsertionCommandsRunCommand(f,
                                    [&] { TextInsertionCommands(*f.view).insertCenteredTextMenuAction(); });
    EXPECT_FALSE(f.document->undoManager()->canUndo());
    EXPECT_EQ(f.document->activeLayer()->layerGraphics().size(), 1u);

    f.view->selectGraphic(box);
    textInsertionCommandsRunCommand(f,
                                    [&] { TextInsertionCommands(*f.view).insertCenteredTextMenuAction(); });
    const VLDTextArea* inside = textInside(*f.document->activeLayer(), box->graphicTagString());
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->className(), VLDCenterText::kClassName);
    // The new text is left selected, in contrast to a stamp, so a later command in the same view
    // sees it unless the selection is cleared.
    EXPECT_TRUE(inside->selected());
    ASSERT_EQ(box->connectedGraphics().size(), 1u);
}

namespace {

// A shape with a text inside it, both in the active layer.
struct HostedTextFixture : CanvasFixture {
    VLDLayer* layer;
    Ref<VLDBezier> box = squarePath(platform::makeRect(10, 10, 80, 40), "box");

    HostedTextFixture() : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {})}) {
        layer = document->activeLayer();
        document->addGraphic(box);
    }
    // Builds the link by hand on both sides: the text gets the host pointer and the host's tag,
    // and the host registers the connection. All of these are needed because the tests check each
    // one after disconnecting.
    template <typename Text> Ref<Text> hosted(const std::string& contents) {
        const Ref<Text> text = platform::make<Text>();
        // An empty string leaves the contents unset, which gives the tests a text with nothing in
        // it.
        if (!contents.empty())
            text->setVLDContentsWithAttributedString(platform::make<platform::AttributedString>(contents));
        text->setHiddenBounds(box->hiddenBounds());
        text->setHiddenBoundsValid(true);
        text->setContainingGraphicO(box.get());
        text->setContainingGraphicTagString(box->graphicTagString());
        document->addGraphic(text);
        box->registerConnectionFromGraphic(*text);
        return text;
    }
};

} // namespace

TEST(DisconnectText, APlainTextLeavesItsHostWithTheHostBoxAndUndoLinksItAgainWithItsOwnBox) {
    HostedTextFixture f;
    const Ref<VLDTextArea> text = f.hosted<VLDTextArea>("inside");
    // The text's box is made different from the host's (10, 10, 80, 40), so the check after the
    // command shows that the box was really taken from the host.
    text->setHiddenBounds(platform::makeRect(20, 20, 30, 10));
    // Selecting the host finds the text inside it.
    f.view->selectGraphic(f.box);
    ASSERT_TRUE(MenuValidation::anySelectedContainText(*f.view));
    textInsertionCommandsRunCommand(
        f, [&] { TextInsertionCommands(*f.view).disconnectTextFromGraphicMenuAction(); });

    EXPECT_EQ(text->containingGraphic(), nullptr);
    EXPECT_TRUE(text->containingGraphicTagString().empty());
    EXPECT_TRUE(f.box->connectedGraphics().empty());
    EXPECT_EQ(text->hiddenBounds(), platform::makeRect(10, 10, 80, 40));
    EXPECT_EQ(textOf(*text), "inside");
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Disconnect Text");
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(text->containingGraphic(), f.box.get());
    ASSERT_EQ(f.box->connectedGraphics().size(), 1u);
    // Redo takes it out again and gives back the box it had while inside.
    text->setHiddenBounds(platform::makeRect(20, 20, 30, 10));
    ASSERT_TRUE(f.document->undoManager()->redo());
    EXPECT_EQ(text->containingGraphic(), nullptr);
    EXPECT_TRUE(f.box->connectedGraphics().empty());
}

// A centred text cannot stay centred without a host, so disconnecting swaps it for a plain text
// area with the same words and box. Undo and redo exchange the two objects at index 1.
TEST(DisconnectText, ACentredTextIsReplacedByAPlainOneAndUndoPutsTheCentredOneBackInside) {
    HostedTextFixture f;
    const Ref<VLDCenterText> centred = f.hosted<VLDCenterText>("middle");
    const platform::Rect centredBox = centred->hiddenBounds();
    f.view->selectGraphic(centred);
    textInsertionCommandsRunCommand(
        f, [&] { TextInsertionCommands(*f.view).disconnectTextFromGraphicMenuAction(); });

    ASSERT_EQ(f.layer->layerGraphics().size(), 2u);
    const Ref<VLDGraphic> plain = f.layer->layerGraphics()[1];
    EXPECT_EQ(plain->className(), VLDTextArea::kClassName);
    EXPECT_EQ(textOf(*plain), "middle");
    EXPECT_EQ(plain->hiddenBounds(), centredBox);
    EXPECT_TRUE(plain->containingGraphicTagString().empty());
    // The replacement needs a tag of its own, while its host tag must be empty. The two strings
    // are separate and easy to mix up.
    EXPECT_FALSE(plain->graphicTagString().empty());
    EXPECT_TRUE(f.box->connectedGraphics().empty());
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Disconnect Text");

    ASSERT_TRUE(f.document->undoManager()->undo());
    ASSERT_EQ(f.layer->layerGraphics().size(), 2u);
    EXPECT_EQ(f.layer->layerGraphics()[1], Ref<VLDGraphic>(centred));
    EXPECT_EQ(centred->containingGraphic(), f.box.get());
    EXPECT_EQ(f.box->textContained(), centred.get());

    ASSERT_TRUE(f.document->undoManager()->redo());
    ASSERT_EQ(f.layer->layerGraphics().size(), 2u);
    // Redo brings back the same plain text that the command first made instead of creating
    // another, so later steps that refer to it still fit.
    EXPECT_EQ(f.layer->layerGraphics()[1], plain);
    EXPECT_TRUE(f.box->connectedGraphics().empty());
}

// With no words to carry over there is no replacement: the centred object itself stays at index 1
// and just loses its host. The three graphics are the shape, the centred text and the loose one.
TEST(DisconnectText, AnEmptyCentredTextIsOnlyUnlinkedAndALooseTextIsSkipped) {
    HostedTextFixture f;
    const Ref<VLDCenterText> centred = f.hosted<VLDCenterText>("");
    const Ref<VLDTextArea> loose = VLDTextArea::textAreaWithString("loose", 100);
    f.document->addGraphic(loose);
    f.view->selectGraphic(loose);
    textInsertionCommandsRunCommand(
        f, [&] { TextInsertionCommands(*f.view).disconnectTextFromGraphicMenuAction(); });
    EXPECT_FALSE(f.document->undoManager()->canUndo());

    f.view->selectGraphic(centred);
    textInsertionCommandsRunCommand(
        f, [&] { TextInsertionCommands(*f.view).disconnectTextFromGraphicMenuAction(); });
    ASSERT_EQ(f.layer->layerGraphics().size(), 3u);
    EXPECT_EQ(f.layer->layerGraphics()[1], Ref<VLDGraphic>(centred));
    EXPECT_EQ(centred->containingGraphic(), nullptr);
    EXPECT_TRUE(f.box->connectedGraphics().empty());
}

// The first selected text sets the new value for all of them. `first` allows links and `second`
// does not, so the command switches both off instead of flipping each one.
TEST(AllowTextLink, TheFirstTextDecidesAndSwitchingOffRemovesItsLinksWithUndoOfTheFlag) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    const Ref<VLDTextArea> first = VLDTextArea::textAreaWithString("first", 100);
    const Ref<VLDTextArea> second = VLDTextArea::textAreaWithString("second", 100);
    const Ref<VLDTextArea> partner = VLDTextArea::textAreaWithString("partner", 100);
    for (const Ref<VLDTextArea>& text : {first, second, partner}) {
        text->textChain().setAllowTextLink(true);
        f.document->addGraphic(text);
    }
    const Ref<VLDTextLinkPath> link = VLDTextLinkPath::linkTextAreas(*first, *partner);
    ASSERT_TRUE(link);
    f.document->addGraphic(link);
    second->textChain().setAllowTextLink(false);
    f.view->selectGraphic(first);
    f.view->selectGraphic(second);
    ASSERT_TRUE(TextInsertionCommands::shouldEnableTextLinks(*f.view));
    textInsertionCommandsRunCommand(f, [&] { TextInsertionCommands(*f.view).allowTextlinkMenuAction(); });

    EXPECT_FALSE(first->allowTextLink());
    EXPECT_FALSE(second->allowTextLink());
    EXPECT_TRUE(first->textChain().linkedTextConnectors().empty());
    // `partner` is not selected, yet it loses its connector as well, because a link has two ends
    // and removing it must clear both.
    EXPECT_TRUE(partner->textChain().linkedTextConnectors().empty());
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Change Allow Link");
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_TRUE(first->allowTextLink());
    // Undo restores each text's own earlier flag, on for `first` and off for `second`, rather than
    // one value for both.
    EXPECT_FALSE(second->allowTextLink());
    EXPECT_EQ(first->textChain().linkedTextConnectors().size(), 1u);
    EXPECT_EQ(first->textChain().postLinkTextO(), partner.get());
    ASSERT_TRUE(f.document->undoManager()->redo());
    EXPECT_TRUE(partner->textChain().linkedTextConnectors().empty());
}

TEST(AllowTextLink, SwitchingOffWithTheLinksThemselvesSelectedTakesEveryText) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    std::vector<Ref<VLDTextArea>> texts;
    for (const char* name : {"t1", "t2", "t3", "t4"}) {
        texts.push_back(VLDTextArea::textAreaWithString(name, 100));
        texts.back()->textChain().setAllowTextLink(true);
        f.document->addGraphic(texts.back());
    }
    const Ref<VLDTextLinkPath> link12 = VLDTextLinkPath::linkTextAreas(*texts[0], *texts[1]);
    const Ref<VLDTextLinkPath> link34 = VLDTextLinkPath::linkTextAreas(*texts[2], *texts[3]);
    ASSERT_TRUE(link12 && link34);
    f.document->addGraphic(link12);
    f.document->addGraphic(link34);
    // Selected with everything else: removing a link deselects it while the selection is walked.
    f.view->selectGraphic(texts[0]);
    f.view->selectGraphic(link12);
    f.view->selectGraphic(link34);
    for (const Ref<VLDTextArea>& text : {texts[1], texts[2], texts[3]})
        f.view->selectGraphic(text);
    textInsertionCommandsRunCommand(f, [&] { TextInsertionCommands(*f.view).allowTextlinkMenuAction(); });

    for (const Ref<VLDTextArea>& text : texts) {
        EXPECT_FALSE(text->allowTextLink()) << text->vldContents()->utf8String();
        EXPECT_TRUE(text->textChain().linkedTextConnectors().empty()) << text->vldContents()->utf8String();
    }
}

TEST(AllowTextLink, WithNothingSelectedFlipsTheDefaultForNewTextWithUndoAndRecordsIt) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    bool defaultAllows = false;
    std::vector<bool> recorded;
    // A local class cannot use the variables of the enclosing function directly, so the hooks hold
    // pointers to them. Reading through `allows` on each call lets the command see the current
    // default and not the one from the start.
    struct Switches final : NewTextSwitchesHooks {
        NewTextSwitches newTextSwitches() const override { return NewTextSwitches{false, *allows, false}; }
        const bool* allows;
    } switches;
    switches.allows = &defaultAllows;
    installNewTextSwitchesHooks(&switches);
    struct Default final : TextLinkDefaultHooks {
        void swapAllowTextLinkDefault(bool newValue, bool oldValue, platform::UndoManager& undo) override {
            *allows = newValue;
            // The undo action captures the pointer and the old value by copy and does not refer to
            // the hook object itself.
            undo.registerUndo(allows, [allows = allows, oldValue] { *allows = oldValue; });
        }
        void recordAllowTextLinkChoice(bool allow) override { recorded->push_back(allow); }
        bool* allows;
        std::vector<bool>* recorded;
    } textLinkDefault;
    textLinkDefault.allows = &defaultAllows;
    textLinkDefault.recorded = &recorded;
    installTextLinkDefaultHooks(&textLinkDefault);
    EXPECT_TRUE(TextInsertionCommands::shouldEnableTextLinks(*f.view));
    textInsertionCommandsRunCommand(f, [&] { TextInsertionCommands(*f.view).allowTextlinkMenuAction(); });
    EXPECT_TRUE(defaultAllows);
    // Exactly one choice is recorded, and it is the new value: the default goes from false to
    // true.
    EXPECT_EQ(recorded, std::vector<bool>{true});
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Change Allow Link");
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_FALSE(defaultAllows);
    // The installed hooks are locals of this test, so they are removed before it returns;
    // otherwise later tests would reach objects that no longer exist.
    installTextLinkDefaultHooks(nullptr);
    installNewTextSwitchesHooks(nullptr);
}

TEST(EditText, EndsTheEditingOfTheEditedTextAndOtherwiseEditsTheTextInsideTheSelectedShape) {
    HostedTextFixture f;
    const Ref<VLDTextArea> text = f.hosted<VLDTextArea>("inside");
    f.view->selectGraphic(f.box);
    TextInsertionCommands(*f.view).editTextAction();
    EXPECT_EQ(f.view->editingGraphic(), text.get());

    // Clearing the selection does not end editing, as the assertion below confirms. The second
    // call therefore meets the text while it is still being edited and takes the other path, which
    // ends the editing.
    f.view->clearSelection();
    f.view->selectGraphic(text);
    ASSERT_EQ(f.view->editingGraphic(), text.get());
    TextInsertionCommands(*f.view).editTextAction();
    EXPECT_EQ(f.view->editingGraphic(), nullptr);
    EXPECT_EQ(textOf(*text), "inside");
}

// The drop point decides the kind of text. In a box of 100 by 100, the point (90, 90) lies in the
// lower half and gives a centred text, while (5, 5) near the top gives a plain one.
TEST(DropTextOnShape, GoesIntoTheLowerHalfOfAShapeOfAnInactiveLayerAndLeavesTheActiveLayer) {
    struct Case {
        platform::Point at;
        std::string_view className;
        const char* undoName;
    };
    const Case cases[] = {{{90, 90}, VLDCenterText::kClassName, "Drop Centered Text"},
                          {{5, 5}, VLDTextArea::kClassName, "Drop Text"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.undoName);
        BoxOnBaseLayer drawing(platform::makeRect(0, 0, 100, 100));
        CanvasFixture& f = drawing.f;
        VLDLayer* top = drawing.top;
        VLDLayer* base = drawing.base;
        const Ref<VLDBezier> box = drawing.box;
        f.document->setLayerSelect(2); // the other layers shown
        f.view->queueUpdateOnScreenGraphics();
        textInsertionCommandsRunCommand(f, [&] { DropCommands(*f.view).dropString("dropped", c.at); });

        EXPECT_EQ(f.document->activeLayer(), top);
        // The dropped text follows the shape into the base layer. The active layer receives
        // nothing, although that is where `addGraphic` would put it by default.
        EXPECT_TRUE(top->layerGraphics().empty());
        const VLDTextArea* inside = textInside(*base, box->graphicTagString());
        ASSERT_NE(inside, nullptr);
        EXPECT_EQ(inside->className(), c.className);
        EXPECT_EQ(textOf(*inside), "dropped");
        EXPECT_EQ(base->layerGraphics()[1].get(), inside);
        EXPECT_EQ(f.document->undoManager()->undoActionName(), c.undoName);
        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(base->layerGraphics().size(), 1u);
        EXPECT_TRUE(box->connectedGraphics().empty());
        EXPECT_EQ(f.document->activeLayer(), top);
    }
}

// Follows one flag through three insertions: a new centred text sets it, moving an existing text
// leaves it, and a new plain text clears it.
TEST(InsertText, TheLastInsertCommandDecidesWhatADoubleClickInsertsUnlessAnExistingTextIsMoved) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {})});
    FakeCanvasApplication application;
    installCanvasApplication(&application);
    const Ref<VLDBezier> box = squarePath(platform::makeRect(10, 10, 80, 40), "box");
    f.document->addGraphic(box);
    const Ref<VLDTextArea> loose = VLDTextArea::textAreaWithString("moved", 100);
    f.document->addGraphic(loose);

    // Starts from false so that the true expected after the centred insertion can come from
    // nothing but the command.
    application.centered = false;
    f.view->selectGraphic(box);
    textInsertionCommandsRunCommand(f,
                                    [&] { TextInsertionCommands(*f.view).insertCenteredTextMenuAction(); });
    EXPECT_TRUE(application.centered);

    // Moving the loose text into the shape leaves the choice alone.
    f.view->endEditing();
    // A newly inserted text is left selected and may be in editing, so both are ended before the
    // next selection is built up. Otherwise the command would find the centred text among its
    // candidates too.
    f.view->clearSelection();
    f.view->selectGraphic(box);
    f.view->selectGraphic(loose);
    textInsertionCommandsRunCommand(f, [&] { TextInsertionCommands(*f.view).insertTextMenuAction(); });
    // No layer any more means that the loose text was really consumed by the move, so this run
    // took the path that must not touch the choice.
    EXPECT_EQ(loose->graphicLayer(), nullptr);
    EXPECT_TRUE(application.centered);

    // A new empty text switches it back.
    const Ref<VLDBezier> other = squarePath(platform::makeRect(100, 100, 50, 50), "other");
    f.document->addGraphic(other);
    f.view->clearSelection();
    f.view->selectGraphic(other);
    textInsertionCommandsRunCommand(f, [&] { TextInsertionCommands(*f.view).insertTextMenuAction(); });
    EXPECT_NE(other->textContained(), nullptr);
    EXPECT_FALSE(application.centered);
    // The fake application lives on this test's stack and is uninstalled before it goes away.
    installCanvasApplication(nullptr);
}
