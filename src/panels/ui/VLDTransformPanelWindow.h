#pragma once

#include "tools/VLDPaletteWindow.h"

#include "panels/VLDTransformPanel.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The transform sheet's window: a sheet on the host panel's window that holds the host's input while it
// shows. Each row is a slider and a field for one part of the transform; below them flip, rescale the
// sliders, clear, and Cancel and Done.
class VLDTransformPanelWindow : public QWidget, public VLDPaletteWindow {
public:
    explicit VLDTransformPanelWindow(VLDTransformPanel& sheet);

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;

    QSlider* slider(int row) const { return rows[row].slider; }
    QLineEdit* field(int row) const { return rows[row].field; }
    QPushButton* cancelButton() const { return cancel; }
    QPushButton* doneButton() const { return done; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Row {
        QSlider* slider = nullptr;
        QLineEdit* field = nullptr;
    };

    VLDTransformPanel& sheet;
    QLabel* title;
    std::array<Row, VLDTransformPanelState::kRowCount> rows;
    QPushButton* cancel;
    QPushButton* done;
    bool writing = false;
};
