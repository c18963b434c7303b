#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class VLDDocumentWindowController;

// The accessory of the spelling panel, one for the application: three counters of the current spelling
// walk, and the commands to mark all issues, clear the marks, reset the walk, show the drawing's ignored
// words and remove a word from the learned words. It works on the drawing of the main window. The panel's
// face shows the counters' texts and the word field and calls the commands. Main thread only.
class VLDSpellAccy {
public:
    enum Counter { issuesFoundCounter, wordsCheckedCounter, wordsTotalCounter };

    // The main window's controller (null when the main window is no drawing's) and a redraw of the view.
    VLDSpellAccy(std::function<VLDDocumentWindowController*()> mainWindowController,
                 std::function<void()> needsDisplay = {});

    // A counter's text: its decimal value, or "----" when it is negative (no word count).
    static std::string counterText(std::int64_t value);
    const std::string& counter(Counter which) const { return counters[which]; }
    void setIssuesFound(std::int64_t value) { setCounter(issuesFoundCounter, value); }
    void setWordsChecked(std::int64_t value) { setCounter(wordsCheckedCounter, value); }
    void setWordsTotal(std::int64_t value) { setCounter(wordsTotalCounter, value); }

    // The word field for Unlearn.
    std::u16string wordForUnlearn;

    void resetSpellAction();
    // Checks the selection, or the whole drawing when nothing is selected.
    void markSpellingAction();
    // Removes every highlight of the selected graphics (or of all when none is selected); counters to 0.
    void clearSpellingMarksAction();
    void showIgnoredWordsAction();
    // Removes wordForUnlearn from the learned words, emptying the field, or says it is no learned word.
    void unlearnWord();

private:
    void setCounter(Counter which, std::int64_t value);

    std::function<VLDDocumentWindowController*()> mainController;
    std::function<void()> needsDisplay;
    std::array<std::string, 3> counters{"0", "0", "0"};
};
