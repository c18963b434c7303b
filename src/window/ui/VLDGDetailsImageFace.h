#pragma once

#include <QWidget>

#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QTabWidget;
class VLDGDetailsDrawer;
struct VLDImageLayoutFields;

// The Qt face of the details drawer's "Image" tab (its information and size sub-tabs) and "GIF" tab. It
// shows the tabs' fields and sends typed values, the slider, choices, steps and the animate box to the
// tab's actions. Main thread only.
class VLDGDetailsImageFace : public QWidget {
public:
    VLDGDetailsImageFace(VLDGDetailsDrawer& drawer, QWidget* parent);

    // Shows the page of identifier ("Image" or "GIF") with the model's values; hides itself for another.
    void reload(std::string_view identifier);

private:
    // The controls both layouts have.
    struct Layout {
        QWidget* page = nullptr;
        QLabel* title = nullptr;
        QLineEdit* width = nullptr;
        QLineEdit* height = nullptr;
        QLineEdit* x = nullptr;
        QLineEdit* y = nullptr;
        QLineEdit* opacity = nullptr;
        QSlider* slider = nullptr;
        QComboBox* operation = nullptr;
    };
    QWidget* buildImagePage();
    QWidget* buildInfoPage(QWidget* owner);
    QWidget* buildGifPage();
    // The size, place and compositing rows of a layout, from row on.
    void buildLayoutRows(Layout& layout, QWidget* owner, int row);
    void showLayout(Layout& layout, const VLDImageLayoutFields& fields);
    void showInfo();
    void showFrames();

    VLDGDetailsDrawer& drawer;
    Layout image;
    Layout gif;
    QTabWidget* subTabs = nullptr;
    QLabel* imageRep = nullptr;
    QLabel* originalSize = nullptr;
    QLabel* kiloBytes = nullptr;
    QComboBox* colorSpace = nullptr;
    QLabel* bitsPerPixel = nullptr;
    QLabel* resolution = nullptr;
    QLineEdit* widthPercent = nullptr;
    QLineEdit* heightPercent = nullptr;
    QLineEdit* rotation = nullptr;
    QLineEdit* frameNumber = nullptr;
    QSpinBox* frameStepper = nullptr;
    QLabel* numberOfFrames = nullptr;
    QLineEdit* frameDuration = nullptr;
    QCheckBox* animate = nullptr;
    bool reloading = false;
};
