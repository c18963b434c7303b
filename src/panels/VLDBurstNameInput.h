#pragma once

#include "tools/VLDWindowController.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class VLDPaletteWindow;

// What the rename sheet asks of the panel that runs it: where a cancel goes, and the window the sheet
// runs on.
class VLDBurstNameInputHost {
public:
    virtual ~VLDBurstNameInputHost() = default;
    // The user cancelled the sheet; the response action was not sent.
    virtual void cancelRenameBurst() = 0;
    // The window the sheet is modal to; null makes it modal to the application's active window.
    virtual VLDPaletteWindow* burstNameSheetWindow() const = 0;
};

// The small sheet that asks for a new name and hands it back to the panel that opened it. It checks
// nothing itself: whatever is entered goes to the response action, and the host refuses what it cannot
// use. Each host makes its own sheet on first use and keeps it. Its window is made through the palettes'
// window factory. Main thread only.
class VLDBurstNameInput : public VLDWindowController {
public:
    using ResponseAction = std::function<void(const std::string&)>;

    // The prompt the sheet shows until a host gives another.
    static constexpr std::string_view kLaidOutPrompt = "Enter new name.";

    VLDBurstNameInput() = default;

    // Shows the sheet on the host's window with the initial text in the name field; a prompt replaces the
    // one shown, none keeps it. False when it cannot be shown (no host or no window).
    bool runBurstNameInputForController(VLDBurstNameInputHost* controller, ResponseAction responseAction,
                                        const std::optional<std::string>& prompt,
                                        const std::string& initialString);
    // The confirming button: the response action gets the name field's text, then the sheet ends.
    void newBurstNameAction();
    // The cancelling button: only cancelRenameBurst is sent, then the sheet ends.
    void cancelBurstRenameAction();
    // The name field's text changed.
    void setNewNameText(std::string_view text) { nameText = std::string(text); }

    VLDBurstNameInputHost* responseTarget() const { return target; }
    const std::string& newNameText() const { return nameText; }
    const std::string& promptText() const { return prompt; }
    bool isRunning() const { return running; }

    std::string panelName() const override { return "Rename"; }
    std::string_view controllerClassName() const override { return "VLDBurstNameInput"; }

private:
    void endSheet();

    VLDBurstNameInputHost* target = nullptr;
    ResponseAction response;
    std::string nameText;
    std::string prompt{kLaidOutPrompt};
    bool running = false;
};
