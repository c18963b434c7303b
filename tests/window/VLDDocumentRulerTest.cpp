// The document ruler's layout, stepper, grid link and stored style; the markers and the drags of its views.

#include "window/RulerFixture.h"

#include "attributes/VLDGraphicStyle.h"
#include "canvas/grids/VLDGrid.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDDocumentDictionary.h"
#include "foundation/VLDScale.h"
#include "shapes/VLDGuideLine.h"

#include "platform/Color.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/Stepper.h"
#include "platform/UndoManager.h"

#include <clocale>

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// GoogleTest names a suite after its fixture class, so this empty subclass gives these tests a
// suite of their own while they share RulerFixture with the marker and drag tests below.
class DocumentRuler : public RulerFixture {};

TEST_F(DocumentRuler, CornerStepperAndRulersAreLaidOutOverTheScrollView) {
    EXPECT_EQ(ruler().cornerRulerRect(), makeRect(0, 0, 18, 20));
    // The 13 by 15 stepper is centred in the 18 by 20 corner: (18 - 13) / 2 and (20 - 15) / 2 are
    // both 2.5. The two rulers take what the corner leaves of 800 by 600, that is 782 across and
    // 580 down.
    EXPECT_EQ(ruler().tickStepperRect(), makeRect(2.5, 2.5, 13, 15));
    EXPECT_EQ(ruler().horizontalRulerRect(), makeRect(18, 0, 782, 20));
    EXPECT_EQ(ruler().verticalRulerRect(), makeRect(0, 20, 18, 580));
    EXPECT_EQ(horizontal().frame(), makeRect(18, 0, 782, 20));
    EXPECT_EQ(vertical().frame(), makeRect(0, 20, 18, 580));
    EXPECT_EQ(ruler().tickStepper()->superview(), ruler().cornerRulerView());
    // A corner 12 wide cannot hold a stepper 13 wide. The stepper keeps its size and is placed at
    // 25, 35, beyond the 18 by 20 corner view that holds it, so it is hidden by position and not
    // removed.
    ruler().rulerStyle().setWidthVerticalRuler(12);
    EXPECT_EQ(ruler().tickStepperRect(), makeRect(25, 35, 13, 15)) << "too narrow a corner hides the stepper";
}

TEST_F(DocumentRuler, TheStepperReachesTwentiethsNotTheLogPatternsAndCountsOnTheDrawing) {
    platform::Stepper& stepper = *ruler().tickStepper();
    EXPECT_EQ(stepper.maxValue(), 9);
    EXPECT_EQ(stepper.intValue(), kTickPatternQuarters);
    platform::UndoManager& undo = *document->undoManager();
    // Setting up the fixture may have recorded undo actions. Clearing them makes the undo loop
    // further down take back the stepper's changes and nothing else.
    undo.removeAllActions();
    ASSERT_FALSE(ruler().rulerStyle().attributeUsed());
    // Twelve steps are more than the range from 0 to 9 holds, so the loop also proves that the
    // stepper stops at its maximum instead of wrapping or running past it.
    for (int i = 0; i < 12; ++i)
        stepper.stepBy(1);
    EXPECT_EQ(stepper.intValue(), 9);
    EXPECT_EQ(VLDTickPattern::tickPatternName(ruler().rulerStyle().tickPattern()->tickPatternStyle(), false),
              "Twentieths");
    EXPECT_TRUE(ruler().rulerStyle().attributeUsed()) << "the drawing stores the change";
    EXPECT_GT(panels.panelSyncs, 0);
    // The loop undoes until nothing is left, so the test does not depend on how the twelve steps
    // are grouped. What counts is that the pattern and the stepper both return to quarters,
    // because the stepper has to follow a style changed by undo.
    ASSERT_TRUE(undo.canUndo());
    while (undo.canUndo())
        undo.undo();
    EXPECT_EQ(ruler().rulerStyle().tickPattern()->tickPatternStyle(), kTickPatternQuarters);
    EXPECT_EQ(stepper.intValue(), kTickPatternQuarters);
}

TEST_F(DocumentRuler, AFontLabelChangeCountsOnTheDrawingWithUndo) {
    // The font label is expected as the second entry of the ruler's texts. The cast fails the test
    // at once if that order changes, before the pointer is used.
    auto* fontLabel = dynamic_cast<VLDFontKeyRulerText*>(horizontal().rulerTextArray()[1]);
    ASSERT_NE(fontLabel, nullptr);
    // The old font is held by reference, so its point size can still be compared after the style
    // has taken the new font and undo has put the old size back.
    const Ref<const platform::Font> before = ruler().rulerStyle().rulerFont();
    fontLabel->changeFont(before->withSize(14));
    EXPECT_EQ(ruler().rulerStyle().rulerFont()->pointSize(), 14);
    EXPECT_TRUE(ruler().rulerStyle().attributeUsed());
    document->undoManager()->undo();
    EXPECT_EQ(ruler().rulerStyle().rulerFont()->pointSize(), before->pointSize());
}

// A window that stops being the main one relabels its rulers: the font label being edited stays the same
// view, so that it stays the first responder the font panel's choices go to.
TEST_F(DocumentRuler, ARelabelKeepsTheFontLabelBeingEdited) {
    auto* fontLabel = dynamic_cast<VLDFontKeyRulerText*>(horizontal().rulerTextArray()[1]);
    ASSERT_NE(fontLabel, nullptr);
    // Selecting the text stands for the edit in progress. The refresh that follows has to rebuild
    // the other labels around this one.
    fontLabel->setTextSelected(true);
    horizontal().refreshRulerView();
    // This compares pointers: an equal label newly made in the same place would fail, because the
    // first responder is a particular view. The superview check adds that the kept label is still
    // attached to the ruler.
    EXPECT_EQ(horizontal().rulerTextArray()[1], fontLabel);
    EXPECT_EQ(fontLabel->superview(), &horizontal());

    // A click on the label reaches it through the window's hit testing.
    platform::View* root = &horizontal();
    // The climb ends at the topmost view, which has no superview. The label's middle is therefore
    // converted to window coordinates, with nullptr as the target view, before it is handed to
    // that view's hit test.
    while (root->superview())
        root = root->superview();
    const platform::Rect bounds = fontLabel->bounds();
    const Point middle = fontLabel->convertPointToView(
        {bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2}, nullptr);
    EXPECT_EQ(root->hitTest(middle), fontLabel);
}

TEST_F(DocumentRuler, LinkedGridsTakeTheLabelSpacing) {
    auto* pair = dynamic_cast<VLDGridPair*>(document->gridPair());
    ASSERT_NE(pair, nullptr);
    // Both flags are set, since this test is about a grid that is linked and showing. A grid
    // linked through snapping alone is covered by the next test.
    pair->majorGrid()->setLinkGridToRulers(true);
    pair->majorGrid()->setShowsGrid(true);
    // The scale is changed on a copy and then handed back through the layer's setter, so the
    // change arrives as a new scale and not as a silent edit of the one in use.
    Ref<VLDScale> scale = layer().vldScale()->copy();
    scale->setScaleScale(2);
    layer().setVLDScale(scale);
    document->setStoredZoomPercent(200);
    // The numbers 0 and 100 first: one interval of the horizontal ruler.
    horizontal().cleanRulerText();
    // The labels are made by hand for a known stretch, so the spacing the grids take is exactly
    // 100 - 0 = 100 scale units, whatever the window would have labelled by itself.
    horizontal().insertRulerTextForStart(-1, 400, nullptr);
    ASSERT_EQ(texts(horizontal()).at(0), "0");
    ASSERT_EQ(texts(horizontal()).at(1), "100");
    // Labels are read with a point whatever the locale.
    const std::string oldLocale = std::setlocale(LC_NUMERIC, nullptr);
    // The German locale writes decimals with a comma. Reading a label's text with the locale's
    // rules could stop at the point, so checkGrids runs under it, and the old locale is put back
    // before anything is compared.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    ruler().checkGrids();
    std::setlocale(LC_NUMERIC, oldLocale.c_str());
    // The grid spacing is a native length, so the label interval of 100 goes through the scale.
    // The minor grid gets a quarter of it, 25 scale units, matching the four parts of the quarters
    // pattern.
    EXPECT_DOUBLE_EQ(pair->majorGrid()->gridSpacing().width, scale->nativeLengthFromScaleLength(100));
    EXPECT_DOUBLE_EQ(pair->minorGrid()->gridSpacing().width, scale->nativeLengthFromScaleLength(100) / 4);

    // With the rulers off there is no label interval to read, and the spacing falls back to the
    // fixed value 10. Callers therefore get a usable positive number in this case too.
    ruler().setRulerOn(false);
    EXPECT_EQ(ruler().majorSpacingForGrid(), 10) << "no labels without rulers";
}

TEST_F(DocumentRuler, SnappingToTheGridLandsOnTheRulersLabelledLines) {
    auto* pair = dynamic_cast<VLDGridPair*>(document->gridPair());
    ASSERT_NE(pair, nullptr);
    horizontal().cleanRulerText();
    horizontal().insertRulerTextForStart(-1, 400, nullptr);
    ASSERT_GE(texts(horizontal()).size(), 2u);
    const double labelled = ruler().majorSpacingForGrid();
    // These two checks guard the rest of the test: the label spacing must be a real length and
    // differ from the grid's own, or "stays" and "takes the spacing" could not be told apart.
    ASSERT_GT(labelled, 0.001);
    ASSERT_NE(pair->majorGrid()->gridSpacing().width, labelled) << "the factory grid is in other units";

    ruler().linkGridForSnapping();
    EXPECT_NE(pair->majorGrid()->gridSpacing().width, labelled) << "a grid that does not snap stays";

    // Snapping is the condition linkGridForSnapping looks at. The same call that changed nothing a
    // moment ago now links both grids and gives the major one the label spacing.
    pair->majorGrid()->setSnapsToGrid(true);
    ruler().linkGridForSnapping();
    EXPECT_TRUE(pair->majorGrid()->linkGridToRulers());
    EXPECT_TRUE(pair->minorGrid()->linkGridToRulers());
    EXPECT_DOUBLE_EQ(pair->majorGrid()->gridSpacing().width, labelled);
    EXPECT_TRUE(ruler().gridsLinkedAndOn()) << "a snapping grid follows later changes of the rulers";
}

TEST_F(DocumentRuler, OffAndOnKeepsTheStyleAndTheDrawingStoresItOnlyOnceChanged) {
    // One step away from the starting pattern makes the style differ from the default. Without it,
    // a ruler that forgot its style while off would still pass.
    ruler().tickStepper()->stepBy(1);
    const int code = ruler().rulerStyle().tickPattern()->tickPatternStyle();
    // The setting lives in the pages object, and the controller's setRulerOn applies it to the
    // ruler. Both calls are needed, in this order, for each switch.
    pages().setDisplayRulers(false);
    controller->setRulerOn();
    EXPECT_FALSE(ruler().isRulerOn());
    pages().setDisplayRulers(true);
    controller->setRulerOn();
    EXPECT_EQ(ruler().rulerStyle().tickPattern()->tickPatternStyle(), code);
    EXPECT_EQ(ruler().tickStepper()->intValue(), code);

    // The dictionary is taken while the style counts as the drawing's own, and it is kept for
    // reading back below. Once the flag is cleared, the same call writes a null entry for the
    // ruler.
    const platform::PlistValue changed = documentDictionaryForDocument(*document, false, {}, {});
    ASSERT_TRUE(changed["VLDDocumentRuler"].isDictionary());
    ruler().rulerStyle().setAttributeUsed(false);
    EXPECT_TRUE(documentDictionaryForDocument(*document, false, {}, {})["VLDDocumentRuler"].isNull());

    // Reading the drawing back gives the window the stored style, as the drawing's own.
    ruler().rulerStyle().tickPattern()->setTickPatternStyle(kTickPatternQuarters);
    loadControllerProperties(*document, changed);
    EXPECT_EQ(ruler().rulerStyle().tickPattern()->tickPatternStyle(), code);
    EXPECT_TRUE(ruler().rulerStyle().attributeUsed());
}

TEST(RulerUpdateCause, ThePointerOverAScrollerStripOrAnotherWindow) {
    // The cause is worked out by a static function from this plain structure, so each case can be
    // tried without a window, a pointer or an event.
    VLDDocumentRuler::RulerUpdateInputs in;
    in.windowFrame = makeRect(0, 0, 800, 600);
    in.verticalScrollerWidth = 15;
    in.horizontalScrollerHeight = 15;
    struct Case {
        const char* name;
        Point pointer;
        bool otherWindow;
        int tool;
        int cause;
    };
    // With the frame 800 by 600 and strips 15 thick, y = 5 lies in the bottom strip, as y counts
    // up from the bottom, and x = 795 lies past 800 - 15 = 785 in the right one. The last two
    // cases reuse the bottom strip's point to show that another window or palette tool 1 overrides
    // the position.
    const Case cases[] = {
        {"bottom strip", {100, 5}, false, 0, kRulerUpdateOverHorizontalScroller},
        {"right strip", {795, 300}, false, 0, kRulerUpdateOverVerticalScroller},
        {"elsewhere", {300, 300}, false, 0, kRulerUpdateOther},
        {"another window", {100, 5}, true, 0, kRulerUpdateOther},
        {"palette tool 1", {100, 5}, false, 1, kRulerUpdateOther},
    };
    for (const Case& c : cases) {
        in.pointer = c.pointer;
        in.eventInOtherWindow = c.otherWindow;
        in.paletteTool = c.tool;
        EXPECT_EQ(VLDDocumentRuler::rulerUpdateCauseFor(in), c.cause) << c.name;
    }
    in = {};
    // The inputs were reset just before, so palette tool 1 from the last case does not carry over,
    // and the live resize has to decide alone, with an empty frame.
    in.liveResize = true;
    EXPECT_EQ(VLDDocumentRuler::rulerUpdateCauseFor(in), kRulerUpdateLiveResize);
}

// ---- Markers

class RulerMarkers : public RulerFixture {
protected:
    // The marker draws of a ruler: fills and strokes after the background and ticks.
    static int markerDraws(VLDRulerView& rulerView) {
        // A fresh context per call starts with an empty log, so its size counts the draws of this
        // one call. Zero means that drawMarkers drew nothing at all.
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        rulerView.drawMarkers(*context);
        return static_cast<int>(context->log().size());
    }
};

TEST_F(RulerMarkers, TheSelectionsBoundsGiveTheMarkers) {
    const Ref<VLDRectangle> graphic = addRectangle(makeRect(10, 20, 30, 40));
    controller->documentView()->selectGraphic(graphic);
    ASSERT_NE(horizontal().leftMarkerForGraphic(graphic.get()), nullptr);
    // The rectangle spans x from 10 to 10 + 30 = 40 and y from 20 to 20 + 40 = 60. On the vertical
    // ruler the left marker stands at the larger y, 60, and the right one at 20.
    EXPECT_EQ(horizontal().leftMarkerForGraphic(graphic.get())->rulerMarkerLocation, 10);
    EXPECT_EQ(horizontal().rightMarkerForGraphic(graphic.get())->rulerMarkerLocation, 40);
    EXPECT_EQ(vertical().leftMarkerForGraphic(graphic.get())->rulerMarkerLocation, 60);
    EXPECT_EQ(vertical().rightMarkerForGraphic(graphic.get())->rulerMarkerLocation, 20);
    // Selecting has already loaded the markers. A second load must find the graphic's existing
    // ones, or each reload would add duplicates and soon pass the limit for drawing.
    const std::size_t count = horizontal().rulerMarkers().size();
    ruler().loadMarkersForGraphic(*graphic);
    EXPECT_EQ(horizontal().rulerMarkers().size(), count) << "loading again only updates";

    // Switching off and on rebuilds the rulers, and with them their marker lists. The markers have
    // to be made again from the selection, as no new selection takes place to load them.
    ruler().setRulerOn(false);
    ruler().setRulerOn(true);
    ASSERT_NE(horizontal().leftMarkerForGraphic(graphic.get()), nullptr)
        << "rebuilt rulers mark the selection";
    graphic->bezCreateWithRect(makeRect(15, 20, 30, 40));
    ruler().updateMarkersForGraphic(*graphic);
    EXPECT_EQ(horizontal().leftMarkerForGraphic(graphic.get())->rulerMarkerLocation, 15);
    controller->documentView()->clearSelection();
    EXPECT_TRUE(horizontal().rulerMarkers().empty());
    EXPECT_TRUE(vertical().rulerMarkers().empty());
}

// Rulers shown over a selection mark each of its graphics; graphics leaving the selection together take
// theirs along, one at a time too, and each graphic's markers are still found and moved as its own.
TEST_F(RulerMarkers, RulersOverASelectionMarkEachGraphicAndLetGoOfThoseLeaving) {
    // Both vectors hold the same six objects. The selection calls take VLDGraphic references,
    // while bezCreateWithRect is called through the rectangle type.
    std::vector<Ref<VLDGraphic>> shapes;
    std::vector<Ref<VLDRectangle>> rectangles;
    for (int i = 0; i < 6; ++i) {
        rectangles.push_back(addRectangle(makeRect(10 + 50 * i, 20, 30, 40)));
        shapes.push_back(rectangles.back());
    }
    VLDDocumentView& view = *controller->documentView();
    view.selectGraphics(shapes);
    ruler().setRulerOn(false);
    ruler().setRulerOn(true);
    // A graphic without markers gives nullopt, so a missing marker shows as a failed comparison
    // instead of a null pointer being followed.
    const auto leftAt = [this](const Ref<VLDGraphic>& shape) -> std::optional<double> {
        const VLDRulerMarker* marker = horizontal().leftMarkerForGraphic(shape.get());
        return marker ? std::optional<double>(marker->rulerMarkerLocation) : std::nullopt;
    };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(leftAt(shapes[i]), 10 + 50 * i) << i;
    // Six graphics with a left and a right marker each make 12. Three of them lose theirs below,
    // which leaves 6.
    EXPECT_EQ(horizontal().rulerMarkers().size(), 12u);
    view.deselectGraphics({shapes[1], shapes[3]});
    // Graphic 0 is still selected here: its markers are cleared directly, without a deselection.
    // This follows the joint removal of 1 and 3, so the lookup has to stay right after both kinds
    // of removal.
    ruler().clearMarkersForGraphic(*shapes[0]);
    for (int i : {0, 1, 3})
        EXPECT_EQ(leftAt(shapes[i]), std::nullopt) << i;
    EXPECT_EQ(vertical().rightMarkerForGraphic(shapes[3].get()), nullptr);
    // Graphic 4 moves from 210 to 400 after earlier entries have gone. Its neighbours must stay at
    // 110 and 260, which would fail if markers were still looked up by their old positions in the
    // list.
    rectangles[4]->bezCreateWithRect(makeRect(400, 20, 30, 40));
    ruler().updateMarkersForGraphic(*shapes[4]);
    EXPECT_EQ(leftAt(shapes[2]), 110);
    EXPECT_EQ(leftAt(shapes[4]), 400);
    EXPECT_EQ(leftAt(shapes[5]), 260);
    EXPECT_EQ(horizontal().rightMarkerForGraphic(shapes[5].get())->rulerMarkerLocation, 290);
    EXPECT_EQ(horizontal().rulerMarkers().size(), 6u);
}

TEST_F(RulerMarkers, MoreThanFourMarkersDrawNone) {
    const Ref<VLDRectangle> first = addRectangle(makeRect(10, 20, 30, 40));
    const Ref<VLDRectangle> second = addRectangle(makeRect(100, 120, 30, 40));
    const Ref<VLDRectangle> third = addRectangle(makeRect(200, 220, 30, 40));
    ruler().loadMarkersForGraphic(*first);
    ruler().loadMarkersForGraphic(*second);
    // Two graphics with two markers each reach exactly four per ruler, the most that is still
    // drawn. The draws are checked with "at least", since one marker may take both a fill and a
    // stroke.
    EXPECT_EQ(horizontal().rulerMarkers().size(), 4u);
    EXPECT_EQ(vertical().rulerMarkers().size(), 4u);
    EXPECT_GE(markerDraws(horizontal()), 4);
    EXPECT_GE(markerDraws(vertical()), 4);
    // A third graphic takes each ruler over the limit. Then none are drawn, instead of the first
    // four.
    ruler().loadMarkersForGraphic(*third);
    EXPECT_EQ(markerDraws(horizontal()), 0);
    EXPECT_EQ(markerDraws(vertical()), 0);
}

TEST_F(RulerMarkers, AVertexMarkerIsOneOpenLineAndBareGraphicsGetHalfOpacityStrokes) {
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(platform::BezierPath::pathWithRect(makeRect(10, 20, 30, 40)));
    document->addGraphic(path);
    // Counting from 0, the rectangle path's corners are (10, 20), (40, 20), (40, 60) and (10, 60).
    // Vertex 2 is therefore (40, 60), which gives 40 on the horizontal ruler and 60 on the
    // vertical one.
    path->setLastTickledVertex(2);
    ruler().loadMarkersForGraphic(*path);
    ASSERT_NE(horizontal().tickleMarkerForGraphic(path.get()), nullptr);
    EXPECT_EQ(horizontal().tickleMarkerForGraphic(path.get())->rulerMarkerLocation, 40);
    EXPECT_EQ(vertical().tickleMarkerForGraphic(path.get())->rulerMarkerLocation, 60);
    // The path's markers are removed so that the rectangle's two are the only ones left when the
    // draws are counted at the end.
    ruler().clearMarkersForGraphic(*path);
    const Ref<VLDRectangle> graphic = addRectangle(makeRect(10, 20, 30, 40));
    VLDRulerMarker vertex;
    vertex.rulerMarker = VLDRulerMarker::kVertexMarker;
    vertex.rulerMarkerLocation = 25;
    // Both rulers are cast to their common base, because the list in a range-for needs a single
    // element type.
    for (VLDRulerView* rulerView :
         {static_cast<VLDRulerView*>(&horizontal()), static_cast<VLDRulerView*>(&vertical())}) {
        const Ref<platform::BezierPath> path = rulerView->pathForMarker(vertex);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->elementCount(), 2);
        EXPECT_EQ(path->elementAt(1), platform::PathElement::lineTo);
    }
    VLDRulerMarker edge = vertex;
    edge.rulerMarker = VLDRulerMarker::kLeftMarker;
    // An edge marker is a closed shape: the fourth element, index 3, closes the path. A vertex
    // marker ends after its second element and stays open.
    EXPECT_EQ(horizontal().pathForMarker(edge)->elementAt(3), platform::PathElement::closePath);

    // The style is changed on a mutable copy and set back as a whole. With neither line nor fill
    // drawn, the line colour still decides the markers' colour, at half opacity.
    const Ref<VLDMutableGraphicStyle> bare =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
    bare->setDrawsLine(false);
    bare->setDrawsFill(false);
    bare->setLineColor(platform::Color::calibratedRGB(0, 0, 1));
    graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*bare));
    ruler().loadMarkersForGraphic(*graphic);
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    horizontal().drawMarkers(*context);
    const Ref<platform::RecordingGraphicsContext> sample = platform::RecordingGraphicsContext::context();
    // The expected colour text is taken from a sample stroke recorded in the same way, so the test
    // does not depend on how the log writes colours. The part from the last space on is what gets
    // compared.
    sample->strokePath(*platform::BezierPath::pathWithRect(makeRect(0, 0, 1, 1)),
                       *platform::Color::calibratedRGB(0, 0, 1, 0.5));
    const std::string halfBlue = sample->log().back().substr(sample->log().back().rfind(' '));
    ASSERT_EQ(context->log().size(), 2u) << "two strokes, no fills";
    for (const std::string& entry : context->log()) {
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the entry begins with "stroke".
        EXPECT_EQ(entry.rfind("stroke", 0), 0u) << entry;
        EXPECT_EQ(entry.substr(entry.rfind(' ')), halfBlue) << entry;
    }
}

// ---- Drags

class RulerDrags : public RulerFixture {
protected:
    // The origin is read from the layer's current scale on each call, so a value stored before a
    // drag can be compared with the one after it.
    Point origin() { return layer().vldScale()->origin(); }
};

TEST_F(RulerDrags, WhichPressAndMoveStartsWhichDrag) {
    platform::UndoManager& undo = *document->undoManager();
    undo.removeAllActions();
    const Point start = origin();
    // The ruler is 20 high, so y = 5 is in its lower half and y = 15 in the upper. Both drags move
    // the same 10 points sideways, which leaves the height of the press as the only difference.
    drag(horizontal(), {200, 5}, {{205, 5}, {210, 5}});
    EXPECT_EQ(origin(), start) << "from the lower half 10 points sideways is not enough";
    EXPECT_FALSE(undo.canUndo());

    drag(horizontal(), {200, 15}, {{205, 15}, {210, 15}});
    EXPECT_EQ(origin(), (Point{start.x + 10, start.y})) << "from the upper half it moves the origin";
    ASSERT_TRUE(undo.canUndo());
    EXPECT_EQ(undo.undoActionName(), "Drag Origin");
    undo.undo();
    EXPECT_EQ(origin(), start);
}

TEST_F(RulerDrags, AGuidePulledBelowTheRulerLandsWhereReleasedAsOneUndoStep) {
    platform::UndoManager& undo = *document->undoManager();
    undo.removeAllActions();
    // The ruler's lower edge is y = 0, so negative values lie below it, over the drawing. The
    // sideways drift from 300 to 305 does not matter for a horizontal guide, whose position is a y
    // value.
    drag(horizontal(), {300, 5}, {{300, -3}, {302, -60}, {305, -120}});
    VLDLayer* guides = document->guidesLayer();
    ASSERT_NE(guides, nullptr);
    ASSERT_EQ(guides->layerGraphics().size(), 1u);
    auto* guide = dynamic_cast<VLDHorizontalGuide*>(guides->layerGraphics().front().get());
    ASSERT_NE(guide, nullptr);
    // The release point is in the ruler's coordinates and the guide's position in the drawing's.
    // The way between the two views goes through window coordinates, which nullptr stands for.
    const Point released = controller->documentView()->convertPointFromView(
        horizontal().convertPointToView({305, -120}, nullptr), nullptr);
    EXPECT_NEAR(guide->position(), released.y, 1e-9);
    // Three moves lead to a single sync of the grid panel, so it is not updated for each step of
    // the drag.
    EXPECT_EQ(panels.gridSyncs, 1);
    ASSERT_TRUE(undo.canUndo());
    undo.undo();
    EXPECT_TRUE(guides->layerGraphics().empty());
    EXPECT_FALSE(undo.canUndo()) << "one step";
}

TEST_F(RulerDrags, CommandAtThePressLeavesTheGraphicsWhereTheyAre) {
    const Ref<VLDRectangle> graphic = addRectangle(makeRect(10, 20, 30, 40));
    const Point start = origin();
    // The drag runs from y = 200 to 230, so the origin moves by 30. Command is held and the
    // graphic stays at y = 20.
    drag(vertical(), {5, 200}, {{5, 210}, {5, 230}}, platform::kCommandKeyFlag);
    EXPECT_EQ(origin(), (Point{start.x, start.y + 30}));
    EXPECT_EQ(graphic->hiddenBounds().origin, (Point{10, 20})) << "with Command the graphics stay";

    // The second drag starts from what the first left behind: the origin reaches 30 + 30 = 60 from
    // its start, but the graphic moves only for this drag, from 20 to 50.
    drag(vertical(), {5, 200}, {{5, 210}, {5, 230}});
    EXPECT_EQ(origin(), (Point{start.x, start.y + 60}));
    EXPECT_EQ(graphic->hiddenBounds().origin, (Point{10, 50})) << "without it they follow the origin";
}

TEST_F(RulerDrags, ADoubleClickTogglesTheRulerStylePanel) {
    // The last argument is the click count. A mouse-down that carries 2 is enough to toggle the
    // panel, without a first click or a mouse-up before it.
    horizontal().mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown,
                                                       horizontal().convertPointToView({100, 10}, nullptr), 0,
                                                       clock->now(), 2));
    EXPECT_EQ(panels.toggles, 1);
}

} // namespace
