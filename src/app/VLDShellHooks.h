#pragma once

class VLDShellFontMapHooks;
class VLDShellMenuHooks;
class VLDShellPanelHooks;
class VLDShellPasteboardHooks;
class VLDShellSpellingHooks;
class VLDShellWindowHooks;

// What the application delegate asks of the parts of the program built apart from it, one interface per
// part: the menus, the palette arrangement, the spelling panel, the font maps, the pasteboards and the
// program's window layer. Each part installs its interface on the delegate when it exists and takes it
// away when it goes; while a part is not installed its steps are skipped (a query answers as if there were
// nothing), so the delegate runs with what has been built. Main thread only.

// The parts installed on the delegate; null while a part is not there.
struct VLDShellHooks {
    VLDShellMenuHooks* menus = nullptr;
    VLDShellPanelHooks* panels = nullptr;
    VLDShellSpellingHooks* spelling = nullptr;
    VLDShellFontMapHooks* fontMaps = nullptr;
    VLDShellPasteboardHooks* pasteboards = nullptr;
    VLDShellWindowHooks* windows = nullptr;
};
