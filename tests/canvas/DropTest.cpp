// Drops onto the drawing: layers, graphics from another drawing, hatches and colours onto a graphic, text,
// and the operation a drag is answered with.

#include "MouseFixture.h"
#include "PasteboardFakes.h"
#include "ViewDrawing.h"
#include "document/LayerShape.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDHatch.h"
#include "canvas/commands/CopyCommands.h"
#include "canvas/commands/DropCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDLayersPasteboard.h"
#include "shapes/VLDBezier.h"
#include "text/VLDTextArea.h"

#include "platform/ArchiveStream.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RichText.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <set>

using platform::DragOperation;
using platform::Point;
using platform::Rect;
using platform::Ref;
using Graphics = VLDDocumentView::Graphics;

namespace {

// Runs the command inside an undo group of its own and returns the name the undo manager then
// offers. The stack is emptied first, so the name cannot be left over from earlier setup such as
// adding a graphic. Because the group takes in whatever the command registers, a test can follow
// this with a single undo() and expect the whole command to be taken back.
std::string undoNameOf(PasteFixture& f, const std::function<void()>& command) {
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();
    undo.beginUndoGrouping();
    command();
    undo.endUndoGrouping();
    return undo.undoActionName();
}

// Builds a closed rectangular path that belongs to no drawing yet; a test adds it to its document
// itself. didChange() follows setBezPath() so that the graphic is told of its new outline before
// it is used.
Ref<VLDBezier> rectanglePath(const Rect& box) {
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(platform::BezierPath::pathWithRect(box));
    path->didChange();
    return path;
}

// The copy record of two shapes of another drawing.
std::vector<std::uint8_t> recordOfTwoShapes() {
    // The source drawing lives only as long as this call. Just the bytes leave it, so a test that
    // drops them cannot lean on objects shared with the drawing they were copied from.
    PasteFixture source;
    const Ref<LayerShape> a = source.addShape(platform::makeRect(10, 10, 20, 20));
    const Ref<LayerShape> b = source.addShape(platform::makeRect(40, 10, 20, 30));
    // The copy takes the view's selection, so the selection is emptied and then built up from
    // exactly these two shapes. Together they cover 10 to 60 across and 10 to 40 down, which is 50
    // x 30.
    source.view->clearSelection();
    source.view->selectGraphic(a);
    source.view->selectGraphic(b);
    CopyCommands(*source.view).copy();
    // A missing record comes back as an empty one instead of failing here. That is why a caller
    // checks for emptiness before relying on the bytes.
    return source.pasteboard->dataForType(kCopyPasteboardType).value_or(std::vector<std::uint8_t>{});
}

} // namespace

TEST(Drop, GraphicsFromAnotherDrawingLandAtTheDropPointWithNewTagsAtEveryZoom) {
    const std::vector<std::uint8_t> record = recordOfTwoShapes();
    ASSERT_FALSE(record.empty());
    for (const double zoom : {50.0, 100.0, 200.0}) {
        SCOPED_TRACE(zoom);
        PasteFixture f;
        f.document->setZoomPercent(zoom, std::nullopt, std::nullopt, false);
        // The image size is empty and the image location equals the pointer, so there is no grip
        // distance to carry over and the common top-left corner of the two shapes must land on the
        // pointer itself. The point is in the view's own coordinates, so the same numbers are
        // expected at 50, 100 and 200 percent.
        const Point mouse{200, 150};
        EXPECT_EQ(
            undoNameOf(f, [&] { DropCommands(*f.view).dropGraphicsWithData(record, {}, mouse, mouse); }),
            "Drop from another drawing");
        const Graphics& placed = f.layer().layerGraphics();
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_EQ(f.view->selectedGraphics().size(), 2u);
        // The bounds are taken over both graphics together, because the pair is placed as a whole:
        // the first shape's corner is the pair's corner, and the second lies 30 to its right.
        const Rect bounds = f.document->graphicBounds().hiddenBoundsForGraphics(placed, false);
        EXPECT_NEAR(bounds.origin.x, mouse.x, 1e-9);
        EXPECT_NEAR(bounds.origin.y, mouse.y, 1e-9);
        EXPECT_NE(placed[0]->graphicTag(), placed[1]->graphicTag());
    }
}

// Many graphics dropped at once (the panels held off meanwhile, their tags checked against one count of
// the drawing): every one comes in selected with a tag of its own, and one undo takes them all out.
TEST(Drop, ManyGraphicsComeInSelectedWithTagsOfTheirOwnAndLeaveInOneUndo) {
    PasteFixture source;
    std::vector<Ref<LayerShape>> shapes;
    // Eight to a row at steps of 30, so the 20-wide shapes never overlap: number 39 is in column 7
    // of row 4, at (220, 130).
    for (int i = 0; i < 40; ++i)
        shapes.push_back(source.addShape(platform::makeRect(10 + 30 * (i % 8), 10 + 30 * (i / 8), 20, 20)));
    source.view->clearSelection();
    for (const Ref<LayerShape>& shape : shapes)
        source.view->selectGraphic(shape);
    CopyCommands(*source.view).copy();
    const std::vector<std::uint8_t> record =
        source.pasteboard->dataForType(kCopyPasteboardType).value_or(std::vector<std::uint8_t>{});
    ASSERT_FALSE(record.empty());
    PasteFixture f;
    const Point mouse{200, 150};
    EXPECT_EQ(undoNameOf(f, [&] { DropCommands(*f.view).dropGraphicsWithData(record, {}, mouse, mouse); }),
              "Drop from another drawing");
    const Graphics& placed = f.layer().layerGraphics();
    ASSERT_EQ(placed.size(), shapes.size());
    EXPECT_EQ(f.view->selectedGraphics().size(), shapes.size());
    // A set drops duplicates, so it reaches the number of shapes only if no two graphics share a
    // tag.
    std::set<std::uint32_t> tags;
    for (const Ref<VLDGraphic>& graphic : placed)
        tags.insert(graphic->graphicTag());
    EXPECT_EQ(tags.size(), shapes.size()) << "each its own tag";
    // undoNameOf() put the whole drop into one group, so this one step has to empty the layer
    // again, not just remove the last graphic.
    ASSERT_TRUE(f.document->undoManager()->undo());
    EXPECT_TRUE(f.layer().layerGraphics().empty());
}

TEST(Drop, GraphicsLandWhereTheirImageWasLetGoAtEveryZoomAndOnTheGridWhenItSnaps) {
    const std::vector<std::uint8_t> record = recordOfTwoShapes(); // 50 x 30 from (10, 10)
    // Dropped at (200, 150), held 15 from the image's left and 10 below its top: in the target view the
    // image's bottom-left corner lies those distances scaled by the zoom away from the pointer.
    const Point mouse{200, 150};
    const platform::Size image{50, 30};
    for (const double zoom : {50.0, 100.0, 200.0}) {
        SCOPED_TRACE(zoom);
        PasteFixture f;
        f.document->setZoomPercent(zoom, std::nullopt, std::nullopt, false);
        const double z = zoom / 100;
        // The grip distances are 15 across and 30 - 10 = 20 up from the bottom edge, with y
        // growing downwards. At 50 percent they are divided by 0.5, giving (170, 190); at 200
        // percent, (192.5, 160). The drop has to multiply them by the zoom again to get back to 15
        // and 20.
        const Point imageLocation{mouse.x - 15 / z, mouse.y + (image.height - 10) / z};
        ASSERT_TRUE(DropCommands(*f.view).dropGraphicsWithData(record, image, imageLocation, mouse));
        const Rect bounds =
            f.document->graphicBounds().hiddenBoundsForGraphics(f.layer().layerGraphics(), false);
        // The same corner at each zoom: 200 - 15 = 185 across, and 150 + 20 - 30 = 140 down, which
        // is also the pointer less the 10 below the image's top.
        EXPECT_NEAR(bounds.origin.x, 185, 1e-9);
        EXPECT_NEAR(bounds.origin.y, 140, 1e-9);
    }

    // A second fixture without the zoom changes, so that the grid is what moves the graphics away
    // from the drop point.
    PasteFixture f;
    const Ref<TestGridPair> grid = platform::make<TestGridPair>();
    grid->minor = true;
    f.document->setGridPair(grid);
    // Neither coordinate is a multiple of 25, so a drop that ignored the grid would leave the
    // corner at (203, 141) and fail the checks below.
    const Point off{203, 141};
    ASSERT_TRUE(DropCommands(*f.view).dropGraphicsWithData(record, {}, off, off));
    const Graphics& placed = f.layer().layerGraphics();
    ASSERT_EQ(placed.size(), 2u);
    const Point corner = placed[0]->hiddenBounds().origin;
    // std::remainder measures to the nearest multiple and may be negative, so a corner a rounding
    // error below a grid line passes as well as one just above it. With fmod the former would come
    // out near 25.
    EXPECT_NEAR(std::remainder(corner.x, 25), 0, 1e-9) << corner.x;
    EXPECT_NEAR(std::remainder(corner.y, 25), 0, 1e-9) << corner.y;
    // The shapes were copied 30 apart, which is no multiple of 25. Had each been snapped by
    // itself, that distance could not have survived, so the pair must be shifted by one common
    // amount.
    EXPECT_NEAR(placed[1]->hiddenBounds().origin.x - corner.x, 30, 1e-9) << "both moved alike";
}

TEST(Drop, DamagedGraphicsRecordsAddNothing) {
    PasteFixture f;
    // An empty record, one of two bytes and one of six. Each must be refused with false, and since
    // all go into the same drawing, the one check after the loop covers the three of them.
    const std::vector<std::vector<std::uint8_t>> records = {
        {}, {'x', 'y'}, {0x62, 0x70, 0x6c, 0x69, 0x73, 0x74}};
    for (const auto& record : records)
        EXPECT_FALSE(DropCommands(*f.view).dropGraphicsWithData(record, {}, {5, 5}, {5, 5}));
    EXPECT_TRUE(f.layer().layerGraphics().empty());
}

TEST(Drop, AHatchGoesOntoTheGraphicUnderThePointAloneAndNotOntoEmptyCanvas) {
    PasteFixture f;
    const Ref<VLDBezier> target = rectanglePath(platform::makeRect(100, 100, 50, 50));
    const Ref<VLDBezier> other = rectanglePath(platform::makeRect(300, 100, 50, 50));
    f.document->addGraphic(target);
    f.document->addGraphic(other);
    // The graphic that is not dropped on is selected beforehand. A drop that went by the selection
    // instead of the point would therefore hit the wrong one and be noticed.
    f.view->selectGraphic(other);
    platform::PlistData data;
    ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        VLDHatch::sharedDefaultDefault()->propertyListRepresentation(), platform::PropertyListFormat::binary,
        &data, nullptr));
    // A miss reports false and also leaves the selection as it was; the drop may not clear it
    // while looking for a target.
    EXPECT_FALSE(DropCommands(*f.view).dropFillOnGraphic(kHatchPasteboardType, data, {20, 20}));
    ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
    EXPECT_EQ(f.view->selectedGraphics()[0].get(), other.get());

    // Kept from before the drop to compare with afterwards. The point (120, 120) lies inside the
    // target, which spans 100 to 150 both ways.
    const Ref<const VLDHatch> before = target->graphicHatch();
    EXPECT_EQ(undoNameOf(f,
                         [&] {
                             DropCommands(*f.view).dropFillOnGraphic(kHatchPasteboardType, data, {120, 120});
                         }),
              "Drop Hatch");
    // A hit does move the selection: the target replaces the other graphic instead of joining it.
    ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
    EXPECT_EQ(f.view->selectedGraphics()[0].get(), target.get());
    EXPECT_NE(target->graphicHatch(), before);
    // The point is a valid target here, so the refusal can come only from the data, which is no
    // property list.
    EXPECT_FALSE(DropCommands(*f.view).dropFillOnGraphic(kHatchPasteboardType,
                                                         std::vector<std::uint8_t>{1, 2, 3}, {120, 120}));
}

TEST(Drop, TextGoesIntoTheTextAreaUnderThePointOrIntoANewOne) {
    PasteFixture f;
    // Nothing lies under the point yet, so this drop makes a text area with its top-left corner
    // there. The later drops in this test depend on that area.
    EXPECT_EQ(undoNameOf(f, [&] { DropCommands(*f.view).dropText("hello", {50, 60}); }), "Drop Text");
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    const Ref<VLDGraphic> made = f.layer().layerGraphics()[0];
    // Must hold before the casts to VLDTextArea below, which are unchecked.
    ASSERT_TRUE(made->isTextArea());
    EXPECT_EQ(made->hiddenBounds().origin, (Point{50, 60}));
    EXPECT_TRUE(f.view->selectedGraphics().empty()) << "the selection is not changed";

    // Past the last glyph the text goes after it; at the start, before the first.
    const platform::Rect box = made->hiddenBounds();
    // One inside the right edge and 5 below the top still hits the area but lies past the last
    // glyph. The blank at the front of the dropped text shows in the result that it went in after
    // "hello".
    DropCommands(*f.view).dropString(" there", {platform::maxX(box) - 1, box.origin.y + 5});
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u) << "the text area under the point takes the text";
    EXPECT_EQ(static_cast<VLDTextArea&>(*made).vldContents()->utf8String(), "hello there");
    EXPECT_EQ(undoNameOf(f,
                         [&] {
                             // The box was measured before the text grew, but only its left and
                             // top edges are used here, one point inside the area's start.
                             DropCommands(*f.view).dropString("Oh, ", {box.origin.x + 1, box.origin.y + 5});
                         }),
              "Drop Text");
    EXPECT_EQ(static_cast<VLDTextArea&>(*made).vldContents()->utf8String(), "Oh, hello there");
}

TEST(Drop, RTFOnATextAreaKeepsItsStyleAndMalformedRTFChangesNothing) {
    PasteFixture f;
    DropCommands(*f.view).dropText("plain", {50, 60});
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    auto& area = static_cast<VLDTextArea&>(*f.layer().layerGraphics()[0]);
    const platform::Rect box = area.hiddenBounds();
    // Inside the right edge of "plain", so a drop here is appended. The point is kept for the
    // malformed drop too and must still hit the area then.
    const Point end{platform::maxX(box) - 1, box.origin.y + 5};

    platform::TextAttributes big;
    big.set(platform::kFontAttributeName, platform::Font::defaultFont(30));
    const Ref<platform::Pasteboard> drag = platform::make<platform::MemoryPasteboard>("drag test");
    drag->clearContents();
    drag->setString(platform::rtfFromAttributedString(platform::AttributedString("BIG", big)),
                    platform::kPasteboardTypeRTF);
    // Goes through concludeDrop() and not dropString(), because the choice of reader by pasteboard
    // type is what is tested here.
    DropCommands(*f.view).concludeDrop(*drag, end, end, {10, 10});
    const Ref<const platform::AttributedString> after = area.vldContents();
    ASSERT_EQ(after->utf8String(), "plainBIG");
    // "plain" takes the indexes 0 to 4 and "BIG" 5 to 7, so 6 is the middle letter of the dropped
    // part.
    const platform::AttributeValue* font = after->attributeAtIndex(platform::kFontAttributeName, 6);
    ASSERT_TRUE(font && font->font());
    EXPECT_EQ(font->font()->pointSize(), 30) << "read through the RTF reader, not as plain text";

    // Without clearing, the good RTF from the first drop might still be found. Now the pasteboard
    // offers one entry that is declared as RTF but cannot be read as such, and it must not go in
    // as plain text either.
    drag->clearContents();
    drag->setString("not rtf at all", platform::kPasteboardTypeRTF);
    DropCommands(*f.view).concludeDrop(*drag, end, end, {10, 10});
    EXPECT_EQ(area.vldContents()->utf8String(), "plainBIG");
    // Still one graphic: the failed drop has not fallen back to making a new text area.
    EXPECT_EQ(f.layer().layerGraphics().size(), 1u);
}

// A drop on a path's shown annotation goes into its text where it lands: before the first letter at
// the start, after the last at the end (laid out in a box or letter by letter along the path), plain text
// in the look of its neighbour, RTF through the RTF reader with its own style; one undo takes it back. A
// drop beside the annotation makes a new text instead, and a hidden annotation takes nothing.
TEST(Drop, TextDroppedOnAnAnnotationGoesWhereItLandsWithUndo) {
    for (const std::int32_t format : {VLDAnnotation::kFormatBox, VLDAnnotation::kFormatContour}) {
        SCOPED_TRACE(format);
        PasteFixture f;
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->moveTo({20, 160});
        outline->lineTo({320, 160});
        path->setBezPath(outline);
        const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
        // A size of 14 set explicitly, so that text taking its neighbour's look can be told from
        // the 30 of the RTF dropped later.
        const platform::TextAttributes small{{std::string(platform::kFontAttributeName),
                                              platform::AttributeValue(platform::Font::defaultFont(14))}};
        annotation->setAnnotateText(platform::make<platform::AttributedString>("along", small));
        annotation->setAnnotationShow(VLDAnnotation::kShowShow);
        annotation->setAnnotationFormat(format);
        path->setAnnotation(annotation);
        f.document->addGraphic(path);
        path->didChange();
        // Measured anew at each call, since the annotation's bounds change with its text; start()
        // and end() build on it and so follow each drop.
        const auto shown = [&] { return annotation->annotationBoundsForPath(*path); };
        // With empty bounds the start and end points would not lie in the text, and the drops
        // below would prove nothing.
        ASSERT_GT(shown().size.width, 0);
        const auto start = [&] {
            return Point{shown().origin.x + 1, shown().origin.y + shown().size.height / 2};
        };
        const auto end = [&] {
            return Point{platform::maxX(shown()) - 1, shown().origin.y + shown().size.height / 2};
        };
        const auto text = [&annotation] { return annotation->annotateText()->utf8String(); };

        EXPECT_EQ(undoNameOf(f, [&] { DropCommands(*f.view).dropString(" path", end()); }), "Drop Text");
        EXPECT_EQ(text(), "along path");
        // In "along path" the blank is at 5 and the dropped word starts at 6, so index 7 is a
        // dropped letter. It has to carry the 14 of "along", though dropString() was given no
        // style.
        EXPECT_EQ(annotation->annotateText()->attributesAtIndex(7).font()->pointSize(), 14);
        // Takes the first drop back before the next one, so the expected texts from here on start
        // from "along" again.
        ASSERT_TRUE(f.document->undoManager()->undo());
        EXPECT_EQ(text(), "along");
        DropCommands(*f.view).dropString("go ", start());
        EXPECT_EQ(text(), "go along");

        platform::TextAttributes big;
        big.set(platform::kFontAttributeName, platform::Font::defaultFont(30));
        const Ref<platform::Pasteboard> drag = platform::make<platform::MemoryPasteboard>("drag test");
        drag->clearContents();
        drag->setString(platform::rtfFromAttributedString(platform::AttributedString("BIG", big)),
                        platform::kPasteboardTypeRTF);
        // Computed once and passed as both the image location and the pointer.
        const Point last = end();
        DropCommands(*f.view).concludeDrop(*drag, last, last, {10, 10});
        EXPECT_EQ(text(), "go alongBIG");
        // "go along" fills the indexes 0 to 7, so 9 is the middle letter of "BIG", which keeps its
        // own size of 30.
        EXPECT_EQ(annotation->annotateText()->attributesAtIndex(9).font()->pointSize(), 30);
        EXPECT_EQ(f.layer().layerGraphics().size(), 1u);

        // 60 below the lower edge of the annotation, clear of it and of the path, so the text has
        // nothing to go into.
        DropCommands(*f.view).dropString("apart", {shown().origin.x, platform::maxY(shown()) + 60});
        EXPECT_EQ(text(), "go alongBIG");
        EXPECT_EQ(f.layer().layerGraphics().size(), 2u) << "a new text beside the annotation";

        // Taken while the annotation is still shown, so the drop hits the very place that accepted
        // text before. Only the show setting differs.
        const Point middle = start();
        annotation->setAnnotationShow(VLDAnnotation::kShowHide);
        DropCommands(*f.view).dropString("hidden", middle);
        EXPECT_EQ(text(), "go alongBIG");
    }
}

TEST(Drop, AMoveOnlySourceGetsCopyOverAGraphicAndNoneOverEmptyCanvas) {
    PasteFixture f;
    f.document->addGraphic(rectanglePath(platform::makeRect(100, 100, 50, 50)));
    const Ref<platform::Pasteboard> drag = platform::make<platform::MemoryPasteboard>("drag test");
    drag->clearContents();
    drag->setString("words", platform::kPasteboardTypeString);
    struct Case {
        Point point;
        bool fromThisView;
        bool allowsCopy;
        DragOperation expected;
    };
    // The middle two cases differ only in whether the source allows copying, which decides the
    // answer over empty canvas. Over a graphic, copy is answered even when the source does not
    // offer it. The last case shows that a drag from this same view gets none, although it is over
    // a graphic and copying is allowed.
    const Case cases[] = {
        {{120, 120}, false, false, DragOperation::copy},
        {{20, 20}, false, false, DragOperation::none},
        {{20, 20}, false, true, DragOperation::copy},
        {{120, 120}, true, true, DragOperation::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropCommands::vldDragOperation(*f.view, *drag, c.point, c.fromThisView, c.allowsCopy),
                  c.expected)
            << c.point.x << " " << c.fromThisView << " " << c.allowsCopy;
}

namespace {

// Attribute panels that note the style changes handed to them and what was selected then.
class StyleNotingPanels : public NullTransferPanels {
public:
    // Called once for each style change. A parameter without a colour leaves the last noted colour
    // alone, so the order of the changes does not matter for it. The selection is copied on each
    // call and shows what was selected at the latest change, not what is selected after the drop.
    void applyGraphicStyleParameter(TransferDrawing& drawing,
                                    const TransferStyleParameter& parameter) override {
        fields.push_back(parameter.field);
        if (parameter.color)
            color = parameter.color;
        selectedThen = drawing.selectedGraphics();
    }
    std::vector<TransferStyleParameter::Field> fields;
    Ref<const platform::Color> color;
    Graphics selectedThen;
};

} // namespace

TEST(Drop, AColourFillsTheGraphicUnderThePointAloneAndNothingOverEmptyCanvas) {
    PasteFixture f;
    ViewDrawing drawing{f};
    f.window->transfer = &drawing;
    StyleNotingPanels panels;
    // The panels are installed for the whole program, not for this fixture, and reach the drop
    // code from there; the test takes them out again at its end.
    installTransferPanels(&panels);
    const Ref<VLDBezier> target = rectanglePath(platform::makeRect(100, 100, 50, 50));
    const Ref<VLDBezier> other = rectanglePath(platform::makeRect(300, 100, 50, 50));
    f.document->addGraphic(target);
    f.document->addGraphic(other);
    f.view->selectGraphic(other);
    const Ref<platform::Pasteboard> drag = platform::make<platform::MemoryPasteboard>("drag test");
    drag->clearContents();
    platform::PlistData data;
    // The three components differ, so a mix-up of channels on the way through the archive would
    // show in the green value checked below.
    ASSERT_TRUE(platform::archivedDataWithObject(platform::Color::calibratedRGB(0.2, 0.4, 0.6).get(), &data,
                                                 nullptr));
    drag->setData(data, kColorPasteboardType);
    drag->setString("words too", platform::kPasteboardTypeString);

    // Text alone would be answered with copy at this point. The colour beside it takes precedence,
    // and a colour needs a graphic to fill.
    EXPECT_EQ(DropCommands::vldDragOperation(*f.view, *drag, {20, 20}, false, true), DragOperation::none);
    EXPECT_EQ(DropCommands::vldDragOperation(*f.view, *drag, {120, 120}, false, true), DragOperation::copy);
    // Concluding the drop all the same must change no style and must not fall back to the text,
    // which would add a third graphic.
    DropCommands(*f.view).concludeDrop(*drag, {20, 20}, {20, 20}, {});
    EXPECT_TRUE(panels.fields.empty());
    EXPECT_EQ(f.layer().layerGraphics().size(), 2u) << "the colour wins over the text beside it";

    EXPECT_EQ(undoNameOf(f,
                         [&] {
                             DropCommands(*f.view).concludeDrop(*drag, {120, 120}, {120, 120}, {});
                         }),
              "Change Fill Color");
    using Field = TransferStyleParameter::Field;
    // Order matters here: filling is switched on first and then the colour is set, so a graphic
    // without a fill shows the new colour as well.
    EXPECT_EQ(panels.fields, (std::vector<Field>{Field::drawsFill, Field::fillColor}));
    ASSERT_TRUE(panels.color);
    EXPECT_NEAR(panels.color->greenComponent(), 0.4, 1e-6);
    // Noted during the change itself: the target has to be selected, in place of the other
    // graphic, before the style is applied, since the panels work on the selection.
    ASSERT_EQ(panels.selectedThen.size(), 1u);
    EXPECT_EQ(panels.selectedThen[0].get(), target.get());

    // Forgets the fields of the successful drop, so that the emptiness check below speaks for the
    // damaged data alone.
    panels.fields.clear();
    EXPECT_FALSE(DropCommands(*f.view).dropColorOnGraphic(std::vector<std::uint8_t>{1, 2, 3}, {120, 120}));
    EXPECT_TRUE(panels.fields.empty()) << "data that is no colour";
    // The panels are a local of this test, so the installed pointer has to go before they do.
    installTransferPanels(nullptr);
}

TEST(Drop, LayersWinOverGraphicsAndGoInAsAnInsertedDrawingsWhereTheWindowHasNoLayersTable) {
    PasteFixture source;
    // One shape here against two in the graphics record below: the number of graphics after the
    // drop tells which of the two was used.
    source.addShape(platform::makeRect(10, 10, 20, 20));
    const std::optional<platform::PlistData> layers = layersPasteboardData(source.document->layers());
    ASSERT_TRUE(layers);

    PasteFixture f;
    const Ref<platform::Pasteboard> drag = platform::make<platform::MemoryPasteboard>("drag test");
    drag->clearContents();
    drag->setData(*layers, kLayersPasteboardType);
    drag->setData(recordOfTwoShapes(), kCopyPasteboardType);
    EXPECT_EQ(DropCommands::vldDragOperation(*f.view, *drag, {20, 20}, false, true), DragOperation::copy);
    DropCommands(*f.view).concludeDrop(*drag, {20, 20}, {20, 20}, {});
    // One layer goes in as an inserted one-layer drawing does: its graphics join the active layer.
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u) << "the graphics record beside the layers is not dropped";
    // The shape keeps the place it had in its own drawing. Layers are not moved to the drop point,
    // here (20, 20), as dropped graphics are.
    EXPECT_EQ(f.layer().layerGraphics()[0]->hiddenBounds(), platform::makeRect(10, 10, 20, 20));
}
