#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;
class VLDGDetailsDrawer;

// The Qt face of the text tab's character pickers, the character's family popup and the font sub-tab's
// padding field: it shows what the drawer's character tab and padding field hold and passes the user's
// choices to their actions. Main thread only.
class VLDGDetailsTextCharFace : public QObject {
public:
    VLDGDetailsTextCharFace(std::function<VLDGDetailsDrawer&()> drawer, QObject* parent);

    // The widgets to place in the character sub-tab and the font sub-tab.
    QWidget* buildCharPickers(QWidget* owner);
    QWidget* buildPaddingField(QWidget* owner);
    void reload();

private:
    std::function<VLDGDetailsDrawer&()> drawer;
    bool reloading = false;
    QComboBox* pickers[3] = {nullptr, nullptr, nullptr};
    QComboBox* familyPopup = nullptr;
    QLineEdit* paddingField = nullptr;
    std::uint64_t shownGeneration = UINT64_MAX;
};
