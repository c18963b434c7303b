#pragma once

#include <QWidget>

#include <map>
#include <string>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class VLDGDetailsDrawer;
struct VLDRectTabFields;

// The Qt face of the rectangle family's own tabs (oval, diamond, square, rounded and radius rectangles,
// bounded chart shapes, braces): one page per tab with the fields its shape has, the one the drawer
// chose shown. It shows the tabs' fields and sends typed values and choices to their actions; sizes,
// positions and pins go to the drawer's rectangle actions. Main thread only.
class VLDGDetailsRectFamilyFace : public QWidget {
public:
    VLDGDetailsRectFamilyFace(VLDGDetailsDrawer& drawer, QWidget* parent);

    // Shows the page of identifier (none for another) with the model's values.
    void reload(std::string_view identifier);

private:
    struct Page {
        QWidget* widget = nullptr;
        QLabel* title = nullptr;
        QComboBox* pin = nullptr;
        QLabel* opposite = nullptr;
        QLineEdit* x = nullptr;
        QLineEdit* y = nullptr;
        QLineEdit* xOpposite = nullptr;
        QLineEdit* yOpposite = nullptr;
        QLineEdit* width = nullptr;
        QLineEdit* height = nullptr;
        QLineEdit* radius = nullptr;
        QLineEdit* number = nullptr;
        QSpinBox* stepper = nullptr;
        QLabel* aName = nullptr;
        QLineEdit* aValue = nullptr;
        QLabel* bName = nullptr;
        QLineEdit* bValue = nullptr;
    };
    void buildPage(std::string_view identifier);
    QLineEdit* field(QWidget* owner, const std::function<void(const std::string&)>& action);
    void showPage(Page& page, const VLDRectTabFields& fields);

    VLDGDetailsDrawer& drawer;
    std::map<std::string, Page, std::less<>> pages;
    bool reloading = false;
};
