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
// with nothing selected, and the last choice recorded. Without the application's hooks nothing changes.
struct TextLinkDefaultHooks {
    std::function<void(bool newValue, bool oldValue, platform::UndoManager& undoManager)> swap;
    std::function<void(bool allow)> record;
};
void setTextLinkDefaultHooks(TextLinkDefaultHooks hooks);
void swapAllowTextLinkDefault(bool newValue, bool oldValue, platform::UndoManager& undoManager);
void recordAllowTextLinkChoice(bool allow);

// The application's spelling switches: read when an edit starts, given back when it ends. Without the
// application's hooks spelling while typing is off and nothing is given back.
struct SpellingSwitches {
    bool checkSpellingWhileTyping = false;
    bool checkGrammar = false;
};
void setSpellingSwitchesHooks(std::function<SpellingSwitches()> source,
                              std::function<void(const SpellingSwitches&)> sink);
SpellingSwitches spellingSwitches();
void recordSpellingSwitches(const SpellingSwitches& switches);

// The attributes of the style for new text (VLDTextStyle).
platform::TextAttributes newTextStyleAttributes();
