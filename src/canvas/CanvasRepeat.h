#pragma once

#include <string_view>

// The Edit menu's Repeat item as the drawing view's commands see it: a repeatable command registers its
// action and enable-query names with a menu name. The application installs its repeat holder at start-up.
class CanvasRepeat {
public:
    virtual ~CanvasRepeat() = default;
    virtual void logRepeatWithViewAction(std::string_view action, std::string_view enableQuery,
                                         std::string_view menuName) = 0;
};

// Main thread only; null uninstalls.
void installCanvasRepeat(CanvasRepeat* repeat);
// Null while none is installed.
CanvasRepeat* canvasRepeat();
