/*
 * Builds a window-modal dialog of five tab pages and keeps its controls in step with a controller
 * that holds the actual settings. An edit travels from a control's signal to one controller
 * action, and refresh then copies the controller's whole state back into the controls. The
 * refreshing flag marks that copy, and the edit handlers do nothing while it is set, so writing to
 * a control is not mistaken for user input. The constructor has to build all pages before the
 * first refresh, because refresh touches controls on each of them.
 */
#include "app/ui/VLDDupArraySheet.h"

#include "app/VLDDupArrayCommands.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDDupArray.h"

#include "platform/NotificationCenter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

QString dupArrayLocalized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// setText moves the cursor to the end and drops the selection and undo history, so a focused field
// that already shows the right text is left alone. In a focused field reading "10", a new "10"
// changes nothing while "12" replaces it. A field without the focus is simply rewritten.
void showText(QLineEdit* edit, const std::string& text) {
    if (!edit->hasFocus() || edit->text().toStdString() != text)
        edit->setText(QString::fromStdString(text));
}

// Shared by the save and the read panel, so both list the same kinds of file.
const QString kSettingsFilter = QStringLiteral("Settings (*.plist *.txt)");

} // namespace

// Takes ownership of both arguments; the controller must not be null, as the first refresh already
// reads its state.
VLDDupArraySheet::VLDDupArraySheet(std::unique_ptr<VLDDupArray> sheet,
                                   std::unique_ptr<VLDDupArrayFolderHooks> chosenFolders, QWidget* parent)
    : QDialog(parent), dupArray(std::move(sheet)), folders(std::move(chosenFolders)) {
    // Closing by Duplicate or Cancel also deletes the sheet, so it has to be created with new and
    // not used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(dupArrayLocalized("Duplicate Array"));
    pages = new QTabWidget;
    // The pages must be added in the order of the controller's tab values: selectTab receives the
    // page index as it is, and refresh casts the state's tab back to an index.
    pages->addTab(arrayPage(), QString::fromStdString(VLDDupArray::tabLabel(VLDDupArrayValues::kTabArray)));
    pages->addTab(polarPage(), QString::fromStdString(VLDDupArray::tabLabel(VLDDupArrayValues::kTabPolar)));
    pages->addTab(layersPage(), QString::fromStdString(VLDDupArray::tabLabel(VLDDupArrayValues::kTabLayers)));
    pages->addTab(linearPage(), QString::fromStdString(VLDDupArray::tabLabel(VLDDupArrayValues::kTabLinear)));
    pages->addTab(managePage(), QString::fromStdString(VLDDupArray::tabLabel(VLDDupArrayValues::kTabManage)));
    // Connected only after the pages are in, because adding the first page to an empty tab widget
    // already emits currentChanged and would select a tab in the controller.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (refreshing)
            return;
        dupArray->selectTab(index);
        refresh();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    // The accept role makes a click on this button arrive as the button box's accepted signal,
    // handled below.
    duplicateButton = buttons->addButton(dupArrayLocalized("Duplicate"), QDialogButtonBox::AcceptRole);
    duplicateButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // A field still being typed in counts as confirmed.
        if (QLineEdit* typing = qobject_cast<QLineEdit*>(focusWidget()))
            Q_EMIT typing->editingFinished();
        // The duplication comes before accept, which emits finished and lets the sheet, and the
        // controller it owns, be deleted.
        dupArray->duplicateDuplicateAction();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { dupArray->helpDupArrayPanelAction(); });
    // However the sheet ends, the tab shown is the one it opens on next time.
    connect(this, &QDialog::finished, this,
            [this] { dupArray->dupArrayValues().setDupArrayTab(dupArray->state().tab); });

    // Wide enough for all five tab labels at once.
    pages->setMinimumWidth(pages->tabBar()->sizeHint().width() + 24);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    // A scale change of the active layer while the sheet is up changes what the lengths read.
    platform::NotificationCenter::defaultCenter().addObserver(this, kVLDScaleChangedNotification,
                                                              dupArray->drawing().activeLayer(),
                                                              [this](const platform::Notification&) {
                                                                  // refresh only copies what the controller holds, so
                                                                  // the controller is synchronised first.
                                                                  dupArray->syncDupArraySheet();
                                                                  refresh();
                                                              });
    // By now the page builders have set every control pointer that refresh dereferences.
    refresh();
}

// The observer's callback captures this sheet, so it has to be gone before the controller and the
// controls are destroyed.
VLDDupArraySheet::~VLDDupArraySheet() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// editingFinished comes on Return or when the field loses the focus, not on each keystroke. The
// raw text goes to the action, and the refresh afterwards shows the text the controller now holds:
// if "007" is typed and the controller keeps "7", the field reads "7". The new field has no parent
// until the caller puts it into a layout.
QLineEdit* VLDDupArraySheet::field(void (VLDDupArray::*action)(std::string_view)) {
    auto* edit = new QLineEdit;
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, action] {
        if (refreshing)
            return;
        (dupArray.get()->*action)(edit->text().toStdString());
        refresh();
    });
    return edit;
}

// toggled is also emitted when setChecked changes the box from code, so without the refreshing
// test a refresh would call the action and start another refresh inside itself.
QCheckBox* VLDDupArraySheet::checkBox(const char* title, void (VLDDupArray::*action)(bool)) {
    auto* box = new QCheckBox(dupArrayLocalized(title));
    connect(box, &QCheckBox::toggled, this, [this, action](bool on) {
        if (refreshing)
            return;
        (dupArray.get()->*action)(on);
        refresh();
    });
    return box;
}

// The members are assigned inside the addRow calls, which also hand the controls to the page. Both
// checkboxes stay usable; refresh enables the two fields of a direction only while its box is on.
QWidget* VLDDupArraySheet::arrayPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(arrayX = checkBox("Across", &VLDDupArray::arrayXCheckBoxAction));
    form->addRow(dupArrayLocalized("Copies across:"),
                 arrayXCopies = field(&VLDDupArray::arrayXCopiesTextFieldAction));
    form->addRow(dupArrayLocalized("Offset across:"),
                 arrayXOffset = field(&VLDDupArray::arrayXOffsetTextFieldAction));
    form->addRow(arrayY = checkBox("Down", &VLDDupArray::arrayYCheckBoxAction));
    form->addRow(dupArrayLocalized("Copies down:"),
                 arrayYCopies = field(&VLDDupArray::arrayYCopiesTextFieldAction));
    form->addRow(dupArrayLocalized("Offset down:"),
                 arrayYOffset = field(&VLDDupArray::arrayYOffsetTextFieldAction));
    return page;
}

// Nothing here depends on another control: refresh sets the texts and checks of this page but does
// not enable or disable them.
QWidget* VLDDupArraySheet::polarPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(dupArrayLocalized("Copies:"), polarCopies = field(&VLDDupArray::polarCopiesTextFieldAction));
    form->addRow(dupArrayLocalized("Radius:"), polarRadius = field(&VLDDupArray::polarRadiusTextFieldAction));
    form->addRow(dupArrayLocalized("Start angle:"),
                 polarStart = field(&VLDDupArray::polarStartAngleTextFieldAction));
    form->addRow(dupArrayLocalized("Step angle:"),
                 polarStep = field(&VLDDupArray::polarStepAngleTextFieldAction));
    form->addRow(dupArrayLocalized("Center x:"),
                 polarXCenter = field(&VLDDupArray::polarXCenterTextFieldAction));
    form->addRow(dupArrayLocalized("Center y:"),
                 polarYCenter = field(&VLDDupArray::polarYCenterTextFieldAction));
    form->addRow(polarRelative =
                     checkBox("Relative to the originals", &VLDDupArray::polarRelativeCheckboxAction));
    form->addRow(polarSpin = checkBox("Turn the copies", &VLDDupArray::polarSpinCheckboxAction));
    return page;
}

// The radio buttons carry the controller's own choice values as their group ids, so a click passes
// the id on unchanged and refresh finds the button to check by the same value.
QWidget* VLDDupArraySheet::layersPage() {
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    layerChoice = new QButtonGroup(page);
    const std::pair<const char*, int> choices[] = {{"All layers", VLDDupArrayValues::kToAllLayers},
                                                   {"Layers that are on", VLDDupArrayValues::kToOnLayers},
                                                   {"Selected layer:", VLDDupArrayValues::kToSelectedLayer}};
    for (const auto& [title, choice] : choices) {
        auto* radio = new QRadioButton(dupArrayLocalized(title));
        layerChoice->addButton(radio, choice);
        box->addWidget(radio);
    }
    connect(layerChoice, &QButtonGroup::idClicked, this, [this](int choice) {
        if (refreshing)
            return;
        dupArray->layersDupButtonAction(choice);
        refresh();
    });
    layerPopup = new QComboBox;
    // activated comes only from a user's choice, not from the clear and setCurrentIndex calls in
    // refresh. The index is a position in the state's layerItems, since refresh adds the items in
    // that order.
    connect(layerPopup, &QComboBox::activated, this, [this](int index) {
        if (refreshing)
            return;
        dupArray->layerDupPopupAction(index);
        refresh();
    });
    box->addWidget(layerPopup);
    box->addWidget(layersMessage = new QLabel);
    layersMessage->setWordWrap(true);
    box->addStretch();
    return page;
}

// The scale and rotation are handed over as text like the copies and offsets; this sheet does no
// number parsing.
QWidget* VLDDupArraySheet::linearPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->addRow(dupArrayLocalized("Copies:"),
                 linearCopies = field(&VLDDupArray::linearCopiesTextFieldAction));
    form->addRow(dupArrayLocalized("Offset x:"),
                 linearXOffset = field(&VLDDupArray::linearXOffsetTextFieldAction));
    form->addRow(dupArrayLocalized("Offset y:"),
                 linearYOffset = field(&VLDDupArray::linearYOffsetTextFieldAction));
    form->addRow(dupArrayLocalized("Scale:"), linearScale = field(&VLDDupArray::linearScaleTextFieldAction));
    form->addRow(dupArrayLocalized("Rotation:"),
                 linearRotation = field(&VLDDupArray::linearRotationTextFieldAction));
    return page;
}

QWidget* VLDDupArraySheet::managePage() {
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    box->addWidget(saveWithDrawing = checkBox("Save with drawing", &VLDDupArray::saveWithDrawingAction));
    // The action is copied into the connection because this helper and its arguments are gone once
    // the page is built. The refresh after each action matters most for reading settings and
    // restoring defaults, which can change values on the other pages too.
    const auto button = [this, box](const char* title, std::function<void()> act) {
        auto* press = new QPushButton(dupArrayLocalized(title));
        connect(press, &QPushButton::clicked, this, [this, act] {
            act();
            refresh();
        });
        box->addWidget(press);
    };
    button("Save Settings…", [this] { saveSettings(); });
    button("Read Settings…", [this] { readSettings(); });
    button("Set as Default", [this] { dupArray->setAsDefault(); });
    button("Restore Factory Defaults", [this] { dupArray->restoreFactoryDefaults(); });
    box->addStretch();
    return page;
}

void VLDDupArraySheet::saveSettings() {
    const std::string start = folders ? folders->startFolder() : std::string();
    if (start.empty())
        return;
    const QString path = QFileDialog::getSaveFileName(this, dupArrayLocalized("Save Settings"),
                                                      QString::fromStdString(start), kSettingsFilter);
    // An empty path means the user cancelled the panel.
    if (path.isEmpty())
        return;
    // saveToFile returns a message only on failure, so a path is remembered only once the settings
    // were written to it.
    if (const std::optional<std::string> failure = dupArray->saveToFile(path.toStdString())) {
        showDupArrayAlert(*failure);
        return;
    }
    if (folders)
        folders->remember(path.toStdString());
}

// Does not refresh by itself; the button that calls it does so afterwards, which brings the values
// read onto all pages.
void VLDDupArraySheet::readSettings() {
    const std::string start = folders ? folders->startFolder() : std::string();
    if (start.empty())
        return;
    const QString path = QFileDialog::getOpenFileName(this, dupArrayLocalized("Read Settings"),
                                                      QString::fromStdString(start), kSettingsFilter);
    if (path.isEmpty())
        return;
    // Remembered before reading, so a file the controller refuses still counts as the one last
    // chosen.
    if (folders)
        folders->remember(path.toStdString());
    // Checked once chosen rather than by reading every file of a folder while browsing.
    if (const std::optional<std::string> refusal = dupArray->readFromFile(path.toStdString()))
        showDupArrayAlert(*refusal);
}

// Copies in one direction, from state to controls. The state is held by reference, which works
// because the guarded handlers call no controller action during the copy. Anything added here must
// not return early, or refreshing would stay set and the sheet would ignore further edits.
void VLDDupArraySheet::refresh() {
    refreshing = true;
    const VLDDupArray::SheetState& s = dupArray->state();
    pages->setCurrentIndex(static_cast<int>(s.tab));
    duplicateButton->setEnabled(s.duplicateEnabled);
    arrayX->setChecked(s.arrayX);
    arrayY->setChecked(s.arrayY);
    // Disabling a field that has the focus can make it emit editingFinished; the refreshing flag
    // keeps that from reaching the controller.
    for (QLineEdit* edit : {arrayXCopies, arrayXOffset})
        edit->setEnabled(s.arrayX);
    for (QLineEdit* edit : {arrayYCopies, arrayYOffset})
        edit->setEnabled(s.arrayY);
    // Each text field needs a row here; one left out would send its edits but never show the
    // controller's value.
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {arrayXCopies, &s.arrayXCopies},    {arrayYCopies, &s.arrayYCopies},
        {arrayXOffset, &s.arrayXOffset},    {arrayYOffset, &s.arrayYOffset},
        {polarCopies, &s.polarCopies},      {polarRadius, &s.polarRadius},
        {polarStart, &s.polarStart},        {polarStep, &s.polarStep},
        {polarXCenter, &s.polarXCenter},    {polarYCenter, &s.polarYCenter},
        {linearCopies, &s.linearCopies},    {linearScale, &s.linearScale},
        {linearXOffset, &s.linearXOffset},  {linearYOffset, &s.linearYOffset},
        {linearRotation, &s.linearRotation}};
    for (const auto& [edit, text] : texts)
        showText(edit, *text);
    polarSpin->setChecked(s.polarSpin);
    polarRelative->setChecked(s.polarRelative);
    // The list is rebuilt each time, as titles and enabled flags may differ from the last state.
    layerPopup->clear();
    for (const VLDDupArray::LayerItem& item : s.layerItems) {
        layerPopup->addItem(QString::fromStdString(item.title));
        // The item just added is the last row: after the third addItem, count is 3 and the row is
        // 2. A combo box uses a QStandardItemModel by default, which is what lets single entries
        // be greyed out.
        if (auto* model = qobject_cast<QStandardItemModel*>(layerPopup->model()))
            model->item(layerPopup->count() - 1)->setEnabled(item.enabled);
    }
    // Set after the items are in, because clearing drops the selection and the first item added
    // becomes current.
    layerPopup->setCurrentIndex(static_cast<int>(s.layerSelected));
    layerPopup->setEnabled(s.layerPopupEnabled);
    layerChoice->button(VLDDupArrayValues::kToAllLayers)->setEnabled(s.allLayersEnabled);
    layerChoice->button(VLDDupArrayValues::kToOnLayers)->setEnabled(s.onLayersEnabled);
    layerChoice->button(VLDDupArrayValues::kToSelectedLayer)->setEnabled(s.selectedLayerEnabled);
    // The group is exclusive, so checking one button unchecks the others. layerChoice must be one
    // of the three ids given in layersPage, as button returns null for an unknown id.
    layerChoice->button(s.layerChoice)->setChecked(true);
    layersMessage->setText(QString::fromStdString(s.layersMessage));
    saveWithDrawing->setChecked(s.saveWithDrawing);
    refreshing = false;
}
