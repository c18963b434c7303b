#pragma once

#include "platform/Color.h"
#include "platform/PlistValue.h"

// What a drawing window's context strip asks of the parts above the window: the colour and style
// panel's changes of its target (with undo), and the application's cursor settings and pasteboard.
// Installed by the application; tests install fakes. While none is installed the style buttons are
// disabled. Main thread only.
class VLDTouchBarHooks {
public:
    virtual ~VLDTouchBarHooks() = default;
    // Line cap and join codes as the graphic style keeps them.
    virtual void capStyle(unsigned code) = 0;
    virtual void joinStyle(unsigned code) = 0;
    virtual void setFill(bool on) = 0;
    virtual void setLine(bool on) = 0;
    virtual void lineColor(const platform::Color& color) = 0;
    virtual void fillColor(const platform::Color& color) = 0;
    virtual void lineWidth(double points) = 0;
    // Stores the cursor settings' stored form as the application's and applies it to every drawing.
    virtual void storeCursorSettings(const platform::PlistValue& stored) = 0;
    // Whether the general pasteboard holds something a new drawing can be made from.
    virtual bool pasteboardOffersNewDrawing() const = 0;
};

// Null uninstalls; the hooks stay the caller's.
void installTouchBarHooks(VLDTouchBarHooks* hooks);
VLDTouchBarHooks* touchBarHooks();
