// The numbering and properties sheets as widgets: what is typed reaches the drawing's settings.

#include "platform/qt/QtTestApplication.h"

#include "app/VLDNumeratePanel.h"
#include "app/VLDPropertiesPanel.h"
#include "app/ui/VLDNumerateSheet.h"
#include "app/ui/VLDPropertiesSheet.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "document/VLDProperties.h"
#include "foundation/VLDLocalization.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// Both sheets work on a document, so it gets a pages spec and properties here before a panel is
// built over it.
Ref<VLDDocument> drawing() {
    const Ref<VLDDocument> document = platform::make<VLDDocument>();
    document->setPagesSpec(platform::make<VLDPagesSpec>());
    document->setDocProperties(platform::make<VLDProperties>());
    return document;
}

} // namespace

TEST(VLDDocumentSheetsWidget, ATypedPrefixReachesTheSettingsWhenAPopupChanges) {
    testApplication();
    const Ref<VLDDocument> document = drawing();
    // The pointer turns null by itself when the widget is deleted, which is how the end of the
    // test can tell that the closed sheet is gone.
    QPointer<VLDNumerateSheet> sheet =
        new VLDNumerateSheet(std::make_unique<VLDNumeratePanel>(*document, nullptr, nullptr), nullptr);
    sheet->controller().runNumerate();
    auto* prefix = sheet->findChild<QLineEdit*>(QStringLiteral("prefixNumerateText"));
    auto* sequence = sheet->findChild<QComboBox*>(QStringLiteral("sequenceNumeratePopup"));
    auto* reference = sheet->findChild<QComboBox*>(QStringLiteral("referenceNumeratePopup"));
    ASSERT_TRUE(prefix && sequence && reference);
    prefix->setText(QStringLiteral("Room "));
    // The entry is looked up by its shown text, so the test does not depend on the order of the
    // popup's entries.
    const int painting = sequence->findText(QString::fromStdString(
        *VLDNumerate::sequenceNumerateName(VLDNumerate::kSequencePaintingOrder, true)));
    sequence->setCurrentIndex(painting);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test has
    // to emit it to act as the user would.
    Q_EMIT sequence->activated(painting);
    // Setting the field's text does not count as finished editing in Qt, so the prefix is still
    // pending when the popup changes. Handling the popup has to take the prefix along, and must
    // not put the old text back into the field.
    EXPECT_EQ(document->vldNumerate()->prefixTextNumerate(), "Room ");
    EXPECT_EQ(document->vldNumerate()->sequenceNumerate(), VLDNumerate::kSequencePaintingOrder);
    EXPECT_EQ(prefix->text(), QStringLiteral("Room "));
    EXPECT_FALSE(reference->isEnabled());

    sheet->findChild<QPushButton*>(QStringLiteral("cancelNumerateButton"))->click();
    QApplication::processEvents();
    // A plain processEvents call may leave deleteLater requests waiting, because they are tied to
    // the event loop level they were made at. Asking for that event type by name carries them out
    // now.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull()) << "a closed sheet goes away";
}

TEST(VLDDocumentSheetsWidget, OkKeepsTheTypedTitle) {
    testApplication();
    const Ref<VLDDocument> document = drawing();
    QPointer<VLDPropertiesSheet> sheet =
        new VLDPropertiesSheet(std::make_unique<VLDPropertiesPanel>(*document), nullptr);
    sheet->controller().runPropertiesPanel();
    auto* format = sheet->findChild<QComboBox*>(QStringLiteral("formatQuickLookPopup"));
    ASSERT_TRUE(format);
    // Just the end of the entry is compared, so text placed before the word does not matter.
    EXPECT_TRUE(format->currentText().endsWith(QString::fromStdString(localizedAppString("Smallest"))));
    sheet->findChild<QLineEdit*>(QStringLiteral("titlePropertiesText"))->setText(QStringLiteral("Plan"));
    sheet->findChild<QPushButton*>(QStringLiteral("okPropertiesButton"))->click();
    // The title was typed without ending the edit, so the OK button itself has to read the field.
    EXPECT_EQ(document->docProperties()->titleProperty(), "Plan");
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
}
