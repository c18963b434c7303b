// Copy and paste of the program's own graphics: the paste cascade, what a copy writes and promises, where
// pasted graphics land, their new tags, and the undo step of a paste.

#include "canvas/PasteboardFakes.h"
#include "canvas/WallFixtures.h"
#include "document/GraphicClasses.h"
#include "document/LayerSelectModes.h"
#include "document/LayerShape.h"

#include "canvas/commands/CopyCommands.h"
#include "canvas/commands/DeleteCommands.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "canvas/pasteboard/LibraryElementHooks.h"
#include "canvas/pasteboard/VLDPasteMemory.h"
#include "foundation/VLDAffineTrans.h"
#include "images/VLDImage.h"
#include "library/VLDLibElement.h"
#include "model/GraphicMoving.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDWallLine.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDShadow.h"

#include "platform/ArchiveStream.h"
#include "platform/Image.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "platform/WorkProgressRecording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::makePoint;
using platform::makeRect;
using platform::Point;
using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// Each coordinate is compared on its own within 1e-9, so rounding in the offset sums does not
// count as a difference. The checks are not fatal: a test goes on after a wrong point, and the
// text in what tells which of its pastes was off.
void expectPoint(Point actual, Point expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

std::vector<std::string> typesOn(const platform::Pasteboard& pasteboard) {
    return pasteboard.types();
}

// Looks only at the list of type names and never asks for data, so a promised type counts as
// offered and its promise is not carried out by the check.
bool offers(const platform::Pasteboard& pasteboard, std::string_view type) {
    const std::vector<std::string> types = pasteboard.types();
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A shape that takes free transforms, holding the transform it is given.
class TransformShape : public LayerShape {
public:
    bool acceptsFreeTransform() const override { return true; }
};

// A text link path whose ends are glued to the two texts given.
class FakeTextLink : public LayerShape, public GraphicTextLinkEnds {
public:
    bool isTextLinkPath() const override { return true; }
    // Spot 0 gives first and every other spot gives second. Both are plain pointers that this
    // class does not own, so the test has to keep the texts alive; null stands for an end glued to
    // nothing.
    VLDGraphic* targetGraphicOForSpot(int spot) const override { return spot == 0 ? first : second; }
    VLDGraphic* first = nullptr;
    VLDGraphic* second = nullptr;
};

} // namespace

// ---- The paste cascade

TEST(PasteMemory, ThreePastesStepFiveNudgesEach) {
    PasteFixture f;
    const Ref<LayerShape> master = f.addShape(makeRect(100, 100, 40, 20));
    f.view->selectGraphic(master);
    CopyCommands(*f.view).copy();
    // The pasteboard is written once and pasted three times. Each offset is measured from the
    // master at (100, 100), not from the previous copy's stored place, so the origins are 120, 140
    // and 160 on both axes.
    for (const double step : {20.0, 40.0, 60.0}) {
        f.paste();
        expectPoint(f.lastOrigin(), {100 + step, 100 + step}, "paste offset " + std::to_string(step));
    }
}

// The offset that is repeated is the first copy's whole distance from the master, its own step
// plus the user's move: (20 + 30, 20 + 0) = (50, 20). Paste n then lands at 100 + 50n, 100 + 20n,
// which gives (200, 140) and (250, 160).
TEST(PasteMemory, MovingTheFirstCopyRepeatsItsOffset) {
    PasteFixture f;
    const Ref<LayerShape> master = f.addShape(makeRect(100, 100, 40, 20));
    f.view->selectGraphic(master);
    CopyCommands(*f.view).copy();
    f.paste();
    // The pasted graphic was added last, so it is at the back of the layer's list. The reference
    // is to the graphic itself and not to the list's entry, so a later paste that grows the list
    // does not disturb it.
    VLDGraphic& first = *f.layer().layerGraphics().back();
    first.moveBy({30, 0});
    // This tells of the move that moveBy has made and does not move the graphic again: the origin
    // checked below is 100 + 20 + 30 = 150, not 180.
    first.didMoveWithVector({30, 0});
    first.didChange();
    expectPoint(f.originOf(first), {150, 120}, "first copy moved");
    f.paste();
    expectPoint(f.lastOrigin(), {200, 140}, "second paste at twice (50, 20)");
    f.paste();
    expectPoint(f.lastOrigin(), {250, 160}, "third paste at three times (50, 20)");
}

// The first copy is moved just as in the test before, but with the master gone there is nothing to
// measure its offset against. The cascade number survives the deletion, so the next pastes are two
// and three plain steps: 100 + 2 * 20 = 140 and 100 + 3 * 20 = 160.
TEST(PasteMemory, DeletingTheMasterFallsBackToSteps) {
    PasteFixture f;
    const Ref<LayerShape> master = f.addShape(makeRect(100, 100, 40, 20));
    f.view->selectGraphic(master);
    CopyCommands(*f.view).copy();
    f.paste();
    VLDGraphic& first = *f.layer().layerGraphics().back();
    first.moveBy({30, 0});
    first.didMoveWithVector({30, 0});
    // The paste left its copy selected. Clearing first makes sure that the delete below takes the
    // master alone and leaves the moved copy in the drawing.
    f.view->clearSelection();
    f.view->selectGraphic(master);
    f.step([&f] { DeleteCommands(*f.view).deleteSelection(); });
    // The local Ref keeps the master object alive after its deletion, so its tag can still be
    // read. The lookup must fail before the next paste, or the fallback would not be what is
    // tested.
    ASSERT_EQ(f.document->graphicWithTag(master->graphicTag()), nullptr);
    f.paste();
    expectPoint(f.lastOrigin(), {140, 140}, "second paste, two steps");
    f.paste();
    expectPoint(f.lastOrigin(), {160, 160}, "third paste, three steps");
}

TEST(PasteMemory, ContentFromAnotherWindowStartsWithoutOffsetThenTwoSteps) {
    PasteFixture f;
    const Ref<LayerShape> shape = f.addShape(makeRect(100, 100, 40, 20));
    // Another window wrote the record; this view's memory knows nothing of it.
    const std::optional<platform::PlistData> record =
        f.document->pasteData().documentCopeePasteDataForGraphics({shape});
    // The record is optional and is dereferenced below, so the test has to stop here if none was
    // made.
    ASSERT_TRUE(record);
    f.pasteboard->clearContents();
    // The record goes straight onto the pasteboard without CopyCommands, so no master is noted in
    // this view. The first paste keeps the stored place; the second counts as number two and goes
    // 2 * 20 = 40 away, so no copy ever stands at the single step, (120, 120).
    f.pasteboard->setData(*record, kCopyPasteboardType);
    f.paste();
    expectPoint(f.lastOrigin(), {100, 100}, "first paste, not offset");
    f.paste();
    expectPoint(f.lastOrigin(), {140, 140}, "second paste, two steps: no master is known");
}

TEST(PasteMemory, PasteInPlaceHasNoOffsetAndTheNextPasteStartsAfresh) {
    PasteFixture f;
    const Ref<LayerShape> master = f.addShape(makeRect(100, 100, 40, 20));
    f.view->selectGraphic(master);
    CopyCommands(*f.view).copy();
    // A valid click would normally draw the paste to it. It is set here to show that pasting in
    // place keeps the stored origin (100, 100) even so.
    f.view->setLastFocusClickPoint({300, 200});
    f.view->setLastFocusClickValid(true);
    f.step([&f] { PasteCommands(*f.view).pasteSpecialInplace(); });
    expectPoint(f.lastOrigin(), {100, 100}, "in place, the last click ignored");
    // The memory now holds a marker in place of the pasteboard's own change count. The next
    // ordinary paste therefore finds no match and begins a new cascade, although the pasteboard
    // has not been written since the copy.
    EXPECT_EQ(f.view->pasteMemory().pasteboardChangeCount(), VLDPasteMemory::kInPlaceChangeCount);
    f.paste();
    expectPoint(f.lastOrigin(), {100, 100}, "a new cascade starts without offset");
    f.paste();
    expectPoint(f.lastOrigin(), {140, 140}, "then steps again");
}

// Drives the memory directly, without a pasteboard. The offset is the cascade number times the
// stored step, 3 * 20 = 60, until zeroDelta overrides it; the override belongs to the current
// cascade and ends when the next one begins.
TEST(PasteMemory, ZeroDeltaHoldsUntilReset) {
    PasteFixture f;
    VLDPasteMemory& memory = f.view->pasteMemory();
    memory.resetPasteMemoryForChangeCount(7);
    memory.setPasteCascadeNumber(3);
    expectPoint(memory.delta(), {60, 60}, "three steps");
    memory.zeroDelta();
    expectPoint(memory.delta(), {0, 0}, "zeroed");
    memory.resetPasteMemoryForChangeCount(8);
    // The number is set again after the reset so that the offset can be told from zero. With
    // number 1 the offset equals the stored step, which is why this check and the next both expect
    // (20, 20).
    memory.setPasteCascadeNumber(1);
    expectPoint(memory.delta(), {20, 20}, "a reset clears the zero offset");
    expectPoint(memory.pasteCascadeDelta(), {20, 20}, "five nudges stored at the reset");
}

// ---- What a copy writes

TEST(Copy, RectangleWithGradientAndShadowWritesItsAttributesAndPromisesIcons) {
    PasteFixture f;
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->bezCreateWithRect(makeRect(50, 50, 80, 40));
    rectangle->setGradientFill(VLDGradientFill::withGradientFill(
        *VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), 1)));
    // The shadow is switched on in a mutable shadow taken from the shared default, and the
    // rectangle then gets a VLDShadow made from that. The gradient above goes the same way through
    // a mutable form.
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    rectangle->setGraphicShadow(VLDShadow::withShadow(*shadow));
    f.document->addGraphic(rectangle);
    // The copy leaves out the type of an attribute that is off, as the dashes show below. These
    // two checks make sure that a missing gradient or shadow type would be the copy's doing and
    // not the set-up's.
    ASSERT_TRUE(rectangle->gradientFillIsOn());
    ASSERT_TRUE(rectangle->shadowIsOn());
    f.view->selectGraphic(rectangle);
    CopyCommands(*f.view).copy();

    // The order is part of what is tested: the program's own record comes first, then the
    // attributes, the path, the pictures and the icon last. The vectors are compared whole, so an
    // extra type or a swapped pair fails too.
    const std::vector<std::string> expected{
        std::string(kCopyPasteboardType),           std::string(kGraphicStylePasteboardType),
        std::string(kGradientFillPasteboardType),   std::string(kShadowPasteboardType),
        std::string(kBezierPathPasteboardType),     std::string(platform::kPasteboardTypePDF),
        std::string(platform::kPasteboardTypeTIFF), std::string(kIconGraphicPasteboardType)};
    EXPECT_EQ(typesOn(*f.pasteboard), expected);
    EXPECT_FALSE(offers(*f.pasteboard, kDashesPasteboardType)) << "dashing is off";

    // The promised icon image is the rectangle drawn into one image graphic, under its tag.
    registerImageGraphicClasses();
    // Asking for the data makes the view carry out its promise at this moment, so the view and the
    // rectangle must still be alive.
    const std::optional<std::vector<std::uint8_t>> icons =
        f.pasteboard->dataForType(kIconGraphicPasteboardType);
    ASSERT_TRUE(icons);
    platform::PlistValue entries;
    ASSERT_TRUE(platform::unarchiveValue(*icons, &entries, nullptr));
    ASSERT_TRUE(entries.asArray() && entries.asArray()->size() == 1);
    const platform::PlistValue& entry = entries.asArray()->front();
    EXPECT_EQ(entry["VLDImageIconImageKey"].stringValue(), rectangle->graphicTagString());
    // Two empty strings would also satisfy the comparison above, so the tag is checked to hold
    // something.
    EXPECT_FALSE(rectangle->graphicTagString().empty());
    EXPECT_EQ(entry["VLDTagIconImage"]["Class"].stringValue(), VLDImage::kClassName);
}

TEST(Copy, TwoPlainGraphicsWriteTheRecordAndPromiseTiffAndPdf) {
    PasteFixture f;
    const Ref<LayerShape> a = f.addShape(makeRect(10, 10, 20, 20));
    const Ref<LayerShape> b = f.addShape(makeRect(60, 10, 20, 20));
    f.view->selectGraphics({a, b});
    CopyCommands(*f.view).copy();
    const std::vector<std::string> expected{std::string(kCopyPasteboardType),
                                            std::string(platform::kPasteboardTypePDF),
                                            std::string(platform::kPasteboardTypeTIFF)};
    EXPECT_EQ(typesOn(*f.pasteboard), expected);
    // Two types are promised but the count is 1, since it counts pasteboards with promises
    // outstanding and not the types on them.
    EXPECT_EQ(f.view->pasteboardPromises().pendingPasteboardCount(), 1u);
}

TEST(Copy, ThePicturesFollowTheUsersCopyOrderAndIncludes) {
    PasteFixture f;
    const Ref<LayerShape> shape = f.addShape(makeRect(10, 10, 20, 20));
    f.view->selectGraphic(shape);
    VLDCopyPastePref& preferences = *f.settings.preferences;
    // Lower numbers come first, so 1 for TIFF and 4 for PDF turn round the order that the test
    // above gets without these settings. Rich text sits between them at 2 but adds no type for
    // this plain shape, and the program's own record stays in front whatever the numbers are.
    preferences.tiffCopeePasteSpec()->setOrderCopy(1);
    preferences.pdfCopeePasteSpec()->setOrderCopy(4);
    preferences.richTextCopeePasteSpec()->setOrderCopy(2);
    CopyCommands(*f.view).copy();
    EXPECT_EQ(typesOn(*f.pasteboard), (std::vector<std::string>{std::string(kCopyPasteboardType),
                                                                std::string(platform::kPasteboardTypeTIFF),
                                                                std::string(platform::kPasteboardTypePDF)}));
    // Leaving a picture out removes its type altogether instead of moving it back. The second copy
    // shows that the settings are read at each copy and that a copy replaces what the last one
    // wrote.
    preferences.tiffCopeePasteSpec()->setIncludeCopy(false);
    CopyCommands(*f.view).copy();
    EXPECT_EQ(typesOn(*f.pasteboard), (std::vector<std::string>{std::string(kCopyPasteboardType),
                                                                std::string(platform::kPasteboardTypePDF)}));
}

TEST(Copy, EmptySelectionChangesNothing) {
    PasteFixture f;
    f.pasteboard->setString("kept", platform::kPasteboardTypeString);
    // The change count is compared as well as the string: a copy that cleared the pasteboard and
    // put the same text back would pass the string check alone.
    const int before = f.pasteboard->changeCount();
    CopyCommands(*f.view).copy();
    EXPECT_EQ(f.pasteboard->changeCount(), before);
    EXPECT_EQ(f.pasteboard->stringForType(platform::kPasteboardTypeString), "kept");
}

// The two scales are not held to the same threshold: 1.0005 in m22 still counts as identity and
// writes nothing, while the same 0.0005 in m11 is enough to write the transform.
TEST(Copy, TransformTypeFollowsTheIdentityThresholds) {
    PasteFixture f;
    struct Case {
        const char* name;
        double m11, m22;
        bool written;
    };
    const Case cases[] = {{"identity", 1, 1, false},
                          {"m22 off by 0.0005", 1, 1.0005, false},
                          {"m11 off by 0.0005", 1.0005, 1, true}};
    for (const Case& c : cases) {
        const Ref<TransformShape> shape = platform::make<TransformShape>();
        shape->shape = makeRect(0, 0, 10, 10);
        shape->setGraphicTransform(VLDAffineTrans(
            platform::AffineTransform(platform::AffineTransformStruct{c.m11, 0, 0, c.m22, 0, 0})));
        f.document->addGraphic(shape);
        // Shapes from earlier cases stay in the document. Only the current one may be selected, or
        // the copy would cover several graphics and the result would not belong to this case.
        f.view->clearSelection();
        f.view->selectGraphic(shape);
        CopyCommands(*f.view).copy();
        EXPECT_EQ(offers(*f.pasteboard, kTransformPasteboardType), c.written) << c.name;
    }
}

TEST(Copy, ContainedTextIsAppendedAndHalfCopiedLinksDropped) {
    PasteFixture f;
    const Ref<LayerShape> shape = f.addShape(makeRect(0, 0, 50, 50));
    const Ref<FakeTextArea> text = fakeTextArea("text", "inside");
    f.document->addGraphic(text);
    f.view->linkIDSForGraphic(*shape, *text);
    ASSERT_EQ(shape->textContained(), text.get());
    // Only the shape is passed in. The text is found through the link made above and put at the
    // end, so the selection's own order is not disturbed.
    const Graphics expanded = f.view->pasteboardPromises().expandToIncludeContainedText({shape});
    ASSERT_EQ(expanded.size(), 2u);
    EXPECT_EQ(expanded[1].get(), text.get()) << "the unselected text goes after the selection";

    const Ref<FakeTextArea> other = fakeTextArea("other", "linked");
    const Ref<FakeTextLink> link = platform::make<FakeTextLink>();
    link->first = text.get();
    link->second = other.get();
    // A link counts as copied only if the graphics at both its ends are in the list. Here other is
    // missing, so the link is dropped and text alone remains. The text does not bring its
    // containing shape along either, or the size would be 2.
    EXPECT_EQ(f.view->pasteboardPromises().expandToIncludeContainedText({text, link}).size(), 1u)
        << "one end copied";
    EXPECT_EQ(f.view->pasteboardPromises().expandToIncludeContainedText({text, other, link}).size(), 3u)
        << "both ends copied";
    // Both texts are in the list, yet a link with an empty end is dropped all the same, which
    // leaves the two texts.
    link->first = nullptr;
    EXPECT_EQ(f.view->pasteboardPromises().expandToIncludeContainedText({text, other, link}).size(), 2u)
        << "spot 0 glued to none";
}

TEST(Copy, PromisesRenderOnRequestAndAtCloseOutliveTheView) {
    for (const bool flushed : {false, true}) {
        // Declared outside the inner block so that this reference keeps the pasteboard alive after
        // the fixture and its view are destroyed. The drawn bounds are kept here for the same
        // reason.
        Ref<platform::Pasteboard> pasteboard;
        platform::Rect drawn;
        {
            PasteFixture f;
            pasteboard = f.pasteboard;
            const Ref<LayerShape> shape = f.addShape(makeRect(10, 10, 30, 20));
            f.view->selectGraphic(shape);
            CopyCommands(*f.view).copy();
            drawn = f.document->graphicBounds().visibleBoundsForGraphics({shape});
            // Renders what is still promised while the view and its graphics exist. Without this
            // call the later request must come back empty, and must not reach for the view that
            // has gone.
            if (flushed)
                f.view->pasteboardPromises().providePasteboardPendingData();
        }
        // The view is gone: only what was rendered before remains.
        const std::optional<std::vector<std::uint8_t>> tiff =
            pasteboard->dataForType(platform::kPasteboardTypeTIFF);
        EXPECT_EQ(tiff.has_value(), flushed) << (flushed ? "rendered at close" : "never rendered");
        if (tiff) {
            const Ref<platform::Image> image = platform::Image::imageWithData(tiff->data(), tiff->size());
            ASSERT_TRUE(image);
            // The picture is as large as the visible bounds rounded up to whole pixels: a width of
            // 30.5 points, say, would give 31 pixels, so the edge is not cut off.
            EXPECT_EQ(image->size().width, std::ceil(drawn.size.width)) << "one pixel per point at 72 dpi";
            EXPECT_EQ(image->size().height, std::ceil(drawn.size.height));
        }
    }
}

TEST(Copy, PromisedPdfRendersWhenAskedFor) {
    PasteFixture f;
    const Ref<LayerShape> shape = f.addShape(makeRect(10, 10, 30, 20));
    f.view->selectGraphic(shape);
    CopyCommands(*f.view).copy();
    const std::optional<std::vector<std::uint8_t>> pdf =
        f.pasteboard->dataForType(platform::kPasteboardTypePDF);
    ASSERT_TRUE(pdf.has_value());
    EXPECT_TRUE(std::string(pdf->begin(), pdf->begin() + 5) == "%PDF-");
}

// ---- Paste

TEST(Paste, TheProgramsGraphicsWinOverPdfAndOnePasteIsOneUndoStep) {
    PasteFixture f;
    const Ref<LayerShape> a = f.addShape(makeRect(10, 10, 20, 20));
    const Ref<LayerShape> b = f.addShape(makeRect(60, 10, 20, 20));
    f.view->selectGraphics({a, b});
    CopyCommands(*f.view).copy();
    ASSERT_TRUE(offers(*f.pasteboard, platform::kPasteboardTypePDF));
    // Drops the steps recorded while the shapes were added, so the one undo below can only take
    // back the paste.
    f.document->undoManager()->removeAllActions();
    f.paste();
    // Two originals and two pasted copies. The pasteboard offers a PDF as well, so four graphics
    // show that the program's own record was the one read.
    ASSERT_EQ(f.layer().layerGraphics().size(), 4u);
    EXPECT_EQ(f.view->selectedGraphics().size(), 2u) << "the pasted graphics are selected";
    EXPECT_NE(f.view->selectedGraphics()[0]->graphicTag(), a->graphicTag()) << "new tags";
    // The name ends in a space here, unlike the one for a pasted path further down, and the
    // comparison is exact.
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste ");
    f.document->undoManager()->undo();
    EXPECT_EQ(f.layer().layerGraphics().size(), 2u) << "one undo takes the whole paste back";
}

TEST(Paste, AfterAClickTheGraphicsCentreOnIt) {
    PasteFixture f;
    const Ref<LayerShape> a = f.addShape(makeRect(10, 10, 20, 20));
    const Ref<LayerShape> b = f.addShape(makeRect(60, 10, 20, 20));
    f.view->selectGraphics({a, b});
    CopyCommands(*f.view).copy();
    f.view->setLastFocusClickPoint({250, 120});
    f.view->setLastFocusClickValid(true);
    f.paste();
    const Graphics pasted = f.view->selectedGraphics();
    // The bounds are those of both graphics together. The originals span 10 to 80 across and 10 to
    // 30 down, with their centre at (45, 20), so the pair moves by (205, 100) to be centred on the
    // click and neither graphic is centred on it alone.
    const platform::Rect bounds = f.document->graphicBounds().hiddenBoundsForGraphics(pasted, false);
    expectPoint({bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2},
                {250, 120}, "centre of the pasted graphics");

    // Scrolled out of view, the click is forgotten and the graphics keep their cascade place.
    f.view->setLastFocusClickPoint({5000, 5000});
    f.view->setLastFocusClickValid(true);
    f.paste();
    EXPECT_FALSE(f.view->lastFocusClickValid());
}

TEST(Paste, NothingVisibleLandsInTheMiddleOfTheWindow) {
    PasteFixture f;
    const Ref<LayerShape> shape = f.addShape(makeRect(10, 10, 20, 20));
    f.view->selectGraphic(shape);
    CopyCommands(*f.view).copy();
    // Makes the view report nothing visible, so neither the stored place nor a click decides and
    // the middle of the screen is used.
    f.zoom.clipView = false;
    f.paste();
    const Graphics pasted = f.view->selectedGraphics();
    ASSERT_EQ(pasted.size(), 1u);
    expectPoint(ViewSelectionDrag::gridReferencePoint(*pasted.front()), f.zoom.screenCenter, "screen centre");
}

TEST(Paste, SevenGraphicsPostEachNotificationOnce) {
    PasteFixture f;
    const Graphics shapes = f.addShapesInRow(7);
    f.view->selectGraphics(shapes);
    CopyCommands(*f.view).copy();
    // Clearing a selection tells of its own change; the paste's own posts are counted.
    f.view->clearSelection();
    // The log starts after the selection is cleared and before the paste, so it holds only the
    // paste's own notifications. Seven graphics must give one change and one selection change, not
    // seven of each.
    NotificationLog log(f.view.get());
    f.paste();
    EXPECT_EQ(std::count(log.names.begin(), log.names.end(), "GraphicDidChange"), 1);
    EXPECT_EQ(log.selectionChanges, 1);
    EXPECT_FALSE(f.window->anyHoldOffSync()) << "the hold-off level is popped";
}

// A paste of more graphics than are checked one by one: every graphic in the drawing holds a tag of its
// own after the paste, its undo and its redo; a redo counts the drawing as it is then (a graphic the
// layer took in directly while the paste was undone holds a pasted graphic's tag, which comes back fresh);
// no count outlives a step, and no step leaves the panels held off.
TEST(Paste, ManyGraphicsGetTagsOfTheirOwnAtThePasteItsUndoAndItsRedo) {
    PasteFixture f;
    Graphics shapes;
    // Two rows of ten, 30 apart and 20 wide, so no two shapes touch: number 13 stands at (10 + 30
    // * 3, 10 + 30 * 1) = (100, 40).
    for (int i = 0; i < 20; ++i)
        shapes.push_back(f.addShape(makeRect(10 + 30 * (i % 10), 10 + 30 * (i / 10), 20, 20)));
    f.view->selectGraphics(shapes);
    CopyCommands(*f.view).copy();
    f.document->undoManager()->removeAllActions();
    // Sorting brings equal tags next to each other, so one pass over neighbours finds any
    // duplicate. The panels' hold-off is checked at the same moments.
    const auto tagsAreOwn = [&f](const std::string& when) {
        std::vector<std::uint32_t> tags;
        for (const Ref<VLDGraphic>& graphic : f.layer().layerGraphics())
            tags.push_back(graphic->graphicTag());
        std::sort(tags.begin(), tags.end());
        EXPECT_EQ(std::adjacent_find(tags.begin(), tags.end()), tags.end()) << when;
        EXPECT_FALSE(f.window->anyHoldOffSync()) << when;
    };
    f.paste();
    ASSERT_EQ(f.layer().layerGraphics().size(), 40u);
    tagsAreOwn("pasted");
    // The Ref keeps the pasted graphic alive while it is out of the layer after the undo. Its tag
    // is noted now so that it can be given to another graphic and compared after the redo.
    const Ref<VLDGraphic> pasted = f.layer().layerGraphics().back();
    const std::uint32_t pastedTag = pasted->graphicTag();
    f.document->undoManager()->undo();
    ASSERT_EQ(f.layer().layerGraphics().size(), 20u);
    tagsAreOwn("undone");
    const Ref<LayerShape> stranger = layerShape(makeRect(0, 300, 5, 5), "stranger");
    stranger->setGraphicTag(pastedTag);
    // Added through the layer and not the document, so no undo step is recorded and the redo stays
    // available. The stranger now holds the tag that the pasted graphic would come back with.
    f.layer().addGraphic(stranger);
    f.document->undoManager()->redo();
    // 20 originals, the stranger and 20 pasted graphics.
    ASSERT_EQ(f.layer().layerGraphics().size(), 41u);
    tagsAreOwn("redone");
    EXPECT_NE(pasted->graphicTag(), pastedTag);
    const Ref<LayerShape> late = layerShape(makeRect(0, 400, 5, 5), "late");
    // Far above the tags in use, so it clashes with nothing. The question below must then be
    // answered from the drawing as it stands: a count kept from the redo would not know this late
    // graphic and would call the tag unique.
    late->setGraphicTag(pastedTag + 100000);
    f.layer().addGraphic(late);
    EXPECT_FALSE(f.document->isUniqueTag(pastedTag + 100000, nullptr));
}

TEST(Paste, NewTagsKeepReferencesAmongThePastedAndDropOutsideOnes) {
    PasteFixture f;
    const Ref<LayerShape> holder = layerShape(makeRect(0, 0, 10, 10), "holder");
    const Ref<LayerShape> inside = layerShape(makeRect(20, 0, 10, 10), "inside");
    const Ref<LayerShape> outside = layerShape(makeRect(40, 0, 10, 10), "outside");
    holder->registerConnectionFromGraphic(*inside);
    holder->registerConnectionFromGraphic(*outside);
    // Gives new tags directly, without a pasteboard. The reference to inside must follow it to its
    // new tag, as both are in the list; outside is not in the list, so the reference to it goes,
    // although that graphic still exists.
    PasteCommands(*f.view).newPasteIDsWithArray({holder, inside});
    EXPECT_EQ(holder->connectedGraphicTagStrings(), std::vector<std::string>{inside->graphicTagString()});
    EXPECT_NE(inside->graphicTagString(), "inside");

    const Ref<LayerShape> alone = layerShape(makeRect(0, 0, 10, 10), "alone");
    alone->registerConnectionFromGraphic(*outside);
    PasteCommands(*f.view).newPasteIDsWithArray({alone});
    EXPECT_TRUE(alone->connectedGraphicTagStrings().empty()) << "a connector pasted without its ends";
}

TEST(Paste, NothingPasteableBeeps) {
    PasteFixture f;
    // The beep count is shared by the whole program, so it is reset before the paste that must
    // beep exactly once.
    platform::Sound::resetBeepCount();
    f.paste();
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_FALSE(PasteCommands::canPaste(*f.view));
    f.pasteboard->setString("text", platform::kPasteboardTypeString);
    // Plain text is enough for a paste to be possible, even without a record of the program's own.
    EXPECT_TRUE(PasteCommands::canPaste(*f.view));
}

TEST(Paste, CutCopiesAndDeletesAsOneStep) {
    PasteFixture f;
    const Ref<LayerShape> shape = f.addShape(makeRect(10, 10, 20, 20));
    f.view->selectGraphic(shape);
    // The copy and the delete run inside one step, and its name must be that of the cut and not of
    // the delete.
    f.step([&f] { CopyCommands(*f.view).cut(); });
    EXPECT_TRUE(f.layer().layerGraphics().empty());
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Cut");
    EXPECT_TRUE(PasteCommands::canPaste(*f.view));
    // The original is gone by now, so this graphic can only come from the record that the cut left
    // on the pasteboard.
    f.paste();
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
}

// Copy, paste, cut and delete of a large selection are long work, each under its own title, telling how
// far it is: a copy lists the graphics in its first half, a paste reads them back in its first 60 % and
// puts them in after, a cut's copy is its first 90 %; the bar never goes back.
TEST(Paste, CopyPasteCutAndDeleteTellHowFarTheyAre) {
    PasteFixture f;
    const Graphics shapes = f.addShapesInRow(4);
    f.view->selectGraphics(shapes);
    struct Case {
        std::string title;
        std::function<void()> command;
        std::vector<double> shares;
    };
    // Each share is told as a graphic is begun, so none reaches 1. With four graphics a copy gives
    // i/4 * 0.5 and a delete i/4. A paste reads at i/4 * 0.6 and puts in at 0.6 + i/4 * 0.4. A cut
    // scales the copy by 0.9, so 0.125 becomes 0.1125, and its delete gives 0.9 + i/4 * 0.1. The
    // cases must keep this order: the paste needs the copy's record, and the delete takes what the
    // paste left selected.
    const Case cases[] = {
        {"Copying the graphics…", [&f] { CopyCommands(*f.view).copy(); }, {0, 0.125, 0.25, 0.375}},
        {"Pasting the graphics…",
         [&f] { PasteCommands(*f.view).paste(); },
         {0, 0.15, 0.3, 0.45, 0.6, 0.7, 0.8, 0.9}},
        {"Deleting the graphics…", [&f] { DeleteCommands(*f.view).deleteSelection(); }, {0, 0.25, 0.5, 0.75}},
        {"Cutting the graphics…",
         [&f, &shapes] {
             // The delete before this removed the selected copies, so the originals have to be
             // selected again for the cut.
             f.view->selectGraphics(shapes);
             CopyCommands(*f.view).cut();
         },
         {0, 0.1125, 0.225, 0.3375, 0.9, 0.925, 0.95, 0.975}},
    };
    for (const Case& c : cases) {
        // A new recording for each case, so its log holds one title and one end and nothing from
        // the command before.
        const WorkProgressRecording progress;
        f.step(c.command);
        EXPECT_EQ(progress.log, (std::vector<std::string>{c.title, "ended"}));
        ASSERT_EQ(progress.shares.size(), c.shares.size()) << c.title;
        for (std::size_t i = 0; i < c.shares.size(); ++i)
            EXPECT_NEAR(progress.shares[i], c.shares[i], 1e-12) << c.title << " share " << i;
    }
    EXPECT_TRUE(f.layer().layerGraphics().empty()) << "the paste deleted, the originals cut";
}

// ---- Library placement

namespace {

class FakeArrangeTools : public CanvasArrangeTools {
public:
    // The object installs itself for the whole program and takes itself out when destroyed, so no
    // pointer to it is left after the test. The destructor installs null and not an earlier
    // object, so two of these must not overlap.
    FakeArrangeTools() { installCanvasArrangeTools(this); }
    ~FakeArrangeTools() override { installCanvasArrangeTools(nullptr); }
    // Only notes the tag, so the test can tell which tool was asked for and how often without
    // arranging anything.
    void arrageToolActionWithTag(std::int64_t tag, VLDDocumentView&) override { tags.push_back(tag); }
    std::vector<std::int64_t> tags;
};

} // namespace

TEST(LibraryPlacement, ArrangeToolElementsRunTheirToolAndAddNothing) {
    PasteFixture f;
    FakeArrangeTools tools;
    // The library's own reader of its elements.
    struct LibraryReader final : LibraryElementHooks {
        std::optional<std::int64_t> arrangeToolTag(const platform::PlistValue& list,
                                                   VLDArchiveStore* store) const override {
            return VLDLibArrangeToolElement::arrangeButtonTagOfPropertyList(list, store);
        }
    } reader;
    // The hooks are installed by address and reader is a local, so they must be taken out again
    // before the test ends. The last part does this when it tries the placement without a reader.
    installLibraryElementHooks(&reader);
    // The tag is stored as the string "12" and has to reach the tool as the number 12.
    const platform::PlistValue element = platform::PlistValue::dictionary(
        {{"ClassElement", platform::PlistValue::string("VLDLibArrangeToolElement")},
         {"ButtonTag", platform::PlistValue::string("12")}});
    f.step([&] {
        PasteCommands(*f.view).addGraphicsWithArrayOfPropertyLists(
            platform::PlistValue::dictionary({{"VLDActionTool", element}}));
    });
    EXPECT_EQ(tools.tags, std::vector<std::int64_t>{12});
    EXPECT_TRUE(f.layer().layerGraphics().empty());

    // Another kind of element, or none that can be read, does nothing.
    for (const char* className : {"VLDLibCreateToolElement", "NoSuchElement"})
        PasteCommands(*f.view).addGraphicsWithArrayOfPropertyLists(platform::PlistValue::dictionary(
            {{"VLDActionTool", platform::PlistValue::dictionary(
                                   {{"ClassElement", platform::PlistValue::string(className)}})}}));
    // Still the one tag from the first call: neither an element of another class nor an unknown
    // class has run a tool.
    EXPECT_EQ(tools.tags.size(), 1u);
    EXPECT_TRUE(f.layer().layerGraphics().empty());

    // Without the library's reader no element is read, and none runs a tool.
    installLibraryElementHooks(nullptr);
    PasteCommands(*f.view).addGraphicsWithArrayOfPropertyLists(
        platform::PlistValue::dictionary({{"VLDActionTool", element}}));
    EXPECT_EQ(tools.tags.size(), 1u);
    EXPECT_TRUE(f.layer().layerGraphics().empty());
}

TEST(LibraryPlacement, GraphicsLandOnTheClickWithNewTagsAsOnePaste) {
    PasteFixture f;
    // The shape is never added to the document and only serves to make the dictionary, so the
    // layer holds just the placed graphic afterwards.
    const Ref<LayerShape> shape = layerShape(makeRect(10, 10, 20, 20), "source");
    const platform::PlistValue dictionary = f.document->pasteData().dictionaryForGraphics({shape}, false);
    f.view->setLastFocusClickPoint({250, 120});
    f.view->setLastFocusClickValid(true);
    f.step([&] { PasteCommands(*f.view).addGraphicsWithArrayOfPropertyLists(dictionary); });
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    const Ref<VLDGraphic> placed = f.layer().layerGraphics().front();
    EXPECT_NE(placed->graphicTagString(), "source");
    expectPoint(ViewSelectionDrag::gridReferencePoint(*placed), {250, 120}, "on the click");
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste ");
    f.document->undoManager()->undo();
    EXPECT_TRUE(f.layer().layerGraphics().empty());
}

TEST(LibraryPlacement, AGraphicUsedOverItsOriginalLandsInTheVisibleCentreAndCascades) {
    PasteFixture f;
    // The element was added from this very drawing: its stored place is the original's, in view.
    const Ref<LayerShape> original = f.addShape(makeRect(10, 10, 20, 20));
    const platform::PlistValue dictionary = f.document->pasteData().dictionaryForGraphics({original}, false);
    // With no valid click the place has to be chosen from what is visible. The stored place is in
    // view but is already taken by the original, so it must not be used.
    f.view->setLastFocusClickValid(false);
    f.step([&] { PasteCommands(*f.view).addGraphicsWithArrayOfPropertyLists(dictionary); });
    ASSERT_EQ(f.layer().layerGraphics().size(), 2u);
    const Ref<VLDGraphic> first = f.layer().layerGraphics().back();
    expectPoint(ViewSelectionDrag::gridReferencePoint(*first), f.zoom.screenCenter, "in the visible centre");
    // Used again, the next copy steps aside from the first instead of covering it.
    f.step([&] { PasteCommands(*f.view).addGraphicsWithArrayOfPropertyLists(dictionary); });
    ASSERT_EQ(f.layer().layerGraphics().size(), 3u);
    const platform::Point second = f.lastOrigin();
    // Only the difference is checked, not the size of the step: the second copy must cover neither
    // the first copy nor the original.
    EXPECT_FALSE(second == f.originOf(*first)) << "the second copy lies on the first";
    EXPECT_FALSE(second == f.originOf(*original)) << "the second copy lies on the original";
}

TEST(Paste, ASinglePathRecordBecomesAPathWithItsCornerOnTheClick) {
    PasteFixture f;
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->bezCreateWithRect(makeRect(50, 50, 80, 40));
    const std::optional<platform::PlistData> record =
        f.document->pasteData().NSBezierDataForGraphics({rectangle});
    ASSERT_TRUE(record);
    f.pasteboard->clearContents();
    f.pasteboard->setData(*record, kBezierPathPasteboardType);
    // A path is placed by its corner and not by its centre, so the rectangle's origin moves from
    // (50, 50) to exactly (200, 100) while its width stays 80.
    f.view->setLastFocusClickPoint({200, 100});
    f.paste();
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    const auto* path = dynamic_cast<const VLDBezier*>(f.layer().layerGraphics().front().get());
    ASSERT_NE(path, nullptr);
    expectPoint(path->hiddenBounds().origin, {200, 100}, "the path's corner");
    EXPECT_NEAR(path->hiddenBounds().size.width, 80, 1e-6);
    // The record carries a path without a style of its own in play here: the new graphic is
    // outlined and not filled.
    EXPECT_TRUE(path->graphicStyle()->drawsLine());
    EXPECT_FALSE(path->graphicStyle()->drawsFill());
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste");

    f.pasteboard->clearContents();
    // Three bytes do not make a readable record. The type is offered all the same, so the paste
    // gets as far as reading it and must then leave the drawing with the one path from before.
    f.pasteboard->setData({1, 2, 3}, kBezierPathPasteboardType);
    f.paste();
    EXPECT_EQ(f.layer().layerGraphics().size(), 1u) << "an unreadable record adds nothing";
}

// A plan of mated walls copied and pasted: each pasted wall, moved by the paste's offset, mates among those
// pasted before it. Pasted into the top layer its walls look for mates in one index that files each copy
// as it comes in; under an empty layer, which the walls look among too, each walks the drawing. The two
// give every pasted wall the same spec.
TEST(Paste, WallsPastedMateAmongThoseBeforeThemWhereverTheirLayerStands) {
    registerGraphicClasses();
    const auto pastedSpecs = [](bool layerAbove) {
        PasteFixture f;
        if (layerAbove)
            f.document->insertLayer(namedLayer("Above", VLDLayer::kLayerStateOn), 1);
        // Selection has to reach across the layers, so that the run with a second layer differs
        // from the other only in where the walls look for mates.
        f.document->setLayerSelect(kLayerSelectSelectAll);
        std::vector<Ref<VLDWallLine>> walls;
        for (int room = 0; room < 6; ++room) {
            // The rooms are 50 wide and start 60 apart, so a gap of 10 keeps the walls of one room
            // from sharing a corner with the next. Room 2, for example, runs from 120 to 170.
            const double x = 60.0 * room;
            const Point corners[] = {{x, 0}, {x + 50, 0}, {x + 50, 40}, {x, 40}};
            for (int side = 0; side < 4; ++side) {
                // The remainder closes the room: side 3 goes from corner 3 back to corner 0. Each
                // wall therefore begins where the one before it ends.
                walls.push_back(straightWall(corners[side], corners[(side + 1) % 4]));
                f.document->addGraphic(walls.back());
            }
        }
        // Runs only after all the walls are in the document, so that each can find its neighbours
        // on both sides and not just those added earlier.
        for (const Ref<VLDWallLine>& wall : walls)
            wall->establishConnections();
        f.view->selectGraphics(Graphics(walls.begin(), walls.end()));
        CopyCommands(*f.view).copy();
        f.paste();
        std::vector<VLDWallSpec::Settings> specs;
        // The layer holds the originals and the pasted walls. The originals are left out by
        // identity, as their specs could equal those of their copies. The rest keep the layer's
        // order, which the comparison of the two runs depends on.
        for (const Ref<VLDGraphic>& graphic : f.layer().layerGraphics())
            if (std::none_of(walls.begin(), walls.end(), [&graphic](const Ref<VLDWallLine>& wall) {
                    return wall.get() == graphic.get();
                }))
                specs.push_back(dynamic_cast<const VLDWallLine&>(*graphic).wallSpec()->settings());
        // Six rooms of four walls give 24. This also guards the test for mated walls below, which
        // would pass on an empty list.
        EXPECT_EQ(specs.size(), walls.size());
        return specs;
    };
    const std::vector<VLDWallSpec::Settings> onTop = pastedSpecs(false);
    EXPECT_TRUE(std::all_of(onTop.begin(), onTop.end(), [](const VLDWallSpec::Settings& spec) {
        return spec.startMated || spec.endMated;
    })) << "each pasted wall mates with its neighbours";
    // The two lists are compared wall by wall in paste order, so every setting of each spec must
    // agree and not just the mated ends.
    EXPECT_TRUE(onTop == pastedSpecs(true));
}
