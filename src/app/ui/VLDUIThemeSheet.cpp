/*
 * Builds the interface theme sheet and passes the user's choices to its controller. Most handlers
 * forward a title or colour and leave the widgets alone; sheetChanged rewrites them all from
 * sheetState. The theme chooser mixes theme names with commands, so themeChosen maps its row back
 * to an item and runs that item's action. showSheet refreshes before opening, and showNamingSheet
 * asks for a name, saves under it and refreshes. The flag writing marks a refresh in progress.
 */
#include "app/ui/VLDUIThemeSheet.h"

#include "foundation/VLDLocalization.h"

#include "platform/qt/ColorBridge.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>

using Action = VLDUIThemeController::ChooserAction;

namespace {

QString themeLocalized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// For text out of the controller's state, which is shown as it arrives, without a lookup in the
// localized strings.
QString uiThemeSheetQtText(const std::string& text) {
    return QString::fromStdString(text);
}

// A role's swatch: a rectangle of its colour with a black edge, 18 by 12.
QIcon swatch(const platform::Color* color) {
    QPixmap picture(18, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setBrush(color ? platform::qt::qColor(*color) : QColor(Qt::black));
    painter.setPen(QPen(Qt::black, 1));
    // The half-unit offset centres the one-wide pen on pixels: an edge from 0.5 to 17.5 covers 0
    // to 18, the full width, and the height fills 0 to 12 likewise. A null colour is filled black.
    painter.drawRect(QRectF(0.5, 0.5, 17, 11));
    return QIcon(picture);
}

// Relies on a QComboBox using a QStandardItemModel by default. With another model, or a row that
// does not exist, nothing happens. A disabled row stays visible but the user cannot choose it.
void setItemEnabled(QComboBox* box, int index, bool enabled) {
    if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
        if (QStandardItem* item = model->item(index))
            item->setEnabled(enabled);
}

// A selected name that is not in the list gives index -1, which leaves the box without a
// selection.
void fillNames(QComboBox* box, const std::vector<std::string>& names, const std::string& selected) {
    box->clear();
    for (const std::string& name : names)
        box->addItem(uiThemeSheetQtText(name));
    box->setCurrentIndex(box->findText(uiThemeSheetQtText(selected)));
}

} // namespace

// Creates and connects the widgets without values; sheetChanged supplies those. The controller is
// held by reference and must outlive the dialog.
VLDUIThemeSheet::VLDUIThemeSheet(VLDUIThemeController& controller, QWidget* parent)
    : QDialog(parent), sheet(controller) {
    setObjectName(QStringLiteral("VLDUITheme"));
    setWindowTitle(themeLocalized("Interface Theme"));
    setWindowModality(Qt::WindowModal);
    auto* form = new QFormLayout(this);
    themeNames = new QComboBox(this);
    themeNames->setObjectName(QStringLiteral("themeNamePopUp"));
    colors = new QComboBox(this);
    colors->setObjectName(QStringLiteral("themeColorPopUp"));
    well = new QPushButton(this);
    well->setObjectName(QStringLiteral("themeColorWell"));
    well->setFixedSize(48, 24);
    sizes = new QComboBox(this);
    sizeField = new QLineEdit(this);
    sizeField->setObjectName(QStringLiteral("handleSizeText"));
    sizeField->setFixedWidth(80);
    outline = new QCheckBox(themeLocalized("Outline handles"), this);
    shapes = new QComboBox(this);
    looks = new QComboBox(this);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colors, 1);
    colorRow->addWidget(well);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizes, 1);
    sizeRow->addWidget(sizeField);
    form->addRow(themeLocalized("Theme"), themeNames);
    form->addRow(themeLocalized("Color"), colorRow);
    form->addRow(themeLocalized("Size"), sizeRow);
    form->addRow(themeLocalized("Handle shape"), shapes);
    form->addRow(QString(), outline);
    form->addRow(themeLocalized("Palettes"), looks);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Cancel, this);
    ok = buttons->addButton(themeLocalized("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKUIThemeButton"));
    form->addRow(buttons);

    connect(themeNames, &QComboBox::activated, this, [this](int index) { themeChosen(index); });
    connect(colors, &QComboBox::activated, this,
            [this] { sheet.themeColorPopupAction(colors->currentText().toStdString()); });
    connect(sizes, &QComboBox::activated, this,
            [this] { sheet.themeSizePopupAction(sizes->currentText().toStdString()); });
    // editingFinished comes on Return and when the field loses focus, not at each keystroke. The
    // check keeps a refresh from being sent back to the controller as an edit.
    connect(sizeField, &QLineEdit::editingFinished, this, [this] {
        if (!writing)
            sheet.editingHandleSizeAction(sizeField->text().toStdString());
    });
    // The action takes no argument, so the box's new mark is not passed on; the next sheetChanged
    // sets it from state.outline.
    connect(outline, &QCheckBox::clicked, this, [this] { sheet.editingHandleOutlineCheckboxAction(); });
    connect(shapes, &QComboBox::activated, this,
            [this] { sheet.handleShapePopupAction(shapes->currentText().toStdString()); });
    connect(looks, &QComboBox::activated, this,
            [this] { sheet.paletteThemePopupAction(looks->currentText().toStdString()); });
    connect(well, &QPushButton::clicked, this, [this] {
        // The state is read at the click, so the dialog starts from the current well colour, or
        // from black when there is none. Cancelling returns an invalid colour and changes nothing.
        const VLDUIThemeController::SheetState& state = sheet.sheetState();
        const QColor start = state.wellColor ? platform::qt::qColor(*state.wellColor) : QColor(Qt::black);
        const QColor chosen =
            QColorDialog::getColor(start, this, themeLocalized("Color"), QColorDialog::ShowAlphaChannel);
        if (chosen.isValid())
            sheet.themeColorWellAction(*platform::qt::colorFromQColor(chosen));
    });
    // The button box does not close the dialog by itself, and these handlers only inform the
    // controller.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { sheet.okUIThemeAction(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { sheet.cancelUIThemeAction(); });
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { sheet.uiThemeHelpAction(); });
}

// Uses the row as an index into the state's items. That works because sheetChanged adds one row
// per item, separators included: with a name, a separator and a command, row 2 is the command. The
// range check also covers -1, the index for no selection.
void VLDUIThemeSheet::themeChosen(int index) {
    const std::vector<VLDUIThemeController::ChooserItem>& items = sheet.sheetState().themeNames;
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return;
    const VLDUIThemeController::ChooserItem& item = items[static_cast<std::size_t>(index)];
    // A copy, so the title stays valid if the action changes the list that item refers to.
    const std::string title = item.title;
    switch (item.action) {
    case Action::factory:
        sheet.themeFactoryAction(title);
        break;
    case Action::custom:
        sheet.themeCustomAction();
        break;
    case Action::stored:
        sheet.themeNameAction(title);
        break;
    case Action::save:
        sheet.saveThemeAction();
        break;
    case Action::remove:
        sheet.removeThemeAction();
        break;
    case Action::none:
        break;
    }
    // A command leaves the chooser on the theme's name.
    sheetChanged();
}

void VLDUIThemeSheet::showSheet() {
    sheetChanged();
    open();
}

void VLDUIThemeSheet::showNamingSheet() {
    bool given = false;
    // Blocks until the user answers. Cancelling or leaving the name empty saves nothing, but the
    // refresh below runs in either case and sets the chooser back to the selected theme.
    const QString name = QInputDialog::getText(this, themeLocalized("Save Theme"), themeLocalized("Name"),
                                               QLineEdit::Normal, QString(), &given);
    if (given && !name.isEmpty())
        sheet.saveCurrentUIThemeWithName(name.toStdString());
    sheetChanged();
}

// Rebuilds the lists and rewrites the fields from the state, with writing set throughout. A return
// added before the reset would make the size field ignore later edits.
void VLDUIThemeSheet::sheetChanged() {
    const VLDUIThemeController::SheetState& state = sheet.sheetState();
    writing = true;
    themeNames->clear();
    for (const VLDUIThemeController::ChooserItem& item : state.themeNames) {
        if (item.separator) {
            // A separator keeps its place in the list of items, so indexes stay the model's.
            themeNames->addItem(QStringLiteral("──────"));
            setItemEnabled(themeNames, themeNames->count() - 1, false);
            continue;
        }
        themeNames->addItem(uiThemeSheetQtText(item.title));
        setItemEnabled(themeNames, themeNames->count() - 1, item.enabled);
    }
    // Looked up by title after the rows exist, since clear() dropped the earlier selection. An
    // unknown name selects nothing.
    themeNames->setCurrentIndex(themeNames->findText(uiThemeSheetQtText(state.selectedThemeName)));
    colors->clear();
    for (const VLDUIThemeController::ColorItem& item : state.colors) {
        // A true separator serves here, because the colour action is given the row's text and not
        // its index.
        if (item.separator) {
            colors->insertSeparator(colors->count());
            continue;
        }
        colors->addItem(swatch(item.swatch.get()), uiThemeSheetQtText(item.title));
        setItemEnabled(colors, colors->count() - 1, item.enabled);
    }
    colors->setCurrentIndex(colors->findText(uiThemeSheetQtText(state.selectedColorName)));
    well->setIcon(swatch(state.wellColor.get()));
    well->setIconSize(QSize(36, 16));
    well->setToolTip(uiThemeSheetQtText(state.wellToolTip));
    fillNames(sizes, state.sizeNames, state.selectedSizeName);
    sizeField->setText(uiThemeSheetQtText(state.sizeText));
    outline->setChecked(state.outline);
    fillNames(shapes, state.handleShapes, state.handleShape);
    fillNames(looks, state.paletteLooks, state.paletteLook);
    // The default mark follows the enabled state, so OK is the dialog's default button only while
    // it can be used.
    ok->setEnabled(state.okEnabled);
    ok->setDefault(state.okEnabled);
    writing = false;
}
