/*
 * Shows two window-modal sheets, find and replace and the ignored words, as Qt dialogs that are
 * views over a model object held by reference. In the find dialog each button and stepper first
 * copies the controls into VLDFind and then calls its action, so the action works on what the user
 * sees. In the ignored-words dialog edits go to the model as they are made, and listDidChange
 * queues a reload that brings the model's text back. Each face tracks its dialog through a
 * QPointer, which turns null once Qt deletes the dialog, be it after closing or along with its
 * parent window.
 */
#include "window/ui/VLDFindSheetFace.h"

#include "foundation/VLDLocalization.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace {

// fromStdString reads the bytes as UTF-8, so localizedAppString has to return UTF-8.
QString localized(const char* text) {
    return QString::fromStdString(localizedAppString(text));
}

QString fromUtf16(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// The window the sheet hangs on: the active one, else none.
QWidget* sheetParent() {
    return QApplication::activeWindow();
}

} // namespace

// ---- Find and replace

class VLDFindSheetFace::Dialog : public QDialog {
public:
    // Lays out rows 0 to 3 for the strings and popups, 4 to 7 for the options and 8 for the
    // buttons. The dialog keeps only a reference to find, which must therefore outlive it.
    Dialog(QWidget* parent, VLDFind& find) : QDialog(parent), find(find) {
        setObjectName("VLDFind");
        setWindowTitle(localized("Find"));
        setWindowModality(Qt::WindowModal);
        auto* grid = new QGridLayout(this);
        findField = new QLineEdit(this);
        findField->setObjectName("findTextView");
        replaceField = new QLineEdit(this);
        replaceField->setObjectName("replaceTextView");
        grid->addWidget(new QLabel(localized("Find:"), this), 0, 0);
        grid->addWidget(findField, 0, 1);
        grid->addWidget(stepper(true), 0, 2);
        grid->addWidget(new QLabel(localized("Replace:"), this), 1, 0);
        grid->addWidget(replaceField, 1, 1);
        grid->addWidget(stepper(false), 1, 2);
        scope = new QComboBox(this);
        scope->setObjectName("findQualifierPopUp");
        // Titles go in by position, and load() and store() cast between the index and
        // VLDFind::Scope. The order of scopeTitles() must match the enumerators, or the popup
        // selects the wrong scope.
        for (const std::string& title : VLDFind::scopeTitles())
            scope->addItem(QString::fromStdString(title));
        completion = new QComboBox(this);
        completion->setObjectName("showOnCompletionPopUp");
        // The same rule of order holds here between the titles and VLDFind::ShowOnCompletion.
        for (const std::string& title : VLDFind::showOnCompletionTitles())
            completion->addItem(QString::fromStdString(title));
        grid->addWidget(new QLabel(localized("Search:"), this), 2, 0);
        grid->addWidget(scope, 2, 1);
        grid->addWidget(new QLabel(localized("Show:"), this), 3, 0);
        grid->addWidget(completion, 3, 1);
        backwards = new QCheckBox(localized("Search backwards"), this);
        words = new QCheckBox(localized("Match entire words"), this);
        cased = new QCheckBox(localized("Case sensitive"), this);
        wrap = new QCheckBox(localized("Wrap around"), this);
        grid->addWidget(backwards, 4, 1);
        grid->addWidget(words, 5, 1);
        grid->addWidget(cased, 6, 1);
        grid->addWidget(wrap, 7, 1);
        auto* buttons = new QHBoxLayout();
        // Takes a plain function pointer, so an action can capture nothing and gets the VLDFind as
        // its argument. The click handler copies that pointer, which keeps it valid after the
        // constructor returns.
        const auto addButton = [this, buttons](const char* title, void (*act)(VLDFind&)) {
            auto* button = new QPushButton(localized(title), this);
            // Built from the untranslated title with its blanks removed, so the name is the same
            // in every language: "Replace All" gives "findReplaceAll".
            button->setObjectName(QString("find") + QString(title).remove(' '));
            button->setAutoDefault(false);
            // The string_view compares characters, where two const char pointers would compare
            // addresses. With auto-default off for all the buttons, Return presses "Find"
            // whichever button was added first.
            button->setDefault(std::string_view(title) == "Find");
            QObject::connect(button, &QPushButton::clicked, this, [this, act] {
                // The controls are not written to the model while the user types, so they have to
                // be stored before the action reads it. This holds for Cancel too, which keeps the
                // edited strings and options in find.
                store();
                act(this->find);
            });
            buttons->addWidget(button);
        };
        addButton("Cancel", [](VLDFind& f) { f.findCancelAction(); });
        addButton("Replace All", [](VLDFind& f) { f.replaceAllButtonAction(); });
        addButton("Replace", [](VLDFind& f) { f.replaceButtonAction(); });
        addButton("Find All", [](VLDFind& f) { f.findAllButtonAction(); });
        addButton("Previous", [](VLDFind& f) { f.previousButtonAction(); });
        addButton("Next", [](VLDFind& f) { f.nextButtonAction(); });
        addButton("Find", [](VLDFind& f) { f.findButtonAction(); });
        grid->addLayout(buttons, 8, 0, 1, 3);
        // Comes last because load() writes to every control and needs them all to exist.
        load();
    }

    VLDFind& find;

private:
    // Makes the down and up arrows beside a field. findHistory chooses whether they move the find
    // or the replace stepper; the action then called can change the model, and load() shows the
    // result.
    QWidget* stepper(bool findHistory) {
        auto* box = new QWidget(this);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        for (const int step : {-1, 1}) {
            auto* button = new QToolButton(box);
            button->setArrowType(step < 0 ? Qt::DownArrow : Qt::UpArrow);
            QObject::connect(button, &QToolButton::clicked, this, [this, step, findHistory] {
                // load() below overwrites all the controls, so an edit not stored first would be
                // lost.
                store();
                int& value = findHistory ? find.findStepperValue : find.replaceStepperValue;
                const int maximum = findHistory ? find.findStepperMaximum : find.replaceStepperMaximum;
                // The value stops at the ends and does not wrap. With a maximum of 3, up from 3
                // stays at 3, and down from 0 gives -1, the lowest value, where further steps down
                // stay. The action is called even when the value has not moved.
                value = std::clamp(value + step, -1, maximum);
                if (findHistory)
                    find.findStepperAction();
                else
                    find.replaceStepperAction();
                load();
            });
            row->addWidget(button);
        }
        return box;
    }
    // Copies the model into the controls; store() is its mirror. A setting added to one has to be
    // added to the other, or a stepper click would drop it.
    void load() {
        findField->setText(fromUtf16(find.findString));
        replaceField->setText(fromUtf16(find.replaceString));
        scope->setCurrentIndex(static_cast<int>(find.scope));
        completion->setCurrentIndex(static_cast<int>(find.showOnCompletion));
        backwards->setChecked(find.searchBackwards);
        words->setChecked(find.matchEntireWords);
        cased->setChecked(find.caseSensitive);
        wrap->setChecked(find.wrapAround);
    }
    void store() {
        find.findString = findField->text().toStdU16String();
        find.replaceString = replaceField->text().toStdU16String();
        // currentIndex() is -1 for an empty popup, so the cast gives a valid scope only while the
        // popup has titles.
        find.scope = static_cast<VLDFind::Scope>(scope->currentIndex());
        find.showOnCompletion = static_cast<VLDFind::ShowOnCompletion>(completion->currentIndex());
        find.searchBackwards = backwards->isChecked();
        find.matchEntireWords = words->isChecked();
        find.caseSensitive = cased->isChecked();
        find.wrapAround = wrap->isChecked();
    }

    QLineEdit* findField = nullptr;
    QLineEdit* replaceField = nullptr;
    QComboBox* scope = nullptr;
    QComboBox* completion = nullptr;
    QCheckBox* backwards = nullptr;
    QCheckBox* words = nullptr;
    QCheckBox* cased = nullptr;
    QCheckBox* wrap = nullptr;
};

VLDFindSheetFace::VLDFindSheetFace() = default;

// A dialog still open is deleted at once, not through the event loop. If it is already gone the
// QPointer yields null, and deleting null does nothing.
VLDFindSheetFace::~VLDFindSheetFace() {
    delete shown.data();
}

// Each call builds a new dialog, since a Dialog is bound to one VLDFind for life. From here on
// shown refers to the new dialog only. show() returns at once, so the caller goes on while the
// sheet is open.
void VLDFindSheetFace::runSheet(VLDFind& find) {
    if (shown)
        shown->deleteLater();
    shown = new Dialog(sheetParent(), find);
    // Without this a closed dialog would stay alive, hidden, until its parent or this face went,
    // and shown would never turn null by closing.
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->show();
    shown->raise();
    shown->activateWindow();
}

// close() hides the dialog now but Qt deletes it later from the event loop. A button's click
// handler can therefore lead here and still return into a living dialog.
void VLDFindSheetFace::closeSheet() {
    if (shown)
        shown->close();
}

// After closeSheet() this can still give the hidden dialog until the event loop has deleted it.
QDialog* VLDFindSheetFace::dialog() const {
    return shown.data();
}

// ---- Ignored words

class VLDIgnoreSpellWordsFace::Dialog : public QDialog {
public:
    // Builds the controls, connects them to the sheet's actions and fills them through reload().
    // The sheet is held by reference and must outlive the dialog.
    Dialog(QWidget* parent, VLDIgnoreSpellWords& sheet) : QDialog(parent), sheet(sheet) {
        setObjectName("VLDIgnoreSpellWords");
        setWindowTitle(localized("Ignored Words"));
        setWindowModality(Qt::WindowModal);
        auto* column = new QVBoxLayout(this);
        list = new QPlainTextEdit(this);
        list->setObjectName("ignoredWordsView");
        column->addWidget(list);
        auto* addRow = new QHBoxLayout();
        add = new QLineEdit(this);
        add->setObjectName("addWordTextField");
        add->setPlaceholderText(localized("Add a word"));
        addRow->addWidget(add);
        column->addLayout(addRow);
        auto* buttons = new QHBoxLayout();
        clearAll = new QPushButton(localized("Clear All"), this);
        clearSelection = new QPushButton(localized("Clear Selection"), this);
        ok = new QPushButton(localized("OK"), this);
        // Return in the word field adds the word; it presses no button.
        for (QPushButton* button : {clearAll, clearSelection, ok})
            button->setAutoDefault(false);
        buttons->addWidget(clearAll);
        buttons->addWidget(clearSelection);
        buttons->addStretch();
        buttons->addWidget(ok);
        column->addLayout(buttons);
        QObject::connect(ok, &QPushButton::clicked, this, [this] { this->sheet.okIgnoreWordsAction(); });
        QObject::connect(clearAll, &QPushButton::clicked, this,
                         [this] { this->sheet.clearAllIgnoreWordsAction(); });
        QObject::connect(clearSelection, &QPushButton::clicked, this, [this] {
            // The selection goes through a document fragment because QTextCursor::selectedText()
            // separates lines with U+2029, while toPlainText() gives ordinary newlines.
            this->sheet.clearSelectionIgnoreWordsAction(
                list->textCursor().selection().toPlainText().toStdU16String());
        });
        QObject::connect(add, &QLineEdit::returnPressed, this, [this] {
            // The field is emptied only when the action returns true; otherwise the typed word
            // stays there to be corrected.
            if (this->sheet.addWordTextFieldAction(add->text().toStdU16String()))
                add->clear();
        });
        // textChanged also fires when reload() replaces the text. The loading flag keeps that from
        // going back to the sheet as if the user had typed it.
        QObject::connect(list, &QPlainTextEdit::textChanged, this, [this] {
            if (!loading)
                this->sheet.textDidChange(list->toPlainText().toStdU16String());
        });
        reload();
    }

    // The list rewritten from the sheet, the caret kept at its place as far as the text allows.
    void reload() {
        const QString text = fromUtf16(sheet.ignoredWordsText());
        // Equal text is left alone, since setPlainText() would reset the caret, the selection and
        // the undo history even if nothing differed.
        if (list->toPlainText() != text) {
            const int caret = list->textCursor().position();
            loading = true;
            list->setPlainText(text);
            loading = false;
            QTextCursor cursor = list->textCursor();
            // setPlainText() puts the caret at the start, so it is set again. A caret at 12 in a
            // text now 5 long lands at 5, as a position past the end is not accepted.
            cursor.setPosition(std::min(caret, static_cast<int>(text.size())));
            list->setTextCursor(cursor);
        }
        // The buttons are refreshed even if the text was equal, because their state can change
        // without it.
        ok->setEnabled(sheet.okEnabled());
        clearAll->setEnabled(sheet.clearAllEnabled());
        clearSelection->setEnabled(sheet.clearSelectionEnabled());
    }

    VLDIgnoreSpellWords& sheet;

private:
    QPlainTextEdit* list = nullptr;
    QLineEdit* add = nullptr;
    QPushButton* clearAll = nullptr;
    QPushButton* clearSelection = nullptr;
    QPushButton* ok = nullptr;
    // True only while reload() replaces the text.
    bool loading = false;
};

VLDIgnoreSpellWordsFace::VLDIgnoreSpellWordsFace() = default;

VLDIgnoreSpellWordsFace::~VLDIgnoreSpellWordsFace() {
    delete shown.data();
}

// As with the find sheet, a new dialog is made for each call and deletes itself on closing.
void VLDIgnoreSpellWordsFace::runSheet(VLDIgnoreSpellWords& sheet) {
    if (shown)
        shown->deleteLater();
    shown = new Dialog(sheetParent(), sheet);
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->show();
    shown->raise();
    shown->activateWindow();
}

void VLDIgnoreSpellWordsFace::closeSheet() {
    if (shown)
        shown->close();
}

// Queues a reload of the dialog shown at the time of this call, and does nothing if there is none.
// Replacing the text within the list's own textChanged would alter the document while the editor
// is still handling the edit.
void VLDIgnoreSpellWordsFace::listDidChange() {
    // Deferred: the change may come from the list's own signal.
    if (shown)
        QMetaObject::invokeMethod(
            shown.data(),
            [dialog = shown] {
                // The copied QPointer is tested when the queued call runs, since the dialog may
                // have been deleted in the meantime.
                if (dialog)
                    dialog->reload();
            },
            Qt::QueuedConnection);
}

QDialog* VLDIgnoreSpellWordsFace::dialog() const {
    return shown.data();
}
