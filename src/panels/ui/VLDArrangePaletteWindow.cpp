/*
 * Shows the palette's tool-button matrices on tabs, each through a view host, and keeps the chosen
 * tab in step with the palette. A click on a tab is reported to the palette, and showPanelState
 * sets the tab from the palette's selection. Presses on the buttons are not handled here; the
 * window adds the tips of the single cells through an event filter on the hosts. The hosts array,
 * indexed by tab number, serves both the filter and the repainting.
 */
#include "panels/ui/VLDArrangePaletteWindow.h"

#include "panels/VLDArrangeToolMatrix.h"
#include "tools/VLDToolButton.h"

#include "platform/qt/ViewHost.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Indexed by the palette's tab number, so the order must match and there must be a title for each
// of its kTabCount tabs.
constexpr const char* kTabTitles[] = {"Align", "Distribute", "Flip", "Order"};

} // namespace

VLDArrangePaletteWindow::VLDArrangePaletteWindow(VLDArrangePalette& owner)
    : VLDPanelWindow(owner), palette(owner), tabs(new QTabWidget(this)), paintingOrder(new QLabel(this)) {
    setWindowTitle(QString::fromStdString(palette.panelNameForMenu()));
    for (std::uint64_t tab = 0; tab < VLDArrangePalette::kTabCount; ++tab) {
        auto* page = new QWidget(tabs);
        auto* row = new QHBoxLayout(page);
        VLDArrangeToolMatrix* buttons = palette.toolButtonsOfTab(tab);
        auto* host = new platform::qt::ViewHost(platform::Ref<platform::View>::retaining(buttons), page);
        host->setFixedSize(static_cast<int>(buttons->frame().size.width),
                           static_cast<int>(buttons->frame().size.height));
        // A host is one widget showing many buttons, and a Qt widget has a single tool tip; the
        // filter lets eventFilter pick the tip by cell.
        host->installEventFilter(this);
        hosts[tab] = host;
        row->addWidget(host);
        // The label was created as a child of the window; adding it to this row's layout moves it
        // onto the page.
        if (tab == VLDArrangePalette::kPaintingOrderTab) {
            paintingOrder->setObjectName(QStringLiteral("paintingOrder"));
            paintingOrder->setMinimumWidth(36);
            row->addWidget(paintingOrder);
        }
        row->addStretch();
        tabs->addTab(page, localized(kTabTitles[tab]));
    }
    // Every tab's title shows, so the window is as wide as they are.
    tabs->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    // Connected after the tabs are added, since adding the first one changes the current index
    // from -1 to 0 and would be reported as a choice. The writing() test does the same for
    // setCurrentIndex in showPanelState, and an index of -1 means that there is no tab.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!writing() && index >= 0)
            palette.tabViewDidSelectTabViewItem(static_cast<std::uint64_t>(index));
    });
}

void VLDArrangePaletteWindow::showPanelState() {
    // A selection outside the tabs leaves the current tab as it is.
    if (palette.panelTabSelection() < VLDArrangePalette::kTabCount)
        tabs->setCurrentIndex(static_cast<int>(palette.panelTabSelection()));
    paintingOrder->setText(QString::fromStdString(palette.panelState().paintingOrder));
    for (platform::qt::ViewHost* host : hosts)
        host->update();
}

bool VLDArrangePaletteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return VLDPanelWindow::eventFilter(watched, event);
    for (std::uint64_t tab = 0; tab < VLDArrangePalette::kTabCount; ++tab) {
        if (watched != hosts[tab])
            continue;
        const auto* help = static_cast<QHelpEvent*>(event);
        const VLDArrangeToolMatrix* buttons = palette.toolButtonsOfTab(tab);
        std::int64_t row = -1, column = -1;
        // The event's position is relative to the watched host, which shows the matrix, so it
        // serves as the hit point without conversion.
        buttons->loadWithHitPoint(platform::makePoint(help->pos().x(), help->pos().y()), &row, &column);
        const VLDToolButton* cell = buttons->cellAtRow(row, column);
        // With no cell under the pointer, or a cell without a tip, the tip of the button visited
        // before is taken down.
        if (cell && !cell->toolTip().empty())
            QToolTip::showText(help->globalPos(), QString::fromStdString(cell->toolTip()), hosts[tab]);
        else
            QToolTip::hideText();
        // Ends the event here, so that the host does not go on to handle it as its own tool tip.
        return true;
    }
    return VLDPanelWindow::eventFilter(watched, event);
}
