#pragma once

#include <QWidget>

#include <string_view>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class VLDGDetailsDrawer;

// The Qt face of the bezier, smooth-curve, polygon-side and orthogonal-path tabs: the picked vertex, side
// or corner with its stepper, its values, the bezier segment type popup with its operations and the
// orthogonal join popup. It shows the tabs' fields and sends typed values and choices to their actions.
// Main thread only.
class VLDGDetailsCurveFamilyFace : public QWidget {
public:
    VLDGDetailsCurveFamilyFace(VLDGDetailsDrawer& drawer, QWidget* parent);

    // Shows the page of identifier (none for another identifier) with the model's values.
    void reload(std::string_view identifier);

private:
    // A page with its grid, the number field, its stepper and the count in the first row.
    struct Page {
        QWidget* widget = nullptr;
        QGridLayout* grid = nullptr;
        QLineEdit* number = nullptr;
        QSpinBox* stepper = nullptr;
        QLabel* count = nullptr;
    };
    Page buildPage(const char* name, const char* numberLabel, void (*pick)(VLDGDetailsDrawer&, long long));
    void buildBezierPage();
    void buildSmoothPage();
    void buildPolygonPage();
    void buildOrthogonalPage();
    void showBezierPage();
    void showSmoothPage();
    void showPolygonPage();
    void showOrthogonalPage();

    VLDGDetailsDrawer& drawer;
    bool reloading = false;
    Page bezier;
    QLineEdit* bezierFields[6] = {};
    QComboBox* bezierType = nullptr;
    Page smooth;
    QLineEdit* smoothFields[6] = {};
    Page polygon;
    QLineEdit* polygonFields[6] = {};
    Page orthogonal;
    QLineEdit* orthogonalFields[3] = {};
    QComboBox* orthogonalShape = nullptr;
};
