#pragma once

#include "tools/VLDPaletteWindow.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMoveEvent;
class QPoint;
class QPushButton;
class QSpinBox;
class VLDUserToolsWindowController;
namespace platform::qt {
class ViewHost;
}

// The window of the user tools editor: the set's name, its tool size, the slots across and down, the grid of
// slots that tools are dropped on, the inspector of the selected slot's tool with its column and row, name
// and tool tip, the preview of the tools' own pictures, Import, Export, Cancel and Save. The controller does
// the work and places the grid and the inspector; the window only wires its controls.
class VLDUserToolsEditorWindow : public QWidget, public VLDPaletteWindow {
public:
    explicit VLDUserToolsEditorWindow(VLDUserToolsWindowController& controller);
    ~VLDUserToolsEditorWindow() override;

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectControls();
    // The grid and the inspector where the controller put them, the other controls around them.
    void placeControls();
    // A view's frame (y upward from the window frame's bottom) in this window's client coordinates.
    QPoint clientOrigin(const platform::Rect& frame) const;

    VLDUserToolsWindowController& controller;
    platform::qt::ViewHost* gridHost = nullptr;
    platform::qt::ViewHost* inspectorHost = nullptr;
    QWidget* topStrip = nullptr;
    QWidget* slotFields = nullptr;
    QWidget* bottomStrip = nullptr;
    QSpinBox* columnField = nullptr;
    QSpinBox* rowField = nullptr;
    QLineEdit* toolTipField = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* exportButton = nullptr;
    QLineEdit* nameField = nullptr;
    QComboBox* sizePopup = nullptr;
    QSpinBox* acrossField = nullptr;
    QSpinBox* downField = nullptr;
    QLabel* toolName = nullptr;
    QCheckBox* previewBox = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* saveButton = nullptr;
    bool syncing = false;
};

// The editor's window is made by the palettes' window factory from now on.
void installUserToolsEditorWindow();
// Takes the editor's window maker away again.
void removeUserToolsEditorWindow();
