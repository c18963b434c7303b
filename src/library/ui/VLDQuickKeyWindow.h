#pragma once

#include "tools/VLDPaletteWindow.h"

#include <QWidget>

class QPushButton;
class VLDQuickKeyController;
namespace platform::qt {
class ViewHost;
}

// The window of the quick-keys panel: the keyboard, the Delete button and the Add pop-up centred under
// it, and the factory set, Clear, Import and Export buttons. The controller does the work; the window only
// wires its controls and shows the keys' tool tips.
class VLDQuickKeyWindow : public QWidget, public VLDPaletteWindow {
public:
    explicit VLDQuickKeyWindow(VLDQuickKeyController& controller);
    ~VLDQuickKeyWindow() override;

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutControls();
    void popUpAddMenu();

    VLDQuickKeyController& controller;
    platform::qt::ViewHost* keyboardHost = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* factoryButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* exportButton = nullptr;
};

// The quick-keys panel's window is made by the palettes' window factory from now on.
void installQuickKeyWindow();
void removeQuickKeyWindow();
