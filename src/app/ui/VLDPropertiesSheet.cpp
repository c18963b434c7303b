/*
 * Builds the document properties dialog and moves its contents between the widgets and the state
 * held by the controller it owns. sheetChanged writes that state into the widgets, and readFields
 * copies the text fields and the four list combos back. Button clicks and combo choices change
 * nothing in the state here; they call the controller's actions. The writing flag is true while
 * sheetChanged fills the widgets, and the combo handlers do nothing during that time. The
 * controller knows the sheet as its view from the end of the constructor until the destructor
 * starts.
 */
#include "app/ui/VLDPropertiesSheet.h"

#include "foundation/VLDLocalization.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

using List = VLDPropertiesPanel::List;

namespace {

QString propertiesLocalized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

QString propertiesSheetQtText(const std::string& text) {
    return QString::fromStdString(text);
}

// Each row shows a title that may carry a mark, and keeps the plain title as its item data.
// Selection and the action handlers go by the data, so a row shown as "✓ Name" is still found and
// reported as "Name".
void propertiesSheetShowPopup(QComboBox* box, const VLDPropertiesPanel::Popup& popup) {
    box->clear();
    for (const VLDPropertiesPanel::PopupItem& item : popup.items) {
        if (item.separator) {
            box->insertSeparator(box->count());
            continue;
        }
        QString title = propertiesSheetQtText(item.title);
        // The on mark shows as a check, the mixed mark as a dash before the title.
        if (item.mark == VLDPropertiesPanel::Mark::on)
            title = QStringLiteral("✓ ") + title;
        else if (item.mark == VLDPropertiesPanel::Mark::mixed)
            title = QStringLiteral("– ") + title;
        box->addItem(title, propertiesSheetQtText(item.title));
        // Separators take up rows too, so the new row is found from the box's count, not from the
        // position in popup.items. A row's enabled state can be set only through the standard item
        // model, hence the cast.
        if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
            if (QStandardItem* row = model->item(box->count() - 1))
                row->setEnabled(item.enabled);
    }
    // findData gives -1 when no row has the selected title, which leaves the box with nothing
    // selected.
    box->setCurrentIndex(box->findData(propertiesSheetQtText(popup.selectedTitle)));
    box->setEnabled(popup.enabled);
}

QLineEdit* propertiesSheetFieldNamed(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

QComboBox* comboNamed(QWidget* parent, const char* name, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    // Without this, Return in the edit field would add the typed text to the list by itself; the
    // entries are to come from the controller's state.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

VLDPropertiesSheet::VLDPropertiesSheet(std::unique_ptr<VLDPropertiesPanel> controller, QWidget* parent)
    : QDialog(parent), panel(std::move(controller)) {
    setObjectName(QStringLiteral("VLDProperties"));
    setWindowTitle(propertiesLocalized("Document Properties"));
    setWindowModality(Qt::WindowModal);
    // Closing deletes the sheet, and with it the controller, so it must be made with new. Qt
    // defers the deletion to the event loop, so a button's handler that leads to closeSheet still
    // returns into a living object.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout(this);
    title = propertiesSheetFieldNamed(this, "titlePropertiesText");
    projects = comboNamed(this, "projectsPropertiesComboBox", true);
    version = propertiesSheetFieldNamed(this, "versionPropertiesText");
    authors = comboNamed(this, "authorsPropertiesComboBox", true);
    organizations = comboNamed(this, "organizationsPropertiesComboBox", true);
    copyright = propertiesSheetFieldNamed(this, "copyrightPropertiesText");
    keywords = comboNamed(this, "keywordsPropertiesComboBox", true);
    description = propertiesSheetFieldNamed(this, "descriptionPropertiesText");
    comment = propertiesSheetFieldNamed(this, "commentPropertiesText");
    content = comboNamed(this, "quickLookContentPopup", false);
    format = comboNamed(this, "formatQuickLookPopup", false);

    // Adds one row: an editable combo that takes the spare width, and its Clear button. The
    // handlers capture box and list by value because they run long after this lambda's arguments
    // are gone.
    const auto listRow = [this, form](const char* label, QComboBox* box, List list) {
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        auto* clear = new QPushButton(propertiesLocalized("Clear"), this);
        row->addWidget(clear);
        form->addRow(propertiesLocalized(label), row);
        connect(clear, &QPushButton::clicked, this, [this, list] { panel->clearListPropertiesAction(list); });
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, box, list] {
            if (!writing)
                panel->listPropertiesAction(list, box->currentText().toStdString());
        });
        // Qt sends activated for a choice by the user, even of the row already current, and not
        // for setCurrentIndex. Typed text comes through returnPressed above, and both end in the
        // same action with the text the box shows.
        connect(box, &QComboBox::activated, this, [this, box, list](int) {
            if (!writing)
                panel->listPropertiesAction(list, box->currentText().toStdString());
        });
    };
    form->addRow(propertiesLocalized("Title:"), title);
    listRow("Projects:", projects, List::projects);
    form->addRow(propertiesLocalized("Version:"), version);
    listRow("Authors:", authors, List::authors);
    listRow("Organizations:", organizations, List::organizations);
    form->addRow(propertiesLocalized("Copyright:"), copyright);
    listRow("Keywords:", keywords, List::keywords);
    form->addRow(propertiesLocalized("Description:"), description);
    form->addRow(propertiesLocalized("Comment:"), comment);
    form->addRow(propertiesLocalized("Preview:"), content);
    form->addRow(propertiesLocalized("Format:"), format);
    // The item data is passed because the visible text may begin with a check or a dash that the
    // controller's titles don't have.
    connect(content, &QComboBox::activated, this, [this](int index) {
        if (!writing)
            panel->quickLookContentAction(content->itemData(index).toString().toStdString());
    });
    connect(format, &QComboBox::activated, this, [this](int index) {
        if (!writing)
            panel->formatQuickLookAction(format->itemData(index).toString().toStdString());
    });

    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton(propertiesLocalized("Help"), this);
    auto* clearAll = new QPushButton(propertiesLocalized("Clear All"), this);
    auto* setDefault = new QPushButton(propertiesLocalized("Set as Default"), this);
    setDefault->setObjectName(QStringLiteral("setAsDefaultButton"));
    auto* cancel = new QPushButton(propertiesLocalized("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelPropertiesButton"));
    auto* ok = new QPushButton(propertiesLocalized("OK"), this);
    ok->setObjectName(QStringLiteral("okPropertiesButton"));
    // Push buttons in a dialog are auto-default, so without an explicit default Return could press
    // one of the others, such as a Clear button.
    ok->setDefault(true);
    buttons->addWidget(help);
    buttons->addWidget(clearAll);
    buttons->addStretch(1);
    buttons->addWidget(setDefault);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    form->addRow(buttons);
    connect(help, &QPushButton::clicked, this, [this] { panel->helpPropertiesAction(); });
    connect(clearAll, &QPushButton::clicked, this, [this] { panel->clearPropertiesAction(); });
    connect(setDefault, &QPushButton::clicked, this, [this] { panel->setAsDefaultAction(); });
    connect(cancel, &QPushButton::clicked, this, [this] { panel->cancelPropertiesAction(); });
    connect(ok, &QPushButton::clicked, this, [this] { panel->okPropertiesAction(); });
    // This comes last so that every widget exists before the controller can call back into the
    // view.
    panel->setView(this);
}

VLDPropertiesSheet::~VLDPropertiesSheet() {
    // Runs before the members are destroyed, so the controller, which outlives this body, no
    // longer holds a view that is half gone.
    panel->setView(nullptr);
}

// The keywords case leaves the switch for the final return, so the result is never null.
QComboBox* VLDPropertiesSheet::comboFor(List list) const {
    switch (list) {
    case List::projects:
        return projects;
    case List::authors:
        return authors;
    case List::organizations:
        return organizations;
    case List::keywords:
        break;
    }
    return keywords;
}

// Fills the widgets first so the sheet doesn't appear empty. open returns at once, so the outcome
// arrives later through the button handlers.
void VLDPropertiesSheet::showSheet() {
    sheetChanged();
    open();
}

void VLDPropertiesSheet::closeSheet() {
    close();
}

// The two pop-ups are not read here: their choices reach the controller at once through its
// actions.
void VLDPropertiesSheet::readFields() {
    VLDPropertiesPanel::SheetState& state = panel->sheetState();
    state.title = title->text().toStdString();
    state.version = version->text().toStdString();
    state.copyright = copyright->text().toStdString();
    state.description = description->text().toStdString();
    state.comment = comment->text().toStdString();
    for (List list : {List::projects, List::authors, List::organizations, List::keywords}) {
        VLDPropertiesPanel::Combo& combo = list == List::projects        ? state.projects
                                           : list == List::authors       ? state.authors
                                           : list == List::organizations ? state.organizations
                                                                         : state.keywords;
        const QComboBox* box = comboFor(list);
        combo.text = box->currentText().toStdString();
        // The text and the index are stored separately because typing can make them differ: with
        // "B" chosen at index 1 and edited to "Bx", text is "Bx" while selected stays 1. The index
        // is -1 when no entry is current.
        combo.selected = box->currentIndex();
    }
}

// Replaces whatever the widgets show, so text typed since the last readFields is lost unless it
// was read into the state first.
void VLDPropertiesSheet::sheetChanged() {
    const VLDPropertiesPanel::SheetState& state = panel->sheetState();
    // Must be reset on every way out of this function; left true, it would silence the combo
    // handlers for good.
    writing = true;
    title->setText(propertiesSheetQtText(state.title));
    version->setText(propertiesSheetQtText(state.version));
    copyright->setText(propertiesSheetQtText(state.copyright));
    description->setText(propertiesSheetQtText(state.description));
    comment->setText(propertiesSheetQtText(state.comment));
    const std::pair<QComboBox*, const VLDPropertiesPanel::Combo*> combos[] = {
        {projects, &state.projects},
        {authors, &state.authors},
        {organizations, &state.organizations},
        {keywords, &state.keywords}};
    for (const auto& [box, combo] : combos) {
        box->clear();
        for (const std::string& entry : combo->entries)
            box->addItem(propertiesSheetQtText(entry));
        // Needed even when nothing is selected, because adding the first item to an empty box
        // makes it current. The edit text is set afterwards since changing the index overwrites
        // it: with entry "A" selected and text "B", the box must end up showing "B".
        box->setCurrentIndex(static_cast<int>(combo->selected));
        box->setEditText(propertiesSheetQtText(combo->text.value_or(std::string())));
    }
    propertiesSheetShowPopup(content, state.content);
    propertiesSheetShowPopup(format, state.format);
    writing = false;
}
