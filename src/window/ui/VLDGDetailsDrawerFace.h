#pragma once

#include "platform/Object.h"

#include <QWidget>

#include <string_view>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class VLDDocumentWindowController;
class VLDGDetailsCurveFamilyFace;
class VLDGDetailsConnectorFace;
class VLDGDetailsFormatFace;
class VLDGDetailsImageFace;
class VLDGDetailsPathFamilyFace;
class VLDGDetailsRectFamilyFace;
class VLDGDetailsWallFamilyFace;
class VLDGDetailsShapeFace;
class VLDGDetailsLabelTextFace;
class VLDGDetailsTextCharFace;
class VLDGDetailsTextExtrasFace;
class VLDGDetailsDrawer;
struct VLDFieldEntry;

namespace platform {
class Color;
class Menu;
class PopUpButton;
} // namespace platform

// The Qt face of a drawing window's graphic details drawer, over the drawer's place while it is open:
// the text tab's four sub-tabs (size and effects, font, style, character), or the angle of a rotated
// rectangle. It shows what the drawer model
// sets and passes edits and choices to it. Main thread only.
class VLDGDetailsDrawerFace : public QWidget {
public:
    VLDGDetailsDrawerFace(VLDDocumentWindowController& controller, QWidget* parent);
    ~VLDGDetailsDrawerFace() override;

    // Follows the drawer's place and state.
    void place();
    // Shows the model's controls again.
    void reload();

protected:
    // The drawer's inner edge: a press there drags the drawer's width.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    VLDGDetailsDrawer& drawer() const;
    bool inEdgeStrip(const QPoint& point) const;
    // The count, stepper, index, layer popup and the boxes above the tabs.
    QWidget* buildFrameRow();
    // The rectangle tab, which also sums up a selection of several graphics.
    QWidget* buildRectPage();
    QLineEdit* lengthField(QWidget* owner, const QString& name,
                           void (VLDGDetailsDrawer::*action)(const VLDFieldEntry&));
    void reloadFrame(VLDGDetailsDrawer& model);
    void reloadRectPage(VLDGDetailsDrawer& model);
    // Gives the drawer the places of the rectangle page's fields; true when any moved.
    void widenToShowControlsWhole(VLDGDetailsDrawer& model);
    bool tellFieldPlaces(VLDGDetailsDrawer& model);
    QWidget* buildSizeTab();
    QLineEdit* angleField(QWidget* owner, const QString& name,
                          void (VLDGDetailsDrawer::*action)(std::string_view));
    QWidget* buildFontTab();
    QWidget* buildStyleTab();
    QWidget* buildCharTab();
    void showPopup(QComboBox* box, const platform::PopUpButton& popup);
    // A line popup with the marks of the style shown.
    void showLinePopup(QComboBox* box, const platform::PopUpButton& popup);
    void fillMenu(QMenu* menu, const platform::Menu& model, int index);
    void showColor(QPushButton* well, const platform::Color* color);
    // Links the well at index (VLDGDetailsTextShadowTab's order) to the colour panel, whose colours then
    // go to action; a modal colour dialog where the program has no colour panel.
    void chooseColor(QPushButton* well, std::size_t index,
                     void (VLDGDetailsDrawer::*action)(const platform::Ref<const platform::Color>&));

    VLDDocumentWindowController& windowController;
    QLabel* totalLabel = nullptr;
    QSpinBox* graphicStepper = nullptr;
    QLineEdit* indexField = nullptr;
    QComboBox* layerPopup = nullptr;
    QCheckBox* activeOnlyBox = nullptr;
    QCheckBox* markCenterBox = nullptr;
    QComboBox* cursorPopup = nullptr;
    QWidget* rectPage = nullptr;
    VLDGDetailsFormatFace* formatPage = nullptr;
    VLDGDetailsRectFamilyFace* familyPage = nullptr;
    VLDGDetailsPathFamilyFace* pathFamilyPage = nullptr;
    VLDGDetailsWallFamilyFace* wallFamilyPage = nullptr;
    VLDGDetailsCurveFamilyFace* curveFamilyPage = nullptr;
    VLDGDetailsShapeFace* shapePage = nullptr;
    VLDGDetailsImageFace* imagePage = nullptr;
    VLDGDetailsConnectorFace* connectorPage = nullptr;
    VLDGDetailsTextExtrasFace* textExtras = nullptr;
    VLDGDetailsTextCharFace* textChars = nullptr;
    VLDGDetailsLabelTextFace* labelPage = nullptr;
    QPushButton* metricLabel = nullptr;
    QLabel* reportLabel = nullptr;
    QLabel* rectTitle = nullptr;
    QLineEdit* rectX = nullptr;
    QLineEdit* rectY = nullptr;
    QLineEdit* rectXLowerRight = nullptr;
    QLineEdit* rectYLowerRight = nullptr;
    QLineEdit* rectWidth = nullptr;
    QLineEdit* rectHeight = nullptr;
    QComboBox* rectPin = nullptr;
    QLabel* rectOpposite = nullptr;
    QTabWidget* tabs = nullptr;
    QLabel* noText = nullptr;
    QLineEdit* textAngleField = nullptr;
    QDoubleSpinBox* expandField = nullptr;
    QSlider* expandSlider = nullptr;
    QDoubleSpinBox* obliqueField = nullptr;
    QSlider* obliqueSlider = nullptr;
    QComboBox* familyPopup = nullptr;
    QComboBox* sizePopup = nullptr;
    QSpinBox* sizeStepper = nullptr;
    QToolButton* actionButton = nullptr;
    QDoubleSpinBox* kernField = nullptr;
    QSlider* kernSlider = nullptr;
    QLabel* rangeReport = nullptr;
    QSpinBox* rangeStepper = nullptr;
    QComboBox* bodyStylePopup = nullptr;
    QComboBox* underlinePopup = nullptr;
    QComboBox* strikePopup = nullptr;
    QDoubleSpinBox* strokeWidthField = nullptr;
    QSlider* strokeWidthSlider = nullptr;
    QPushButton* bodyWell = nullptr;
    QPushButton* borderWell = nullptr;
    QPushButton* underlineWell = nullptr;
    QPushButton* strikeWell = nullptr;
    QCheckBox* shadowBox = nullptr;
    QSpinBox* charIndex = nullptr;
    QLineEdit* charCode = nullptr;
    bool reloading = false;
    bool draggingEdge = false;
};
