/*
 * Shows real Qt windows and checks where they end up, then converts one rectangle between Qt's
 * coordinates and bottom-up screen frames. Each test starts with testApplication, since widgets
 * and screens need a running QApplication. Window positions are derived from the primary screen's
 * available area rather than from a fixed resolution.
 */
#include "QtTestApplication.h"

#include "platform/qt/WindowPlacement.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Handling one event may post others, so the queue is run three times before any geometry is read.
void settleWindows() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(WindowPlacement, AToolWindowPlacedPartlyOffTheScreenOpensWhollyOnIt) {
    testApplication();
    const QRect area = availableArea();
    struct Case {
        const char* what;
        QRect wanted;
    };
    const Case cases[] = {
        {"its top above the screen", QRect(area.left() + 100, area.top() - 139, 240, 420)},
        {"past the right edge", QRect(area.right() - 50, area.top() + 100, 240, 300)},
        {"taller than the screen", QRect(area.left() + 20, area.top() - 30, 240, area.height() + 200)},
    };
    for (const Case& c : cases) {
        QWidget panel(nullptr, Qt::Tool);
        panel.setGeometry(c.wanted);
        panel.show();
        settleWindows();
        EXPECT_TRUE(area.contains(panel.frameGeometry())) << c.what;
        // The width is kept unless the screen is narrower; the height may shrink to fit.
        EXPECT_EQ(panel.width(), std::min(c.wanted.width(), area.width())) << c.what;
    }
}

TEST(WindowPlacement, AToolWindowNothingPlacedOpensOverTheActiveWindowBelowItsMenuBar) {
    testApplication();
    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("File"));
    main.setCentralWidget(new QWidget);
    main.setGeometry(availableArea().left() + 40, availableArea().top(), 600, 500);
    main.show();
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    settleWindows();

    // Declared after main so that it is destroyed first; otherwise main would delete this stack
    // object as its child.
    QWidget setup(&main, Qt::Tool);
    setup.resize(300, 700);
    setup.show();
    settleWindows();
    const QRect menus(main.menuBar()->mapToGlobal(QPoint(0, 0)), main.menuBar()->size());
    EXPECT_FALSE(setup.frameGeometry().intersects(menus)) << "the menu bar stays in reach";
    EXPECT_TRUE(availableArea().contains(setup.frameGeometry()));
    EXPECT_NE(setup.frameGeometry().topLeft(), QPoint(0, 0));
}

TEST(WindowPlacement, ScreenFramesAndClientGeometryConvertBothWays) {
    testApplication();
    const QRect client(30, 50, 200, 300);
    const platform::Rect frame = platform::qt::frameFromClientGeometry(client, 22);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // On a screen 800 high that starts at 0, bottom() is 799 and the client ends at 350, so y is
    // 450; the height is 300 + 22.
    EXPECT_EQ(frame, platform::makeRect(30, screen.bottom() + 1 - 350, 200, 322))
        << "y counts upward from the primary screen's bottom and the title bar is above the client";
    EXPECT_EQ(platform::qt::clientGeometryFromFrame(frame, 22), client);
}
