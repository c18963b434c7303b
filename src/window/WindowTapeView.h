#pragma once

#include "platform/View.h"

// The measuring tape's transparent overlay over a window's drawing view, made by the tape tool's part for
// each window. It draws the tape's snap mark and the tape being dragged, and takes no clicks.
class WindowTapeView : public platform::View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    bool acceptsFirstResponder() const override { return false; }
    platform::View* hitTest(platform::Point) override { return nullptr; }

    bool tapeViewOnScreen() const { return onScreen; }
    void setTapeViewOnScreen(bool on) { onScreen = on; }
    // Rebuilds the graphics it inspects and its mark from the selection.
    virtual void syncTapeView() = 0;
    // Forgets the inspected graphics and the mark.
    virtual void clearTapeView() = 0;
    // Marks the mark's area of the drawing view for redisplay.
    virtual void invalidateTapeView() = 0;
    // Drops the window controller, the document and the drawing view.
    virtual void cleanControllerTriad() = 0;

private:
    bool onScreen = false;
};
