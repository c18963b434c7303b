#pragma once

// Whether the application's main window is a drawing window in full-screen mode, answered by the
// application shell (it knows the main window and its controller), which installs it at start-up.
class MainWindowFullScreenHooks {
public:
    virtual ~MainWindowFullScreenHooks() = default;
    virtual bool mainWindowIsFullScreen() const = 0;
};

// Null uninstalls.
void installMainWindowFullScreenHooks(MainWindowFullScreenHooks* hooks);
