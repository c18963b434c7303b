#pragma once

#include "platform/qt/ViewHost.h"

class VLDArrowShapeView;

// Shows one arrow shape editor: adds its context menu and takes drops of paths from this program's
// views (never from other programs), refusing a drag that started in this same editor.
class VLDArrowShapeEditorWidget : public platform::qt::ViewHost {
public:
    VLDArrowShapeEditorWidget(VLDArrowShapeView& view, QWidget* parent);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptsDrop(QDropEvent* event) const;

    VLDArrowShapeView& shapeView;
};
