#pragma once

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
