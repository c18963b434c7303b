/*
 * Runs a document window with its toolbar, context strip, rulers, scroll bars and details drawer,
 * and checks that widgets and model stay in step in both directions. The fixture obtains the
 * controller through fake hooks while the document makes its window, then shows a content widget
 * for it in a main window. Tests change the model and look at the widgets, or find a widget by
 * object name, imitate a user's edit and look at the graphic and the undo name. Part of the
 * drawer's update is deferred, so several tests flush the panel sync and run the event loop before
 * they check.
 */
#include "platform/qt/QtTestApplication.h"

#include "annotations/VLDConnector.h"
#include "canvas/VLDDocumentView.h"
#include "document/DocumentFakes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "images/VLDImage.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDSpiral.h"
#include "shapes/VLDSpiralControl.h"
#include "shapes/VLDStellate.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsGroupTab.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDScrollView.h"
#include "window/VLDTouchBar.h"
#include "window/ui/VLDContextStripFace.h"
#include "window/ui/VLDDocumentWindowWidget.h"
#include "window/ui/VLDGDetailsDrawerFace.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Image.h"
#include "platform/UndoManager.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/ViewHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

namespace {

class WindowAppHooks : public FakeDocumentAppHooks {
public:
    // Runs inside the document's makeWindowControllers. Keeping the reference gives the fixture
    // the concrete controller, not just the window interface it is returned as.
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        lastController = platform::make<VLDDocumentWindowController>(document);
        return lastController;
    }
    platform::Ref<VLDDocumentWindowController> lastController;
};

class DocumentWindowWidget : public ::testing::Test {
protected:
    // The page settings, with rulers switched on, are in place before the controllers are made, so
    // the window starts out with its rulers. The toolbar is left as a new window has it, which the
    // toolbar test relies on.
    void SetUp() override {
        testApplication();
        document = platform::make<VLDDocument>();
        platform::Ref<VLDPagesSpec> pages = platform::make<VLDPagesSpec>();
        pages->setDisplayRulers(true);
        document->setPagesSpec(pages);
        document->makeWindowControllers();
        controller = services.lastController;
        window = std::make_unique<QMainWindow>();
        content = new VLDDocumentWindowWidget(controller, platform::makeRect(40, 40, 700, 500));
        window->setCentralWidget(content);
        content->adoptModelFrame();
        window->show();
        QApplication::processEvents();
    }

    void TearDown() override {
        // Widgets are destroyed before the document and controller they show. The hooks' own
        // references are dropped last, since services is still alive at this point.
        window = nullptr;
        document = nullptr;
        controller = nullptr;
        services.lastController = nullptr;
        services.hungControllers.clear();
    }

    WindowAppHooks services;
    platform::Ref<VLDDocument> document;
    platform::Ref<VLDDocumentWindowController> controller;
    std::unique_ptr<QMainWindow> window;
    // Owned by window once it is the central widget; not to be used after window is reset.
    VLDDocumentWindowWidget* content = nullptr;
};

TEST_F(DocumentWindowWidget, ShowsTheDrawingWithRulersAndScrollBars) {
    VLDDocumentWindow& model = *controller->window();
    EXPECT_EQ(content->width(), 700) << "the window takes the model's frame";
    EXPECT_EQ(content->height(), 500);
    EXPECT_EQ(model.frame().size.width, content->width());
    EXPECT_EQ(model.frame().size.height, content->height());
    EXPECT_TRUE(controller->isRulerOn());
    VLDScrollView& scrollView = *controller->graphicScrollView();
    const platform::Rect clip = scrollView.contentView().frame();
    // The clip view starts where the rulers end: its left edge is the vertical ruler's width, its
    // top the horizontal ruler's height.
    EXPECT_EQ(clip.origin.x, controller->graphicRuler()->rulerStyle().widthVerticalRuler());
    EXPECT_EQ(clip.origin.y, controller->graphicRuler()->rulerStyle().heightHorizontalRuler());

    // The window's own scroll bars; the layers table inside the drawer has its own.
    const QList<QScrollBar*> bars = content->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(bars.size(), 2);
    for (const QScrollBar* bar : bars) {
        EXPECT_TRUE(bar->isVisible());
        // Position plus size is the first pixel beyond the bar, so equality with the content's
        // size means the bar touches the edge with no gap.
        if (bar->orientation() == Qt::Vertical)
            EXPECT_EQ(bar->x() + bar->width(), content->width()) << "along the right edge";
        else
            EXPECT_EQ(bar->y() + bar->height(), content->height()) << "along the bottom edge";
    }

    const QImage shot = window->grab().toImage();
    if (const char* path = std::getenv("VELONMAR_WINDOW_SHOT"))
        shot.save(QString::fromUtf8(path));
    // The picture covers the whole main window, toolbars included, so positions inside the content
    // have to be shifted by where the content lies in it.
    const QPoint origin = content->mapTo(window.get(), QPoint(0, 0));
    // Both samples share one column, 40 pixels into the clip view: one 3 pixels below the
    // content's top, inside the ruler, the other 100 pixels down, in the drawing.
    const QColor ruler = shot.pixelColor(origin + QPoint(static_cast<int>(clip.origin.x) + 40, 3));
    const QColor drawing = shot.pixelColor(origin + QPoint(static_cast<int>(clip.origin.x) + 40, 100));
    EXPECT_NE(ruler, drawing) << "the ruler is drawn above the drawing";
}

TEST_F(DocumentWindowWidget, ResizingTheWindowLaysTheDrawingOutAgain) {
    const double before = controller->graphicScrollView()->contentView().frame().size.width;
    // The rulers keep their thickness, so all 100 added pixels must go to the clip view.
    window->resize(window->width() + 100, window->height());
    QApplication::processEvents();
    EXPECT_EQ(controller->window()->frame().size.width, content->width());
    EXPECT_EQ(controller->graphicScrollView()->contentView().frame().size.width, before + 100);
}

TEST_F(DocumentWindowWidget, ScrollBarsScrollTheClipView) {
    // At 400 percent the drawing is larger than the window, which gives the scroll bar a range to
    // move in.
    document->setStoredZoomPercent(400);
    controller->setDocumentViewZoom();
    controller->setDocumentViewCenter();
    QScrollBar* vertical = nullptr;
    for (QScrollBar* bar : content->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical)
            vertical = bar;
    ASSERT_NE(vertical, nullptr);
    EXPECT_GT(vertical->maximum(), vertical->minimum());
    // The bar's value is the clip view's origin in the same units. It is set relative to the
    // minimum because the range need not begin at 0: with a minimum of -50 the origin would be
    // -40.
    vertical->setValue(vertical->minimum() + 10);
    EXPECT_EQ(controller->graphicScrollView()->contentView().bounds().origin.y, vertical->minimum() + 10);
}

} // namespace

TEST_F(DocumentWindowWidget, TheToolbarShowsItsItemsAboveTheContentWhileTheModelSaysSo) {
    auto* toolbar = window->findChild<QToolBar*>("DocumentToolbar");
    ASSERT_NE(toolbar, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(toolbar->isVisible()) << "a new window shows its default items";
    int shown = 0;
    // Item buttons carry their item identifier as object name. The ending keeps out other tool
    // buttons, such as the one Qt adds for items that do not fit.
    for (QToolButton* button : toolbar->findChildren<QToolButton*>())
        if (button->objectName().endsWith("Identifier"))
            ++shown;
    EXPECT_EQ(shown, 18);
    auto* layers = toolbar->findChild<QToolButton*>("LayersToolbarIdentifier");
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->toolTip(), "Open or close Layers Drawer.");
    EXPECT_EQ(layers->text(), "Layers");

    // The toolbar hides itself when its list is empty, although the model has not been told to
    // hide it.
    controller->toolbar()->setItemIdentifiers({});
    QApplication::processEvents();
    EXPECT_FALSE(toolbar->isVisible()) << "no items, no room taken";
    controller->toolbar()->setItemIdentifiers({"VLDZoomMenuToolbarItemIdentifier"});
    QApplication::processEvents();
    EXPECT_TRUE(toolbar->isVisible());
    auto* zoom = toolbar->findChild<QToolButton*>("VLDZoomMenuToolbarItemIdentifier");
    ASSERT_NE(zoom, nullptr);
    // The item's text is the current zoom, not a fixed label.
    EXPECT_EQ(zoom->text(), "Z:100%");
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // QRect::bottom() is the last row inside the rectangle: a toolbar 50 high at the top ends at
    // 49, and content starting at 50 passes.
    EXPECT_LE(toolbar->geometry().bottom(), content->geometry().top());
    controller->setToolbarVisible(false);
    QApplication::processEvents();
    EXPECT_FALSE(toolbar->isVisible());
    // No events are run before the check, so showing the toolbar must take effect at once.
    controller->setToolbarVisible(true);
    EXPECT_TRUE(toolbar->isVisible());
}

TEST_F(DocumentWindowWidget, AStoredFrameThatNoLongerFitsIsMovedAndShrunkOntoTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        platform::Rect frame;
    };
    // Frames in screen coordinates, y upward from the screen's bottom.
    const Case cases[] = {
        {"its top above the screen", platform::makeRect(100, area.height() - 200, 500, 400)},
        {"off the left and below the bottom", platform::makeRect(-300, -250, 500, 400)},
        {"from a larger screen", platform::makeRect(-40, -40, area.width() + 400, area.height() + 300)},
    };
    for (const Case& c : cases) {
        controller->window()->setFrame(c.frame, true);
        QApplication::processEvents();
        // frameGeometry includes the title bar and borders, so the decorations must fit on the
        // screen too, not just the content.
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << c.what << ": the window lies at " << window->frameGeometry().x() << ", "
            << window->frameGeometry().y() << " size " << window->frameGeometry().width() << " x "
            << window->frameGeometry().height();
        // The correction has to flow back to the model; otherwise it would keep the frame that was
        // asked for and not the one on screen.
        EXPECT_EQ(controller->window()->frame(), content->frameOnScreen())
            << c.what << ": the drawing keeps the frame its window has";
    }
}

TEST_F(DocumentWindowWidget, TheContextStripBelowTheToolbarFollowsTheSelection) {
    auto* strip = window->findChild<QToolBar*>("ContextStrip");
    ASSERT_NE(strip, nullptr);
    // The break puts the strip on a row of its own instead of beside the toolbar.
    EXPECT_EQ(window->toolBarBreak(strip), true);
    // With nothing selected the strip offers the items for the drawing as a whole. The property
    // tells which set is showing.
    EXPECT_EQ(strip->property("customizationIdentifier").toString(),
              QString::fromUtf8(touchbar::kDrawingCustomization.data()));
    EXPECT_NE(strip->findChild<QToolButton*>(QString::fromUtf8(touchbar::kPDFExport.data())), nullptr);
    EXPECT_NE(strip->findChild<QToolButton*>(QString::fromUtf8(touchbar::kFullScreenCursor.data())), nullptr);

    // One text area selected: its text colour, rotate, outline and fill; the face sees it on its next look.
    const platform::Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("Label", 120);
    document->addGraphic(text);
    controller->documentView()->selectGraphic(text);
    VLDContextStripFace* face = content->contextStripFace();
    ASSERT_NE(face, nullptr);
    // Makes the face look at the selection now instead of waiting for its own next update.
    face->rebuild();
    EXPECT_EQ(strip->property("customizationIdentifier").toString(),
              QString::fromUtf8(touchbar::kTextArea.data()));
    for (std::string_view identifier :
         {touchbar::kTextColor, touchbar::kRotate, touchbar::kDrawsLine, touchbar::kStrokeColor,
          touchbar::kLineWidth, touchbar::kDrawsFill, touchbar::kFillColor})
        EXPECT_NE(strip->findChild<QToolButton*>(QString::fromUtf8(identifier.data(), identifier.size())),
                  nullptr)
            << identifier;
}

namespace {

// Every label and value the details drawer shows is whole: a long length and a star's angle fit their
// fields, and the frame row's labels fit the drawer.
TEST_F(DocumentWindowWidget, TheDetailsDrawerShowsLabelsAndValuesWhole) {
    // Must come before the star is made, because defaultGraphicOfClassWithBounds is given the
    // class by name.
    registerGraphicClasses();
    const platform::Ref<VLDRectangle> far = platform::make<VLDRectangle>();
    // Five-digit coordinates and sizes give the fields long texts, which is what strains their
    // width.
    far->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(75125, 75125, 60125, 60125)));
    far->invalidateBounds();
    const platform::Ref<VLDStellate> star = platform::refCast<VLDStellate>(
        VLDStellate::defaultGraphicOfClassWithBounds("VLDStar", platform::makeRect(100, 100, 80, 80)));
    ASSERT_TRUE(star);
    // 30 degrees. The angle is a parameter of the shape, so bezCreate follows to build the path
    // from it.
    star->setStartAngleStellate(std::numbers::pi / 6);
    star->bezCreate();
    controller->openGDetailsDrawer();
    for (const platform::Ref<VLDGraphic>& graphic : {platform::Ref<VLDGraphic>(far), platform::Ref<VLDGraphic>(star)}) {
        SCOPED_TRACE(graphic->className().data());
        document->addGraphic(graphic);
        // On the second pass this drops the rectangle, so that the drawer shows the star alone.
        controller->documentView()->clearSelection();
        controller->documentView()->selectGraphic(graphic);
        // The drawer reads the new selection when the deferred syncs run, however quickly the events come.
        flushDeferredPanelSync();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        VLDGDetailsDrawerFace* face = content->detailsDrawerFace();
        ASSERT_TRUE(face && face->isVisible());
        int fields = 0;
        for (const QLineEdit* field : face->findChildren<QLineEdit*>()) {
            // isVisibleTo asks whether the field would show if the drawer does, which leaves out
            // fields on hidden pages. Empty fields are skipped because they cannot cut anything
            // off.
            if (!field->isVisibleTo(face) || field->text().isEmpty())
                continue;
            ++fields;
            // The text's width in the field's own font plus 4 pixels, since a line edit keeps some
            // room around its text.
            EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()) + 4)
                << field->objectName().toStdString() << " shows " << field->text().toStdString();
        }
        // Guards the loop above: if no field were visible, it would check nothing and pass.
        EXPECT_GT(fields, 3);
        for (const QLabel* label : face->findChildren<QLabel*>()) {
            if (label->isVisibleTo(face) && !label->text().isEmpty()) {
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << label->objectName().toStdString() << " shows " << label->text().toStdString();
            }
        }
        for (const QCheckBox* check : face->findChildren<QCheckBox*>()) {
            if (check->isVisibleTo(face)) {
                // The size hint covers the box and its spacing as well as the label, so it is the
                // width at which nothing is cut.
                EXPECT_GE(check->width(), check->sizeHint().width()) << check->text().toStdString();
            }
        }
    }
}

TEST_F(DocumentWindowWidget, TheDetailsDrawersRoundShapeTabsEditTheirShapes) {
    const platform::Ref<VLDSpiral> spiral =
        platform::refCast<VLDSpiral>(VLDSpiral::defaultGraphicWithBounds(platform::makeRect(100, 100, 200, 200)));
    document->addGraphic(spiral);
    controller->documentView()->selectGraphic(spiral);
    controller->openGDetailsDrawer();
    QApplication::processEvents();
    VLDGDetailsDrawerFace* face = content->detailsDrawerFace();
    auto* popup = face->findChild<QComboBox*>("SpiralParameterPopup");
    ASSERT_TRUE(popup && popup->isVisible());
    // The same name serves as the popup's entry here and as the key for reading the spiral's value
    // further down.
    const QString turns = QString::fromStdString(VLDSpiralControl::spiralControlSelectionName(
        VLDSpiralControl::kInsideTurns, true));
    // QComboBox emits textActivated for a user's choice, not when code sets the current entry, so
    // the signal is emitted by hand.
    Q_EMIT popup->textActivated(turns);
    QApplication::processEvents();
    EXPECT_EQ(popup->currentText(), turns) << "the chosen parameter stays shown";
    auto* value = face->findChild<QLineEdit*>("SpiralValueTextField");
    ASSERT_TRUE(value);
    value->setText("3");
    // setText clears the modified flag. Setting it again makes the entry look typed, and
    // editingFinished then stands for Return or leaving the field.
    value->setModified(true);
    Q_EMIT value->editingFinished();
    QApplication::processEvents();
    EXPECT_NEAR(spiral->valueWithParameter(turns.toStdString()), 3, 1e-9);
    // The field is rewritten from the model after the edit: 3 was entered, and it reads back with
    // three decimals.
    EXPECT_EQ(value->text().toStdString(), "3.000");
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Spiral Parameter");
}

TEST_F(DocumentWindowWidget, TheDetailsDrawerShowsTheSelectedTextAndItsControlsEditIt) {
    const platform::Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("cafe", 200);
    document->addGraphic(text);
    controller->documentView()->selectGraphic(text);
    controller->openGDetailsDrawer();
    QApplication::processEvents();
    VLDGDetailsDrawerFace* face = content->detailsDrawerFace();
    ASSERT_TRUE(face->isVisible());

    auto* tabs = face->findChild<QTabWidget*>("TextFontTabView");
    ASSERT_TRUE(tabs && tabs->isVisible());
    tabs->setCurrentIndex(VLDGDetailsDrawer::kCharTextTab);
    QApplication::processEvents();
    // Characters are counted from 1 here, so 4 is the e of cafe, code 0x65.
    face->findChild<QSpinBox*>("TextCharIndex")->setValue(4);
    QApplication::processEvents();
    auto* code = face->findChild<QLineEdit*>("TextCharCode");
    EXPECT_EQ(code->text().toStdString(), "0x0065");
    // Read as hexadecimal without needing a prefix. The character at the chosen index is replaced,
    // and the field shows the new code again with prefix and four digits.
    code->setText("e9");
    code->setModified(true);
    Q_EMIT code->editingFinished();
    QApplication::processEvents();
    EXPECT_EQ(text->vldContents()->string(), u"caf\u00E9");
    EXPECT_EQ(code->text().toStdString(), "0x00e9");

    // The style menu's items act on the inspected run.
    tabs->setCurrentIndex(VLDGDetailsDrawer::kFontTextTab);
    QApplication::processEvents();
    // Taken before the menu is used. This index counts from 0, unlike the drawer's character
    // field.
    const double size = text->vldContents()->attributesAtIndex(0).font()->pointSize();
    QAction* bigger = nullptr;
    // The menu item is found by its text; if no item matches, bigger stays null and the assertion
    // below stops the test before it is triggered.
    for (QAction* action : face->findChild<QToolButton*>("TextFontActionPopup")->menu()->actions())
        if (action->text() == "Bigger")
            bigger = action;
    ASSERT_TRUE(bigger && bigger->isEnabled());
    bigger->trigger();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(text->vldContents()->attributesAtIndex(0).font()->pointSize(), size + 1);
    // The stepper holds whole numbers, so a fractional size is cut before comparing: 13.5 points
    // would show as 13.
    EXPECT_EQ(face->findChild<QSpinBox*>("TextPointSizeStepper")->value(), static_cast<int>(size + 1))
        << "the face shows it";
}

TEST_F(DocumentWindowWidget, TheDetailsDrawersAngleFieldTurnsTheSelectedRotatedRectangle) {
    const platform::Ref<VLDRotatedRect> rect = platform::make<VLDRotatedRect>();
    rect->setCenterRotatedRect({200, 200});
    rect->setWidthRotatedRect(80);
    rect->setHeightRotatedRect(40);
    // The setters above give centre and sides; the path is then built from them, so this comes
    // last.
    rect->bezCreate();
    document->addGraphic(rect);
    controller->documentView()->selectGraphic(rect);
    controller->openGDetailsDrawer();
    QApplication::processEvents();
    VLDGDetailsDrawerFace* face = content->detailsDrawerFace();
    ASSERT_TRUE(face->isVisible());
    EXPECT_FALSE(face->findChild<QTabWidget*>("TextFontTabView")->isVisible()) << "no text tab";
    auto* field = face->findChild<QLineEdit*>("RotRectAngleTextField");
    ASSERT_TRUE(field && field->isVisible());
    EXPECT_EQ(field->text().toStdString(), "0.00 °") << "in the drawing's angle format";
    // Drops the step for adding the shape, so that canUndo at the end speaks for the angle change
    // alone.
    document->undoManager()->removeAllActions();

    // Typed degrees turn counter-clockwise on screen: the model's angle is 360 - 30 degrees.
    field->setText("30");
    field->setModified(true);
    Q_EMIT field->editingFinished();
    QApplication::processEvents();
    // 330 degrees is 11π/6, about 5.76. The model keeps the angle as a positive turn, so -π/6
    // would fail here although it points the same way.
    EXPECT_NEAR(rect->rotationRadians(), 11 * std::numbers::pi / 6, 1e-9);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Angle");
    EXPECT_EQ(field->text().toStdString(), "30.00 °");
    document->undoManager()->undo();
    // The drawer reads the graphic again when the deferred syncs run.
    flushDeferredPanelSync();
    QApplication::processEvents();
    EXPECT_NEAR(rect->rotationRadians(), 0, 1e-9);
    EXPECT_EQ(field->text().toStdString(), "0.00 °") << "the field follows the undo";
    EXPECT_FALSE(document->undoManager()->canUndo()) << "one step";
}

TEST_F(DocumentWindowWidget, TheDetailsDrawersGroupTabRestacksAMemberAndColoursTheEditModes) {
    const platform::Ref<VLDGroup> group = platform::make<VLDGroup>();
    for (int i = 0; i < 3; ++i) {
        const platform::Ref<VLDRectangle> member = platform::make<VLDRectangle>();
        // Three squares of side 20 in a row, at x 100, 130 and 160.
        member->bezCreateWithRect(platform::makeRect(100 + 30 * i, 100, 20, 20));
        group->groupAddGraphic(member);
    }
    // The group tab works on the member last touched; index 0 is the one at the back.
    group->setLastTickledMember(0);
    document->setGroupEdit(kGroupEditFixed);
    document->addGraphic(group);
    controller->documentView()->selectGraphic(group);
    controller->openGDetailsDrawer();
    QApplication::processEvents();
    VLDGDetailsDrawerFace* face = content->detailsDrawerFace();
    auto* toFront = face->findChild<QPushButton*>("GroupToFrontButton");
    auto* backward = face->findChild<QPushButton*>("GroupBackwardButton");
    ASSERT_TRUE(toFront && toFront->isVisible() && backward);
    EXPECT_FALSE(backward->isEnabled()) << "the first member has nothing behind it";
    document->undoManager()->removeAllActions();
    // The member itself is held, because its index is about to change: clicking To Front moves it
    // from 0 to 2.
    const platform::Ref<VLDGraphic> first = group->groupArray()[0];
    toFront->click();
    QApplication::processEvents();
    EXPECT_EQ(group->groupArray()[2], first);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Group Member Position");
    EXPECT_TRUE(backward->isEnabled()) << "the face follows the member to the front";
    // The field counts members from 1, so index 2 reads as 3.
    EXPECT_EQ(face->findChild<QLineEdit*>("GroupMemberTextField")->text().toStdString(), "3");

    // Below the drawing's Fixed level the modes read orange-red, from it on blue.
    auto* edit = face->findChild<QComboBox*>("GroupEditPopup");
    ASSERT_TRUE(edit);
    // The colours belong to the popup's entries and not to the widget, so they are read from its
    // item model.
    auto* items = qobject_cast<QStandardItemModel*>(edit->model());
    ASSERT_TRUE(items);
    const QColor overridden = platform::qt::qColor(*VLDGDetailsGroupTab::overriddenModeColor());
    const QColor own = platform::qt::qColor(*VLDGDetailsGroupTab::ownModeColor());
    ASSERT_EQ(edit->count(), 4);
    // Fixed is the third of the four entries. The two before it take the overridden colour; Fixed
    // itself and the one after it take their own.
    EXPECT_EQ(items->item(0)->foreground().color(), overridden);
    EXPECT_EQ(items->item(1)->foreground().color(), overridden);
    EXPECT_EQ(items->item(2)->foreground().color(), own);
    EXPECT_EQ(items->item(3)->foreground().color(), own);
}

} // namespace

TEST_F(DocumentWindowWidget, TheDetailsDrawersImageAndConnectorTabsEditTheirGraphics) {
    const platform::Ref<VLDImage> image = platform::make<VLDImage>();
    image->setImage(platform::Image::imageWithBitmapImageRep(
        platform::BitmapImageRep::create(40, 30, 8, 4, true, false, platform::kCalibratedRGBColorSpace)));
    document->addGraphic(image);
    controller->documentView()->selectGraphic(image);
    controller->openGDetailsDrawer();
    QApplication::processEvents();
    VLDGDetailsDrawerFace* face = content->detailsDrawerFace();
    auto* opacity = face->findChild<QLineEdit*>("ImageCompositionPercentTextField");
    ASSERT_TRUE(opacity && opacity->isVisible());
    EXPECT_TRUE(face->findChild<QTabWidget*>("ImageTabView")->isVisible());
    EXPECT_FALSE(face->findChild<QWidget*>("GIF")->isVisible()) << "a still picture";
    // Entered as percent and stored as a fraction, so 50 becomes 0.5.
    opacity->setText("50");
    opacity->setModified(true);
    Q_EMIT opacity->editingFinished();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(image->imageFraction(), 0.5);
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Image Composition Percent");

    const platform::Ref<VLDConnector> line = platform::make<VLDConnector>();
    const platform::Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({300, 300});
    path->lineTo({400, 300});
    line->setBezPath(path);
    document->addGraphic(line);
    // Takes the image out of the selection, so that the drawer changes over to the connector's
    // tab.
    controller->documentView()->clearSelection();
    controller->documentView()->selectGraphic(line);
    QApplication::processEvents();
    // The drawer takes in a new selection when the deferred sync runs; the events after it let the
    // widgets show and hide.
    flushDeferredPanelSync();
    QApplication::processEvents();
    // The image field is hidden but still exists, so the pointer found earlier can be asked again.
    EXPECT_FALSE(opacity->isVisible());
    auto* length = face->findChild<QLineEdit*>("ConnectorLengthTextField");
    ASSERT_TRUE(length && length->isVisible());
    EXPECT_TRUE(length->isEnabled()) << "both ends free";
    // Measured in the drawing's unit, where 0.5 is shorter than the 100 units drawn above, so the
    // end has to move towards the start.
    length->setText("0.5");
    length->setModified(true);
    Q_EMIT length->editingFinished();
    QApplication::processEvents();
    // Room for three points, as many as a curve element has. Element 1 is the line's end and fills
    // just the first.
    platform::Point points[3];
    line->bezPath()->elementAt(1, points);
    EXPECT_LT(points[0].x, 400) << "the free end moved in";
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Connector Length");
}
