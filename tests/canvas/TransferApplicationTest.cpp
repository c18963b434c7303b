/*
 * Tests how a transfer's settings shape a graphic that is placed in a drawing, and how a graphic
 * hands its attributes to others. The application under test reads its surroundings from a fake
 * drawing and passes attributes to fake panels, which are installed globally for the length of a
 * test. The fakes note their calls and register undo actions with the drawing's undo manager, so a
 * test can check what was applied, in which order and in how many steps. The fixture ties these
 * objects together, and tests change the settings through it before calling the application.
 */
#include "canvas/VLDTransferApplication.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "foundation/VLDScale.h"
#include "model/VLDGroup.h"
#include "model/VLDInteractive.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kScaleName = VLDTransferApplication::kScaleInteractiveClass;

// A drawing 2000 by 1600 whose window shows 1000 by 800 of it at 100 %, without rulers, on one page.
class FakeDrawing : public TransferDrawing {
public:
    Rect bounds = platform::makeRect(0, 0, 2000, 1600);
    Rect visible = platform::makeRect(0, 0, 1000, 800);
    double zoom = 100;
    bool rulers = false;
    std::int64_t across = 1;
    std::int64_t down = 1;
    Ref<VLDScale> layerScale = VLDScale::initDefaultDefault();
    Ref<platform::UndoManager> undo = platform::make<platform::UndoManager>();
    Graphics selection;
    Ref<VLDGraphic> underPoint;
    std::vector<std::string> calls;

    // With grouping by event off, the bounds of an undo step come from the code under test, which
    // lets the tests check that a hand-over forms a single step.
    FakeDrawing() { undo->setGroupsByEvent(false); }

    Rect viewBounds() const override { return bounds; }
    Rect viewFrame() const override { return bounds; }
    Rect visibleAreaBounds() const override { return visible; }
    double zoomPercent() const override { return zoom; }
    bool isRulerOn() const override { return rulers; }
    Rect horizontalRulerRect() const override { return platform::makeRect(0, 0, 1000, 20); }
    Rect verticalRulerRect() const override { return platform::makeRect(0, 0, 30, 800); }
    std::int64_t pagesAcross() const override { return across; }
    std::int64_t pagesDown() const override { return down; }
    // Pages of 500 by 400 numbered across first.
    std::int64_t pageNumberOfPoint(Point point) const override {
        const auto column = static_cast<std::int64_t>(point.x / 500);
        const auto row = static_cast<std::int64_t>(point.y / 400);
        return 1 + column + across * row;
    }
    // The inverse of the numbering above: with four across, index 5 gives column 1 and row 1,
    // hence the origin (500, 400). Needs across to be non-zero.
    Rect boundsOfPage(std::size_t index) const override {
        const auto i = static_cast<std::int64_t>(index);
        return platform::makeRect(static_cast<double>(i % across) * 500,
                                  static_cast<double>(i / across) * 400, 500, 400);
    }
    const VLDScale* activeLayerScale() const override { return layerScale.get(); }
    platform::UndoManager* undoManager() const override { return undo.get(); }
    GraphicDocument* graphicDocument() const override { return nullptr; }
    // Hands out a copy, so a caller can keep the old selection while it deselects and selects
    // other graphics.
    Graphics selectedGraphics() const override { return selection; }
    void deselectGraphics(const Graphics& graphics) override {
        std::erase_if(selection, [&](const Ref<VLDGraphic>& g) {
            return std::find(graphics.begin(), graphics.end(), g) != graphics.end();
        });
    }
    // Appends without looking for duplicates, so the selection keeps the order of the calls. The
    // drop test compares that order.
    void selectGraphic(const Ref<VLDGraphic>& graphic) override { selection.push_back(graphic); }
    void selectGraphics(const Graphics& graphics) override {
        for (const Ref<VLDGraphic>& g : graphics)
            selectGraphic(g);
    }
    // Ignores the point and returns what the test has set, or null if it has set nothing.
    Ref<VLDGraphic> orderedGraphicUnderPoint(Point) const override { return underPoint; }
    // Notes the request and returns null, which makes the caller go on with the graphic it already
    // has.
    Ref<VLDGraphic> pdfImageGraphicForGraphic(const Ref<VLDGraphic>&, const Rect&) override {
        calls.push_back("pdf");
        return nullptr;
    }
    Ref<VLDGraphic> tiffImageGraphicForGraphic(const Ref<VLDGraphic>&) override {
        calls.push_back("tiff");
        return nullptr;
    }
};

// Records what each panel is given, with one undo registration per apply as the real panels make.
class FakePanels : public TransferPanels {
public:
    FakeDrawing* drawing = nullptr;
    std::vector<std::string> applied;
    int undone = 0;

    // Checks that the panel was given the fixture's drawing, then notes the call and registers one
    // undo action. The action only counts itself, so after an undo the counter tells how many
    // registrations the step held. The closure points at this object, so the panels must still
    // exist when undo runs.
    void record(TransferDrawing& target, std::string what) {
        EXPECT_EQ(&target, drawing);
        applied.push_back(what);
        drawing->undo->registerUndo(this, [this] { ++undone; });
    }
    void applyGradientFill(TransferDrawing& d, const Ref<const VLDGradientFill>&) override {
        record(d, "gradient");
    }
    void applyPattern(TransferDrawing& d, const Ref<const VLDPattern>&) override { record(d, "pattern"); }
    void applyGraphicStyle(TransferDrawing& d, const Ref<const VLDGraphicStyle>&) override {
        record(d, "style");
    }
    // The field is noted as its enum number, so the expected strings in the tests depend on the
    // order of that enum.
    void applyGraphicStyleParameter(TransferDrawing& d, const TransferStyleParameter& p) override {
        record(d, "style field " + std::to_string(static_cast<int>(p.field)));
    }
    void applyDashPattern(TransferDrawing& d, const Ref<const VLDDashPattern>&) override {
        record(d, "dash");
    }
    void applyArrow(TransferDrawing& d, const Ref<const VLDArrow>&) override { record(d, "arrow"); }
    void applyShadow(TransferDrawing& d, const Ref<const VLDShadow>&) override { record(d, "shadow"); }
    // Returns no value and notes nothing, so an attempt to hand over this attribute leaves no
    // trace in the list.
    std::optional<bool> applyCrossOverFromGraphic(TransferDrawing&, const VLDGraphic&) override {
        return std::nullopt;
    }
    std::optional<bool> applyAnnotationFromGraphic(TransferDrawing&, const VLDGraphic&) override {
        return std::nullopt;
    }
    // Unlike the two calls above, this one reports success and is recorded, so it takes part in
    // the undo step.
    std::optional<bool> applyDimensionFromGraphic(TransferDrawing& d, const VLDGraphic&) override {
        record(d, "dimension");
        return true;
    }
    void applyBrushFromGraphic(TransferDrawing& d, const VLDGraphic&) override { record(d, "brush"); }
    // The resets get a graphic but no drawing. They go straight into the list and register no
    // undo.
    void resetCrossOver(VLDGraphic&) override { applied.push_back("reset crossover"); }
    void resetBrush(VLDGraphic&) override { applied.push_back("reset brush"); }
    bool answersDimension(const VLDGraphic&) const override { return false; }
};

Ref<VLDBezier> transferApplicationRectangle(double x, double y, double w, double h) {
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(x, y, w, h)));
    path->didChange();
    return path;
}

// The outline has no width at all, so a scale factor taken from the width would divide by zero. It
// tests that sizing can work from the height alone.
Ref<VLDBezier> verticalLine(double height) {
    Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({50, 50});
    outline->lineTo({50, 50 + height});
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(outline);
    path->didChange();
    return path;
}

// Order matters among the members: the application is built from the transfer and the drawing, so
// both are declared before it. The panels are reached through a global pointer instead, set in the
// constructor and cleared in the destructor so that it doesn't outlive them.
struct TransferFixture : ::testing::Test {
    Ref<VLDTransfer> transfer = VLDTransfer::initDefaultDefault();
    FakeDrawing drawing;
    FakePanels panels;
    VLDTransferApplication application{*transfer, drawing};

    TransferFixture() {
        // The graphic model's interactive groups, registered for the whole program once: every test
        // meets the registry as it stays whatever ran before.
        registerInteractiveGraphicClasses();
        panels.drawing = &drawing;
        installTransferPanels(&panels);
    }
    ~TransferFixture() override { installTransferPanels(nullptr); }

    // Settings are read as a copy, changed and written back whole, so fields the change doesn't
    // touch keep their values. The parameter is a plain function pointer, so only lambdas without
    // captures fit.
    void set(void (*change)(VLDTransfer::Settings&)) {
        VLDTransfer::Settings settings = transfer->settings();
        change(settings);
        transfer->setSettings(settings);
    }
};

// Compares within 1e-6, as scaling leaves rounding errors. A mismatch is reported with the given
// label and the test goes on.
void expectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-6) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-6) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-6) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-6) << what;
}

} // namespace

TEST_F(TransferFixture, GraphicScopeOffPlacesTheGraphicUnchanged) {
    set([](VLDTransfer::Settings& s) { s.graphicScopeTransfer = false; });
    const Ref<VLDBezier> path = transferApplicationRectangle(10, 10, 200, 50);
    // The very same object must come back, neither wrapped nor replaced.
    EXPECT_EQ(application.applyTransferWithGraphic(path, true).get(), path.get());
    expectRect(path->hiddenBounds(), platform::makeRect(10, 10, 200, 50), "bounds");
}

TEST_F(TransferFixture, SizesFollowTheReferenceRectangles) {
    set([](VLDTransfer::Settings& s) { s.sizeTransfer = kTransferSizeSmallScreen; });
    const Ref<VLDBezier> wide = transferApplicationRectangle(0, 0, 200, 50);
    application.applySizeInteractionTransferToGraphic(*wide);
    // The factor is 120 / 200 = 0.6 and applies to both sides, so the height goes from 50 to 30.
    EXPECT_NEAR(wide->hiddenBounds().size.width, 120, 1e-6);
    EXPECT_NEAR(wide->hiddenBounds().size.height, 30, 1e-6);
    // Scaled about its centre.
    EXPECT_NEAR(platform::midX(wide->hiddenBounds()), 100, 1e-6);

    const Ref<VLDBezier> nearly = transferApplicationRectangle(0, 0, 115, 20);
    application.applySizeInteractionTransferToGraphic(*nearly);
    // At 115 the graphic is only 5 short of the width the first one was given. That is close
    // enough to be left alone.
    EXPECT_NEAR(nearly->hiddenBounds().size.width, 115, 1e-9);

    const Ref<VLDBezier> line = verticalLine(10);
    // The target width is 0 like the line's own, so the height alone sets the factor: 96 / 10 =
    // 9.6.
    application.applySize({0, 96}, *line);
    EXPECT_NEAR(line->hiddenBounds().size.height, 96, 1e-6);

    // Zoomed to 200 % with rulers on, the screen is half as large and moved back by the rulers.
    drawing.zoom = 200;
    drawing.rulers = true;
    // At 200 % the visible 1000 by 800 becomes 500 by 400. The vertical ruler is 30 wide and the
    // horizontal one 20 high, and halved they give the offsets -15 and -10.
    expectRect(application.screenReferenceTransfer(), platform::makeRect(-15, -10, 500, 400), "screen");
}

TEST_F(TransferFixture, ACarriedDrawingScaleIsMatchedToTheLayer) {
    set([](VLDTransfer::Settings& s) { s.sizeTransfer = kTransferSizeScaled; });
    const struct {
        double carried;
        double layer;
        double width;
    } cases[] = {{100, 50, 200}, {100, 96, 100}, {100, 100, 100}};
    for (const auto& row : cases) {
        ASSERT_TRUE(drawing.layerScale->setScaleScale(row.layer));
        const Ref<VLDScale> carried = VLDScale::initDefaultDefault();
        ASSERT_TRUE(carried->setScaleScale(row.carried));
        const Ref<VLDBezier> path = transferApplicationRectangle(0, 0, 100, 40);
        path->setTravelingScaleDictionary(carried->propertyListRepresentation());
        application.applySizeInteractionTransferToGraphic(*path);
        EXPECT_NEAR(path->hiddenBounds().size.width, row.width, 1e-6) << row.layer;
    }
    // Scales that disagree on which way is plus mirror the graphic as well.
    const Ref<VLDScale> carried = VLDScale::initDefaultDefault();
    // The layer still has the scale 100 from the last row, so a carried scale of 200 gives the
    // factor 2.
    carried->setPlusToRight(!drawing.layerScale->plusToRight());
    ASSERT_TRUE(carried->setScaleScale(200));
    const Ref<VLDBezier> path = transferApplicationRectangle(0, 0, 100, 40);
    path->setTravelingScaleDictionary(carried->propertyListRepresentation());
    application.applySizeInteractionTransferToGraphic(*path);
    EXPECT_NEAR(path->hiddenBounds().size.width, 200, 1e-6);
    // Room for three points, the number a curve element would fill in. A move fills only the
    // first.
    Point first[3];
    path->bezPath()->elementAt(0, first);
    // Doubled about its centre at 50, the rectangle spans -50 to 150. The path began at the left
    // edge, so finding its first point at 150 shows the mirroring, which the bounds alone would
    // not.
    EXPECT_NEAR(first[0].x, 150, 1e-6);
}

TEST_F(TransferFixture, PositionsInTheReferenceRectangle) {
    const struct {
        std::int32_t reference;
        std::int32_t position;
        Point origin;
    } cases[] = {
        {kTransferReferenceScreen, kTransferPositionBottomRight, {900, 760}},
        {kTransferReferenceScreen, kTransferPositionCenter, {450, 380}},
        {kTransferReferenceDrawing, kTransferPositionTopCenter, {950, 0}},
        {kTransferReferenceDrawing, 9999, {0, 0}},
        {9999, kTransferPositionCenter, {-50, -20}},
    };
    for (const auto& row : cases) {
        VLDTransfer::Settings settings = transfer->settings();
        settings.referenceTransfer = row.reference;
        settings.positionTransfer = row.position;
        transfer->setSettings(settings);
        // Starts away from the expected origins, so a graphic that was never moved fails.
        const Ref<VLDBezier> path = transferApplicationRectangle(300, 300, 100, 40);
        application.applyPositionInteractionTransferToGraphic(*path);
        EXPECT_NEAR(path->hiddenBounds().origin.x, row.origin.x, 1e-9) << row.position;
        EXPECT_NEAR(path->hiddenBounds().origin.y, row.origin.y, 1e-9) << row.position;
    }
}

TEST_F(TransferFixture, PageReferenceIsThePageThatShowsMost) {
    // With a single page the whole view is the reference, not the 500 by 400 the fake would give
    // for a page.
    expectRect(application.pageReferenceTransfer(), drawing.viewBounds(), "one page");
    drawing.across = 4;
    drawing.down = 4;
    // The screen (0, 0, 1000, 800) covers pages 1, 2, 5 and 6 equally: the first in row order wins.
    expectRect(application.pageReferenceTransfer(), platform::makeRect(0, 0, 500, 400), "tie");
    drawing.visible = platform::makeRect(400, 300, 500, 400);
    // The screen spans 400 to 900 across and 300 to 700 down. Page 6 shows 400 by 300 of itself,
    // page 2 shows 400 by 100, page 5 shows 100 by 300 and page 1 only 100 by 100, so page 6 wins.
    expectRect(application.pageReferenceTransfer(), platform::makeRect(500, 400, 500, 400), "largest");
    drawing.visible = platform::makeRect(600, 500, 300, 200);
    // This screen lies wholly within page 6, which is returned in full and not cut to the visible
    // part.
    expectRect(application.pageReferenceTransfer(), platform::makeRect(500, 400, 500, 400), "one page shows");
}

TEST_F(TransferFixture, APdfOfAGraphicOutsideTheDrawingIsBroughtInsideAndTheCodesKept) {
    set([](VLDTransfer::Settings& s) {
        s.formatTransfer = kTransferFormatPDF;
        s.sizeTransfer = kTransferSizeAsDrawn;
        s.positionTransfer = kTransferPositionBottomRight;
        s.interactionTransfer = kTransferInteractionEdit;
    });
    const VLDTransfer::Settings before = transfer->settings();
    // Reaches from 1900 to 2300 while the drawing ends at 2000, so it lies partly outside.
    const Ref<VLDBezier> path = transferApplicationRectangle(1900, 100, 400, 100);
    const Ref<VLDGraphic> placed = application.applyTransferWithGraphic(path, false);
    // No PDF image graphic can be made here, so the graphic itself arrives.
    EXPECT_EQ(placed.get(), path.get());
    EXPECT_EQ(drawing.calls, std::vector<std::string>{"pdf"});
    // The size and position set above are overruled for this graphic. Its width becomes 1400, a
    // factor of 3.5, which takes the height from 100 to 350, and it goes to the top left, not the
    // bottom right.
    expectRect(path->hiddenBounds(), platform::makeRect(0, 0, 1400, 350), "large drawing, top left");
    // The overruling must not linger: the transfer ends with the settings it had before the call.
    EXPECT_EQ(transfer->settings(), before);
}

TEST_F(TransferFixture, ScopesOffResetTheirValuesAndInteractionsWrap) {
    set([](VLDTransfer::Settings& s) {
        s.interactionTransfer = kTransferInteractionScale;
        s.sizeTransfer = kTransferSizeAsDrawn;
    });
    const Ref<VLDBezier> path = transferApplicationRectangle(0, 0, 10, 10);
    Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    // The shadow starts switched on, so that finding it off later proves a reset.
    shadow->setShadowOn(true);
    path->setGraphicShadow(VLDShadow::withShadow(*shadow));
    const Ref<const VLDGraphicStyle> style = path->graphicStyle();
    path->setTravelingScaleDictionary(VLDScale::initDefaultDefault()->propertyListRepresentation());

    const Ref<VLDGraphic> placed = application.applyTransferWithGraphic(path, true);
    EXPECT_FALSE(path->graphicShadow()->shadowOn());
    // The style's scope is on by default, so the same style object must survive while the shadow
    // is reset.
    EXPECT_EQ(path->graphicStyle().get(), style.get());
    EXPECT_EQ(panels.applied, (std::vector<std::string>{"reset brush"}));
    // The carried scale is dropped once the graphic has been placed, even though its size was kept
    // as drawn.
    EXPECT_TRUE(path->travelingScaleDictionary().isNull());
    ASSERT_EQ(placed->className(), kScaleName);
    // The cast to a reference throws if the result is no group, which fails the test at once.
    EXPECT_EQ(dynamic_cast<VLDGroup&>(*placed).groupArray().front().get(), path.get());

    // A scale group goes into a second one; a frozen group gives up its member to the new group.
    const Ref<VLDGraphic> twice = application.applyInteractionTransferWithGraphic(placed);
    EXPECT_EQ(dynamic_cast<VLDGroup&>(*twice).groupArray().front().get(), placed.get());
    const Ref<VLDFreezeInteractive> frozen = platform::make<VLDFreezeInteractive>();
    frozen->groupAddGraphic(transferApplicationRectangle(0, 0, 5, 5));
    const Ref<VLDGraphic> rewrapped = application.applyInteractionTransferWithGraphic(frozen);
    // The frozen group's own array is read after the wrapping, so it must still list the member
    // that the new group now holds too.
    EXPECT_EQ(dynamic_cast<VLDGroup&>(*rewrapped).groupArray().front().get(),
              frozen->groupArray().front().get());
    set([](VLDTransfer::Settings& s) { s.interactionTransfer = kTransferInteractionUniformScale; });
    const Ref<VLDGraphic> uniform = application.applyInteractionTransferWithGraphic(path);
    EXPECT_EQ(uniform->className(), VLDUniformScaleInteractive::kClassName);
    // The edit interaction wraps in nothing.
    set([](VLDTransfer::Settings& s) { s.interactionTransfer = kTransferInteractionEdit; });
    EXPECT_EQ(application.applyInteractionTransferWithGraphic(path).get(), path.get());
}

TEST_F(TransferFixture, HandingOverNamesWhatTravelledAsOneUndoStep) {
    const Ref<VLDBezier> source = transferApplicationRectangle(0, 0, 10, 10);
    const struct {
        const char* name;
        std::int32_t gradientType;
        void (*change)(VLDTransfer::Settings&);
        const char* actionName;
        std::vector<std::string> applied;
    } cases[] = {
        {"style and a plain gradient",
         0,
         [](VLDTransfer::Settings&) {},
         "Transfer, Color and Style",
         {"gradient", "pattern", "style", "dash", "arrow"}},
        {"a gradient that fills",
         3,
         [](VLDTransfer::Settings&) {},
         "Transfer, Gradient Fill",
         {"gradient", "pattern", "style", "dash", "arrow"}},
        {"fill colour and line style",
         0,
         [](VLDTransfer::Settings& s) {
             // Starting from the settings that transfer nothing leaves exactly the scopes named on
             // the next line switched on.
             s = VLDTransfer::noneTransfer()->settings();
             s.fillColorScopeTransfer = s.lineStyleScopeTransfer = true;
         },
         "Transfer, Color, Line Style",
         {"style field 0", "style field 1", "style field 3", "style field 4"}},
        {"dimension and brush",
         0,
         [](VLDTransfer::Settings& s) {
             s = VLDTransfer::noneTransfer()->settings();
             s.dimensionScopeTransfer = s.brushScopeTransfer = true;
         },
         "Transfer, Dimension",
         {"dimension", "brush"}},
        {"nothing",
         0,
         [](VLDTransfer::Settings& s) { s = VLDTransfer::noneTransfer()->settings(); },
         "Transfer",
         {}},
    };
    for (const auto& row : cases) {
        // Rows share one transfer, one set of panels and one undo manager. Settings, notes,
        // counter and history are reset each time, or a row would see the remains of the one
        // before.
        transfer->setSettings(VLDTransfer::Settings());
        set(row.change);
        source->setGradientFill(VLDGradientFill::withGradientFill(*VLDMutableGradientFill::withGradientFill(
            *VLDGradientFill::sharedDefaultDefault(), row.gradientType)));
        panels.applied.clear();
        panels.undone = 0;
        drawing.undo->removeAllActions();
        application.applyTransferFromGraphic(*source);
        EXPECT_EQ(panels.applied, row.applied) << row.name;
        // Nothing was registered for this row, so there is no step to name or undo.
        if (row.applied.empty())
            continue;
        EXPECT_EQ(drawing.undo->undoActionName(), row.actionName) << row.name;
        drawing.undo->undo();
        // One undo must run as many actions as there were calls, and nothing may be left to undo
        // afterwards. Together this shows that the calls formed a single step.
        EXPECT_EQ(panels.undone, static_cast<int>(row.applied.size())) << row.name;
        EXPECT_FALSE(drawing.undo->canUndo()) << row.name;
    }
}

TEST_F(TransferFixture, ADropHandsOverToTheGraphicUnderThePointAndKeepsTheSelection) {
    const Ref<VLDBezier> chosen = transferApplicationRectangle(0, 0, 10, 10);
    const Ref<VLDBezier> under = transferApplicationRectangle(50, 50, 10, 10);
    drawing.selection = {chosen};
    drawing.underPoint = under;
    std::vector<TransferDrawing::Graphics> seen;
    // Takes the place of the fixture's panels to copy the selection at the moment the shadow is
    // applied, since the drawing's selection has changed again by the time the drop returns.
    struct Spy : FakePanels {
        std::vector<TransferDrawing::Graphics>* seen;
        void applyShadow(TransferDrawing& d, const Ref<const VLDShadow>&) override {
            seen->push_back(d.selectedGraphics());
        }
    } spy;
    spy.drawing = &drawing;
    spy.seen = &seen;
    // The spy lives only in this test body. The installed pointer is cleared by the fixture's
    // destructor, which runs afterwards.
    installTransferPanels(&spy);
    transfer->setSettings(VLDTransfer::shadowTransfer()->settings());
    application.dropTransferFromGraphic(*transferApplicationRectangle(0, 0, 1, 1), {55, 55});
    ASSERT_EQ(seen.size(), 1u);
    // During the hand-over the graphic under the point is the sole one selected, so the earlier
    // choice gets no shadow.
    EXPECT_EQ(seen[0], TransferDrawing::Graphics{under});
    // The earlier choice is selected again behind the new graphic, which stays selected.
    EXPECT_EQ(drawing.selection, (TransferDrawing::Graphics{under, chosen}));
}
