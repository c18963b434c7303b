#pragma once

#include "tools/ToolPaletteHooks.h"

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class VLDTransMorphPanel;

// The transform/morph panel's window: the scale switch with the two factors in percent and their lock, the
// rotate switch with the angle in degrees, and Apply. It shows the panel's settings and passes each edit
// to the panel; while it writes its controls their signals are not the user's.
class VLDTransMorphPanelWindow : public QWidget, public VLDPaletteWindow {
public:
    explicit VLDTransMorphPanelWindow(VLDTransMorphPanel& panel);

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;

    QCheckBox* scaleSwitch() const { return scaleBox; }
    QDoubleSpinBox* scaleXField() const { return xField; }
    QDoubleSpinBox* scaleYField() const { return yField; }
    QCheckBox* uniformLock() const { return lockBox; }
    QCheckBox* rotateSwitch() const { return rotateBox; }
    QDoubleSpinBox* degreesField() const { return angleField; }
    QPushButton* applyButton() const { return apply; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    VLDTransMorphPanel& panel;
    QCheckBox* scaleBox;
    QDoubleSpinBox* xField;
    QDoubleSpinBox* yField;
    QCheckBox* lockBox;
    QCheckBox* rotateBox;
    QDoubleSpinBox* angleField;
    QPushButton* apply;
    bool writing = false;
};
