#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDGraphic;
class VLDHighlightRange;

// The find and replace sheet of one drawing window: it searches the plain text of the graphics that
// carry text for a literal string, marks each hit as a find highlight in the graphic holding it, shows
// that graphic as the user chose, and replaces hits with undo. Hits live in the graphics' highlight lists;
// the sheet keeps only its search position. The sheet's controls are model values here: the window
// layer's face shows them and writes them back before each button. Main thread only.
class VLDFind {
public:
    enum class Scope { all, text, annotation, selection };
    enum class ShowOnCompletion { highlight, select, center, focus, zoom };

    // The sheet's window, as the window layer shows it on the drawing's window.
    class Face {
    public:
        virtual ~Face() = default;
        // Shows the sheet with the current values; the face calls the button operations below.
        virtual void runSheet(VLDFind& find) = 0;
        virtual void closeSheet() = 0;
    };

    // The titles of the two pop-ups, localised, in order.
    static const std::vector<std::string>& scopeTitles();
    static const std::vector<std::string>& showOnCompletionTitles();

    VLDFind(VLDDocumentWindowController* controller, VLDDocument* document, VLDDocumentView* view);
    void cleanControllerTriad();
    void setFace(Face* value) { face = value; }
    // The face of every sheet without its own: the window layer's, installed by the application.
    static void setSharedFace(Face* value);

    // The sheet's controls
    Scope scope = Scope::all;
    ShowOnCompletion showOnCompletion = ShowOnCompletion::highlight;
    std::u16string findString;
    std::u16string replaceString;
    bool searchBackwards = false;
    bool matchEntireWords = false;
    bool caseSensitive = false;
    bool wrapAround = false;
    // The history steppers: value and maximum; the minimum is -1.
    int findStepperValue = 0;
    int findStepperMaximum = 1;
    int replaceStepperValue = 0;
    int replaceStepperMaximum = 1;

    bool searchAnnotation() const { return scope == Scope::all || scope == Scope::annotation; }
    bool searchText() const { return scope == Scope::all || scope == Scope::text; }
    bool searchSelection() const { return scope == Scope::selection; }
    bool anythingToSearch() const;
    // Rebuilds the graphics and their texts; reset (or no position) starts at the first graphic.
    void syncFindStringsReset(bool reset);

    bool findNextPossible() const { return !findHistoryList.empty(); }
    bool findPreviousPossible() const { return !findHistoryList.empty(); }
    bool replacePossible() const { return !replaceHistoryList.empty(); }
    bool replaceAllPossible() const { return !replaceHistoryList.empty(); }

    void prepareFindSheet();
    void runFindSheet();
    void grabFindText();

    // The whole-word test: the range, or {kNotFound, 0}.
    platform::Range qualifyFindForString(std::u16string_view text, platform::Range range) const;
    platform::Ref<VLDHighlightRange> findHighlightWithRange(platform::Range range) const;
    platform::Ref<VLDHighlightRange> performReverseFindToIndex(std::size_t lowest);
    platform::Ref<VLDHighlightRange> performForwardFindToIndex(std::size_t end);
    void completeWithVLDRange(const platform::Ref<VLDHighlightRange>& range);

    // Sheet buttons
    void findButtonAction();
    void nextButtonAction();
    void previousButtonAction();
    void findStepperAction();
    void replaceStepperAction();
    void replaceButtonAction();
    void replaceAllButtonAction();
    void findAllButtonAction();
    void findCancelAction();
    void dontFindAction();

    // Menu commands
    void findNext();
    void findPrevious();
    void findClearHighlights();
    void findAllMenuAction();
    void replaceMenuAction();
    void replaceAllMenuAction();
    void replaceAndFindNextMenuAction();
    void replaceAndFindPreviousMenuAction();

    // The search position, for tests and the face.
    std::size_t graphicFindIndex() const { return graphicIndex; }
    std::size_t currentStringFindIndex() const { return stringIndex; }
    platform::Range lastFoundRange() const { return lastFound; }
    const std::vector<platform::Ref<VLDGraphic>>& findGraphics() const { return graphics; }
    const std::vector<std::u16string>& findHistory() const { return findHistoryList; }
    const std::vector<std::u16string>& replaceHistory() const { return replaceHistoryList; }

private:
    Face* activeFace() const;
    // The first hit of pattern in text within [from, to), forward or backward, with the case option.
    platform::Range search(const std::u16string& text, std::size_t from, std::size_t to,
                           bool backwards) const;
    // The same over the text of a graphic of the list, folded at the rebuild.
    platform::Range searchGraphic(std::size_t index, std::size_t from, std::size_t to, bool backwards) const;
    static platform::Range searchFolded(std::u16string_view text, std::u16string_view pattern,
                                        std::size_t from, std::size_t to, bool backwards);
    void closeSheet();
    std::vector<platform::Ref<VLDGraphic>> candidates() const;
    bool collects(const VLDGraphic& graphic) const;
    void clearHighlights();
    void setFindHighlightsFlag(bool possible);
    void stepHistory(const std::vector<std::u16string>& history, std::u16string& field, int& value);

    VLDDocumentWindowController* graphicController;
    VLDDocument* graphicDocument;
    VLDDocumentView* graphicView;
    Face* face = nullptr;
    std::vector<std::u16string> findHistoryList;
    std::vector<std::u16string> replaceHistoryList;
    std::vector<platform::Ref<VLDGraphic>> graphics;
    std::vector<std::u16string> texts;
    // The texts and the pattern case-folded, while the search ignores case.
    std::vector<std::u16string> foldedTexts;
    std::u16string foldedPattern;
    std::size_t graphicIndex = platform::kNotFound;
    std::size_t stringIndex = platform::kNotFound;
    platform::Range lastFound{platform::kNotFound, 0};
    // Every hit of the last Find All, graphic by graphic, as found (touching hits stay apart).
    std::vector<std::vector<platform::Range>> foundAll;
};
