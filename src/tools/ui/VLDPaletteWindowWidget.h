#pragma once

#include "tools/VLDPaletteWindow.h"

#include "platform/Object.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class VLDPaletteTitleStrip;
class VLDToolController;

namespace platform {
class View;
}
namespace platform::qt {
class ViewHost;
}

// The floating window of a tool palette: its tool matrix shown through a view host, and the zoom
// palette's percent field and title, the selection tools' three select actions or the stellate palette's
// number of points with its stepper, placed where the palette's layout puts them. It does not take the
// keyboard from the drawing when it shows.
class VLDPaletteWindowWidget : public QWidget, public VLDPaletteWindow {
public:
    explicit VLDPaletteWindowWidget(VLDToolController& controller);
    ~VLDPaletteWindowWidget() override;

    // A floating window's frame in our screen coordinates (y upward from the primary screen's bottom,
    // the title bar included), and placing a window at such a frame.
    static platform::Rect frameOfWindow(const QWidget& window);
    static void setFrameOfWindow(QWidget& window, const platform::Rect& frame);

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControl(QWidget* control, const platform::Rect& rect) const;
    void placeTitleStrip();
    int titleStripHeight() const;
    void syncZoomField();
    void syncSelectActions();
    void syncStellatePoints();

    VLDToolController& controller;
    platform::Ref<platform::View> hostedContent;
    platform::qt::ViewHost* host = nullptr;
    VLDPaletteTitleStrip* titleStrip = nullptr;
    QLineEdit* zoomField = nullptr;
    QLabel* zoomTitle = nullptr;
    std::array<QRadioButton*, 3> selectActions{};
    QLineEdit* pointsField = nullptr;
    QSpinBox* pointsStepper = nullptr;
};
