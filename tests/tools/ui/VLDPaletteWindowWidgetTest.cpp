/*
 * Shows the tool palettes as real Qt widgets on a fake screen of 1440 by 900 and checks what the
 * user would see and touch. A test shows or loads a palette, casts its window to the widget class
 * and looks inside for the child it needs. Sizes and positions are compared with the palette's own
 * layout, so controller and widget have to agree. Mouse and help events are sent straight to the
 * child, which handles them before sendEvent returns, so no event loop has to run.
 */
#include "foundation/ui/QtApplicationEnvironment.h"
#include "platform/ScreenFakes.h"

#include "tools/VLDSelectionTools.h"
#include "tools/VLDToolButton.h"
#include "tools/VLDToolController.h"
#include "tools/VLDToolMatrix.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"
#include "tools/VLDZoomPanel.h"
#include "tools/ui/VLDPaletteTitleStrip.h"
#include "tools/ui/VLDPaletteWindowWidget.h"
#include "tools/ui/VLDToolPaletteWindows.h"

#include "platform/Screen.h"
#include "platform/qt/Dragging.h"
#include "platform/qt/ViewHost.h"

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

class PaletteWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        installFakeVisibleFrames(std::vector{platform::makeRect(0, 0, 1440, 900)});
        installFakeMainScreenVisibleFrame(platform::makeRect(0, 0, 1440, 900));
    }
    // The palettes go first, while the screen hooks are still installed. Left to the fixture's
    // destructor, they would be destroyed after the hooks had been removed.
    void TearDown() override {
        palettes.reset();
        platform::installVisibleFramesHooks(nullptr);
        platform::installMainScreenVisibleFrameHooks(nullptr);
    }
    // Built with the fixture object, so it exists before SetUp installs the fake screens; the
    // windows are loaded later, in the tests.
    std::unique_ptr<VLDToolPalettes> palettes = std::make_unique<VLDToolPalettes>();
};

TEST_F(PaletteWindowTest, TheMainPaletteShowsItsToolsWithArtwork) {
    showMainToolPalette();
    VLDToolPanel& panel = palettes->toolPanel();
    ASSERT_TRUE(panel.windowHasLoaded());
    EXPECT_TRUE(panel.isWindowVisible());
    auto* widget = dynamic_cast<VLDPaletteWindowWidget*>(panel.window());
    ASSERT_NE(widget, nullptr);
    const platform::Rect matrix = panel.paletteLayout().matrix;
    EXPECT_EQ(widget->width(), static_cast<int>(panel.window()->frame().size.width));
    // The palette draws its own title bar above the matrix, so the window manager's cannot elide its name.
    EXPECT_TRUE(widget->windowFlags() & Qt::FramelessWindowHint);
    // The matrix has the same margin below as above, hence twice its origin, and the title bar
    // adds its height on top.
    EXPECT_EQ(widget->height(), static_cast<int>(matrix.size.height + 2 * matrix.origin.y +
                                                 VLDToolController::kTitleBarHeight));
    for (const platform::Ref<VLDToolButton>& cell : panel.toolMatrix()->cells())
        EXPECT_TRUE(cell->image()) << cell->toolTip();

    // The view host holds the area under the title bar, so positions inside it do not include the
    // bar's height.
    auto* host = widget->findChild<platform::qt::ViewHost*>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->y(), static_cast<int>(VLDToolController::kTitleBarHeight));
    const QImage shot = host->grab().toImage();
    // The oval's cell differs from the arrow's: each cell shows its own drawing.
    const auto cellImage = [&](std::int32_t tool) {
        // A cell's frame is relative to the matrix, so the matrix origin is added to find the cell
        // in the host's picture.
        const platform::Rect cell = panel.toolMatrix()->cellFrameAtRow(VLDToolPanel::rowOfTool(tool),
                                                                       VLDToolPanel::columnOfTool(tool));
        return shot.copy(static_cast<int>(matrix.origin.x + cell.origin.x),
                         static_cast<int>(matrix.origin.y + cell.origin.y), static_cast<int>(cell.size.width),
                         static_cast<int>(cell.size.height));
    };
    EXPECT_NE(cellImage(12), cellImage(11));
}

TEST_F(PaletteWindowTest, ThePalettesOwnTitleBarMovesAndClosesIt) {
    showMainToolPalette();
    VLDToolPanel& panel = palettes->toolPanel();
    auto* widget = dynamic_cast<VLDPaletteWindowWidget*>(panel.window());
    ASSERT_NE(widget, nullptr);
    VLDPaletteTitleStrip* strip = nullptr;
    // The strip is picked out by its C++ type among the widget's direct children.
    for (QObject* child : widget->children())
        if (auto* found = dynamic_cast<VLDPaletteTitleStrip*>(child))
            strip = found;
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->geometry(), QRect(0, 0, widget->width(), static_cast<int>(VLDToolController::kTitleBarHeight)));

    // Sends one mouse event in the strip's own coordinates. The global position is worked out at
    // the moment of sending, so it takes in any move the window has already made. As Qt does, a
    // move names no button but lists those held, and a release names its button and no longer
    // lists it as held.
    const auto send = [strip](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(strip->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(strip, &event);
    };
    // Without a window manager to hand the move to, the strip follows the pointer itself.
    const QPoint before = widget->pos();
    // The grab point lies just right of the middle, away from the close box, so that the press
    // starts a move.
    const QPoint grab(strip->width() / 2 + 10, strip->height() / 2);
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grab + QPoint(30, 40), Qt::NoButton, Qt::LeftButton);
    // The window has already moved by (30, 40), so this release lies (60, 80) from the press on
    // the screen. The position expected below shows that the release itself moves nothing.
    send(QEvent::MouseButtonRelease, grab + QPoint(30, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(widget->pos(), before + QPoint(30, 40));

    const QPoint box = strip->closeBox().center();
    // A press and a release that are both inside the box close the palette.
    send(QEvent::MouseButtonPress, box, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, box, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(panel.isWindowVisible());
}

TEST_F(PaletteWindowTest, TheFrameRoundTripsThroughScreenCoordinates) {
    showMainToolPalette();
    VLDPaletteWindow* window = palettes->toolPanel().window();
    ASSERT_NE(window, nullptr);
    // A frame that lies on the test screen (800 high), which the window keeps as it is.
    const platform::Rect frame = platform::makeRect(120, 100, 78, 634);
    window->setFrame(frame, false);
    // The comparison is exact: the frame has whole numbers, which integer widget geometry can hold
    // without rounding.
    EXPECT_EQ(window->frame(), frame);
}

TEST_F(PaletteWindowTest, TheZoomFieldAndTheSelectActionsFollowTheirPalettes) {
    showMainToolPalette();
    VLDZoomPanel& zoom = palettes->zoomPanel();
    // The zoom palette is loaded but not shown; its widgets exist from then on.
    ASSERT_TRUE(zoom.loadWindow());
    auto* zoomWidget = dynamic_cast<VLDPaletteWindowWidget*>(zoom.window());
    ASSERT_NE(zoomWidget, nullptr);
    auto* field = zoomWidget->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text().toStdString(), zoom.zoomFieldText());
    EXPECT_FALSE(field->isEnabled()) << "no drawing";

    VLDSelectionTools& selection = palettes->selectionTools();
    ASSERT_TRUE(selection.loadWindow());
    const QList<QRadioButton*> radios =
        dynamic_cast<QWidget*>(selection.window())->findChildren<QRadioButton*>();
    // Checked with ASSERT because the lines below index three buttons. Without a drawing the first
    // choice stays on offer and the other two are disabled.
    ASSERT_EQ(radios.size(), 3);
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_TRUE(radios[0]->isEnabled());
    EXPECT_FALSE(radios[1]->isEnabled());
    EXPECT_FALSE(radios[2]->isEnabled());
}

TEST_F(PaletteWindowTest, AToolShowsItsTipThoughThePaletteIsNeverActive) {
    showMainToolPalette();
    VLDToolPanel& panel = palettes->toolPanel();
    auto* widget = dynamic_cast<VLDPaletteWindowWidget*>(panel.window());
    ASSERT_NE(widget, nullptr);
    // A precondition of the test: in an active window the tip would prove nothing.
    ASSERT_FALSE(widget->isActiveWindow());
    // Qt wakes the tips of a window that is not active only when it asks for them always.
    EXPECT_TRUE(widget->testAttribute(Qt::WA_AlwaysShowToolTips));
    auto* host = widget->findChild<platform::qt::ViewHost*>();
    ASSERT_NE(host, nullptr);
    const platform::Rect matrix = panel.paletteLayout().matrix;
    const platform::Rect cell = panel.toolMatrix()->cellFrameAtRow(0, 0);
    // The centre of the first cell, in the host's coordinates.
    const QPoint inHost(static_cast<int>(matrix.origin.x + cell.origin.x + cell.size.width / 2),
                        static_cast<int>(matrix.origin.y + cell.origin.y + cell.size.height / 2));
    // Sent by hand in place of resting the pointer over the cell until Qt asks for the tip.
    QHelpEvent help(QEvent::ToolTip, inHost, host->mapToGlobal(inHost));
    QApplication::sendEvent(host, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), panel.toolMatrix()->cellAtRow(0, 0)->toolTip());
    // The tip belongs to the whole application, so it would otherwise still be showing in the next
    // test.
    QToolTip::hideText();
}

// Data that did not come from a drag within this program yields no local drag record, and neither
// does a missing mime object.
TEST_F(PaletteWindowTest, AToolRecordFromAnotherProgramIsRefused) {
    QMimeData foreign;
    foreign.setData("com.tobrenn.tool", QByteArray("bplist00"));
    EXPECT_FALSE(platform::qt::localDragData(&foreign, kToolPasteboardType));
    EXPECT_FALSE(platform::qt::localDragData(nullptr, kToolPasteboardType));
}

} // namespace
