#pragma once

#include "app/VLDRecentToolbars.h"

#include "platform/ErrorInfo.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class VLDShellActionRouter;
class VLDWindowToolbar;
struct VLDAppSettings;

// What the toolbar-layout commands ask of the application.
class VLDToolbarLayoutHooks {
public:
    virtual ~VLDToolbarLayoutHooks() = default;
    // The toolbar of the main window when that is a drawing window; null for any other main window
    // (a library, a panel) or none.
    virtual VLDWindowToolbar* mainDrawingToolbar() const = 0;
    virtual void recordPersistentOpenDirectories() = 0;
    virtual void alert(const platform::ErrorInfo& error) = 0;
    // Seconds since the epoch, for the date the file carries.
    virtual std::int64_t now() const = 0;
};

// The View menu's commands that save the drawing window's toolbar to a file and apply such a file, and
// the recent-toolbars list. Main thread only.
class VLDToolbarLayoutCommands {
public:
    // The file types offered, the first given to new files.
    static constexpr const char* kFileTypes[] = {"plist", "txt"};
    // The program's short version, written for the reader's information.
    static constexpr std::string_view kProgramVersion = "8.0";

    VLDToolbarLayoutCommands(VLDAppSettings& settings, VLDToolbarLayoutHooks& hooks);

    VLDRecentToolbars& recentToolbars() { return recent; }

    // The file's root dictionary for the main drawing window's toolbar; nothing without one.
    std::optional<platform::PlistValue> fillToolbarLayoutRecord() const;
    // Asks for a file and saves there the layout of the toolbar in front when the command was chosen.
    void saveToolbarLayout();
    // Saves to path; false, with the error shown, when there is no drawing toolbar or the file could not
    // be written.
    bool saveToolbarLayoutToPath(const std::string& path);
    // Asks for a toolbar-layout file (folders may be chosen, and several items; the first counts);
    // nothing when the user cancels.
    std::optional<std::string> getToolbarsFile();
    // Applies the file to the main drawing window's toolbar; false with a beep (and the reason shown when
    // the file is not one) when there is no file, it holds no configuration or no drawing window is main.
    // Identifiers no item is made for are left out, and the user is told.
    bool loadToolbarWithFile(const std::optional<std::string>& path, bool updateMenu);
    // Asks for a file and applies it to the toolbar in front when the command was chosen.
    void loadToolbarLayout();

private:
    bool writeRecord(const std::string& path, const std::optional<platform::PlistValue>& file);
    bool applyToToolbar(const std::optional<std::string>& path, VLDWindowToolbar* toolbar, bool updateMenu);
    void recordDirectories() const;
    void alert(const platform::ErrorInfo& error) const;

    VLDAppSettings& settings;
    VLDToolbarLayoutHooks& hooks;
    VLDRecentToolbars recent;
};

// Has the router perform View ▸ Save Toolbar Layout… and Load Toolbar Layout… with commands.
void installToolbarLayoutCommands(VLDShellActionRouter& router, VLDToolbarLayoutCommands& commands);
