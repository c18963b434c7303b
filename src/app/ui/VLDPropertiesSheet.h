#pragma once

#include "app/VLDPropertiesPanel.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;

// The document properties sheet over a drawing window: title, version, copyright, description and
// comment fields, the projects, authors, organisations and keywords combo boxes with their clear
// buttons, the preview content and format pop-ups, and Help, Clear, Set as Default, Cancel and OK. It
// owns its controller and goes away when it closes.
class VLDPropertiesSheet : public QDialog, public VLDPropertiesView {
public:
    VLDPropertiesSheet(std::unique_ptr<VLDPropertiesPanel> controller, QWidget* parent);
    ~VLDPropertiesSheet() override;

    void showSheet() override;
    void closeSheet() override;
    void sheetChanged() override;
    void readFields() override;

    VLDPropertiesPanel& controller() const { return *panel; }

private:
    QComboBox* comboFor(VLDPropertiesPanel::List list) const;

    std::unique_ptr<VLDPropertiesPanel> panel;
    QLineEdit* title;
    QLineEdit* version;
    QLineEdit* copyright;
    QLineEdit* description;
    QLineEdit* comment;
    QComboBox* projects;
    QComboBox* authors;
    QComboBox* organizations;
    QComboBox* keywords;
    QComboBox* content;
    QComboBox* format;
    bool writing = false;
};
