#pragma once

#include "window/VLDSpellingHandler.h"

#include <cstdint>
#include <functional>
#include <string>

class VLDAnnotatePanel;

// The annotation panel's text view as the spelling panel's commands reach it while no walk through the
// drawing is in progress: Find Next selects the next misspelt word after the selection and shows it in
// the spelling panel, Ignore ignores the word in the drawing's spell document, and Change puts the
// correction in place of the selected word (or the word at the caret), the paths taking the new text with
// one undo step named "Change Spelling". Main thread only.
class VLDAnnotateSpelling final : public SpellingPanelHooks::DeferredTextView {
public:
    // tag gives the spell document tag of the front drawing; 0 without one.
    VLDAnnotateSpelling(VLDAnnotatePanel& panel, std::function<std::int64_t()> tag);

    void checkSpelling() override;
    void ignoreSpelling(const std::u16string& word) override;
    void changeSpelling(const std::u16string& word) override;

private:
    // The selection, or the word around an empty one.
    platform::Range wordRange() const;

    VLDAnnotatePanel& panel;
    std::function<std::int64_t()> tag;
};
