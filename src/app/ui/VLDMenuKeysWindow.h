#pragma once

#include "app/VLDMenuKeysPanel.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class VLDShellActionRouter;

// The change sheet over the menu keys window: the item's path, its title and key, the four modifiers.
class VLDChangeMenuKeysSheet : public QDialog {
public:
    VLDChangeMenuKeysSheet(VLDChangeMenuKeys& controller, QWidget* parent);
    void showState();
    QLineEdit* keyField() const { return key; }
    QCheckBox* commandBox() const { return command; }
    QPushButton* changeButton() const { return change; }

private:
    VLDChangeMenuKeys& sheet;
    QLabel* path;
    QLineEdit* title;
    QLineEdit* key;
    QCheckBox* command;
    QCheckBox* shift;
    QCheckBox* control;
    QCheckBox* option;
    QPushButton* change;
    bool writing = false;
};

// The menu keys window: the main menu as a tree of the effective set (Name and Command columns; locked
// items grey, changed ones bold), and the Reset, Clear, Change, Save, Load and Close buttons.
class VLDMenuKeysWindow : public QWidget, public VLDMenuKeysWindowView {
public:
    explicit VLDMenuKeysWindow(VLDMenuKeysPanel& panel);

    void showWindow() override;
    void closeWindow() override { hide(); }
    bool isWindowVisible() const override { return isVisible(); }
    void reloadOutline() override;
    void reloadRecord(const VLDMenuRecord& record) override;
    void buttonsChanged() override;
    void showChangeSheet() override;
    void changeSheetChanged() override;
    void endChangeSheet() override;

    QTreeWidget* outline() const { return tree; }
    VLDChangeMenuKeysSheet* changeSheet() const { return sheet; }

private:
    void fill(QTreeWidgetItem* parent, const VLDMenuRecord* record);
    void showRow(QTreeWidgetItem& row, const VLDMenuRecord& record);
    QTreeWidgetItem* rowOf(const VLDMenuRecord& record, QTreeWidgetItem* under) const;

    VLDMenuKeysPanel& owner;
    QTreeWidget* tree;
    QPushButton* reset;
    QPushButton* clear;
    QPushButton* change;
    QPushButton* save;
    QPushButton* load;
    QPushButton* close;
    VLDChangeMenuKeysSheet* sheet = nullptr;
    bool filling = false;
};

// Makes the shared menu keys window and handles the Menu Keys… command.
void installMenuKeysWindow(VLDShellActionRouter& router);
