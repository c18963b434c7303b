/*
 * Shows one VLDFontAnalysis in a sheet over the panel's window and lets the user add its fonts to
 * the map. run borrows the analysis, showAnalysis copies its texts and rows into the widgets, and
 * done gives it back and forgets it. Between those calls the selection and the button go straight
 * to the analysis, which decides whether adding is possible. The writing flag keeps the table's
 * own changes during a fill from counting as the user's selection.
 */
#include "panels/ui/VLDFontAnalysisWindow.h"

#include "panels/fontmaps/VLDFontAnalysis.h"

#include "foundation/VLDLocalization.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace {

// Covered rows are drawn muted and oblique, so the fonts still to map stand out.
const QColor kCoveredRowColor = QColor::fromRgbF(0.55, 0.38, 0.38);
// The order must match the header labels set in the constructor, as the table's column number is
// the index into this array: column 1, headed File Font, shows ext.
constexpr VLDFontAnalysisColumn kAnalysisColumns[] = {VLDFontAnalysisColumn::osx, VLDFontAnalysisColumn::ext,
                                                      VLDFontAnalysisColumn::derivation,
                                                      VLDFontAnalysisColumn::characterMap};

QString analysisText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

VLDFontAnalysisWindow::VLDFontAnalysisWindow(QWidget* panelWindow)
    : QDialog(panelWindow, Qt::Sheet), fileName(new QLabel(this)), fileType(new QLabel(this)),
      direction(new QLabel(this)), table(new QTableWidget(0, 4, this)),
      toMap(new QPushButton(analysisText("Add to Map"), this)) {
    setWindowTitle(analysisText("Font Analysis"));
    setWindowModality(Qt::WindowModal);
    auto* fields = new QFormLayout;
    fields->addRow(analysisText("File:"), fileName);
    fields->addRow(analysisText("Type:"), fileType);
    fields->addRow(analysisText("Direction:"), direction);
    table->setHorizontalHeaderLabels({analysisText("System Font"), analysisText("File Font"),
                                      analysisText("Derivation"), analysisText("Character Map")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->addButton(toMap, QDialogButtonBox::ActionRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(620, 320);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Filling the table changes the selection too, hence the test for writing; before run and
    // after done there is no analysis to tell. The button is asked about again because its
    // enabling can depend on the rows selected.
    QObject::connect(table, &QTableWidget::itemSelectionChanged, this, [this] {
        if (writing || !analysis)
            return;
        std::set<std::size_t> rows;
        for (const QModelIndex& index : table->selectionModel()->selectedRows())
            rows.insert(static_cast<std::size_t>(index.row()));
        analysis->tableViewSelectionDidChange(rows);
        toMap->setEnabled(analysis->toMapEnabled());
    });
    QObject::connect(toMap, &QPushButton::clicked, this, [this] {
        if (!analysis)
            return;
        analysis->toMapAction();
        // Adding can change which rows the map covers, so the whole table is drawn anew.
        showAnalysis();
    });
}

// The pointer is set first, as showAnalysis returns at once without it. open doesn't wait for the
// sheet to close, so shown must stay alive until done has run.
void VLDFontAnalysisWindow::run(VLDFontAnalysis& shown) {
    analysis = &shown;
    showAnalysis();
    open();
}

void VLDFontAnalysisWindow::showAnalysis() {
    if (!analysis)
        return;
    writing = true;
    fileName->setText(QString::fromStdString(analysis->fileNameText()));
    fileType->setText(QString::fromStdString(analysis->fileTypeText()));
    direction->setText(QString::fromStdString(analysis->directionText()));
    // The old selection is dropped while writing is set, so the analysis isn't told of it.
    table->clearSelection();
    // Rows beyond the new count are removed together with their items; a shorter analysis leaves
    // nothing of a longer one behind.
    table->setRowCount(static_cast<int>(analysis->numberOfRows()));
    for (std::size_t row = 0; row < analysis->numberOfRows(); ++row) {
        const bool covered = analysis->rowIsInFocusFontMap(row);
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(
                QString::fromStdString(analysis->cellText(kAnalysisColumns[column], row)));
            QFont font = item->font();
            font.setPointSize(11);
            font.setItalic(covered);
            item->setFont(font);
            if (covered)
                item->setForeground(kCoveredRowColor);
            // The table takes ownership of the item and deletes the one it replaces.
            table->setItem(static_cast<int>(row), column, item);
        }
    }
    toMap->setEnabled(analysis->toMapEnabled());
    writing = false;
}

// OK and Escape both end here, so the analysis is told of the close either way. The pointer is
// cleared after that call and before the sheet hides, and the handlers then find nothing to act
// on.
void VLDFontAnalysisWindow::done(int result) {
    if (analysis)
        analysis->okFontAnalysisAction();
    analysis = nullptr;
    QDialog::done(result);
}
