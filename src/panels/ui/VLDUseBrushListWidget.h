#pragma once

#include <QWidget>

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

private:
    VLDBrushesPanel& panel;
    QVBoxLayout* rowsColumn;
};
