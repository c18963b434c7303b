/*
 * Checks the numbering of texts in a drawing, from the edit of a single string up to a run over a
 * whole document. For one string, the number is located by its prefix and suffix, replaced or
 * inserted, and the running number goes up by the step only if the text changed. For a document,
 * the graphics are sorted, and either their texts are edited or new texts are added to shapes that
 * have none. The remaining tests cover the stored settings, the reading of typed numbers and the
 * saving of the settings with a drawing.
 */
#include "document/VLDNumerate.h"

#include "document/DocumentFakes.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDCenterText.h"
#include "text/VLDTextArea.h"

#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::Ref;

namespace {

// A document with one active layer, and the shapes in the order they were added. Members are built
// in declaration order, so services exists before the document and outlives it.
struct NumberedDrawing {
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document = documentWithLayers({namedLayer("A", VLDLayer::kLayerStateActive)});
    std::vector<Ref<VLDGraphic>> shapes;

    // A rectangle at x holding a text area that reads text (none for an empty text).
    Ref<VLDRectangle> add(double x, std::string_view text, double y = 10) {
        const Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
        shape->bezCreateWithRect(platform::makeRect(x, y, 40, 20));
        document->addGraphic(shape);
        // A tag is made up only if adding the graphic gave it none. The shape and its text share
        // the same count, for instance 0B0 and 0A0, so the differing prefix keeps their tags
        // apart.
        if (shape->graphicTagString().empty())
            shape->setGraphicTagString("0B" + std::to_string(shapes.size()));
        if (!text.empty()) {
            const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
            document->addGraphic(area);
            if (area->graphicTagString().empty())
                area->setGraphicTagString("0A" + std::to_string(shapes.size()));
            area->setVLDContentsWithString(std::string(text));
            // Containment is set on the text and the connection on the shape; a reader that starts
            // from the shape finds its text through the latter.
            area->setContainingGraphicO(shape.get());
            shape->registerConnectionFromGraphic(*area);
        }
        shapes.push_back(shape);
        return shape;
    }

    static std::string textOf(const VLDGraphic& shape) {
        const Ref<platform::MutableAttributedString> text =
            VLDNumerate::targetTextForNumerateWithGraphic(shape);
        return text ? platform::utf8FromUtf16(text->string()) : "<none>";
    }
};

// One set of affix settings, copied field by field into a VLDNumerate for each case. Unchanged, it
// uses the prefix "N_" without a suffix and replaces the old number.
struct Affixes {
    bool usePrefix = true;
    std::string prefix = "N_";
    bool useSuffix = false;
    std::string suffix;
    bool renumber = true;
};

} // namespace

TEST(VLDNumerate, RenumbersTheNumberBetweenTheAffixes) {
    // number is the value going in, expected the text coming out, and advances tells whether the
    // running number must move on.
    struct Case {
        const char* text;
        Affixes affixes;
        std::int64_t number;
        const char* expected;
        bool advances;
    };
    const Affixes prefixed;
    Affixes inserting;
    inserting.renumber = false;
    Affixes feet;
    feet.usePrefix = false;
    feet.useSuffix = true;
    feet.suffix = " ft";
    Affixes bare;
    bare.usePrefix = false;
    Affixes slashed;
    slashed.useSuffix = true;
    slashed.suffix = "/";
    Affixes emptySuffix;
    emptySuffix.usePrefix = false;
    emptySuffix.useSuffix = true;
    // The whole decimal 1.5 gives way to 4, while without renumbering the 4 goes in front of the 7
    // and makes 47. With both affixes in use, everything between them is replaced, so x becomes 5.
    // Without any affix the number goes to the start if the text has none, as in 1Door.
    const Case cases[] = {
        {"N_1.5 m", prefixed, 4, "N_4 m", true},
        {"N_7", inserting, 4, "N_47", true},
        {"Wall 12 ft", feet, 3, "Wall 3 ft", true},
        {"Door", bare, 1, "1Door", true},
        {"N_x/2", slashed, 5, "N_5/2", true},
        {"", prefixed, 2, "", false},
        // An affix the text lacks leaves it alone and uses up no number.
        {"Room", prefixed, 2, "Room", false},
        {"Wall 12 m", feet, 2, "Wall 12 m", false},
        // A suffix that starts before the prefix ends.
        {"/N_3", slashed, 2, "/N_3", false},
        // The empty suffix stands at the end of the text.
        {"Room 12", emptySuffix, 8, "Room 8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Ref<VLDNumerate> numerate = platform::make<VLDNumerate>();
        numerate->setUsePrefixNumerate(c.affixes.usePrefix);
        numerate->setPrefixTextNumerate(c.affixes.prefix);
        numerate->setUseSuffixNumerate(c.affixes.useSuffix);
        numerate->setSuffixTextNumerate(c.affixes.suffix);
        numerate->setRenumberNumerate(c.affixes.renumber);
        // A step of 10 cannot be mistaken for a default step: an edited text takes 4 to 14, while
        // an untouched one leaves 2 at 2.
        numerate->setStepNumberNumerate(10);
        std::int64_t number = c.number;
        const Ref<platform::MutableAttributedString> string =
            platform::make<platform::MutableAttributedString>(std::string_view(c.text));
        // The string is edited in place and the running number is updated through the pointer, so
        // both are checked after the call.
        numerate->numerateWithString(string, &number);
        EXPECT_EQ(platform::utf8FromUtf16(string->string()), c.expected);
        EXPECT_EQ(number, c.advances ? c.number + 10 : c.number);
    }
}

// By position the shapes read N_7, N_12, Room, and they become N_1, N_2, Room. Room lacks the
// prefix and uses up no number, so the next one is 3.
TEST(VLDNumerate, NumbersTheSelectionLeftToRightAndKeepsTheNextNumber) {
    NumberedDrawing drawing;
    // Placed out of order so that the sort matters.
    drawing.add(100, "N_12");
    drawing.add(10, "N_7");
    drawing.add(200, "Room");
    const Ref<VLDNumerate> numerate = platform::make<VLDNumerate>();
    // With this on, the run writes the next free number back as the first number, so that a later
    // run can carry on from there.
    numerate->setUpdateFirstNumber(true);
    // The explicit group gathers the edits of both texts; it has to be closed before undo is
    // called.
    drawing.document->undoManager()->beginUndoGrouping();
    numerate->numerateDocument(*drawing.document, drawing.shapes);
    drawing.document->undoManager()->endUndoGrouping();
    EXPECT_EQ(NumberedDrawing::textOf(*drawing.shapes[1]), "N_1");
    EXPECT_EQ(NumberedDrawing::textOf(*drawing.shapes[0]), "N_2");
    EXPECT_EQ(NumberedDrawing::textOf(*drawing.shapes[2]), "Room");
    EXPECT_EQ(numerate->firstNumberNumerate(), 3);

    // One undo step takes every text back.
    drawing.document->undoManager()->undo();
    EXPECT_EQ(NumberedDrawing::textOf(*drawing.shapes[1]), "N_7");
    EXPECT_EQ(NumberedDrawing::textOf(*drawing.shapes[0]), "N_12");
}

TEST(VLDNumerate, AddsTextsAndCentredTexts) {
    // Both targets fill the two empty shapes with 10 and 10 + 5 = 15 between the affixes, and they
    // differ in the class and alignment of the text they add.
    for (std::int32_t target : {VLDNumerate::kTargetAddText, VLDNumerate::kTargetAddCenteredText}) {
        SCOPED_TRACE(target);
        NumberedDrawing drawing;
        drawing.add(10, {});
        drawing.add(100, {});
        drawing.add(200, "has text");
        const Ref<VLDNumerate> numerate = platform::make<VLDNumerate>();
        numerate->setTargetNumerate(target);
        numerate->setPrefixTextNumerate("A-");
        numerate->setUseSuffixNumerate(true);
        numerate->setSuffixTextNumerate(".");
        numerate->setFirstNumberNumerate(10);
        numerate->setStepNumberNumerate(5);
        numerate->numerateDocument(*drawing.document, drawing.shapes);
        EXPECT_EQ(NumberedDrawing::textOf(*drawing.shapes[0]), "A-10.");
        EXPECT_EQ(NumberedDrawing::textOf(*drawing.shapes[1]), "A-15.");
        EXPECT_EQ(NumberedDrawing::textOf(*drawing.shapes[2]), "has text") << "a graphic with text gets none";

        // The added text is reached through the shape's connections, which shows that it was tied
        // to the shape and not just placed over it.
        const std::vector<Ref<VLDGraphic>> connected = drawing.shapes[1]->connectable().connectedGraphics();
        ASSERT_EQ(connected.size(), 1u);
        const auto* added = dynamic_cast<const VLDTextArea*>(connected[0].get());
        ASSERT_NE(added, nullptr);
        const bool centred = target == VLDNumerate::kTargetAddCenteredText;
        EXPECT_EQ(dynamic_cast<const VLDCenterText*>(added) != nullptr, centred);
        const platform::Rect shape = drawing.shapes[1]->hiddenBounds();
        // Only the plain text is required to fill the shape's bounds exactly; nothing is claimed
        // here about the bounds of a centred one.
        if (!centred) {
            EXPECT_EQ(added->hiddenBounds(), shape);
        }
        const platform::Ref<const platform::ParagraphStyle> style =
            added->vldContents()->attributesAtIndex(0).paragraphStyle();
        ASSERT_TRUE(style);
        // One comparison covers both targets: the alignment must be centre for the centred text
        // and anything else for the plain one.
        EXPECT_EQ(style->alignment() == platform::TextAlignment::center, centred);
    }
}

TEST(VLDNumerate, PaintingOrderIgnoresTheReference) {
    NumberedDrawing drawing;
    drawing.add(200, "N_0");
    drawing.add(10, "N_0");
    const Ref<VLDNumerate> numerate = platform::make<VLDNumerate>();
    numerate->setSequenceNumerate(VLDNumerate::kSequencePaintingOrder);
    for (std::int32_t reference : {VLDNumerate::kReferenceLeftEdges, VLDNumerate::kReferenceTops}) {
        numerate->setReferenceNumerate(reference);
        // Handed over in reverse painting order. The shape at x = 200 was added first and must
        // come first again, although sorting by left edge would put the one at x = 10 ahead of it.
        std::vector<Ref<VLDGraphic>> graphics = {drawing.shapes[1], drawing.shapes[0]};
        numerate->sortForNumerateWithArray(&graphics);
        EXPECT_EQ(graphics[0], drawing.shapes[0]) << reference;
    }
    VLDNumerate::Popup popup;
    for (const std::string& title : VLDNumerate::referenceNumerateNameStrings())
        popup.items.push_back({title, true});
    popup.selectedTitle = popup.items[0].title;
    // Every item starts out enabled, so the popup can end up disabled only through this call: a
    // reference has no effect in painting order.
    numerate->setEnablesWithReferencePopup(popup);
    EXPECT_FALSE(popup.enabled);
}

TEST(VLDNumerate, StoredFormReadsBackAndUnknownNamesFallBack) {
    const Ref<VLDNumerate> written = platform::make<VLDNumerate>();
    written->setTargetNumerate(VLDNumerate::kTargetAddCenteredText);
    written->setSequenceNumerate(VLDNumerate::kSequenceDown);
    written->setReferenceNumerate(VLDNumerate::kReferenceTops);
    // Too large for 32 bits, so storing or reading it through a narrower integer would change it.
    // It is stored as decimal text.
    written->setFirstNumberNumerate(5'000'000'000);
    written->setStepNumberNumerate(-3);
    written->setSuffixTextNumerate(" ft");
    written->setNumerateUsedOnce(true);
    const platform::PlistValue list = written->propertyListRepresentation();
    EXPECT_EQ(*list["FirstNumberNumerate"].asString(), "5000000000");
    const Ref<VLDNumerate> read = platform::make<VLDNumerate>();
    read->loadPropertyListRepresentation(list);
    // Storing the reloaded settings again and comparing the two lists covers all stored keys at
    // once, without naming them.
    EXPECT_EQ(read->propertyListRepresentation(), list);

    // These values are loaded over settings already read, so a result such as AcrossThenDown in
    // place of Down shows that an unknown name resets the setting and does not keep the old one.
    // Numbers without digits become 0.
    platform::PlistValue odd = platform::PlistValue::dictionary();
    odd.set("SequenceNumerate", platform::PlistValue::string(std::string("Sideways")));
    odd.set("ReferenceNumerate", platform::PlistValue::string(std::string("Middles")));
    odd.set("TargetNumerate", platform::PlistValue::string(std::string("Nothing")));
    odd.set("FirstNumberNumerate", platform::PlistValue::string(std::string("twelve")));
    odd.set("StepNumberNumerate", platform::PlistValue::string(std::string("-")));
    read->loadPropertyListRepresentation(odd);
    EXPECT_EQ(read->sequenceNumerate(), VLDNumerate::kSequenceAcrossThenDown);
    EXPECT_EQ(read->referenceNumerate(), VLDNumerate::kReferenceCenters);
    EXPECT_EQ(read->targetNumerate(), VLDNumerate::kTargetText);
    EXPECT_EQ(read->firstNumberNumerate(), 0);
    EXPECT_EQ(read->stepNumberNumerate(), 0);
    EXPECT_EQ(read->suffixTextNumerate(), " ft") << "keys not present keep their values";

    // Codes outside the tables number nothing.
    NumberedDrawing drawing;
    drawing.add(10, "N_7");
    const std::pair<std::int32_t, std::int32_t> odd_codes[] = {{400, VLDNumerate::kChoiceSelected},
                                                               {445, 500}};
    // A fresh VLDNumerate is used for each pair, so no code from the previous round remains; the
    // text must still read N_7 after each run.
    for (auto [target, choice] : odd_codes) {
        const Ref<VLDNumerate> numerate = platform::make<VLDNumerate>();
        numerate->setTargetNumerate(target);
        numerate->setChoiceNumerate(choice);
        numerate->numerateDocument(*drawing.document, drawing.shapes);
        EXPECT_EQ(NumberedDrawing::textOf(*drawing.shapes[0]), "N_7");
    }
}

// Leading blanks and a sign are accepted, and reading stops at the first character that is no
// digit, so " -7x" gives -7. No digits gives 0, and a value beyond 64 bits stops at the nearest
// limit instead of wrapping round.
TEST(VLDNumerate, TypedNumbersReadTheirLeadingInteger) {
    const std::pair<const char*, std::int64_t> cases[] = {{"12", 12},
                                                          {" -7x", -7},
                                                          {"abc", 0},
                                                          {"", 0},
                                                          {"9223372036854775807", INT64_MAX},
                                                          {"99999999999999999999", INT64_MAX},
                                                          {"-99999999999999999999", INT64_MIN}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(VLDNumerate::numberFromText(text), value) << text;
}

TEST(VLDNumerate, ADrawingStoresItsSettingsOnceANumberingRan) {
    NumberedDrawing drawing;
    // Changing a setting is not enough to have it stored; the used-once flag decides, and it is
    // still off here.
    drawing.document->vldNumerate()->setPrefixTextNumerate("R-");
    EXPECT_TRUE(documentDictionaryForDocument(*drawing.document, false, {})["VLDNumerate"].isNull())
        << "never run: not stored";

    // The flag is set by hand in place of a real run. The settings then appear in the dictionary,
    // and a second, separate drawing takes them over, flag included, so it will store them again
    // in turn.
    drawing.document->vldNumerate()->setNumerateUsedOnce(true);
    const platform::PlistValue dictionary = documentDictionaryForDocument(*drawing.document, false, {});
    ASSERT_TRUE(dictionary["VLDNumerate"].isDictionary());
    NumberedDrawing reopened;
    loadControllerProperties(*reopened.document, dictionary);
    EXPECT_EQ(reopened.document->vldNumerate()->prefixTextNumerate(), "R-");
    EXPECT_TRUE(reopened.document->vldNumerate()->numerateUsedOnce());
}
