#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDWallSpecPanel.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;

// The walls panel's window: on its first tab the thickness, the three joins, the miter limit, the
// dimension line and automatic mating; on its second the state of the two ends and the four corner
// shapes.
class VLDWallSpecPanelWindow : public VLDPanelWindow {
public:
    explicit VLDWallSpecPanelWindow(VLDWallSpecPanel& panel);

    QLineEdit* wallThicknessTextField() const { return thicknessField; }
    QComboBox* startWallMatchPopUp() const { return startMatch; }
    QComboBox* startLeftWallMatePopUp() const { return startLeft; }
    QTabWidget* panelTabView() const { return tabs; }

protected:
    void showPanelState() override;

private:
    // A pop-up of names whose choice goes to action.
    using TitleAction = std::function<void(VLDWallSpecPanel&, std::string_view)>;
    QComboBox* namePopUp(const std::vector<std::string>& names, TitleAction action);

    VLDWallSpecPanel& panel;
    QTabWidget* tabs;
    QLineEdit* thicknessField;
    QComboBox* startMatch;
    QComboBox* nodesMatch;
    QComboBox* endMatch;
    QSlider* miterSlider;
    QDoubleSpinBox* miterField;
    QComboBox* dimension;
    QCheckBox* autoMate;
    QLabel* matedStart;
    QLabel* matedEnd;
    QComboBox* startLeft;
    QComboBox* endLeft;
    QComboBox* startRight;
    QComboBox* endRight;
};
