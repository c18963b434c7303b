#pragma once

#include "tools/VLDPaletteWindow.h"

#include <QWidget>

class QListWidget;
class QPushButton;
class VLDUndoPanel;

// The undo palette's window: the steps that Undo would take back, the next one at the top, then those
// Redo would make again, and the two buttons. Closing it closes the palette.
class VLDUndoPanelWindow : public QWidget, public VLDPaletteWindow {
public:
    explicit VLDUndoPanelWindow(VLDUndoPanel& panel);

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;

    QListWidget* stepList() const { return steps; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VLDUndoPanel& panel;
    QListWidget* steps;
    QPushButton* undoButton;
    QPushButton* redoButton;
};
