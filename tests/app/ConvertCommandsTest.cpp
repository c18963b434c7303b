// The Convert submenu's class conversions: the selected graphics give way to what they convert to, in their
// own layers and places, a shape's text going with it, in one undo step that Repeat offers again. These
// need the real shape classes, which the canvas tests replace by their own stand-ins.

#include "canvas/CanvasFakes.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "canvas/CanvasRepeat.h"
#include "canvas/commands/ConvertCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/RotationCommands.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "images/VLDImage.h"
#include "images/VLDPDFImage.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDSquare.h"
#include "shapes/parametric/VLDCrossStar.h"
#include "shapes/parametric/VLDStar.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <string>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

Ref<VLDGraphic> box(double x, double y) {
    return VLDRectangle::defaultGraphicWithBounds(platform::makeRect(x, y, 60, 40));
}

struct RepeatRecorder : CanvasRepeat {
    RepeatRecorder() { installCanvasRepeat(this); }
    ~RepeatRecorder() override { installCanvasRepeat(nullptr); }
    void logRepeatWithViewAction(std::string_view action, std::string_view enableQuery,
                                 std::string_view menuName) override {
        logged.push_back(std::string(action) + " " + std::string(enableQuery) + " " + std::string(menuName));
    }
    std::vector<std::string> logged;
};

// Layer "A" (active) with shapes "a" and "c", layer "B" with "b"; the graphics under test go between.
struct ConvertFixture : CanvasFixture {
    ConvertFixture()
        : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"a", "c"}),
                         namedLayer("B", VLDLayer::kLayerStateOn, {"b"})}) {
        registerShapeGraphicClasses();
        edit();
    }
    VLDLayer& layer(std::size_t i) const { return *document->layers()[i]; }
    const Graphics& graphicsOf(std::size_t i) const { return layer(i).layerGraphics(); }
    // A shape holding a text, put at index 1 of the active layer.
    Ref<VLDTextArea> insertWithText(const Ref<VLDGraphic>& shape) {
        const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("inside", 50);
        view->linkIDSForGraphic(*shape, *text);
        document->insertConnectedGraphicPair({shape, text}, 1);
        return text;
    }
    void run(const std::function<void(VLDDocumentView&)>& command) {
        platform::UndoManager& undo = *document->undoManager();
        undo.removeAllActions();
        undo.beginUndoGrouping();
        command(*view);
        undo.endUndoGrouping();
    }
};

// A path from (20, y) to (300, y) showing an annotation "Label" along it.
Ref<VLDBezier> annotatedPath(double y) {
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({20, y});
    outline->lineTo({300, y});
    path->setBezPath(outline);
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(platform::make<platform::AttributedString>(std::string_view("Label")));
    annotation->setAnnotationShow(VLDAnnotation::kShowShow);
    path->setAnnotation(annotation);
    return path;
}

// A graphic's description without its address, which differs between copies.
std::string describedWithoutAddress(const VLDGraphic& graphic) {
    std::string text = graphic.description();
    const std::size_t from = text.find('<');
    const std::size_t to = text.find('>', from);
    if (from != std::string::npos && to != std::string::npos)
        text.erase(from, to + 1 - from);
    return text;
}

} // namespace

TEST(ConvertCommands, AShapeHoldingTextTakesACopyOfTheTextAlongAndTheTextIsNotConvertedAgain) {
    ConvertFixture f;
    RepeatRecorder repeat;
    const Ref<VLDGraphic> rectangle = box(20, 20);
    const Ref<VLDTextArea> text = f.insertWithText(rectangle);
    const Graphics before = f.graphicsOf(0);
    f.view->selectGraphics({rectangle, text});
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToClassCommand("VLDPolygon"); });

    const Graphics& after = f.graphicsOf(0);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[1]->className(), "VLDPolygon");
    VLDGraphic* carried = after[1]->textContained();
    ASSERT_NE(carried, nullptr);
    EXPECT_NE(carried, text.get()) << "a copy of the text";
    EXPECT_EQ(after[2].get(), carried);
    EXPECT_EQ(carried->className(), text->className()) << "the text itself is not converted";
    // Linked while the text was still there, the copy took a tag of its own, which no other graphic holds.
    EXPECT_FALSE(carried->graphicTagString().empty());
    EXPECT_NE(carried->graphicTag(), text->graphicTag());
    for (const Ref<VLDGraphic>& graphic : after)
        if (graphic.get() != carried)
            EXPECT_NE(graphic->graphicTag(), carried->graphicTag()) << graphic->className();
    EXPECT_EQ(f.view->selectedGraphics(), (Graphics{after[1]}));
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Convert");
    ASSERT_EQ(repeat.logged.size(), 1u);
    EXPECT_EQ(repeat.logged[0], "repeatConvert: convertRepeatMenuActionEnabled: Convert -> " +
                                    platform::refCast<VLDGraphic>(
                                        VLDArchiveClassRegistry::newObjectOfGraphicClass("VLDPolygon"))
                                        ->graphicTypeNameForMenu());
    const Graphics converted = after;
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.graphicsOf(0), before);
    EXPECT_EQ(rectangle->textContained(), text.get());
    ASSERT_TRUE(f.document->undoManager()->redo());
    EXPECT_EQ(f.graphicsOf(0), converted) << "the same polygon and copy come back";
    EXPECT_EQ(converted[1]->textContained(), converted[2].get());
    for (std::size_t i = 0; i < converted.size(); ++i)
        EXPECT_EQ(converted[i]->graphicLayerIndex(), i);
}

namespace {

// Rectangles spread over the active layer between "a" and "c": low, a rectangle holding a text, high.
struct SpreadShapes {
    explicit SpreadShapes(ConvertFixture& f) : f(f) {
        f.document->insertGraphic(low, 1);
        f.document->insertGraphic(high, 4);
        before = f.graphicsOf(0);
    }
    // The layer after the command: undone and redone twice, each list and every index as it should be.
    void expectUndoAndRedo(const Graphics& after) const {
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(f.document->undoManager()->undo());
            EXPECT_EQ(f.graphicsOf(0), before);
            ASSERT_TRUE(f.document->undoManager()->redo());
            EXPECT_EQ(f.graphicsOf(0), after);
            for (std::size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ(after[i]->graphicLayerIndex(), i);
        }
    }
    std::set<const VLDGraphic*> selected() const {
        std::set<const VLDGraphic*> graphics;
        for (const Ref<VLDGraphic>& graphic : f.view->selectedGraphics())
            graphics.insert(graphic.get());
        return graphics;
    }

    ConvertFixture& f;
    const Ref<VLDGraphic> held = box(20, 20);
    const Ref<VLDTextArea> text = f.insertWithText(held);
    const Ref<VLDGraphic> low = box(100, 20), high = box(200, 20);
    Graphics before;
};

} // namespace

TEST(ConvertCommands, TurnedRectanglesBecomeTurnableInTheirPlacesTheirTextAlongWithUndoAndRedo) {
    ConvertFixture f;
    const SpreadShapes shapes(f);
    f.run([&](VLDDocumentView& view) {
        RotationCommands(view).rotateGraphics(
            {shapes.low, shapes.held, shapes.text, shapes.high},
            VLDAffineTrans(platform::AffineTransform::rotationByDegrees(30)));
    });

    const Graphics turned = f.graphicsOf(0);
    ASSERT_EQ(turned.size(), 6u);
    EXPECT_EQ(turned[0], shapes.before[0]);
    EXPECT_EQ(turned[5], shapes.before[5]);
    for (const std::size_t i : {1, 2, 4})
        EXPECT_EQ(turned[i]->className(), "VLDRotatedRect") << i;
    EXPECT_EQ(turned[2]->textContained(), turned[3].get()) << "the text's copy goes with its shape";
    EXPECT_NE(turned[3], Ref<VLDGraphic>(shapes.text));
    EXPECT_EQ(shapes.selected(), (std::set<const VLDGraphic*>{turned[1].get(), turned[2].get(),
                                                              turned[3].get(), turned[4].get()}))
        << "the turned graphics and the text they carry stay selected";
    shapes.expectUndoAndRedo(turned);
}

TEST(ConvertCommands, PathRebuildsOfManyGraphicsLandInTheirPlacesWithUndoAndRedo) {
    ConvertFixture f;
    const SpreadShapes shapes(f);
    f.view->selectGraphics({shapes.low, shapes.held, shapes.high});
    f.run([](VLDDocumentView& view) { PathCommands(view).smoothPathMenuAction(); });

    const Graphics smoothed = f.graphicsOf(0);
    ASSERT_EQ(smoothed.size(), 6u);
    EXPECT_EQ(smoothed[0], shapes.before[0]);
    EXPECT_EQ(smoothed[5], shapes.before[5]);
    for (const std::size_t i : {1, 4})
        EXPECT_NE(smoothed[i], shapes.before[i]) << "a smoothed copy stands in place " << i;
    // A shape holding a text is not smoothed: it stays, with its text, between the others.
    EXPECT_EQ(smoothed[2], shapes.held);
    EXPECT_EQ(smoothed[3], Ref<VLDGraphic>(shapes.text));
    EXPECT_EQ(shapes.selected(), (std::set<const VLDGraphic*>{smoothed[1].get(), smoothed[4].get()}));
    shapes.expectUndoAndRedo(smoothed);
}

TEST(ConvertCommands, IntoAClassThatRefusesTextTheTextStaysAboveTheNewGraphicsUnlinked) {
    ConvertFixture f;
    const Ref<VLDGraphic> rectangle = box(20, 20);
    const Ref<VLDTextArea> text = f.insertWithText(rectangle);
    f.view->selectGraphics({rectangle});
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToClassCommand("VLDLine"); });

    const Graphics& after = f.graphicsOf(0);
    // "a", four sides, the text, "c".
    ASSERT_EQ(after.size(), 7u);
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(after[i]->className(), "VLDLine");
        EXPECT_EQ(after[i]->textContained(), nullptr);
    }
    EXPECT_EQ(after[5]->className(), text->className());
    EXPECT_NE(after[5], Ref<VLDGraphic>(text));
    EXPECT_EQ(f.view->selectedGraphics().size(), 4u) << "the text is not selected";
}

TEST(ConvertCommands, EachResultStaysOnItsLayerAndTheActiveLayerIsRestored) {
    ConvertFixture f;
    const Ref<VLDGraphic> onA = box(0, 0);
    const Ref<VLDGraphic> onB = box(100, 0);
    f.layer(0).insertGraphic(onA, 1);
    f.layer(1).insertGraphic(onB, 1);
    f.view->selectGraphics({onA, onB});
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToClassCommand("VLDPolygon"); });

    EXPECT_EQ(f.graphicsOf(0)[1]->className(), "VLDPolygon");
    EXPECT_EQ(f.graphicsOf(1)[1]->className(), "VLDPolygon");
    EXPECT_EQ(f.graphicsOf(0).size(), 3u);
    EXPECT_EQ(f.graphicsOf(1).size(), 2u);
    EXPECT_EQ(f.document->activeLayer(), &f.layer(0));
    EXPECT_EQ(f.view->selectedGraphics().size(), 2u);
}

TEST(ConvertCommands, RepeatConvertsTheNewSelectionToTheSameClassAndNamesNothing) {
    ConvertFixture f;
    RepeatRecorder repeat;
    const Ref<VLDGraphic> first = box(0, 0);
    const Ref<VLDGraphic> second = box(100, 0);
    f.document->insertGraphic(first, 1);
    f.document->insertGraphic(second, 2);
    f.view->selectGraphics({first});
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToClassCommand("VLDOval"); });
    ASSERT_EQ(f.graphicsOf(0)[1]->className(), "VLDOval");

    f.view->clearSelection();
    std::vector<bool> answers;
    ConvertCommands::convertRepeatMenuActionEnabled(*f.view, &answers);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "nothing selected";
    f.view->selectGraphics({second});
    answers.clear();
    ConvertCommands::convertRepeatMenuActionEnabled(*f.view, &answers);
    EXPECT_EQ(answers, std::vector<bool>{true});
    f.run([](VLDDocumentView& view) { ConvertCommands(view).repeatConvert(); });
    EXPECT_EQ(f.graphicsOf(0)[2]->className(), "VLDOval");
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "");
    EXPECT_EQ(repeat.logged.size(), 1u) << "the repeat registers nothing new";
}

TEST(ConvertCommands, AGraphicThatConvertsToNothingIsKept) {
    // An image that was never a graphic has nothing to give back.
    ConvertFixture f;
    const Ref<VLDImage> bare = platform::make<VLDImage>();
    f.document->insertGraphic(bare, 1);
    ASSERT_TRUE(bare->convertToClass("VLDBezier").empty());
    f.view->selectGraphics({bare});
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertSelectedToClass("VLDBezier", true); });
    EXPECT_EQ(f.graphicsOf(0)[1], Ref<VLDGraphic>(bare));
    EXPECT_EQ(f.graphicsOf(0).size(), 3u);
}

TEST(ConvertCommands, AnImageMadeFromAGraphicGivesItBackAsPlaced) {
    ConvertFixture f;
    const Ref<VLDGraphic> rectangle = box(0, 0);
    const Ref<VLDImage> image = VLDImage::imageWithGraphic(*rectangle);
    image->moveBy({30, 50});
    f.document->insertGraphic(image, 1);
    f.view->selectGraphics({image});
    EXPECT_TRUE(MenuValidation::allSelectedCanConvertToVectorGraphic(*f.view));
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToVectorGraphic(); });

    const Graphics& after = f.graphicsOf(0);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1]->className(), rectangle->className());
    const platform::Rect placed = after[1]->bezPath()->bounds();
    EXPECT_NEAR(placed.origin.x - rectangle->bezPath()->bounds().origin.x, 30, 1e-6);
    EXPECT_NEAR(placed.origin.y - rectangle->bezPath()->bounds().origin.y, 50, 1e-6);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Convert To Vector Graphic(s)");
}

namespace {

struct ImageConversionCase {
    const char* what;
    bool square; // else a 40 x 20 rectangle; the square is 20 x 20, both at the origin
    platform::AffineTransformStruct transform;
    std::string_view expectedClass;
    platform::Rect expectedBounds;
};

const double kSin30 = std::sin(std::numbers::pi / 6);
const double kCos30 = std::cos(std::numbers::pi / 6);

} // namespace

// Through the command, with a real undo between two conversions: the image's source is copied each time,
// so the second conversion gives what the first gave.
TEST(ConvertCommands, ImagesOfGraphicsConvertBackTransformedAndAgainAfterUndo) {
    const ImageConversionCase cases[] = {
        {"moved", false, {1, 0, 0, 1, 10, 20}, VLDRectangle::kClassName, platform::makeRect(10, 20, 40, 20)},
        {"rotated 30 degrees",
         false,
         {kCos30, kSin30, -kSin30, kCos30, 0, 0},
         "VLDRotatedRect",
         platform::makeRect(-20 * kSin30, 0, 40 * kCos30 + 20 * kSin30, 40 * kSin30 + 20 * kCos30)},
        {"square scaled x2 in x",
         true,
         {2, 0, 0, 1, 0, 0},
         VLDRectangle::kClassName,
         platform::makeRect(0, 0, 40, 20)},
    };
    for (const ImageConversionCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConvertFixture f;
        Ref<VLDBezier> shape;
        if (c.square)
            shape = platform::make<VLDSquare>();
        else
            shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(platform::makeRect(0, 0, c.square ? 20 : 40, 20));
        const Ref<VLDImage> image = VLDImage::imageWithGraphic(*shape);
        VLDAffineTrans transform;
        transform.setTransformStruct(c.transform);
        image->transformGraphic(transform);
        f.document->insertGraphic(image, 1);
        const Graphics before = f.graphicsOf(0);

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first conversion" : "after undo");
            f.view->selectGraphics({image});
            f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToVectorGraphic(); });
            const Graphics& after = f.graphicsOf(0);
            ASSERT_EQ(after.size(), before.size());
            ASSERT_NE(after[1].get(), image.get());
            EXPECT_EQ(after[1]->className(), c.expectedClass);
            ASSERT_TRUE(after[1]->bezPath());
            const platform::Rect bounds = after[1]->bezPath()->bounds();
            EXPECT_NEAR(bounds.origin.x, c.expectedBounds.origin.x, 1e-6);
            EXPECT_NEAR(bounds.origin.y, c.expectedBounds.origin.y, 1e-6);
            EXPECT_NEAR(bounds.size.width, c.expectedBounds.size.width, 1e-6);
            EXPECT_NEAR(bounds.size.height, c.expectedBounds.size.height, 1e-6);
            ASSERT_TRUE(f.document->undoManager()->undo());
            EXPECT_EQ(f.graphicsOf(0), before);
        }
    }
}

namespace {

// A one-page PDF of the given content, its cross-reference table written out.
std::shared_ptr<const platform::PlistData> onePagePDF(const std::string& content) {
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::string xref = "xref\n0 5\n0000000000 65535 f \n";
    for (int i = 0; i < 4; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
        xref += entry;
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t start = pdf.size();
    pdf += xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
    return std::make_shared<const platform::PlistData>(pdf.begin(), pdf.end());
}

} // namespace

TEST(ConvertCommands, APDFImageBecomesTheGroupOfItsDrawingAndUndoBringsItBack) {
    ConvertFixture f;
    const Ref<VLDPDFImage> pdf =
        VLDPDFImage::imageWithPDFData(onePagePDF("1 0 0 rg 10 10 50 30 re f 0 0 1 RG 70 10 m 150 80 l S"));
    f.document->insertGraphic(pdf, 1);
    const Graphics before = f.graphicsOf(0);
    f.view->selectGraphics({pdf});
    EXPECT_TRUE(MenuValidation::allSelectedCanConvertToVectorGraphic(*f.view));
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToVectorGraphic(); });
    const Graphics& after = f.graphicsOf(0);
    ASSERT_EQ(after.size(), before.size());
    const auto* group = dynamic_cast<const VLDGroup*>(after[1].get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->groupArray().size(), 2u);
    EXPECT_EQ(group->groupArray()[0]->className(), "VLDRectangle");
    EXPECT_EQ(group->groupArray()[1]->className(), "VLDLine");
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Convert To Vector Graphic(s)");
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.graphicsOf(0), before);

    // A page that paints nothing gives nothing, and the image stays.
    const Ref<VLDPDFImage> empty = VLDPDFImage::imageWithPDFData(onePagePDF(""));
    f.document->insertGraphic(empty, 1);
    f.view->selectGraphics({empty});
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToVectorGraphic(); });
    EXPECT_EQ(f.graphicsOf(0)[1], Ref<VLDGraphic>(empty));
}

TEST(ConvertCommands, AWallLineConvertsToLinesAndBackFromAPath) {
    ConvertFixture f;
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({0, 0});
    outline->lineTo({100, 0});
    path->setBezPath(outline);
    f.document->insertGraphic(path, 1);
    f.view->selectGraphics({path});
    ASSERT_TRUE(MenuValidation::allSelectedCanConvertTo(*f.view, "VLDWallFreePath"));
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToClassCommand("VLDWallLine"); });
    const Ref<VLDGraphic> wall = f.graphicsOf(0)[1];
    EXPECT_EQ(wall->className(), "VLDWallLine") << "a straight wall of one segment";

    EXPECT_TRUE(MenuValidation::allSelectedCanConvertTo(*f.view, "VLDLine"));
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToClassCommand("VLDLine"); });
    EXPECT_FALSE(f.view->selectedGraphics().empty());
    for (const Ref<VLDGraphic>& line : f.view->selectedGraphics())
        EXPECT_EQ(line->className(), "VLDLine");
}

// A closed outline becomes a wall mated with itself where its ends meet: the mate is part of the new wall,
// so redo gives it back mated. A curved wall whose edges cross is kept at least 0.8 thick, as reading it
// from a file would make it, rather than at 0.7 of the line width.
TEST(ConvertCommands, AClosedOutlineMadeAWallIsRedoneAndReadBackAsMade) {
    struct Case {
        const char* shape;
        const char* target;
    };
    for (const Case c : {Case{"VLDRectangle", "VLDPathPath"}, Case{"VLDOval", "VLDWallLine"}}) {
        SCOPED_TRACE(std::string(c.shape) + " to " + c.target);
        ConvertFixture f;
        const Ref<VLDGraphic> shape =
            platform::refCast<VLDGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(c.shape));
        ASSERT_TRUE(shape);
        auto* outline = dynamic_cast<VLDBezier*>(shape.get());
        ASSERT_TRUE(outline);
        outline->bezCreateWithRect(platform::makeRect(200, 200, 120, 100));
        f.document->insertGraphic(shape, 1);
        f.view->selectGraphics({shape});
        platform::UndoManager& undo = *f.document->undoManager();
        undo.beginUndoGrouping();
        ConvertCommands(*f.view).convertToClassCommand(c.target);
        undo.endUndoGrouping();
        const Ref<VLDGraphic> wall = f.graphicsOf(0)[1];
        const std::string made = describedWithoutAddress(*wall);
        EXPECT_NE(made.find("mated 1 1"), std::string::npos) << made;
        EXPECT_EQ(describedWithoutAddress(*VLDGraphic::graphicWithPropertyListRepresentation(
                      wall->propertyListRepresentation(), nullptr)),
                  made);
        ASSERT_TRUE(undo.undo());
        ASSERT_TRUE(undo.redo());
        EXPECT_EQ(describedWithoutAddress(*f.graphicsOf(0)[1]), made);
    }
}

// A star becomes the cross star of the count the cross star allows, on the same centre, radius and first
// point, and Undo gives the star back.
TEST(ConvertCommands, AStarBecomesACrossStarInOneUndoStep) {
    ConvertFixture f;
    const Ref<VLDGraphic> drawn = VLDStar::defaultGraphicWithBounds(platform::makeRect(100, 100, 80, 80));
    const Ref<VLDStar> star = platform::refCast<VLDStar>(drawn);
    ASSERT_TRUE(star);
    star->setSidesStellate(6);
    star->bezCreate();
    f.document->insertGraphic(star, 1);
    f.view->selectGraphics({star});
    f.run(
        [](VLDDocumentView& view) { ConvertCommands(view).convertToClassCommand(VLDCrossStar::kClassName); });

    const auto* cross = dynamic_cast<const VLDCrossStar*>(f.graphicsOf(0)[1].get());
    ASSERT_TRUE(cross);
    EXPECT_EQ(cross->methodCrossStar(), VLDCrossStar::kMethodAcross);
    EXPECT_EQ(cross->sidesStellate(), 5);
    EXPECT_NEAR(cross->radiusStellate(), star->radiusStellate(), 1e-12);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Convert");
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.graphicsOf(0)[1].get(), star.get());
}

TEST(ConvertCommands, TwoAnnotatedPathsGiveTheirTextAsOutlinesInOneStep) {
    ConvertFixture f;
    Graphics paths;
    for (double y : {20.0, 120.0}) {
        const Ref<VLDBezier> path = annotatedPath(y);
        f.document->insertGraphic(path, 1);
        paths.push_back(path);
    }
    f.view->selectGraphics(paths);
    ASSERT_TRUE(ConvertCommands::anyHaveAnnotation(*f.view));
    const Graphics before = f.graphicsOf(0);
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertAnnotationToBezier(); });

    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Convert Annotation to Bezier");
    ASSERT_EQ(f.graphicsOf(0).size(), before.size() + 2) << "one outline graphic under each path";
    for (const Ref<VLDGraphic>& path : paths) {
        const std::size_t index = path->graphicLayerIndex();
        ASSERT_GT(index, 0u);
        const Ref<VLDGraphic>& outlines = f.graphicsOf(0)[index - 1];
        EXPECT_EQ(outlines->className(), "VLDBezier");
        EXPECT_FALSE(outlines->bezPath()->isEmpty());
        // The text lies along its path.
        EXPECT_NEAR(outlines->bezPath()->bounds().origin.y, path->bezPath()->bounds().origin.y, 30);
    }
    EXPECT_FALSE(ConvertCommands::anyHaveAnnotation(*f.view)) << "the annotations are hidden";
    EXPECT_EQ(f.view->selectedGraphics().size(), 2u);
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.graphicsOf(0), before);
    f.view->selectGraphics(paths);
    EXPECT_TRUE(ConvertCommands::anyHaveAnnotation(*f.view)) << "undo shows them again";
}

// Annotated paths on both layers, between other graphics, converted together: each layer's outlines come
// in in one pass, below their paths, with the tags and places that converting each path on its own in turn
// gives them, and one undo takes them all out.
TEST(ConvertCommands, ManyAnnotatedPathsGiveTheirOutlinesAsEachOnItsOwnWould) {
    // A layer's graphics as class, tag and where each stands.
    const auto listed = [](const Graphics& graphics) {
        std::vector<std::string> lines;
        for (const Ref<VLDGraphic>& graphic : graphics) {
            const platform::Point at = graphic->hiddenBounds().origin;
            lines.push_back(std::string(graphic->className()) + " " + graphic->graphicTagString() + " " +
                            std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)));
        }
        return lines;
    };
    const auto converted = [&](bool together) -> std::vector<std::vector<std::string>> {
        ConvertFixture f;
        Graphics paths;
        for (int i = 0; i < 3; ++i) {
            paths.push_back(annotatedPath(20 + 60 * i));
            f.document->insertGraphic(paths.back(), 1 + 2 * i);
        }
        for (int i = 0; i < 2; ++i) {
            paths.push_back(annotatedPath(300 + 60 * i));
            f.layer(1).preparedInsertGraphic(paths.back(), i);
            paths.back()->setGraphicDocument(f.document.get());
            f.document->createTagForGraphic(*paths.back());
        }
        const std::vector<std::vector<std::string>> before = {listed(f.graphicsOf(0)),
                                                              listed(f.graphicsOf(1))};
        if (together) {
            f.view->selectGraphics(paths);
            f.run([](VLDDocumentView& view) { ConvertCommands(view).convertAnnotationToBezier(); });
        } else {
            for (const Ref<VLDGraphic>& path : paths) {
                f.view->clearSelection();
                f.view->selectGraphic(path);
                f.run([](VLDDocumentView& view) { ConvertCommands(view).convertAnnotationToBezier(); });
            }
        }
        const std::vector<std::vector<std::string>> after = {listed(f.graphicsOf(0)),
                                                             listed(f.graphicsOf(1))};
        if (together) {
            EXPECT_EQ(f.view->selectedGraphics().size(), paths.size()) << "the outlines, selected";
            EXPECT_FALSE(ConvertCommands::anyHaveAnnotation(*f.view));
            EXPECT_TRUE(f.document->undoManager()->undo());
            EXPECT_EQ(
                (std::vector<std::vector<std::string>>{listed(f.graphicsOf(0)), listed(f.graphicsOf(1))}),
                before);
            f.view->selectGraphics(paths);
            EXPECT_TRUE(ConvertCommands::anyHaveAnnotation(*f.view)) << "undo shows the annotations again";
        }
        return after;
    };
    const std::vector<std::vector<std::string>> together = converted(true);
    EXPECT_EQ(together[0].size(), 8u) << "a, c, three paths and their outlines";
    EXPECT_EQ(together, converted(false));
}

TEST(ConvertCommands, ConvertedGraphicsTakeTagsNoGraphicLeftInTheDrawingHolds) {
    ConvertFixture f;
    const Ref<VLDGraphic> first = box(20, 20);
    const Ref<VLDGraphic> second = box(100, 20);
    f.document->insertGraphic(first, 1);
    f.document->insertGraphic(second, 1);
    // A member of a group on the other layer holds the tag the generator gives next, as a file may have it.
    const Ref<VLDGraphic> member = box(200, 20);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({member, box(300, 20)});
    f.layer(1).addGraphic(group);
    member->setGraphicTag(f.services.nextTag);
    f.view->selectGraphics({first, second});
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToClassCommand("VLDPolygon"); });

    const Graphics& after = f.graphicsOf(0);
    ASSERT_EQ(after.size(), 4u);
    std::set<std::uint32_t> tags;
    for (const Ref<VLDGraphic>& converted : {after[1], after[2]}) {
        EXPECT_EQ(converted->className(), "VLDPolygon");
        EXPECT_NE(converted->graphicTag(), 0u);
        EXPECT_NE(converted->graphicTag(), member->graphicTag()) << "the member holds it";
        tags.insert(converted->graphicTag());
    }
    EXPECT_EQ(tags.size(), 2u);
}

TEST(ConvertCommands, ScatteredSelectedGraphicsGiveWayInTheirPlacesAndUndoAndRedoBringBackTheSameOnes) {
    // Layer A: "a", r0, u, r1, an image that converts to nothing, r2, "c"; layer B: "b", r3. All but u,
    // "a", "b" and "c" are selected.
    struct Case {
        const char* className;
        std::size_t pieces;
    };
    const Case cases[] = {{"VLDPolygon", 1}, {"VLDLine", 4}};
    for (const Case& c : cases) {
        ConvertFixture f;
        const Ref<VLDGraphic> r0 = box(0, 0);
        const Ref<VLDGraphic> unselected = box(20, 0);
        const Ref<VLDGraphic> r1 = box(40, 0);
        const Ref<VLDImage> bare = platform::make<VLDImage>();
        const Ref<VLDGraphic> r2 = box(60, 0);
        const Ref<VLDGraphic> r3 = box(80, 0);
        for (const Ref<VLDGraphic>& graphic : Graphics{r0, unselected, r1, bare, r2})
            f.document->insertGraphic(graphic, f.graphicsOf(0).size() - 1);
        f.document->insertGraphicIntoLayer(r3, 1, &f.layer(1));
        const auto lists = [&f] { return std::vector<Graphics>{f.graphicsOf(0), f.graphicsOf(1)}; };
        const auto tags = [&f] {
            std::vector<std::string> held;
            for (std::size_t i = 0; i < 2; ++i)
                for (const Ref<VLDGraphic>& graphic : f.graphicsOf(i))
                    held.push_back(std::to_string(graphic->graphicTag()) + " " + graphic->graphicTagString());
            return held;
        };
        const auto expectNumbered = [&f, &c](const std::string& when) {
            for (std::size_t i = 0; i < 2; ++i)
                for (std::size_t j = 0; j < f.graphicsOf(i).size(); ++j) {
                    EXPECT_EQ(f.graphicsOf(i)[j]->graphicLayerIndex(), j) << c.className << " " << when;
                    EXPECT_EQ(f.graphicsOf(i)[j]->graphicLayer(), &f.layer(i)) << c.className << " " << when;
                }
        };
        const std::vector<Graphics> before = lists();
        const std::vector<std::string> tagsBefore = tags();
        f.view->selectGraphics({r0, r1, bare, r2, r3});
        const std::string target = c.className;
        f.run(
            [&target](VLDDocumentView& view) { ConvertCommands(view).convertSelectedToClass(target, true); });

        const std::vector<Graphics> after = lists();
        const std::size_t n = c.pieces;
        ASSERT_EQ(after[0].size(), 4 + 3 * n) << c.className;
        ASSERT_EQ(after[1].size(), 1 + n) << c.className;
        const std::pair<std::size_t, Ref<VLDGraphic>> kept[] = {
            {0, before[0][0]}, {1 + n, unselected}, {2 + 2 * n, bare}, {3 + 3 * n, before[0].back()}};
        for (const auto& [at, graphic] : kept)
            EXPECT_EQ(after[0][at], graphic) << c.className << " at " << at;
        std::set<std::uint32_t> newTags;
        for (const Graphics& list : after)
            for (const Ref<VLDGraphic>& graphic : list)
                if (graphic->className() == target)
                    newTags.insert(graphic->graphicTag());
        EXPECT_EQ(newTags.size(), 4 * n) << c.className << ": tags held once each";
        EXPECT_EQ(f.view->selectedGraphics().size(), 4 * n + 1) << c.className;
        expectNumbered("after the conversion");
        const std::vector<std::string> tagsAfter = tags();

        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(lists(), before) << c.className;
        EXPECT_EQ(tags(), tagsBefore) << c.className;
        std::set<const VLDGraphic*> reselected;
        for (const Ref<VLDGraphic>& graphic : f.view->orderedSelectedGraphics())
            reselected.insert(graphic.get());
        EXPECT_EQ(reselected,
                  (std::set<const VLDGraphic*>{r0.get(), r1.get(), bare.get(), r2.get(), r3.get()}))
            << c.className << ": the graphics back selected, none that left";
        expectNumbered("after undo");
        ASSERT_TRUE(f.document->undoManager()->redo());
        EXPECT_EQ(lists(), after) << c.className;
        EXPECT_EQ(tags(), tagsAfter) << c.className;
        EXPECT_EQ(f.view->selectedGraphics().size(), 4 * n + 1) << c.className;
        expectNumbered("after redo");
    }
}

// A shape whose text stands apart from it in the list, above or below it, takes a copy of the text along
// into the one graphic it becomes, the copy directly above it, in the shape's place; the text leaves.
TEST(ConvertCommands, AShapeWhoseTextStandsApartTakesItsCopyIntoItsPlace) {
    for (const bool textBelow : {false, true}) {
        SCOPED_TRACE(textBelow ? "the text below its shape" : "the text above");
        ConvertFixture f;
        const Ref<VLDGraphic> rectangle = box(20, 20), low = box(100, 20), high = box(200, 20);
        const Ref<VLDTextArea> text = f.insertWithText(rectangle);
        f.layer(0).removeGraphic(*text);
        f.layer(0).preparedInsertGraphic(text, textBelow ? 0 : f.graphicsOf(0).size());
        f.document->insertGraphic(low, textBelow ? 2 : 1);
        f.document->insertGraphic(high, textBelow ? 4 : 3);
        // Above: a, low, rectangle, high, c, text; below: text, a, low, rectangle, high, c.
        const Graphics before = f.graphicsOf(0);
        ASSERT_EQ(before[textBelow ? 3 : 2], rectangle);
        f.view->selectGraphics({rectangle, text});
        f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToClassCommand("VLDPolygon"); });

        const Graphics after = f.graphicsOf(0);
        ASSERT_EQ(after.size(), before.size());
        // Either way a, low, the polygon, the text's copy, high, c.
        const std::size_t at = 2;
        EXPECT_EQ(after[at - 1], low);
        EXPECT_EQ(after[at]->className(), "VLDPolygon");
        EXPECT_EQ(after[at]->textContained(), after[at + 1].get());
        EXPECT_NE(after[at + 1], Ref<VLDGraphic>(text));
        EXPECT_EQ(after[at + 1]->className(), text->className()) << "the text itself is not converted";
        EXPECT_EQ(after[at + 2], high);
        EXPECT_EQ(std::count(after.begin(), after.end(), Ref<VLDGraphic>(text)), 0) << "the text leaves";
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(f.document->undoManager()->undo());
            EXPECT_EQ(f.graphicsOf(0), before);
            EXPECT_EQ(rectangle->textContained(), text.get());
            ASSERT_TRUE(f.document->undoManager()->redo());
            EXPECT_EQ(f.graphicsOf(0), after);
            for (std::size_t i = 0; i < after.size(); ++i)
                EXPECT_EQ(after[i]->graphicLayerIndex(), i);
        }
    }
}

namespace {

// Each layer's graphics as what can be told apart between two drawings: class, tag, bounds, the index of
// the text a shape holds and of the shape a text lies in, and whether it is selected.
std::vector<std::string> layerSummaries(const ConvertFixture& f) {
    std::vector<std::string> summaries;
    for (std::size_t i = 0; i < 2; ++i) {
        std::string summary;
        const Graphics& list = f.graphicsOf(i);
        const auto indexOf = [&list](const VLDGraphic* graphic) {
            for (std::size_t j = 0; j < list.size(); ++j)
                if (list[j].get() == graphic)
                    return std::to_string(j);
            return std::string(graphic ? "elsewhere" : "-");
        };
        for (std::size_t j = 0; j < list.size(); ++j) {
            const VLDGraphic& graphic = *list[j];
            const platform::Rect bounds = graphic.visibleBounds();
            summary +=
                std::to_string(j) + ": " + std::string(graphic.className()) + " tag " +
                std::to_string(graphic.graphicTag()) + " " + graphic.graphicTagString() + " at " +
                std::to_string(std::lround(bounds.origin.x)) + "," +
                std::to_string(std::lround(bounds.origin.y)) + " text " + indexOf(graphic.textContained()) +
                " in " + indexOf(graphic.containingGraphic()) +
                (graphic.graphicLayerIndex() == j && graphic.graphicLayer() == &f.layer(i) ? "" : " astray") +
                (f.view->testSelectedForGraphic(graphic) ? " selected" : "") + "\n";
        }
        summaries.push_back(summary);
    }
    return summaries;
}

// Layer A: "a", s0 holding t0, an unselected rectangle, s1 holding t1, "c"; layer B: "b", s2 holding t2.
// Each text directly above its shape, or all of a layer's texts at its top or bottom.
struct ShapesWithTexts {
    Graphics shapes;
    Graphics texts;
};

enum class TextPlace { aboveItsShape, atTheTop, atTheBottom };

ShapesWithTexts placeShapesWithTexts(ConvertFixture& f, TextPlace where = TextPlace::aboveItsShape) {
    ShapesWithTexts placed;
    const auto pair = [&f, &placed](double x, std::size_t at, VLDLayer& layer) {
        const Ref<VLDGraphic> shape = box(x, 0);
        const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("inside", 50);
        f.view->linkIDSForGraphic(*shape, *text);
        f.document->setActiveLayer(&layer);
        f.document->insertConnectedGraphicPair({shape, text}, at);
        placed.shapes.push_back(shape);
        placed.texts.push_back(text);
    };
    pair(0, 1, f.layer(0));
    f.document->insertGraphic(box(100, 0), 3);
    pair(200, 4, f.layer(0));
    pair(300, 1, f.layer(1));
    f.document->setActiveLayer(&f.layer(0));
    if (where != TextPlace::aboveItsShape)
        for (const Ref<VLDGraphic>& text : placed.texts) {
            VLDLayer& layer = *dynamic_cast<VLDLayer*>(text->graphicLayer());
            layer.removeGraphic(*text);
            layer.preparedInsertGraphic(text,
                                        where == TextPlace::atTheTop ? layer.layerGraphics().size() : 0);
        }
    return placed;
}

// What the conversion did one shape at a time: the pair leaves, the text's copy takes the shape's place and
// the new graphics go in below it.
void convertInTurnByHand(ConvertFixture& f, const Graphics& shapes, const std::string& target) {
    Graphics results;
    VLDDocumentView::LayerSwitches switches;
    for (const Ref<VLDGraphic>& shape : shapes) {
        f.view->switchToLayerOfGraphic(*shape, &switches);
        const Graphics made = shape->convertToClass(target);
        const VLDGraphic& text = *shape->textContained();
        const Ref<VLDGraphic> textCopy = text.copy();
        // The shape's place among the graphics that stay.
        const std::size_t index =
            shape->graphicLayerIndex() - (text.graphicLayerIndex() < shape->graphicLayerIndex() ? 1 : 0);
        f.document->removeGraphic(shape);
        f.document->insertGraphic(textCopy, index);
        f.view->insertGraphics(made, index);
        results.insert(results.end(), made.begin(), made.end());
    }
    f.view->restoreLayerStates(switches);
    f.view->selectGraphics(results);
}

} // namespace

// A shape whose text its results cannot take gives way with its text in the layer's one pass: the same
// graphics, tags, links and selection as when each was replaced in turn, and undo and redo bring back the
// same lists.
TEST(ConvertCommands, ShapesWhoseResultsTakeNoTextGiveWayInOnePassAsInTurn) {
    struct Case {
        const char* target;
        bool selectTexts; // the texts selected too: they go with their shapes and are not converted again
        TextPlace where = TextPlace::aboveItsShape;
    };
    for (const Case c :
         {Case{"VLDLine", false}, Case{"VLDLine", true}, Case{"VLDWallLine", true},
          Case{"VLDLine", false, TextPlace::atTheTop}, Case{"VLDLine", true, TextPlace::atTheBottom},
          Case{"VLDWallLine", true, TextPlace::atTheTop}}) {
        SCOPED_TRACE(std::string(c.target) + (c.selectTexts ? " with the texts selected" : "") +
                     (c.where == TextPlace::atTheTop      ? ", the texts at the top"
                      : c.where == TextPlace::atTheBottom ? ", the texts at the bottom"
                                                          : ""));
        std::vector<std::string> expected;
        {
            ConvertFixture f;
            const ShapesWithTexts placed = placeShapesWithTexts(f, c.where);
            const Graphics made = placed.shapes.front()->convertToClass(c.target);
            ASSERT_FALSE(made.empty());
            ASSERT_FALSE(made.size() == 1 && made.front()->acceptsTextInsert()) << "results that take text";
            f.run([&](VLDDocumentView&) { convertInTurnByHand(f, placed.shapes, c.target); });
            expected = layerSummaries(f);
        }
        ConvertFixture f;
        const ShapesWithTexts placed = placeShapesWithTexts(f, c.where);
        const std::vector<Graphics> before = {f.graphicsOf(0), f.graphicsOf(1)};
        Graphics selected = placed.shapes;
        if (c.selectTexts)
            selected.insert(selected.end(), placed.texts.begin(), placed.texts.end());
        f.view->selectGraphics(selected);
        const std::vector<std::string> summaryBefore = layerSummaries(f);
        const std::string target = c.target;
        f.run(
            [&target](VLDDocumentView& view) { ConvertCommands(view).convertSelectedToClass(target, true); });
        EXPECT_EQ(layerSummaries(f), expected);
        const std::vector<Graphics> after = {f.graphicsOf(0), f.graphicsOf(1)};
        EXPECT_EQ(f.document->activeLayer(), &f.layer(0));

        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ((std::vector<Graphics>{f.graphicsOf(0), f.graphicsOf(1)}), before);
        EXPECT_EQ(layerSummaries(f), summaryBefore) << "the same texts linked, the same selected";
        ASSERT_TRUE(f.document->undoManager()->redo());
        EXPECT_EQ((std::vector<Graphics>{f.graphicsOf(0), f.graphicsOf(1)}), after);
        EXPECT_EQ(layerSummaries(f), expected);
    }
}

// What undo and redo bring back measures as it would measured afresh: the bounds a plain path or rectangle
// took with it are kept, those of a graphic changed while it was out, or of one whose shadow is measured
// only in a view, are measured again.
TEST(ConvertCommands, GraphicsBroughtBackByUndoAndRedoMeasureAsIfMeasuredAfresh) {
    ConvertFixture f;
    const auto styled = [](double width) {
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        style->setDrawsLine(true);
        style->setLineWidth(width);
        style->setLineJoinStyle(kLineJoinMiter);
        return VLDGraphicStyle::withGraphicStyle(*style);
    };
    const Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodVector);
    shadow->setShadowAngleDegrees(270);
    shadow->setShadowDrop(20);
    const Graphics boxes = {box(0, 0), box(100, 0), box(200, 0)};
    const Ref<VLDGraphic>& restyled = boxes[1];
    const Ref<VLDGraphic>& shadowed = boxes[2];
    for (const Ref<VLDGraphic>& graphic : boxes) {
        graphic->setGraphicStyle(styled(8));
        f.document->insertGraphic(graphic, 1);
    }
    shadowed->setGraphicShadow(VLDShadow::withShadow(*shadow));
    shadowed->didChange();
    const auto expectAsMeasuredAfresh = [](const Graphics& graphics, const char* when) {
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            VLDGraphic& graphic = *graphics[i];
            const platform::Rect kept[] = {graphic.hiddenBounds(), graphic.visibleBounds(),
                                           graphic.selectedBounds()};
            graphic.invalidateBounds();
            const platform::Rect fresh[] = {graphic.hiddenBounds(), graphic.visibleBounds(),
                                            graphic.selectedBounds()};
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_TRUE(kept[k] == fresh[k])
                    << when << ": graphic " << i << ", bounds " << k << " (hidden, visible, selected)";
        }
    };
    f.view->selectGraphics(boxes);
    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertSelectedToClass("VLDPolygon", true); });
    const Graphics polygons = f.view->orderedSelectedGraphics();
    ASSERT_EQ(polygons.size(), 3u);
    // While the rectangles are out, one takes a wider line as an attribute command gives it, and all are
    // measured without a view: the selected bounds without the view's handles, the shadow not at all.
    restyled->setGraphicStyle(styled(20));
    restyled->didChangeAttribute();
    for (const Ref<VLDGraphic>& graphic : boxes) {
        graphic->invalidateBounds();
        graphic->selectedBounds();
    }
    const platform::Rect outOfView = shadowed->visibleBounds();

    ASSERT_TRUE(f.document->undoManager()->undo());
    expectAsMeasuredAfresh(boxes, "after undo");
    EXPECT_GT(platform::maxY(shadowed->visibleBounds()), platform::maxY(outOfView) + 10)
        << "back in its view, the shadow is measured";
    // While the polygons are out, the window zooms: its handles reach further.
    f.window->halfHandleBoundsWidth += 3;
    ASSERT_TRUE(f.document->undoManager()->redo());
    expectAsMeasuredAfresh(polygons, "after redo");
    ASSERT_TRUE(f.document->undoManager()->undo());
    expectAsMeasuredAfresh(boxes, "after a second undo");
}

namespace {

// Layer A: "a", then each of aLayout's graphics, then "c"; layer B: "b", then each of bLayout's. 'r': a
// rectangle, 'p': a rectangle holding a text directly above it, 'A' and 'B': an image of a rectangle
// whose results go to that layer, 'a' and 'b' the same holding a text directly above it, 't': the text of
// the last 'p' before it moved here. Answers the images, lowest first, A's before B's.
Graphics placeImagesOfLayers(ConvertFixture& f, const std::string& aLayout, const std::string& bLayout) {
    Graphics images;
    double x = 0;
    Ref<VLDGraphic> shapesText;
    const auto place = [&](VLDLayer& layer, const std::string& layout, std::size_t below) {
        f.document->setActiveLayer(&layer);
        for (const char kind : layout) {
            x += 70;
            const std::size_t at = layer.layerGraphics().size() - below;
            const auto withText = [&f, at](const Ref<VLDGraphic>& shape) {
                const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("inside", 50);
                f.view->linkIDSForGraphic(*shape, *text);
                f.document->insertConnectedGraphicPair({shape, text}, at);
                return text;
            };
            if (kind == 'p') {
                shapesText = withText(box(x, 0));
            } else if (kind == 't') {
                layer.removeGraphic(*shapesText);
                layer.preparedInsertGraphic(shapesText, layer.layerGraphics().size() - below);
            } else if (kind == 'r') {
                f.document->insertGraphic(box(x, 0), at);
            } else {
                const Ref<VLDImage> image = VLDImage::imageWithGraphic(*box(x, 0));
                image->sourceGraphic()->setGraphicLayer(&f.layer(kind == 'A' || kind == 'a' ? 0 : 1));
                if (kind == 'a' || kind == 'b')
                    withText(image);
                else
                    f.document->insertGraphic(image, at);
                images.push_back(image);
            }
        }
    };
    place(f.layer(0), aLayout, 1);
    place(f.layer(1), bLayout, 0);
    f.document->setActiveLayer(&f.layer(0));
    return images;
}

// What Convert To Vector Graphic(s) did one image at a time: the image leaves and its results go in at its
// index in the layer of the graphic it was made from; an image's text leaves with it and its copy comes in
// held by the one result (a rectangle takes text).
void convertImagesInTurnByHand(ConvertFixture& f, const Graphics& images) {
    Graphics results;
    VLDDocumentView::LayerSwitches switches;
    for (const Ref<VLDGraphic>& image : images) {
        const Ref<VLDGraphic>& source = dynamic_cast<const VLDImage&>(*image).sourceGraphic();
        f.view->switchToLayerOfGraphic(*source, &switches);
        const Graphics made = image->convertToClass(source->className());
        const std::size_t index = image->graphicLayerIndex();
        if (const Ref<VLDGraphic> text = Ref<VLDGraphic>::retaining(image->textContained())) {
            const Ref<VLDGraphic> textCopy = text->copy();
            f.view->linkIDSForGraphic(*made.front(), *textCopy);
            f.document->removeConnectedGraphicPair({image, text});
            f.document->insertConnectedGraphicPair({made.front(), textCopy}, index);
        } else {
            f.document->removeGraphic(image);
            f.view->insertGraphics(made, index);
        }
        results.insert(results.end(), made.begin(), made.end());
    }
    f.view->restoreLayerStates(switches);
    f.view->selectGraphics(results);
}

} // namespace

// Images whose results go back to another layer leave theirs in one removal and their results go in in one
// pass over the other's list, and images holding a text give way in their layer's one pass, a copy of the
// text held by the result: the same graphics, tags, links and selection as when each image was replaced in
// turn, and undo and redo bring back the same lists.
TEST(ConvertCommands, ImagesGiveWayAsInTurn) {
    const struct Case {
        const char* what;
        std::string aLayout;
        std::string bLayout;
    } cases[] = {
        {"into a shorter layer, one onto a shape's text, others past its top", "rBBrBrrrBBB", "prp"},
        {"each at the index the one before left", "BBBBBB", "rrrrrrr"},
        {"beside images converted in their own layer", "BABrAABB", "pr"},
        {"images of both layers going to the other", "BrBAr", "ArAApB"},
        {"images holding texts, beside shapes holding theirs", "aApaaArap", "r"},
        {"images holding texts going to either layer", "abBaAb", "pbaA"},
        {"an image holding a text below another shape's text", "rpatr", "r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> expected;
        {
            ConvertFixture f;
            const Graphics images = placeImagesOfLayers(f, c.aLayout, c.bLayout);
            f.view->selectGraphics(images);
            const Graphics order = f.view->orderedSelectedGraphics();
            f.view->deselectGraphics(order);
            f.run([&](VLDDocumentView&) { convertImagesInTurnByHand(f, order); });
            expected = layerSummaries(f);
        }
        ConvertFixture f;
        const Graphics images = placeImagesOfLayers(f, c.aLayout, c.bLayout);
        const std::vector<Graphics> before = {f.graphicsOf(0), f.graphicsOf(1)};
        f.view->selectGraphics(images);
        f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToVectorGraphic(); });
        EXPECT_EQ(layerSummaries(f), expected);
        EXPECT_EQ(f.document->activeLayer(), &f.layer(0));
        const std::vector<Graphics> after = {f.graphicsOf(0), f.graphicsOf(1)};

        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ((std::vector<Graphics>{f.graphicsOf(0), f.graphicsOf(1)}), before);
        ASSERT_TRUE(f.document->undoManager()->redo());
        EXPECT_EQ((std::vector<Graphics>{f.graphicsOf(0), f.graphicsOf(1)}), after);
        EXPECT_EQ(layerSummaries(f), expected);
    }
}

// An image holding a text gives back its graphic holding a copy of the text, as a shape's conversion takes
// its text along, where the text used to leave with the image; undo brings back the image holding its text.
TEST(ConvertCommands, AnImagesTextComesBackWithItsGraphic) {
    ConvertFixture f;
    const Ref<VLDGraphic> image = VLDImage::imageWithGraphic(*box(20, 20));
    const Ref<VLDTextArea> imageText = f.insertWithText(image);
    f.view->selectGraphics({image});
    const Graphics before = f.graphicsOf(0);

    f.run([](VLDDocumentView& view) { ConvertCommands(view).convertToVectorGraphic(); });
    const Graphics back = f.view->orderedSelectedGraphics();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.front()->className(), "VLDRectangle");
    const VLDGraphic* text = back.front()->textContained();
    ASSERT_NE(text, nullptr) << "the text came back with the rectangle";
    const auto* area = dynamic_cast<const VLDTextArea*>(text);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->vldContents()->string(), u"inside");
    EXPECT_NE(area, imageText.get()) << "a copy, the image's own text leaving with it";
    EXPECT_EQ(text->graphicLayerIndex(), back.front()->graphicLayerIndex() + 1);
    EXPECT_EQ(f.graphicsOf(0).size(), before.size());

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.graphicsOf(0), before);
    EXPECT_EQ(image->textContained(), imageText.get());
}

namespace {

// Each graphic of a layer: its class, bounds, and where the text it holds stands in the list.
std::string layerSummaryWithTexts(const VLDLayer& layer) {
    std::string summary;
    char line[160];
    const Graphics& list = layer.layerGraphics();
    for (const Ref<VLDGraphic>& graphic : list) {
        const platform::Rect box = graphic->hiddenBounds();
        const VLDGraphic* text = graphic->textContained();
        std::snprintf(line, sizeof line, "%s %.2f %.2f %.2f %.2f text at %zu\n",
                      std::string(graphic->className()).c_str(), box.origin.x, box.origin.y, box.size.width,
                      box.size.height, text ? text->graphicLayerIndex() : platform::kNotFound);
        summary += line;
    }
    return summary;
}

} // namespace

// Path > Convert to Filled Shape of shapes holding text (on the active layer and on another) among plain
// ones, all at once: what each converted on its own in turn gives, as one undo step.
TEST(ConvertCommands, ShapesHoldingTextRebuiltTogetherLandAsEachOnItsOwn) {
    const auto run = [](bool together) {
        auto f = std::make_unique<ConvertFixture>();
        Graphics selection;
        for (int i = 0; i < 6; ++i) {
            const Ref<VLDGraphic> shape = box(40.0 * i, 20);
            if (i % 3 == 2) {
                f->document->insertGraphic(shape, 1);
            } else {
                f->insertWithText(shape);
            }
            selection.push_back(shape);
        }
        const Ref<VLDGraphic> apart = box(20, 200);
        f->document->setActiveLayer(&f->layer(1));
        f->insertWithText(apart);
        f->document->setActiveLayer(&f->layer(0));
        selection.push_back(apart);
        const std::string before =
            layerSummaryWithTexts(f->layer(0)) + "|" + layerSummaryWithTexts(f->layer(1));
        f->run([&](VLDDocumentView& view) {
            for (std::size_t i = 0; i < (together ? 1 : selection.size()); ++i) {
                view.clearSelection();
                if (together)
                    view.selectGraphics(selection);
                else
                    view.selectGraphic(selection[i]);
                PathCommands(view).convertToFilledShape();
            }
        });
        const std::string after =
            layerSummaryWithTexts(f->layer(0)) + "|" + layerSummaryWithTexts(f->layer(1));
        EXPECT_NE(after, before) << "the shapes were converted";
        EXPECT_EQ(f->document->activeLayer(), &f->layer(0));
        EXPECT_TRUE(f->document->undoManager()->undo());
        EXPECT_EQ(layerSummaryWithTexts(f->layer(0)) + "|" + layerSummaryWithTexts(f->layer(1)), before);
        return after;
    };
    const std::string eachOnItsOwn = run(false);
    EXPECT_NE(eachOnItsOwn.find("text at 2"), std::string::npos) << eachOnItsOwn;
    EXPECT_EQ(run(true), eachOnItsOwn);
}
