#pragma once

#include "platform/FontPanel.h"

#include <memory>

class QFont;
class QCheckBox;
class QFontDialog;
class QVBoxLayout;
class QWidget;

namespace platform::qt {

// An accessory made of Qt widgets; the panel's window takes the widget and owns it from then on.
class WidgetFontPanelAccessory : public FontPanelAccessory {
public:
    explicit WidgetFontPanelAccessory(QWidget* widget) : shownWidget(widget) {}
    QWidget* widget() const { return shownWidget; }

private:
    QWidget* shownWidget;
};

// The shared font panel as a floating window holding a Qt font dialog without buttons, with the
// program's accessory below it: every family, face or size the user picks is sent at once, and so is
// every switch of the dialog's underline and strikeout effects.
class QtFontPanel : public FontPanel {
public:
    QtFontPanel();
    ~QtFontPanel() override;

    void orderFront() override;
    void close() override;
    bool isVisible() const override;
    Point frameOrigin() const override;
    void setFrameOrigin(Point origin) override;

    QFontDialog* dialog() const { return fonts; }
    // The dialog has no shadow box of its own: the panel's stands below it.
    QCheckBox* shadowBox() const { return shadow; }
    QWidget* window() const { return frame.get(); }

protected:
    void showFont(const Font& font) override;
    void showEffects(bool underlined, bool struck, bool shadowed) override;
    void showAccessory(FontPanelAccessory* accessory, FontPanelAccessory* previous) override;

private:
    // The font shown in the dialog, with the effects shown.
    void showInDialog(QFont font);

    std::unique_ptr<QWidget> frame;
    QFontDialog* fonts;
    QCheckBox* shadow;
    QVBoxLayout* column;
    // Set while the panel shows a font itself, so that the dialog's change signal is not a pick.
    bool showing = false;
};

// The platform font of a Qt font and back: family, face and size; the default font for a family that is
// not installed.
Ref<const Font> fontFromQFont(const QFont& font);
QFont qFont(const Font& font);

// Installs the Qt font panel as the shared one.
void installFontPanel();

} // namespace platform::qt
