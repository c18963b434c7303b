#pragma once

#include <QWidget>

#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class VLDGDetailsDrawer;

// The Qt face of the Path and Line tabs: the picked segment of a polyline with its stepper, and a straight
// graphic's start, end and second pair with the report form popup and the swap button. It shows the tabs'
// fields and sends typed values and choices to their actions. Main thread only.
class VLDGDetailsPathFamilyFace : public QWidget {
public:
    VLDGDetailsPathFamilyFace(VLDGDetailsDrawer& drawer, QWidget* parent);

    // Shows the Path or Line page (none for another identifier) with the model's values.
    void reload(std::string_view identifier);

private:
    void buildPathPage();
    void buildLinePage();
    void showPathPage();
    void showLinePage();

    VLDGDetailsDrawer& drawer;
    bool reloading = false;
    QWidget* pathPage = nullptr;
    QSpinBox* pathStepper = nullptr;
    QLineEdit* pathNumber = nullptr;
    QLabel* pathCount = nullptr;
    QLineEdit* pathXStart = nullptr;
    QLineEdit* pathYStart = nullptr;
    QLineEdit* pathXEnd = nullptr;
    QLineEdit* pathYEnd = nullptr;
    QLineEdit* pathLength = nullptr;
    QLineEdit* pathAngle = nullptr;
    QWidget* linePage = nullptr;
    QLabel* lineStartLabel = nullptr;
    QLineEdit* lineXStart = nullptr;
    QLineEdit* lineYStart = nullptr;
    QLineEdit* lineXEnd = nullptr;
    QLineEdit* lineYEnd = nullptr;
    QLabel* lineLengthLabel = nullptr;
    QLineEdit* lineLength = nullptr;
    QLabel* lineAngleLabel = nullptr;
    QLineEdit* lineAngle = nullptr;
    QComboBox* lineReport = nullptr;
};
