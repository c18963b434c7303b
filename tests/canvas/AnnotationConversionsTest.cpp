// Convert Text to Annotation and Convert Annotation to Text: what replaces each graphic, where, and what
// stays selected.

#include "canvas/CanvasFakes.h"
#include "canvas/commands/AnnotationConversionCommands.h"
#include "canvas/commands/ViewCommand.h"

#include "annotations/VLDAnnotation.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// Long enough to need several lines at a width of 100, which the box sizes checked after a
// conversion depend on.
constexpr std::string_view kWords = "several words that wrap in a narrow box";

// Layer A (active) holding "a", layer B holding "b"; the test adds a text or an annotated path.
struct ConversionDrawing : CanvasFixture {
    ConversionDrawing()
        : CanvasFixture({namedLayer("A", VLDLayer::kLayerStateActive, {"a"}),
                         namedLayer("B", VLDLayer::kLayerStateOn, {"b"})}) {
        edit();
    }
    VLDLayer& layer(std::size_t index) const { return *document->layers()[index]; }
    // The layer is named explicitly so that a graphic can go onto layer B while A stays active.
    // Index 0 puts it ahead of what the layer holds, and the bounds are brought up to date before
    // a test reads them.
    void add(const Ref<VLDGraphic>& graphic, std::size_t layerIndex) {
        document->insertGraphicIntoLayer(graphic, 0, &layer(layerIndex));
        graphic->makeBoundsValid();
    }
    Ref<VLDTextArea> text(std::size_t layerIndex) {
        const Ref<VLDTextArea> made = platform::make<VLDTextArea>();
        made->setVLDContents(platform::make<platform::AttributedString>(kWords));
        made->setHiddenBounds(platform::makeRect(10, 10, 120, 40));
        add(made, layerIndex);
        return made;
    }
    // A short path, 30 by 5, carrying kWords as an annotation in use.
    Ref<VLDBezier> annotatedPath(std::size_t layerIndex) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->moveTo({50, 60});
        outline->lineTo({80, 65});
        path->setBezPath(outline);
        const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
        annotation->setAnnotateText(platform::make<platform::AttributedString>(kWords));
        annotation->setAnnotationShow(VLDAnnotation::kShowShow);
        path->setAnnotation(annotation);
        add(path, layerIndex);
        return path;
    }
    // The group closes before the test looks at the history, so one undo has to take back the
    // whole conversion, the removal as well as the insertion.
    void run(std::function<void(VLDDocumentView&)> command) {
        platform::UndoManager& undo = *document->undoManager();
        undo.beginUndoGrouping();
        command(*view.get());
        undo.endUndoGrouping();
    }
};

// A missing text becomes an empty string, so the comparison with the expected words fails instead
// of reading through null.
std::string annotationConversionsPlainText(const platform::AttributedString* text) {
    return text ? text->utf8String() : std::string();
}

} // namespace

TEST(AnnotationConversions, TextBecomesAStrokelessLineAndOnlyItStaysSelected) {
    ConversionDrawing f;
    const Ref<VLDTextArea> text = f.text(0);
    // The plain graphic "a" has nothing to convert. It is selected too, so that the single
    // selected graphic afterwards shows it was dropped from the selection.
    f.view->selectGraphics({text, f.ref("a")});
    f.run(viewCommand(&AnnotationConversionCommands::convertTextToAnnotation));

    ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
    const auto* line = dynamic_cast<VLDLine*>(f.view->selectedGraphics().front().get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->graphicLayerIndex(), 0u) << "at the text's place";
    // The test still holds the replaced text, so it can check that it has left its layer and,
    // after the undo, that it is back at the front.
    EXPECT_EQ(text->graphicLayer(), nullptr);
    // The line only carries the annotation; drawing its stroke would add a mark that the text
    // never had.
    EXPECT_FALSE(line->graphicStyle()->drawsLine());
    ASSERT_TRUE(line->annotation());
    EXPECT_TRUE(line->annotation()->annotationInUse());
    EXPECT_EQ(annotationConversionsPlainText(line->annotation()->annotateText().get()), kWords);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Convert Text to Annotation");

    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_EQ(f.layer(0).layerGraphics().front(), Ref<VLDGraphic>(text));
}

TEST(AnnotationConversions, AShortPathsTextStartsFromTheSmallestBoxBeforeItFits) {
    ConversionDrawing f;
    const Ref<VLDBezier> path = f.annotatedPath(0);
    // Read before the conversion, while the path is still in the drawing, because the text box
    // must start at the same origin.
    const platform::Rect pathBox = path->hiddenBounds();
    // Guards the premise: the path is 30 wide, so the minimum width of 100 applies. A wider path
    // would not exercise it.
    ASSERT_LT(pathBox.size.width, 100);
    f.view->selectGraphics({path, f.ref("a")});
    f.run(viewCommand(&AnnotationConversionCommands::convertAnnotationToText));

    ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
    const auto* text = dynamic_cast<VLDTextArea*>(f.view->selectedGraphics().front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(annotationConversionsPlainText(text->vldContents().get()), kWords);
    EXPECT_EQ(text->graphicLayerIndex(), 0u);
    const platform::Rect box = text->hiddenBounds();
    EXPECT_EQ(box.origin.x, pathBox.origin.x);
    EXPECT_EQ(box.origin.y, pathBox.origin.y);
    // Laid out 100 wide, the words wrap well past the path's 30 and stay within the hundred.
    EXPECT_GT(box.size.width, 50);
    EXPECT_LE(box.size.width, 101);
    EXPECT_GT(box.size.height, 20);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Convert Annotation to Text");
}

TEST(AnnotationConversions, GraphicsOnAnInactiveLayerConvertInPlace) {
    // The flag chooses which kind of graphic is built for the case, and the class name is what
    // must stand in its place after the command.
    struct Case {
        const char* name;
        std::function<void(VLDDocumentView&)> command;
        bool text;
        std::string_view madeClass;
    };
    const Case cases[] = {
        {"text to annotation", viewCommand(&AnnotationConversionCommands::convertTextToAnnotation), true,
         VLDLine::kClassName},
        {"annotation to text", viewCommand(&AnnotationConversionCommands::convertAnnotationToText), false,
         VLDTextArea::kClassName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new drawing per case keeps layers, selection and undo history of one conversion out of
        // the next.
        ConversionDrawing f;
        // Three of them, each put in at the bottom: the layer holds them, top one first, below "b".
        Graphics graphics;
        // Each insertion at index 0 pushes the earlier ones back, so graphics made as first,
        // second, third lie in the layer as third, second, first, then "b". The selection thus
        // runs opposite to the layer's order, and places must not depend on it.
        for (int i = 0; i < 3; ++i)
            graphics.push_back(c.text ? Ref<VLDGraphic>(f.text(1)) : Ref<VLDGraphic>(f.annotatedPath(1)));
        // A copy, since it is compared with the layer again after the undo; the list read after
        // the command is a reference to the live one.
        const Graphics before = f.layer(1).layerGraphics();
        f.view->selectGraphics(graphics);
        f.run(c.command);
        EXPECT_EQ(f.document->activeLayer(), &f.layer(0));
        const Graphics& after = f.layer(1).layerGraphics();
        // Three replacements and "b". A conversion that added graphics without removing the old
        // ones would leave seven.
        ASSERT_EQ(after.size(), 4u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(after[i]->className(), c.madeClass) << "in place " << i;
            EXPECT_EQ(after[i]->graphicLayerIndex(), i);
        }
        EXPECT_EQ(after[3], f.ref("b"));
        // The active layer must still hold only "a": replacements belong on the layer of the
        // graphic they replace, even when it isn't the active one.
        EXPECT_EQ(f.layer(0).layerGraphics().size(), 1u);
        ASSERT_TRUE(f.document->undoManager()->undo());
        // Compares the whole list, so the undo must bring back the replaced graphics in their
        // former order and not merely their number.
        EXPECT_EQ(f.layer(1).layerGraphics(), before);
        EXPECT_EQ(f.document->activeLayer(), &f.layer(0));
    }
}
