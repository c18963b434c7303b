/*
 * Shows the panel's redo and undo steps as one list and forwards the two buttons to the panel.
 * Data flows one way into the list: controlsDidChange rebuilds it from panelState, and nothing is
 * read back from it. The event handlers tell the panel when the window closes, moves or changes
 * size.
 */
#include "panels/ui/VLDUndoPanelWindow.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDUndoPanel.h"
#include "tools/ui/VLDPaletteWindowWidget.h"

#include <QBrush>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString undoText(std::string_view text) {
    return QString::fromStdString(localizedAppString(text));
}

// A step without a name of its own still shows as a step.
QString stepTitle(const std::string& name) {
    return name.empty() ? undoText("Change") : QString::fromStdString(localizedAppString(name));
}

} // namespace

VLDUndoPanelWindow::VLDUndoPanelWindow(VLDUndoPanel& owner)
    : panel(owner), steps(new QListWidget(this)), undoButton(new QPushButton(undoText("Undo"), this)),
      redoButton(new QPushButton(undoText("Redo"), this)) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString::fromStdString(panel.panelNameForMenu()));
    setObjectName(QStringLiteral("VLDUndoPalette"));
    // The rows are for reading only; steps are taken through the buttons.
    steps->setSelectionMode(QAbstractItemView::NoSelection);
    steps->setMinimumSize(200, 220);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undoButton);
    buttons->addWidget(redoButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(steps);
    layout->addLayout(buttons);
    connect(undoButton, &QPushButton::clicked, this, [this] { panel.undoAction(); });
    connect(redoButton, &QPushButton::clicked, this, [this] { panel.redoAction(); });
}

platform::Rect VLDUndoPanelWindow::frame() const {
    return VLDPaletteWindowWidget::frameOfWindow(*this);
}

void VLDUndoPanelWindow::setFrame(const platform::Rect& frame, bool display) {
    VLDPaletteWindowWidget::setFrameOfWindow(*this, frame);
    if (display)
        repaint();
}

// There is no activateWindow() call here, so the palette does not itself ask for the keyboard
// focus.
void VLDUndoPanelWindow::orderFront() {
    show();
    raise();
}

// With redo steps R1, R2 and undo steps U1, U2 in the state's order, the list reads R2, R1 in grey
// and then U1, U2. The present state of the document lies where grey meets plain.
void VLDUndoPanelWindow::controlsDidChange() {
    const VLDUndoPanelState& state = panel.panelState();
    steps->clear();
    // Redo steps above, greyed, the furthest first; then the undo steps, the next one under them.
    for (auto step = state.redoSteps.rbegin(); step != state.redoSteps.rend(); ++step) {
        // Giving the list as parent appends the item and hands it over; the clear() of the next
        // rebuild deletes it.
        auto* item = new QListWidgetItem(stepTitle(*step), steps);
        item->setForeground(QBrush(Qt::gray));
    }
    for (const std::string& step : state.undoSteps)
        new QListWidgetItem(stepTitle(step), steps);
    // The buttons follow the state's own flags, not the number of rows listed.
    undoButton->setEnabled(state.canUndo);
    redoButton->setEnabled(state.canRedo);
}

void VLDUndoPanelWindow::closeEvent(QCloseEvent* event) {
    panel.windowWillClose();
    QWidget::closeEvent(event);
}

// Moves that arrive while the window is hidden are not reported. A setFrame that moves the visible
// window is reported just as a drag is.
void VLDUndoPanelWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible())
        panel.windowDidMove();
}

// A change of size goes through the same windowDidMove call, so the panel must take that call as
// any change of frame.
void VLDUndoPanelWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible())
        panel.windowDidMove();
}
