#include "app/ui/VLDDupArraySheet.h"

#include "canvas/VLDDocumentView.h"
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

QString localized(std::string_view text) {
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
    setWindowTitle(localized("Duplicate Array"));
    pages = new QTabWidget;

    auto* grid = new QWidget;
    auto* gridForm = new QFormLayout(grid);
    gridForm->addRow(localized("Columns:"), columns = countBox(3));
    gridForm->addRow(localized("Column offset:"), columnOffset = numberBox(20));
    gridForm->addRow(localized("Rows:"), rows = countBox(1));
    gridForm->addRow(localized("Row offset:"), rowOffset = numberBox(20));
    pages->addTab(grid, localized("Array"));

    auto* polar = new QWidget;
    auto* polarForm = new QFormLayout(polar);
    polarForm->addRow(localized("Copies:"), polarCopies = countBox(4));
    polarForm->addRow(localized("Radius:"), radius = numberBox(100, 0));
    polarForm->addRow(localized("Start angle:"), startAngle = numberBox(0, -360, 360));
    polarForm->addRow(localized("Step angle:"), stepAngle = numberBox(90, -360, 360));
    polarForm->addRow(localized("Center x:"), centerX = numberBox(0));
    polarForm->addRow(localized("Center y:"), centerY = numberBox(0));
    polarForm->addRow(relative = new QCheckBox(localized("Relative to the originals")));
    polarForm->addRow(spin = new QCheckBox(localized("Turn the copies")));
    relative->setChecked(true);
    pages->addTab(polar, localized("Polar"));

    auto* linear = new QWidget;
    auto* linearForm = new QFormLayout(linear);
    linearForm->addRow(localized("Copies:"), linearCopies = countBox(3));
    linearForm->addRow(localized("Offset x:"), linearX = numberBox(20));
    linearForm->addRow(localized("Offset y:"), linearY = numberBox(0));
    linearForm->addRow(localized("Scale:"), scale = numberBox(1, -100, 100));
    linearForm->addRow(localized("Rotation:"), rotation = numberBox(0, -360, 360));
    pages->addTab(linear, localized("Linear"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton* perform = buttons->addButton(localized("Duplicate"), QDialogButtonBox::AcceptRole);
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
        view.performArrayDup(columns->value(), columnOffset->value(), rows->value(), rowOffset->value());
        break;
    case 1:
        view.performPolarDup(polarCopies->value(), radius->value(), startAngle->value(), stepAngle->value(),
                             {centerX->value(), centerY->value()}, relative->isChecked(), spin->isChecked());
        break;
    default: {
        const double factor = std::abs(scale->value()) < kSmallestScale ? 1 : scale->value();
        view.performLinearDup(linearCopies->value(), linearX->value(), linearY->value(), factor,
                              rotation->value());
        break;
    }
    }
}
