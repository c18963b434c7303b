#pragma once

#include "platform/ColorPanel.h"

#include <memory>

class QColorDialog;

namespace platform::qt {

// The shared colour panel as a floating Qt colour dialog without buttons: every colour the user
// picks, dragging included, is sent at once.
class QtColorPanel : public ColorPanel {
public:
    QtColorPanel();
    ~QtColorPanel() override;

    void orderFront() override;
    void close() override;
    bool isVisible() const override;
    Point frameOrigin() const override;
    void setFrameOrigin(Point origin) override;

    QColorDialog* dialog() const { return window.get(); }

protected:
    void showColor(const Color& value) override;

private:
    std::unique_ptr<QColorDialog> window;
    // Set while the panel shows a colour itself, so that the dialog's change signal is not a pick.
    bool showing = false;
};

// Installs the Qt colour panel as the shared one.
void installColorPanel();

} // namespace platform::qt
