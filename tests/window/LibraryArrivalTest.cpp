/*
 * Sends library elements into a drawing window and checks what arrives there. An element is a
 * property list with a graphics list: an ordinary graphic is added to the drawing, while one that
 * merely carries a shadow or colour hands that value to the selected graphics. The tests enter by
 * the paste commands, the library palette, the library's menu items or the pasteboard, and look at
 * the layer, the selection and the undo stack afterwards. Commands run inside step, so that a
 * single undo can be expected to take back the whole arrival. Hooks hold plain pointers to the
 * test's objects and are cleared again at the end.
 */
#include "window/WindowFixture.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/commands/PasteSpecialCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/VLDLayer.h"
#include "foundation/VLDColorModification.h"
#include "images/VLDPDFImage.h"
#include "library/FrontDrawingViewHooks.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibElementView.h"
#include "library/VLDLibPalette.h"
#include "panels/VLDTransferPanels.h"
#include "shapes/VLDBezier.h"
#include "window/VLDWindowTransferDrawing.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/PdfImageRep.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/UndoManager.h"
#include "platform/WindowNotifications.h"

namespace {

using platform::PlistValue;
using platform::Ref;

// A drawing in its window that library elements arrive in, with the attribute hand-over installed.
class LibraryArrival : public WindowFixture {
protected:
    // Runs once, before the first test of the suite. Graphics are rebuilt here from property
    // lists, so their classes have to be known by then.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 800, 600));
        controller->setViews();
        // Without this the undo manager would open groups of its own, and step could not mark
        // where one command begins and ends.
        document->undoManager()->setGroupsByEvent(false);
        installTransferPanels(handOver.get());
    }
    void TearDown() override {
        // The hook holds a plain pointer to handOver, which is released with the fixture after
        // TearDown, so the hook is cleared first.
        installTransferPanels(nullptr);
        WindowFixture::TearDown();
    }
    VLDDocumentView& view() { return *controller->documentView(); }
    // Counts the active layer only.
    std::size_t graphicCount() { return document->activeLayer()->layerGraphics().size(); }
    // Runs a command as one undo step, as the event loop groups it.
    template <typename Command> void step(Command command) {
        document->undoManager()->beginUndoGrouping();
        command();
        document->undoManager()->endUndoGrouping();
    }
    Ref<VLDBezier> addSquare(double x, double y) {
        Ref<VLDBezier> square = platform::make<VLDBezier>();
        square->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(x, y, 40, 40)));
        // The square is added as a step of its own, so it stays below a later command on the undo
        // stack and survives the undo of that command.
        step([&] { document->addGraphic(square); });
        return square;
    }

    // A path placed as drawn, centred on the screen, in the format given, not wrapped.
    static Ref<VLDBezier> transferredPath(const Ref<platform::BezierPath>& path, std::int32_t format) {
        Ref<VLDBezier> graphic = platform::make<VLDBezier>();
        graphic->setBezPath(path);
        Ref<VLDTransfer> transfer = VLDTransfer::defaultGraphicTransfer();
        // settings is a local copy; its changes reach the transfer through setSettings below.
        VLDTransfer::Settings settings = transfer->settings();
        settings.sizeTransfer = kTransferSizeAsDrawn;
        settings.interactionTransfer = kTransferInteractionEdit;
        settings.formatTransfer = format;
        transfer->setSettings(settings);
        graphic->setVLDTransfer(transfer);
        return graphic;
    }

    // Owns the object that SetUp installs as a plain pointer, so it must stay alive until
    // TearDown.
    Ref<VLDTransferPanels> handOver = platform::make<VLDTransferPanels>();
};

TEST_F(LibraryArrival, AnAttributeElementHandsItsValueToTheSelectionAsOneStep) {
    const Ref<VLDBezier> first = addSquare(100, 100);
    const Ref<VLDBezier> second = addSquare(200, 100);
    // Kept so that the state after the undo can be compared with the state before the hand-over.
    const Ref<const VLDShadow> before = first->graphicShadow();
    view().selectGraphic(first);
    // The second call adds to the selection, so both squares receive the shadow.
    view().selectGraphic(second);
    Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(true);
    shadow->setShadowDrop(7);
    // The shadow travels on a holder graphic inside a graphics list, the same shape as an element
    // that brings a real graphic.
    const PlistValue element =
        VLDLibGraphicElement::shadowGraphicsListDictWithShadow(*VLDShadow::withShadow(*shadow));

    step([&] { PasteCommands(view()).addGraphicsWithArrayOfPropertyLists(element); });
    EXPECT_EQ(graphicCount(), 2u) << "the holder graphic is not added";
    for (const Ref<VLDBezier>& square : {first, second}) {
        ASSERT_TRUE(square->graphicShadow());
        EXPECT_TRUE(square->graphicShadow()->shadowOn());
        EXPECT_DOUBLE_EQ(square->graphicShadow()->shadowDrop(), 7);
    }
    EXPECT_EQ(document->undoManager()->undoActionName(), "Transfer, Shadow");
    // One undo takes back the whole hand-over; the first square is the one compared. The steps
    // that added the squares are still on the stack.
    document->undoManager()->undo();
    EXPECT_EQ(first->graphicShadow(), before);
    EXPECT_EQ(document->undoManager()->undoActionName(), "");
}

TEST_F(LibraryArrival, AGraphicWithTransferSettingsIsPlacedByThemNotAtTheClick) {
    const Ref<VLDBezier> graphic = transferredPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 30, 20)), kTransferFormatNative);
    const Ref<VLDTransfer>& transfer = graphic->vldTransfer();
    const PlistValue element = PlistValue::dictionary(
        {{"GraphicsList", PlistValue::array({graphic->propertyListRepresentation()})}});
    // A valid click near the corner, which would attract an ordinary paste. The transfer settings
    // have to win over it.
    view().setLastFocusClickPoint({20, 20});
    view().setLastFocusClickValid(true);

    step([&] { PasteCommands(view()).addGraphicsWithArrayOfPropertyLists(element); });
    // ASSERT rather than EXPECT, because front() on an empty list is undefined.
    ASSERT_EQ(graphicCount(), 1u);
    const Ref<VLDGraphic> placed = document->activeLayer()->layerGraphics().front();
    // Centred in what the window shows of the drawing, whatever the last click.
    VLDWindowTransferDrawing drawing(*controller);
    // The expected place comes from the same transfer settings, applied to this window, so the
    // test does not depend on the window's size.
    const platform::Rect screen = VLDTransferApplication(*transfer, drawing).screenReferenceTransfer();
    const platform::Rect bounds = placed->hiddenBounds();
    EXPECT_NEAR(bounds.origin.x + bounds.size.width / 2, screen.origin.x + screen.size.width / 2, 1e-6);
    EXPECT_NEAR(bounds.origin.y + bounds.size.height / 2, screen.origin.y + screen.size.height / 2, 1e-6);
    // The width of the rectangle drawn above, so the graphic is placed without scaling.
    EXPECT_NEAR(bounds.size.width, 30, 1e-6);
    // The name ends in a space, which the comparison includes.
    EXPECT_EQ(document->undoManager()->undoActionName(), "Paste ");
    document->undoManager()->undo();
    EXPECT_EQ(graphicCount(), 0u);
}

TEST_F(LibraryArrival, AGraphicWithATransferFormatArrivesAsThatKindOfImage) {
    struct Case {
        std::int32_t format;
        std::string_view className;
    };
    // The PDF format has to produce the PDF image class and TIF the plain image class, so the
    // class name tells which conversion ran.
    const Case cases[] = {{kTransferFormatPDF, VLDPDFImage::kClassName},
                          {kTransferFormatTIF, VLDImage::kClassName}};
    // A black triangle standing on its point, inside the drawing (a PDF conversion of a graphic beyond
    // its edge is sized to the drawing), so that a picture upside down shows.
    const Ref<platform::BezierPath> triangle = platform::BezierPath::path();
    // With y running downwards, the edge from (10, 10) to (40, 10) is the top and (25, 30) is the
    // point.
    triangle->moveTo({10, 10});
    triangle->lineTo({40, 10});
    triangle->lineTo({25, 30});
    triangle->closePath();
    // At y 12 the triangle spans x from 11.5 to 38.5, so this point is covered. Turned upside down
    // it would lie level with the narrow end and be clear.
    const platform::Point inside{14, 12};
    // At y 28 the triangle spans only 23.5 to 26.5, so this point is clear. Upside down it would
    // be covered, so a flipped picture fails both checks.
    const platform::Point outside{12, 28};
    for (const Case& c : cases) {
        // A fresh copy of the path for each format, so that the two graphics do not share one.
        const Ref<VLDBezier> graphic = transferredPath(triangle->copy(), c.format);
        Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
        // Fill without line, so the painted area is the triangle itself and no stroke widens it.
        style->setDrawsLine(false);
        style->setDrawsFill(true);
        style->setFillColor(platform::Color::calibratedRGB(0, 0, 0));
        graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        const Ref<VLDTransfer>& transfer = graphic->vldTransfer();
        // The colour travels with it.
        VLDTransfer::Settings settings = transfer->settings();
        settings.colorAndStyleScopeTransfer = true;
        transfer->setSettings(settings);
        // Taken after the style is set, so it measures the graphic as the element carries it. It
        // also serves as the origin when sample points are mapped below.
        const platform::Rect native = graphic->visibleBounds();
        const PlistValue element = PlistValue::dictionary(
            {{"GraphicsList", PlistValue::array({graphic->propertyListRepresentation()})}});

        step([&] { PasteCommands(view()).addGraphicsWithArrayOfPropertyLists(element); });
        ASSERT_EQ(graphicCount(), 1u) << c.className;
        const Ref<VLDGraphic> placed = document->activeLayer()->layerGraphics().front();
        EXPECT_EQ(placed->className(), c.className);
        // Centred where the native graphic would have been, and as large as it shows.
        VLDWindowTransferDrawing drawing(*controller);
        const platform::Rect screen = VLDTransferApplication(*transfer, drawing).screenReferenceTransfer();
        const platform::Rect bounds = placed->hiddenBounds();
        // The centre may be off by up to one unit, while the size below must match almost exactly.
        EXPECT_NEAR(bounds.origin.x + bounds.size.width / 2, screen.origin.x + screen.size.width / 2, 1)
            << c.className;
        EXPECT_NEAR(bounds.origin.y + bounds.size.height / 2, screen.origin.y + screen.size.height / 2, 1)
            << c.className;
        EXPECT_NEAR(bounds.size.width, native.size.width, 1e-6) << c.className;
        EXPECT_NEAR(bounds.size.height, native.size.height, 1e-6) << c.className;
        // Runs for the PDF case alone; for the plain image the cast gives null.
        if (const auto* pdf = dynamic_cast<const VLDPDFImage*>(placed.get())) {
            ASSERT_TRUE(pdf->pdfImageRep());
            EXPECT_EQ(pdf->pdfImageRep()->pageCount(), 1u);
            EXPECT_NEAR(pdf->pdfBounds().size.width, bounds.size.width, 1e-6);
        }
        // Upright: the triangle's wide top is dark and the corner beside its point is not.
        const int side = static_cast<int>(platform::maxX(bounds) + 10);
        const Ref<platform::BitmapImageRep> bitmap = platform::BitmapImageRep::create(
            side, static_cast<int>(platform::maxY(bounds) + 10), 8, 4, true, false, platform::kDeviceRGBColorSpace);
        {
            // The inner block ends the context's life, and the flush before that puts the drawing
            // into the bitmap, before pixels are read.
            const Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);
            placed->drawWithRect(*context, bounds, VLDColorModification::noColorMod());
            context->flushGraphics();
        }
        // Maps a point of the original triangle to the placed image by its offset from the corner.
        // With a native origin of (10, 10), the point (14, 12) is read 4 right of and 2 below the
        // image's corner. Alpha is enough here: nothing but the triangle is painted.
        const auto alphaAt = [&](platform::Point p) {
            const platform::Point at{p.x - native.origin.x + bounds.origin.x, p.y - native.origin.y + bounds.origin.y};
            return bitmap->colorAt(static_cast<int>(at.x), static_cast<int>(at.y))->alphaComponent();
        };
        // A threshold of one half leaves room for softened edges and resampling.
        EXPECT_GT(alphaAt(inside), 0.5) << c.className;
        EXPECT_LT(alphaAt(outside), 0.5) << c.className;
        // The newly placed image becomes the whole selection.
        ASSERT_EQ(view().selectedGraphics().size(), 1u) << c.className;
        EXPECT_EQ(view().selectedGraphics().front(), placed) << c.className;
        // Also clears the layer for the next format, whose count of one and front() depend on an
        // empty layer.
        document->undoManager()->undo();
        EXPECT_EQ(graphicCount(), 0u) << c.className;
    }
}

// The front drawing's view as a test chooses it.
struct FrontView final : FrontDrawingViewHooks {
    VLDDocumentView* frontDrawingView() const override { return shown; }
    VLDDocumentView* shown = nullptr;
};

TEST_F(LibraryArrival, ThePaletteAddsTheSelectionAndPlacesItsElementsInTheFrontDrawing) {
    FrontView front;
    front.shown = &view();
    // The hook points at a local object, hence the reset at the end of the test.
    installFrontDrawingViewHooks(&front);
    const Ref<VLDLib> library = platform::make<VLDLib>();
    // Shown as the element grid, which the value is pasted into below.
    library->setPresentationLib(VLDLib::kPresentationElement);
    const Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(library);
    const Ref<VLDBezier> square = addSquare(100, 100);
    square->setNameGraphic("Desk");
    // The square exists but is not selected, so there is nothing to add yet.
    palette->syncPalette();
    EXPECT_FALSE(palette->addButtonEnabled());
    view().selectGraphic(square);
    palette->syncPalette();
    EXPECT_TRUE(palette->addButtonEnabled());
    EXPECT_TRUE(palette->useButtonEnabled());

    // Only the drawing that is main counts; the buttons follow it as it gains and loses that state.
    front.shown = nullptr;
    // syncPalette is not called here: the palette has to update its buttons from the notification.
    // The front view is changed beforehand, because the palette asks for it while handling the
    // message.
    platform::NotificationCenter::defaultCenter().postNotificationName(platform::kWindowDidResignMainNotification,
                                                                       nullptr);
    EXPECT_FALSE(palette->useButtonEnabled());
    front.shown = &view();
    platform::NotificationCenter::defaultCenter().postNotificationName(platform::kWindowDidBecomeMainNotification,
                                                                       nullptr);
    EXPECT_TRUE(palette->useButtonEnabled());

    palette->addLibElementButtonAction(false);
    ASSERT_EQ(library->libCollectionElement().count(), 1u);
    // The new element takes its name from the graphic.
    EXPECT_EQ(*library->libCollectionElement().libElementAtIndex(0)->nameElement(), "Desk");
    // Cleared so that the selection counted below can come only from placing the element.
    view().clearSelection();
    step([&] { palette->useLibElementButtonAction(); });
    ASSERT_EQ(graphicCount(), 2u);
    // The copy has a tag of its own; with the same one, original and copy could not be told apart.
    EXPECT_NE(document->activeLayer()->layerGraphics().back()->graphicTagString(),
              square->graphicTagString());
    EXPECT_NE(document->activeLayer()->layerGraphics().back()->hiddenBounds(), square->hiddenBounds())
        << "the copy hides on its original";
    EXPECT_EQ(view().selectedGraphics().size(), 1u);

    // An element that only hands a value over needs a selection to hand it to.
    Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    const PlistValue wrapped =
        VLDLibGraphicElement::shadowGraphicsListDictWithShadow(*VLDShadow::withShadow(*shadow));
    // The grid takes the list of graphics, not the dictionary around it. The shadow element is
    // then the one to use, which the disabled button below depends on: the square's element could
    // be used without a selection.
    palette->libElementView().pasteGraphicsWithArrayOfPropertyLists(
        *wrapped["GraphicsList"].asArray(), {}, VLDLibPresentationView::kNotFound, nullptr);
    // Placing the copy had selected it, which would have given the shadow a target.
    view().clearSelection();
    palette->syncPalette();
    EXPECT_FALSE(palette->useButtonEnabled());
    installFrontDrawingViewHooks(nullptr);
}

TEST_F(LibraryArrival, MenuItemsOfALibraryPlaceItsGraphicsAndHandItsValuesOver) {
    FrontView front;
    front.shown = &view();
    installFrontDrawingViewHooks(&front);
    const Ref<VLDLib> library = platform::make<VLDLib>();
    Ref<VLDBezier> door = platform::make<VLDBezier>();
    door->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 30, 60)));
    VLDLibCollectionElement& elements = library->libCollectionElement();
    // Menu items go by position in the collection: the door is 0, the red holder 1 and the arrange
    // element 2.
    elements.addLibElement(VLDLibGraphicElement::withGraphic(door, "Door", nullptr));
    const PlistValue red =
        VLDLibGraphicElement::colorGraphicsListDictWithColor(*platform::Color::calibratedRGB(1, 0, 0));
    // Rebuilds the holder graphic from the colour's list, since a library element is made from a
    // graphic.
    const Ref<VLDGraphic> holder =
        VLDGraphic::graphicWithPropertyListRepresentation(red["GraphicsList"].at(0), nullptr);
    ASSERT_TRUE(holder);
    elements.addLibElement(VLDLibGraphicElement::withGraphic(holder, "Red", nullptr));
    elements.addLibElement(VLDLibArrangeToolElement::initWithArrangeToolDictionary(
        PlistValue::dictionary({{"ToolTag", PlistValue::integer(3)}})));

    EXPECT_TRUE(library->validateLibMenuItem(0));
    EXPECT_FALSE(library->validateLibMenuItem(1)) << "an attribute element needs a selection";
    // Three elements use the positions 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(library->validateLibMenuItem(3)) << "no such element";
    step([&] { library->libMenuMainHit(0); });
    ASSERT_EQ(graphicCount(), 1u);
    const Ref<VLDGraphic> placed = document->activeLayer()->layerGraphics().front();
    EXPECT_EQ(placed->nameGraphic(), "Door");

    // Makes the door the one target for the colour, whatever placing it left selected.
    view().clearSelection();
    view().selectGraphic(placed);
    EXPECT_TRUE(library->validateLibMenuItem(1));
    step([&] { library->libMenuMainHit(1); });
    EXPECT_EQ(graphicCount(), 1u) << "the holder is not added";
    // Checked before the next line calls through the pointer.
    ASSERT_TRUE(placed->graphicStyle()->fillColor());
    EXPECT_TRUE(placed->graphicStyle()->fillColor()->isEqual(*platform::Color::calibratedRGB(1, 0, 0)));
    // The door is still selected and the drawing still in front, so the unchanged count is due to
    // the kind of element.
    step([&] { library->libMenuMainHit(2); });
    EXPECT_EQ(graphicCount(), 1u) << "an arrange element's item does nothing";
    installFrontDrawingViewHooks(nullptr);
}

} // namespace

// A copied annotation pasted through the annotate panel reaches every selected path in one step.
TEST_F(LibraryArrival, APastedAnnotationReachesTheSelectedPathsAsOneStep) {
    const Ref<VLDBezier> first = addSquare(100, 100);
    const Ref<VLDBezier> second = addSquare(200, 100);
    // Both squares start with an annotation of their own, so the paste replaces text that is
    // already there.
    for (const Ref<VLDBezier>& square : {first, second})
        square->setAnnotation(VLDAnnotation::initDefaultDefault());
    view().selectGraphic(first);
    view().selectGraphic(second);
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(platform::make<platform::AttributedString>(std::string_view("Door")));
    platform::PlistData data;
    // The pasteboard carries bytes, so the annotation goes through the same binary property list
    // form that a copy would leave.
    ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        annotation->propertyListRepresentation(), platform::PropertyListFormat::binary, &data, nullptr));
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    // The general pasteboard is shared, so old contents are removed; otherwise the paste could
    // find another type there.
    pasteboard->clearContents();
    pasteboard->setData(data, kAnnotationPasteboardType);

    step([&] { PasteSpecialCommands(view()).pasteSpecialAnnotation(); });
    for (const Ref<VLDBezier>& square : {first, second}) {
        ASSERT_TRUE(square->graphicAnnotation());
        EXPECT_EQ(square->annotation()->annotateText()->utf8String(), "Door");
    }
    // A single undo has to restore both squares, which shows that the paste did not make one step
    // per path.
    document->undoManager()->undo();
    for (const Ref<VLDBezier>& square : {first, second})
        EXPECT_NE(square->annotation()->annotateText()->utf8String(), "Door");
    // Leaves nothing behind for a later test that reads the shared pasteboard.
    pasteboard->clearContents();
}
