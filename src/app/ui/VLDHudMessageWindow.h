#pragma once

#include "app/VLDHudMessage.h"
#include "canvas/CanvasHudMessage.h"

class QWidget;

// The floating message window that explains a mode waiting for a click on the drawing: a small dark
// panel that stays above the drawing windows and takes no focus, so the click it asks for goes to the
// drawing. What it shows and where it goes are VLDHudMessage's. Made on first use.
class VLDHudMessageWindow : public CanvasHudMessage {
public:
    VLDHudMessageWindow();
    ~VLDHudMessageWindow() override;

    void postHudMessage(std::string_view message, std::string_view title) override;
    void closeHudMessage() override;

    // Null until the first message.
    QWidget* window() const { return panel; }

private:
    QWidget* panel = nullptr;
    VLDHudMessage hud;
};
