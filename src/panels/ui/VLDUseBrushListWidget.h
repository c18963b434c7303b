#pragma once

#include <QWidget>

#include <cstdint>

class QScrollArea;
class QVBoxLayout;
class VLDBrushesPanel;

// The Use tab's table: one row per library brush, the first at the top, each with its brush drawn along a
// line, its name and type, and its "Use" and "Apply" buttons; below, the buttons that copy, export,
// delete and add brushes.
class VLDUseBrushListWidget : public QWidget {
public:
    VLDUseBrushListWidget(VLDBrushesPanel& panel, QWidget* parent);
    // Rebuilds the rows from the panel's table.
    void showRows();

protected:
    // Rows fill a taller clip area: a new size lays them out again.
    void resizeEvent(QResizeEvent* event) override;

private:
    // Scrolls the selected rows into sight when the table asked for it since the last time.
    void revealSelection(double rowHeight);

    VLDBrushesPanel& panel;
    QScrollArea* scroll;
    QVBoxLayout* rowsColumn;
    std::uint64_t revealsSeen = 0;
    int shownWidth = 0;
    int shownHeight = 0;
};
