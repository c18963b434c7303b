#pragma once

#include "canvas/CanvasHudMessage.h"

#include <memory>

class QWidget;
class QLabel;

// The floating message window that explains a mode waiting for a click on the drawing: a small dark
// panel near the top right of the screen that stays above the drawing windows and takes no focus, so
// the click it asks for goes to the drawing. Made on first use.
class VLDHudMessageWindow : public CanvasHudMessage {
public:
    VLDHudMessageWindow();
    ~VLDHudMessageWindow() override;

    void postHudMessage(std::string_view message, std::string_view title) override;
    void closeHudMessage() override;

    // Null until the first message.
    QWidget* window() const { return panel.get(); }

private:
    void makePanel();

    std::unique_ptr<QWidget> panel;
    QLabel* titleLabel = nullptr;
    QLabel* messageLabel = nullptr;
};
