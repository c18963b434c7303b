#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <functional>
#include <memory>

namespace platform {

// The one colour panel the whole program shares: a floating window in which the user picks a colour.
// Every pick is sent at once (continuously, while the user drags in the panel) to the action the
// application set, which passes it to the window the user works in. The application installs the Qt
// panel; tests install fakes. The panel is made on first use and then kept for the run. Main thread only.
class ColorPanel {
public:
    using Action = std::function<void(ColorPanel& panel)>;

    virtual ~ColorPanel() = default;

    // The shared panel, made by ColorPanelHooks on first use; null while none is installed.
    static ColorPanel* sharedColorPanel();
    // Whether the shared panel has been made (asking does not make it).
    static bool sharedColorPanelExists();

    // The colour shown; black until one is chosen or set.
    const Ref<const Color>& color() const { return current; }
    // Shows a colour without sending it; null keeps the colour shown.
    void setColor(const Ref<const Color>& value);
    // Where a pick is sent; none drops picks.
    void setAction(Action value) { action = std::move(value); }

    virtual void orderFront() = 0;
    virtual void close() = 0;
    virtual bool isVisible() const = 0;
    // The origin of the panel's frame on the screen.
    virtual Point frameOrigin() const = 0;
    virtual void setFrameOrigin(Point origin) = 0;

protected:
    // The user picked a colour in the panel: it is shown and sent.
    void userPickedColor(const Ref<const Color>& value);
    // Shows the colour in the panel's controls.
    virtual void showColor(const Color& value) = 0;

private:
    Ref<const Color> current = Color::black();
    Action action;
};

} // namespace platform
