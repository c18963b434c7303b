#pragma once

#include "platform/qt/ViewHost.h"

class VLDDashView;

// Shows a dash view and takes drops of dash patterns from this program's views, refusing a drag that
// started in this same editor.
class VLDDashViewWidget : public platform::qt::ViewHost {
public:
    VLDDashViewWidget(VLDDashView& view, QWidget* parent);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool acceptsDrop(QDropEvent* event) const;

    VLDDashView& dashView;
};
