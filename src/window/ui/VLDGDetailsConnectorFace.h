#pragma once

#include <QWidget>

#include <array>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class VLDGDetailsDrawer;

// The Qt face of the details drawer's "Connector" tab: for each end the glued graphic's index and the
// connection point, each with a stepper, the resolution popup, and the length and direction of a
// straight connector. It shows the tab's fields and sends typed values, steps and choices to the tab's
// actions. Main thread only.
class VLDGDetailsConnectorFace : public QWidget {
public:
    VLDGDetailsConnectorFace(VLDGDetailsDrawer& drawer, QWidget* parent);

    // Shows the tab's values for "Connector"; hides itself for another identifier.
    void reload(std::string_view identifier);

private:
    struct End {
        QLineEdit* graphicIndex = nullptr;
        QSpinBox* graphicStepper = nullptr;
        QLineEdit* attachIndex = nullptr;
        QSpinBox* attachStepper = nullptr;
    };
    void buildEnd(int spot, int row);

    VLDGDetailsDrawer& drawer;
    QLabel* title = nullptr;
    std::array<End, 2> ends;
    QComboBox* precision = nullptr;
    QLineEdit* length = nullptr;
    QLineEdit* angle = nullptr;
    bool reloading = false;
};
