#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDPatternPanel.h"

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QToolButton;
namespace platform::qt {
class ViewHost;
}

// The pattern panel's window: the pixel editor with its four tools (a double click keeps a tool chosen),
// the paint and focus pixel colours, the fill, overlay and transparency switches, the tile's size, the
// focus pixel, the phase start and the colour model; the access pop-up with Open and Save.
class VLDPatternPanelWindow : public VLDPanelWindow {
public:
    explicit VLDPatternPanelWindow(VLDPatternPanel& panel);

    platform::qt::ViewHost* pixelEditor() const { return editor; }
    QToolButton* toolButton(VLDPatternPanel::Tool tool) const { return tools[static_cast<std::size_t>(tool)]; }
    QCheckBox* fillCheckbox() const { return fill; }
    QCheckBox* overlayCheckbox() const { return overlay; }
    QCheckBox* transparencyCheckbox() const { return transparency; }
    QSpinBox* widthStepper() const { return width; }
    QSpinBox* heightStepper() const { return height; }
    QSpinBox* focusXStepper() const { return focusX; }
    QSpinBox* focusYStepper() const { return focusY; }
    QSpinBox* phaseXStepper() const { return phaseX; }
    QSpinBox* phaseYStepper() const { return phaseY; }
    QComboBox* colorSpacePopup() const { return colorSpace; }
    QPushButton* paintColorWell() const { return paint; }
    QPushButton* focusColorWell() const { return focusColor; }
    QComboBox* accessPatternPopup() const { return access; }
    QPushButton* openPatternButton() const { return openButton; }
    QPushButton* savePatternButton() const { return saveButton; }

protected:
    void showPanelState() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSpinBox* stepper(std::function<void(VLDPatternPanel&, std::int64_t)> action);

    VLDPatternPanel& panel;
    platform::qt::ViewHost* editor;
    std::array<QToolButton*, 4> tools{};
    QPushButton* paint;
    QPushButton* focusColor;
    QCheckBox* fill;
    QCheckBox* overlay;
    QCheckBox* transparency;
    QSpinBox* width;
    QSpinBox* height;
    QSpinBox* focusX;
    QSpinBox* focusY;
    QSpinBox* phaseX;
    QSpinBox* phaseY;
    QComboBox* colorSpace;
    QComboBox* access;
    QPushButton* openButton;
    QPushButton* saveButton;
};
