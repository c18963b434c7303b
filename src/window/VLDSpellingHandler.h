#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDGraphic;

// What the spelling handler asks of the application: the switch for grammar, the spelling panel with its
// word field and accessory counters, and the annotation panel's text view, which takes the panel's
// commands while no walk is in progress. The application installs it; without one, nothing is shown.
class SpellingPanelHooks {
public:
    virtual ~SpellingPanelHooks() = default;
    virtual bool checkGrammar() const = 0;
    // The user opened the panel through the application's own command, so the handler must not close it.
    virtual bool showingSpellingPanel() const = 0;
    virtual bool spellingPanelVisible() const = 0;
    virtual void orderFrontSpellingPanel() = 0;
    virtual void closeSpellingPanel() = 0;
    virtual void updateSpellingPanelWithMisspelledWord(const std::u16string& word) = 0;
    virtual void updateSpellingPanelWithGrammarString(const std::u16string& sentence,
                                                      const std::u16string& detail) = 0;
    virtual void setWordFieldStringValue(const std::u16string& word) = 0;
    // The accessory's three counters.
    virtual void setSpellingCounters(std::int64_t issuesFound, std::int64_t wordsChecked,
                                     std::int64_t wordsTotal) = 0;

    // A text view outside the drawing that takes the panel's commands.
    class DeferredTextView {
    public:
        virtual ~DeferredTextView() = default;
        virtual void checkSpelling() = 0;
        virtual void ignoreSpelling(const std::u16string& word) = 0;
        virtual void changeSpelling(const std::u16string& word) = 0;
    };
    // The annotation panel's text view while that panel is visible; null otherwise.
    virtual DeferredTextView* annotationPanelTextView() { return nullptr; }
};

void installSpellingPanelHooks(SpellingPanelHooks* hooks);
SpellingPanelHooks* spellingPanelHooks();

// The spelling and grammar checker of one drawing window. It walks the plain text of the graphics that
// carry text, step by step from the spelling panel (Find Next, Change, Ignore) or all at once (mark all),
// and leaves spelling and grammar highlights in the graphics. Its spell document tag keeps the words
// ignored in this drawing apart from other drawings'; they are saved with the drawing. Main thread only.
class VLDSpellingHandler {
public:
    // Who sent checkSpelling: the spelling panel's Find Next, a menu item, or another control.
    enum class Sender { spellChecker, menuItem, other };

    // The texts shown to the user.
    static constexpr const char* kCompleteText = "Spell Check Complete";
    static constexpr const char* kNothingFoundText = "Selection spell check complete, no issues found.";

    VLDSpellingHandler(VLDDocumentWindowController* controller, VLDDocument* document, VLDDocumentView* view);
    ~VLDSpellingHandler();
    VLDSpellingHandler(const VLDSpellingHandler&) = delete;
    VLDSpellingHandler& operator=(const VLDSpellingHandler&) = delete;
    void cleanControllerTriad();

    void setAndUpdateWordsTotal(std::int64_t count);
    void setAndUpdateWordsChecked(std::int64_t count);
    void setAndUpdateIssuesFound(std::int64_t count);
    std::vector<std::u16string> ignoredSpellingWords() const;
    // Sorted, then set as this drawing's ignored words.
    void setIgnoredSpellingWords(std::vector<std::u16string> words);
    std::int64_t spellTag() const { return tag; }
    void setCheckingAllInDocument(bool all) { checkingAll = all; }
    bool checkingAllInDocument() const { return checkingAll; }

    bool anyTextInGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    bool anyTextInSelections() const;
    bool anyTextInDocument() const;

    void syncSpellingAccessoryView() const;
    void clearStringsMemory();
    void syncSpellingStrings();
    void clearCurrentSpellingHighlight();
    void addTargetSpellingRange(platform::Range range);
    void clearAllMissspellingHighlights();
    void informTargetOfMisspelling();
    void informTargetOfGrammarIssue(const std::vector<platform::Range>* details);
    void showSpellingDoneWithMessage(const std::string& informative);
    void markAllMisspellings();
    void focusGraphicViewOnMisspelling();
    void runSpellingAndGrammarCheckAdvance(bool forward);
    void runSpellingCheckAdvance(bool forward);
    void alertUserCorrectedWordSameAsBadWordWithMessage(const std::u16string& word);
    void pullupSpellingPanel();
    void bumpToNextGraphic();

    // Commands
    void ignoreSpelling(const std::u16string& word);
    void changeSpelling(const std::u16string& word);
    void showGuessPanel(Sender sender);
    void spellingSelectionAction();
    void spellingDocumentAction();
    void checkSpellingDocumentAction();
    void spellClearHighlights();
    void checkSpelling(Sender sender);
    // Sent when in-place editing of a text area ends.
    void resetSpellingStates();

    // The walk, for the accessory, the menus and tests.
    bool walking() const { return graphicCheckIndex >= 0; }
    std::int64_t graphicIndex() const { return graphicCheckIndex; }
    platform::Range misspelledWordRange() const { return misspelled; }
    platform::Range grammarWordRange() const { return grammarRange; }
    std::int64_t issuesFound() const { return issues; }
    std::int64_t wordsChecked() const { return checked; }
    std::int64_t wordsTotal() const { return total; }
    bool recheckHanging() const { return recheck; }
    const std::vector<platform::Ref<VLDGraphic>>& graphicsWithText() const { return graphics; }

private:
    std::vector<platform::Ref<VLDGraphic>> documentCandidates() const;
    std::vector<platform::Ref<VLDGraphic>> selectionCandidates() const;
    // Collects the graphics with text; answers the sum of their words.
    std::int64_t collect(const std::vector<platform::Ref<VLDGraphic>>& candidates);
    void startWalk();
    bool checkGrammarOn() const;
    void addWordsChecked(std::int64_t count);
    // The spelling check of the current text from the spelling position, counting its words.
    platform::Range checkCurrentSpelling();
    VLDGraphic* currentGraphic() const;
    const std::u16string& currentText() const;
    std::size_t currentLength() const { return currentText().size(); }
    std::u16string detailText(std::size_t index) const;
    void showGrammarDetail();
    void spellingStep(bool forward);
    // The completion alert's Check Again.
    void checkAgain();

    VLDDocumentWindowController* graphicController;
    VLDDocument* graphicDocument;
    VLDDocumentView* graphicView;
    std::vector<platform::Ref<VLDGraphic>> graphics;
    std::vector<std::u16string> strings;
    std::int64_t graphicCheckIndex = -1;
    std::int64_t spellIndex = 0;
    platform::Range misspelled{0, 0};
    std::int64_t grammarIndex = 0;
    platform::Range grammarRange{0, 0};
    std::optional<std::vector<platform::Range>> grammarDetails;
    std::int64_t stepBackGraphic = -1;
    std::int64_t stepBackString = 0;
    bool checkingAll = false;
    bool anyFound = false;
    std::int64_t issues = 0;
    std::int64_t checked = 0;
    std::int64_t total = 0;
    std::int64_t nextDetailIndex = -1;
    bool recheck = false;
    std::int64_t tag = 0;
    SpellingPanelHooks::DeferredTextView* deferred = nullptr;
    // Alerts are modal here: a Check Again chosen inside a step runs once that step has unwound.
    int stepDepth = 0;
    bool pendingRecheck = false;
    std::int64_t completionsShown = 0;
};
