#pragma once

#include <QWidget>

// The slim title bar a palette draws itself: its name in a small face and a close box. Window managers
// give a narrow utility window the buttons of a document window, which leave no room for the name, so a
// palette goes without their frame and is moved by this strip instead.
class VLDPaletteTitleStrip : public QWidget {
public:
    explicit VLDPaletteTitleStrip(QWidget* palette);

    QRect closeBox() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint grabbedAt;
    bool movingByHand = false;
    bool closePressed = false;
};
