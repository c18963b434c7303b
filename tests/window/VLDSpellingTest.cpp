/*
 * Drives the window controller's spelling handler, spelling accessory and ignored-words sheet
 * against a tiny fixture dictionary, then compares highlights, counters, alerts and the words
 * shown. The spelling panel is faked and records what it is told. Alerts are answered from a
 * queue, so a check that would wait for the user runs straight through. The shared spell checker,
 * grammar checker, personal word file, panel hooks and alert answerer are static state: set-up or
 * a test installs them, and tear-down takes them out again before the window goes. Most tests draw
 * text areas first, step or mark next, and then read the results back by area index.
 */
#include "window/WindowFixture.h"

#include "TestTempPath.h"
#include "app/VLDSpellAccy.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDocumentDictionary.h"
#include "model/VLDHighlightRange.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"
#include "window/VLDIgnoreSpellWords.h"
#include "window/VLDSpellingHandler.h"

#include "platform/Alert.h"
#include "platform/AttributedString.h"
#include "platform/GrammarChecker.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/Sound.h"
#include "platform/SpellChecker.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using platform::kNotFound;
using platform::Range;
using platform::Ref;
using Sender = VLDSpellingHandler::Sender;

namespace {

// The spelling panel and accessory as the handler drives them, recording what it shows.
class FakePanel : public SpellingPanelHooks {
public:
    bool grammar = false;
    bool visible = true;
    std::vector<std::u16string> shown;
    // Starts with a text no test word uses, so that being set to the empty string can be told from
    // not being set at all.
    std::u16string wordField = u"unchanged";
    std::int64_t counters[3] = {};

    bool checkGrammar() const override { return grammar; }
    bool showingSpellingPanel() const override { return true; }
    bool spellingPanelVisible() const override { return visible; }
    void orderFrontSpellingPanel() override {}
    void closeSpellingPanel() override {}
    // Empty words are left out, so the list holds findings only. Misspellings and grammar details
    // go into the same list, which lets a test check the order in which they came.
    void updateSpellingPanelWithMisspelledWord(const std::u16string& word) override {
        if (!word.empty())
            shown.push_back(word);
    }
    void updateSpellingPanelWithGrammarString(const std::u16string& sentence,
                                              const std::u16string& detail) override {
        shown.push_back(sentence + u" / " + detail);
    }
    void setWordFieldStringValue(const std::u16string& word) override { wordField = word; }
    void setSpellingCounters(std::int64_t issues, std::int64_t checked, std::int64_t total) override {
        counters[0] = issues;
        counters[1] = checked;
        counters[2] = total;
    }
};

// Sentences end at '.' or '!'; one ending in '!' has a problem at each of its first three words, given
// in the whole text.
class ExclaimingGrammar : public platform::GrammarChecker {
public:
    // For "the cqt sat! a" from 0 the '!' is at 11, so the details are {0,3}, {4,3} and {8,3} and
    // the result is {0,12}. From 12 no sentence end is left and the result is not found.
    Range checkGrammarOfString(std::u16string_view text, std::size_t start,
                               std::vector<Range>* details) const override {
        for (std::size_t from = start; from < text.size();) {
            std::size_t end = text.find_first_of(u".!", from);
            // A tail without a sentence end is not a sentence, so it can't have a problem.
            if (end == std::u16string_view::npos)
                return {kNotFound, 0};
            if (text[end] == u'!') {
                std::size_t at = from;
                for (int word = 0; word < 3 && at < end; ++word) {
                    while (at < end && text[at] == u' ')
                        ++at;
                    // The clamp keeps the last word inside its sentence: for "sat! a" the next
                    // space lies after the '!', and find gives npos when no space follows.
                    const std::size_t stop = std::min(text.find(u' ', at), end);
                    details->push_back({at, stop - at});
                    at = stop;
                }
                // The range takes in the closing '!', so a caller that goes on from its end starts
                // in the next sentence.
                return {from, end + 1 - from};
            }
            // A sentence ending in '.' is passed over. The space after it belongs to the next one
            // and is skipped when words are looked for.
            from = end + 1;
        }
        return {kNotFound, 0};
    }
};

struct Shown {
    std::string message;
    std::string informative;
};

// Replaces what the handler would share with the user's session: dictionary, learned words, panel
// and alerts. The members below are filled by the callbacks that set-up installs, so a test reads
// them after each action.
class VLDSpellingTest : public WindowFixture {
protected:
    VLDDocumentView& view() { return *controller->documentView(); }
    void SetUp() override {
        WindowFixture::SetUp();
        const std::string fixtures = VELONMAR_FIXTURES_DIR "/spelling/";
        platform::SpellChecker::setSharedSpellChecker(
            platform::SpellChecker::withDictionary(fixtures + "tiny.aff", fixtures + "tiny.dic"));
        // A fatal failure here skips the test body, while tear-down still runs and undoes what was
        // installed.
        ASSERT_NE(platform::SpellChecker::sharedSpellChecker(), nullptr);
        wordsFile = uniqueTempPath("learned-words.txt");
        // Points learning at a temporary file, so a test that learns a word writes there and not
        // to the user's own list.
        platform::SpellChecker::setPersonalWordsPath(wordsFile);
        installSpellingPanelHooks(&panel);
        answerAlertsWith([this](const platform::Alert& alert) {
            // Recorded before the hook runs and before an answer is picked, so the hook already
            // finds the alert in the list.
            alerts.push_back({alert.messageText(), alert.informativeText()});
            if (onAlert)
                onAlert();
            // With no answer queued the first button is taken. A test therefore queues answers
            // only where another button matters or where it wants to show the choice.
            if (answers.empty())
                return platform::kAlertFirstButtonReturn;
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }
    // The alert answerer captures this object and the hooks point into it, so both must be taken
    // out before it is destroyed.
    void TearDown() override {
        answerAlertsWith(nullptr);
        installSpellingPanelHooks(nullptr);
        platform::GrammarChecker::setSharedGrammarChecker(nullptr);
        platform::SpellChecker::resetSharedSpellChecker();
        platform::SpellChecker::setPersonalWordsPath(std::nullopt);
        // Most tests learn nothing and leave no file; remove just returns false then.
        std::filesystem::remove(wordsFile);
        areas.clear();
        WindowFixture::TearDown();
    }

    VLDSpellingHandler& handler() { return *controller->spellingHandler(); }
    // Areas are kept in the order given, so an index in textOf and marks is the position in this
    // list.
    void drawing(std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            Ref<VLDTextArea> area = VLDTextArea::textAreaWithString(text, 300);
            document->addGraphic(area);
            areas.push_back(area);
        }
    }
    std::u16string textOf(std::size_t index) { return areas[index]->textTarget().value_or(u""); }
    // The highlights of a text area: its ranges and their types.
    std::vector<std::pair<Range, std::int32_t>> marks(std::size_t index) {
        // The cast is unchecked and relies on the highlight list holding nothing but
        // VLDHighlightRange objects.
        std::vector<std::pair<Range, std::int32_t>> all;
        const Ref<VLDRangeArray> list = areas[index]->highlightRanges();
        for (const Ref<VLDRange>& range : list->rangeArray())
            all.emplace_back(range->range(), static_cast<const VLDHighlightRange&>(*range).highlightType());
        return all;
    }
    // Checks as the panel's Find Next does. The sender matters: the menu commands go through
    // methods of their own.
    void findNext() { handler().checkSpelling(Sender::spellChecker); }

    FakePanel panel;
    std::vector<Shown> alerts;
    std::vector<int> answers;
    // Runs while an alert is up, before its answer is returned, so a test can change the drawing
    // at that moment.
    std::function<void()> onAlert;
    std::vector<Ref<VLDTextArea>> areas;
    std::string wordsFile;
};

constexpr std::int32_t kSpelling = VLDHighlightRange::kSpellingHighlightType;
constexpr std::int32_t kGrammar = VLDHighlightRange::kGrammarHighlightType;

// Correcting a word to itself changes nothing and raises an alert. Its Repeat Check button looks
// at the same word again, so "cqt" is shown twice and the range stays {4,3}.
TEST_F(VLDSpellingTest, CorrectingWithTheSameSpellingAlertsAndRepeatCheckFindsTheWordAgain) {
    drawing({"the cqt sat"});
    findNext();
    ASSERT_EQ(handler().misspelledWordRange(), (Range{4, 3}));
    answers = {platform::kAlertFirstButtonReturn}; // Repeat Check
    handler().changeSpelling(u"cqt");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "Alert: Correcting With Same Spelling");
    // The word stands between dashes in the alert text, so the search can't be met by other
    // wording.
    EXPECT_NE(alerts[0].informative.find("---cqt---"), std::string::npos);
    EXPECT_EQ(textOf(0), u"the cqt sat");
    EXPECT_EQ(handler().misspelledWordRange(), (Range{4, 3}));
    EXPECT_EQ(panel.shown, (std::vector<std::u16string>{u"cqt", u"cqt"}));

    // A real correction replaces the word with undo and the walk goes on after it.
    handler().changeSpelling(u"cat");
    EXPECT_EQ(textOf(0), u"the cat sat");
    EXPECT_EQ(document->undoManager()->undoActionName(), "Change Spelling");
    EXPECT_TRUE(marks(0).empty());
}

// The misspelling comes first, then the sentence's three details in turn, one for each Find Next.
// "cqt" is shown twice: once as a misspelling and once as the second grammar detail.
TEST_F(VLDSpellingTest, GrammarDetailsShowOneAtATimeAfterAMisspellingInTheSentence) {
    platform::GrammarChecker::setSharedGrammarChecker(platform::make<ExclaimingGrammar>());
    panel.grammar = true;
    drawing({"the cqt sat! a"});
    findNext();
    EXPECT_EQ(panel.shown, (std::vector<std::u16string>{u"cqt"}));
    for (int step = 0; step < 3; ++step)
        findNext();
    EXPECT_EQ(panel.shown, (std::vector<std::u16string>{u"cqt", u"the cqt sat! / the", u"the cqt sat! / cqt",
                                                        u"the cqt sat! / sat"}));
    EXPECT_TRUE(alerts.empty());
    // One for the misspelling and one for the sentence: its three details share a single issue.
    EXPECT_EQ(handler().issuesFound(), 2);
    // What is left is " a", which has no sentence end and no misspelling, so this step ends the
    // walk.
    findNext();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].informative, "Spell Check Complete");
    EXPECT_FALSE(handler().walking());
}

TEST_F(VLDSpellingTest, CheckAgainIsSilentWhenNothingIsFoundAgainAndEndsWithTheAlertOtherwise) {
    drawing({"the cat"});
    answers = {platform::kAlertSecondButtonReturn}; // Check Again
    // Check Again walks once more. A second alert would have been recorded too, so the count of
    // one shows that the repeat ended silently.
    handler().spellingDocumentAction();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].informative, VLDSpellingHandler::kNothingFoundText);
    EXPECT_FALSE(handler().walking());

    // This time the text gains a misspelling while the alert is up.
    alerts.clear();
    answers = {platform::kAlertSecondButtonReturn};
    // Turns "the cat" into "the cat zzq" after the first pass found nothing and before Check Again
    // is returned, so only the repeated pass can meet the new word.
    onAlert = [this] {
        areas[0]->replaceWithString(u"cat zzq", VLDRange(Range{4, 3}));
        onAlert = nullptr;
    };
    handler().spellingDocumentAction();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(handler().walking());
    EXPECT_EQ(panel.shown.back(), u"zzq");
    // Once the repeat has found something, the walk ends with the completion text instead of the
    // nothing-found text.
    findNext();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].informative, VLDSpellingHandler::kCompleteText);
}

// With an empty drawing the selection command reports that nothing was found, while the document
// command reports completion.
TEST_F(VLDSpellingTest, EachWalkEndsWithItsOwnCompletionText) {
    // Nothing to check: the walk ends at once with the command's own text.
    handler().spellingSelectionAction();
    handler().spellingDocumentAction();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].informative, VLDSpellingHandler::kNothingFoundText);
    EXPECT_EQ(alerts[1].informative, VLDSpellingHandler::kCompleteText);
    // The panel's Find Next beeps.
    const int beeps = platform::Sound::beepCount();
    findNext();
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1);
}

// Two rectangles are selected and neither has text. The check falls back to the whole drawing
// instead of ending at once, and only the two text areas are gathered.
TEST_F(VLDSpellingTest, FindNextOverASelectionWithoutTextWalksTheWholeDrawing) {
    drawing({"zzq a", "the cat"});
    for (const double x : {300.0, 400.0}) {
        Ref<VLDRectangle> box = platform::make<VLDRectangle>();
        box->bezCreateWithRect(platform::makeRect(x, 20, 30, 40));
        document->addGraphic(box);
        view().selectGraphic(box);
    }
    findNext();
    EXPECT_TRUE(handler().checkingAllInDocument());
    EXPECT_EQ(handler().graphicsWithText().size(), 2u);
    EXPECT_EQ(panel.shown, (std::vector<std::u16string>{u"zzq"}));
    EXPECT_EQ(marks(0), (std::vector<std::pair<Range, std::int32_t>>{{{0, 3}, kSpelling}}));
}

// The three texts have 6, 7 and 1 words, 14 together. Grammar is first off and then on over the
// same areas, so words counted again or marks left behind would show in the second pass.
TEST_F(VLDSpellingTest, WordsAreCountedOnceAndMarkAllLeavesOneHighlightPerIssue) {
    platform::GrammarChecker::setSharedGrammarChecker(platform::make<ExclaimingGrammar>());
    for (const bool grammar : {false, true}) {
        SCOPED_TRACE(grammar);
        panel.grammar = grammar;
        // The areas outlive the pass, so the marks of the first pass have to go before the second
        // is compared.
        controller->clearHighlights();
        // Drawn in the first pass only; drawing them again would double the total to 28.
        if (areas.empty())
            drawing({"the zzq sat on a qqm", "big red dog ran! it is here", "xxv"});
        // Step by step: every check adds its words once.
        handler().setCheckingAllInDocument(true);
        handler().syncSpellingStrings();
        EXPECT_EQ(handler().wordsTotal(), 14);
        while (handler().walking())
            handler().runSpellingCheckAdvance(true);
        EXPECT_EQ(handler().wordsChecked(), 14);
        // Mark all: one spelling mark per misspelt word, one grammar mark per detail.
        handler().checkSpellingDocumentAction();
        EXPECT_EQ(marks(0),
                  (std::vector<std::pair<Range, std::int32_t>>{{{4, 3}, kSpelling}, {{17, 3}, kSpelling}}));
        EXPECT_EQ(marks(2), (std::vector<std::pair<Range, std::int32_t>>{{{0, 3}, kSpelling}}));
        // Only "big red dog ran!" ends in '!', and the checker reports its first three words, so
        // "ran" stays unmarked.
        if (grammar)
            EXPECT_EQ(marks(1), (std::vector<std::pair<Range, std::int32_t>>{
                                    {{0, 3}, kGrammar}, {{4, 3}, kGrammar}, {{8, 3}, kGrammar}}));
        else
            EXPECT_TRUE(marks(1).empty());
        // Three misspellings, and with grammar on one more for the sentence, although it leaves
        // three marks.
        EXPECT_EQ(handler().issuesFound(), grammar ? 4 : 3);
        EXPECT_EQ(handler().wordsChecked(), 14);
        EXPECT_EQ(panel.counters[0], handler().issuesFound());
        EXPECT_EQ(panel.counters[2], 14);
        // Marking alone leaves the drawing as saved.
        EXPECT_FALSE(document->isDocumentEdited());
    }
}

// A second "zzq" is still to come when editing starts. Ending the edit drops the walk even though
// the text was not changed, and it zeroes the count and empties the panel's word field.
TEST_F(VLDSpellingTest, EndingInPlaceEditingResetsTheWalk) {
    drawing({"zzq zzq"});
    findNext();
    ASSERT_TRUE(handler().walking());
    view().startEditingGraphic(*areas[0], nullptr);
    view().endEditing();
    EXPECT_FALSE(handler().walking());
    EXPECT_EQ(handler().issuesFound(), 0);
    EXPECT_EQ(panel.wordField, u"");
}

TEST_F(VLDSpellingTest, IgnoredWordsRoundTripThroughASavedDrawing) {
    drawing({"zzq qqm"});
    handler().setIgnoredSpellingWords({u"zzq", u"abc"});
    findNext();
    EXPECT_EQ(panel.shown, (std::vector<std::u16string>{u"qqm"}));
    handler().ignoreSpelling(u"qqm");
    // Words set as a list come out sorted, while one ignored during the walk is added at the end:
    // "qqm" follows "zzq" here. After the reload the list is sorted throughout.
    EXPECT_EQ(handler().ignoredSpellingWords(), (std::vector<std::u16string>{u"abc", u"zzq", u"qqm"}));

    // The round trip goes through the property list in memory, without a file.
    const platform::PlistValue saved =
        documentDictionaryForDocument(*document, false, DocumentSaveSettings{});
    Ref<VLDDocument> reopened = platform::make<VLDDocument>();
    loadPrimaryProperties(*reopened, saved);
    reopened->makeWindowControllers();
    // Making the window controllers above is what puts the reopened drawing's controller here, so
    // the order matters.
    VLDSpellingHandler& other = *services.lastController->spellingHandler();
    EXPECT_EQ(other.ignoredSpellingWords(), (std::vector<std::u16string>{u"abc", u"qqm", u"zzq"}));
    // Each drawing keeps its own list.
    EXPECT_NE(other.spellTag(), handler().spellTag());
    other.setIgnoredSpellingWords({});
    EXPECT_EQ(handler().ignoredSpellingWords().size(), 3u);
}

// The number and the 500-character word are dropped without using up a place, so "%s%n" comes
// second. It is kept as plain text. The 20000 further words run into the limit.
TEST_F(VLDSpellingTest, IgnoredWordsFromADrawingAreBoundedStrings) {
    platform::PlistValue dictionary = platform::PlistValue::dictionary();
    platform::PlistArray words{platform::PlistValue::string("good"), platform::PlistValue::integer(7),
                               platform::PlistValue::string(std::string(500, 'x')),
                               platform::PlistValue::string("%s%n")};
    for (int i = 0; i < 20000; ++i)
        words.push_back(platform::PlistValue::string("w" + std::to_string(i)));
    dictionary.set("VLDIgnoredSpellingWords", platform::PlistValue::array(std::move(words)));
    Ref<VLDDocument> read = platform::make<VLDDocument>();
    loadPrimaryProperties(*read, dictionary);
    const std::vector<std::u16string>& held = read->holdIgnoredSpellingWords();
    ASSERT_EQ(held.size(), VLDDocument::kMaxIgnoredSpellingWords);
    EXPECT_EQ(held[0], u"good");
    EXPECT_EQ(held[1], u"%s%n");
}

// Learning writes the file at once, readable and writable by its owner only. Loading gives no
// message when it succeeds, and otherwise a message that says the file was skipped.
TEST_F(VLDSpellingTest, ThePersonalWordFileIsTheUsersAloneAndABrokenOneIsSkipped) {
    platform::SpellChecker::learnWord(u"zzq");
    EXPECT_TRUE(platform::SpellChecker::sharedSpellChecker()->isWordSpelledCorrectly(u"zzq"));
    struct stat status {};
    ASSERT_EQ(::stat(wordsFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_FALSE(platform::SpellChecker::loadPersonalWords());
    EXPECT_TRUE(platform::SpellChecker::hasLearnedWord(u"zzq"));

    struct Case {
        const char* name;
        std::string bytes;
        mode_t mode;
    };
    // The first case has valid content and fails on its mode alone; the other three have the right
    // mode and fail on their content.
    const Case cases[] = {
        {"writable by others", "zzq\n", 0666},
        {"not UTF-8", "zz\xff\n", 0600},
        {"a line with a space", "zz q\n", 0600},
        {"a line too long", std::string(200, 'z') + "\n", 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(wordsFile);
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the mode is set and the load runs. The mode is set separately because the umask
        // limits what creating a file grants.
        std::ofstream(wordsFile, std::ios::binary) << c.bytes;
        ::chmod(wordsFile.c_str(), c.mode);
        const std::optional<std::string> message = platform::SpellChecker::loadPersonalWords();
        ASSERT_TRUE(message);
        EXPECT_NE(message->find("skipped"), std::string::npos);
        // "zzq" was learned before the loop, so a refused file also leaves the earlier words
        // forgotten.
        EXPECT_FALSE(platform::SpellChecker::hasLearnedWord(u"zzq"));
    }
}

TEST_F(VLDSpellingTest, AccessoryCountersUnlearnAndMark) {
    EXPECT_EQ(VLDSpellAccy::counterText(-1), "----");
    EXPECT_EQ(VLDSpellAccy::counterText(0), "0");
    EXPECT_EQ(VLDSpellAccy::counterText(12), "12");

    VLDSpellAccy accessory([this] { return static_cast<VLDDocumentWindowController*>(controller); });
    platform::SpellChecker::learnWord(u"zzq");
    // The word is put into the alert text, and "%s" has to come out as typed.
    accessory.wordForUnlearn = u"abc%s";
    accessory.unlearnWord();
    // A word that wasn't learned stays in the field; one that was unlearned is cleared from it.
    EXPECT_EQ(accessory.wordForUnlearn, u"abc%s");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, "Learned Word Removed");
    EXPECT_EQ(alerts[0].informative, "The word : abc%s : is not a learned word, no action taken.");
    accessory.wordForUnlearn = u"zzq";
    accessory.unlearnWord();
    EXPECT_EQ(accessory.wordForUnlearn, u"");
    EXPECT_EQ(alerts[1].informative, "The word: zzq : has been unlearned.");
    EXPECT_FALSE(platform::SpellChecker::hasLearnedWord(u"zzq"));

    // Mark without a selection checks the drawing; with one, the selection only.
    drawing({"zzq", "qqm"});
    accessory.markSpellingAction();
    EXPECT_EQ(marks(0).size(), 1u);
    EXPECT_EQ(marks(1).size(), 1u);
    // Without this the first area would keep its old mark, and its empty list below would prove
    // nothing.
    controller->clearHighlights();
    view().selectGraphic(areas[1]);
    accessory.markSpellingAction();
    EXPECT_TRUE(marks(0).empty());
    EXPECT_EQ(marks(1).size(), 1u);
    accessory.clearSpellingMarksAction();
    EXPECT_TRUE(marks(1).empty());
    EXPECT_EQ(accessory.counter(VLDSpellAccy::issuesFoundCounter), "0");
}

TEST_F(VLDSpellingTest, IgnoredWordsSheetEditsTheHandlersList) {
    VLDIgnoreSpellWords& sheet = *controller->ignoreSpellWords();
    handler().setIgnoredSpellingWords({u"pear", u"apple"});
    sheet.runIgnoreSpellWordSheet();
    EXPECT_EQ(sheet.ignoredWordsText(), u"apple\npear\n");
    EXPECT_TRUE(sheet.clearSelectionEnabled());

    struct Edit {
        const char16_t* typed;
        const char16_t* listed;
    };
    // The edits run in order on one sheet, and each replaces the whole text. That is why "banana"
    // is gone after the second, and why undoing the fourth brings back "apple", the result of the
    // third.
    const Edit edits[] = {
        {u"apple\npear\nbanana", u"apple\nbanana\npear\n"}, // typing re-sorts at once
        {u"apple\nban ana\npear\n", u"apple\npear\n"},      // a space inside a word drops the line
        {u"apple\npe\u0301ar\n", u"apple\n"},               // so does a combining mark
        {u" \n", u"apple\n"},                               // nothing acceptable: undone
        {u"", u""},                                         // the list can be emptied
    };
    for (const Edit& edit : edits) {
        sheet.textDidChange(edit.typed);
        EXPECT_EQ(sheet.ignoredWordsText(), edit.listed) << platform::utf8FromUtf16(edit.typed);
    }
    EXPECT_FALSE(sheet.clearAllEnabled());

    EXPECT_TRUE(sheet.addWordTextFieldAction(u"kiwi"));
    // A repeated word is accepted and listed twice.
    EXPECT_TRUE(sheet.addWordTextFieldAction(u"kiwi"));
    EXPECT_TRUE(sheet.addWordTextFieldAction(u"fig"));
    const int beeps = platform::Sound::beepCount();
    EXPECT_FALSE(sheet.addWordTextFieldAction(u"two words"));
    EXPECT_FALSE(sheet.addWordTextFieldAction(u""));
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 2);
    EXPECT_EQ(sheet.ignoredWordsText(), u"fig\nkiwi\nkiwi\n");

    // One copy goes for each selected line: of fig, kiwi, kiwi one kiwi is left.
    sheet.clearSelectionIgnoreWordsAction(u"kiwi\nfig\n");
    EXPECT_EQ(sheet.ignoredWordsText(), u"kiwi\n");
    // An empty selection only adds a beep, the third after the two refused words.
    sheet.clearSelectionIgnoreWordsAction(u"");
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 3);
    sheet.clearAllIgnoreWordsAction();
    EXPECT_EQ(sheet.ignoredWordsText(), u"");
}

} // namespace
