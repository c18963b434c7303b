#pragma once

#include <QWidget>

#include <map>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class VLDGDetailsDrawer;
struct VLDWallTabFields;

// The Qt face of the Wall, Window, BayWindow and Door tabs: one page per tab with the fields its graphic
// has, the one the drawer chose shown. It shows the tabs' fields and sends typed values, choices and
// clicks to their actions. Main thread only.
class VLDGDetailsWallFamilyFace : public QWidget {
public:
    VLDGDetailsWallFamilyFace(VLDGDetailsDrawer& drawer, QWidget* parent);

    // Shows the page of identifier (none for another) with the model's values.
    void reload(std::string_view identifier);

private:
    struct Page {
        QWidget* widget = nullptr;
        QLineEdit* xStart = nullptr;
        QLineEdit* yStart = nullptr;
        QLineEdit* length = nullptr;
        QComboBox* direction = nullptr;
        QLineEdit* thickness = nullptr;
        QComboBox* dimension = nullptr;
        QCheckBox* automate = nullptr;
        QLineEdit* approach = nullptr;
        QLineEdit* extend = nullptr;
        QLineEdit* middle = nullptr;
        QLineEdit* doorAngle = nullptr;
        QLineEdit* doorSweep = nullptr;
        QRadioButton* hingeRight = nullptr;
        QRadioButton* hingeLeft = nullptr;
    };
    void buildPage(std::string_view identifier);
    void showPage(Page& page, const VLDWallTabFields& fields);

    VLDGDetailsDrawer& drawer;
    std::map<std::string, Page, std::less<>> pages;
    bool reloading = false;
};
