#pragma once

#include "panels/VLDDataSourceGInspector.h"
#include "panels/VLDGInspectorPanel.h"

#include "platform/Object.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QDialog;
class QLineEdit;
class QLabel;
class QToolButton;
class QTreeView;
class VLDGViewGInspector;
class GInspectorItemModel;
namespace platform::qt {
class ViewHost;
}

// The graphic inspector's window: the drawing chooser, the outline of records in six columns (rows are
// dragged to restack graphics and move them between layers; a double click renames), the preview of the
// selected rows with the gear button of selection commands in its corner.
class VLDGInspectorPanelWindow : public QWidget, public VLDGInspectorPanel, public VLDGInspectorOutline {
public:
    explicit VLDGInspectorPanelWindow(QWidget* parent = nullptr);
    ~VLDGInspectorPanelWindow() override;

    void reloadData() override;
    void reloadItem(VLDGRecord& record) override;
    void deselectAll() override;
    std::vector<VLDGRecord*> selectedRecords() const override;
    void selectRecords(const std::vector<VLDGRecord*>& records) override;
    void expandRecord(VLDGRecord& record) override;
    void setPanelTitle(const std::string& title) override;
    void redisplayPreview() override;
    void highlightRecord(VLDGRecord* record) override;
    void setWindowShown(bool shown) override;

    QTreeView* outlineView() const { return outline; }
    QComboBox* drawingChooser() const { return chooser; }
    QToolButton* gearButton() const { return gear; }
    VLDGViewGInspector& previewView() const { return *preview; }
    // Opens the rename editor of the row's name, or of its second property when that column was clicked
    // and may change.
    void renameRecord(VLDGRecord& record, bool property2);
    // The rename editor while it is open or after it was; null before the first double click.
    QDialog* nameChangeDialog() const { return nameDialog; }
    QLabel* nameChangeLabel() const { return nameLabel; }
    QLineEdit* nameChangeField() const { return nameField; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void rememberSelection();
    void buildGearMenu();
    void rebuildChooser();
    void makeNameDialog();

    VLDDataSourceGInspector dataSource;
    GInspectorItemModel* model;
    QTreeView* outline;
    QComboBox* chooser;
    QToolButton* gear;
    platform::Ref<VLDGViewGInspector> preview;
    platform::qt::ViewHost* previewHost;
    // The selected rows as row paths from the top, kept while the records are valid, to select the same
    // rows after the outline was rebuilt.
    std::vector<std::vector<int>> selectedPaths;
    bool rebuilding = false;
    QDialog* nameDialog = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameField = nullptr;
};
