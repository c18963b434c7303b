/*
 * Asks for the settings of an SVG export in a modal dialog and writes them into the export record.
 * The constructor loads the record into the controls; takeChoices is the one place here that
 * stores them back, and it runs when the confirming button is pressed. installExportOptionsDialog
 * registers the dialog with the export controller as its options presenter, whose boolean result
 * tells whether the user accepted.
 */
#include "exchange/ui/VLDExportOptionsDialog.h"

#include "document/DocumentViewHooks.h"
#include "document/VLDDocument.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportController.h"
#include "foundation/VLDLocalization.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

QString exportText(std::string_view english) {
    return QString::fromStdString(localizedAppString(english));
}

// A chosen name missing from the list leaves the first row selected, because setCurrentText on a
// non-editable box does nothing without a match.
void fill(QComboBox* popup, const std::vector<std::string>& names, const std::string& chosen) {
    for (const std::string& name : names)
        popup->addItem(QString::fromStdString(name));
    popup->setCurrentText(QString::fromStdString(chosen));
}

} // namespace

// The record is held by reference, so it must outlive the dialog.
VLDExportOptionsDialog::VLDExportOptionsDialog(VLDExport& exported, bool hasSelection, QWidget* parent)
    : QDialog(parent), record(exported), content(new QComboBox(this)), profile(new QComboBox(this)),
      compress(new QCheckBox(exportText("Compress (svgz)"), this)) {
    setWindowTitle(exportText("Export"));
    fill(content, VLDExport::exportContentNames(),
         VLDExport::exportContentNameFromType(record.exportContents(), true).value_or(""));
    if (!hasSelection) {
        // The content type constants serve as row numbers here, so exportContentNames must list
        // its names in the order of those constants.
        if (auto* model = qobject_cast<QStandardItemModel*>(content->model()))
            model->item(VLDExport::kExportSelectedGraphics)->setEnabled(false);
        // Disabling a row does not deselect it, so a record that asks for the selection is moved
        // to another row.
        if (content->currentIndex() == VLDExport::kExportSelectedGraphics)
            content->setCurrentIndex(VLDExport::kExportJustGraphics);
    }
    fill(profile, VLDExport::svgProfileNames(),
         VLDExport::nameFromSVGProfile(record.svgProfile(), true).value_or(""));
    compress->setChecked(record.svgCompress());

    auto* form = new QFormLayout;
    form->addRow(exportText("Format:"), new QLabel(QStringLiteral("SVG"), this));
    form->addRow(exportText("Export:"), content);
    form->addRow(exportText("Profile:"), profile);
    form->addRow(QString(), compress);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(exportText("Export…"));
    // Storing comes first because accept() emits the dialog's accepted signal, and a listener
    // should find the record already updated.
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        takeChoices();
        accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void VLDExportOptionsDialog::takeChoices() {
    record.setExportContents(
        VLDExport::exportContentTypeFromName(content->currentText().toStdString(), true));
    record.setSVGProfile(VLDExport::svgProfileFromName(profile->currentText().toStdString(), true));
    record.setSVGCompress(compress->isChecked());
}

void installExportOptionsDialog() {
    VLDExportController::setOptionsPresenter([](VLDExport& record, const VLDDocument& document) {
        // A missing view, or one that does not implement DocumentViewHooks, counts as having no
        // selection.
        const auto* view = dynamic_cast<const DocumentViewHooks*>(document.graphicView());
        VLDExportOptionsDialog dialog(record, view && !view->orderedSelectedGraphics().empty(),
                                      QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    });
}
