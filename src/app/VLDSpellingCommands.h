#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <optional>

class VLDDeferredSyncTarget;
class VLDDocumentWindowController;
class VLDShellActionRouter;
struct VLDAppSettings;

// The Text menu's spelling commands: the spelling panel opened and closed from the menu, with room kept
// at its bottom for the application's accessory, and the two checking switches. Main thread only.
class VLDSpellingCommands {
public:
    // The band at the bottom of the spelling panel the accessory takes.
    static constexpr double kAccessoryBandHeight = 156;

    // The spelling panel, as the window layer shows it. Frames: the panel's in screen points, the content
    // view's and the accessory's in the panel, y upward.
    class Panel {
    public:
        virtual ~Panel() = default;
        virtual void makeKeyAndOrderFront() = 0;
        virtual void close() = 0;
        virtual platform::Rect frame() const = 0;
        virtual platform::Rect contentFrame() const = 0;
        virtual void setContentFrame(const platform::Rect& frame) = 0;
        virtual platform::Rect accessoryFrame() const = 0;
        virtual void setAccessoryFrame(const platform::Rect& frame) = 0;
        // Who hears the panel's resizes and its closing by itself; empty stops hearing.
        virtual void observe(std::function<void()> didResize, std::function<void()> willClose) = 0;
    };

    class Hooks {
    public:
        virtual ~Hooks() = default;
        // The spelling panel, made on first need; null without a window layer.
        virtual Panel* spellingPanel() = 0;
        // The spelling submenu shows the switches and whether the panel shows.
        virtual void prepareTextSpellingMenus() = 0;
        // The panel that shows the switches (the annotation panel); null while none is built.
        virtual VLDDeferredSyncTarget* switchesPanel() = 0;
        virtual void enqueueSync(VLDDeferredSyncTarget* target) = 0;
        virtual void flushSync() = 0;
        // An edit in progress follows the switches at once, and they are stored.
        virtual void switchesChanged() = 0;
    };

    VLDSpellingCommands(VLDAppSettings& settings, Hooks& hooks);

    bool showingSpellingPanel() const { return showing; }
    // Opens the spelling panel in front, or closes the one this command opened.
    void showSpellingPanel();
    // Keeps the accessory's band at the panel's bottom after a resize.
    void spellPanelDidResize();
    // The panel closed by itself (its close button).
    void spellPanelWillClose();
    void toggleContinuousSpellChecking();
    void toggleGrammarCheckingAction();

    // The content frame and accessory frame after a resize of a panel whose frame is panel, or nothing
    // when the band is already there.
    struct BandLayout {
        platform::Rect content;
        platform::Rect accessory;
    };
    static std::optional<BandLayout> layoutForBand(const platform::Rect& panel, const platform::Rect& content,
                                                   const platform::Rect& accessory);

private:
    void prepareMenus() const;
    void queueSwitchesPanelSync() const;

    VLDAppSettings& settings;
    Hooks& hooks;
    bool showing = false;
};

// Has the router perform the Text menu's Show Spelling and Grammar, Spelling Panel, Check Spelling While
// Typing and Check Grammar With Spelling with commands.
void installSpellingCommands(VLDShellActionRouter& router, VLDSpellingCommands& commands);

// Has the router perform the Edit menu's Find commands and the drawing windows' spelling commands (Check
// Document Now among them) on the window controller that front answers when a command runs; each is
// disabled while front answers null or the window's find sheet or spelling handler cannot run it.
void installFindAndSpellingCommands(VLDShellActionRouter& router,
                                    std::function<VLDDocumentWindowController*()> front);
