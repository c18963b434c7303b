/*
 * Shows a VLDDistribute controller's state in a window-modal dialog and passes the user's edits
 * back to it. Each edit goes to the controller first, and refresh() then rewrites the controls
 * from its state, so the controller decides what is shown. The dialog deletes itself on closing
 * and only borrows the controller, which must outlive it.
 */
#include "app/ui/VLDDistributeSheet.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDDistribute.h"

#include "platform/NotificationCenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString distributeLocalized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

// The controls are made without a parent; they become children of the dialog when the form joins
// its layout below.
VLDDistributeSheet::VLDDistributeSheet(VLDDistribute& sheet, QWidget* parent)
    : QDialog(parent), distribute(sheet), across(new QCheckBox(distributeLocalized("Space across"))),
      acrossGap(new QLineEdit), down(new QCheckBox(distributeLocalized("Space down"))),
      downGap(new QLineEdit), order(new QComboBox) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(distributeLocalized("Space Edges"));
    auto* form = new QFormLayout;
    form->addRow(across);
    form->addRow(distributeLocalized("Gap across:"), acrossGap);
    form->addRow(down);
    form->addRow(distributeLocalized("Gap down:"), downGap);
    form->addRow(distributeLocalized("Order by:"), order);
    // clicked comes from the user and not from setChecked(), so refresh() cannot set this handler
    // off. The box labelled across stands for the controller's rightToLeft, the one labelled down
    // for its bottomToTop.
    connect(across, &QCheckBox::clicked, this, [this] {
        distribute.rightToLeftCheckboxAction();
        refresh();
    });
    connect(down, &QCheckBox::clicked, this, [this] {
        distribute.bottomToTopCheckboxAction();
        refresh();
    });
    connect(acrossGap, &QLineEdit::editingFinished, this, [this] {
        if (!refreshing) {
            distribute.spaceRightToLeftTextAction(acrossGap->text().toStdString());
            refresh();
        }
    });
    connect(downGap, &QLineEdit::editingFinished, this, [this] {
        if (!refreshing) {
            distribute.spaceBottomToTopTextAction(downGap->text().toStdString());
            refresh();
        }
    });
    connect(order, &QComboBox::activated, this, [this] {
        // The order travels as its displayed text, not as an index, so the items must be the
        // controller's own key names.
        distribute.keyDistributePopupAction(order->currentText().toStdString());
        refresh();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton* perform =
        buttons->addButton(distributeLocalized("Distribute"), QDialogButtonBox::AcceptRole);
    perform->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The spacing runs before accept(), which closes the dialog and so leads to its deletion.
        // Cancel skips the spacing but does not take back edits already passed to the controller.
        performDistribute();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // A scale change of the active layer while the sheet is up changes what the lengths read.
    platform::NotificationCenter::defaultCenter().addObserver(this, kVLDScaleChangedNotification,
                                                              distribute.drawing().activeLayer(),
                                                              [this](const platform::Notification&) {
                                                                  // The controller's state has to be brought up to
                                                                  // date first, since refresh() only copies it.
                                                                  distribute.syncDistributeSheet();
                                                                  refresh();
                                                              });
    refresh();
}

VLDDistributeSheet::~VLDDistributeSheet() {
    // The observer's lambda captures this, so it must be gone before the dialog is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void VLDDistributeSheet::performDistribute() {
    // Takes the texts straight from the fields, so it does not depend on an editingFinished having
    // come first.
    distribute.distributeDistributeAction(acrossGap->text().toStdString(), downGap->text().toStdString(),
                                          order->currentText().toStdString());
}

void VLDDistributeSheet::refresh() {
    // While this is set, the gap fields' handlers ignore editingFinished, so text being rewritten
    // here is not sent back as an edit.
    refreshing = true;
    const VLDDistribute::SheetState& s = distribute.state();
    across->setChecked(s.rightToLeft);
    down->setChecked(s.bottomToTop);
    acrossGap->setText(QString::fromStdString(s.spaceRightToLeft));
    downGap->setText(QString::fromStdString(s.spaceBottomToTop));
    order->clear();
    for (const std::string& name : s.keyNames)
        order->addItem(QString::fromStdString(name));
    // Selects the item with this text; if none matches, the first item added stays selected.
    order->setCurrentText(QString::fromStdString(s.selectedKeyName));
    refreshing = false;
}
