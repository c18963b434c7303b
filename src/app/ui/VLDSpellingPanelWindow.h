#pragma once

#include "app/VLDSpellingCommands.h"

#include <memory>

class QWidget;
class VLDShellActionRouter;
class VLDAppDelegate;

// The spelling panel of the running program: a floating panel that checks a word against the user's
// dictionary, with the application's accessory band at its bottom, opened and closed by the Text menu's
// spelling commands, which it performs. Main thread only.
class VLDSpellingPanelWindow {
public:
    explicit VLDSpellingPanelWindow(VLDAppDelegate& delegate);
    ~VLDSpellingPanelWindow();

    void installCommands(VLDShellActionRouter& router);
    VLDSpellingCommands& commands() { return spelling; }
    // Null until first shown.
    QWidget* window() const;

private:
    class Face;
    VLDAppDelegate& delegate;
    std::unique_ptr<Face> face;
    VLDSpellingCommands spelling;
};
