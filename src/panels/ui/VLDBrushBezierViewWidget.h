#pragma once

#include "platform/qt/ViewHost.h"

class VLDBrushBezierView;

// Shows a brush artwork view of the brushes panel and takes drops of graphics from this program's
// drawings, refusing a drag that started in this same view.
class VLDBrushBezierViewWidget : public platform::qt::ViewHost {
public:
    VLDBrushBezierViewWidget(VLDBrushBezierView& view, QWidget* parent);

    // Follows the widget's size: the view's drawing fits its bounds.
    void resizeEvent(QResizeEvent* event) override;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptsDrop(QDropEvent* event) const;

    VLDBrushBezierView& brushView;
};
