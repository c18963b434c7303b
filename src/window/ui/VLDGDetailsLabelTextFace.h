#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QSpinBox;
class VLDGDetailsDrawer;
class VLDGDetailsLabelTextTab;

// The Qt face of the label-text tab: the series (interval, first value, step, precision, notation,
// printf format), the labels' slant and the placement (start, length, direction, prefix, suffix). It
// shows what the drawer's label-text tab holds and passes typed text to its actions; the prefix, suffix
// and format fields apply each keystroke. Main thread only.
class VLDGDetailsLabelTextFace : public QWidget {
public:
    VLDGDetailsLabelTextFace(std::function<VLDGDetailsDrawer&()> drawer, QWidget* parent);

    void reload();

private:
    VLDGDetailsLabelTextTab& tab() const;

    std::function<VLDGDetailsDrawer&()> drawer;
    bool reloading = false;
    QLineEdit* interval = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* step = nullptr;
    QSpinBox* precision = nullptr;
    QComboBox* notation = nullptr;
    QLineEdit* format = nullptr;
    QLineEdit* slant = nullptr;
    QLineEdit* x = nullptr;
    QLineEdit* y = nullptr;
    QLineEdit* length = nullptr;
    QLineEdit* angle = nullptr;
    QLineEdit* prefix = nullptr;
    QLineEdit* suffix = nullptr;
};
