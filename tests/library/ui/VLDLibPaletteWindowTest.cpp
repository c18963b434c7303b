/*
 * Drives the library palette window through its own widgets and checks what reaches the library
 * behind it. The fixture fills a library with three named squares, puts a palette over it and
 * opens the window on that palette. A test then acts on the table, the preview pane or the buttons
 * and reads the names back from the library, not from the screen. Mouse and drop events are built
 * by hand and sent straight to the receiving widget, in the order a window system would deliver
 * them.
 */
#include "library/ui/VLDLibPaletteWindow.h"

#include "foundation/ui/QtApplicationEnvironment.h"
#include "preferences/AppHooksFakes.h"

#include "library/FrontDrawingViewHooks.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibElement.h"
#include "library/VLDLibNameGraphicView.h"
#include "library/VLDLibNameIconButton.h"
#include "library/VLDLibNameView.h"
#include "library/VLDLibPalette.h"
#include "library/ui/VLDLibDeleteWarningSheet.h"
#include "library/ui/VLDLibNamePage.h"
#include "platform/qt/ViewHost.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"

#include "TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using platform::Ref;

namespace {

Ref<VLDLibElement> windowSquare(const std::string& name) {
    Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    graphic->setBezPath(platform::BezierPath::pathWithRect(platform::makeRect(0, 0, 10, 10)));
    return VLDLibGraphicElement::withGraphic(graphic, name, nullptr);
}

// The members are built in the order they are declared, which matters here: the palette is
// initialised from the library, and the constructor body needs both before it can make the window.
class LibraryWindow : public ::testing::Test {
protected:
    // Runs once, before the first fixture is constructed, so the shape classes are known by the
    // time the squares are made.
    static void SetUpTestSuite() { registerShapeGraphicClasses(); }

    LibraryWindow() {
        library->setPresentationLib(VLDLib::kPresentationName);
        library->setPaletteFrameLib(platform::makeRect(100, 100, 260, 420));
        for (const char* name : {"Door", "Window", "Stair"})
            library->libCollectionElement().addLibElement(windowSquare(name));
        window = new VLDLibPaletteWindow(palette, [] {}, [] {});
        window->show();
        // Handles the events that showing the window has queued, so that a test starts with the
        // window laid out.
        QApplication::processEvents();
    }
    // The window is deleted in the destructor's body, before the members go, so it never outlives
    // the palette, library and hooks it was made with.
    ~LibraryWindow() override { delete window; }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        library->libCollectionElement().loadElementNames(&found);
        return found;
    }

    FakeAppHooks hooks;
    Ref<VLDLib> library = platform::make<VLDLib>();
    Ref<VLDLibPalette> palette = platform::make<VLDLibPalette>(library);
    VLDLibPaletteWindow* window = nullptr;
};

} // namespace

TEST_F(LibraryWindow, TheNamesShowInTheTableBelowThePane) {
    QTableView& table = window->namePage().table();
    EXPECT_TRUE(table.isVisible());
    // Stops the test if the rows are missing, since the lines below address rows 1 and 2 directly.
    ASSERT_EQ(table.model()->rowCount(), 3);
    EXPECT_EQ(table.model()->index(1, 0).data().toString(), "Window");
    // A rename in place goes to the library.
    table.model()->setData(table.model()->index(1, 0), "Sash", Qt::EditRole);
    EXPECT_EQ(names(), (std::vector<std::string>{"Door", "Sash", "Stair"}));
    // Selecting a row makes it the pane's element.
    table.selectRow(2);
    EXPECT_EQ(palette->libNameView().focusElement()->nameElement(), "Stair");
    // A palette window, floating above the drawings like the tool palettes.
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The divider keeps the pane at least 100 high.
    QSplitter& split = window->namePage().splitter();
    EXPECT_GE(split.sizes().front(), 100);
}

TEST_F(LibraryWindow, ADoubleClickOnANamePlacesTheElementAndStartsNoRename) {
    // Each look at the front drawing counted; there is none, so nothing is placed.
    struct NoDrawing final : FrontDrawingViewHooks {
        VLDDocumentView* frontDrawingView() const override {
            ++looks;
            return nullptr;
        }
        // Mutable because the hook that counts is a const method.
        mutable int looks = 0;
    } noDrawing;
    int& looks = noDrawing.looks;
    // The hook object is a local, so it has to be uninstalled at the end of the test, before it
    // goes out of scope.
    installFrontDrawingViewHooks(&noDrawing);
    QTableView& table = window->namePage().table();
    table.selectRow(1);
    QApplication::processEvents();
    // The row's rectangle is in the viewport's coordinates, which is why the events go to the
    // viewport and not to the table.
    const QPoint row = table.visualRect(table.model()->index(1, 0)).center();
    // Selecting the row may already have looked at the front drawing, so the count starts again
    // just before the double click.
    looks = 0;
    // As the window system sends a double click: press, release, double click, release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // A release reports no button still held, while a press and a double click report the left
        // one.
        QMouseEvent event(type, row, table.viewport()->mapToGlobal(row), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table.viewport(), &event);
    }
    QApplication::processEvents();
    EXPECT_GT(looks, 0) << "Use did not run";
    // An in-place editor would be a line edit inside the viewport. One that exists but is hidden
    // does not count as a rename.
    const QList<QLineEdit*> editors = table.viewport()->findChildren<QLineEdit*>();
    EXPECT_TRUE(std::none_of(editors.begin(), editors.end(), [](QLineEdit* e) { return !e->isHidden(); }))
        << "a rename began";
    EXPECT_EQ(names(), (std::vector<std::string>{"Door", "Window", "Stair"}));
    installFrontDrawingViewHooks(nullptr);
}

TEST_F(LibraryWindow, APictureDroppedOnTheIconButtonShowsInIt) {
    TempFolder folder("library-window-icon");
    const std::filesystem::path png = folder.path() / "icon.png";
    {
        const Ref<platform::BitmapImageRep> bitmap =
            platform::BitmapImageRep::create(8, 8, 8, 4, true, false, "NSDeviceRGBColorSpace");
        const std::vector<unsigned char> bytes = bitmap->representationUsingType(platform::BitmapFileType::png);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is dropped. The picture's content does not matter, only that it can be
        // read.
        std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    }
    VLDLibNameGraphicView& pane = palette->libNameView().nameGraphicView();
    platform::qt::ViewHost* host = &window->namePage().previewHost();
    const platform::Rect button = pane.iconButtonLibNameGraphicView().frame();
    const QPointF at(platform::midX(button), platform::midY(button));
    // The events hold only a pointer to the mime data, so it is declared ahead of both and
    // outlives them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(png.string()))});
    // As a drag arrives: it enters the pane, then drops on the button.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host, &drop);
    // The drop has to reach the focused element itself; the button's picture is checked only after
    // that.
    ASSERT_TRUE(palette->libNameView().focusElement()->iconLibElement());
    // Paints at once instead of queuing an update, so the button is looked at after the pane has
    // been drawn.
    host->repaint();
    EXPECT_TRUE(pane.iconButtonLibNameGraphicView().image());
}

TEST_F(LibraryWindow, RemoveAsksUntilTheBoxForTodayIsTicked) {
    VLDLibDeleteWarningSheet& sheet = window->deleteWarningSheet();
    // Row 0 is Door, the element the first removal takes.
    palette->libNameView().selectLibElement(0);
    window->removeElementButton().click();
    ASSERT_TRUE(sheet.isVisible());
    sheet.todayBox().setChecked(true);
    // Ticking the box is recorded through the hooks at once, before the sheet is accepted.
    EXPECT_TRUE(hooks.nextWarnDate);
    sheet.accept();
    palette->okDeleteWarnLibDeleteAction();
    EXPECT_EQ(names(), (std::vector<std::string>{"Window", "Stair"}));
    // The second click shows no sheet and removes straight away. Window goes, so the selection had
    // passed to the next element after Door was removed.
    window->removeElementButton().click();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(names(), std::vector<std::string>{"Stair"});
}
