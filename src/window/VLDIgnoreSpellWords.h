#pragma once

#include <optional>
#include <string>
#include <vector>

class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;

// The sheet of a drawing window that lists the words ignored in its drawing, one a line, and lets the user
// add, remove and edit them. It keeps no copy: the list comes from the window's spelling handler and every
// change goes straight back to it. The window layer's face shows the list and the buttons. Main thread
// only.
class VLDIgnoreSpellWords {
public:
    class Face {
    public:
        virtual ~Face() = default;
        virtual void runSheet(VLDIgnoreSpellWords& sheet) = 0;
        virtual void closeSheet() = 0;
        // The list's text changed (the caret is kept where it was, as far as the text allows).
        virtual void listDidChange() = 0;
    };

    VLDIgnoreSpellWords(VLDDocumentWindowController* controller, VLDDocument* document,
                        VLDDocumentView* view);
    void cleanControllerTriad();
    void setFace(Face* value) { face = value; }
    // The face of every sheet without its own: the window layer's, installed by the application.
    static void setSharedFace(Face* value);

    static std::u16string betweenWordsString() { return u"\n"; }
    // Nothing when the selected part of the list is empty; else its lines.
    static std::optional<std::vector<std::u16string>> selectedWords(const std::u16string& selectedText);

    // The list as shown, and the buttons' states.
    const std::u16string& ignoredWordsText() const { return listText; }
    bool okEnabled() const { return okOn; }
    bool clearAllEnabled() const { return clearAllOn; }
    bool clearSelectionEnabled() const { return clearSelectionOn; }

    void syncIgnoreSpellWordsList();
    void loadIgnoreSpellWordsList();
    void runIgnoreSpellWordSheet();
    void okIgnoreWordsAction();
    void clearAllIgnoreWordsAction();
    // Removes one occurrence of each selected line; beeps when nothing is selected.
    void clearSelectionIgnoreWordsAction(const std::u16string& selectedText);
    // The user edited the list: its acceptable lines become the words, and the list is rewritten sorted.
    void textDidChange(const std::u16string& text);
    // Adds the typed word; false (and a beep) when it is empty or holds white space or combining marks,
    // true when the field is to be emptied.
    bool addWordTextFieldAction(const std::u16string& word);

private:
    Face* activeFace() const;
    std::vector<std::u16string> words() const;
    void setWords(std::vector<std::u16string> words);

    VLDDocumentWindowController* graphicController;
    VLDDocument* graphicDocument;
    VLDDocumentView* graphicView;
    Face* face = nullptr;
    std::u16string listText;
    bool okOn = true;
    bool clearAllOn = false;
    bool clearSelectionOn = false;
};
