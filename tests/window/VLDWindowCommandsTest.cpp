// The window's text colour command and its warning about fonts a PDF conversion did not find.

#include "window/VLDDocumentWindowController.h"

#include "WindowFixture.h"
#include "annotations/VLDAnnotation.h"
#include "canvas/VLDDocumentView.h"
#include "model/VLDGroup.h"
#include "model/VLDHighlightRange.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"
#include "window/WindowFindHooks.h"

#include "platform/Alert.h"
#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/TextAttributes.h"

using platform::Ref;

namespace {

// Looks at the first character only, which is enough because the command colours whole texts.
// Missing or empty text gives null, as there is no index 0 to read.
Ref<const platform::Color> colorOf(const Ref<const platform::AttributedString>& text) {
    if (!text || text->length() == 0)
        return nullptr;
    return text->attributesAtIndex(0).color(platform::kForegroundColorAttributeName);
}

// A null colour counts as not red, so a text that has no colour attribute yet passes the checks
// for "unchanged".
bool isRed(const Ref<const platform::Color>& color) {
    return color && color->isEqual(*platform::Color::calibratedRGB(1, 0, 0));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class VLDWindowCommandsTest : public WindowFixture {};

} // namespace

TEST_F(VLDWindowCommandsTest, TextColourReachesTextsGroupsAndAnnotatedPathsOnly) {
    VLDDocumentView& view = *controller->documentView();
    const Ref<VLDTextArea> area = VLDTextArea::textAreaWithString("Label", 120);
    const Ref<VLDTextArea> member = VLDTextArea::textAreaWithString("Member", 120);
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGroupArray({member});
    const Ref<VLDRectangle> annotated = platform::make<VLDRectangle>();
    annotated->bezCreateWithRect(platform::makeRect(10, 10, 50, 50));
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(platform::make<platform::AttributedString>(std::string_view("Path")));
    annotated->setAnnotation(annotation);
    const Ref<VLDRectangle> plain = platform::make<VLDRectangle>();
    plain->bezCreateWithRect(platform::makeRect(100, 10, 50, 50));
    // Taken before the command runs, to show afterwards that a rectangle without an annotation
    // keeps its fill and does not take the text colour there.
    const Ref<const platform::Color> plainFill = plain->graphicStyle()->fillColor();
    // The four kinds are selected together, so one call of the command meets each of them. The
    // group's member is not selected itself and can be reached only through its group.
    for (const Ref<VLDGraphic>& graphic : std::vector<Ref<VLDGraphic>>{area, group, annotated, plain}) {
        document->addGraphic(graphic);
        view.selectGraphic(graphic);
    }

    // Run with no colour first, while the texts still have their original one; after the red has
    // been set this check could not tell anything.
    controller->textColorTouchBarAction(nullptr, true);
    EXPECT_FALSE(isRed(colorOf(area->vldContents()))) << "no colour, no change";

    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    controller->textColorTouchBarAction(red.get(), true);
    EXPECT_TRUE(isRed(colorOf(area->vldContents())));
    EXPECT_TRUE(isRed(colorOf(member->vldContents())));
    EXPECT_TRUE(isRed(colorOf(annotation->annotateText())));
    EXPECT_EQ(plain->graphicStyle()->fillColor(), plainFill);
}

TEST_F(VLDWindowCommandsTest, MissingFontsAreListedInOneAlert) {
    // Each font is a pair of its name and the face used in its place. An empty second part means
    // no replacement is known, and then the name stands alone in the list.
    struct Case {
        std::vector<VLDMissingFont> names;
        const char* title;
        const char* listEnd;
    };
    // One name gives the singular title and more than one the plural. Names are separated by a
    // comma and two spaces, and the last is followed by a full stop.
    const Case cases[] = {
        {{{"Zapf", ""}}, "Missing Font", "found:  Zapf."},
        {{{"A", ""}, {"B", ""}, {"C", ""}}, "Missing Fonts", "found:  A,  B,  C."},
        // Each font with the face that stands in for it, not one face for all.
        {{{"CMTT12", "DejaVuSansMono"}, {"NimbusRomNo9L-Regu", "DejaVuSerif"}},
         "Missing Fonts",
         "found:  CMTT12 (replaced with DejaVuSansMono),  NimbusRomNo9L-Regu (replaced with DejaVuSerif)."},
    };
    for (const Case& c : cases) {
        const Ref<platform::Alert> alert = VLDDocumentWindowController::missingFontsAlert(c.names);
        EXPECT_EQ(alert->messageText(), c.title);
        const std::string& text = alert->informativeText();
        // Compares just the tail of the text, which must be at least as long as the expected
        // ending. With "found:  Zapf." that is the last 13 characters.
        EXPECT_EQ(text.substr(text.size() - std::string(c.listEnd).size()), c.listEnd) << text;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the text begins with this sentence.
        EXPECT_EQ(text.rfind("Some fonts were not found during the Ungroup PDF conversion.", 0), 0u);
        EXPECT_EQ(alert->buttons().size(), 2u);
    }
}

namespace {

// Answers for the find sheet that a test can change between two questions. They begin as "no", and
// the controller has to ask again each time to see a change.
struct FindAnswers : WindowFindHooks {
    bool findNextPossible() const override { return next; }
    bool findPreviousPossible() const override { return previous; }
    bool replacePossible() const override { return replace; }
    bool replaceAllPossible() const override { return all; }
    bool next = false, previous = false, replace = false, all = false;
};

} // namespace

TEST_F(VLDWindowCommandsTest, ReplaceAndFindNeedBothAnswers) {
    EXPECT_FALSE(controller->validateMenuAction("replaceAndPrevious:")) << "no find sheet yet";
    // A command that has nothing to do with finding stays available while no hooks are set.
    EXPECT_TRUE(controller->validateMenuAction("zoomInAction:"));
    FindAnswers find;
    controller->setFindHooks(&find);
    struct Case {
        bool replace, next, expected;
    };
    // The four combinations of the two answers; only when both are yes are the commands enabled.
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                         Case{true, true, true}}) {
        find.replace = c.replace;
        find.next = c.next;
        // find.previous is still false during this loop, so both commands are judged here by the
        // replace and next answers alone.
        EXPECT_EQ(controller->validateMenuAction("replaceAndPrevious:"), c.expected) << c.replace << c.next;
        EXPECT_EQ(controller->validateMenuAction("replaceAndNext:"), c.expected);
    }
    find.previous = true;
    EXPECT_TRUE(controller->validateMenuAction("findPrevious:"));
    // Replacing one match is possible at this point, yet replacing all has its own answer, which
    // is still no.
    EXPECT_FALSE(controller->validateMenuAction("replaceAll:"));
    // The hooks live in this function while the controller outlasts it, so the pointer is taken
    // back before they go.
    controller->setFindHooks(nullptr);
}

TEST_F(VLDWindowCommandsTest, ClearingHighlightsNeedsAReachableTextWithThem) {
    EXPECT_FALSE(controller->validateMenuAction("spellClearHighlights:"));
    EXPECT_FALSE(controller->validateMenuAction("findClearHighlights:"));
    const Ref<VLDTextArea> area = VLDTextArea::textAreaWithString("Teh cat", 120);
    document->addGraphic(area);
    EXPECT_FALSE(controller->validateMenuAction("spellClearHighlights:")) << "text without marks";
    // Marks "Teh", the three characters from position 0. This one spelling mark enables both clear
    // commands, the find one included.
    area->addHighlightRange(*VLDHighlightRange::makeSpellingHighlightFromRange(platform::makeRange(0, 3)));
    EXPECT_TRUE(controller->validateMenuAction("spellClearHighlights:"));
    EXPECT_TRUE(controller->validateMenuAction("findClearHighlights:"));
    // Marks on a graphic without text do not count.
    document->removeAllGraphics();
    // The area still exists with its mark, held by the local reference, but the document no longer
    // contains it, so there is nothing to reach.
    EXPECT_FALSE(controller->validateMenuAction("spellClearHighlights:"));
}
