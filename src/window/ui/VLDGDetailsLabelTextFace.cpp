/*
 * Builds a form of line edits, a spin box and a popup for the label-text tab and keeps it in step
 * with that tab. Three lambdas in the constructor make the line edits and differ in when and what
 * they send: an entry on finishing, a plain string on finishing, or a string per keystroke. The
 * tab is fetched through the stored function when needed, so the face keeps no tab object. reload
 * copies the tab's state into the controls with the reloading flag set, and the handlers send
 * nothing while it is set.
 */
#include "window/ui/VLDGDetailsLabelTextFace.h"

#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsLabelTextTab.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

using LabelTab = VLDGDetailsLabelTextTab;

namespace {

QLineEdit* labelTabField(QWidget* owner, const char* name) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

// source is stored, not called, so the drawer isn't needed until the first edit or reload. It must
// hold a target: tab() calls it without a check, and an empty std::function throws.
VLDGDetailsLabelTextFace::VLDGDetailsLabelTextFace(std::function<VLDGDetailsDrawer&()> source,
                                                   QWidget* parent)
    : QWidget(parent), drawer(std::move(source)) {
    setObjectName(QStringLiteral("LabelTextTab"));
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    // editingFinished also comes when focus leaves an untouched field. The modified flag is set by
    // a user's edit and reset by setText, so a field merely tabbed through sends nothing.
    const auto typed = [this, form](const char* name, const char* label,
                                    void (LabelTab::*action)(const VLDFieldEntry&)) {
        QLineEdit* edit = labelTabField(this, name);
        form->addRow(gdetails_face::localized(label), edit);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, action] {
            if (!reloading && edit->isModified()) {
                // Cleared before the action runs, so a second editingFinished, even one raised
                // during the action, finds nothing to send. Typing 5, pressing Return and then
                // leaving the field gives one action.
                edit->setModified(false);
                (tab().*action)(VLDFieldEntry::typed(edit->text().toStdString()));
            }
        });
        return edit;
    };
    // Same timing as typed, but the action gets the text as a string and not as a VLDFieldEntry.
    const auto plain = [this, form](const char* name, const char* label,
                                    void (LabelTab::*action)(const std::string&)) {
        QLineEdit* edit = labelTabField(this, name);
        form->addRow(gdetails_face::localized(label), edit);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, action] {
            if (!reloading && edit->isModified()) {
                edit->setModified(false);
                (tab().*action)(edit->text().toStdString());
            }
        });
        return edit;
    };
    // Each keystroke applies at once, as its own step.
    const auto live = [this, form](const char* name, const char* label,
                                   void (LabelTab::*action)(const std::string&)) {
        QLineEdit* edit = labelTabField(this, name);
        form->addRow(gdetails_face::localized(label), edit);
        // setText doesn't emit textEdited, so reload's own writes don't get here and no modified
        // check is needed.
        connect(edit, &QLineEdit::textEdited, this, [this, action](const QString& text) {
            if (!reloading)
                (tab().*action)(text.toStdString());
        });
        return edit;
    };
    interval = typed("lbTxtIntervalTextField", "Interval", &LabelTab::lblTxtIntervalTextFieldAction);
    first = plain("lbTxtFirstTextField", "First", &LabelTab::lblTxtFirstTextFieldAction);
    step = plain("lbTxtStepTextField", "Step", &LabelTab::lblTxtStepTextFieldAction);
    precision = new QSpinBox(this);
    precision->setObjectName(QStringLiteral("lbTxtPrecisionTextField"));
    precision->setKeyboardTracking(false);
    form->addRow(gdetails_face::localized("Precision"), precision);
    // valueChanged also fires when reload sets the range or the value, so the flag check is
    // essential here. Keyboard tracking is off, so typing 12 sends 12 alone, not 1 first.
    connect(precision, &QSpinBox::valueChanged, this, [this](int value) {
        if (!reloading)
            tab().lblTxtPrecisionTextFieldAction(value);
    });
    notation = new QComboBox(this);
    notation->setObjectName(QStringLiteral("lbTxtNotationFormPopupButton"));
    form->addRow(gdetails_face::localized("Notation"), notation);
    connect(notation, &QComboBox::textActivated, this, [this](const QString& name) {
        if (!reloading)
            tab().notationActionWithString(name.toStdString());
    });
    format = live("lbTxtFormatStringTextField", "Format", &LabelTab::printfActionWithString);
    slant = typed("lbTxtSlantTextField", "Slant", &LabelTab::lblTxtSlantTextFieldAction);
    x = typed("lbTxtXTextField", "Start X", &LabelTab::lblTxtXTextFieldAction);
    y = typed("lbTxtYTextField", "Start Y", &LabelTab::lblTxtYTextFieldAction);
    length = typed("lbTxtLengthTextField", "Length", &LabelTab::lblTxtLengthTextFieldAction);
    angle = typed("lbTxtAngleTextField", "Angle", &LabelTab::lblTxtAngleTextFieldAction);
    prefix = live("lbTxtPrefixTextField", "Prefix", &LabelTab::lblTxtPrefixTextFieldAction);
    suffix = live("lbTxtSuffixTextField", "Suffix", &LabelTab::lblTxtsuffixTextFieldAction);
}

// Asks for the drawer afresh at each call, so handlers connected in the constructor follow
// whatever drawer the function returns at that moment.
VLDGDetailsLabelTextTab& VLDGDetailsLabelTextFace::tab() const {
    return drawer().labelTextTab();
}

void VLDGDetailsLabelTextFace::reload() {
    reloading = true;
    const LabelTab& shown = tab();
    // Pairs each control with the field it shows. The fields' addresses are kept through the loop,
    // so the accessors must go on returning references, not values.
    for (auto [edit, field] :
         {std::pair{interval, &shown.lbTxtIntervalTextField()},
          std::pair{first, &shown.lbTxtFirstTextField()}, std::pair{step, &shown.lbTxtStepTextField()},
          std::pair{slant, &shown.lbTxtSlantTextField()}, std::pair{x, &shown.lbTxtXTextField()},
          std::pair{y, &shown.lbTxtYTextField()}, std::pair{length, &shown.lbTxtLengthTextField()},
          std::pair{angle, &shown.lbTxtAngleTextField()}})
        gdetails_face::showField(edit, *field);
    // The range goes first because setValue clamps: with an old maximum of 3, a new precision of 6
    // would be shown as 3.
    precision->setRange(0, static_cast<int>(shown.lbTxtPrecisionStepperMaximum()));
    precision->setValue(static_cast<int>(shown.lbTxtPrecisionStepper().value));
    precision->setEnabled(shown.lbTxtPrecisionStepper().enabled);
    gdetails_face::showPopup(notation, shown.lbTxtNotationFormPopupButton());
    // A field is written only where it differs, so the field being typed in keeps its caret.
    const auto show = [](QLineEdit* edit, const std::string& text) {
        const QString shownText = gdetails_face::qString(text);
        if (edit->text() != shownText)
            edit->setText(shownText);
    };
    show(format, shown.lbTxtFormatStringTextField().stringValue());
    format->setEnabled(shown.formatFieldEnabled());
    // Both branches assign a style sheet, so the red of an earlier refusal doesn't outlast it.
    format->setStyleSheet(shown.formatRefused() ? QStringLiteral("QLineEdit { color: #cc0000; }")
                                                : QString());
    show(prefix, shown.prefixText());
    show(suffix, shown.suffixText());
    reloading = false;
}
