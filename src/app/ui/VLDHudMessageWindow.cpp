/*
 * Shows VLDHudMessage's text in a small Qt tool window and converts between its screen points,
 * whose y grows upward, and Qt's, whose y grows downward. The window class hands VLDHudMessage two
 * functions, one that makes the face and one that reads the usable screen area, and passes posts
 * and closes straight on. The face owns the widget and publishes it through a reference to the
 * window's own pointer, which it clears again when it is destroyed.
 */
#include "app/ui/VLDHudMessageWindow.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int kHudWidth = 300;

QString hudText(const std::string& text) {
    return QString::fromStdString(text);
}

// The primary screen's bottom edge in Qt's coordinates, where screen points with y upward start.
int screenBase() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().bottom() + 1 : 0;
}

platform::Rect mainScreenVisibleFrame() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    // On a 1080-pixel-high screen at 0 with 40 pixels reserved at the bottom, area.bottom() is
    // 1039, so the origin's y is 1080 - 1040 = 40. QRect::bottom() is the last row inside the
    // rectangle, hence the + 1.
    return {{static_cast<double>(area.left()), static_cast<double>(screenBase() - (area.bottom() + 1))},
            {static_cast<double>(area.width()), static_cast<double>(area.height())}};
}

class HudFace : public VLDHudMessage::Face {
public:
    explicit HudFace(QWidget*& shared) : shared(shared) {
        widget = std::make_unique<QWidget>(nullptr,
                                           Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        // The style sheet selects by this name, which keeps the dark background off the labels;
        // the two must change together.
        widget->setObjectName("VLDHudMessage");
        widget->setStyleSheet("#VLDHudMessage { background: rgba(30, 30, 34, 225); }"
                              "QLabel { color: white; }");
        widget->setFixedWidth(kHudWidth);
        auto* layout = new QVBoxLayout(widget.get());
        titleLabel = new QLabel(widget.get());
        QFont bold = titleLabel->font();
        bold.setBold(true);
        titleLabel->setFont(bold);
        titleLabel->setVisible(false);
        messageLabel = new QLabel(widget.get());
        messageLabel->setWordWrap(true);
        layout->addWidget(titleLabel);
        layout->addWidget(messageLabel);
        widget->adjustSize();
        shared = widget.get();
    }
    // Writes to the window's panel member, which is declared before hud and so outlives it.
    ~HudFace() override { shared = nullptr; }

    platform::Size windowSize() const override {
        return {static_cast<double>(widget->width()), static_cast<double>(widget->height())};
    }
    void setFrame(const platform::Rect& frame) override {
        // Only the position is applied; the size stays the widget's own. With a base of 1080, y
        // 100 and height 80 put the top edge at 1080 - 180 = 900.
        widget->move(static_cast<int>(frame.origin.x),
                     screenBase() - static_cast<int>(frame.origin.y + frame.size.height));
    }
    void setTitle(const std::string& title) override {
        widget->setWindowTitle(hudText(title));
        titleLabel->setText(hudText(title));
        titleLabel->setVisible(!title.empty());
        fitKeepingBottomEdge();
    }
    void setMessage(const std::string& message) override {
        messageLabel->setText(hudText(message));
        fitKeepingBottomEdge();
    }
    void show() override {
        widget->show();
        widget->raise();
    }
    // Closing just hides the widget, as Qt::WA_DeleteOnClose is not set; the unique_ptr still owns
    // it.
    void performClose() override { widget->close(); }

private:
    // A window's frame origin is its bottom-left corner: new text grows the panel upward.
    void fitKeepingBottomEdge() {
        // A panel at y 900 and 60 high has its bottom at 960; grown to 80 it moves to 880.
        const int bottom = widget->y() + widget->height();
        widget->adjustSize();
        widget->move(widget->x(), bottom - widget->height());
    }

    QWidget*& shared;
    std::unique_ptr<QWidget> widget;
    QLabel* titleLabel = nullptr;
    QLabel* messageLabel = nullptr;
};

} // namespace

VLDHudMessageWindow::VLDHudMessageWindow()
    : hud([this] { return std::make_unique<HudFace>(panel); }, mainScreenVisibleFrame) {}

VLDHudMessageWindow::~VLDHudMessageWindow() = default;

void VLDHudMessageWindow::postHudMessage(std::string_view message, std::string_view title) {
    hud.postHudMessage(message, title);
}

void VLDHudMessageWindow::closeHudMessage() {
    hud.closeHudMessage();
}
