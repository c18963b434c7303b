#include "exchange/ui/VLDExportAccessoryView.h"

#include "document/DocumentTypes.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportController.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/ui/VLDNumberFields.h"

#include "platform/SavePanel.h"
#include "platform/qt/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <cstdio>

namespace {

QString exportText(std::string_view english) {
    return QString::fromStdString(localizedAppString(english));
}

bool hasResolution(std::int32_t type) {
    return type == kDocumentTypeTIFF || type == kDocumentTypeJPEG || type == kDocumentTypePNG ||
           type == kDocumentTypeGIF;
}

bool isSVG(std::int32_t type) {
    return type == kDocumentTypeSVG || type == kDocumentTypeSVGZ;
}

// The format's name as the File ▸ Export items give it.
QString typeTitle(std::int32_t type) {
    switch (type) {
    case kDocumentTypeTIFF:
        return QStringLiteral("TIFF");
    case kDocumentTypeJPEG:
        return QStringLiteral("JPEG");
    default: {
        const std::optional<std::string> extension =
            extensionForDocumentType(isSVG(type) ? kDocumentTypeSVG : type);
        return QString::fromStdString(extension.value_or("")).toUpper();
    }
    }
}

void fill(QComboBox* popup, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        popup->addItem(QString::fromStdString(name));
}

void selectTitle(QComboBox* popup, const std::optional<std::string>& title) {
    const QSignalBlocker quiet(popup);
    if (title)
        popup->setCurrentText(QString::fromStdString(*title));
}

} // namespace

VLDExportAccessoryView::VLDExportAccessoryView(VLDExportController& owner, QWidget* parent)
    : QWidget(parent), controller(owner), type(owner.vldExport().exportFileType()) {
    setWindowTitle(exportText("Export Options"));
    auto* form = new QFormLayout;
    form->addRow(exportText("Format:"), new QLabel(typeTitle(type), this));
    if (type != kDocumentTypeDXF) {
        content = new QComboBox(this);
        fill(content, VLDExport::exportContentNames());
        // Selected graphics are offered only when there are some.
        if (!controller.hasSelectedGraphics())
            if (auto* model = qobject_cast<QStandardItemModel*>(content->model()))
                model->item(VLDExport::kExportSelectedGraphics)->setEnabled(false);
        form->addRow(exportText("Export:"), content);
        connect(content, &QComboBox::activated, this, [this] {
            controller.exportContentAction(
                VLDExport::exportContentTypeFromName(content->currentText().toStdString(), true));
        });
    }
    if (hasResolution(type)) {
        resolution = new QLineEdit(this);
        form->addRow(exportText("Resolution (dpi):"), resolution);
        connect(resolution, &QLineEdit::returnPressed, this,
                [this] { controller.expandAction(numericValueOfField(resolution)); });
    }
    if (type == kDocumentTypeJPEG) {
        compression = new QLineEdit(this);
        form->addRow(exportText("Compression (0 to 1):"), compression);
        connect(compression, &QLineEdit::returnPressed, this,
                [this] { controller.compressionAction(numericValueOfField(compression)); });
    }
    if (isSVG(type)) {
        profile = new QComboBox(this);
        fill(profile, VLDExport::svgProfileNames());
        form->addRow(exportText("Profile:"), profile);
        connect(profile, &QComboBox::activated, this, [this] {
            controller.svgProfileAction(
                VLDExport::svgProfileFromName(profile->currentText().toStdString(), true));
        });
        compress = new QCheckBox(exportText("Compress (svgz)"), this);
        form->addRow(QString(), compress);
        connect(compress, &QCheckBox::clicked, this, [this](bool on) {
            controller.svgCompressAction(on);
            followAllowedFileTypes();
        });
    }
    help = new QPushButton(QStringLiteral("?"), this);
    help->setToolTip(exportText("Help"));
    connect(help, &QPushButton::clicked, this, [this] { controller.helpExportAction(); });
    auto* row = new QHBoxLayout(this);
    row->addLayout(form, 1);
    row->addWidget(help, 0, Qt::AlignBottom);
    controller.setAccessoryView(this);
    syncViewForExportFileType(type);
    // The fields are committed while the dialog is still there, whatever button ended it.
    if (auto* dialog = qobject_cast<QDialog*>(parent))
        connect(dialog, &QDialog::finished, this, [this] { controller.exitEditing(); });
}

VLDExportAccessoryView::~VLDExportAccessoryView() {
    if (controller.accessoryView() == this)
        controller.setAccessoryView(nullptr);
}

std::string VLDExportAccessoryView::resolutionFieldText() const {
    return resolution ? resolution->text().toStdString() : std::string();
}

void VLDExportAccessoryView::syncViewForExportFileType(std::int32_t shown) {
    if (shown != type)
        return;
    const VLDExport& record = controller.vldExport();
    if (content)
        selectTitle(content, VLDExport::exportContentNameFromType(record.exportContents(), true));
    if (resolution) {
        const QSignalBlocker quiet(resolution);
        const bool iconSet = type == kDocumentTypePNG && record.layerIconSet();
        resolution->setEnabled(!iconSet);
        if (iconSet)
            resolution->setText(QStringLiteral("72 & 144"));
        else
            setFieldNumberValue(resolution, 72.0 * record.expandFactor());
    }
    if (compression) {
        const QSignalBlocker quiet(compression);
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.2f", 1.0 - record.compressionFactor());
        compression->setText(QString::fromStdString(localizeDecimalSeparator(shown)));
    }
    if (profile)
        selectTitle(profile, VLDExport::nameFromSVGProfile(record.svgProfile(), true));
    if (compress) {
        const QSignalBlocker quiet(compress);
        compress->setChecked(record.svgCompress());
    }
}

void VLDExportAccessoryView::followAllowedFileTypes() {
    auto* dialog = qobject_cast<QFileDialog*>(window());
    const platform::SavePanel* panel = controller.runningSavePanel();
    if (!dialog || !panel || panel->allowedFileTypes().empty())
        return;
    const QString extension = QString::fromStdString(panel->allowedFileTypes().front());
    dialog->setNameFilter(QStringLiteral("*.") + extension);
    dialog->setDefaultSuffix(extension);
    // The name typed so far takes the extension now allowed.
    const QStringList chosen = dialog->selectedFiles();
    if (!chosen.isEmpty())
        if (const QString stem = QFileInfo(chosen.front()).completeBaseName(); !stem.isEmpty())
            dialog->selectFile(stem + QLatin1Char('.') + extension);
}

void installExportAccessoryView() {
    platform::qt::setSaveAccessoryViewMaker([](platform::Object& accessory, QWidget* parent) -> QWidget* {
        auto* exporting = dynamic_cast<VLDExportPanelAccessory*>(&accessory);
        return exporting ? new VLDExportAccessoryView(exporting->controller(), parent) : nullptr;
    });
}
