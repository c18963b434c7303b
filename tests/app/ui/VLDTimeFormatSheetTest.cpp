// The time format sheet as a widget over a drawing with time stamps.

#include "platform/qt/QtTestApplication.h"

#include "canvas/MouseFixture.h"

#include "app/ui/VLDTimeFormatSheet.h"
#include "foundation/VLDTimeFormat.h"
#include "panels/VLDTimeFormatPanel.h"
#include "text/VLDTimeStamps.h"

#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using platform::Ref;

namespace {

// Adds time stamps and the sheet to the document and view of the mouse fixture.
class TimeFormatSheetTest : public MouseFixture {
public:
    TimeFormatSheetTest() {
        testApplication();
        registerLoadedTextClasses();
    }
    Ref<VLDUserTimeStamp> addStamp() {
        const Ref<VLDUserTimeStamp> stamp = platform::make<VLDUserTimeStamp>();
        document->addGraphic(stamp);
        stamp->setHiddenBounds(platform::makeRect(20, 20, 100, 20));
        stamp->loadText();
        return stamp;
    }
    // The cast is unchecked, so the graphic passed in must be a text area.
    static std::string textOf(const VLDGraphic& graphic) {
        return static_cast<const VLDTextArea&>(graphic).vldContents()->utf8String();
    }
    VLDTimeFormatSheet* openSheet() {
        auto panel = std::make_unique<VLDTimeFormatPanel>();
        // With the title left out, date and time are the only parts, so switching one off leaves a
        // single part.
        panel->timeFormat()->setIncludeTitleTimeFormat(false);
        // The sheet has no parent and is returned as a bare pointer, so the tests hold it in a
        // QPointer, which turns null once the sheet is deleted.
        return new VLDTimeFormatSheet(std::move(panel), *view, nullptr);
    }
};

} // namespace

TEST_F(TimeFormatSheetTest, TheAppliesFollowTheStampsAndTheLastIncludedPartStays) {
    QPointer<VLDTimeFormatSheet> sheet = openSheet();
    EXPECT_FALSE(sheet->applySelected().isEnabled());
    EXPECT_FALSE(sheet->applyAll().isEnabled());
    EXPECT_TRUE(sheet->applyNew().isEnabled());
    const Ref<VLDUserTimeStamp> stamp = addStamp();
    // The sheet is told to look at the document again after the stamp is added. The stamp is not
    // selected, so only applying to all becomes possible.
    sheet->syncTimeFormatPanel();
    EXPECT_FALSE(sheet->applySelected().isEnabled());
    EXPECT_TRUE(sheet->applyAll().isEnabled());

    // Time off leaves the date as the only part, which then cannot be switched off.
    const QString both = sheet->example().text();
    sheet->includeTime().click();
    EXPECT_FALSE(sheet->includeTime().isChecked());
    EXPECT_FALSE(sheet->includeDate().isEnabled());
    EXPECT_NE(sheet->example().text(), both) << "the example follows the edits";
    sheet->includeTime().click();
    EXPECT_TRUE(sheet->includeDate().isEnabled());
    sheet->deleteLater();
    // Deferred deletions normally wait for the event loop, which does not run here, so they are
    // delivered explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
}

TEST_F(TimeFormatSheetTest, ApplyingToTheSelectionCountsAPrefixTypedButNotCommitted) {
    const Ref<VLDUserTimeStamp> stamp = addStamp();
    view->selectGraphic(stamp);
    const std::string before = textOf(*stamp);
    QPointer<VLDTimeFormatSheet> sheet = openSheet();
    ASSERT_TRUE(sheet->applySelected().isEnabled());
    // setText emits neither textEdited nor editingFinished, so the apply has to read the field
    // itself to pick up the prefix.
    sheet->prefix().setText(QStringLiteral("At "));

    // The explicit group gathers what the apply registers, so one undo takes it all back.
    undo().beginUndoGrouping();
    sheet->applySelected().click();
    undo().endUndoGrouping();
    VLDGraphic& replaced = *document->layerGraphics().graphicsForActiveLayer().at(0);
    // Applying puts a new graphic in the stamp's place. The reference held here keeps the old one
    // alive for this comparison and the one after the undo.
    ASSERT_NE(&replaced, stamp.get());
    // Searching backwards from position 0 can match only at the start, so this tests for a leading
    // prefix.
    EXPECT_EQ(textOf(replaced).rfind("At ", 0), 0U) << textOf(replaced);
    EXPECT_EQ(undo().undoActionName(), "Change Time Format");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull()) << "an apply ends the sheet";

    undo().undo();
    EXPECT_EQ(document->layerGraphics().graphicsForActiveLayer().at(0).get(), stamp.get());
    EXPECT_EQ(textOf(*stamp), before);
}
