/*
 * Builds a scrolling column with one line of widgets for each brush in the panel's table, and
 * sends clicks, drops and button presses to the panel as row indices. showRows discards the lines
 * and builds them anew, notes the clip size it used, and ends with revealSelection. resizeEvent
 * calls it again when the clip size no longer matches. Because the handlers hold plain indices,
 * showRows has to run after the table's rows change.
 */
#include "panels/ui/VLDUseBrushListWidget.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDBrushesPanel.h"
#include "panels/VLDUseBrushView.h"

#include "platform/qt/ViewHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

constexpr int kRowWidth = 200;

QString localizedText(const char* text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

VLDUseBrushListWidget::VLDUseBrushListWidget(VLDBrushesPanel& owner, QWidget* parent)
    : QWidget(parent), panel(owner), scroll(new QScrollArea(this)), rowsColumn(nullptr) {
    auto* column = new QVBoxLayout(this);
    auto* rows = new QWidget(scroll);
    rowsColumn = new QVBoxLayout(rows);
    // The rows touch, with the table's margin above the first and below the last.
    rowsColumn->setSpacing(0);
    const int margin = static_cast<int>(VLDUseBrushTable::kRowMargin);
    rowsColumn->setContentsMargins(0, margin, 0, margin);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(220);
    column->addWidget(scroll);
    auto* buttons = new QHBoxLayout();
    // The helper captures the local layout by reference, which holds because it is called only
    // inside this constructor. The connection outlives it, so the inner lambda copies the action
    // pointer.
    const auto add = [&](const char* title, void (VLDBrushesPanel::*action)()) {
        auto* button = new QPushButton(localizedText(title), this);
        connect(button, &QPushButton::clicked, this, [this, action] { (panel.*action)(); });
        buttons->addWidget(button);
    };
    add("Copy", &VLDBrushesPanel::copyBrushAction);
    add("Export", &VLDBrushesPanel::exportBrushAction);
    add("Delete", &VLDBrushesPanel::deleteUseBrushTableAction);
    add("Add", &VLDBrushesPanel::addUseBrushTableAction);
    column->addLayout(buttons);
}

void VLDUseBrushListWidget::showRows() {
    // takeAt gives up the layout item but not its widget, so both are disposed of here; the
    // stretch at the end has no widget. deleteLater matters if a row's own button led to this
    // rebuild, as that button's signal is then still running.
    while (QLayoutItem* item = rowsColumn->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const VLDUseBrushTable& table = panel.useBrushTable();
    const std::vector<VLDUseBrushTable::Row>& rows = table.rows();
    const QSize clip = scroll->viewport()->size();
    // Kept for resizeEvent, which compares them with the clip area to see whether this layout
    // still fits.
    shownWidth = clip.width();
    shownHeight = clip.height();
    // The cast rounds down to whole pixels, so 31.5 becomes 31 and the rows together are never
    // taller than the table reckoned.
    const int rowHeight = static_cast<int>(VLDUseBrushTable::rowHeight(clip.width(), clip.height(), rows.size()));
    // The first library brush is the top row: the rows run bottom up.
    for (std::size_t k = rows.size(); k-- > 0;) {
        // The loop tests k before lowering it, so three rows give k = 2, 1, 0 and an empty table
        // gives none, without the unsigned index wrapping inside the body. k stays the table's
        // index, not the position on screen.
        const VLDUseBrushTable::Row& row = rows[k];
        // Made without a parent; the addWidget at the end of the loop puts it under the scrolled
        // widget, which then owns it.
        auto* line = new QWidget();
        line->setFixedHeight(rowHeight);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        const platform::Ref<VLDUseBrushView> view =
            platform::make<VLDUseBrushView>(platform::makeRect(0, 0, kRowWidth, rowHeight), row.brush);
        view->setState(row.selected, row.dimmed);
        view->setClickHandler([this, k](platform::ModifierFlags flags) { panel.selectRowAction(k, flags); });
        // fromRow tells a reordering inside this table from brushes brought in from elsewhere. In
        // both cases k is the row that was dropped on.
        view->setDropHandler([this, k](const VLDUseBrushView::Brushes& brushes, bool fromRow, bool upper) {
            if (fromRow)
                panel.moveUseRowsAction(brushes, k, upper);
            else
                panel.dropUseBrushesAction(brushes, k, upper);
        });
        auto* host = new platform::qt::ViewHost(view, line);
        host->setFixedSize(kRowWidth, rowHeight);
        layout->addWidget(host);
        // A brush without a name shows its type on both lines of the label; a type without a name
        // leaves its line empty.
        const std::string type = VLDBrush::brushTypeName(row.brush->brushType(), true).value_or(std::string());
        auto* label = new QLabel(QString::fromStdString(row.brush->nameBrush().value_or(type) + "\n" + type), line);
        layout->addWidget(label, 1);
        auto* use = new QPushButton(localizedText("Use"), line);
        use->setCheckable(true);
        use->setChecked(row.inUse);
        connect(use, &QPushButton::clicked, this, [this, k] { panel.useRowAction(k); });
        layout->addWidget(use);
        auto* apply = new QPushButton(localizedText("Apply"), line);
        // A hidden button takes no room in the layout, so the label widens in its place.
        apply->setVisible(table.applyShown(k));
        apply->setEnabled(table.applyEnabled(k));
        connect(apply, &QPushButton::clicked, this, [this, k] { panel.applyRowAction(k); });
        layout->addWidget(apply);
        rowsColumn->addWidget(line);
    }
    rowsColumn->addStretch(1);
    revealSelection(rowHeight);
}

// Each reveal request is served once. With 4 seen and the table now at 6, the list scrolls a
// single time and notes 6, so a later rebuild after a mere resize leaves the user's scroll
// position alone.
void VLDUseBrushListWidget::revealSelection(double rowHeight) {
    const VLDUseBrushTable& table = panel.useBrushTable();
    if (table.revealRequests() == revealsSeen)
        return;
    revealsSeen = table.revealRequests();
    // The new rows' heights are laid out before the offset is set.
    if (QWidget* rows = scroll->widget())
        rows->adjustSize();
    QScrollBar* bar = scroll->verticalScrollBar();
    // No offset means the bar stays where it is.
    if (const std::optional<double> offset =
            table.revealOffset(rowHeight, bar->value(), scroll->viewport()->height()))
        bar->setValue(static_cast<int>(std::lround(*offset)));
}

void VLDUseBrushListWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize clip = scroll->viewport()->size();
    if (clip.width() != shownWidth || clip.height() != shownHeight)
        showRows();
}
