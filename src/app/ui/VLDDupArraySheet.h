#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class VLDDupArray;

// Where the settings file panels start, and what a file chosen there tells the application.
class VLDDupArrayFolderHooks {
public:
    virtual ~VLDDupArrayFolderHooks() = default;
    virtual std::string startFolder() const = 0;
    virtual void remember(const std::string& file) = 0;
};

// The "Duplicate Array" sheet over a drawing window: the controller's five tabs (array, polar, layers,
// linear, settings) as fields in the drawing's display formats. It owns the controller and goes away
// when it closes.
class VLDDupArraySheet : public QDialog {
public:
    // Null folders: the file panels start anywhere and nothing is remembered.
    VLDDupArraySheet(std::unique_ptr<VLDDupArray> sheet, std::unique_ptr<VLDDupArrayFolderHooks> folders,
                     QWidget* parent);
    ~VLDDupArraySheet() override;

    VLDDupArray& controller() const { return *dupArray; }
    QTabWidget& tabs() const { return *pages; }
    // The controls follow the controller's state again.
    void refresh();

private:
    QWidget* arrayPage();
    QWidget* polarPage();
    QWidget* layersPage();
    QWidget* linearPage();
    QWidget* managePage();
    // A field whose confirmed text goes to action.
    QLineEdit* field(void (VLDDupArray::*action)(std::string_view));
    QCheckBox* checkBox(const char* title, void (VLDDupArray::*action)(bool));
    void saveSettings();
    void readSettings();

    std::unique_ptr<VLDDupArray> dupArray;
    std::unique_ptr<VLDDupArrayFolderHooks> folders;
    bool refreshing = false;
    QTabWidget* pages = nullptr;
    QPushButton* duplicateButton = nullptr;
    QCheckBox *arrayX = nullptr, *arrayY = nullptr;
    QLineEdit *arrayXCopies = nullptr, *arrayYCopies = nullptr, *arrayXOffset = nullptr,
              *arrayYOffset = nullptr;
    QLineEdit *polarCopies = nullptr, *polarRadius = nullptr, *polarStart = nullptr, *polarStep = nullptr;
    QLineEdit *polarXCenter = nullptr, *polarYCenter = nullptr;
    QCheckBox *polarSpin = nullptr, *polarRelative = nullptr;
    QLineEdit *linearCopies = nullptr, *linearScale = nullptr, *linearXOffset = nullptr,
              *linearYOffset = nullptr;
    QLineEdit* linearRotation = nullptr;
    QComboBox* layerPopup = nullptr;
    QButtonGroup* layerChoice = nullptr;
    QLabel* layersMessage = nullptr;
    QCheckBox* saveWithDrawing = nullptr;
};
