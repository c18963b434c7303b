#include "QtTestApplication.h"

#include "platform/qt/QtFontPanel.h"

#include "platform/TextAttributes.h"

#include <QApplication>
#include <QCheckBox>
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

namespace {

// The dialog's Underline and Strikeout boxes are effects, sent to the attributes action and never as a
// font; the panel showing the selection's effects ticks the boxes without sending anything.
TEST(QtFontPanel, TheEffectBoxesSendEffectsAndShowTheSelectionsLines) {
    testApplication();
    platform::qt::QtFontPanel panel;
    int fonts = 0;
    int effects = 0;
    panel.setAction([&fonts](platform::FontPanel&) { ++fonts; });
    panel.setAttributesAction([&effects](platform::FontPanel&) { ++effects; });
    const auto box = [&panel](const char* text) {
        for (QCheckBox* found : panel.dialog()->findChildren<QCheckBox*>())
            if (found->text().remove(QLatin1Char('&')) == QLatin1String(text))
                return found;
        return static_cast<QCheckBox*>(nullptr);
    };
    QCheckBox* underline = box("Underline");
    QCheckBox* strikeout = box("Strikeout");
    ASSERT_NE(underline, nullptr);
    ASSERT_NE(strikeout, nullptr);

    underline->click();
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(fonts, 0);
    EXPECT_TRUE(panel.showsUnderline());
    platform::TextAttributes plain;
    EXPECT_EQ(panel.convertAttributes(plain).number(platform::kUnderlineStyleAttributeName),
              platform::kUnderlineStyleSingle);
    strikeout->click();
    EXPECT_EQ(effects, 2);
    EXPECT_TRUE(panel.showsStrikethrough());
    // The shadow box stands below the dialog, which has none.
    panel.shadowBox()->click();
    EXPECT_EQ(effects, 3);
    EXPECT_TRUE(panel.showsShadow());
    EXPECT_TRUE(panel.convertAttributes(plain).shadow());

    panel.setPanelEffects(false, false, false);
    EXPECT_FALSE(underline->isChecked());
    EXPECT_FALSE(strikeout->isChecked());
    EXPECT_FALSE(panel.shadowBox()->isChecked());
    EXPECT_EQ(effects, 3) << "showing sends nothing";
    EXPECT_EQ(fonts, 0);
}

} // namespace
