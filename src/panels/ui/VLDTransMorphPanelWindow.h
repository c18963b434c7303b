#pragma once

#include "panels/VLDTransMorphLayout.h"
#include "tools/VLDPaletteWindow.h"

#include <QWidget>

#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class VLDTransMorphPanel;

namespace platform {
class TextField;
}

// The transform/morph panel's window: five sections behind disclosure triangles (scale with its padlock,
// the augmentations, rotate, translate and text scaling) and Apply, each control placed where the panel's
// layout puts it for the open sections. It shows the panel's settings and fields and passes each edit to
// the panel; while it writes its controls their signals are not the user's.
class VLDTransMorphPanelWindow : public QWidget, public VLDPaletteWindow {
public:
    explicit VLDTransMorphPanelWindow(VLDTransMorphPanel& panel);

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;

    QToolButton* disclosure(VLDTransMorphLayout::Control control) const;
    QCheckBox* checkBox(VLDTransMorphLayout::Control control) const;
    QLineEdit* field(VLDTransMorphLayout::Control control) const;
    QComboBox* textMethodPopup() const { return textMethod; }
    QComboBox* annotationPopup() const { return annotationMethod; }
    QWidget* lockHost() const { return lockViewHost; }
    QPushButton* applyButton() const { return apply; }
    // The control's widget, for placing it; null for none.
    QWidget* control(VLDTransMorphLayout::Control control) const { return controls[control]; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* makeDisclosure(VLDTransMorphLayout::Control control, void (VLDTransMorphPanel::*action)());
    QCheckBox* makeCheckBox(VLDTransMorphLayout::Control control, const char* title,
                            void (VLDTransMorphPanel::*action)());
    QLineEdit* makeField(VLDTransMorphLayout::Control field, VLDTransMorphLayout::Control label,
                         const char* title, void (VLDTransMorphPanel::*action)(std::string_view));
    void writeField(VLDTransMorphLayout::Control control, const platform::TextField& value);
    void placeControls();

    VLDTransMorphPanel& panel;
    std::array<QWidget*, VLDTransMorphLayout::kControlCount> controls{};
    QComboBox* textMethod = nullptr;
    QComboBox* annotationMethod = nullptr;
    QWidget* lockViewHost = nullptr;
    QPushButton* apply = nullptr;
    bool writing = false;
};
