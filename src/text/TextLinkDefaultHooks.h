#pragma once

namespace platform {
class UndoManager;
} // namespace platform

// The application's text-link switch for new text: flipped with undo when links are allowed or refused
// with nothing selected, and the last choice recorded.
class TextLinkDefaultHooks {
public:
    virtual ~TextLinkDefaultHooks() = default;
    virtual void swapAllowTextLinkDefault(bool newValue, bool oldValue,
                                          platform::UndoManager& undoManager) = 0;
    virtual void recordAllowTextLinkChoice(bool allow) = 0;
};
// Main thread only; null uninstalls. Without the application's hooks nothing changes.
void installTextLinkDefaultHooks(TextLinkDefaultHooks* hooks);
void swapAllowTextLinkDefault(bool newValue, bool oldValue, platform::UndoManager& undoManager);
void recordAllowTextLinkChoice(bool allow);
