#pragma once

#include "app/VLDShellSpellingHooks.h"
#include "app/VLDSpellingCommands.h"

#include <memory>

class QWidget;
class VLDShellActionRouter;
class VLDAppDelegate;
class VLDDocumentWindowController;
class VLDFindSheetFace;
class VLDIgnoreSpellWordsFace;
class VLDSpellAccy;

// The spelling panel of the running program: a floating panel that walks the misspellings of the main
// drawing (Find Next, Change, Ignore, Learn, with the dictionary's guesses) and checks a typed word, with
// the application's accessory (counters, Mark, Clear, Reset, Ignored Words, Unlearn) in the band at its
// bottom. It is opened and closed by the Text menu's spelling commands, which it performs with the Find
// commands and the drawing windows' spelling commands; it installs the find and ignored-words sheets' faces
// and the spelling handlers' panel hooks. Main thread only.
class VLDSpellingPanelWindow : private VLDSpellingCommands::Hooks, private VLDShellSpellingHooks {
public:
    explicit VLDSpellingPanelWindow(VLDAppDelegate& delegate);
    ~VLDSpellingPanelWindow() override;

    void installCommands(VLDShellActionRouter& router);
    VLDSpellingCommands& commands() { return spelling; }
    VLDSpellAccy& accessory() { return *accy; }
    // Null until first shown.
    QWidget* window() const;
    // Opens the panel as its menu command does, or brings it to the front when that command opened it,
    // without taking the keyboard from the window the user works in.
    void orderFront();
    // The main window's controller when the main window is a drawing's.
    VLDDocumentWindowController* mainController() const;

private:
    // What the spelling commands ask of the window layer.
    VLDSpellingCommands::Panel* spellingPanel() override;
    void prepareTextSpellingMenus() override;
    VLDDeferredSyncTarget* switchesPanel() override;
    void enqueueSync(VLDDeferredSyncTarget* target) override;
    void flushSync() override;
    void switchesChanged() override;
    // What the application delegate asks of the panel at launch.
    bool spellingPanelVisible() const override;
    void closeSpellingPanel() override;

    class Face;
    class Hooks;
    VLDAppDelegate& delegate;
    std::unique_ptr<Face> face;
    VLDSpellingCommands spelling;
    std::unique_ptr<VLDSpellAccy> accy;
    std::unique_ptr<Hooks> hooks;
    std::unique_ptr<VLDFindSheetFace> findFace;
    std::unique_ptr<VLDIgnoreSpellWordsFace> ignoreFace;
};
