/*
 * Builds the numbering sheet in code and keeps its controls in step with the VLDNumeratePanel it
 * owns. An act of the user calls one action on the controller, and sheetChanged copies the
 * controller's whole state back into the controls. The writing flag is set during that copy, and
 * the handlers of the pop-ups, check boxes and fields do nothing while it is set. The constructor
 * registers the sheet as the controller's view and the destructor withdraws it.
 */
#include "app/ui/VLDNumerateSheet.h"

#include "foundation/VLDLocalization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

namespace {

QString numerateLocalized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

// Rebuilds the list from the controller's titles. A new row is always the last one, at count() -
// 1, so after the third item the row to enable or grey is row 2.
void showPopup(QComboBox* box, const VLDNumerate::Popup& popup) {
    box->clear();
    for (const VLDNumerate::PopupItem& item : popup.items) {
        box->addItem(qtText(item.title));
        if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
            if (QStandardItem* row = model->item(box->count() - 1))
                row->setEnabled(item.enabled);
    }
    // findText gives -1 for a title that is not in the list, which leaves the pop-up with nothing
    // selected; of two equal titles the first is taken.
    box->setCurrentIndex(box->findText(qtText(popup.selectedTitle)));
    box->setEnabled(popup.enabled);
}

QComboBox* popupNamed(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* fieldNamed(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

} // namespace

VLDNumerateSheet::VLDNumerateSheet(std::unique_ptr<VLDNumeratePanel> controller, QWidget* parent)
    : QDialog(parent), panel(std::move(controller)) {
    setObjectName(QStringLiteral("VLDNumerate"));
    setWindowTitle(numerateLocalized("Auto Numerate"));
    setWindowModality(Qt::WindowModal);
    // Closing the sheet deletes it and, with it, the controller in panel, so a pointer to either
    // must not be used once the close has been carried out.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout(this);
    target = popupNamed(this, "targetNumeratePopup");
    choice = popupNamed(this, "choiceNumeratePopup");
    sequence = popupNamed(this, "sequenceNumeratePopup");
    reference = popupNamed(this, "referenceNumeratePopup");
    usePrefix = new QCheckBox(numerateLocalized("Prefix"), this);
    usePrefix->setObjectName(QStringLiteral("prefixNumerateCheckbox"));
    prefix = fieldNamed(this, "prefixNumerateText");
    useSuffix = new QCheckBox(numerateLocalized("Suffix"), this);
    useSuffix->setObjectName(QStringLiteral("suffixNumerateCheckbox"));
    suffix = fieldNamed(this, "suffixNumerateText");
    first = fieldNamed(this, "firstNumberNumerateText");
    step = fieldNamed(this, "stepNumberNumerateText");
    updateFirst = new QCheckBox(numerateLocalized("Update first number"), this);
    updateFirst->setObjectName(QStringLiteral("updateFirstNumberCheckbox"));
    pageSequence = new QCheckBox(numerateLocalized("Page sequence"), this);
    pageSequence->setObjectName(QStringLiteral("pageSequenceNumerateCheckbox"));

    form->addRow(numerateLocalized("Number:"), target);
    form->addRow(numerateLocalized("Graphics:"), choice);
    form->addRow(numerateLocalized("Order:"), sequence);
    form->addRow(numerateLocalized("Reference:"), reference);
    auto* prefixRow = new QHBoxLayout;
    prefixRow->addWidget(usePrefix);
    prefixRow->addWidget(prefix, 1);
    form->addRow(prefixRow);
    auto* suffixRow = new QHBoxLayout;
    suffixRow->addWidget(useSuffix);
    suffixRow->addWidget(suffix, 1);
    form->addRow(suffixRow);
    form->addRow(numerateLocalized("First number:"), first);
    form->addRow(numerateLocalized("Step:"), step);
    form->addRow(updateFirst);
    form->addRow(pageSequence);

    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton(numerateLocalized("Help"), this);
    auto* cancel = new QPushButton(numerateLocalized("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelNumerateButton"));
    number = new QPushButton(numerateLocalized("Number"), this);
    number->setObjectName(QStringLiteral("numberNumerateButton"));
    renumber = new QPushButton(numerateLocalized("Renumber"), this);
    renumber->setObjectName(QStringLiteral("renumberNumerateButton"));
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(number);
    buttons->addWidget(renumber);
    form->addRow(buttons);

    // The pop-ups differ only in the controller method they call, so that is passed as a member
    // pointer; unique_ptr has no ->* operator, hence panel.get(). The controller is given the
    // visible title, not an index.
    const auto onPopup = [this](QComboBox* box, void (VLDNumeratePanel::*action)(std::string_view)) {
        connect(box, &QComboBox::activated, this, [this, box, action](int) {
            if (!writing)
                (panel.get()->*action)(box->currentText().toStdString());
        });
    };
    onPopup(target, &VLDNumeratePanel::targetNumeratePopupAction);
    onPopup(choice, &VLDNumeratePanel::choiceNumeratePopupAction);
    onPopup(sequence, &VLDNumeratePanel::sequenceNumeratePopupAction);
    onPopup(reference, &VLDNumeratePanel::referenceNumeratePopupAction);
    // clicked reports the user's click with the new state; setChecked in sheetChanged does not
    // send it.
    const auto onBox = [this](QCheckBox* box, void (VLDNumeratePanel::*action)(bool)) {
        connect(box, &QCheckBox::clicked, this, [this, action](bool on) {
            if (!writing)
                (panel.get()->*action)(on);
        });
    };
    onBox(usePrefix, &VLDNumeratePanel::prefixNumerateCheckboxAction);
    onBox(useSuffix, &VLDNumeratePanel::suffixNumerateCheckboxAction);
    onBox(updateFirst, &VLDNumeratePanel::updateFirstNumberAction);
    onBox(pageSequence, &VLDNumeratePanel::pageSequenceNumerateAction);
    // Return hands a field's text to the controller. Leaving the field with Tab does not, and
    // readFields lets the controller fetch such text later.
    const auto onField = [this](QLineEdit* field, void (VLDNumeratePanel::*action)(std::string_view)) {
        connect(field, &QLineEdit::returnPressed, this, [this, field, action] {
            if (!writing)
                (panel.get()->*action)(field->text().toStdString());
        });
    };
    onField(prefix, &VLDNumeratePanel::prefixNumerateTextAction);
    onField(suffix, &VLDNumeratePanel::suffixNumerateTextAction);
    onField(first, &VLDNumeratePanel::firstNumberumerateTextAction);
    onField(step, &VLDNumeratePanel::stepNumberumerateTextAction);
    connect(help, &QPushButton::clicked, this, [this] { panel->helpNumeratePanelAction(); });
    connect(cancel, &QPushButton::clicked, this, [this] { panel->cancelNumberumerate(); });
    connect(number, &QPushButton::clicked, this, [this] { panel->numberNumerate(); });
    connect(renumber, &QPushButton::clicked, this, [this] { panel->renumberNumerate(); });
    // Comes last so that a sheetChanged call from the controller finds the control pointers set.
    panel->setView(this);
}

// Members are destroyed after this body, so the controller is still alive to be told that its view
// is going.
VLDNumerateSheet::~VLDNumerateSheet() {
    panel->setView(nullptr);
}

// The controls are filled before the sheet opens, so it never appears with empty pop-ups. open()
// returns at once; the answer arrives through the buttons.
void VLDNumerateSheet::showSheet() {
    sheetChanged();
    open();
}

// Qt posts the deletion that WA_DeleteOnClose asks for, so a controller method that calls this can
// still return before the sheet and the controller are gone.
void VLDNumerateSheet::closeSheet() {
    close();
}

// Gives the texts as they stand, including those not yet confirmed with Return. The four pointers
// are written without a test and must not be null.
void VLDNumerateSheet::readFields(std::string* prefixText, std::string* suffixText, std::string* firstText,
                                  std::string* stepText) {
    *prefixText = prefix->text().toStdString();
    *suffixText = suffix->text().toStdString();
    *firstText = first->text().toStdString();
    *stepText = step->text().toStdString();
}

void VLDNumerateSheet::sheetChanged() {
    const VLDNumeratePanel::SheetState& state = panel->sheetState();
    writing = true;
    showPopup(target, state.target);
    showPopup(choice, state.choice);
    showPopup(sequence, state.sequence);
    showPopup(reference, state.reference);
    usePrefix->setChecked(state.usePrefix);
    useSuffix->setChecked(state.useSuffix);
    prefix->setText(qtText(state.prefix));
    suffix->setText(qtText(state.suffix));
    first->setText(qtText(state.firstNumber));
    step->setText(qtText(state.stepNumber));
    updateFirst->setChecked(state.updateFirstNumber);
    pageSequence->setChecked(state.pageSequence);
    pageSequence->setEnabled(state.pageSequenceEnabled);
    renumber->setEnabled(state.renumberEnabled);
    // The default button is the one that Return presses in the dialog.
    number->setDefault(state.numberHighlighted);
    renumber->setDefault(state.renumberHighlighted);
    writing = false;
}
