/*
 * Drives two sheet faces through real Qt widgets and checks what comes out in the model. The
 * fixture builds a document holding one text area, and its hooks capture the window controller
 * that the document asks for, which gives each test its sheet objects. A test attaches a
 * stack-allocated face, runs the sheet, finds widgets by object name, pumps the event loop and
 * detaches the face before it goes out of scope.
 */
#include "platform/qt/QtTestApplication.h"

#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "model/VLDTextTarget.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDSpellingHandler.h"
#include "window/ui/VLDFindSheetFace.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

class FaceAppHooks : public FakeDocumentAppHooks {
public:
    platform::Ref<DocumentWindow> makeWindowController(VLDDocument& document) override {
        // Keeps the concrete type, since the return type only exposes DocumentWindow and the tests
        // need the sheet accessors.
        lastController = platform::make<VLDDocumentWindowController>(document);
        return lastController;
    }
    platform::Ref<VLDDocumentWindowController> lastController;
};

class FindSheetFace : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because Qt widgets need an application object to exist.
        testApplication();
        document = platform::make<VLDDocument>();
        document->setPagesSpec(platform::make<VLDPagesSpec>());
        document->makeWindowControllers();
        controller = services.lastController;
        area = VLDTextArea::textAreaWithString("a cat sat", 200);
        document->addGraphic(area);
    }
    void TearDown() override {
        // Lets pending events run while the controller and document are still referenced.
        QApplication::processEvents();
        controller = nullptr;
        services.lastController = nullptr;
        document = nullptr;
    }

    FaceAppHooks services;
    platform::Ref<VLDDocument> document;
    platform::Ref<VLDDocumentWindowController> controller;
    platform::Ref<VLDTextArea> area;
};

TEST_F(FindSheetFace, TheSheetsFieldsReachTheFindAndItsButtonsCloseIt) {
    VLDFindSheetFace face;
    VLDFind& find = *controller->findSheet();
    find.setFace(&face);
    find.runFindSheet();
    QDialog* dialog = face.dialog();
    ASSERT_TRUE(dialog);
    dialog->findChild<QLineEdit*>("findTextView")->setText("cat");
    dialog->findChild<QLineEdit*>("replaceTextView")->setText("dog");
    dialog->findChild<QPushButton*>("findReplaceAll")->click();
    QApplication::processEvents();
    EXPECT_EQ(area->textTarget(), u"a dog sat");
    EXPECT_EQ(find.findHistory(), (std::vector<std::u16string>{u"cat"}));
    // Passes whether the face has dropped its dialog or merely hidden it.
    EXPECT_FALSE(face.dialog() && face.dialog()->isVisible());
    find.setFace(nullptr);
}

TEST_F(FindSheetFace, TheIgnoredWordsListIsRewrittenSortedKeepingTheCaret) {
    VLDIgnoreSpellWordsFace face;
    VLDIgnoreSpellWords& sheet = *controller->ignoreSpellWords();
    sheet.setFace(&face);
    controller->spellingHandler()->setIgnoredSpellingWords({u"pear"});
    sheet.runIgnoreSpellWordSheet();
    QDialog* dialog = face.dialog();
    ASSERT_TRUE(dialog);
    auto* list = dialog->findChild<QPlainTextEdit*>("ignoredWordsView");
    QTextCursor cursor = list->textCursor();
    cursor.movePosition(QTextCursor::End);
    // textCursor() returns a copy, so the moved caret takes effect only once it is set back.
    list->setTextCursor(cursor);
    list->textCursor().insertText("apple");
    QApplication::processEvents();
    EXPECT_EQ(list->toPlainText(), "apple\npear\n");
    // Typing after "pear\n" leaves the caret at 5 + 5 = 10. The sorted rewrite keeps that offset,
    // which now falls after "pear", not after the typed "apple".
    EXPECT_EQ(list->textCursor().position(), 10);
    // Return in the word field adds it and leaves the list as it is otherwise.
    auto* add = dialog->findChild<QLineEdit*>("addWordTextField");
    add->setText("fig");
    // Sends both halves of the keystroke, as a real Return would arrive.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(add, &key);
    }
    QApplication::processEvents();
    EXPECT_EQ(list->toPlainText(), "apple\nfig\npear\n");
    EXPECT_TRUE(add->text().isEmpty());
    sheet.setFace(nullptr);
}

} // namespace
