#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QLineEdit;
class QSlider;
class QTabWidget;
class QToolButton;
class VLDGDetailsFormatTab;

namespace platform {
class PopUpButton;
} // namespace platform

// The Qt face of the details drawer's display formats: four sub-tabs of popups, the example field and
// the width slider. It shows the format tab's controls and passes the user's choices to its actions.
// Main thread only.
class VLDGDetailsFormatFace : public QWidget {
public:
    VLDGDetailsFormatFace(std::function<VLDGDetailsFormatTab&()> model, QWidget* parent);

    void reload();

private:
    struct Row {
        QComboBox* units = nullptr;
        QToolButton* form = nullptr;
        QComboBox* precision = nullptr;
    };
    QWidget* buildPage(Row& row, void (VLDGDetailsFormatTab::*units)(const std::string&),
                       void (VLDGDetailsFormatTab::*precision)(const std::string&));
    QWidget* buildSharedRows();
    QComboBox* combo(QWidget* owner, void (VLDGDetailsFormatTab::*action)(const std::string&));
    void showMenuButton(QToolButton* button, const platform::PopUpButton& popup);
    void showRow(const Row& row, const platform::PopUpButton& units, const platform::PopUpButton& form,
                 const platform::PopUpButton& precision);

    std::function<VLDGDetailsFormatTab&()> tab;
    QTabWidget* tabs = nullptr;
    Row rows[4];
    QComboBox* percentBasis = nullptr;
    QToolButton* angleBasis = nullptr;
    QLineEdit* widthField = nullptr;
    QLineEdit* example = nullptr;
    QSlider* slider = nullptr;
    bool reloading = false;
};
