/*
 * Fills the character pickers, the font family popup and the padding field from the drawer's tabs,
 * and passes choices back to them. The two build methods create the widgets and must both run
 * before the first reload, which uses them without a null test. The reloading flag marks the time
 * when the widgets are being filled, so that their callbacks send nothing.
 */
#include "window/ui/VLDGDetailsTextCharFace.h"

#include "foundation/VLDNumberStrings.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTextCharTab.h"
#include "window/VLDGDetailsTextPaddingField.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QWidget>

using CharTab = VLDGDetailsTextCharTab;

// The source is a function called at each use, so no reference to the drawer is kept between
// calls.
VLDGDetailsTextCharFace::VLDGDetailsTextCharFace(std::function<VLDGDetailsDrawer&()> source, QObject* parent)
    : QObject(parent), drawer(std::move(source)) {}

QWidget* VLDGDetailsTextCharFace::buildCharPickers(QWidget* owner) {
    auto* box = new QWidget(owner);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    // Names and labels follow the order of the Picker values, since the loop index is cast to
    // Picker. The pickers array has three places, so kPickerCount must stay 3.
    const char* names[CharTab::kPickerCount] = {"TextBaseCharactersPopup", "TextExtCharactersPopup",
                                                "TextControlCharactersPopup"};
    const char* labels[CharTab::kPickerCount] = {"Letters", "Symbols", "Controls"};
    for (std::size_t which = 0; which < CharTab::kPickerCount; ++which) {
        QComboBox* picker = new QComboBox(box);
        picker->setObjectName(QString::fromLatin1(names[which]));
        picker->setMaxVisibleItems(24);
        pickers[which] = picker;
        form->addRow(gdetails_face::localized(labels[which]), picker);
        // The index is tested before the cast to an unsigned type, where -1 would become a huge
        // position.
        connect(picker, &QComboBox::activated, this, [this, which](int index) {
            if (!reloading && index >= 0)
                drawer().textCharTab().textCharPopupAction(static_cast<CharTab::Picker>(which),
                                                           static_cast<std::size_t>(index));
        });
    }
    familyPopup = new QComboBox(box);
    familyPopup->setObjectName(QStringLiteral("TextCharFontFamilyPopup"));
    form->addRow(gdetails_face::localized("Font"), familyPopup);
    connect(familyPopup, &QComboBox::textActivated, this, [this](const QString& family) {
        if (!reloading)
            drawer().textCharTab().textCharFontFamilyPopupAction(family.toStdString());
    });
    return box;
}

QWidget* VLDGDetailsTextCharFace::buildPaddingField(QWidget* owner) {
    auto* box = new QWidget(owner);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    paddingField = new QLineEdit(box);
    paddingField->setObjectName(QStringLiteral("TextPaddingField"));
    form->addRow(gdetails_face::localized("Padding"), paddingField);
    connect(paddingField, &QLineEdit::editingFinished, this, [this] {
        if (!reloading && paddingField->isModified())
            drawer().textPaddingField().textPaddingAction(
                numericValueOfFieldText(paddingField->text().toStdString()));
        // Cleared whether or not a value was sent, so focus leaving after Return does not apply
        // the padding again.
        paddingField->setModified(false);
    });
    return box;
}

void VLDGDetailsTextCharFace::reload() {
    reloading = true;
    CharTab& tab = drawer().textCharTab();
    // The pickers can hold thousands of characters: refilled only when the tab built them again.
    if (tab.pickerGeneration() != shownGeneration) {
        // shownGeneration starts at the largest value, so the first reload finds a difference and
        // fills the pickers.
        shownGeneration = tab.pickerGeneration();
        for (std::size_t which = 0; which < CharTab::kPickerCount; ++which)
            gdetails_face::showPopup(pickers[which], tab.picker(static_cast<CharTab::Picker>(which)));
    }
    // The selection and enabled state can change without a rebuild, so they are set at each
    // reload.
    for (std::size_t which = 0; which < CharTab::kPickerCount; ++which) {
        const platform::PopUpButton& picker = tab.picker(static_cast<CharTab::Picker>(which));
        pickers[which]->setCurrentIndex(static_cast<int>(picker.indexOfSelectedItem()));
        pickers[which]->setEnabled(tab.popupsEnabled());
    }
    gdetails_face::showPopup(familyPopup, tab.textCharFontFamilyPopUpButton());
    familyPopup->setEnabled(tab.popupsEnabled());
    gdetails_face::showField(paddingField, drawer().textPaddingField().textPaddingTextField());
    reloading = false;
}
