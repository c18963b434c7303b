#pragma once

#include <QWidget>

#include <cstddef>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSlider;
class QTableWidget;
class QTableWidgetItem;
class VLDDocumentWindowController;
class VLDLayersDrawer;
struct VLDDrawerControl;
struct VLDDrawerPopup;

// The Qt face of a drawing window's layers drawer: the layers table and the drawer's controls over the
// drawer's place in the window, shown while the drawer is open. It shows what the drawer model sets and
// passes clicks, edits, drags and choices to it; the resize strip on the side facing the drawing changes
// the drawer's width. Main thread only.
class VLDLayersDrawerFace : public QWidget {
public:
    VLDLayersDrawerFace(VLDDocumentWindowController& controller, QWidget* parent);
    ~VLDLayersDrawerFace() override;

    // Follows the drawer's place and state.
    void place();
    // Shows the model's rows and controls again.
    void reload();

    QTableWidget* layersTable() const { return table; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class LayersTable;
    VLDLayersDrawer& drawer() const;
    void buildControls();
    void showPopup(QComboBox* box, const VLDDrawerPopup& popup);
    void showControl(QWidget* widget, const VLDDrawerControl& control);
    void cellChanged(QTableWidgetItem* item);
    void selectionChanged();
    void rowsDropped(const std::vector<std::size_t>& rows, std::size_t toRow);
    void chooseTintColor();
    void addConfiguration();

    VLDDocumentWindowController& windowController;
    QTableWidget* table = nullptr;
    QComboBox* statePopup = nullptr;
    QComboBox* selectPopup = nullptr;
    QComboBox* colorSpacePopup = nullptr;
    QComboBox* configPopup = nullptr;
    QCheckBox* colorModOn = nullptr;
    QSlider* opacitySlider = nullptr;
    QDoubleSpinBox* opacityField = nullptr;
    QSlider* tintSlider = nullptr;
    QDoubleSpinBox* tintField = nullptr;
    QPushButton* tintWell = nullptr;
    QCheckBox* hideDimensions = nullptr;
    QCheckBox* activeAbove = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* flattenButton = nullptr;
    QPushButton* configAddButton = nullptr;
    QPushButton* configDeleteButton = nullptr;
    QWidget* resizeStrip = nullptr;
    bool reloading = false;
    double dragStartX = 0;
    double dragStartWidth = 0;
};
