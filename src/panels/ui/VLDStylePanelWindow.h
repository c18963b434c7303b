#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDStylePanel.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;

#include <functional>

// The controls both forms of the colour and style panel have, filled and wired to the panel's actions
// the same way.
struct VLDStyleControls {
    QCheckBox* fill;
    QPushButton* fillWell;
    QCheckBox* line;
    QPushButton* lineWell;
    QComboBox* join;
    QComboBox* cap;
    QComboBox* position;
    QComboBox* winding;
};
// Fills the pop-ups with the style names and connects the controls to the panel; writing answers whether
// the window is writing its controls, whose signals are then not the user's.
void connectStyleControls(QWidget& window, VLDStylePanel& panel, const VLDStyleControls& controls,
                          const std::function<bool()>& writing);
// Shows the state in those controls.
void showStyleControls(const VLDStyleControls& controls, const VLDStylePanelState& state);

// The colour and style panel's window: fill and line, each with its switch, colour well and a menu of
// the colour lists; line width (slider and field), miter limit, join, cap, stroke position and winding
// rule; the image pattern taken from a pattern list with its switch, transparency and pixel size; and a
// button that saves the colours in use as a user colour list.
class VLDStylePanelWindow : public VLDPanelWindow {
public:
    explicit VLDStylePanelWindow(VLDStylePanel& panel);

    QCheckBox* fillCheckbox() const { return fillBox; }
    QCheckBox* lineCheckbox() const { return lineBox; }
    QPushButton* fillColorWell() const { return fillWell; }
    QPushButton* lineColorWell() const { return lineWell; }
    QToolButton* fillColorListButton() const { return fillLists; }
    QToolButton* lineColorListButton() const { return lineLists; }
    QDoubleSpinBox* lineWidthTextField() const { return widthField; }
    QComboBox* joinStylePopUp() const { return joinPopup; }
    QComboBox* patternListPopUp() const { return listPopup; }
    QComboBox* patternPopUp() const { return patternPopup; }
    QCheckBox* patternCheckbox() const { return patternBox; }
    QCheckBox* patternTransparencyCheckbox() const { return transparentBox; }
    QSpinBox* patternWidthField() const { return patternWide; }
    // Fills the colour-list menu of the fill (or line) from the lists as they are now, as opening it does.
    void fillColorListMenu(QMenu& menu, bool fill);
    // Fills the pattern pop-up with the swatches of the chosen list's patterns.
    void showPatternsOfList(const QString& listName);

protected:
    void showPanelState() override;

private:
    // The controls in rows of one form, in the order the panel reads them.
    void layOutControls();
    QToolButton* colorListButton(bool fill);

    VLDStylePanel& panel;
    QCheckBox* fillBox;
    QPushButton* fillWell;
    QToolButton* fillLists;
    QCheckBox* lineBox;
    QPushButton* lineWell;
    QToolButton* lineLists;
    QSlider* widthSlider;
    QDoubleSpinBox* widthField;
    QDoubleSpinBox* miterField;
    QComboBox* joinPopup;
    QComboBox* capPopup;
    QComboBox* positionPopup;
    QComboBox* windingPopup;
    QCheckBox* patternBox;
    QComboBox* listPopup;
    QComboBox* patternPopup;
    QCheckBox* transparentBox;
    QSpinBox* patternWide;
    QSpinBox* patternHigh;
    QPushButton* saveList;
    // The list whose patterns the pattern pop-up holds.
    QString patternsShown;
    // The colour-list menus keep their models alive while they show.
    platform::Ref<platform::Menu> fillMenuModel;
    platform::Ref<platform::Menu> lineMenuModel;
};
