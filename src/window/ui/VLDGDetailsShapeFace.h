#pragma once

#include "window/VLDGDetailsShapeTab.h"

#include <QWidget>

#include <map>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The Qt face of the details drawer's tabs laid out as rows (circles, polygons and stars, arcs, pies and
// spirals, groups): one page per tab, the one the drawer chose shown. It shows the rows' controls and
// sends typed text, choices, ticks, steps and clicks to the rows' actions. Main thread only.
class VLDGDetailsShapeFace : public QWidget {
public:
    VLDGDetailsShapeFace(VLDGDetailsDrawer& drawer, QWidget* parent);

    // Shows the page of identifier (none for another) with the model's values.
    void reload(std::string_view identifier);

private:
    struct Control {
        VLDGDetailsRow row;
        QLabel* title = nullptr;
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
        QComboBox* popup = nullptr;
        QCheckBox* check = nullptr;
        QSpinBox* stepper = nullptr;
        QPushButton* button = nullptr;
    };
    struct Page {
        QWidget* widget = nullptr;
        std::vector<Control> controls;
    };
    void buildPage(std::string_view identifier, std::vector<VLDGDetailsRow> rows);
    void showControl(Control& control);

    std::map<std::string, Page, std::less<>> pages;
    bool reloading = false;
};
