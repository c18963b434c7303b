#pragma once

#include "tools/ToolPaletteHooks.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class VLDUserToolsWindowController;
namespace platform::qt {
class ViewHost;
}

// The window of the user tools editor: the set's name, its tool size, the slots across and down, the grid of
// slots that tools are dropped on, the selected slot's tool with a button that empties the slot, the preview
// of the tools' own pictures, and Cancel and Save. The controller does the work; the window only wires its
// controls.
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VLDUserToolsWindowController& controller;
    platform::qt::ViewHost* gridHost = nullptr;
    QLineEdit* nameField = nullptr;
    QComboBox* sizePopup = nullptr;
    QSpinBox* acrossField = nullptr;
    QSpinBox* downField = nullptr;
    QLabel* toolName = nullptr;
    QPushButton* removeButton = nullptr;
    QCheckBox* previewBox = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* saveButton = nullptr;
    bool syncing = false;
};

// The editor's window is made by the palettes' window factory from now on.
void installUserToolsEditorWindow();
// Takes the editor's window maker away again.
void removeUserToolsEditorWindow();
