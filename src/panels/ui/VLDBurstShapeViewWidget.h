#pragma once

#include "platform/qt/ViewHost.h"

class VLDBurstShapeView;

// Shows the gradient panel's burst editor and takes drops of paths from this program's drawings,
// refusing a drag that started in this same view or whose source does not allow copying.
class VLDBurstShapeViewWidget : public platform::qt::ViewHost {
public:
    VLDBurstShapeViewWidget(VLDBurstShapeView& view, QWidget* parent);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptsDrop(QDropEvent* event) const;

    VLDBurstShapeView& burstView;
};
