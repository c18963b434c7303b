#include "QtTestApplication.h"

#include "platform/qt/QtFontPanel.h"

#include <QApplication>
#include <QFontDialog>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Escape in the panel's font list closes the panel; shown again, the panel has its list back instead of
// an empty window.
TEST(QtFontPanel, EscapeClosesThePanelAndTheListComesBackWithIt) {
    testApplication();
    platform::qt::QtFontPanel panel;
    panel.orderFront();
    ASSERT_TRUE(panel.isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(panel.dialog(), &escape);
    EXPECT_FALSE(panel.isVisible());
    panel.orderFront();
    EXPECT_TRUE(panel.dialog()->isVisible());
}

} // namespace
