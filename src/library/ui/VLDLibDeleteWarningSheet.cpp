/*
 * Builds the delete warning and passes its outcome to the library palette, which does the deleting
 * and holds the warning settings. The constructor wires boxes and buttons once; warn() can then
 * show the same sheet again and again, clearing the boxes each time. Ticks reach the palette at
 * once, not when a button is pressed.
 */
#include "library/ui/VLDLibDeleteWarningSheet.h"

#include "foundation/VLDLocalization.h"
#include "library/VLDLibPalette.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString sheetText(const char* text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

VLDLibDeleteWarningSheet::VLDLibDeleteWarningSheet(VLDLibPalette& libraryPalette, QWidget* parent)
    : QDialog(parent), palette(libraryPalette) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(sheetText("Delete"));
    auto* column = new QVBoxLayout(this);
    auto* message = new QLabel(
        sheetText("The selected library elements will be deleted. Library deletions cannot be undone."), this);
    message->setWordWrap(true);
    column->addWidget(message);
    never = new QCheckBox(sheetText("Do not warn me again"), this);
    today = new QCheckBox(sheetText("Do not warn me again today"), this);
    column->addWidget(never);
    column->addWidget(today);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(sheetText("Delete"));
    column->addWidget(buttons);
    // Each box decides when it changes: the last one changed wins.
    QObject::connect(never, &QCheckBox::toggled, this,
                     [this](bool on) { palette.neverShowAgainWarnLibDeleteAction(on); });
    QObject::connect(today, &QCheckBox::toggled, this,
                     [this](bool on) { palette.todayShowAgainWarnLibDeleteAction(on); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Closes the sheet before the palette starts deleting.
        accept();
        palette.okDeleteWarnLibDeleteAction();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
}

void VLDLibDeleteWarningSheet::warn() {
    {
        // Clearing a box left ticked last time would emit toggled(false) and make the palette take
        // back that choice. The blockers end with this scope, before the sheet opens, so the
        // user's own ticks are signalled.
        const QSignalBlocker quietNever(never);
        const QSignalBlocker quietToday(today);
        never->setChecked(false);
        today->setChecked(false);
    }
    // Returns at once; the answer arrives through the button connections.
    open();
}
