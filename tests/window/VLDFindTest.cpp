/*
 * Drives the find sheet's object over small drawings of text areas and checks the result through
 * the highlights it leaves, the texts and the count of beeps. A test sets the pattern and options
 * as fields, then calls an action; the button actions start a search afresh, while findNext and
 * findPrevious go on from the remembered hit. The order in which text areas are added is the order
 * searched, so it decides which hit comes first. The sheet keeps its options and its remembered
 * hit between calls, which is why tests with several cases replace the drawing and set the options
 * they depend on.
 */
#include "window/WindowFixture.h"

#include "canvas/VLDDocumentView.h"
#include "model/VLDHighlightRange.h"
#include "model/VLDTextTarget.h"
#include "text/VLDTextArea.h"
#include "window/VLDFind.h"

#include "platform/AttributedString.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::kNotFound;
using platform::Range;
using platform::Ref;

namespace {

// A highlight as the tests compare it: the text of the graphic holding it and its range.
struct Hit {
    std::u16string text;
    // Location and length count UTF-16 units, not characters, as the texts are UTF-16. A character
    // outside the basic plane takes two.
    std::size_t location;
    std::size_t length;
    // The defaulted comparison lets whole vectors of hits be compared at once, so an extra
    // highlight fails a test as surely as a missing one.
    bool operator==(const Hit&) const = default;
};

// GoogleTest finds this operator through the namespace of Hit and prints readable hits on failure
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Hit& hit) {
    return out << platform::utf8FromUtf16(hit.text) << " @" << hit.location << "+" << hit.length;
}

class VLDFindTest : public WindowFixture {
protected:
    VLDDocumentView& view() { return *controller->documentView(); }
    VLDFind& find() { return *controller->findSheet(); }

    // Text areas in drawing order, in place of those there were.
    void drawing(std::initializer_list<const char*> texts) {
        // The old areas leave the document as well as the list, so a test can call this again for
        // each case without hits from an earlier drawing.
        for (const Ref<VLDTextArea>& area : areas)
            document->removeGraphic(area);
        areas.clear();
        for (const char* text : texts) {
            Ref<VLDTextArea> area = VLDTextArea::textAreaWithString(text, 200);
            document->addGraphic(area);
            areas.push_back(area);
        }
    }
    std::u16string textOf(std::size_t index) { return areas[index]->textTarget().value_or(u""); }
    // Every highlight of the drawing, graphic by graphic.
    std::vector<Hit> hits() {
        std::vector<Hit> all;
        // Hits come out in drawing order and not in the order they were found. All kinds of
        // highlight are included, spelling marks too.
        for (const Ref<VLDTextArea>& area : areas) {
            const Ref<VLDRangeArray> list = area->highlightRanges();
            for (std::size_t i = 0; i < list->count(); ++i)
                all.push_back({area->textTarget().value_or(u""), list->rangeAtIndex(i).location,
                               list->rangeAtIndex(i).length});
        }
        return all;
    }
    void search(const char16_t* pattern) {
        find().findString = pattern;
        find().findButtonAction();
    }

    std::vector<Ref<VLDTextArea>> areas;
};

TEST_F(VLDFindTest, StepsForwardAndBackThroughTheGraphics) {
    drawing({"x cat", "cat y", "z cat"});
    search(u"cat");
    // One hit is highlighted at a time: each step clears the highlight before it, so the list
    // holds a single entry throughout this test.
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"x cat", 2, 3}}));
    find().findNext();
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"cat y", 0, 3}}));
    // Previous after Next gives the hit before; Next straight after Previous repeats it.
    find().findPrevious();
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"x cat", 2, 3}}));
    find().findNext();
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"x cat", 2, 3}}));

    // Backwards reverses the graphics: the first hit of the last graphic, read from its start.
    find().searchBackwards = true;
    search(u"cat");
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"z cat", 2, 3}}));
}

TEST_F(VLDFindTest, MatchesEntireWordsAtSeparatorsOnly) {
    struct Case {
        const char* text;
        std::size_t expected;
    };
    // The full stop and the curly apostrophe (U+2019) end a word, but the straight apostrophe does
    // not. So "cat" is found in the first two texts and not in "cat's".
    const Case cases[] = {
        {"the cat.", 4}, {"the cat\u2019s", 4}, {"the cat's", kNotFound}, {"concatenate", kNotFound},
        {"cat", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        drawing({c.text});
        find().matchEntireWords = true;
        // The beep count runs on through the whole program, so only the difference from the value
        // before the search says anything. A miss beeps once.
        const int beeps = platform::Sound::beepCount();
        search(u"cat");
        if (c.expected == kNotFound) {
            EXPECT_TRUE(hits().empty());
            EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
        } else {
            ASSERT_EQ(hits().size(), 1u);
            EXPECT_EQ(hits()[0].location, c.expected);
        }
    }
}

TEST_F(VLDFindTest, PreviousPassesOverPartWordsBackToTheWord) {
    // Going back from the end, the first "cat" met is the one inside "concatenate", at 8 + 3 = 11.
    // It is no entire word, so the search goes on to 4.
    drawing({"the cat concatenate"});
    find().matchEntireWords = true;
    find().findString = u"cat";
    find().previousButtonAction();
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"the cat concatenate", 4, 3}}));
}

TEST_F(VLDFindTest, TheEndBeepsUntilTheSheetStartsAgainUnlessWrapping) {
    drawing({"cat a", "cat b", "dog"});
    search(u"cat");
    find().findNext();
    const int beeps = platform::Sound::beepCount();
    // The first call runs past the last hit and the second finds the search still at its end, so
    // each beeps and no highlight remains. Only the button action starts again from the first
    // graphic.
    find().findNext();
    find().findNext();
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 2);
    EXPECT_TRUE(hits().empty());
    find().nextButtonAction();
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"cat a", 0, 3}}));

    // Wrapping goes on from the first graphic and ends with the one the search began in.
    find().wrapAround = true;
    // From "cat a" the first step reaches "cat b". The second passes "dog", goes round and comes
    // back to "cat a", without a further beep.
    find().findNext();
    find().findNext();
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"cat a", 0, 3}}));
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 2);
}

TEST_F(VLDFindTest, PreviousFromTheStartGoesOnAtTheEndAndEntersTextsAtTheirEnd) {
    // Going back from the very first hit continues at the end with wrapping off as well as on, so
    // both settings must give the same two hits.
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        drawing({"cat a", "b", "c cat"});
        find().wrapAround = wrap;
        search(u"cat");
        find().findPrevious();
        EXPECT_EQ(hits(), (std::vector<Hit>{{u"c cat", 2, 3}}));
        // On backwards over the middle graphic into the first.
        find().findPrevious();
        EXPECT_EQ(hits(), (std::vector<Hit>{{u"cat a", 0, 3}}));
    }
    drawing({"a cat", "b"});
    find().wrapAround = false;
    find().findString = u"cat";
    // The button starts a fresh search from the end: "b" has no hit, and "a cat" is entered at its
    // end, which finds the hit at 2.
    find().previousButtonAction();
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"a cat", 2, 3}}));
}

TEST_F(VLDFindTest, CaseFoldingKeepsPositions) {
    // Each code point folds on its own (upper case, then lower case) and keeps its width, so a hit's
    // range is the same in the text; letters whose folding needs more units (ß to ss) match only
    // themselves.
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        bool caseSensitive;
        std::size_t expected;
    };
    // The emoji takes two units, so "Cat" after it starts at 2. In the last case the final sigma
    // folds to the capital and then to the ordinary small sigma, which is why both letters match
    // the pattern.
    const Case cases[] = {
        {u"the CAT", u"cat", false, 4},
        {u"the CAT", u"cat", true, kNotFound},
        {u"\U0001F600Cat", u"cAT", false, 2},
        {u"\u00C9T\u00C9", u"\u00E9t\u00E9", false, 0},
        {u"stra\u00DFe", u"STRASSE", false, kNotFound},
        {u"\u03A3\u03C2", u"\u03C3\u03C3", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::utf8FromUtf16(c.text));
        // The temporary UTF-8 string lives until the call returns, which is long enough because
        // drawing() makes its text areas within the call.
        drawing({platform::utf8FromUtf16(c.text).c_str()});
        find().caseSensitive = c.caseSensitive;
        search(c.pattern);
        if (c.expected == kNotFound) {
            EXPECT_TRUE(hits().empty());
        } else {
            ASSERT_EQ(hits().size(), 1u);
            EXPECT_EQ(hits()[0].location, c.expected);
            EXPECT_EQ(hits()[0].length, std::u16string(c.pattern).size());
        }
    }
}

TEST_F(VLDFindTest, ReplaceAllIsOneUndoableStep) {
    drawing({"a cat", "no", "cat and cat", "the cat"});
    platform::UndoManager& undo = *document->undoManager();
    // Clearing the undo actions that building the drawing may have left makes the last check mean
    // that the replacements in three graphics were one step.
    undo.removeAllActions();
    find().replaceString = u"dog";
    find().findString = u"cat";
    find().replaceAllMenuAction();
    EXPECT_EQ(textOf(0), u"a dog");
    EXPECT_EQ(textOf(1), u"no");
    EXPECT_EQ(textOf(2), u"dog and dog");
    EXPECT_EQ(textOf(3), u"the dog");
    EXPECT_TRUE(hits().empty());
    EXPECT_EQ(undo.undoActionName(), "Replace All");
    undo.undo();
    EXPECT_EQ(textOf(0), u"a cat");
    EXPECT_EQ(textOf(2), u"cat and cat");
    EXPECT_EQ(textOf(3), u"the cat");
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(VLDFindTest, TouchingHitsAreReplacedOneByOne) {
    // 'aa' over 'aaaa' is two hits, at 0 and 2; their highlights join, but each hit is replaced.
    drawing({"aaaa"});
    search(u"aa");
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"aaaa", 0, 2}}));
    // The search goes on after the whole hit, at 0 + 2 = 2. Going on at 1 would give overlapping
    // hits, which could not all be replaced.
    find().findNext();
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"aaaa", 2, 2}}));
    find().findAllMenuAction();
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"aaaa", 0, 4}}));
    // Two replacements give "bb". Working from the joined highlight of length 4 would replace once
    // and give "b".
    find().replaceString = u"b";
    find().replaceAllMenuAction();
    EXPECT_EQ(textOf(0), u"bb");
}

TEST_F(VLDFindTest, EveryFindCommandClearsAllHighlightsSpellingMarksToo) {
    drawing({"cat", "teh"});
    // The spelling mark sits on a graphic the search has no hit in, so its removal shows that a
    // find clears the whole drawing and not only the graphics it matches.
    areas[1]->addHighlightRange(*VLDHighlightRange::makeSpellingHighlightFromRange({0, 3}));
    ASSERT_TRUE(document->anySpellingHighlights());
    search(u"cat");
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"cat", 0, 3}}));
    find().findClearHighlights();
    EXPECT_TRUE(hits().empty());
    EXPECT_FALSE(view().anyFindHighlightsPossible());
}

TEST_F(VLDFindTest, ReplaceFindsAgainWhenTheHitWasEditedAway) {
    drawing({"one cat two cat"});
    search(u"cat");
    find().replaceString = u"cow";
    // The text changes under the remembered hit.
    areas[0]->replaceWithString(u"dog", VLDRange(Range{4, 3}));
    find().replaceMenuAction();
    EXPECT_EQ(textOf(0), u"one dog two cat");
    EXPECT_EQ(hits(), (std::vector<Hit>{{u"one dog two cat", 12, 3}}));
    find().replaceMenuAction();
    EXPECT_EQ(textOf(0), u"one dog two cow");
    EXPECT_EQ(document->undoManager()->undoActionName(), "Find/Replace");
}

TEST_F(VLDFindTest, HistoriesKeepEachTextOnceMostRecentFirstAndTheSteppersWrap) {
    drawing({"a"});
    // dontFindAction stores the pattern without searching. Entering "one" again moves it to the
    // front instead of adding a third entry, and with no hit there is nothing to replace.
    for (const char16_t* text : {u"one", u"two", u"one"}) {
        find().findString = text;
        find().dontFindAction();
    }
    EXPECT_EQ(find().findHistory(), (std::vector<std::u16string>{u"one", u"two"}));
    EXPECT_TRUE(find().findNextPossible());
    EXPECT_FALSE(find().replacePossible());
    find().prepareFindSheet();
    EXPECT_EQ(find().findStepperValue, 1);
    // Two entries make 0 and 1 the valid positions. A value of 2 goes round to the first entry,
    // "one", and -1 goes round to the last, "two", with the stepper's own value corrected to 1.
    find().findStepperValue = 2;
    find().findStepperAction();
    EXPECT_EQ(find().findString, u"one");
    find().findStepperValue = -1;
    find().findStepperAction();
    EXPECT_EQ(find().findString, u"two");
    EXPECT_EQ(find().findStepperValue, 1);
}

} // namespace
