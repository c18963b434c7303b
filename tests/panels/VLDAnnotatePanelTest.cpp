/*
 * Tests the annotation panel from the outside: a test selects paths, calls the panel's actions or
 * types into its text view, then reads the paths' annotations and the fake document's undo stack.
 * Panel state is read after a refresh, which the fixture's select performs. With nothing selected
 * the same actions work on the shared default annotation, which the fixture therefore saves and
 * restores. The last two tests also show the panel in a model window, because text commands and
 * spelling depend on what it displays.
 */
#include "panels/VLDAnnotatePanel.h"
#include "PaletteWindowFake.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDAnnotateSpelling.h"

#include "PanelFakes.h"
#include "PanelFrameworkFixtures.h"
#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDNumberStrings.h"
#include "tools/VLDToolPalettes.h"

#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/RichText.h"
#include "platform/Sound.h"
#include "platform/SpellChecker.h"
#include "platform/TextStorage.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using platform::Ref;

namespace {

using AnnotatePanel = FakeSelectionPanel<VLDAnnotatePanel>;

// Text, show state and format come from the arguments; shift, spacing, width and the rest stay at
// the default annotation's values.
Ref<VLDAnnotation> annotationWith(const std::string& text, std::int32_t show, std::int32_t format = 0) {
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(platform::make<platform::AttributedString>(std::string_view(text)));
    annotation->setAnnotationShow(show);
    annotation->setAnnotationFormat(format);
    return annotation;
}

// The path must already have an annotation: the pointer is dereferenced and cast without a check.
VLDAnnotation& annotationOf(const VLDBezier& path) {
    return static_cast<VLDAnnotation&>(*path.annotation());
}

std::string textOf(const VLDBezier& path) {
    return annotationOf(path).annotateText()->utf8String();
}

// The shared default annotation and the stored user default both outlive a test, so each is put
// back around every one. Without that, a default changed with nothing selected would reach the
// tests that follow.
class VLDAnnotatePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        kept = VLDAnnotation::initDefaultDefault();
        // The target comes first and the source second: here the shared default is saved into
        // kept, and TearDown passes them the other way round.
        copyAnnotationSettings(*kept, *sharedDefaultAnnotation());
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(VLDAnnotatePanel::kUserDefaultKey);
    }
    void TearDown() override {
        copyAnnotationSettings(*sharedDefaultAnnotation(), *kept);
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(VLDAnnotatePanel::kUserDefaultKey);
    }

    // Setting the annotation is expected to register no undo step, since a test below counts zero
    // steps right after it.
    Ref<VLDBezier> pathWith(const Ref<VLDAnnotation>& annotation) {
        const Ref<VLDBezier> path = squareIn(doc);
        path->setAnnotation(annotation);
        return path;
    }
    // Replaces the whole selection and refreshes the panel, so the state read next belongs to
    // these graphics. An empty list stands for nothing selected.
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }

    FakeDocument doc;
    Ref<AnnotatePanel> panel = platform::make<AnnotatePanel>();
    Ref<VLDAnnotation> kept;
};

TEST_F(VLDAnnotatePanelTest, TheFormatDecidesWhichControlsAreEnabled) {
    struct Case {
        std::int32_t format;
        bool angle, width, slide, spacing;
    };
    // Box is the one format with an angle. Width and slide go with box and along, spacing with the
    // other four.
    const Case cases[] = {
        {VLDAnnotation::kFormatBox, true, true, true, false},
        {VLDAnnotation::kFormatAlong, false, true, true, false},
        {VLDAnnotation::kFormatContour, false, false, false, true},
        {VLDAnnotation::kFormatReverse, false, false, false, true},
        {VLDAnnotation::kFormatFlipped, false, false, false, true},
        {VLDAnnotation::kFormatMirror, false, false, false, true},
    };
    // Each round selects a fresh path, so nothing carries over from the format before. Position,
    // shift and text must stay enabled in all six.
    for (const Case& c : cases) {
        select({pathWith(annotationWith("abc", VLDAnnotation::kShowShow, c.format))});
        const VLDAnnotatePanelState& state = panel->panelState();
        EXPECT_EQ(state.angle.enabled, c.angle) << c.format;
        EXPECT_EQ(state.width.enabled, c.width) << c.format;
        EXPECT_EQ(state.slide.enabled, c.slide) << c.format;
        EXPECT_EQ(state.spacing.enabled, c.spacing) << c.format;
        EXPECT_TRUE(state.position.enabled && state.shift.enabled && state.textEnabled) << c.format;
        EXPECT_EQ(state.format, c.format);
    }
}

TEST_F(VLDAnnotatePanelTest, ShadowOnlyShowsAsShowWhileTheShadowIsOffAndTheAnnotationStaysAsItIs) {
    // The default annotation's shadow is off here, so the panel has to show a state that differs
    // from the stored one.
    const Ref<VLDAnnotation> annotation = annotationWith("abc", VLDAnnotation::kShowShadowOnly);
    const Ref<VLDBezier> path = pathWith(annotation);
    select({path});
    EXPECT_EQ(panel->panelState().show, VLDAnnotation::kShowShow);
    EXPECT_FALSE(panel->panelState().shadowOnlyEnabled);
    EXPECT_EQ(annotation->annotationShow(), VLDAnnotation::kShowShadowOnly) << "a refresh changes no drawing";
    EXPECT_EQ(doc.undo->undoCount(), 0u);

    // Only the shadow changes; the stored show state is still shadow only. Selecting the path
    // again makes the panel work out its state anew, and now both agree.
    Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    annotation->setAnnotationShadow(VLDShadow::withShadow(*shadow));
    select({path});
    EXPECT_EQ(panel->panelState().show, VLDAnnotation::kShowShadowOnly);
    EXPECT_TRUE(panel->panelState().shadowOnlyEnabled);
}

TEST_F(VLDAnnotatePanelTest, TheFirstTypedCharacterShowsTheAnnotationAndTheLastDeletionHidesIt) {
    const Ref<VLDBezier> path = pathWith(annotationWith("", VLDAnnotation::kShowHide));
    select({path});
    VLDAnnoTextView& view = panel->annotateTextView();

    // One insertion has two effects, text from empty to "A" and show state from hide to show,
    // under a single action name.
    view.insertText("A");
    EXPECT_EQ(textOf(*path), "A");
    EXPECT_EQ(annotationOf(*path).annotationShow(), VLDAnnotation::kShowShow);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Annotation Text");
    EXPECT_EQ(view.string(), u"A") << "the typed text stays in the view";

    view.deleteBackward();
    EXPECT_EQ(textOf(*path), "");
    EXPECT_EQ(annotationOf(*path).annotationShow(), VLDAnnotation::kShowHide);

    // One undo has to bring back both the text and the show state, so deleting the last character
    // and hiding the annotation must share one step.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(textOf(*path), "A");
    EXPECT_EQ(annotationOf(*path).annotationShow(), VLDAnnotation::kShowShow);
}

TEST_F(VLDAnnotatePanelTest, AControlCharacterIsRefusedAndTheViewGetsTheAnnotationsTextBack) {
    const Ref<VLDBezier> path = pathWith(annotationWith("ab", VLDAnnotation::kShowShow));
    select({path});
    VLDAnnoTextView& view = panel->annotateTextView();
    // A caret after the "b" replaces nothing, so any change in the text could come only from the
    // separator itself.
    view.setSelectedRange(platform::makeRange(2, 0));
    // The beep count is shared by the whole process, so it starts from zero here.
    platform::Sound::resetBeepCount();
    view.insertParagraphSeparator();
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_EQ(textOf(*path), "ab");
    EXPECT_EQ(view.string(), u"ab");
}

TEST_F(VLDAnnotatePanelTest, TypedNumbersAreReadBoundedOrRefused) {
    const Ref<VLDBezier> path = pathWith(annotationWith("abc", VLDAnnotation::kShowShow));
    select({path});
    // A width below the minimum is raised to the minimum, not refused.
    panel->annotateWidthTextFieldAction(10);
    EXPECT_DOUBLE_EQ(annotationOf(*path).annotateWidth(), VLDAnnotatePanel::kMinWidth);
    // The percent sign is dropped and the number kept as it is: "50%" gives 50, not 0.5.
    panel->annotatePositionTextFieldAction(numericValueOfFieldText("50%"));
    EXPECT_DOUBLE_EQ(annotationOf(*path).annotatePosition(), 50);
    // The action expects the panel's display units, so the 7 is converted first and the annotation
    // must end up with 7 again.
    panel->annotateShiftTextFieldAction(panel->scaleToTargetUnits(7));
    EXPECT_NEAR(annotationOf(*path).annotateShift(), 7, 1e-9);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Annotation Shift");

    const std::size_t steps = doc.undo->undoCount();
    // Not-a-number and infinity are refused outright in all four fields, so the step count must
    // not move and the position stays at 50.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        panel->annotateWidthTextFieldAction(bad);
        panel->annotatePositionTextFieldAction(bad);
        panel->annotateAngleTextFieldAction(bad);
        panel->annotateSpacingTextFieldAction(bad);
    }
    EXPECT_EQ(doc.undo->undoCount(), steps) << "numbers that are none change nothing";
    EXPECT_DOUBLE_EQ(annotationOf(*path).annotatePosition(), 50);

    // 1e300 is huge but finite, so it is bounded where infinity was refused. Slide stops at the
    // typed length limit and position at its own limit with the sign kept.
    panel->annotateSlideTextFieldAction(1e300);
    EXPECT_DOUBLE_EQ(annotationOf(*path).annotateSlide(), VLDPanel::kTypedLengthLimit);
    panel->annotatePositionTextFieldAction(-1e300);
    EXPECT_DOUBLE_EQ(annotationOf(*path).annotatePosition(), -VLDAnnotatePanel::kPositionTypedLimit);
}

TEST_F(VLDAnnotatePanelTest, WithSeveralPathsASettingGoesOnlyWhereItMeansSomething) {
    const Ref<VLDBezier> shown = pathWith(annotationWith("shown", VLDAnnotation::kShowShow));
    const Ref<VLDBezier> hidden = pathWith(annotationWith("hidden", VLDAnnotation::kShowHide));
    const Ref<VLDBezier> empty = pathWith(annotationWith("", VLDAnnotation::kShowHide));
    // The three paths cover the cases that matter: text that shows, text that is hidden, and no
    // text at all.
    select({shown, hidden, empty});

    // The spacing of 3 goes to the showing path alone; the hidden annotation keeps its 0.
    panel->annotateSpacingTextFieldAction(panel->scaleToTargetUnits(3));
    EXPECT_NEAR(annotationOf(*shown).annotateSpacing(), 3, 1e-9);
    EXPECT_DOUBLE_EQ(annotationOf(*hidden).annotateSpacing(), 0) << "not in use";
    EXPECT_EQ(textOf(*hidden), "hidden") << "each keeps its own text";

    // The popup's action takes an item title, not a number, so the title is looked up from the
    // show value first.
    const std::optional<std::string> show = VLDAnnotation::annotationShowName(VLDAnnotation::kShowShow, true);
    panel->showAnnotatePopupAction(*show);
    EXPECT_EQ(annotationOf(*hidden).annotationShow(), VLDAnnotation::kShowShow);
    EXPECT_EQ(annotationOf(*empty).annotationShow(), VLDAnnotation::kShowHide) << "nothing to show";
    EXPECT_EQ(doc.undo->undoActionName(), "Change Show Annotation");

    // Checks that the hidden path returns to hide, which it can only do if the popup's change was
    // registered with the document.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(annotationOf(*hidden).annotationShow(), VLDAnnotation::kShowHide);
}

TEST_F(VLDAnnotatePanelTest, WithNothingSelectedOnlyTheDefaultInMemoryChangesUntilACommandClick) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    select({});
    // Without a selection the shift of 12 lands in the shared default. No drawing changes, so
    // there is no undo step, and nothing is stored yet.
    panel->annotateShiftTextFieldAction(panel->scaleToTargetUnits(12));
    EXPECT_NEAR(sharedDefaultAnnotation()->annotateShift(), 12, 1e-9);
    EXPECT_EQ(doc.undo->undoCount(), 0u);
    EXPECT_TRUE(defaults.objectForKey(VLDAnnotatePanel::kUserDefaultKey).isNull());

    // A plain click leaves the user defaults empty; only the click with the permanent flag writes
    // the dictionary.
    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags(0));
    EXPECT_TRUE(defaults.objectForKey(VLDAnnotatePanel::kUserDefaultKey).isNull());
    panel->useCurrentForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    const platform::PlistValue stored = defaults.objectForKey(VLDAnnotatePanel::kUserDefaultKey);
    ASSERT_TRUE(stored.isDictionary());
    // Reading into a fresh annotation shows that the 12 really is in the stored dictionary and not
    // just in memory.
    const Ref<VLDAnnotation> read = VLDAnnotation::initDefaultDefault();
    read->loadPropertyListRepresentation(stored);
    EXPECT_NEAR(read->annotateShift(), 12, 1e-6);

    // The 30 exists in memory only. A plain click drops it for the stored 12; the click with the
    // flag also removes the stored value, which leaves the factory's 0.
    panel->annotateShiftTextFieldAction(panel->scaleToTargetUnits(30));
    panel->useDefaultForNewItemsButtonAction(platform::ModifierFlags(0));
    EXPECT_NEAR(sharedDefaultAnnotation()->annotateShift(), 12, 1e-6) << "the stored default comes back";
    panel->useDefaultForNewItemsButtonAction(VLDPanel::kPermanentDefaultFlag);
    EXPECT_DOUBLE_EQ(sharedDefaultAnnotation()->annotateShift(), 0) << "the factory's";
    EXPECT_TRUE(defaults.objectForKey(VLDAnnotatePanel::kUserDefaultKey).isNull());
}

TEST_F(VLDAnnotatePanelTest, AnAnnotationGivenToTheOtherKindKeepsWhatThatKindOwns) {
    // Form and units belong to dimensions alone, so they show whether a dimension's own settings
    // survive when a plain annotation is applied.
    const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
    dimension->setDimensionForm(VLDDimension::kFormFractions);
    dimension->setDimensionUnits(VLDDimension::kUnitsAbbreviate);
    const Ref<VLDBezier> measured = pathWith(dimension);
    select({measured});
    EXPECT_FALSE(panel->panelState().textEnabled) << "the annotation panel does not edit dimensions";
    EXPECT_EQ(panel->annotateTextView().string(), u"Target does not accept annotation.");

    const Ref<VLDAnnotation> plain = annotationWith("plain", VLDAnnotation::kShowShow);
    plain->setAnnotateShift(9);
    // The path takes the shift of 9 but must keep a VLDDimension with its form and units. The cast
    // below gives null if the annotation was simply swapped for the plain one.
    panel->applyAnnotateToBezier(plain, VLDAnnotatePanel::kChangeLevelRebuild, measured);
    const auto* kept = dynamic_cast<const VLDDimension*>(measured->annotation().get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->dimensionForm(), VLDDimension::kFormFractions);
    EXPECT_EQ(kept->dimensionUnits(), VLDDimension::kUnitsAbbreviate);
    EXPECT_DOUBLE_EQ(kept->annotateShift(), 9);

    // The opposite direction: a dimension applied to a path with a plain annotation must not turn
    // it into a dimension.
    const Ref<VLDBezier> labelled = pathWith(annotationWith("label", VLDAnnotation::kShowShow));
    panel->applyAnnotateToBezier(dimension, VLDAnnotatePanel::kChangeLevelRebuild, labelled);
    EXPECT_FALSE(annotationOf(*labelled).isDimensionAnnotation()) << "a plain path stays plain";

    // Undo runs newest first: the first call takes back the labelled path's change, the second the
    // measured path's, whose shift returns to 0.
    ASSERT_TRUE(doc.undo->undo());
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_DOUBLE_EQ(static_cast<VLDAnnotation&>(*measured->annotation()).annotateShift(), 0);
}

TEST_F(VLDAnnotatePanelTest, LightTextIsShownOnGrey) {
    struct Case {
        const char* name;
        Ref<const platform::Color> color;
        double background;
    };
    // Only white text needs the light grey behind it. Black text, and text without a colour
    // attribute, keep a background of white component 1.
    const Case cases[] = {
        {"white text", platform::Color::calibratedRGB(1, 1, 1),
         platform::Color::lightGray()->whiteComponent()},
        {"black text", platform::Color::calibratedRGB(0, 0, 0), 1},
        {"no colour", nullptr, 1},
    };
    for (const Case& c : cases) {
        platform::TextAttributes attributes;
        // A null colour leaves the attribute out altogether, so that case tests text with no
        // colour set.
        if (c.color)
            attributes.set(platform::kForegroundColorAttributeName, c.color);
        const Ref<VLDAnnotation> annotation = annotationWith("", VLDAnnotation::kShowShow);
        annotation->setAnnotateText(
            platform::make<platform::AttributedString>(std::string_view("abc"), attributes));
        select({pathWith(annotation)});
        EXPECT_NEAR(panel->annotateTextView().backgroundColor()->whiteComponent(), c.background, 1e-6)
            << c.name;
    }
}

TEST_F(VLDAnnotatePanelTest, DroppedRichTextGoesThroughTheReader) {
    const Ref<VLDBezier> path = pathWith(annotationWith("", VLDAnnotation::kShowHide));
    select({path});
    VLDAnnoTextView& view = panel->annotateTextView();
    // In RTF the space that ends a control word is not text, so the group after \b yields "there"
    // and the space before the brace is the one kept: "Hi there". The drop also shows the hidden
    // annotation.
    EXPECT_TRUE(view.readDroppedRichText(R"({\rtf1\ansi{\fonttbl\f0 Helvetica;}\f0\fs24 Hi {\b there}})"));
    EXPECT_EQ(textOf(*path), "Hi there");
    EXPECT_EQ(annotationOf(*path).annotationShow(), VLDAnnotation::kShowShow);

    platform::Sound::resetBeepCount();
    // Input that is not RTF returns false with one beep, and the text from the drop before it
    // stays.
    EXPECT_FALSE(view.readDroppedRichText("not rich text"));
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_EQ(textOf(*path), "Hi there");
}

} // namespace

// Text commands act on the characters selected in the panel while it shows that very annotation;
// otherwise on the whole text.
TEST_F(VLDAnnotatePanelTest, TextCommandsActOnThePanelsSelectionOfTheAnnotationItShows) {
    // One condition changes per case: shown is whether the panel's window is up, otherLead whether
    // the panel shows a different path from the one asked.
    struct Case {
        const char* name;
        bool shown;
        platform::Range selection;
        bool otherLead;
        platform::Range expected;
    };
    VLDToolPalettes palettes;
    // showWindow needs a window to show, so the factory supplies a model one for the length of
    // this test.
    PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
        return std::make_unique<FrameworkWindow>(platform::makeRect(0, 0, 300, 300));
    };
    // "hello world" has 11 characters, and range (6, 5) is "world".
    const platform::Range whole = platform::makeRange(0, 11);
    const Case cases[] = {
        {"selection shown", true, platform::makeRange(6, 5), false, platform::makeRange(6, 5)},
        {"panel hidden", false, platform::makeRange(6, 5), false, whole},
        {"empty selection", true, platform::makeRange(3, 0), false, whole},
        {"another path leads", true, platform::makeRange(6, 5), true, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<AnnotatePanel> shownPanel = platform::make<AnnotatePanel>();
        const Ref<VLDBezier> path = pathWith(annotationWith("hello world", VLDAnnotation::kShowShow));
        const Ref<VLDBezier> other = pathWith(annotationWith("hello world", VLDAnnotation::kShowShow));
        // Both paths carry the same text, so when the other one is selected only the annotation's
        // identity can tell them apart.
        shownPanel->selection = {c.otherLead ? other : path};
        shownPanel->syncPanel();
        if (c.shown)
            shownPanel->showWindow(nullptr);
        ASSERT_EQ(shownPanel->windowShows(), c.shown);
        shownPanel->syncPanel();
        // Set after the last refresh, so that no later refresh can touch the selection being
        // tested.
        shownPanel->annotateTextView().setSelectedRange(c.selection);
        // The range is asked of the path's annotation, not of the panel; in the "another path
        // leads" case that annotation is not the one on display.
        const platform::Range range = annotationOf(*path).analyzeRange();
        EXPECT_EQ(range.location, c.expected.location);
        EXPECT_EQ(range.length, c.expected.length);
    }
    PaletteWindowFake::on(palettes).maker = nullptr;
    // A hidden annotation has no range to work on, even though its text has 11 characters.
    const Ref<VLDBezier> hidden = pathWith(annotationWith("hello world", VLDAnnotation::kShowHide));
    EXPECT_EQ(annotationOf(*hidden).analyzeRange().location, platform::kNotFound);
}

TEST_F(VLDAnnotatePanelTest, TheSpellingPanelsCommandsReachTheTextTypedInThePanel) {
    // A fresh checker, so words ignored earlier in the process can't hide the misspellings here.
    platform::SpellChecker::resetSharedSpellChecker();
    ASSERT_NE(platform::SpellChecker::sharedSpellChecker(), nullptr) << "an English dictionary is installed";
    VLDToolPalettes palettes;
    PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
        return std::make_unique<FrameworkWindow>(platform::makeRect(0, 0, 300, 300));
    };
    const Ref<AnnotatePanel> shown = platform::make<AnnotatePanel>();
    const Ref<VLDBezier> path = pathWith(annotationWith("teh cat wrod", VLDAnnotation::kShowShow));
    shown->selection = {path};
    shown->showWindow(nullptr);
    shown->syncPanel();
    // Ignored words are kept per document tag, so a tag of its own confines "wrod" to this test.
    const std::int64_t tag = platform::SpellChecker::uniqueSpellDocumentTag();
    VLDAnnotateSpelling spelling(*shown, [tag] { return tag; });
    VLDAnnoTextView& view = shown->annotateTextView();
    // The search starts from the selection, so the caret goes to the start to find "teh" first.
    view.setSelectedRange(platform::makeRange(0, 0));

    spelling.checkSpelling();
    EXPECT_EQ(view.selectedRange(), platform::makeRange(0, 3)) << "Find Next selects the misspelt word";
    // Replaces the word the search has just selected, (0, 3).
    spelling.changeSpelling(u"the");
    EXPECT_EQ(textOf(*path), "the cat wrod") << "Change reaches the path";
    EXPECT_EQ(doc.undo->undoActionName(), "Change Spelling");

    // In "the cat wrod" the next unknown word starts after "the ", 4 characters, and "cat ", 4
    // more: range (8, 4).
    spelling.checkSpelling();
    EXPECT_EQ(view.selectedRange(), platform::makeRange(8, 4));
    spelling.ignoreSpelling(u"wrod");
    view.setSelectedRange(platform::makeRange(0, 0));
    // With "wrod" ignored the search from the start finds nothing: it beeps once and leaves the
    // caret where it was. The count is compared with its value just before, so earlier beeps don't
    // matter.
    const int beeps = platform::Sound::beepCount();
    spelling.checkSpelling();
    EXPECT_EQ(platform::Sound::beepCount(), beeps + 1) << "an ignored word is no longer found";
    EXPECT_EQ(view.selectedRange(), platform::makeRange(0, 0));

    // At a caret, Change takes the word around it; the same spelling changes nothing.
    view.setSelectedRange(platform::makeRange(10, 0));
    // The caret at 10 lies inside "wrod", which covers 8 to 12, so the whole word is replaced.
    spelling.changeSpelling(u"word");
    EXPECT_EQ(textOf(*path), "the cat word");
    spelling.changeSpelling(u"word");
    // The repeated change must add no step: had it done so, this undo would leave "word" in place
    // instead of bringing back "wrod".
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(textOf(*path), "the cat wrod") << "each change is one step";
    // Ends the tag's spelling document, and the words ignored under it go with it.
    platform::SpellChecker::closeSpellDocumentWithTag(tag);
    PaletteWindowFake::on(palettes).maker = nullptr;
}
