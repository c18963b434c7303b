#include "app/ui/VLDDupArraySheet.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/DuplicateCommands.h"
#include "foundation/VLDLocalization.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A scale this close to zero would shrink the copies away; it counts as no scaling.
constexpr double kSmallestScale = 0.001;
constexpr double kLargestOffset = 100000;
constexpr int kMostCopies = 1000;

QString dupArrayLocalized(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

QSpinBox* countBox(int value) {
    auto* box = new QSpinBox;
    box->setRange(1, kMostCopies);
    box->setValue(value);
    return box;
}

QDoubleSpinBox* numberBox(double value, double low = -kLargestOffset, double high = kLargestOffset) {
    auto* box = new QDoubleSpinBox;
    box->setRange(low, high);
    box->setDecimals(3);
    box->setValue(value);
    return box;
}

} // namespace

VLDDupArraySheet::VLDDupArraySheet(VLDDocumentView& view, QWidget* parent) : QDialog(parent), view(view) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(dupArrayLocalized("Duplicate Array"));
    pages = new QTabWidget;

    auto* grid = new QWidget;
    auto* gridForm = new QFormLayout(grid);
    gridForm->addRow(dupArrayLocalized("Columns:"), columns = countBox(3));
    gridForm->addRow(dupArrayLocalized("Column offset:"), columnOffset = numberBox(20));
    gridForm->addRow(dupArrayLocalized("Rows:"), rows = countBox(1));
    gridForm->addRow(dupArrayLocalized("Row offset:"), rowOffset = numberBox(20));
    pages->addTab(grid, dupArrayLocalized("Array"));

    auto* polar = new QWidget;
    auto* polarForm = new QFormLayout(polar);
    polarForm->addRow(dupArrayLocalized("Copies:"), polarCopies = countBox(4));
    polarForm->addRow(dupArrayLocalized("Radius:"), radius = numberBox(100, 0));
    polarForm->addRow(dupArrayLocalized("Start angle:"), startAngle = numberBox(0, -360, 360));
    polarForm->addRow(dupArrayLocalized("Step angle:"), stepAngle = numberBox(90, -360, 360));
    polarForm->addRow(dupArrayLocalized("Center x:"), centerX = numberBox(0));
    polarForm->addRow(dupArrayLocalized("Center y:"), centerY = numberBox(0));
    polarForm->addRow(relative = new QCheckBox(dupArrayLocalized("Relative to the originals")));
    polarForm->addRow(spin = new QCheckBox(dupArrayLocalized("Turn the copies")));
    relative->setChecked(true);
    pages->addTab(polar, dupArrayLocalized("Polar"));

    auto* linear = new QWidget;
    auto* linearForm = new QFormLayout(linear);
    linearForm->addRow(dupArrayLocalized("Copies:"), linearCopies = countBox(3));
    linearForm->addRow(dupArrayLocalized("Offset x:"), linearX = numberBox(20));
    linearForm->addRow(dupArrayLocalized("Offset y:"), linearY = numberBox(0));
    linearForm->addRow(dupArrayLocalized("Scale:"), scale = numberBox(1, -100, 100));
    linearForm->addRow(dupArrayLocalized("Rotation:"), rotation = numberBox(0, -360, 360));
    pages->addTab(linear, dupArrayLocalized("Linear"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton* perform = buttons->addButton(dupArrayLocalized("Duplicate"), QDialogButtonBox::AcceptRole);
    perform->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        performDuplicate();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
}

void VLDDupArraySheet::performDuplicate() {
    switch (pages->currentIndex()) {
    case 0:
        DuplicateCommands(view).performArrayDup(columns->value(), columnOffset->value(), rows->value(),
                                                rowOffset->value());
        break;
    case 1:
        DuplicateCommands(view).performPolarDup(polarCopies->value(), radius->value(), startAngle->value(),
                                                stepAngle->value(), {centerX->value(), centerY->value()},
                                                relative->isChecked(), spin->isChecked());
        break;
    default: {
        const double factor = std::abs(scale->value()) < kSmallestScale ? 1 : scale->value();
        DuplicateCommands(view).performLinearDup(linearCopies->value(), linearX->value(), linearY->value(),
                                                 factor, rotation->value());
        break;
    }
    }
}
