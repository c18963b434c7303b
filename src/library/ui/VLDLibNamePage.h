#pragma once

#include <QAbstractTableModel>
#include <QWidget>

class QSplitter;
class QTableView;
class VLDLibNameDataSource;
class VLDLibNameView;
class VLDLibPalette;
namespace platform::qt {
class ViewHost;
}

// The rows of a library's name table as Qt sees them: one column of names over the library's name data
// source, renamed in place, dragged out as library rows and dropped onto or between.
class VLDLibNameTableModel : public QAbstractTableModel {
public:
    explicit VLDLibNameTableModel(VLDLibNameDataSource& source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // The rows anew: reset when their number changed, else only their names.
    void refresh();

private:
    VLDLibNameDataSource& source;
    int shownRows = 0;
    bool dropping = false;
};

// The name presentation's page of the palette window: the preview pane above a divider, the table of
// names below it. It tells the presentation the rows the user selects and where the divider went.
class VLDLibNamePage : public QWidget {
public:
    VLDLibNamePage(VLDLibPalette& palette, QWidget* parent);

    // Shows the rows, the selection and the pane as the presentation has them now.
    void reload();
    // Lays the divider out as the library keeps it; the first time the page shows.
    void initialLayout();
    QTableView& table() const { return *tableView; }
    QSplitter& splitter() const { return *split; }
    platform::qt::ViewHost& previewHost() const { return *paneHost; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionChanged();
    void dividerMoved();
    void showSelection();

    VLDLibPalette& palette;
    VLDLibNameView& view;
    QSplitter* split;
    QWidget* paneArea;
    platform::qt::ViewHost* paneHost;
    QTableView* tableView;
    VLDLibNameTableModel* model;
    bool syncing = false;
};
