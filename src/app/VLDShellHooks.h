#pragma once

#include "platform/PlistValue.h"

#include <string>

class VLDDocument;
class VLDPanelStates;

// What the application delegate asks of the parts of the program built apart from it, one interface per
// part: the menus, the palette arrangement, the spelling panel, the font maps, the pasteboards and the
// program's window layer. Each part installs its interface on the delegate when it exists and takes it
// away when it goes; while a part is not installed its steps are skipped (a query answers as if there were
// nothing), so the delegate runs with what has been built. Main thread only.

// The menus' launch and state steps.
class VLDShellMenuHooks {
public:
    virtual void setupMenuWatch() = 0;
    virtual void prepareFileMenus() = 0;
    virtual void prepareTextSpellingMenus() = 0;
    virtual void prepareOpaqueCopyMenu() = 0;
    // The Recent Fillets menu from the stored radii.
    virtual void loadFilletHistory(const platform::PlistArray& radii) = 0;
    // The shared menu of font families: dropped when the installed fonts change, built again later.
    virtual void releaseFontFamilyMenu() = 0;
    virtual void buildFontFamilyMenu() = 0;

protected:
    ~VLDShellMenuHooks() = default;
};

// The palettes' and panels' arrangement.
class VLDShellPanelHooks {
public:
    // Captures the live panels (front-to-back order included) into record.
    virtual void grabPanelStates(VLDPanelStates& record) = 0;
    virtual void prepareRecentLayoutsMenu() = 0;
    virtual void prepareRecentToolbarsMenu() = 0;

protected:
    ~VLDShellPanelHooks() = default;
};

// The spelling panel, closed at launch when the stored arrangement left it open.
class VLDShellSpellingHooks {
public:
    virtual bool spellingPanelVisible() const = 0;
    virtual void closeSpellingPanel() = 0;

protected:
    ~VLDShellSpellingHooks() = default;
};

// The font maps: the stored set of font maps becomes the active one at launch.
class VLDShellFontMapHooks {
public:
    virtual void loadFontMapSetNamed(const std::string& name) = 0;

protected:
    ~VLDShellFontMapHooks() = default;
};

// The pasteboards.
class VLDShellPasteboardHooks {
public:
    // New From Clipboard: pastes the general pasteboard into the new drawing and sizes the drawing to fit
    // what was pasted.
    virtual void pasteIntoNewDrawing(VLDDocument& drawing) = 0;
    // Quitting: the promised data of the pasteboards is written out while the drawings are still there.
    virtual void punchPendingPasteboards() = 0;

protected:
    ~VLDShellPasteboardHooks() = default;
};

// The program's window layer.
class VLDShellWindowHooks {
public:
    // The shared panels' submenu checks the colour and font panels while they show.
    virtual void setupSystemPanelCheckMarkChecking() = 0;
    // Quitting: asks about unsaved drawings and ends the event loop once they are dealt with.
    virtual void terminate() = 0;

protected:
    ~VLDShellWindowHooks() = default;
};

// The parts installed on the delegate; null while a part is not there.
struct VLDShellHooks {
    VLDShellMenuHooks* menus = nullptr;
    VLDShellPanelHooks* panels = nullptr;
    VLDShellSpellingHooks* spelling = nullptr;
    VLDShellFontMapHooks* fontMaps = nullptr;
    VLDShellPasteboardHooks* pasteboards = nullptr;
    VLDShellWindowHooks* windows = nullptr;
};
