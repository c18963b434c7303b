#pragma once

#include "platform/TextAttributes.h"

#include <functional>

// What a new text area takes from the application: its switches for tab markers, text links and flow
// around other graphics. The application installs the source at start-up; without one all are off.
struct NewTextSwitches {
    bool tabsOnScreen = false;
    bool allowTextLink = false;
    bool flowAround = false;
};
using NewTextSwitchesSource = std::function<NewTextSwitches()>;
void setNewTextSwitchesSource(NewTextSwitchesSource source);
NewTextSwitches newTextSwitches();

namespace platform {
class UndoManager;
}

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

// The application's spelling switches: read when an edit starts, given back when it ends.
struct SpellingSwitches {
    bool checkSpellingWhileTyping = false;
    bool checkGrammar = false;
};
class SpellingSwitchesHooks {
public:
    virtual ~SpellingSwitchesHooks() = default;
    virtual SpellingSwitches spellingSwitches() const = 0;
    virtual void recordSpellingSwitches(const SpellingSwitches& switches) = 0;
};
// Main thread only; null uninstalls. Without the application's hooks spelling while typing is off and
// nothing is given back.
void installSpellingSwitchesHooks(SpellingSwitchesHooks* hooks);
SpellingSwitches spellingSwitches();
void recordSpellingSwitches(const SpellingSwitches& switches);

// The attributes of the style for new text (VLDTextStyle).
platform::TextAttributes newTextStyleAttributes();
