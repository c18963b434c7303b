#pragma once

#include <QObject>

#include <functional>

class QComboBox;
class QDial;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;
class VLDGDetailsDrawer;
struct VLDDetailsSlider;
struct VLDFieldEntry;

// The Qt face of the text tab's box fields (centre, size, stretch), its shadow controls and the bubble
// supplement. It shows what the drawer's text tabs set and passes typed text and slider moves to their
// actions. Main thread only.
class VLDGDetailsTextExtrasFace : public QObject {
public:
    VLDGDetailsTextExtrasFace(std::function<VLDGDetailsDrawer&()> drawer, QObject* parent);

    // The widgets to place in the size sub-tab, the style sub-tab and above the sub-tabs.
    QWidget* buildBoxFields(QWidget* owner);
    QWidget* buildShadowFields(QWidget* owner);
    QWidget* buildBubbleSupplement(QWidget* owner);
    // Shows the model's values; hasText says whether the text tab shows at all.
    void reload(bool hasText);

private:
    QLineEdit* entryField(QWidget* owner, const char* name, std::function<void(const VLDFieldEntry&)> action);
    QSlider* slider(QWidget* owner, const char* name, std::function<void(double)> action,
                    std::function<const VLDDetailsSlider&()> range);
    QDoubleSpinBox* numberField(QWidget* owner, const char* name, double maximum,
                                std::function<void(double)> action);

    std::function<VLDGDetailsDrawer&()> drawer;
    bool reloading = false;
    QLineEdit* xField = nullptr;
    QLineEdit* yField = nullptr;
    QLineEdit* widthField = nullptr;
    QLineEdit* heightField = nullptr;
    QLineEdit* stretchWidthField = nullptr;
    QSlider* stretchWidthSlider = nullptr;
    QLineEdit* stretchHeightField = nullptr;
    QSlider* stretchHeightSlider = nullptr;
    QLineEdit* shadowAngleField = nullptr;
    QDial* shadowDial = nullptr;
    QPushButton* shadowWell = nullptr;
    QDoubleSpinBox* shadowOffsetField = nullptr;
    QSlider* shadowOffsetSlider = nullptr;
    QDoubleSpinBox* shadowBlurField = nullptr;
    QSlider* shadowBlurSlider = nullptr;
    QWidget* bubbleRow = nullptr;
    QComboBox* bubblePopup = nullptr;
    QLineEdit* bubbleField = nullptr;
};
