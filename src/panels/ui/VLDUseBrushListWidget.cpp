#include "panels/ui/VLDUseBrushListWidget.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDBrushesPanel.h"
#include "panels/VLDUseBrushView.h"

#include "platform/qt/ViewHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kRowWidth = 200;
constexpr int kRowHeight = 50;

QString localizedText(const char* text) {
    return QString::fromStdString(localizedAppString(text));
}

} // namespace

VLDUseBrushListWidget::VLDUseBrushListWidget(VLDBrushesPanel& owner, QWidget* parent)
    : QWidget(parent), panel(owner), rowsColumn(nullptr) {
    auto* column = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    auto* rows = new QWidget(scroll);
    rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setSpacing(2);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(220);
    column->addWidget(scroll);
    auto* buttons = new QHBoxLayout();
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
    while (QLayoutItem* item = rowsColumn->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const std::vector<VLDUseBrushTable::Row>& rows = panel.useBrushTable().rows();
    // The first library brush is the top row: the rows run bottom up.
    for (std::size_t k = rows.size(); k-- > 0;) {
        const VLDUseBrushTable::Row& row = rows[k];
        auto* line = new QWidget();
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        const platform::Ref<VLDUseBrushView> view =
            platform::make<VLDUseBrushView>(platform::makeRect(0, 0, kRowWidth, kRowHeight), row.brush);
        view->setState(row.selected, row.dimmed);
        view->setClickHandler([this, k](platform::ModifierFlags flags) { panel.selectRowAction(k, flags); });
        view->setDropHandler([this, k](const VLDUseBrushView::Brushes& brushes, bool fromRow, bool upper) {
            if (fromRow)
                panel.moveUseRowsAction(brushes, k, upper);
            else
                panel.dropUseBrushesAction(brushes, k, upper);
        });
        auto* host = new platform::qt::ViewHost(view, line);
        host->setFixedSize(kRowWidth, kRowHeight);
        layout->addWidget(host);
        const std::string type = VLDBrush::brushTypeName(row.brush->brushType(), true).value_or(std::string());
        auto* label = new QLabel(QString::fromStdString(row.brush->nameBrush().value_or(type) + "\n" + type), line);
        layout->addWidget(label, 1);
        auto* use = new QPushButton(localizedText("Use"), line);
        use->setCheckable(true);
        use->setChecked(row.inUse);
        connect(use, &QPushButton::clicked, this, [this, k] { panel.useRowAction(k); });
        layout->addWidget(use);
        auto* apply = new QPushButton(localizedText("Apply"), line);
        apply->setVisible(panel.useBrushTable().applyShown(k));
        connect(apply, &QPushButton::clicked, this, [this, k] { panel.applyRowAction(k); });
        layout->addWidget(apply);
        rowsColumn->addWidget(line);
    }
    rowsColumn->addStretch(1);
}
