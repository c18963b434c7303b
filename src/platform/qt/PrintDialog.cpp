/*
 * Fills a dialog's controls from a panel's print settings and carries the user's choices back. The
 * constructor sets the values, lays the controls out and only then connects the signals; the
 * presenter runs the dialog and calls readChoices once it was accepted. The application's own page
 * of options comes from hooks kept in a file-wide slot, which the constructor asks once, so they
 * must be installed before the dialog is made.
 */
#include "platform/qt/PrintDialog.h"

#include "platform/HookSlot.h"
#include "platform/PrintPanelHooks.h"
#include "platform/qt/PrintAccessoryViewHooks.h"

#include "platform/LocalizedStrings.h"
#include "platform/PrintPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace platform::qt {

namespace {

// More copies than any printer queue takes in one job.
constexpr int kMaxCopies = 9999;

QString shown(std::string_view text) {
    return QString::fromStdString(LocalizedStrings::localized(text));
}

HookSlot<PrintAccessoryViewHooks> printAccessoryViewHooksSlot;

// Brings a 64-bit page count into a spin box's int range. A count of 0 gives 1, so the page boxes
// always have at least page 1 to offer.
int pageLimit(std::int64_t pageCount) {
    return static_cast<int>(std::clamp<std::int64_t>(pageCount, 1, std::numeric_limits<int>::max()));
}

} // namespace

PrintDialog::PrintDialog(PrintPanel& panel, QWidget* parent)
    : QDialog(parent), printers(new QComboBox(this)), copies(new QSpinBox(this)),
      collate(new QCheckBox(shown("Collated"), this)), allPages(new QRadioButton(shown("All"), this)),
      range(new QRadioButton(shown("From:"), this)), from(new QSpinBox(this)), to(new QSpinBox(this)),
      reverse(new QCheckBox(shown("Reverse page order"), this)) {
    const PrintInfo& info = panel.printInfo();
    // A job titled Plan gives Print “Plan”; an untitled one gives the bare word.
    setWindowTitle(panel.jobTitle().empty()
                       ? shown("Print")
                       : shown("Print") + QStringLiteral(" \u201c") +
                             QString::fromStdString(panel.jobTitle()) + QStringLiteral("\u201d"));
    for (const std::string& name : panel.printerNames())
        printers->addItem(QString::fromStdString(name));
    // A saved printer that is no longer listed leaves the box on its first entry, and accepting
    // then stores that one.
    if (info.printer) {
        const int index = printers->findText(QString::fromStdString(*info.printer));
        if (index >= 0)
            printers->setCurrentIndex(index);
    }
    copies->setRange(1, kMaxCopies);
    // Clamped before the cast, so a count too large for an int becomes kMaxCopies instead of
    // wrapping.
    copies->setValue(static_cast<int>(std::clamp<std::int64_t>(info.copies, 1, kMaxCopies)));
    collate->setChecked(info.mustCollate);
    const int last = pageLimit(panel.pageCount());
    // The ranges come before the values: a new spin box ends at 99 and would cut page 150 down to
    // that.
    from->setRange(1, last);
    to->setRange(1, last);
    from->setValue(static_cast<int>(std::clamp<std::int64_t>(info.firstPage, 1, last)));
    // A last page below 1 means up to the end: of 12 pages, 0 shows 12, and so does 20 by the
    // clamp.
    to->setValue(info.lastPage < 1 ? last
                                   : static_cast<int>(std::clamp<std::int64_t>(info.lastPage, 1, last)));
    (info.allPages ? allPages : range)->setChecked(true);
    reverse->setChecked(info.reversePageOrder);

    auto* form = new QFormLayout;
    form->addRow(shown("Printer:"), printers);
    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(copies);
    copyRow->addWidget(collate);
    copyRow->addStretch();
    form->addRow(shown("Copies:"), copyRow);
    auto* pages = new QVBoxLayout;
    pages->addWidget(allPages);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(range);
    rangeRow->addWidget(from);
    rangeRow->addWidget(new QLabel(shown("to:"), this));
    rangeRow->addWidget(to);
    rangeRow->addStretch();
    pages->addLayout(rangeRow);
    form->addRow(shown("Pages:"), pages);
    form->addRow(QString(), reverse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    PrintAccessoryViewHooks* hooks = printAccessoryViewHooksSlot.installed();
    if (panel.accessory() && hooks)
        accessory = hooks->makePrintAccessoryView(*panel.accessory(), this);
    if (accessory) {
        // The page's window title, otherwise unseen in an embedded widget, names its box. Adding
        // the page to the box's layout makes the box its parent.
        auto* box = new QGroupBox(accessory->windowTitle(), this);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(accessory);
        layout->addWidget(box);
    }
    auto* buttons = new QDialogButtonBox(this);
    print = buttons->addButton(shown("Print"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    print->setDefault(true);
    // With no printer there is nothing to print on, and the dialog says so.
    print->setEnabled(printers->count() > 0);
    printers->setEnabled(printers->count() > 0);
    // Qt shows the placeholder only while no entry is current, as in an empty list.
    printers->setPlaceholderText(shown("No printer is set up"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Editing the range chooses it; the range never ends before it starts.
    const auto chooseRange = [this] { range->setChecked(true); };
    // Connected after the initial values are set, since filling the boxes would otherwise switch
    // All to the range. With 5 to 7 shown, a start of 9 moves the end to 9; the end's own handler
    // then finds 9 not above 9 and stops.
    connect(from, &QSpinBox::valueChanged, this, [this, chooseRange](int value) {
        chooseRange();
        if (to->value() < value)
            to->setValue(value);
    });
    connect(to, &QSpinBox::valueChanged, this, [this, chooseRange](int value) {
        chooseRange();
        if (from->value() > value)
            from->setValue(value);
    });
}

// An empty printer list has index -1 and leaves info's printer as it was. The page numbers are
// written even when all pages are chosen, so an open end of 0 comes back as the number shown, such
// as 12.
void PrintDialog::readChoices(PrintInfo* info) const {
    if (printers->currentIndex() >= 0)
        info->printer = printers->currentText().toStdString();
    info->copies = copies->value();
    info->mustCollate = collate->isChecked();
    info->allPages = allPages->isChecked();
    info->firstPage = from->value();
    info->lastPage = to->value();
    info->reversePageOrder = reverse->isChecked();
}

void installPrintAccessoryViewHooks(PrintAccessoryViewHooks* hooks) {
    printAccessoryViewHooksSlot.install(hooks);
}

void installPrintPanelPresenter() {
    struct QtPrintPanel : PrintPanelHooks {
        bool presentPrintPanel(PrintPanel& panel) override {
            PrintDialog dialog(panel, QApplication::activeWindow());
            // The settings are written only after acceptance, so cancelling leaves the panel's
            // print info untouched.
            if (dialog.exec() != QDialog::Accepted)
                return false;
            dialog.readChoices(&panel.printInfo());
            return true;
        }
    };
    // Static because the hooks are installed by address and must outlive this call.
    static QtPrintPanel printPanel;
    installPrintPanelHooks(&printPanel);
}

} // namespace platform::qt
