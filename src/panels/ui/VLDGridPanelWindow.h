#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDGridPanel.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSlider;
class QTabWidget;

// The grids panel's window: a Grids tab (spacing, intervals, the two grids' boxes, widths and colours,
// linking and placing) and a Snap tab (radius, snap modes and the sound).
class VLDGridPanelWindow : public VLDPanelWindow {
public:
    explicit VLDGridPanelWindow(VLDGridPanel& panel);

    QLineEdit* majorSpacingField(bool across) const { return across ? majorX : majorY; }
    QCheckBox* showsMajorGridCheckBox() const { return major.shows; }
    QTabWidget* panelTabView() const { return tabs; }

protected:
    void showPanelState() override;

private:
    struct GridControls {
        QCheckBox* shows;
        QCheckBox* prints;
        QCheckBox* snaps;
        QDoubleSpinBox* printLineWidth;
        QPushButton* color;
    };
    GridControls gridControls(bool isMajor);
    void showGridRow(const GridControls& controls, const VLDGridPanelState::GridRow& row);

    VLDGridPanel& panel;
    QTabWidget* tabs;
    QLineEdit* majorX;
    QLineEdit* majorY;
    QDoubleSpinBox* intervalsX;
    QDoubleSpinBox* intervalsY;
    QSlider* intervalsXSlider;
    QSlider* intervalsYSlider;
    GridControls major, minor;
    QCheckBox* linkBox;
    QCheckBox* aboveBox;
    QDoubleSpinBox* radiusField;
    QSlider* radiusSlider;
    QCheckBox* dynamicBox;
    QCheckBox* softBox;
    QCheckBox* verticesBox;
    QCheckBox* guidelinesBox;
    QCheckBox* guidesLayerBox;
    QComboBox* soundMenu;
};
