#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDGradientFillPanel.h"

#include <functional>
#include <vector>

class QCheckBox;
class VLDBurstShapeViewWidget;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;

// The gradient fill panel's window, three tabs: the type, the end colours, the intermediate stops, levels
// and overlap; the geometry (on-screen adjust, angle, radius, symmetry, burst rectangle); the colour
// space, convergence, start and finish.
class VLDGradientFillPanelWindow : public VLDPanelWindow {
public:
    explicit VLDGradientFillPanelWindow(VLDGradientFillPanel& panel);

    QTabWidget* gradientFillTabView() const { return tabView; }
    QComboBox* gradientPopupButton() const { return typePopup; }
    QComboBox* namedGradientPopupButton() const { return namedPopup; }
    QComboBox* burstNamePopupButton() const { return burstPopup; }
    VLDBurstShapeViewWidget* burstShapeViewWidget() const { return burstViewHost; }
    QComboBox* intermediatePopupButton() const { return stopPopup; }
    QComboBox* colorSpacePopupButton() const { return colorSpacePopup; }
    QComboBox* convergencePopupButton() const { return convergencePopup; }
    QPushButton* addColorButton() const { return addButton; }
    QPushButton* dropColorButton() const { return dropButton; }
    QCheckBox* onScreenAdjustCheckbox() const { return adjustBox; }
    // The number fields by what they show.
    QLineEdit* textFieldFor(VLDGradientFillPanelState::Field VLDGradientFillPanelState::*shown) const;
    QSlider* sliderFor(VLDGradientFillPanelState::Field VLDGradientFillPanelState::*shown) const;

    // Fills a pop-up with the state's items: separators, greyed items that cannot be chosen, swatches.
    static void showItems(QComboBox& popup, const std::vector<VLDGradientFillPanelState::Item>& items);
    // The same for the named gradients' menu, refilled only when its items were rebuilt.
    static void showNamedItems(QComboBox& popup, const VLDGradientFillPanelState& state,
                               std::uint64_t* shownGeneration);

protected:
    void showPanelState() override;

private:
    using FieldMember = VLDGradientFillPanelState::Field VLDGradientFillPanelState::*;
    struct NumberRow {
        FieldMember shown;
        QLineEdit* field;
        // Null for a field without a slider.
        QSlider* slider;
    };

    QWidget* colorsPage();
    QWidget* geometryPage();
    QWidget* rampPage();
    // A field, with a slider unless withSlider is false, passing finished edits to action.
    QLayout* numberRow(FieldMember shown, std::function<void(VLDGradientFillPanel&, double)> action,
                       bool withSlider = true);
    // A colour well showing the state's colour shown and passing the colour picked to action.
    QPushButton*
    colorWell(platform::Ref<const platform::Color> VLDGradientFillPanelState::*shown,
              std::function<void(VLDGradientFillPanel&, const platform::Ref<const platform::Color>&)> action);
    void connectPopups();

    VLDGradientFillPanel& panel;
    QTabWidget* tabView;
    QComboBox* typePopup;
    QComboBox* namedPopup;
    QComboBox* burstPopup;
    VLDBurstShapeViewWidget* burstViewHost;
    std::uint64_t shownNamedGeneration = 0;
    QComboBox* stopPopup;
    QComboBox* colorSpacePopup;
    QComboBox* convergencePopup;
    QPushButton* startWell = nullptr;
    QPushButton* endWell = nullptr;
    QPushButton* intermediateWell = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* dropButton = nullptr;
    QPushButton* evenButton = nullptr;
    QCheckBox* adjustBox = nullptr;
    std::vector<NumberRow> rows;
};
