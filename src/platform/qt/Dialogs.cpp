#include "platform/qt/Dialogs.h"

#include "platform/HookSlot.h"
#include "platform/qt/SaveAccessoryViewHooks.h"

#include "platform/Alert.h"
#include "platform/AlertPresenterHooks.h"
#include "platform/SavePanel.h"
#include "platform/SavePanelPresenterHooks.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHash>
#include <QIdentityProxyModel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace platform::qt {

namespace {

int presentAlert(const Alert& alert) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setText(QString::fromStdString(alert.messageText()));
    box.setInformativeText(QString::fromStdString(alert.informativeText()));
    box.setIcon(alert.alertStyle() == AlertStyle::critical        ? QMessageBox::Critical
                : alert.alertStyle() == AlertStyle::informational ? QMessageBox::Information
                                                                  : QMessageBox::Warning);
    std::vector<QPushButton*> buttons;
    for (std::size_t i = 0; i < alert.buttons().size(); ++i) {
        // The first button is the default one, the one titled "Cancel" answers Escape.
        const QString title = QString::fromStdString(alert.buttons()[i]);
        const auto role = i == 0                              ? QMessageBox::AcceptRole
                          : title == QStringLiteral("Cancel") ? QMessageBox::RejectRole
                                                              : QMessageBox::DestructiveRole;
        buttons.push_back(box.addButton(title, role));
        if (i == 0)
            box.setDefaultButton(buttons.back());
        if (role == QMessageBox::RejectRole)
            box.setEscapeButton(buttons.back());
    }
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return kAlertFirstButtonReturn + static_cast<int>(i);
    }
    return -1;
}

// A file dialog that chooses the open panel's packages whole: accepting with packages selected, or
// opening one with a double click, answers them instead of showing their members.
class FilePanelDialog : public QFileDialog {
public:
    FilePanelDialog(QWidget* parent, const OpenPanel* openPanel) : QFileDialog(parent), openPanel(openPanel) {
        if (openPanel != nullptr && !openPanel->filePackageTypes().empty())
            connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
                if (!isPackage(folder))
                    return;
                const QFileInfo package(folder);
                setDirectory(package.absolutePath());
                chooseWhole({package.absoluteFilePath()});
            });
    }

    // The packages and files chosen when packages were among them; otherwise empty, and the dialog's own
    // selection stands.
    const QStringList& packagesChosen() const { return chosen; }

    void accept() override {
        const QStringList files = selectedFiles();
        // A name typed in for a file the panel greys out is not taken.
        if (openPanel != nullptr && !std::all_of(files.begin(), files.end(), [this](const QString& file) {
                return openPanel->enablesURL(std::filesystem::path(file.toStdString()));
            }))
            return;
        const bool anyPackage =
            std::any_of(files.begin(), files.end(), [this](const QString& file) { return isPackage(file); });
        const bool allChoosable = std::all_of(files.begin(), files.end(), [this](const QString& file) {
            return isPackage(file) || QFileInfo(file).isFile();
        });
        if (anyPackage && allChoosable)
            chooseWhole(files);
        else
            QFileDialog::accept();
    }

private:
    bool isPackage(const QString& path) const {
        return openPanel != nullptr && openPanel->isFilePackage(std::filesystem::path(path.toStdString()));
    }
    void chooseWhole(const QStringList& files) {
        chosen = files;
        QDialog::accept();
    }

    const OpenPanel* openPanel;
    QStringList chosen;
};

// The files of the list that an open panel's filter refuses are shown greyed out and cannot be chosen. Each
// file is asked once per showing: the filter may read it.
class EnabledFilesProxy : public QIdentityProxyModel {
public:
    EnabledFilesProxy(const OpenPanel& panel, QObject* parent) : QIdentityProxyModel(parent), panel(panel) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || !index.isValid())
            return flags;
        const QString path = files->filePath(mapToSource(index));
        auto known = answers.find(path);
        if (known == answers.end())
            known = answers.insert(path, panel.enablesURL(std::filesystem::path(path.toStdString())));
        if (!known.value())
            flags &= ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        return flags;
    }

private:
    const OpenPanel& panel;
    mutable QHash<QString, bool> answers;
};

HookSlot<SaveAccessoryViewHooks> saveAccessoryViewHooksSlot;

// The save panel's accessory below the dialog's own rows, across all its columns.
void addAccessory(QFileDialog& dialog, const SavePanel& panel) {
    SaveAccessoryViewHooks* hooks = saveAccessoryViewHooksSlot.installed();
    if (panel.isOpenPanel() || !panel.accessory() || !hooks)
        return;
    QWidget* accessory = hooks->makeSaveAccessoryView(*panel.accessory(), &dialog);
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!accessory || !grid)
        return;
    accessory->setObjectName(QStringLiteral("saveAccessory"));
    grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
    // The dialog was sized for its own rows: it grows by the accessory's, or the file list would give up
    // its room and show only a few names.
    dialog.resize(dialog.size().expandedTo(dialog.sizeHint()));
    if (dialog.parentWidget())
        dialog.setWindowModality(Qt::WindowModal);
}

// The name patterns of one extension, matched whatever its case, as the program reads them.
QStringList extensionPatterns(const std::string& type) {
    const QString extension = QString::fromStdString(type);
    QStringList patterns{QStringLiteral("*.") + extension};
    if (extension.toUpper() != extension)
        patterns << QStringLiteral("*.") + extension.toUpper();
    return patterns;
}

// A save panel that names its types offers them one filter each; choosing one makes a name typed without
// an extension take that type's. Answers the filters, empty when the types are offered together.
QStringList offerTypesOneByOne(QFileDialog& dialog, const SavePanel& panel) {
    const std::vector<std::string>& types = panel.allowedFileTypes();
    if (panel.isOpenPanel() || types.empty() || panel.fileTypeNames().size() != types.size())
        return {};
    QStringList filters;
    for (std::size_t i = 0; i < types.size(); ++i)
        filters << QString::fromStdString(panel.fileTypeNames()[i]) + QStringLiteral(" (") +
                       extensionPatterns(types[i]).join(QLatin1Char(' ')) + QLatin1Char(')');
    dialog.setNameFilters(filters);
    const std::size_t selected = panel.selectedFileType() < types.size() ? panel.selectedFileType() : 0;
    dialog.selectNameFilter(filters[static_cast<qsizetype>(selected)]);
    dialog.setDefaultSuffix(QString::fromStdString(types[selected]));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters, types](const QString& f) {
            if (const qsizetype index = filters.indexOf(f); index >= 0)
                dialog.setDefaultSuffix(QString::fromStdString(types[static_cast<std::size_t>(index)]));
        });
    return filters;
}

// An open panel naming kinds of file offers each as a filter of its own.
QStringList offerKindsOneByOne(QFileDialog& dialog, const SavePanel& panel) {
    if (!panel.isOpenPanel())
        return {};
    QStringList filters;
    for (const OpenPanel::FileKind& kind : static_cast<const OpenPanel&>(panel).fileKinds()) {
        QStringList patterns;
        for (const std::string& extension : kind.extensions)
            patterns << extensionPatterns(extension);
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        filters << QString::fromStdString(kind.name) + QStringLiteral(" (") +
                       patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    return filters;
}

std::optional<std::vector<std::filesystem::path>> presentFilePanel(SavePanel& panel) {
    FilePanelDialog dialog(QApplication::activeWindow(),
                           panel.isOpenPanel() ? static_cast<const OpenPanel*>(&panel) : nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!panel.title().empty())
        dialog.setWindowTitle(QString::fromStdString(panel.title()));
    if (!panel.message().empty())
        dialog.setLabelText(QFileDialog::LookIn, QString::fromStdString(panel.message()));
    if (!panel.directory().empty())
        dialog.setDirectory(QString::fromStdString(panel.directory().string()));
    QStringList typeFilters = offerTypesOneByOne(dialog, panel);
    if (typeFilters.isEmpty())
        typeFilters = offerKindsOneByOne(dialog, panel);
    if (typeFilters.isEmpty()) {
        QStringList patterns;
        for (const std::string& type : panel.allowedFileTypes())
            patterns << extensionPatterns(type);
        if (!patterns.isEmpty())
            dialog.setNameFilter(patterns.join(QLatin1Char(' ')));
    }

    if (panel.isOpenPanel()) {
        const auto& open = static_cast<const OpenPanel&>(panel);
        if (open.shouldEnableURL())
            dialog.setProxyModel(new EnabledFilesProxy(open, &dialog));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (open.canChooseDirectories() && !open.canChooseFiles())
            dialog.setFileMode(QFileDialog::Directory);
        else
            dialog.setFileMode(open.allowsMultipleSelection() ? QFileDialog::ExistingFiles
                                                              : QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (typeFilters.isEmpty() && !panel.allowedFileTypes().empty())
            dialog.setDefaultSuffix(QString::fromStdString(panel.allowedFileTypes().front()));
        dialog.selectFile(QString::fromStdString(panel.nameFieldStringValue()));
        addAccessory(dialog, panel);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (const qsizetype type = typeFilters.indexOf(dialog.selectedNameFilter()); type >= 0)
        panel.setSelectedFileType(static_cast<std::size_t>(type));
    std::vector<std::filesystem::path> chosen;
    const QStringList files =
        dialog.packagesChosen().isEmpty() ? dialog.selectedFiles() : dialog.packagesChosen();
    for (const QString& file : files)
        chosen.emplace_back(file.toStdString());
    return chosen;
}

} // namespace

void installDialogPresenters() {
    struct QtDialogs : AlertPresenterHooks, SavePanelPresenterHooks {
        int presentAlert(const Alert& alert) override { return qt::presentAlert(alert); }
        std::optional<std::vector<std::filesystem::path>> presentSavePanel(SavePanel& panel) override {
            return presentFilePanel(panel);
        }
    };
    static QtDialogs dialogs;
    installAlertPresenterHooks(&dialogs);
    installSavePanelPresenterHooks(&dialogs);
}

void installSaveAccessoryViewHooks(SaveAccessoryViewHooks* hooks) {
    saveAccessoryViewHooksSlot.install(hooks);
}

} // namespace platform::qt
