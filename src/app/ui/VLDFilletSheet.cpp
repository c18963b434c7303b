/*
 * Shows a small window-modal form as the view of a panel object that owns the state and makes the
 * decisions. User actions are forwarded to the panel, which can read the typed radius through
 * radiusText, and sheetChanged copies the panel's state into the controls. The sheet owns the
 * panel while the panel points back to the sheet as its view, so that link is set last in the
 * constructor and cut first in the destructor.
 */
#include "app/ui/VLDFilletSheet.h"

#include "foundation/VLDLocalization.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString localized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

VLDFilletSheet::VLDFilletSheet(std::unique_ptr<VLDFilletPanel> controller, QWidget* parent)
    : QDialog(parent), panel(std::move(controller)) {
    setObjectName(QStringLiteral("FilletPanel"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    title = new QLabel(this);
    title->setObjectName(QStringLiteral("titleFilletText"));
    column->addWidget(title);
    auto* row = new QHBoxLayout;
    label = new QLabel(this);
    radius = new QLineEdit(this);
    radius->setObjectName(QStringLiteral("radiusFilletTextField"));
    row->addWidget(label);
    row->addWidget(radius, 1);
    column->addLayout(row);
    addCircles = new QCheckBox(localized("Add circles"), this);
    addCircles->setObjectName(QStringLiteral("addCirclesFilletCheckbox"));
    addToMenu = new QCheckBox(localized("Add to menu"), this);
    addToMenu->setObjectName(QStringLiteral("addToMenuFilletCheckbox"));
    column->addWidget(addCircles);
    column->addWidget(addToMenu);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(localized("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelFilletButton"));
    // Created without a caption, like the title and the field label; sheetChanged fills all three
    // from the state.
    ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("okFilletButton"));
    ok->setDefault(true);
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QStringLiteral("filletHelpButton"));
    help->setToolTip(localized("Help"));
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);

    // The action gets no text passed along; the field's content is available through radiusText.
    connect(radius, &QLineEdit::editingFinished, this, [this] {
        if (!writing)
            panel->radiusFilletTextFieldAction();
    });
    connect(addCircles, &QCheckBox::clicked, this, [this] {
        if (!writing)
            panel->addCirclesFilletAction();
    });
    connect(addToMenu, &QCheckBox::clicked, this, [this] {
        if (!writing)
            panel->addToMenuFilletAction();
    });
    connect(help, &QPushButton::clicked, this, [] { VLDFilletPanel::filletHelpAction(); });
    // Cancel and OK only inform the panel and do not close the sheet themselves; closeSheet is
    // there for that.
    connect(cancel, &QPushButton::clicked, this, [this] { panel->cancelFilletAction(); });
    connect(ok, &QPushButton::clicked, this, [this] { panel->okFilletAction(); });
    // Only now do all the controls exist that sheetChanged and radiusText use.
    panel->setView(this);
}

// Runs while the panel still exists; it is destroyed after this body and must not call a view that
// is going away.
VLDFilletSheet::~VLDFilletSheet() {
    panel->setView(nullptr);
}

// The controls are filled before the sheet appears. open returns at once, so callers must not
// expect the user's answer when this returns.
void VLDFilletSheet::showSheet() {
    sheetChanged();
    open();
}

// Closing also deletes the sheet and its panel, but Qt defers that to the event loop, so a panel
// method that calls this can still finish.
void VLDFilletSheet::closeSheet() {
    close();
}

std::string VLDFilletSheet::radiusText() {
    return radius->text().toStdString();
}

// Overwrites every control from the state, including text in the radius field that was not yet
// confirmed. The writing flag keeps the field and checkbox handlers from reporting these changes
// to the panel.
void VLDFilletSheet::sheetChanged() {
    const VLDFilletPanel::SheetState& state = panel->state();
    writing = true;
    setWindowTitle(QString::fromStdString(state.okTitle));
    title->setText(QString::fromStdString(state.title));
    label->setText(QString::fromStdString(state.label));
    radius->setText(QString::fromStdString(state.radius));
    addCircles->setChecked(state.addCircles);
    addCircles->setEnabled(state.addCirclesEnabled);
    addToMenu->setChecked(state.addToMenu);
    addToMenu->setEnabled(state.addToMenuEnabled);
    ok->setText(QString::fromStdString(state.okTitle));
    writing = false;
}
