#pragma once

#include <functional>
#include <span>
#include <string_view>

class VLDShellActionRouter;

// One panel's shared controller as the menu commands that open and close it see it.
class VLDPanelCommandTarget {
public:
    virtual ~VLDPanelCommandTarget() = default;
    virtual bool windowHasLoaded() const = 0;
    virtual bool isWindowVisible() const = 0;
    // Shows the window in front, loading it first when needed.
    virtual void showWindow() = 0;
    virtual void close() = 0;
    virtual void orderFront() = 0;
    // A sheet runs on the panel's window; ending it is the application's end-sheet request.
    virtual bool sheetRunning() const { return false; }
    virtual void endSheet() {}
};

// How a command treats its panel.
enum class VLDPanelCommandKind {
    // Closes the panel when its window shows, shows it otherwise.
    toggle,
    // The same, ending a running sheet before closing.
    toggleEndingSheet,
    // Closes only a window already loaded and shown, so that testing never loads the window.
    toggleLoadedWindow,
    // Shows the panel, or brings a shown one to the front.
    focus,
    // The same, ending a running sheet first.
    focusEndingSheet,
};

struct VLDPanelCommand {
    std::string_view action;
    VLDPanelCommandKind kind;
    // The controller's class, as the program's panels name it.
    std::string_view panel;
};

// The application's commands that show and close the floating panels and palettes: each action with
// the panel controller it works on. Main thread only.
namespace VLDPanelCommandTable {

std::span<const VLDPanelCommand> commands();
void perform(VLDPanelCommandKind kind, VLDPanelCommandTarget& target);
// The controller of a panel by its class name; null for a panel the program does not have.
using Resolver = std::function<VLDPanelCommandTarget*(std::string_view panel)>;
// Has the router perform each command whose panel the resolver finds; the others are left as they are.
void install(VLDShellActionRouter& router, const Resolver& resolve);

} // namespace VLDPanelCommandTable
