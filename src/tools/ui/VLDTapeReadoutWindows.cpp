/*
 * Mirrors each tape readout window in a small Qt widget. The tape code calls the installed hooks
 * when a readout changes; the hooks find or make its widget, which then copies the model's frame
 * and visibility and paints its view through an image buffer. The same hooks turn window points
 * into y-upward screen points. Uninstalling detaches the hooks before the widgets are deleted.
 */
#include "tools/ui/VLDTapeReadoutWindows.h"

#include "tools/TapeWindowHooks.h"
#include "tools/VLDTapeCursorView.h"
#include "tools/VLDTapeCursorWindow.h"

#include "platform/GraphicsContext.h"
#include "platform/View.h"
#include "platform/ViewPort.h"
#include "platform/qt/ColorBridge.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <map>
#include <memory>

namespace {

// The screen's height turns y-upward screen points into Qt's y-downward ones.
double screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry().height() : 0;
}

// One readout on screen: the window's background under its view's text.
class ReadoutWidget : public QWidget {
public:
    explicit ReadoutWidget(VLDTapeCursorWindow& window)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus),
          model(&window) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setWindowOpacity(VLDTapeCursorWindow::kAlphaValue);
    }

    // Brings the widget in line with the model. On a screen 1080 high, a frame at y 100 with
    // height 30 gets its top at 1080 - 130 = 950. Sizes are rounded up so that a fraction does not
    // cut the text, and kept to at least 1 so that the paint image is never empty.
    void follow() {
        const platform::Rect frame = model->frame();
        const double top = screenHeight() - (frame.origin.y + frame.size.height);
        setGeometry(static_cast<int>(std::lround(frame.origin.x)), static_cast<int>(std::lround(top)),
                    std::max(1, static_cast<int>(std::ceil(frame.size.width))),
                    std::max(1, static_cast<int>(std::ceil(frame.size.height))));
        if (model->isVisible()) {
            if (!isVisible())
                show();
            // Above the drawing windows even where no window manager keeps it there.
            raise();
        } else if (isVisible()) {
            hide();
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(model->backgroundColor() ? platform::qt::qColor(*model->backgroundColor())
                                            : QColor(Qt::white));
        // Without a context the readout still shows its plain background.
        if (platform::Ref<platform::GraphicsContext> context =
                platform::GraphicsContext::contextForImageBuffer(image.bits(), image.width(), image.height(),
                                                                 static_cast<int>(image.bytesPerLine()), 1)) {
            VLDTapeCursorView& view = model->contentView();
            view.drawRect(*context, view.bounds());
            // Drawing must have reached the buffer before the image is copied to the widget.
            context->flushGraphics();
        }
        QPainter(this).drawImage(0, 0, image);
    }

private:
    // Not owned: readoutWindowGone has to delete this widget before the model goes.
    VLDTapeCursorWindow* model;
};

class QtTapeWindowHooks : public TapeWindowHooks {
public:
    // The point is mapped through the Qt window that hosts the view, then flipped: a global y of
    // 200 on a screen 1080 high gives 880. A view with no Qt host has its point taken as global
    // already.
    platform::Point screenPointFromWindow(const platform::View& view,
                                          platform::Point pointInWindow) override {
        const platform::View* root = const_cast<platform::View&>(view).rootView();
        auto* host = root ? dynamic_cast<QWidget*>(root->viewPort()) : nullptr;
        QPointF global(pointInWindow.x, pointInWindow.y);
        if (host)
            global = host->window()->mapToGlobal(global);
        return {global.x(), screenHeight() - global.y()};
    }
    // The first change of a readout makes its widget; later ones reuse it.
    void readoutWindowChanged(VLDTapeCursorWindow& window) override {
        std::unique_ptr<ReadoutWidget>& widget = widgets[&window];
        if (!widget)
            widget = std::make_unique<ReadoutWidget>(window);
        widget->follow();
    }
    void readoutWindowGone(VLDTapeCursorWindow& window) override { widgets.erase(&window); }
    void closeAll() { widgets.clear(); }

private:
    // Keyed by the model's address and owning the widgets, so erasing an entry also closes its
    // window.
    std::map<const VLDTapeCursorWindow*, std::unique_ptr<ReadoutWidget>> widgets;
};

QtTapeWindowHooks& qtTapeWindowHooks() {
    static QtTapeWindowHooks hooks;
    return hooks;
}

} // namespace

void installTapeReadoutWindows() {
    installTapeWindowHooks(&qtTapeWindowHooks());
}

// The hooks are detached first, so that no later change can make a new widget after the map is
// cleared. The hooks object is static and outlives the application object, which its widgets must
// not.
void uninstallTapeReadoutWindows() {
    installTapeWindowHooks(nullptr);
    qtTapeWindowHooks().closeAll();
}
