#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDArrowPanel.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QWidget;

// A slider and a text field that show one number of a panel and pass the user's edits to its action. The
// slider moves in hundredths; the field takes what the user types through the numeric-field reader, and
// an empty field is refused.
struct VLDPanelNumberRow {
    QSlider* slider = nullptr;
    QLineEdit* field = nullptr;
};

// The controls both forms of the arrows panel have, wired to the panel's actions the same way; writing
// answers whether the window is writing its controls, whose signals are then not the user's.
void connectArrowCheckbox(QWidget& window, VLDArrowPanel& panel, QCheckBox* box,
                          void (VLDArrowPanel::*action)(bool), const std::function<bool()>& writing);
void connectArrowPopUp(QWidget& window, VLDArrowPanel& panel, QComboBox* popUp,
                       void (VLDArrowPanel::*action)(std::string_view), const std::function<bool()>& writing);
// A colour well of the arrow style: a click picks the fill (or line) colour, starting from the one shown.
void connectArrowColorWell(QWidget& window, VLDArrowPanel& panel, QPushButton* well, bool fill);

// The arrows panel's window: three tabs. Appearance: the form, the ends, each segment, size, pitch,
// offset and the reference. Style: the path's colours or the arrow's own fill and line with their
// colours, the width, the join and the miter limit. Shapes: the shape tabs with their editors, the shape
// check boxes, the along settings, the named shapes' pop-up and the transform sheet's two buttons. The
// form pop-up's "Custom" item opens the named shapes as its submenu.
class VLDArrowPanelWindow : public VLDPanelWindow {
public:
    explicit VLDArrowPanelWindow(VLDArrowPanel& panel);

    QTabWidget* panelTabView() const { return tabs; }
    QComboBox* arrowFormPopUp() const { return formPopup; }
    QCheckBox* arrowAtStartCheckbox() const { return startBox; }
    QCheckBox* arrowAtEndCheckbox() const { return endBox; }
    const VLDPanelNumberRow& arrowSizeRow() const { return size; }
    QLineEdit* miterLimitTextField() const { return miter.field; }
    QPushButton* transformCustomButton() const { return transformButton; }
    QPushButton* sequenceCustomButton() const { return sequenceButton; }
    QTabBar* shapeViewTabView() const { return shapeTabs; }
    // The editors of the four shape tabs, one shown at a time.
    QStackedWidget* shapeViewHost() const { return shapeHost; }
    QComboBox* arrowCustomShapeNamePopUp() const { return namePopup; }
    QCheckBox* customStartCustomCheckbox() const { return startCustomBox; }
    QCheckBox* customEndCustomCheckbox() const { return endCustomBox; }
    QCheckBox* customAlongOnCheckbox() const { return alongBox; }
    // Opens the form pop-up's "Custom" submenu under the pop-up.
    void popUpCustomSubmenu();

protected:
    void showPanelState() override;

private:
    VLDPanelNumberRow numberRow(QFormLayout* form, const QString& title,
                                std::function<void(VLDArrowPanel&, double)> action);
    void showRow(const VLDPanelNumberRow& row, const VLDArrowPanelState::NumberRow& shown);
    // Fills the form pop-up with the panel's items when they changed.
    void showFormItems(const VLDArrowPanelState& state);
    QWidget* buildShapesTab();
    void showShapesTab(const VLDArrowPanelState& state);

    VLDArrowPanel& panel;
    QTabWidget* tabs;
    QComboBox* formPopup;
    QCheckBox* startBox;
    QCheckBox* endBox;
    QCheckBox* segmentBox;
    QComboBox* referencePopup;
    VLDPanelNumberRow size, angle, offset, width, miter;
    QLabel* widthLabel = nullptr;
    QCheckBox* fromCurveBox;
    QCheckBox* fillBox;
    QPushButton* fillWell;
    QCheckBox* lineBox;
    QPushButton* lineWell;
    QComboBox* joinPopup;
    QTabBar* shapeTabs;
    QPushButton* transformButton;
    QPushButton* sequenceButton = nullptr;
    QStackedWidget* shapeHost;
    QComboBox* namePopup = nullptr;
    QCheckBox* startShapeEndBox = nullptr;
    QCheckBox* startCustomBox = nullptr;
    QCheckBox* endShapeEndBox = nullptr;
    QCheckBox* endCustomBox = nullptr;
    QCheckBox* alongBox = nullptr;
    QComboBox* alongReferencePopup = nullptr;
    QComboBox* alongSpacingPopup = nullptr;
    VLDPanelNumberRow repeat;
    QLabel* repeatLabel = nullptr;
    std::vector<std::string> shownFormItems;
    std::vector<std::string> shownNameItems;
};
